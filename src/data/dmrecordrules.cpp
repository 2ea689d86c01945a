// Record rules of the pupil and its rows: pupils, exam subjects, course
// choices, languages, E-phase marks and kinds-of-sport wishes.
#include "data/dm.h"
#include "data/dmtext.h"

#include "domain/abitypes.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/scopedrestore.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

#include <QDate>

namespace orvik {

namespace {

using dmtext::S;

const QString kNr = QStringLiteral("SchuelerNr");
// Takes three states here: true, false, or NULL once a data change has made the last check void.
// That is why the rules below test isNull() and not just the boolean value.
const QString kUeberprueft = QStringLiteral("Ueberprueft");

// Activity-log actions (TLogAktion).
constexpr int logAktEdit = 2;
constexpr int logAktDelete = 3;

// Both course types count as the higher level. The answer goes into the sort key that
// createSLDRules builds.
bool isLK(int typ)
{
    return typ == ktLK || typ == ktENiv;
}

} // namespace

// Looks up the subject by its Kuerzel. While the subject table is closed the answer is a null
// QVariant, so callers test isNull() or live with the defaults of toInt() and toList(). A column
// text such as "Aufgabenfeld;ZeugnisPos" asks for several values, which come back as a list.
QVariant TDM::fachValue(const QString& fach, const QString& column)
{
    Dataset* f = FaecherTable();
    return f->isActive() ? f->lookup(QStringLiteral("Kuerzel"), {fach}, column) : QVariant();
}

// Voids the check of the current pupil when data belonging to stage t changes. The row is left in
// edit mode and not posted here, so the reset is stored together with the rest of the pupil.
void TDM::ResetUeberprueft(int t)
{
    // Data of a stage not reached yet cannot have influenced the check. While the current stage
    // lies before zpSem3, for example, a new Leistung3 leaves the flag alone.
    const int zp = FContext.AktZeitpunkt();
    if (zp < t)
        return;
    Dataset* s = SchuelerTable();
    if (!s->isActive() || s->isEmpty())
        return;
    // A pupil whose data is frozen keeps its check result whatever changes around it.
    if (s->value(QStringLiteral("DatenStarr")).toBool())
        return;
    // Past the admission stage, pupils who were not admitted are no longer checked again, so their
    // result stays.
    if (zp > zpZulassung && !s->value(QStringLiteral("Zugelassen")).toBool())
        return;
    // Blocks the field handlers and schuelerBracket() while the flag is written; the earlier value
    // of the guard returns on leaving, so nested use works.
    ScopedRestore<bool> r(FDisableEvents);
    FDisableEvents = true;
    if (!s->isEditing())
        s->edit();
    s->setValue(kUeberprueft, QVariant());
}

// Counterpart of ResetUeberprueft for a pupil given by number. It works on SchuelerUpdateTable, so
// the row the user has selected does not move, it applies no stage threshold, and it posts at
// once. An unknown number does nothing.
void TDM::ResetUeberprueftByNr(const QString& schuelerNr)
{
    Dataset* u = table(QStringLiteral("SchuelerUpdateTable"));
    if (!u->isActive() || !u->locate(kNr, schuelerNr))
        return;
    if (u->value(QStringLiteral("DatenStarr")).toBool())
        return;
    if (FContext.AktZeitpunkt() > zpZulassung && !u->value(QStringLiteral("Zugelassen")).toBool())
        return;
    u->edit();
    u->setValue(kUeberprueft, QVariant());
    u->post();
}

// Adds the reset to the change handler of each named field, creating the field object if the
// dataset has none yet. A handler assigned directly to the same field afterwards would replace
// this one, so direct assignments have to come first.
void TDM::resetOn(Dataset* ds, const QStringList& fields, int t)
{
    for (const QString& name : fields) {
        Field& f = ds->findField(name) ? ds->fieldByName(name) : ds->addDataField(name);
        // The earlier handler is kept and runs first, even while FDisableEvents is set; the flag
        // suppresses the reset alone.
        auto prev = f.onChange;
        f.onChange = [this, prev, t](Field& fld) {
            if (prev)
                prev(fld);
            if (!FDisableEvents)
                ResetUeberprueft(t);
        };
    }
}

// Puts the current pupil into edit mode, so that its own after-post rules
// run when the user stores it.
void TDM::schuelerBracket()
{
    // While a pupil is being deleted its detail rows change too, and opening the pupil row for
    // editing then would collide with the delete.
    if (FDeletingSchueler || FDisableEvents)
        return;
    Dataset* s = SchuelerTable();
    if (s->isActive() && !s->isEmpty() && !s->isEditing())
        s->edit();
}

// Appends the exam subject rows and the one wishes row of a new or rebuilt pupil. It opens no
// transaction itself: both callers wrap it in one, so that a failure halfway leaves no partial set
// of rows.
void TDM::createPKsAndInfo(const QString& nr)
{
    // schuelerVOGO() takes no number, so nr has to be that of the pupil it answers for. The
    // regulation picks the row set: five rows with Kennung 0 to 4 under VOGO2002, six rows with
    // Kennung 6 to 11 otherwise.
    GeltendeVOGO vogo = GeltendeVOGO(schuelerVOGO());
    Dataset* pk = PKurseTable();
    const int vz = FContext.StandardMdlVZ();
    struct Row {
        int kennung, typ, mdl;
    };
    const std::vector<Row> rows2002 = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 2, 1}, {4, 2, 1}};
    const std::vector<Row> rows = {{6, 4, 0}, {7, 4, 0}, {8, 4, 0}, {9, 5, 0}, {10, 5, 1}, {11, 5, 1}};
    // Without the guard, writing MdlPruefungsArt would run the reset attached in createPKurseRules
    // and could put the pupil row into edit mode in the middle of the transaction.
    ScopedRestore<bool> r(FDisableEvents);
    FDisableEvents = true;
    for (const Row& row : vogo == VOGO2002 ? rows2002 : rows) {
        pk->append();
        pk->setValue(kNr, nr);
        pk->setValue(QStringLiteral("Kennung"), row.kennung);
        pk->setValue(QStringLiteral("KursTyp"), row.typ);
        // A 0 in the table above means that the field is left unset, not that 0 is stored.
        if (row.mdl)
            pk->setValue(QStringLiteral("MdlPruefungsArt"), row.mdl);
        pk->setValue(QStringLiteral("Vorbereitungszeit"), vz);
        pk->post();
    }
    Dataset* w = WahlInfoTable();
    w->append();
    w->setValue(kNr, nr);
    w->post();
}

// Throws away the exam subject and wishes rows and creates the default ones again, all in one
// transaction. Subjects and marks entered in the old rows are lost.
void TDM::RebuildSchuelerPKsAndInfo()
{
    Dataset* s = SchuelerTable();
    const QString nr = s->value(kNr).toString();
    Transaction tx(FContext.connectionJahrgangDB());
    try {
        // Keeps schuelerBracket() from opening the pupil row while its details are replaced. The
        // guard lives inside the try block, so it is already restored when the catch block
        // refreshes the tables.
        ScopedRestore<bool> r(FDeletingSchueler);
        FDeletingSchueler = true;
        for (Dataset* d : {static_cast<Dataset*>(PKurseTable()), static_cast<Dataset*>(WahlInfoTable())}) {
            d->first();
            // Removes rows until none is left, whatever the table currently shows. Both tables
            // therefore have to be limited to the current pupil when this is called.
            while (!d->isEmpty())
                d->remove();
        }
        createPKsAndInfo(nr);
        tx.commit();
    } catch (...) {
        tx.rollback();
        // The rollback changes the database but not the rows already loaded, so both tables are
        // read again before the error goes on to the caller.
        PKurseTable()->refresh();
        WahlInfoTable()->refresh();
        throw;
    }
}

void TDM::createSchuelerRules()
{
    SqlDataset* s = SchuelerTable();
    // The same rule holds for the editing table, the lookup table and the teachers, so one message
    // serves all three.
    for (Dataset* d : {static_cast<Dataset*>(s), static_cast<Dataset*>(table(QStringLiteral("SchuelerLookupTable"))),
                       static_cast<Dataset*>(LehrerTable())})
        d->addConstraint(QStringLiteral("Geschlecht='M' or Geschlecht='W'"),
                         QStringLiteral("Bitte geben Sie ein gültiges Geschlecht (M oder W) an"));
    // NULL is allowed and means that no semester has been entered; 0 and 5 are refused.
    s->addConstraint(QStringLiteral("(FacharbeitSem IS NULL) or ((FacharbeitSem >= 1) and (FacharbeitSem <= 4))"),
                     QStringLiteral("Das Semester der Facharbeit muss zwischen 1 und 4 liegen"));
    s->addDataField(QStringLiteral("Geschlecht")).setRequired(true);
    // marks in points: never below 0 or above 15
    for (const char* f : {"SportPraktisch", "SportGesamt", "FArbeitLeistung", "BLLSchriftl", "BLLKolloqium"})
        s->addDataField(S(f)).setRange(0, 15);
    s->fieldByName(QStringLiteral("SportGesamt")).setDisplayFormat(QStringLiteral("00"));
    s->addDataField(QStringLiteral("Geburtsdatum")).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    s->addDataField(QStringLiteral("Durchschnitt")).setDisplayFormat(QStringLiteral("0.0"));

    // Several of these helpers set onChange on the same dataset. createSchuelerFeldRules uses both
    // resetOn and direct assignment, so a field has to appear in just one of the two forms or get
    // its direct handler first.
    createSchuelerNeuRules(s);
    createSchuelerEditRules(s);
    createSchuelerFeldRules(s);
    // The transaction spans two events: schuelerBeforeDelete opens FDeleteTx and removes the
    // dependent rows, then the pupil row itself goes, and afterDelete commits. If the delete fails
    // in between, SchuelerLoeschen drops the transaction.
    s->beforeDelete = [this](Dataset& d) { schuelerBeforeDelete(d); };
    s->afterDelete = [this](Dataset&) {
        if (FDeleteTx) {
            FDeleteTx->commit();
            FDeleteTx.reset();
        }
    };
}

// A new pupil: refused under a filter, defaults, its exam rows and wishes in one unit of work.
void TDM::createSchuelerNeuRules(SqlDataset* s)
{
    s->beforeInsert = [this](Dataset&) {
        if (IsSchuelerFilterActive())
            throw Exception(QStringLiteral("Einfügen von neuen Schüler-Datensätzen bei aktiviertem Schüler-Filter ist nicht möglich"));
    };
    s->onNewRecord = [this](Dataset& d) {
        // Defaults must not count as user changes, so resets are off. The Eintrittsjahr handler
        // does not look at this flag and still fills VOGO, which createPKsAndInfo needs
        // afterwards.
        ScopedRestore<bool> r(FDisableEvents);
        FDisableEvents = true;
        // Inserts started by the program skip the question. When the user declines, the exception
        // ends the insert before any field is filled.
        if (!FAutomaticInsert && !FContext.FrageNeuerDatensatz())
            throw AbortOperation();
        // Joins the current millennium with the last two digits of the Jahrgang: in 2024 with
        // AktJahrgang 2019, 2024 / 1000 * 1000 gives 2000 and 2019 % 100 gives 19, so 2019 is
        // stored.
        d.setValue(QStringLiteral("Eintrittsjahr"), QDate::currentDate().year() / 1000 * 1000 + FContext.AktJahrgang() % 100);
        // afterInsert posts the row straight away, so the defaults have to satisfy the required
        // fields and constraints by themselves; an empty Geschlecht would make that post fail.
        d.setValue(QStringLiteral("Geschlecht"), QStringLiteral("M"));
        d.setValue(kNr, NextSchuelerNr());
        QString schule = FContext.SchulBez1();
        if (!FContext.SchulBez2().isEmpty())
            schule += QStringLiteral(", ") + FContext.SchulBez2();
        d.setValue(QStringLiteral("ErwerbSchule"), schule);
        d.setValue(QStringLiteral("EintrittSchule"), schule);
        // Fills the half-years 111 and 112 from a configured short form. For "ArbeitsV" the long
        // text goes to ArbeitsV111 and ArbeitsV112, the short form to ArbeitsV111KF and
        // ArbeitsV112KF. An empty key, a closed table or an unknown short form leaves the four
        // fields untouched.
        auto standard = [this, &d](const QString& key, const char* table, const char* a, const char* b) {
            if (key.isEmpty())
                return;
            Dataset* t = dataset(S(table));
            const QVariant e = t->isActive() ? t->lookup(QStringLiteral("Kurzform"), {key}, QStringLiteral("Eintrag")) : QVariant();
            if (e.isNull())
                return;
            d.setValue(S(a) + QStringLiteral("111"), e);
            d.setValue(S(a) + QStringLiteral("112"), e);
            d.setValue(S(b) + QStringLiteral("111KF"), key);
            d.setValue(S(b) + QStringLiteral("112KF"), key);
        };
        standard(FContext.AVStandard(), "ArbeitsVTable", "ArbeitsV", "ArbeitsV");
        standard(FContext.SVStandard(), "SozialVTable", "SozialV", "SozialV");
        d.setValue(QStringLiteral("DauerBildungsgang"), 13);
        for (const char* f : {"Religionsunterricht", "Jahrgang11Teilgenommen", "AutomatikBloecke"})
            d.setValue(S(f), true);
        // Ueberprueft starts as false and not as NULL, so beforeEdit treats a new pupil as having
        // a flag that a later change can reset.
        for (const char* f : {"SprachVerpfErf", "PFNicht11BelGenehmigung", "SportAttest", "SPBefreit1", "SPBefreit2",
                              "SPBefreit3", "SPBefreit4", "SP11Befreit1", "SP11Befreit2", "Versetzt11", "DatenStarr",
                              "BesondLL", "zert1", "zert2", "Graecum", "Hebraicum", "Ueberprueft", "Zugelassen",
                              "DatenKomplett", "LehrerKind"})
            d.setValue(S(f), false);
    };
    s->afterInsert = [this](Dataset& d) {
        // The pupil with its exam subjects and its wishes row: one unit of work.
        Transaction tx(FContext.connectionJahrgangDB());
        try {
            // The pupil is stored first, because the exam rows carry its number and should not
            // exist without it.
            d.post();
            createPKsAndInfo(d.value(kNr).toString());
            tx.commit();
        } catch (...) {
            // Undoes the pupil together with its details, then reloads the three tables so that
            // they show the state of the database again.
            tx.rollback();
            d.refresh();
            PKurseTable()->refresh();
            WahlInfoTable()->refresh();
            throw;
        }
    };
}

// Editing, posting, cancelling and scrolling a pupil.
void TDM::createSchuelerEditRules(SqlDataset* s)
{
    // Remembers whether the flag was set when editing began. afterPost compares with it to see
    // that the check became void during this edit.
    s->beforeEdit = [this](Dataset& d) { oldueberprueft = !d.value(kUeberprueft).isNull(); };
    s->afterEdit = [](Dataset& d) { d.setValue(kNr, d.value(kNr)); };
    s->beforePost = [](Dataset& d) {
        // Stops the post, so a besondere Lernleistung is never stored from here without its
        // subject.
        if (d.value(QStringLiteral("BesondLL")).toBool() && d.value(QStringLiteral("BLLFach")).toString().isEmpty())
            throw Exception(QStringLiteral("Geben Sie an, in welchem Fach die besondere Lernleistung erbracht wurde"));
    };
    s->afterPost = [this](Dataset& d) {
        const QString nr = d.value(kNr).toString();
        FContext.LogActivity(logAktEdit, nr, QStringLiteral("Personen"));
        // The direct check runs if the flag was set before and is NULL now, meaning that this edit
        // voided it, and if neither a cancel in progress nor the settings forbid it. The test has
        // to precede the next statement, which overwrites the old state.
        const bool direkt = d.value(kUeberprueft).isNull() && oldueberprueft && FAllowDirectCheck && !FInCancel
                            && FContext.DirekteUeberp();
        oldueberprueft = !d.value(kUeberprueft).isNull();
        if (direkt)
            FContext.EinSchuelerCheck(nr);
    };
    s->beforeCancel = [this](Dataset& d) {
        // The cancel brings back the stored values, so the state of the flag is saved beforehand.
        // Null and value are kept apart because toBool() turns NULL into false.
        MerkUeberprueftIsNull = d.value(kUeberprueft).isNull();
        MerkUeberprueft = d.value(kUeberprueft).toBool();
    };
    s->afterCancel = [this](Dataset& d) {
        // A reset caused by detail changes survives the cancel.
        if (d.isEmpty() || d.value(kUeberprueft).isNull() == MerkUeberprueftIsNull)
            return;
        ScopedRestore<bool> r(FDisableEvents);
        FDisableEvents = true;
        // Leaves the row in edit mode on purpose. Opening it runs beforeEdit, which notes the
        // stored flag again, so a later post still recognises the reset.
        d.edit();
        d.setValue(kUeberprueft, MerkUeberprueftIsNull ? QVariant() : QVariant(MerkUeberprueft));
    };
    // The value belongs to the pupil being left; -1 keeps it from being used for the next one.
    s->beforeScroll = [this](Dataset&) { FBestPunkteEingebracht = -1; };
    s->afterScroll = [this](Dataset& d) {
        // Keeps the points table on the row that matches both the pupil and its number of courses
        // brought in. One pupil can have several rows there, so the number alone would not be
        // enough.
        Dataset* p = table(QStringLiteral("SchuelerPunkteTable"));
        if (p->isActive() && !d.isEmpty())
            p->locate(QStringLiteral("SchuelerNr;KurseEingebracht"), {d.value(kNr), d.value(QStringLiteral("kurse_eingebracht"))});
    };
}

// Fields of the pupil that reset the check or fill other fields.
void TDM::createSchuelerFeldRules(SqlDataset* s)
{
    // Each group carries the stage from which a change to its fields voids the check; before that
    // stage the fields can be edited without effect on the flag.
    resetOn(s, {QStringLiteral("Religionsunterricht"), QStringLiteral("Jahrgang11Teilgenommen"), QStringLiteral("SPBefreit1"),
                QStringLiteral("SPBefreit2"), QStringLiteral("SPBefreit3"), QStringLiteral("SPBefreit4")},
            zpWahlen);
    resetOn(s, {QStringLiteral("AutomatikBloecke")}, zpZulassung);
    resetOn(s, {QStringLiteral("SportPraktisch"), QStringLiteral("SportAttest"), QStringLiteral("BesondLL"), QStringLiteral("BLLSchriftl")},
            zpP4Noten);
    resetOn(s, {QStringLiteral("BLLKolloqium"), QStringLiteral("BLLKollTermin")}, zpFreiwilligeP);
    resetOn(s, {QStringLiteral("Tutor")}, zpKurse);
    s->addDataField(QStringLiteral("kurse_eingebracht_automatisch")).onChange = [this](Field& f) {
        // Only switching the automatic on voids the check. It writes the flag directly, without
        // the stage, DatenStarr and admission tests of ResetUeberprueft.
        if (FDisableEvents || !f.asBool())
            return;
        ScopedRestore<bool> r(FDisableEvents);
        FDisableEvents = true;
        f.dataset().setValue(kUeberprueft, QVariant());
    };
    s->addDataField(QStringLiteral("Geburtsdatum")).onChange = [](Field& f) {
        const QDate g = f.asDate();
        // Eighteen years after a leap year is never a leap year, so 29 February has no
        // counterpart. A birth on 29.02.2004 gives 01.03.2022, where addYears(18) would give
        // 28.02.2022. A missing or invalid date clears VollJaehrig.
        QDate v;
        if (g.isValid())
            v = g.month() == 2 && g.day() == 29 ? QDate(g.year() + 18, 3, 1) : g.addYears(18);
        f.dataset().setValue(QStringLiteral("VollJaehrig"), v.isValid() ? QVariant(v) : QVariant());
    };
    s->addDataField(QStringLiteral("Eintrittsjahr")).onChange = [this](Field& f) {
        if (f.isNull())
            return;
        // The last two digits of the entry year select the regulation, each limit being exclusive:
        // 2013 gives 13, which is not below 12 but below 14, so VOGO2012; 2016 gives 16 and falls
        // through to VOGO2016.
        const int j = f.asInt() % 100;
        const GeltendeVOGO v = j < 6 ? VOGO2002 : j < 7 ? VOGO2005 : j < 8 ? VOGO2007 : j < 12 ? VOGO2008
                               : j < 14 ? VOGO2012 : j < 16 ? VOGO2014 : VOGO2016;
        f.dataset().setValue(QStringLiteral("VOGO"), VOGOBezeichnung(v, SchulArten(FContext.GetSchulart())));
    };
    s->addDataField(QStringLiteral("VOGO")).onValidate = [this](Field& f) {
        // During an insert the exam rows do not exist yet, and createPKsAndInfo will build them
        // for the right regulation anyway.
        if (f.dataset().state() == dsInsert || FDisableEvents)
            return;
        const GeltendeVOGO neu = GeltendeVOGOVonName(f.value().toString());
        Dataset* pk = PKurseTable();
        // Without a single subject entered there is nothing to adapt or lose, so neither the
        // question nor FitPKursToVOGO is needed. The loop ends at the first row with a subject.
        bool mitFach = false;
        for (int i = 0; i < pk->recordCount() && !mitFach; ++i)
            pk->withRow(i, [&] { mitFach = !pk->value(QStringLiteral("Fach")).toString().isEmpty(); });
        // The question comes up just for a change to VOGO2002, which drops the fifth exam subject.
        // Answering no throws, and the new value is refused before any exam row has been touched.
        if (mitFach && neu == VOGO2002) {
            if (!FContext.Frage(QStringLiteral("Die für den Schüler geltende VOGO wurde geändert.\r\nDie Prüfungsfächer werden "
                                            "angepasst und das fünfte Prüfungsfach wird verworfen.\r\nWollen Sie das wirklich?")))
                throw Exception(QStringLiteral("Das Speichern des Datensatzes wurde abgebrochen."));
        }
        if (mitFach)
            FContext.FitPKursToVOGO(f.dataset().value(kNr).toString(), f.dataset().value(QStringLiteral("Schwerpunkt")).toInt(), neu);
    };
    s->addDataField(QStringLiteral("Schwerpunkt")).onChange = [this](Field& f) {
        if (f.isNull() || FDisableEvents)
            return;
        // The level of the replacement exam subject follows the Schwerpunkt: 5 gives ktENiv,
        // anything else ktGNiv3. It is written through the update table and posted at once, so the
        // cursor of PKurseTable stays where it is. If the row is missing, nothing happens.
        Dataset* u = table(QStringLiteral("PKurseUpdateTable"));
        if (u->locate(QStringLiteral("SchuelerNr;Kennung"), {f.dataset().value(kNr), int(pkPErsatz)})) {
            u->edit();
            u->setValue(QStringLiteral("KursTyp"), f.asInt() == 5 ? int(ktENiv) : int(ktGNiv3));
            u->post();
        }
    };
}

// Deleting a pupil: the archive question, then its rows in one transaction that afterDelete commits.
void TDM::schuelerBeforeDelete(Dataset& d)
{
    // Runs before the pupil row is removed. The number is read first because the log entry and the
    // multiple exams at the end still need it.
    const QString nr = d.value(kNr).toString();
    if (!FAutomaticDelete) {
        // Answer 2 aborts the whole delete, 1 archives the pupil first, any other answer deletes
        // without a copy. The archive call has to come before the loop below, while the detail
        // rows still exist.
        const int antwort = FContext.FrageSchuelerLoeschen();
        if (antwort == 2)
            throw AbortOperation();
        if (antwort == 1)
            FContext.SchuelerToAblage(nr);
    }
    // A transaction left from an earlier attempt has to end before a new one starts. With the
    // assignment alone the new object would be constructed while the old one was still open.
    FDeleteTx.reset();
    FDeleteTx = std::make_unique<Transaction>(FContext.connectionJahrgangDB());
    // Holds while the dependent rows go: schuelerBracket() stays idle and deleted SLD rows do not
    // reset the check of a pupil that is about to vanish.
    ScopedRestore<bool> r(FDeletingSchueler);
    FDeletingSchueler = true;
    Dataset* w = WahlInfoTable();
    if (!w->isEmpty()) {
        w->edit();
        for (int i = 1; i <= 4; ++i)
            w->setValue(QStringLiteral("SA%1").arg(i), QVariant());
        w->post();
    }
    for (const char* name : {"SLDTable", "WahlInfoTable", "SprachenTable", "BelFaecherTable", "Leistg11Table",
                             "LeistVorkurseTable", "PKurseTable", "AbgeschlFaecherTable"}) {
        Dataset* t = dataset(S(name));
        t->disableControls();
        // A filter would hide rows from the loop and leave them behind without a pupil. It is
        // switched off for the delete and put back on both the normal and the failing path.
        const bool filtered = t->isFiltered();
        t->setFiltered(false);
        try {
            t->first();
            while (!t->isEmpty())
                t->remove();
        } catch (...) {
            t->setFiltered(filtered);
            t->enableControls();
            // Destroying the uncommitted transaction rolls back the rows removed so far, including
            // those of the tables already finished.
            FDeleteTx.reset();
            throw;
        }
        t->setFiltered(filtered);
        t->enableControls();
    }
    // Still inside FDeleteTx, so the changes to multiple exams are undone too if deleting the
    // pupil fails later.
    schuelerAusMFPEntfernen(nr);
    FContext.LogActivity(logAktDelete, nr, QStringLiteral("Personen"));
}

// Multiple exams: only the rows that hold the pupil change.
void TDM::schuelerAusMFPEntfernen(const QString& nr)
{
    Dataset* mfp = dataset(QStringLiteral("MFPTable"));
    // The loop header does not advance, because removing a row already brings the following one
    // under the cursor. Rows that stay call next() themselves; a next() after remove() would skip
    // one.
    for (mfp->first(); !mfp->eof();) {
        int slot = 0;
        for (int i = 1; i <= 3; ++i)
            if (mfp->value(QStringLiteral("SchuelerNr%1").arg(i)).toString() == nr)
                slot = i;
        if (slot == 0) {
            mfp->next();
            continue;
        }
        mfp->edit();
        // Closes the gap with the third pupil so that slots 1 and 2 stay filled. With A, B, C and
        // A removed, C moves to slot 1, slot 3 becomes empty and Art drops from 3 to 2.
        if (slot != 3)
            mfp->setValue(QStringLiteral("SchuelerNr%1").arg(slot), mfp->value(QStringLiteral("SchuelerNr3")));
        mfp->setValue(QStringLiteral("SchuelerNr3"), QVariant());
        mfp->setValue(QStringLiteral("Art"), mfp->value(QStringLiteral("Art")).toInt() - 1);
        // Read while the edit is open: the cancel below would bring the deleted pupil back into
        // the fields, and the message should name those who remain.
        const QString gruppe = mfp->value(QStringLiteral("Pruefungsgruppe")).toString();
        const QString s1 = mfp->value(QStringLiteral("SchuelerNr1")).toString();
        const QString s2 = mfp->value(QStringLiteral("SchuelerNr2")).toString();
        const QString s3 = mfp->value(QStringLiteral("SchuelerNr3")).toString();
        // Art acts as the number of pupils here. From 3 it falls to 2 and the row is kept; from 2
        // it falls to 1, which is no multiple exam any more, so the row is removed.
        if (mfp->value(QStringLiteral("Art")).toInt() > 1) {
            mfp->post();
            FContext.Information(QStringLiteral("Mehrfachprüfung für Gruppe %1 wurde geändert.\r\nVerbleibende Prüflinge sind:"
                                             "\r\nSchüler1: %2\r\nSchüler2: %3\r\nSchüler3: %4").arg(gruppe, s1, s2, s3));
            mfp->next();
        } else {
            // The edit is dropped first, since the row is deleted as a whole and its changed
            // values are not meant to be stored.
            mfp->cancel();
            FContext.Information(QStringLiteral("Eine Mehrfachprüfung für die Gruppe %1 wird gelöscht.\r\nVerbleibende Prüflinge "
                                             "waren:\r\nSchüler1: %2\r\nSchüler2: %3\r\nSchüler3: %4").arg(gruppe, s1, s2, s3));
            mfp->remove();
        }
    }
}

void TDM::SchuelerLoeschen()
{
    // Removing the row sets off the chain of schuelerBeforeDelete, the delete itself and
    // afterDelete with the commit.
    try {
        SchuelerTable()->remove();
    } catch (...) {
        // A transaction still held here means that dependent rows were already removed when the
        // error came. After the rollback the tables have to be loaded again to show them. When the
        // user aborts at the question, no transaction exists and nothing is reloaded.
        if (FDeleteTx) {
            FDeleteTx.reset(); // rolls back the dependent rows
            RefreshAllTables();
        }
        throw;
    }
}

void TDM::createPKurseRules()
{
    SqlDataset* pk = PKurseTable();
    // Checked per record with a message of its own, while setRange below limits single fields.
    // NULL passes, as the mark may not have been given yet.
    pk->addConstraint(QStringLiteral("(KlausurAbiBed IS NULL) OR ((KlausurAbiBed >= 0) AND (KlausurAbiBed <= 15))"),
                      QStringLiteral("Die Bewertung der Klausur unter Prüfungsbedingungen muss zwischen 0 und 15 Punkten liegen."));
    pk->addConstraint(QStringLiteral("(KlausurDurchschnitt IS NULL) OR ((KlausurDurchschnitt >= 0) and (KlausurDurchschnitt <= 15))"),
                      QStringLiteral("Der Durchschnitt der Klausuren muss zwischen 0 und 15 Punkten liegen."));
    for (const char* f : {"Klausur", "Mdl", "Sem4Punkte"})
        pk->addDataField(S(f)).setRange(0, 15);
    for (const char* f : {"Mdl", "Sem4Punkte", "KlausurAbiBed"})
        pk->addDataField(S(f)).setDisplayFormat(QStringLiteral("00"));
    pk->addDataField(QStringLiteral("KlausurDurchschnitt")).setDisplayFormat(QStringLiteral("00.00"));
    pk->beforeEdit = [this](Dataset&) { schuelerBracket(); };
    pk->beforePost = [this](Dataset& d) {
        const QVariant tzr = d.value(QStringLiteral("TagZeitRaum"));
        Dataset* t = dataset(QStringLiteral("TZRTable"));
        // A period that is no longer in TZRTable is cleared rather than refused, so the row can
        // still be stored. While that table is closed nothing can be verified, and the value
        // stays.
        if (!tzr.isNull() && t->isActive() && t->lookup(QStringLiteral("TagZeitRaum"), {tzr}, QStringLiteral("TagZeitRaum")).isNull())
            d.setValue(QStringLiteral("TagZeitRaum"), QVariant());
    };
    pk->afterPost = [this](Dataset&) {
        if (kwAktiv()) {
            table(QStringLiteral("PKurseLookupTable"))->refresh();
            FContext.RefreshCheckTable(QStringLiteral("pkurse"));
            FContext.RefreshCheckTable(QStringLiteral("sld"));
        }
    };
    pk->addDataField(QStringLiteral("Fach")).onChange = [this](Field& f) {
        if (FDisableEvents)
            return;
        // Comes before the test for an empty subject, because taking a subject away voids the
        // check just as choosing one does.
        ResetUeberprueft(zpWahlen);
        Dataset& d = f.dataset();
        const QString fach = f.asString();
        if (fach.isEmpty())
            return;
        const int kennung = d.value(QStringLiteral("Kennung")).toInt();
        // For the fifth exam subject the course type follows from the subject: sport gives
        // ktGNiv2, all others ktGNiv3. It has to be set before the next block, which copies
        // KursTyp into the new course choice.
        if (kennung == pkP5) {
            const QVariant kat = fachValue(fach, QStringLiteral("Kategorie"));
            if (kat.isNull())
                throw Exception(QStringLiteral("Ein Fach mit dem Kürzel \"%1\" gibt es nicht.").arg(fach));
            d.setValue(QStringLiteral("KursTyp"), kat.toInt() == fkSport ? int(ktGNiv2) : int(ktGNiv3));
        }
        // If the setting is on, an exam subject without a course choice gets one. An existing row
        // for the same pupil and subject is left as it is, so choosing a subject twice creates no
        // duplicate.
        if (kennung >= pkP1 && kennung <= pkPErsatz && FContext.KWFuerPKurseErzeugen()) {
            Dataset* u = table(QStringLiteral("SLDUpdateTable"));
            const QString nr = d.value(kNr).toString();
            if (!u->locate(QStringLiteral("SchuelerNr;Fach"), {nr, fach})) {
                u->append();
                try {
                    u->setValue(kNr, nr);
                    u->setValue(QStringLiteral("Fach"), fach);
                    u->setValue(QStringLiteral("Typ"), d.value(QStringLiteral("KursTyp")));
                    u->post();
                } catch (...) {
                    // Takes the update table out of insert mode; otherwise the half-filled row
                    // would still be pending at its next use.
                    u->cancel();
                    throw;
                }
                // The row was written through another dataset, so the visible table does not know
                // it until it is read again.
                SLDTable()->refresh();
            }
        }
    };
    resetOn(pk, {QStringLiteral("MdlPruefungsArt")}, zpAngesetzteP);
    resetOn(pk, {QStringLiteral("Klausur")}, zpKlausurNoten);
    pk->addDataField(QStringLiteral("Mdl")).onChange = [this](Field& f) {
        // The same field belongs to two stages: for the fourth exam subject the oral mark is due
        // at zpP4Noten, for the others at zpFreiwilligeP.
        if (!FDisableEvents)
            ResetUeberprueft(f.dataset().value(QStringLiteral("Kennung")).toInt() == PP4 ? zpP4Noten : zpFreiwilligeP);
    };
}

void TDM::createSLDRules()
{
    SqlDataset* sld = SLDTable();
    sld->addDataField(QStringLiteral("Fach")).setRequired(true);
    // Has an upper limit alone; there is no lower bound.
    sld->addDataField(QStringLiteral("Typ")).setRange(std::nullopt, 15);
    for (int i = 1; i <= 4; ++i) {
        Field& f = sld->addDataField(QStringLiteral("Leistung%1").arg(i));
        f.setRange(0, 15);
        f.setDisplayFormat(QStringLiteral("00"));
    }
    // Rebuilds SortKey from Elfer, Art, Typ and Fach plus two values of the subject. The handlers
    // of those four fields all call it, so the key cannot lag behind. For an unknown subject the
    // list is empty and value(0) and value(1) yield an empty text and 0.
    auto sortKey = [this](Dataset& d) {
        const QString fach = d.value(QStringLiteral("Fach")).toString();
        const QVariantList fv = fachValue(fach, QStringLiteral("Aufgabenfeld;ZeugnisPos")).toList();
        d.setValue(QStringLiteral("SortKey"),
                   SemesterKennungLang(d.value(QStringLiteral("Elfer")).toBool(), d.value(QStringLiteral("Art")).toInt(),
                                       fv.value(0).toString(), isLK(d.value(QStringLiteral("Typ")).toInt()), fach,
                                       fv.value(1).toInt()));
    };
    auto elfer = [](Dataset& d) { return d.value(QStringLiteral("Elfer")).toBool(); };
    auto bracket = [this](Dataset&) { schuelerBracket(); };
    sld->beforeInsert = bracket;
    sld->beforeEdit = bracket;
    sld->afterInsert = [this](Dataset&) {
        // A new row counts from the earliest choice stage, since at this point it is not yet known
        // whether it will belong to the E-phase or the Q-phase.
        if (!FDisableEvents && !FDeletingSchueler)
            ResetUeberprueft(zp11Wahlen);
    };
    sld->beforeDelete = [this](Dataset& d) {
        schuelerBracket();
        // The log entry below is written even when the whole pupil is deleted; just the reset is
        // left out then.
        if (!FDeletingSchueler)
            ResetUeberprueft(zp11Wahlen);
        FContext.LogActivity(logAktDelete, d.value(QStringLiteral("ID")).toString(), QStringLiteral("SLD Noten"));
    };
    sld->addDataField(QStringLiteral("Elfer")).onChange = [sortKey](Field& f) {
        Dataset& d = f.dataset();
        sortKey(d);
        // An E-phase choice covers the half-years 1 and 2, the widest span that beforePost
        // accepts. Switching Elfer off leaves Von and Bis as they are.
        if (f.asBool()) {
            d.setValue(QStringLiteral("Von"), 1);
            d.setValue(QStringLiteral("Bis"), 2);
        }
    };
    sld->addDataField(QStringLiteral("Fach")).onChange = [this, sortKey](Field& f) {
        Dataset& d = f.dataset();
        sortKey(d);
        // Sport theory makes sense with a sport subject only, so changing to another subject sets
        // the function back to normal.
        if (d.value(QStringLiteral("Funktion")).toInt() == wfSportTheorie
            && fachValue(f.asString(), QStringLiteral("Kategorie")).toInt() != fkSport)
            d.setValue(QStringLiteral("Funktion"), int(wfNormal));
    };
    sld->addDataField(QStringLiteral("Typ")).onChange = [sortKey](Field& f) { sortKey(f.dataset()); };
    sld->addDataField(QStringLiteral("Art")).onChange = [sortKey](Field& f) { sortKey(f.dataset()); };
    // Some functions dictate other fields. Setting Typ and Art here runs their own handlers, which
    // also brings SortKey up to date.
    sld->addDataField(QStringLiteral("Funktion")).onChange = [this, elfer](Field& f) {
        Dataset& d = f.dataset();
        const bool v2002 = schuelerVOGO() == VOGO2002;
        if (f.asInt() == wfStill && v2002)
            d.setValue(QStringLiteral("Typ"), int(ktGK));
        if (f.asInt() == wfSportTheorie) {
            d.setValue(QStringLiteral("Art"), 0);
            // Outside the E-phase the type is derived: ktP4 under VOGO2002, otherwise ktENiv for
            // Schwerpunkt 5 and ktGNiv2 for the rest. E-phase rows are left out because the
            // validation of Typ restricts them to one type.
            if (!elfer(d)) {
                const int typ = v2002 ? int(ktP4)
                                      : SchuelerTable()->value(QStringLiteral("Schwerpunkt")).toInt() == 5 ? int(ktENiv) : int(ktGNiv2);
                d.setValue(QStringLiteral("Typ"), typ);
            }
        }
    };
    sld->fieldByName(QStringLiteral("Typ")).onValidate = [this, elfer](Field& f) {
        Dataset& d = f.dataset();
        // Rows of the Q-phase may have any type. E-phase rows allow exactly one: ktGK under
        // VOGO2002, ktGNiv2 under the later regulations.
        if (!elfer(d) || f.isNull())
            return;
        if (schuelerVOGO() != VOGO2002) {
            if (f.asInt() != ktGNiv2)
                throw Exception(QStringLiteral("EPh-Anwahlen müssen \"") + FContext.KTTextLang(ktGNiv2) + QStringLiteral("\"-Anwahlen sein"));
        } else if (f.asInt() != ktGK) {
            throw Exception(QStringLiteral("11er-Anwahlen müssen \"Grundkurs\"-Anwahlen sein"));
        }
    };
    sld->beforePost = [elfer](Dataset& d) {
        // Von may be at most 2 and so may Bis: 1 to 2 passes, 1 to 3 is refused. Empty values
        // count as 0 and pass.
        if (elfer(d) && (d.value(QStringLiteral("Von")).toInt() > 2 || d.value(QStringLiteral("Bis")).toInt() >= 3))
            throw Exception(QStringLiteral("Geben Sie einen gültigen Zeitraum für die Wahl an"));
    };
    sld->afterPost = [this](Dataset& d) {
        FContext.LogActivity(logAktEdit, d.value(QStringLiteral("ID")).toString(), QStringLiteral("SLD Noten"));
        FContext.RefreshCheckTable(QStringLiteral("sld"));
    };
    // Check-status thresholds by E-phase and Q-phase rows.
    auto byPhase = [this, sld](const QStringList& fields, int tEPh, int tQPh) {
        for (const QString& name : fields) {
            Field& f = sld->addDataField(name);
            // Keeps the handlers set above for Fach, Typ, Art and Funktion, so these calls have to
            // follow those assignments. The earlier handler also runs while events are disabled,
            // which keeps SortKey current.
            auto prev = f.onChange;
            f.onChange = [this, prev, tEPh, tQPh](Field& fld) {
                if (prev)
                    prev(fld);
                if (FDisableEvents)
                    return;
                // The phase is read when the change happens, not when the rule is set up, because
                // one table holds both kinds of rows. A threshold of -1 means that the field has
                // no bearing on the check in that phase.
                const int t = fld.dataset().value(QStringLiteral("Elfer")).toBool() ? tEPh : tQPh;
                if (t >= 0)
                    ResetUeberprueft(t);
            };
        }
    };
    byPhase({QStringLiteral("Leistung1")}, zp111, zpSem1);
    byPhase({QStringLiteral("Leistung2")}, zp112, zpSem2);
    // E-phase rows end with the second half-year, so marks 3 and 4 have a stage for the Q-phase
    // alone.
    byPhase({QStringLiteral("Leistung3")}, -1, zpSem3);
    byPhase({QStringLiteral("Leistung4")}, -1, zpSem4);
    byPhase({QStringLiteral("Eingebracht1"), QStringLiteral("Eingebracht2"), QStringLiteral("Eingebracht3"),
             QStringLiteral("Eingebracht4")}, -1, zpZulassung);
    byPhase({QStringLiteral("Fach"), QStringLiteral("Von"), QStringLiteral("Bis"), QStringLiteral("Art"), QStringLiteral("Kennz")},
            zp11Wahlen, zpWahlen);
    byPhase({QStringLiteral("Typ"), QStringLiteral("Funktion"), QStringLiteral("PVFach1"), QStringLiteral("PVFach2"),
             QStringLiteral("PVFach3"), QStringLiteral("PVFach4")}, -1, zpWahlen);
    byPhase({QStringLiteral("Kurs")}, zp11Kurse, zpKurse);
}

void TDM::createMarkRules()
{
    // Marks of the E-phase: display and range by the pupil's regulation.
    auto ephMark = [this](Field& f, std::function<bool(const Dataset&)> applies) {
        // An applies of nullptr means that the rule covers every row of the table. Rows it does
        // not cover are shown with two digits, and for editing the plain number is returned, so 5
        // appears as 05 but is edited as 5.
        f.onGetText = [this, applies](const Field& fld, bool forDisplay) -> QString {
            if (fld.isNull())
                return {};
            if (!forDisplay || (applies && !applies(fld.dataset())))
                return forDisplay ? Field::formatValue(fld.value(), QStringLiteral("00")) : QString::number(fld.asInt());
            int v = VOGO2016;
            try {
                v = schuelerVOGO();
            } catch (const std::exception&) {
                // a pupil without a regulation shows the newest one's format
            }
            // Points are shown with two digits and grades with one: a 7 reads 07 in the first case
            // and 7 in the second.
            const bool zweistellig = v == VOGO2002 || (v == VOGO2016 && FContext.istJahrgang2019Ab2018());
            return zweistellig ? QString::asprintf("%.2d", fld.asInt()) : QString::number(fld.asInt());
        };
        f.onValidate = [this, applies](Field& fld) {
            if (fld.isNull() || (applies && !applies(fld.dataset())))
                return;
            // Unlike the display, this has no fallback: if the regulation cannot be determined,
            // the exception passes on and the entry is refused.
            const int v = schuelerVOGO();
            const int n = fld.asInt();
            // These two regulations use points from 0 to 15, the others grades from 1 to 6. A 0 is
            // therefore valid for one pupil and refused for another.
            if (v == VOGO2002 || v == VOGO2016) {
                if (n < 0 || n > 15)
                    throw Exception(QStringLiteral("Die eingegebene Punktzahl muss im Bereich von 0 bis 15 liegen."));
            } else if (n < 1 || n > 6) {
                throw Exception(QStringLiteral("Der eingegebene Notenwert muss im Bereich von 1 bis 6 liegen."));
            }
        };
    };
    Dataset* l11 = dataset(QStringLiteral("Leistg11Table"));
    Dataset* spr = dataset(QStringLiteral("SprachenTable"));
    for (const char* f : {"Leistung1", "Leistung2"})
        ephMark(l11->addDataField(S(f)), nullptr);
    for (const char* f : {"Note111", "Note112"})
        ephMark(spr->addDataField(S(f)), nullptr);
    // createSLDRules already limits these fields to 0 to 15 for all rows; this adds the check by
    // regulation for E-phase rows.
    for (const char* f : {"Leistung1", "Leistung2"})
        ephMark(SLDTable()->fieldByName(S(f)), [](const Dataset& d) { return d.value(QStringLiteral("Elfer")).toBool(); });
    Dataset* lvk = dataset(QStringLiteral("LeistVorkurseTable"));
    for (const char* name : {"Leistung1", "Leistung2"}) {
        Field& f = lvk->addDataField(S(name));
        // Marks of the preparatory courses are grades from 1 to 6 under every regulation, so the
        // pupil is not consulted. An empty mark is accepted.
        f.onValidate = [](Field& fld) {
            if (!fld.isNull() && (fld.asInt() < 1 || fld.asInt() > 6))
                throw Exception(QStringLiteral("Der eingegebene Notenwert muss im Bereich von 1 bis 6 liegen."));
        };
    }
    spr->addDataField(QStringLiteral("Note10")).setRange(1, 6);
    spr->addDataField(QStringLiteral("NoteVorkurs1")).setRange(1, 6);
    spr->addDataField(QStringLiteral("NoteVorkurs2")).setRange(1, 6);
}

} // namespace orvik
