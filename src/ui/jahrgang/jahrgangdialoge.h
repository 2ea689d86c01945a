#pragma once

#include <QList>
#include <QStringList>

class QWidget;

namespace orvik {

// Shows the error rows of a year-group operation in the error list.
void ZeigeJahrgangFehler(const QString& operation, const QList<QStringList>& rows, QWidget* parent);

} // namespace orvik
