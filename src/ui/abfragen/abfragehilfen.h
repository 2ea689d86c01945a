#pragma once

#include <QString>

class QListWidget;
class QWidget;

namespace orvik {

struct TQueryField;

// The example statistic of a new multi-step query: the preparatory
// statements 0 to 3, then the total statement (4).
QString MehrschrittBeispiel(int n);
// The list of the named constants, one line each: ":", name, " (", description, ")".
QListWidget* KonstantenListe(QWidget* parent);
// A lookup column's table and key fields as the column lists show them,
// "%s (%s)" or "??? (…)" without a table; empty for a data column.
QString KlartextAngabe(const TQueryField& f);

} // namespace orvik
