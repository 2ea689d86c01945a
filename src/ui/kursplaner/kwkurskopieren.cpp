// The course copy: the copied row, the split of the choices and the undo.

#include "ui/kursplaner/kwkurskopierendlg.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/util/exception.h"
#include "rules/echeck.h"

namespace orvik {

namespace {

QString SKwkurskopieren(const char* s) { return QString::fromLatin1(s); }

QString nichtLokalisiert(const QString& kuerzel)
{
    return QStringLiteral("Kurs '%1' konnte nicht lokalisiert werden.").arg(kuerzel);
}

// The planner's choice of the row, as the planner holds it now.
TKWKursWahl* planerWahl(TKW& kw, const QString& nr, int id)
{
    // Null when the pupil or the choice is no longer in the planner; callers have to allow for
    // that.
    TKWSchueler* s = kw.schuelerliste.FindSchueler(nr);
    return s ? s->kurswahlen.FindKurswahl(id) : nullptr;
}

// The planner back to the rows before the logged changes, last change first.
void modellZurueck(TKW& kw, const TChangeLog& log, size_t ab)
{
    // Walks from the newest entry down to index ab, and does nothing when ab equals the log size.
    // Going backwards removes the parts created by a split before the original choice gets its
    // full range back, so they do not overlap on the way.
    for (size_t i = log.size(); i-- > ab;) {
        const TChangeEntry& e = *log[i];
        TKWKursWahl* w = planerWahl(kw, e.SchuelerNr, e.Id);
        if (!w)
            continue;
        if (dynamic_cast<const TCreateEntry*>(&e)) {
            // Undoing a creation means taking the choice out of the pupil's list; there are no old
            // values to restore.
            w->Schueler()->RemoveKurswahl(w, false);
            continue;
        }
        // The log holds only created and modified entries, so what is not a TCreateEntry can be
        // cast without a check.
        const auto& m = static_cast<const TModifyEntry&>(e);
        // An empty Kurs means the course was not changed, so the present one is kept. It has to be
        // read before the next line detaches the choice.
        TKWKurs* kurs = m.Kurs.isEmpty() ? w->Kurs() : kw.kursliste.FindKurs(m.Kurs);
        // The choice leaves its course before its range changes and joins again afterwards, so no
        // course holds it while its half-years are being altered.
        w->SetKurs(nullptr);
        if (m.Von != -1)
            w->von = m.Von;
        if (m.Bis != -1)
            w->bis = m.Bis;
        w->SetKurs(kurs);
    }
}

void bearbeitungVerwerfen(Dataset* d)
{
    // May be called in whatever state the table is in; without a pending edit nothing happens.
    if (d->isEditing())
        d->cancel();
}

} // namespace

// Locates the source, copies its row, clears the teacher and moves the choices, all inside one
// transaction. On failure the tables and the planner are taken back and the exception goes on to
// the caller.
QString TKWKursKopierenDlg::Kopieren(const QString& kuerzel, int nummer, int von, int bis)
{
    Q_ASSERT(!kuerzel.isEmpty());
    if (kuerzel.isEmpty())
        throw Exception(nichtLokalisiert(kuerzel));
    SqlDataset* kurse = m_dm.KurseTable();
    // The abbreviation is compared once more after the search, so that the copy starts only from
    // exactly the requested row.
    if (!m_dm.GotoKurs(kuerzel) || kurse->value(SKwkurskopieren("Kuerzel")).toString() != kuerzel)
        throw Exception(nichtLokalisiert(kuerzel));
    TFehlerBerichtSammler programmListe;
    TFehlerSammler& liste = Fehlerliste ? *Fehlerliste : programmListe;
    liste.NewBericht(QStringLiteral("Anpassen der Belegungsdaten"),
                     {QStringLiteral("Schüler-Nr"), QStringLiteral("Name"), QStringLiteral("Fehlermeldung")});
    // Every pupil of the planner, also those outside the pupil filter.
    m_dm.DeactivateSchuelerFilter();
    // The destructor switches the pupil filter on again on every way out, exceptions included.
    struct Filter {
        TDM& dm;
        ~Filter() { dm.ReactivateSchuelerFilter(); }
    } filter{m_dm};
    // Stays empty until KursKopieren has returned; the failure branch uses this to tell whether
    // there may be a new planner course to remove.
    QString kopie;
    bool neuLesenNoetig = false;
    Transaction tx(m_dm.context().connectionJahrgangDB());
    try {
        kopie = m_dm.KursKopieren(nummer);
        if (!m_dm.GotoKurs(kopie) || kurse->value(SKwkurskopieren("Kuerzel")).toString() != kopie)
            throw Exception(nichtLokalisiert(kopie));
        kurse->edit();
        // The copy starts without a teacher, whatever the source course had.
        kurse->setValue(SKwkurskopieren("Lehrer"), QVariant());
        kurse->post();
        neuLesenNoetig = KurswahlenAnpassen(kuerzel, kopie, von, bis, liste);
        tx.commit();
    } catch (...) {
        // The order matters: first the database goes back, then pending edits are dropped, then
        // the copy leaves the planner, and last the tables are read again. KurswahlenAnpassen
        // returns the planner's choices to the source course before its exception arrives here.
        tx.rollback();
        bearbeitungVerwerfen(m_dm.SLDTable());
        bearbeitungVerwerfen(m_dm.SchuelerTable());
        if (m_dm.aktkw && !kopie.isEmpty())
            if (TKWKurs* k = m_dm.aktkw->kursliste.FindKurs(kopie))
                m_dm.aktkw->RemoveKurs(k);
        neuLesen();
        liste.AktiviereBeiFehler();
        throw;
    }
    // Needed only when a single pupil was rolled back: the open tables may then still show rows
    // the database no longer has.
    if (neuLesenNoetig)
        neuLesen();
    m_dm.GotoKurs(kopie);
    m_dm.UpdateKW();
    liste.AktiviereBeiFehler();
    return kopie;
}

bool TKWKursKopierenDlg::KurswahlenAnpassen(const QString& quelle, const QString& kopie, int von, int bis,
                                             TFehlerSammler& liste)
{
    TKW* kw = m_dm.aktkw;
    // Without a planner no choices are moved; the copied course row alone is the result.
    if (!kw)
        return false;
    const QSqlDatabase db = m_dm.context().connectionJahrgangDB();
    TChangeLog log;
    bool zurueckgenommen = false;
    // A separate list of the pupils, so the loop does not depend on the planner's own list while
    // choices are changed.
    const std::vector<TKWSchueler*> schueler(kw->schuelerliste.begin(), kw->schuelerliste.end());
    try {
        for (TKWSchueler* s : schueler) {
            // Marks where this pupil's entries begin, so that a check failure undoes these and
            // leaves those of earlier pupils. The transaction below is nested in the one of
            // Kopieren for the same reason.
            const size_t merk = log.size();
            Transaction sp(db);
            try {
                if (SchuelerWahlenAnpassen(*s, quelle, kopie, von, bis, log) && m_dm.SchuelerTable()->isEditing())
                    m_dm.SchuelerTable()->post();
                sp.commit();
            } catch (const ECheck& e) {
                // This pupil's changes go; the next pupil follows.
                bearbeitungVerwerfen(m_dm.SLDTable());
                bearbeitungVerwerfen(m_dm.SchuelerTable());
                sp.rollback();
                modellZurueck(*kw, log, merk);
                // The undone entries have to leave the log, or a later failure would undo them a
                // second time.
                log.resize(merk);
                zurueckgenommen = true;
                liste.AddFehler({s->schuelernr, s->vorname + QLatin1Char(' ') + s->nachname, e.message()});
            }
        }
    } catch (...) {
        // Any failure other than a check takes back the planner changes of all pupils so far; the
        // database side is left to the rollback in Kopieren.
        modellZurueck(*kw, log, 0);
        throw;
    }
    return zurueckgenommen;
}

bool TKWKursKopierenDlg::SchuelerWahlenAnpassen(TKWSchueler& s, const QString& quelle, const QString& kopie, int F,
                                                int T, TChangeLog& log)
{
    // Collected before anything changes, because a split adds choices to the pupil. A choice is
    // affected when it shares at least one half-year with F..T: for 2..3, a choice 3-4 counts and
    // a choice 4-4 does not.
    std::vector<TKWKursWahl*> betroffen;
    for (TKWKursWahl* w : s.kurswahlen)
        if (w->Kurs() && w->Kurs()->kuerzel == quelle && w->bis >= F && T >= w->von)
            betroffen.push_back(w);
    const QString& nr = s.schuelernr;
    for (TKWKursWahl* w : betroffen) {
        if (!m_dm.GotoSchueler(nr))
            throw Exception(QStringLiteral("Schüler %1 konnte nicht gefunden werden.").arg(nr));
        // Read before the first ModifyWahl, which changes the range of the choice; the later steps
        // need the old bounds.
        const int id = w->id;
        const int v = w->von;
        const int b = w->bis;
        if (v < F && T < b) {
            // Reaches out on both sides: choice 1-4 with F..T = 2..3 keeps 1-1 on the source, the
            // copy gets 2-3, and a new row 4-4 stays on the source. The original is shortened
            // first, so the new rows find their half-years free.
            ModifyWahl(nr, log, id, -1, F - 1, {});
            CreateWahl(nr, log, *w, F, T, kopie);
            CreateWahl(nr, log, *w, T + 1, b, quelle);
        } else if (v < F) {
            // Reaches out at the front: choice 1-3 with 2..4 keeps 1-1, and the copy gets 2-3.
            ModifyWahl(nr, log, id, -1, F - 1, {});
            CreateWahl(nr, log, *w, F, b, kopie);
        } else if (T < b) {
            // Reaches out at the back: choice 2-4 with 1..3 keeps 4-4, and the copy gets 2-3.
            ModifyWahl(nr, log, id, T + 1, -1, {});
            CreateWahl(nr, log, *w, v, T, kopie);
        } else {
            // Lies entirely inside: the row keeps its ID and range and only changes its course.
            ModifyWahl(nr, log, id, -1, -1, kopie);
        }
    }
    // True tells the caller that the pupil's row may be in edit mode and need posting.
    return !betroffen.empty();
}

void TKWKursKopierenDlg::sldZeile(int id)
{
    const QString nr = m_dm.SchuelerTable()->value(SKwkurskopieren("SchuelerNr")).toString();
    m_dm.GotoKurswahl(nr, id);
    Dataset* sld = m_dm.SLDTable();
    // The row reached is checked by its contents. The plain Exception is no ECheck, so a missing
    // row ends the whole copy and not just this pupil's part.
    if (sld->isEmpty() || sld->value(SKwkurskopieren("ID")).toInt() != id || sld->value(SKwkurskopieren("SchuelerNr")).toString() != nr)
        throw Exception(QStringLiteral("Der Kurs mit der Id %1 konnte für den Schüler %2 nicht gefunden werden.")
                            .arg(id)
                            .arg(nr));
}

// A von or bis of -1 and an empty kurs leave the field alone. The entry uses the same marks, so
// the undo touches only what was changed.
void TKWKursKopierenDlg::ModifyWahl(const QString& nr, TChangeLog& log, int id, int von, int bis, const QString& kurs)
{
    sldZeile(id);
    Dataset* sld = m_dm.SLDTable();
    auto e = std::make_unique<TModifyEntry>(nr, id);
    sld->edit();
    try {
        if (von != -1) {
            // The old value has to be saved before setValue overwrites it.
            e->Von = sld->value(SKwkurskopieren("Von")).toInt();
            sld->setValue(SKwkurskopieren("Von"), von);
        }
        if (bis != -1) {
            e->Bis = sld->value(SKwkurskopieren("Bis")).toInt();
            sld->setValue(SKwkurskopieren("Bis"), bis);
        }
        if (!kurs.isEmpty()) {
            e->Kurs = sld->value(SKwkurskopieren("Kurs")).toString();
            sld->setValue(SKwkurskopieren("Kurs"), kurs);
        }
        sld->post();
    } catch (...) {
        bearbeitungVerwerfen(sld);
        throw;
    }
    // Logged only after the post; an edit that fails is cancelled instead and leaves no entry.
    log.push_back(std::move(e));
}

void TKWKursKopierenDlg::CreateWahl(const QString& nr, TChangeLog& log, const TKWKursWahl& w, int von, int bis,
                                    const QString& kurs)
{
    // The table must stand on the original choice while its grades are read, because append moves
    // on to the new row.
    sldZeile(w.id);
    Dataset* sld = m_dm.SLDTable();
    QVariantList noten;
    for (int i = 1; i <= 4; ++i)
        noten << sld->value(QStringLiteral("Leistung%1").arg(i));
    const QString fehler = QStringLiteral("Kursanlage war nicht erfolgreich:\n\r");
    try {
        sld->append();
        sld->setValue(SKwkurskopieren("SchuelerNr"), nr);
        sld->setValue(SKwkurskopieren("Elfer"), w.elfer);
        sld->setValue(SKwkurskopieren("Fach"), w.fach);
        sld->setValue(SKwkurskopieren("Kennz"), w.kennz);
        sld->setValue(SKwkurskopieren("Typ"), int(w.typ));
        sld->setValue(SKwkurskopieren("Art"), int(w.art));
        sld->setValue(SKwkurskopieren("Von"), von);
        sld->setValue(SKwkurskopieren("Bis"), bis);
        // Only grades within the new range are carried over: for 2..3, Leistung2 and Leistung3
        // come from noten[1] and noten[2].
        for (int i = von; i <= bis; ++i)
            sld->setValue(QStringLiteral("Leistung%1").arg(i), noten[i - 1]);
        sld->post();
    } catch (const ECheck&) {
        // A check failure passes on unchanged, because KurswahlenAnpassen recognises it by its
        // type and then gives up only this pupil. Other errors get the prefix.
        bearbeitungVerwerfen(sld);
        throw;
    } catch (const Exception& e) {
        bearbeitungVerwerfen(sld);
        throw Exception(fehler + e.message());
    }
    const int neueId = sld->value(SKwkurskopieren("ID")).toInt();
    // Logged before the course is set: if the second step fails, the undo still finds the new
    // choice and removes it.
    log.push_back(std::make_unique<TCreateEntry>(nr, neueId));
    try {
        // The row is first stored without a course and gets it in this second edit, under the ID
        // it now has.
        sld->edit();
        sld->setValue(SKwkurskopieren("Kurs"), kurs);
        sld->post();
    } catch (const ECheck&) {
        bearbeitungVerwerfen(sld);
        throw;
    } catch (const Exception& e) {
        bearbeitungVerwerfen(sld);
        throw Exception(fehler + e.message());
    }
}

void TKWKursKopierenDlg::neuLesen()
{
    // Closed tables are skipped. The planner is told last, when the tables show the database state
    // again.
    for (Dataset* d : {static_cast<Dataset*>(m_dm.KurseTable()), m_dm.dataset(QStringLiteral("ValenzenTable")),
                       static_cast<Dataset*>(m_dm.SchuelerTable()), static_cast<Dataset*>(m_dm.SLDTable())})
        if (d->isActive())
            d->refresh();
    m_dm.UpdateKW();
}

} // namespace orvik
