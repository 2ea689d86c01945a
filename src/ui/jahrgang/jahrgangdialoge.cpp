/*
 * Beeps and fills the shared error list with one entry per row under two headings. Without rows
 * nothing happens; without an error list only the beep remains.
 */
#include "ui/jahrgang/jahrgangdialoge.h"

#include "platform/ui/fehlerbericht.h"

#include <QApplication>

namespace orvik {

void ZeigeJahrgangFehler(const QString& operation, const QList<QStringList>& rows, QWidget* /*parent*/)
{
    if (rows.isEmpty())
        return;
    QApplication::beep();
    TFehlerBericht* list = FehlerBericht();
    if (!list)
        return;
    list->NewBericht(operation, {QStringLiteral("Jahrgang"), QStringLiteral("Fehler")});
    for (const QStringList& r : rows)
        list->AddFehler(r);
    list->AktiviereBeiFehler(false);
}

} // namespace orvik
