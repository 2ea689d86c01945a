#pragma once

#include <QString>

class QListWidget;
class QWidget;

namespace orvik {

// The example statistic of a new multi-step query: the preparatory
// statements 0 to 3, then the total statement (4).
QString MehrschrittBeispiel(int n);
// The list of the named constants, one line each: ":", name, " (", description, ")".
QListWidget* KonstantenListe(QWidget* parent);

} // namespace orvik
