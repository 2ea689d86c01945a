/*
 * Lists the choices that fit one course and lets the user set or remove the course on them.
 * FillWahlListe fills both the displayed list and setzbarList, and ZeileGestalten and ShowWahl
 * then look choices up in setzbarList, so it must be as fresh as the rows.
 */
#include "ui/kursplaner/kwwahlenzumkursdlg.h"

#include "data/dm.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "platform/dataset/sqldataset.h"
#include "platform/util/exception.h"
#include "plannerlink/kwschreiber.h"

#include <QTableWidget>

namespace orvik {

TKWWahlenZumKursDlg::TKWWahlenZumKursDlg(TDM& dm, TKWKurs* kurs, QWidget* parent)
    : TKWTeilnDlg(dm, kurs, QStringLiteral("KurswahlenlisteWahlen"), parent)
{
    setObjectName(QStringLiteral("KWWahlenZumKursDlg"));
    setWindowTitle(QStringLiteral("passende Kurswahlen"));
}

void TKWWahlenZumKursDlg::FillWahlListe()
{
    setzbarList.clear();
    m_kurs->FillWahlenFuerKursKomp(wahllist);
    m_kurs->FillWahlenFuerKurs(setzbarList, true);
}

// The two marks are independent: a choice that has the course but is missing from setzbarList is
// both bold and maroon.
void TKWWahlenZumKursDlg::ZeileGestalten(int row, TKWKursWahl* w)
{
    const bool gesetzt = w->Kurs() == m_kurs;
    const bool setzbar = std::find(setzbarList.begin(), setzbarList.end(), w) != setzbarList.end();
    for (int c = 0; c < Grid->columnCount(); ++c) {
        QTableWidgetItem* it = Grid->item(row, c);
        QFont f = it->font();
        f.setBold(gesetzt);
        it->setFont(f);
        if (!setzbar)
            it->setForeground(QColor(128, 0, 0));
    }
}

// Having the course is tested first, so it can be removed even from a choice outside setzbarList.
// A pending edit of the pupil table is posted before the rows are rebuilt.
void TKWWahlenZumKursDlg::ShowWahl(TKWKursWahl* w)
{
    if (!w || !m_kurs)
        return;
    if (w->Kurs() == m_kurs)
        TKWSchreiber::SetDataKurs(dm(), *w, nullptr);
    else if (std::find(setzbarList.begin(), setzbarList.end(), w) == setzbarList.end())
        throw Exception(QStringLiteral("Der Kurs ist zwar kompatibel zur Kurswahl,\n\rläßt sich im Kontext der anderen "
                                       "Kurse des Schülers jedoch nicht setzen"));
    else
        TKWSchreiber::SetDataKurs(dm(), *w, m_kurs);
    if (dm().SchuelerTable()->isEditing())
        dm().SchuelerTable()->post();
    Aktualisieren();
}

} // namespace orvik
