// Record rules of courses and their valences.
#include "data/dm.h"
#include "data/dmtext.h"

#include "domain/abitypes.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/scopedrestore.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

namespace {

using dmtext::S;

// A named server lock over the course numbers of one year group: two
// programs inserting courses at the same time take turns.
class KursNummernSperre {
public:
    // Waits up to 30 seconds for the lock; GET_LOCK returns 1 on success, 0 on timeout and NULL on
    // an error, and a NULL reads as 0 here, so both failures end in the exception. The database
    // name is part of the lock name because such names count for the whole server, so year groups
    // in different databases don't block one another.
    explicit KursNummernSperre(const QSqlDatabase& db) : m_db(db)
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.kurse'), 30)")) || !q.next() || q.value(0).toInt() != 1)
            throw DatasetError(QStringLiteral("Die Kursnummern sind gerade gesperrt. Bitte versuchen Sie es erneut."));
    }
    ~KursNummernSperre()
    {
        QSqlQuery q(m_db);
        // The server ties the lock to the session that took it, so the release has to go through
        // the same connection, which is why m_db is kept.
        q.exec(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.kurse'))"));
    }
    // A copy would release the lock in its destructor while the original still relies on holding
    // it.
    KursNummernSperre(const KursNummernSperre&) = delete;
    KursNummernSperre& operator=(const KursNummernSperre&) = delete;

private:
    QSqlDatabase m_db;
};

} // namespace

// Rebuilds the abbreviation from Elfer, Fach, the course flags and Nummer. The sort key is
// computed on request, as Nummer isn't among its inputs and a new number leaves it unchanged.
void TDM::kursKuerzelUndSortKey(bool sortKey)
{
    Dataset* k = KurseTable();
    const QString fach = k->value(QStringLiteral("Fach")).toString();
    const bool lk = k->value(QStringLiteral("Leistungskurs")).toBool() || k->value(QStringLiteral("ENKurs")).toBool();
    const bool elfer = k->value(QStringLiteral("Elfer")).toBool();
    // Pads the subject on the left to two characters. With Nummer 3, subject D gives " D3" as
    // Leistungskurs or ENKurs and " d3" otherwise; with Elfer set the latter becomes "1 d3".
    const QString zwei = QStringLiteral("%1").arg(fach, 2);
    k->setValue(QStringLiteral("Kuerzel"), (elfer ? QStringLiteral("1") : QString()) + (lk ? zwei.toUpper() : zwei.toLower())
                                               + QString::number(k->value(QStringLiteral("Nummer")).toInt()));
    if (sortKey) {
        // The list follows the order of the requested fields, so index 0 is Aufgabenfeld and index
        // 1 is ZeugnisPos. If the list is shorter, value() yields an empty variant, which reads as
        // an empty text or 0.
        const QVariantList fv = fachValue(fach, QStringLiteral("Aufgabenfeld;ZeugnisPos")).toList();
        k->setValue(QStringLiteral("SortKey"), SemesterKennungLang(elfer, k->value(QStringLiteral("Art")).toInt(),
                                                                   fv.value(0).toString(), lk, fach, fv.value(1).toInt()));
    }
}

// Derives the weekly hours from the course flags, with ENKurs taking precedence over GN4Kurs. A
// field that already holds the right value isn't written, so its change handler doesn't run
// needlessly; writing Stunden12 also fills Stunden13 through the rule in createKurseFeldRules.
void TDM::kursStunden()
{
    Dataset* k = KurseTable();
    const int h = k->value(QStringLiteral("ENKurs")).toBool() ? 5 : k->value(QStringLiteral("GN4Kurs")).toBool() ? 3 : 2;
    for (const char* f : {"Stunden12", "Stunden13"})
        if (k->value(S(f)).toInt() != h || k->value(S(f)).isNull())
            k->setValue(S(f), h);
}

// Carries a changed subject, period or, with mitVerwendung, use from the course into its valence.
// It does nothing while afterInsert builds a new course, because the matching valence is only
// appended there after the course has been posted.
void TDM::valenzAnpassen(bool mitVerwendung)
{
    if (KurseImmediatePost)
        return;
    Dataset* k = KurseTable();
    if (k->value(QStringLiteral("Anfang")).toInt() > 2) {
        k->setValue(QStringLiteral("Leiste1"), QVariant());
        k->setValue(QStringLiteral("AnfLeiste1"), QVariant());
    }
    Dataset* v = dataset(QStringLiteral("ValenzenTable"));
    // The valence still carries the subject the course had before the change, so it is searched by
    // KurseLastFach and not by the new Fach. If no such row exists, the valence is left alone.
    const bool current = !v->isEmpty() && v->value(QStringLiteral("Fach")).toString() == KurseLastFach;
    if (!current && !v->locate(QStringLiteral("KursID;Fach"), {k->value(QStringLiteral("ID")), KurseLastFach}))
        return;
    if (!v->isEditing())
        v->edit();
    const int anfang = k->value(QStringLiteral("Anfang")).toInt();
    const int ende = k->value(QStringLiteral("Ende")).toInt();
    v->setValue(QStringLiteral("Fach"), k->value(QStringLiteral("Fach")));
    v->setValue(QStringLiteral("Anfang"), anfang);
    v->setValue(QStringLiteral("Ende"), ende);
    if (mitVerwendung) {
        const int art = k->value(QStringLiteral("Art")).toInt();
        const int vw = art == 0 ? int(vwRegulaer) : art == 1 ? int(vwNichtBewertbar) : int(vwNichtAnrechenbar);
        // Writes the use for the terms the course covers, limited to the four existing fields.
        // With Anfang 2 and Ende 4 it sets Verwend2 to Verwend4 and leaves Verwend1 as it was.
        for (int n = anfang; n <= ende && n <= 4; ++n)
            if (n >= 1)
                v->setValue(QStringLiteral("Verwend%1").arg(n), vw);
    }
    v->post();
    // From here on the valence has the new subject; without this update the next change would
    // search for the old one and find nothing.
    KurseLastFach = k->value(QStringLiteral("Fach")).toString();
}

void TDM::createKursRules()
{
    SqlDataset* k = KurseTable();
    k->addDataField(QStringLiteral("Kuerzel")).setRequired(true);
    k->addDataField(QStringLiteral("Fach")).setRequired(true);
    k->addDataField(QStringLiteral("Nummer")).setRange(1, 999);

    // The three required or ranged fields are declared before this point because
    // createKurseFeldRules fetches Fach and Nummer by name to attach its handlers.
    createKurseDatensatzRules(k);
    createKurseFeldRules(k);
    createValenzenRules();
}

// Inserting, posting, cancelling and deleting a course.
void TDM::createKurseDatensatzRules(SqlDataset* k)
{
    k->onNewRecord = [this](Dataset&) { IsKursInsert = true; };
    k->beforeInsert = [this](Dataset& d) {
        if (!kwAktiv())
            throw Exception(QStringLiteral("Zum Einfügen neuer Kurse muss der Kursplaner aktiv sein"));
        // Read before the insert, while the dataset still stands on the previous course, so that a
        // new course starts with the same subject. With no course to copy from, the current row of
        // the subject table supplies it.
        QString fach = d.isEmpty() ? QString() : d.value(QStringLiteral("Fach")).toString();
        if (fach.isEmpty() && !FaecherTable()->isEmpty())
            fach = FaecherTable()->value(QStringLiteral("Kuerzel")).toString();
        KurseMerkLetztesFachFuerNeuenDatensatz = fach;
    };
    // Completes a new course at once: it gets subject, ID and number, is posted together with one
    // valence, and is then reopened for editing. The user therefore works on a record that already
    // exists in the database.
    k->afterInsert = [this](Dataset& d) {
        Dataset* v = dataset(QStringLiteral("ValenzenTable"));
        d.disableControls();
        v->disableControls();
        // While this flag is set, the checks in beforePost, the participant lock on fields,
        // valenzAnpassen and the planner's course hooks stand back, since the record is still
        // incomplete.
        KurseImmediatePost = true;
        auto restore = [&] {
            KurseImmediatePost = false;
            v->enableControls();
            d.enableControls();
        };
        try {
            const QSqlDatabase db = FContext.connectionJahrgangDB();
            // Number and ID are read and used under one lock, in one unit of work.
            KursNummernSperre sperre(db);
            // Declared after the lock and so destroyed before it: the transaction has ended when
            // the next program gets its turn, and that program reads the number just used.
            Transaction tx(db);
            d.setValue(QStringLiteral("Fach"), KurseMerkLetztesFachFuerNeuenDatensatz);
            d.setValue(QStringLiteral("Elfer"), FContext.PlanungFuerVS());
            d.setValue(QStringLiteral("ID"), NextKursID());
            // Setting the number triggers its change handler, which completes the required Kuerzel
            // before the post. The subject must be set earlier, because the abbreviation is built
            // from it.
            d.setValue(QStringLiteral("Nummer"), NextKursNummer(KurseMerkLetztesFachFuerNeuenDatensatz));
            d.post();
            v->append();
            v->setValue(QStringLiteral("KursID"), d.value(QStringLiteral("ID")));
            v->setValue(QStringLiteral("Fach"), d.value(QStringLiteral("Fach")));
            v->setValue(QStringLiteral("Anfang"), d.value(QStringLiteral("Anfang")));
            v->setValue(QStringLiteral("Ende"), d.value(QStringLiteral("Ende")));
            v->post();
            tx.commit();
        } catch (...) {
            // Unwinding has already destroyed the transaction and then the lock when this handler
            // runs. The flags and controls are reset first, then both datasets are read again so
            // that they show what the database really holds.
            restore();
            IsKursInsert = false;
            d.refresh();
            v->refresh();
            throw;
        }
        restore();
        // Must be set before the user edits on, as valenzAnpassen finds the new valence by this
        // subject.
        KurseLastFach = d.value(QStringLiteral("Fach")).toString();
        d.edit();
    };
    k->beforePost = [this](Dataset& d) {
        if (IsKursInsert) {
            // Cleared before the question is asked, so it comes up at most once per inserted
            // course and not again when the user posts later edits.
            IsKursInsert = false;
            if (KatFremdsprachen.contains(FachKategorien(fachValue(d.value(QStringLiteral("Fach")).toString(), QStringLiteral("Kategorie")).toInt()))
                && !fachValue(d.value(QStringLiteral("Fach")).toString(), QStringLiteral("Kategorie")).isNull()
                && FContext.Frage(QStringLiteral("Soll dieser Kurs eine neu begonnene Fremdsprache sein? \r\nFalls JA, wird dieser Kurs "
                                              "automatisch auf 4-stündig umgestellt. "))) {
                d.setValue(QStringLiteral("Stunden12"), 4);
                d.setValue(QStringLiteral("Stunden13"), 4);
            }
        }
        if (KurseImmediatePost)
            return;
        Dataset* v = dataset(QStringLiteral("ValenzenTable"));
        // Pending changes to the valence are written first, so course and valence don't drift
        // apart when the course is posted.
        if (v->isEditing())
            v->post();
        QSqlQuery q(FContext.connectionJahrgangDB());
        // A number may recur under another abbreviation; a clash needs the same number and the
        // same abbreviation in a row with a different id, so the course doesn't collide with
        // itself.
        q.prepare(QStringLiteral("SELECT COUNT(1) AS anzahl FROM kurse WHERE nummer = ? and id <> ? and kuerzel = ?"));
        q.addBindValue(d.value(QStringLiteral("Nummer")));
        q.addBindValue(d.value(QStringLiteral("ID")));
        q.addBindValue(d.value(QStringLiteral("Kuerzel")));
        if (!q.exec())
            throw DatasetError(q.lastError().text(), q.lastError().nativeErrorCode());
        if (q.next() && q.value(0).toInt() > 0)
            throw Exception(QStringLiteral("Diese Kurs-Nummer ist bereits vergeben."));
        if (d.value(QStringLiteral("Nummer")).toInt() == 0)
            throw Exception(QStringLiteral("Geben Sie eine gültige Kurs-Nummer an."));
        const int anfang = d.value(QStringLiteral("Anfang")).toInt();
        const int ende = d.value(QStringLiteral("Ende")).toInt();
        if (d.value(QStringLiteral("Elfer")).toBool() && (anfang > 2 || ende >= 3))
            throw Exception(QStringLiteral("Bitte geben Sie einen gültigen Zeitraum an, in dem der Kurs angeboten wird"));
        // A course keeps just the Leiste fields that fit its period: 1 to 2 loses Leiste2, 3 to 4
        // loses Leiste1, and 1 to 4 keeps both.
        if (anfang > 2) {
            d.setValue(QStringLiteral("Leiste1"), QVariant());
            d.setValue(QStringLiteral("AnfLeiste1"), QVariant());
        }
        if (ende <= 2) {
            d.setValue(QStringLiteral("Leiste2"), QVariant());
            d.setValue(QStringLiteral("AnfLeiste2"), QVariant());
        }
    };
    // With the planner active, cancelling a course posts it instead, and AbortOperation then stops
    // the cancel itself. FInCancel keeps a cancel raised during that post from starting another
    // one, and ScopedRestore resets it even if the post throws.
    k->beforeCancel = [this](Dataset& d) {
        if (kwAktiv() && !FInCancel && !KurseImmediateCancel) {
            ScopedRestore<bool> r(FInCancel);
            FInCancel = true;
            d.post();
            throw AbortOperation();
        }
    };
    k->afterPost = [this](Dataset&) { FContext.RefreshCheckTable(QStringLiteral("kurse")); };
    // Keeps KurseLastFach on the subject of the current row, which valenzAnpassen needs as the old
    // value once the user changes Fach.
    k->afterScroll = [this](Dataset& d) { KurseLastFach = d.isEmpty() ? QString() : d.value(QStringLiteral("Fach")).toString(); };
    k->beforeDelete = [this](Dataset& d) {
        if (!kwAktiv())
            throw Exception(QStringLiteral("Zum Löschen von Kursen muss der Kursplaner aktiv sein"));
        if (!kwTeilnehmer(d.value(QStringLiteral("Kuerzel")).toString()).isEmpty())
            throw Exception(QStringLiteral("Der Kurs kann nicht gelöscht werden, da sich noch Schüler in ihm befinden"));
        Dataset* v = dataset(QStringLiteral("ValenzenTable"));
        v->first();
        // Runs until the dataset has no rows left, so it relies on ValenzenTable holding just the
        // valences of the course being deleted.
        while (!v->isEmpty())
            v->remove();
    };
}

// Fields of a course: locked while it has participants, abbreviation, sort key, hours.
void TDM::createKurseFeldRules(SqlDataset* k)
{
    for (const char* f : {"Fach", "Elfer", "Art", "Kennz"})
        k->addDataField(S(f)).onValidate = [this](Field& fld) {
            // Participants are looked up by the abbreviation in the record. KurseImmediatePost
            // lets the handler pass while afterInsert fills in a new course.
            if (kwAktiv() && !KurseImmediatePost
                && !kwTeilnehmer(fld.dataset().value(QStringLiteral("Kuerzel")).toString()).isEmpty())
                throw Exception(QStringLiteral("nicht veränderbar, solange Schüler im Kurs.\n\rDrücken Sie (nach Betätigung des "
                                               "OK-Schalters) die ESC-Taste, um den ursprünglichen Wert wiederherzustellen"));
        };
    k->fieldByName(QStringLiteral("Fach")).onChange = [this](Field&) {
        kursKuerzelUndSortKey(true);
        valenzAnpassen(false);
    };
    k->fieldByName(QStringLiteral("Nummer")).onChange = [this](Field&) { kursKuerzelUndSortKey(false); };
    for (const char* f : {"Leistungskurs", "ENKurs"})
        k->addDataField(S(f)).onChange = [this](Field&) {
            kursKuerzelUndSortKey(true);
            kursStunden();
        };
    k->addDataField(QStringLiteral("GN4Kurs")).onChange = [this](Field&) { kursStunden(); };
    k->addDataField(QStringLiteral("Art")).onChange = [this](Field&) {
        kursKuerzelUndSortKey(true);
        valenzAnpassen(true);
    };
    for (const char* f : {"Anfang", "Ende"})
        k->addDataField(S(f)).onChange = [this](Field&) { valenzAnpassen(false); };
    // Stunden13 follows each change of Stunden12, but not the other way round. To give the two
    // different values, Stunden13 has to be set last.
    k->addDataField(QStringLiteral("Stunden12")).onChange = [](Field& f) {
        Dataset& d = f.dataset();
        if (!d.isEditing())
            d.edit();
        d.setValue(QStringLiteral("Stunden13"), f.value());
    };
    k->addDataField(QStringLiteral("Elfer")).onChange = [this](Field& f) {
        Dataset& d = f.dataset();
        if (f.asBool()) {
            const int ende = d.value(QStringLiteral("Ende")).toInt();
            // An Ende of 0 counts as not yet set. An Ende of 4 becomes 2 as well, because
            // beforePost refuses an Elfer course that ends at 3 or later.
            if (ende > 2 || ende == 0)
                d.setValue(QStringLiteral("Ende"), 2);
            for (const char* b : {"Leistungskurs", "P3Kurs", "P4Kurs", "GK", "ENKurs", "GN4Kurs"})
                if (d.value(S(b)).toBool())
                    d.setValue(S(b), false);
        }
        // Runs after the flags are cleared, so the abbreviation is built from the final state: the
        // leading 1 and the subject in lower case.
        kursKuerzelUndSortKey(true);
        valenzAnpassen(false);
    };
}

// Valences of a course.
void TDM::createValenzenRules()
{
    Dataset* v = dataset(QStringLiteral("ValenzenTable"));
    v->addDataField(QStringLiteral("KursID")).setRequired(true);
    v->addDataField(QStringLiteral("Fach")).setRequired(true);
    // Changing a valence puts the course into edit mode too, so that the course is posted
    // afterwards and its checks run. It is skipped during afterInsert, which handles both records
    // itself.
    auto kursEdit = [this](Dataset&) {
        if (!KurseImmediatePost && !KurseTable()->isEditing() && !KurseTable()->isEmpty())
            KurseTable()->edit();
    };
    v->beforeInsert = kursEdit;
    v->beforeEdit = kursEdit;
    v->beforeDelete = kursEdit;
    v->fieldByName(QStringLiteral("Fach")).onChange = [this](Field& f) {
        const QString fach = f.asString();
        const QVariantList fv = fachValue(fach, QStringLiteral("Aufgabenfeld;ZeugnisPos")).toList();
        f.dataset().setValue(QStringLiteral("SortKey"), SemesterKennungKurz(fv.value(0).toString(), fv.value(1).toInt(), fach));
    };
    v->afterPost = [this](Dataset&) { FContext.RefreshCheckTable(QStringLiteral("valenzen")); };
    // A changed topic or use of a course with participants: they are checked again.
    for (int n = 1; n <= 4; ++n) {
        for (const char* base : {"Thema%1", "Verwend%1"}) {
            v->addDataField(S(base).arg(n)).onChange = [this](Field&) {
                // Nothing needs checking again without an active planner, up to and including the
                // time point zpWahlen, or while events are switched off.
                if (FDisableEvents || !kwAktiv() || FContext.AktZeitpunkt() <= zpWahlen || KurseTable()->isEmpty())
                    return;
                const QStringList teilnehmer = kwTeilnehmer(KurseTable()->value(QStringLiteral("Kuerzel")).toString());
                if (teilnehmer.isEmpty())
                    return;
                for (const QString& nr : teilnehmer)
                    ResetUeberprueftByNr(nr);
                // Called once after the loop rather than per participant, when the marks of all of
                // them have been reset.
                FContext.AktualisiereSchuelerData();
                UeberPruefEmpf = true;
            };
        }
    }
    for (int n = 1; n <= 4; ++n) {
        for (const char* base : {"Thema%1Bez", "Verwend%1Bez"}) {
            Field* f = v->findField(S(base).arg(n));
            if (!f)
                continue;
            // Affects the displayed text alone and leaves the stored value untouched. With Anfang
            // 2 and Ende 3, the fields for 1 and 4 appear blank. The loop counter is captured by
            // value, as the handler runs long after the loop has ended.
            f->onGetText = [n](const Field& fld, bool) -> QString {
                const Dataset& d = fld.dataset();
                if (n < d.value(QStringLiteral("Anfang")).toInt() || n > d.value(QStringLiteral("Ende")).toInt())
                    return {};
                return fld.value().toString();
            };
        }
    }
}

} // namespace orvik
