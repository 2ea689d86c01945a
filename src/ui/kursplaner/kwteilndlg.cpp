/*
 * Shows the choices set on one course and lets the user add or remove pupils. FillWahlListe
 * collects the rows from the planner in memory, and UpdateKW finds the course again when the
 * planner's objects have changed. Insert and Delete reach Einfuegen and Entfernen through Taste.
 * Entfernen changes the tables and the planner together, under one transaction, and brings both
 * back if the action fails.
 */
#include "ui/kursplaner/kwteilndlg.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "platform/util/exception.h"
#include "plannerlink/kwschreiber.h"
#include "ui/kursplaner/kwinsertschuelerdlg.h"

#include <QHBoxLayout>
#include <QLabel>

#include <optional>

namespace orvik {

namespace {

// One hook shared by all windows of this class, created on first use.
TKWTeilnDlg::Frage& frageHook()
{
    static TKWTeilnDlg::Frage f;
    return f;
}

} // namespace

void TKWTeilnDlg::setFrage(Frage f) { frageHook() = std::move(f); }

TKWTeilnDlg::TKWTeilnDlg(TDM& dm, TKWKurs* kurs, QWidget* parent)
    : TKWTeilnDlg(dm, kurs, QStringLiteral("KurswahlenlisteKursteilnehmer"), parent)
{
}

// A null course is accepted: the abbreviation stays empty and elfer is not read.
TKWTeilnDlg::TKWTeilnDlg(TDM& dm, TKWKurs* kurs, const QString& reportID, QWidget* parent)
    : TKWGeneralWahlDlg(dm, reportID, parent), m_kurs(kurs), m_kuerzel(kurs ? kurs->kuerzel : QString())
{
    setObjectName(QStringLiteral("KWTeilnDlg"));
    setWindowTitle(QStringLiteral("Kurs-Teilnehmer"));
    kopf()->addWidget(new QLabel(QStringLiteral("Kurs:"), this));
    KursLabel = new QLabel(m_kuerzel, this);
    KursLabel->setObjectName(QStringLiteral("KursLabel"));
    kopf()->addWidget(KursLabel);
    kopf()->addStretch();
    kopf()->addWidget(new QLabel(QStringLiteral("Einfg: Schüler in Kurs aufnehmen    Entf: Schüler aus Kurs entfernen"), this));
    SetKlassenSpalte(kurs && kurs->elfer);
}

// Compares pointers, so m_kurs must belong to the current planner. A null m_kurs would match the
// choices without a course.
void TKWTeilnDlg::FillWahlListe()
{
    for (TKWSchueler* s : kw()->schuelerliste)
        for (TKWKursWahl* w : s->kurswahlen)
            if (w->Kurs() == m_kurs)
                wahllist.push_back(w);
}

void TKWTeilnDlg::UpdateKW()
{
    // Looked up before the base class update, so that it does not work with a pointer from the old
    // planner. If the planner or the course is gone, the window closes instead.
    m_kurs = kw() ? kw()->kursliste.FindKurs(m_kuerzel) : nullptr;
    if (!m_kurs) {
        close();
        return;
    }
    TKWGeneralWahlDlg::UpdateKW();
}

void TKWTeilnDlg::ShowWahl(TKWKursWahl* w)
{
    if (w)
        dm().ShowKurswahl(w->Schueler()->schuelernr, w->id);
}

bool TKWTeilnDlg::Taste(int key)
{
    if (key == Qt::Key_Insert) {
        ausfuehren([this] { Einfuegen(); });
        return true;
    }
    if (key == Qt::Key_Delete) {
        ausfuehren([this] { Entfernen(); });
        return true;
    }
    return TKWGeneralWahlDlg::Taste(key);
}

void TKWTeilnDlg::Einfuegen()
{
    if (!m_kurs)
        return;
    TKWInsertSchuelerDlg d(dm(), this);
    d.ShowForKurs(m_kurs);
    // Refreshes however the wizard ended.
    Aktualisieren();
}

// Yes keeps each choice and clears its course, No deletes the choice record, and Cancel changes
// nothing. The rows are first reduced to keys, then processed inside one transaction. In list mode
// a failing row is reported and the others go on; otherwise the first error undoes the whole
// action.
void TKWTeilnDlg::Entfernen()
{
    const std::vector<int> rows = SelektierteZeilen();
    if (rows.empty() || !WahlInZeile(rows.front()))
        return;
    // only choices on this course leave it (the fitting-choices window also
    // lists choices of other courses)
    std::vector<std::pair<QString, int>> zeilen;
    // Stores pupil number and choice id instead of pointers; the loop below looks each choice up
    // again and skips those it cannot find.
    for (int r : rows)
        if (const TKWKursWahl* w = WahlInZeile(r); w && w->Kurs() == m_kurs)
            zeilen.emplace_back(w->Schueler()->schuelernr, w->id);
    if (zeilen.empty())
        return;
    const QString text = QStringLiteral("Soll die Kurswahl des Schülers erhalten bleiben und nur die Setzung auf diesen "
                                        "Kurs gelöscht werden?");
    const TModalResult a = frageHook() ? frageHook()(text)
                                       : MessageDlgDefaultButton(text, mtConfirmation,
                                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                                 0, 0, this);
    if (a != mrYes && a != mrNo)
        return;
    const bool behalten = a == mrYes;
    // From three rows on each row is kept or undone on its own.
    const bool liste = rows.back() - rows.front() > 1;
    TFehlerBerichtSammler sammler(Fehlerliste);
    // Rows 4 to 6 span 2 and get a report; rows 4 and 5 span 1, so an error there goes to the
    // caller instead.
    if (liste)
        sammler.NewBericht(QStringLiteral("Kurs für Schüler löschen"),
                           {QStringLiteral("Schüler-Nr."), QStringLiteral("Name"), QStringLiteral("Fehlermeldung")});
    Dataset& schueler = *dm().SchuelerTable();
    const auto db = dm().context().connectionJahrgangDB();
    std::vector<TKWKursWahl*> frei;
    bool geloescht = false;
    Transaction tx(db);
    try {
        for (const auto& [nr, id] : zeilen) {
            try {
                // The inner transaction covers this row alone, so a failure does not take back
                // rows already done. Outside list mode the row is written directly under tx.
                std::optional<Transaction> sp;
                if (liste)
                    sp.emplace(db);
                TKWSchueler* s = kw()->schuelerliste.FindSchueler(nr);
                TKWKursWahl* w = s ? s->kurswahlen.FindKurswahl(id) : nullptr;
                if (!w)
                    continue;
                if (behalten) {
                    // Noted before the write, so that a choice whose write fails is also read
                    // again after the rollback.
                    frei.push_back(w);
                    TKWSchreiber::SetDataKurs(dm(), *w, nullptr);
                } else {
                    // remove() works on the current record, so the table must be positioned on
                    // this choice first.
                    dm().GotoKurswahl(nr, id);
                    dm().SLDTable()->remove();
                    geloescht = true;
                }
                // Posts a pending edit of the pupil record while this row's transaction is still
                // open, so both are kept or undone together.
                if (schueler.isEditing())
                    schueler.post();
                if (sp)
                    sp->commit();
            } catch (const Exception& e) {
                // Goes on to the outer handler, which rolls everything back.
                if (!liste)
                    throw;
                sammler.AddFehler({nr, schueler.value(QStringLiteral("Name")).toString(), e.message()});
            }
        }
        tx.commit();
    } catch (...) {
        // Tables and planner back to the state before the action.
        tx.rollback();
        // The rollback changes only the database; the open table has to read its rows again.
        dm().SLDTable()->refresh();
        if (geloescht) {
            // a deleted choice comes back only with a reload of the planner
            dm().RefreshKW();
        } else {
            // Without a deletion the choice objects still exist, so reading them again is enough
            // and the planner need not be reloaded.
            for (TKWKursWahl* w : frei)
                TKWSchreiber::WahlNeuLesen(dm(), *w);
            Aktualisieren();
        }
        // Passed on only after tables and planner have been brought back.
        throw;
    }
    if (liste)
        sammler.AktiviereBeiFehler();
    Aktualisieren();
}

} // namespace orvik
