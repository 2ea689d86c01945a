/*
 * Collects a pupil's half-year marks into a course list, lets a calculator search three pairs of
 * half-years for the best result, and writes that result to the pupil row and the course rows.
 * Read and Write both take the pupil on whom the year-group table stands and return without doing
 * anything if the FHR module's table cannot be placed on the same pupil. The run over the whole
 * year group moves that table row by row and repeats the single calculation inside one
 * transaction.
 */
#include "check/fhrdatacomposer.h"

#include "check/fhrdm.h"
#include "data/dm.h"
#include "domain/mapfieldsource.h"
#include "domain/rulesettings.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"
#include "rules/fhrcalculator.h"

#include <algorithm>
#include <memory>

namespace orvik {

namespace {

// The year-group module's events off while the composer runs.
class EventsAus {
public:
    // The former state is remembered rather than assumed, so a guard inside another leaves the
    // events off until the outer one ends.
    explicit EventsAus(TDM& dm) : m_dm(dm), m_vorher(dm.DisableEvents()) { dm.setDisableEvents(true); }
    ~EventsAus() { m_dm.setDisableEvents(m_vorher); }
    EventsAus(const EventsAus&) = delete;
    EventsAus& operator=(const EventsAus&) = delete;

private:
    TDM& m_dm;
    bool m_vorher;
};

TFHRDM& modul()
{
    if (!FHRDM())
        throw Exception(QStringLiteral("Das Datenmodul der Fachhochschulreife fehlt."));
    return *FHRDM();
}

QString aktuellerSchueler(TFHRDM& f)
{
    SqlDataset* s = f.JahrgangDM().SchuelerTable();
    if (!s || !s->isActive() || s->isEmpty())
        return {};
    return s->value(QStringLiteral("SchuelerNr")).toString();
}

bool aufSchueler(TFHRDM& f, const QString& nr)
{
    // More than a test: on success locate has also moved the FHR module's pupil table to this row.
    // An empty number, meaning no current pupil, is refused first.
    return !nr.isEmpty() && f.SchuelerTable().isActive() && f.SchuelerTable().locate(QStringLiteral("SchuelerNr"), nr);
}

TFHREinbringung einbringung(const QVariant& v)
{
    const int e = v.toInt();
    // A stored number outside the enum's range becomes ebKeine instead of being cast to a value
    // that does not exist.
    return e >= ebKeine && e <= ebZusaetzlich ? TFHREinbringung(e) : ebKeine;
}

PKennungen kennung(const QVariant& v)
{
    // toInt() alone would turn null into 0, which looks like a stored number, so null gets -1.
    const int k = v.isNull() ? -1 : v.toInt();
    return k >= pkP1 && k <= pkP5 ? PKennungen(k) : pkOhne;
}

bool mitAblageKopie(TFHRDM& f) { return f.HatAblage() && !f.SLDAblageTable().isEmpty(); }

// One half-year mark of the current course row into the list.
void markeLesen(TFHRDM& f, TFHRKursListe& kurse, int s, bool cWithAblage)
{
    SqlDataset& sld = f.SLDTable();
    const QString leistung = QStringLiteral("Leistung%1").arg(s);
    const QString eingebr = QStringLiteral("FHREingebr%1").arg(s);
    QVariant note = sld.value(leistung);
    TFHREinbringung e = einbringung(sld.value(eingebr));
    bool ausAblage = false;
    if (cWithAblage && mitAblageKopie(f)) {
        const QVariant a = f.SLDAblageTable().value(leistung);
        // The archived mark wins only when strictly higher, and it brings its own selection along.
        // With 8 in sld and 11 archived the course gets 11 and ausAblage is set; with 11 in both,
        // the sld values stay. A missing sld mark compares as 0.
        if (!a.isNull() && a.toInt() > note.toInt()) {
            note = a;
            e = einbringung(f.SLDAblageTable().value(eingebr));
            ausAblage = true;
        }
    }
    const QVariant kat = sld.value(QStringLiteral("FachKategorie"));
    if (note.isNull() || kat.isNull()) // no mark, or a subject the catalogue does not know
        return;
    const int id = sld.value(QStringLiteral("ID")).toInt();
    // A number outside the enum is pulled to the nearest end, so -1 becomes 0.
    const KursTypen typ = KursTypen(std::clamp(sld.value(QStringLiteral("Typ")).toInt(), 0, KursTypenCount - 1));
    // The list holds one course per category and half-year, and the higher mark keeps the place.
    // After a 9, a 12 replaces it while another 9 does not. Id changes along with the mark,
    // because kursSchreiben later finds the row to update by it.
    if (TFHRKurs* k = kurse.Find(FachKategorien(kat.toInt()), s)) {
        if (note.toInt() > k->Leistung) {
            k->Id = id;
            k->Typ = typ;
            k->Leistung = note.toInt();
            k->Einbringung = e;
            k->WithAblage = ausAblage;
        }
        return;
    }
    auto k = std::make_unique<TFHRKurs>();
    k->Id = id;
    k->Sem = s;
    k->Kategorie = FachKategorien(kat.toInt());
    k->Typ = typ;
    k->Leistung = note.toInt();
    k->Aufgabenfeld = sld.value(QStringLiteral("FachAufgabenfeld")).toString();
    k->Einbringung = e;
    k->WithAblage = ausAblage;
    k->Kennung = kennung(sld.value(QStringLiteral("PKurseKennung")));
    kurse.Add(std::move(k));
}

void ergebnisSchreiben(SqlDataset& s, const TFHRErgebnis& r)
{
    // Only an edit opened here is posted or cancelled here. If the row is already being edited,
    // the values are just set and the caller finishes the edit.
    const bool begonnen = !s.isEditing();
    if (begonnen)
        s.edit();
    try {
        s.setValue(QStringLiteral("FHRErgBlock1"), r.LeistungEinfach);
        s.setValue(QStringLiteral("FHRErgBlock2"), r.LeistungZweifach);
        s.setValue(QStringLiteral("FHRErgGesamt"), r.GesamtLeistung());
        s.setValue(QStringLiteral("FHRDNote"), r.Durchschnittsnote());
        s.setValue(QStringLiteral("FHRStatus"), int(r.Status));
        s.setValue(QStringLiteral("FHRFehler"), r.Fehler.join(u'\n'));
        if (begonnen)
            s.post();
    } catch (...) {
        if (begonnen && s.isEditing())
            s.cancel();
        throw;
    }
}

QString quoted(const QString& identifier)
{
    QString s = identifier;
    // A backtick inside the name would end the quoting early; doubled, it stays part of the name.
    s.replace(u'`', QStringLiteral("``"));
    return u'`' + s + u'`';
}

void kursSchreiben(TFHRDM& f, const TFHRKurs& k)
{
    SqlDataset& sld = f.SLDTable();
    // There are columns for half-years 1 to 4 only. The locate also places sld on the course's
    // row, which the edit below depends on.
    if (k.Sem < 1 || k.Sem > 4 || !sld.locate(QStringLiteral("ID"), k.Id))
        return;
    const QString spalte = QStringLiteral("FHREingebr%1").arg(k.Sem);
    // With an archive copy the selection stands on one side only. A course counted from the
    // archive writes its number there and 0 into sld; any other course writes 0 there and its
    // number into sld. Without a copy sld takes the number in every case.
    const bool kopie = mitAblageKopie(f);
    if (kopie) {
        // the archive copy through the year group's connection: one unit of work
        SqlDataset& a = f.SLDAblageTable();
        execBound(f.JahrgangDB(),
                  QStringLiteral("UPDATE %1.sld SET %2 = ? WHERE SchuelerNr = ? AND ID = ?")
                      .arg(quoted(f.AblageDB().databaseName()), spalte),
                  {k.WithAblage ? int(k.Einbringung) : 0, a.value(QStringLiteral("SchuelerNr")),
                   a.value(QStringLiteral("ID"))});
    }
    sld.edit();
    try {
        sld.setValue(spalte, kopie && k.WithAblage ? 0 : int(k.Einbringung));
        sld.post();
    } catch (...) {
        if (sld.isEditing())
            sld.cancel();
        throw;
    }
}

} // namespace

void TFHRDataComposer::Read(TFHRKursListe* AKurse, bool cWithAblage) { Read(modul(), AKurse, cWithAblage); }

void TFHRDataComposer::Read(TFHRDM& f, TFHRKursListe* AKurse, bool cWithAblage)
{
    if (!AKurse)
        throw Exception(QStringLiteral("TFHRDataComposer.Read: keine Kursliste."));
    EventsAus aus(f.JahrgangDM());
    const QString nr = aktuellerSchueler(f);
    if (!aufSchueler(f, nr))
        return;
    f.RefreshAllTables();
    // The position is not relied on after the refresh: the pupil is looked up again by the number
    // saved before it, and the read ends if the row is gone.
    if (!aufSchueler(f, nr))
        return;
    SqlDataset& sld = f.SLDTable();
    for (sld.first(); !sld.eof(); sld.next()) {
        const int funktion = sld.value(QStringLiteral("Funktion")).toInt();
        if (sld.value(QStringLiteral("Elfer")).toBool() || sld.value(QStringLiteral("Art")).toInt() != 0 ||
            (funktion != 0 && funktion != 5))
            continue;
        // The range is cut to 1 to 4, so Von 0 and Bis 6 give all four half-years. An empty Bis
        // reads as 0 and the loop does not run at all.
        const int von = std::max(1, sld.value(QStringLiteral("Von")).toInt());
        const int bis = std::min(4, sld.value(QStringLiteral("Bis")).toInt());
        for (int s = von; s <= bis; ++s)
            markeLesen(f, *AKurse, s, cWithAblage);
    }
}

void TFHRDataComposer::Write(const TFHRErgebnis* AErgebnis) { Write(modul(), AErgebnis); }

void TFHRDataComposer::Write(TFHRDM& f, const TFHRErgebnis* AErgebnis, bool aktualisieren)
{
    if (!AErgebnis)
        throw Exception(QStringLiteral("TFHRDataComposer.Write: kein Ergebnis."));
    TDM& dm = f.JahrgangDM();
    {
        // The inner block ends the guard before the refresh below, so the tables are reloaded with
        // the events back in their former state.
        EventsAus aus(dm);
        const QString nr = aktuellerSchueler(f);
        if (!aufSchueler(f, nr))
            return;
        // The result in the pupil row and the selections in the course rows belong together, so
        // the commit comes only after the last course is written.
        Transaction t(f.JahrgangDB());
        ergebnisSchreiben(*dm.SchuelerTable(), *AErgebnis);
        for (const auto& k : AErgebnis->Kurse)
            kursSchreiben(f, *k);
        t.commit();
    }
    if (aktualisieren) {
        dm.RefreshAllTables();
        f.RefreshAllTables();
    }
}

void BerechneFHRFuerSchueler(TFHRDM& f, bool aktualisieren)
{
    SqlDataset* s = f.JahrgangDM().SchuelerTable();
    if (!s || !s->isActive() || s->isEmpty())
        return;
    const TMapFieldSource schueler(QVariantMap{{QStringLiteral("SchuelerNr"), s->value(QStringLiteral("SchuelerNr"))},
                                               {QStringLiteral("VOGO"), s->value(QStringLiteral("VOGO"))}});
    TFHRKursListe kurse;
    // Archived marks are considered only for a pupil under VOGO2016; for others the list comes
    // from sld alone.
    TFHRDataComposer::Read(f, &kurse, GeltendeVOGOVonSchueler(schueler) == VOGO2016);
    // Selections stored by an earlier calculation were read in with the marks and must not carry
    // over into this one.
    kurse.EinbringungenLoeschen();
    std::unique_ptr<TFHRCalculator> c;
    if (ruleSettings().GetSchulart() == saAbendGymnasium)
        c = std::make_unique<TFHRCalculatorAbendgymnasium>(kurse);
    else
        c = std::make_unique<TFHRCalculator>(kurse);
    // The pairs overlap, so half-years 2 and 3 are each tried twice. All three runs use the same
    // calculator, because BestesErgebnis is read from it once after the loop.
    for (const SemesterSet paar : {SemesterSet{1, 2}, SemesterSet{2, 3}, SemesterSet{3, 4}}) {
        c->Semester = paar;
        c->Execute(true);
    }
    // an evening school's empty result still clears the stored selection
    if (c->BestesErgebnis.Kurse.Count() == 0)
        c->BestesErgebnis.Kurse.Assign(&kurse);
    TFHRDataComposer::Write(f, &c->BestesErgebnis, aktualisieren);
}

void BerechneFHRFuerSchueler() { BerechneFHRFuerSchueler(modul()); }

void BerechneFHRFuerAlleSchueler(TFHRDM& f, TFortschritt* fortschritt)
{
    TDM& dm = f.JahrgangDM();
    SqlDataset* s = dm.SchuelerTable();
    if (!s || !s->isActive())
        return;
    // Its destructor returns to the starting row and enables the controls again, also when a
    // pupil's calculation throws. The bookmark is taken on creation, before first() moves the
    // table, and one that is no longer valid is skipped.
    struct Steuerung {
        SqlDataset* s;
        Bookmark b;
        ~Steuerung()
        {
            if (s->bookmarkValid(b))
                s->gotoBookmark(b);
            s->enableControls();
        }
    } steuerung{s, s->bookmark()};
    s->disableControls();
    if (fortschritt)
        fortschritt->start(s->recordCount());
    // Spans the whole year group: an error at the tenth pupil leaves the loop before commit(), so
    // the nine before are not committed here either.
    Transaction t(f.JahrgangDB());
    for (s->first(); !s->eof(); s->next()) {
        // Read before the calculation so that the error text can still name the pupil.
        const QString nr = s->value(QStringLiteral("SchuelerNr")).toString();
        try {
            // With false the year-group tables are not reloaded after each pupil, since this loop
            // is walking one of them. The reload follows once, after the commit.
            BerechneFHRFuerSchueler(f, false);
        } catch (const std::exception& e) {
            throw Exception(QStringLiteral("Schüler %1: %2").arg(nr, QString::fromUtf8(e.what())));
        }
        if (fortschritt)
            fortschritt->step();
    }
    t.commit();
    if (SqlDataset* sld = dm.SLDTable(); sld && sld->isActive())
        sld->refresh();
    f.RefreshAllTables();
}

} // namespace orvik
