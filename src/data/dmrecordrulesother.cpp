// Record rules of the catalogue tables, of the pupil's further rows and of
// courses, valences and bars.
#include "data/dm.h"
#include "data/dmkursplanerlink.h"
#include "data/dmtext.h"

#include "domain/abitypes.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/scopedrestore.h"
#include "platform/dataset/sqldataset.h"
#include "platform/util/exception.h"

namespace orvik {

namespace {

using dmtext::S;

// Action codes for the first argument of LogActivity. Changed rows use the edit code, and the
// handlers shared by post and delete log it after a delete too.
constexpr int logAktEdit = 2;
constexpr int logAktDelete = 3;

// Pads on the left to two characters and sets the case: "M" gives " M" for gross and " m"
// otherwise. Two or more characters keep their length.
QString zweiStellen(const QString& fach, bool gross)
{
    const QString f = QStringLiteral("%1").arg(fach, 2);
    return gross ? f.toUpper() : f.toLower();
}

} // namespace

void TDM::createRecordRules()
{
    createSchuelerRules();
    createPKurseRules();
    createSLDRules();
    createMarkRules();
    createKursRules();
    createOtherRules();
    createKWRules();
}

// createKatalogRules goes last because it wraps the afterPost handlers it finds on ThemenTable and
// others. A handler assigned there later would replace the wrapper and lose the check table
// refresh.
void TDM::createOtherRules()
{
    createFaecherRules();
    createLehrerRules();
    createPlanungsRules();
    createSchuelerZeilenRules();
    createMFPRules();
    createKatalogRules();
}

// The short sort key of a row that names a subject.
void TDM::setzeKurzSortKey(Field& f)
{
    // Writing SortKey needs an editing row, so edit state is entered first if the caller has not
    // done so. An unknown subject that yields an empty list gives SemesterKennungKurz an empty
    // field and position 0.
    Dataset& d = f.dataset();
    if (!d.isEditing())
        d.edit();
    const QString fach = f.asString();
    const QVariantList fv = fachValue(fach, QStringLiteral("Aufgabenfeld;ZeugnisPos")).toList();
    d.setValue(QStringLiteral("SortKey"), SemesterKennungKurz(fv.value(0).toString(), fv.value(1).toInt(), fach));
}

// Subjects.
void TDM::createFaecherRules()
{
    for (const char* n : {"FaecherTable", "FaecherLookupTable"}) {
        SqlDataset* f = table(S(n));
        f->addConstraint(QStringLiteral("Aufgabenfeld in ('A','B','C','S')"),
                         QStringLiteral("Bitte geben Sie ein gültiges Aufgabenfeld an (A,B,C oder S)"));
        f->addDataField(QStringLiteral("Aufgabenfeld")).setRequired(true);
        f->addDataField(QStringLiteral("Kategorie")).setRequired(true);
        // "ma" becomes "MA". The comparison matters because setting the value can fire this
        // handler again; the second time the text is already upper case and the chain ends.
        f->addDataField(QStringLiteral("Kuerzel")).onChange = [](Field& fld) {
            if (!fld.isNull() && fld.asString() != fld.asString().toUpper())
                fld.setValue(fld.asString().toUpper());
        };
    }
    // A saved subject is visible to the lookups only after FaecherLookupTable, a dataset of its
    // own, has been read again.
    FaecherTable()->afterPost = [this](Dataset&) {
        FContext.RefreshCheckTable(QStringLiteral("faecher"));
        table(QStringLiteral("FaecherLookupTable"))->refresh();
    };
}

// Teachers and their blocked times.
void TDM::createLehrerRules()
{
    SqlDataset* lehrer = LehrerTable();
    lehrer->addDataField(QStringLiteral("Geschlecht")).setRequired(true);
    lehrer->beforePost = [](Dataset& d) {
        const QString k = d.value(QStringLiteral("Kuerzel")).toString();
        if (k != k.trimmed())
            d.setValue(QStringLiteral("Kuerzel"), k.trimmed());
    };
    // Builds the salutation from gender and title, with a trailing blank so that a name can follow
    // directly: "M" with title "Dr." gives "Herr Dr. ". A gender other than M or W leaves just the
    // title part, or an empty text. It hangs on both source fields, so Anrede follows whichever
    // changes.
    auto anrede = [](Field& f) {
        Dataset& d = f.dataset();
        const QString g = d.value(QStringLiteral("Geschlecht")).toString();
        QString a = g == QLatin1String("M") ? QStringLiteral("Herr ") : g == QLatin1String("W") ? QStringLiteral("Frau ") : QString();
        const QString titel = d.value(QStringLiteral("Titel")).toString();
        if (!titel.isEmpty())
            a += titel + QStringLiteral(" ");
        d.setValue(QStringLiteral("Anrede"), a);
    };
    lehrer->addDataField(QStringLiteral("Geschlecht")).onChange = anrede;
    lehrer->addDataField(QStringLiteral("Titel")).onChange = anrede;
    lehrer->afterPost = [this](Dataset& d) {
        FContext.LogActivity(logAktEdit, d.value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("Lehrkraft"));
    };
    // Removes the blocked times before their teacher goes. The loop empties whatever
    // LehrerSperrenTable currently holds, so that dataset has to be limited to the teacher being
    // deleted.
    lehrer->beforeDelete = [this](Dataset&) {
        Dataset* sp = dataset(QStringLiteral("LehrerSperrenTable"));
        sp->first();
        while (!sp->isEmpty())
            sp->remove();
    };
    Dataset* sperren = dataset(QStringLiteral("LehrerSperrenTable"));
    // Checks the blocked half-years against the year of the bar. With Jahrg 0 or 1, Von and Bis
    // may reach 2 at most, so Von 1 and Bis 3 is refused; with Jahrg 2 both must be at least 3. If
    // the bar is not found, the lookup gives null and no range is checked. Throwing here keeps the
    // row from being posted.
    sperren->beforePost = [this](Dataset& d) {
        d.setValue(QStringLiteral("Lehrer"), d.value(QStringLiteral("Lehrer")).toString().trimmed());
        const QVariant jahrg = dataset(QStringLiteral("LeistenTable"))->lookup(QStringLiteral("Kuerzel"), {d.value(QStringLiteral("Leiste"))},
                                                                             QStringLiteral("Jahrg"));
        const int von = d.value(QStringLiteral("Von")).toInt();
        const int bis = d.value(QStringLiteral("Bis")).toInt();
        if (!jahrg.isNull()) {
            if (jahrg.toInt() <= 1 && (von > 2 || bis >= 3))
                throw Exception(QStringLiteral("Nur Halbjahr 1 und 2 verfügbar"));
            if (jahrg.toInt() == 2 && (von <= 2 || bis <= 2))
                throw Exception(QStringLiteral("Nur Halbjahr 3 und 4 verfügbar"));
        }
    };
}

// Exam groups, topics, bars.
void TDM::createPlanungsRules()
{
    Dataset* pgr = dataset(QStringLiteral("PGRTable"));
    pgr->addDataField(QStringLiteral("Kuerzel")).setRequired(true);
    // Derives both keys of an exam group. Fach "M" with Nummer 1 gives " M1" when Leistungskurs is
    // set and " m1" otherwise, so case alone tells the two apart. The sort key depends on
    // Leistungskurs too, which is why all three fields share this handler.
    auto pgrKey = [this](Field& f) {
        Dataset& d = f.dataset();
        const QString fach = d.value(QStringLiteral("Fach")).toString();
        const bool lk = d.value(QStringLiteral("Leistungskurs")).toBool();
        d.setValue(QStringLiteral("Kuerzel"), zweiStellen(fach, lk) + QString::number(d.value(QStringLiteral("Nummer")).toInt()));
        const QVariantList fv = fachValue(fach, QStringLiteral("Aufgabenfeld;ZeugnisPos")).toList();
        d.setValue(QStringLiteral("SortKey"), SemesterKennung(fv.value(0).toString(), fv.value(1).toInt(), fach, lk));
    };
    for (const char* n : {"Fach", "Nummer", "Leistungskurs"})
        pgr->addDataField(S(n)).onChange = pgrKey;

    Dataset* themen = dataset(QStringLiteral("ThemenTable"));
    // Kuerzel is simply subject and Kennung joined, so a change of either has to rebuild it. The
    // sort key depends on the subject alone.
    auto themaKey = [this](Field& f) {
        Dataset& d = f.dataset();
        const QString fach = d.value(QStringLiteral("Fach")).toString();
        d.setValue(QStringLiteral("Kuerzel"), fach + d.value(QStringLiteral("Kennung")).toString());
        const QVariantList fv = fachValue(fach, QStringLiteral("Aufgabenfeld;ZeugnisPos")).toList();
        d.setValue(QStringLiteral("SortKey"), SemesterKennungKurz(fv.value(0).toString(), fv.value(1).toInt(), fach));
    };
    themen->addDataField(QStringLiteral("Fach")).setRequired(true);
    themen->addDataField(QStringLiteral("Kennung")).setRequired(true);
    themen->fieldByName(QStringLiteral("Fach")).onChange = themaKey;
    themen->fieldByName(QStringLiteral("Kennung")).onChange = themaKey;

    Dataset* leisten = dataset(QStringLiteral("LeistenTable"));
    // Year prefix and number, each two characters wide: Jahrg 1 with Nummer 3 gives "Q1 3", with
    // Nummer 12 "Q112", and Jahrg 0 with Nummer 3 gives "E  3". Any year other than 0 and 1 counts
    // as "Q2".
    auto leisteKey = [](Dataset& d) {
        const int j = d.value(QStringLiteral("Jahrg")).toInt();
        const QString p = j == 0 ? QStringLiteral("E ") : j == 1 ? QStringLiteral("Q1") : QStringLiteral("Q2");
        d.setValue(QStringLiteral("Kuerzel"), p + QString::asprintf("%2d", d.value(QStringLiteral("Nummer")).toInt()));
    };
    leisten->addDataField(QStringLiteral("Nummer")).setRequired(true);
    leisten->addDataField(QStringLiteral("Stunden")).setRequired(true);
    leisten->addDataField(QStringLiteral("OptGruppe")).setRequired(true);
    // A new year puts the bar back to default hours and group before the key is rebuilt, so values
    // entered earlier for these two are overwritten.
    leisten->addDataField(QStringLiteral("Jahrg")).onChange = [leisteKey](Field& f) {
        Dataset& d = f.dataset();
        d.setValue(QStringLiteral("OptGruppe"), 1);
        d.setValue(QStringLiteral("Stunden"), 4);
        leisteKey(d);
    };
    // Refuses a new year while courses still sit on the bar, since Kuerzel, by which they are
    // looked up, contains the year. The old value is asked for because a change of Nummer in the
    // same edit may already have rewritten Kuerzel. New rows are exempt, as is the case where
    // aktkw is not set or memupdate is off.
    leisten->fieldByName(QStringLiteral("Jahrg")).onValidate = [this](Field& f) {
        Dataset& d = f.dataset();
        if (aktkw && memupdate && d.state() != dsInsert
            && kwLink()->KurseAufLeiste(aktkw, d.fieldByName(QStringLiteral("Kuerzel")).oldValue().toString()))
            throw Exception(QStringLiteral("Sie können den Jahrgang nicht verändern, solange sich Kurse auf der Leiste befinden"));
    };
    leisten->fieldByName(QStringLiteral("Nummer")).onChange = [leisteKey](Field& f) { leisteKey(f.dataset()); };
    // The hours decide the option group: 3 gives ogGK, 4 and more give ogLK.
    leisten->fieldByName(QStringLiteral("Stunden")).onChange = [](Field& f) {
        f.dataset().setValue(QStringLiteral("OptGruppe"), f.asInt() < 4 ? int(ogGK) : int(ogLK));
    };
}

// Further rows of the pupil.
void TDM::createSchuelerZeilenRules()
{
    // The pupil's rows call schuelerBracket before they are changed, so it has run by the time a
    // field handler or a reset does its work. A new table of pupil rows needs the same hooks.
    auto bracket = [this](Dataset&) { schuelerBracket(); };
    Dataset* spr = dataset(QStringLiteral("SprachenTable"));
    spr->beforeInsert = bracket;
    spr->beforeEdit = bracket;
    // When the whole pupil is being deleted, FDeletingSchueler suppresses the reset, as there is
    // no check state left worth keeping.
    spr->beforeDelete = [this](Dataset&) {
        schuelerBracket();
        if (!FDeletingSchueler)
            ResetUeberprueft(zp11Wahlen);
    };
    // Von is left out of this list because its own handler below sets the type as well as doing
    // the reset.
    for (const char* f : {"Fach", "Bis", "Note10", "Note111", "Note112", "Typ", "AnzeigeImZeugnis", "NoteVorkurs1", "NoteVorkurs2"})
        resetOn(spr, {S(f)}, zp11Wahlen);
    // The starting year determines the type: 5 gives spPflicht, 10 gives spWahl, and 8 or 9 give
    // spWahl or spWahlpflicht depending on Fremdsprache9Wahl. The type is written even while
    // FDisableEvents is set; just the reset is held back.
    spr->addDataField(QStringLiteral("Von")).onChange = [this](Field& f) {
        const int von = f.asInt();
        const int typ = von > 9 ? int(spWahl) : von >= 8 ? (FContext.Fremdsprache9Wahl() ? int(spWahl) : int(spWahlpflicht)) : int(spPflicht);
        f.dataset().setValue(QStringLiteral("Typ"), typ);
        if (!FDisableEvents)
            ResetUeberprueft(zp11Wahlen);
    };
    // An empty Bis is allowed, and so is Bis equal to Von. From 8 to 7 throws, and the field keeps
    // its former value.
    spr->fieldByName(QStringLiteral("Bis")).onValidate = [](Field& f) {
        Dataset& d = f.dataset();
        if (!f.isNull() && f.asInt() < d.value(QStringLiteral("Von")).toInt())
            throw Exception(QStringLiteral("Falscher Belegungszeitraum in Sprache %1 (Von %2 bis %3)")
                                .arg(d.value(QStringLiteral("Fach")).toString())
                                .arg(d.value(QStringLiteral("Von")).toInt())
                                .arg(f.asInt()));
    };
    spr->afterPost = [this](Dataset&) { FContext.RefreshCheckTable(QStringLiteral("sprachen")); };

    Dataset* bel = dataset(QStringLiteral("BelFaecherTable"));
    bel->beforeInsert = bracket;
    bel->beforeEdit = bracket;
    // These subjects affect the election check just when the setting is belSeparat; with another
    // setting a change leaves the check state alone. Bulk work under FDisableEvents and the
    // deletion of a pupil skip the reset too.
    auto belReset = [this] {
        if (!FDisableEvents && !FDeletingSchueler && FContext.BelBeruecksichtigung() == belSeparat)
            ResetUeberprueft(zpWahlen);
    };
    bel->beforeDelete = [this, belReset](Dataset&) {
        schuelerBracket();
        belReset();
    };
    // The sort key is written in any case, while belReset decides for itself whether the check
    // state has to go.
    bel->addDataField(QStringLiteral("Fach")).onChange = [this, belReset](Field& f) {
        const QString fach = f.asString();
        const QVariantList fv = fachValue(fach, QStringLiteral("Aufgabenfeld;ZeugnisPos")).toList();
        f.dataset().setValue(QStringLiteral("SortKey"), SemesterKennungKurz(fv.value(0).toString(), fv.value(1).toInt(), fach));
        belReset();
    };
    bel->afterPost = [this](Dataset&) { FContext.RefreshCheckTable(QStringLiteral("belfaecher")); };

    Dataset* l11 = dataset(QStringLiteral("Leistg11Table"));
    l11->beforeInsert = bracket;
    l11->beforeEdit = bracket;
    l11->beforeDelete = [this](Dataset&) {
        schuelerBracket();
        if (!FDeletingSchueler)
            ResetUeberprueft(zp11Wahlen);
    };
    // The sort key follows the subject even while events are disabled, so rows filled by program
    // code are sorted properly too.
    l11->addDataField(QStringLiteral("Fach")).onChange = [this](Field& f) {
        setzeKurzSortKey(f);
        if (!FDisableEvents)
            ResetUeberprueft(zp11Wahlen);
    };
    // Period and subject touch the elections, whereas a mark touches one check point: Leistung1
    // resets zp111 and Leistung2 zp112.
    resetOn(l11, {QStringLiteral("Von"), QStringLiteral("Bis")}, zp11Wahlen);
    resetOn(l11, {QStringLiteral("Leistung1")}, zp111);
    resetOn(l11, {QStringLiteral("Leistung2")}, zp112);
    l11->afterPost = [this](Dataset& d) {
        FContext.LogActivity(logAktEdit, d.value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("Leistg11"));
    };
    // Preliminary courses need the bracket and the sort key, but no change here resets a check
    // state.
    Dataset* lvk = dataset(QStringLiteral("LeistVorkurseTable"));
    lvk->beforeInsert = bracket;
    lvk->beforeEdit = bracket;
    lvk->beforeDelete = bracket;
    lvk->addDataField(QStringLiteral("Fach")).onChange = [this](Field& f) { setzeKurzSortKey(f); };

    Dataset* w = WahlInfoTable();
    w->beforeEdit = bracket;
    resetOn(w, {QStringLiteral("SA1"), QStringLiteral("SA2"), QStringLiteral("SA3"), QStringLiteral("SA4")}, zpWahlen);
    w->afterPost = [this](Dataset&) { FContext.RefreshCheckTable(QStringLiteral("wahlinfo")); };
}

// Multiple exams.
void TDM::createMFPRules()
{
    Dataset* mfp = dataset(QStringLiteral("MFPTable"));
    // The sort key is copied from the exam group at this moment. A later change of the group's own
    // key does not reach the row through this handler.
    mfp->addDataField(QStringLiteral("Pruefungsgruppe")).onChange = [this](Field& f) {
        f.dataset().setValue(QStringLiteral("SortKey"),
                             dataset(QStringLiteral("PGRTable"))->lookup(QStringLiteral("Kuerzel"), {f.value()}, QStringLiteral("SortKey")));
    };
    // Empty pupil numbers become null first, because the number of pupils is then read from a null
    // test. With SchuelerNr3 as an empty text, the loop makes it null and Art becomes 2; with a
    // third pupil entered Art is 3. Without the loop the empty text would count as a third pupil.
    mfp->beforePost = [](Dataset& d) {
        for (int i = 1; i <= 3; ++i) {
            const QString n = QStringLiteral("SchuelerNr%1").arg(i);
            if (!d.value(n).isNull() && d.value(n).toString().isEmpty())
                d.setValue(n, QVariant());
        }
        d.setValue(QStringLiteral("Art"), d.value(QStringLiteral("SchuelerNr3")).isNull() ? 2 : 3);
    };
}

// Fixed nations and religions, class teachers, refreshes of the check tables.
void TDM::createKatalogRules()
{
    dataset(QStringLiteral("RaeumeTable"))->addDataField(QStringLiteral("Kuerzel")).setRequired(true);
    dataset(QStringLiteral("NationenTable"))->addDataField(QStringLiteral("Schluessel")).setDisplayFormat(QStringLiteral("000"));
    // Throwing in beforeDelete stops the deletion, so entries that IstFesteNation knows stay in
    // the table. Religions are guarded in the same way.
    dataset(QStringLiteral("NationenTable"))->beforeDelete = [](Dataset& d) {
        const QString k = d.value(QStringLiteral("Kuerzel")).toString();
        if (IstFesteNation(k))
            throw Exception(QStringLiteral("Nationalität ") + k + QStringLiteral(" darf nicht gelöscht werden"));
    };
    dataset(QStringLiteral("ReligionenTable"))->beforeDelete = [](Dataset& d) {
        const QString k = d.value(QStringLiteral("Kuerzel")).toString();
        if (IstFesteReligion(k))
            throw Exception(QStringLiteral("Religion ") + k + QStringLiteral(" darf nicht gelöscht werden"));
    };
    Dataset* kl = dataset(QStringLiteral("KlassenLehrerTable"));
    // Runs after post and after delete. Deleting the last row leaves the dataset empty, hence the
    // test before Klasse is read. The pupils are recalculated so that values computed from the
    // class teacher are current, but just while their table is open.
    auto klRefresh = [this](Dataset& d) {
        FContext.LogActivity(logAktEdit, d.isEmpty() ? QString() : d.value(QStringLiteral("Klasse")).toString(),
                          QStringLiteral("Klassen Lehrkraft"));
        if (SchuelerTable()->isActive())
            SchuelerTable()->recalc();
    };
    kl->afterPost = klRefresh;
    kl->afterDelete = klRefresh;
    // The class of a deleted row has to be logged here, while the row can still be read.
    kl->beforeDelete = [this](Dataset& d) {
        FContext.LogActivity(logAktDelete, d.value(QStringLiteral("Klasse")).toString(), QStringLiteral("Klassen Lehrkraft"));
    };
    for (const char* n : {"Leistg11LehrerTable", "LeistVorkurseLehrerTable"}) {
        Dataset* d = dataset(S(n));
        auto after = [this](Dataset& ds) {
            Dataset* l = dataset(QStringLiteral("Leistg11LehrerTable"));
            FContext.LogActivity(logAktEdit, l->isEmpty() ? QString() : l->value(QStringLiteral("SortKey")).toString(),
                              QStringLiteral("Leistg11 Lehrkraft"));
            (void)ds;
            // Whichever of the two teacher tables changed, both result tables are recalculated if
            // they are open.
            for (const char* t : {"Leistg11Table", "LeistVorkurseTable"})
                if (dataset(S(t))->isActive())
                    dataset(S(t))->recalc();
        };
        d->afterPost = after;
        d->afterDelete = after;
        d->addDataField(QStringLiteral("Fach")).onChange = [this](Field& f) { setzeKurzSortKey(f); };
    }
    dataset(QStringLiteral("Leistg11LehrerTable"))->beforeDelete = [this](Dataset& d) {
        FContext.LogActivity(logAktDelete, d.value(QStringLiteral("SortKey")).toString(), QStringLiteral("Leistg11 Lehrkraft"));
    };
    dataset(QStringLiteral("FachvorgabenTable"))->addDataField(QStringLiteral("Schwerpunkt")).setRequired(true);

    // Adds the check table refresh without losing a handler set earlier: prev holds a copy of it
    // and runs first, and is empty if there was none. The name of the database table is read once
    // here and captured, so it must be known when the rules are created.
    for (const char* n : {"TZRTable", "SportartenTable", "ThemenTable"}) {
        const QString tab = table(S(n))->updateTable();
        Dataset* d = dataset(S(n));
        auto prev = d->afterPost;
        d->afterPost = [this, tab, prev](Dataset& ds) {
            if (prev)
                prev(ds);
            FContext.RefreshCheckTable(tab);
        };
    }
}

} // namespace orvik
