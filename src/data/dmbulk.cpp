// Exam groups, tutors and the operations that write many rows at once.
#include "data/dm.h"
#include "data/dmtext.h"

#include "domain/abitypes.h"
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/scopedrestore.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/db/notifications.h"
#include "platform/util/exception.h"

#include <QSqlError>
#include <QSqlQuery>

#include <climits>
#include <functional>
#include <vector>

namespace orvik {

namespace {

using dmtext::S;

// Runs the clean-up when the scope ends, also after an exception.
class Finally {
public:
    // The function is only stored here and runs when the object dies. Declare the object after
    // everything the function captures by reference: locals are destroyed in reverse order, so the
    // captured ones still exist at that point.
    explicit Finally(std::function<void()> fn) : m_fn(std::move(fn)) {}
    ~Finally()
    {
        // A statement that throws ends the clean-up at that point: the statements after it in the
        // same function are skipped, and the caller never hears of the exception.
        try {
            m_fn();
        } catch (...) {
            // a destructor must not throw; the clean-up is best effort
        }
    }
    // Not copyable, because a copy would run the same clean-up a second time.
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

private:
    std::function<void()> m_fn;
};

// Text for the problem lists. An Exception hands over its message as a QString; other exceptions
// only offer the bytes of what(), which are read as UTF-8.
QString fehlerText(const std::exception& e)
{
    if (const auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->message();
    return QString::fromUtf8(e.what());
}

// The server failed (as opposed to a rule of the module refusing the row).
bool serverFehler(const std::exception& e)
{
    // The native error code decides. A DatasetError without one, or an exception of another type,
    // counts as a refusal by a rule, so the caller lists it and goes on.
    const auto* d = dynamic_cast<const DatasetError*>(&e);
    return d && !d->nativeCode().isEmpty();
}

// Short text of an exam subject for the problem lists. The range is checked before the array is
// indexed; a number outside 0 to PKennungenCount - 1 appears as plain digits instead.
QString pkKurz(int kennung)
{
    return kennung >= 0 && kennung < PKennungenCount ? abiText(PKennungenKurzText[size_t(kennung)]) : QString::number(kennung);
}

// Course choices that are the course of one of the pupil's exam subjects:
// the choice, the pupil's exam-subject row of the same subject and the
// course the choice names; only Q-phase choices of normal kind and function,
// with the exam subject's course type (a 2-hour basic exam subject also
// takes a 3/4-hour choice).
const char* const PGRJoin =
    " FROM sld INNER JOIN pkurse ON pkurse.SchuelerNr = sld.SchuelerNr AND pkurse.Fach = sld.Fach"
    " INNER JOIN kurse ON kurse.Kuerzel = sld.Kurs"
    " WHERE sld.Elfer = 0 AND sld.Art = :kaNormal AND sld.Funktion IN (:wfNormal, :wfWahlpflichtfach)"
    " AND (pkurse.KursTyp = sld.Typ OR (pkurse.KursTyp = :ktGNiv2 AND sld.Typ = :ktGNiv3))";

void bindPGRJoin(SqlDataset& q)
{
    // Every query built on PGRJoin needs these five values under exactly the names used in its
    // text. A new placeholder in the join must be bound here as well.
    q.setParam(QStringLiteral("kaNormal"), int(kaNormal));
    q.setParam(QStringLiteral("wfNormal"), int(wfNormal));
    q.setParam(QStringLiteral("wfWahlpflichtfach"), int(wfWahlpflichtfach));
    q.setParam(QStringLiteral("ktGNiv2"), int(ktGNiv2));
    // The exception in the join works in one direction: a ktGNiv2 exam subject accepts a ktGNiv3
    // choice, but a ktGNiv3 exam subject does not accept a ktGNiv2 choice.
    q.setParam(QStringLiteral("ktGNiv3"), int(ktGNiv3));
}

// The driving query of a pupil operation: one pupil by number (bound), or
// every pupil of the active filter (applied to the rows read).
void schuelerEingrenzung(SqlDataset& q, TDMContext& ctx, QString& sql, const QString& order, const QString& nr)
{
    // The test is for a null number, not an empty one: null means all pupils. The added condition
    // starts with AND, so the text passed in must already contain its WHERE clause.
    if (!nr.isNull()) {
        sql += QStringLiteral(" AND sld.SchuelerNr = :SchuelerNr");
        q.setParam(QStringLiteral("SchuelerNr"), nr);
    } else if (ctx.SchuelerFilterGesetzt()) {
        // The filter is asked about each row's SchuelerNr, so a driving query has to select that
        // column. The handler keeps a reference to the context, which must outlive the query.
        q.onFilterRecord = [&ctx](Dataset& d) { return ctx.IsSchuelerInFilter(d.value(QStringLiteral("SchuelerNr")).toString()); };
        q.setFiltered(true);
    }
    // The order is added last because conditions may still have been appended above. Callers walk
    // the rows pupil by pupil, so their order has to begin with sld.SchuelerNr.
    sql += QStringLiteral(" ORDER BY ") + order;
    q.setSql(sql);
}

// Format 1 of the course abbreviations.
QString kursKuerzel(bool elfer, const QString& fach, bool lk, int nummer)
{
    // A subject of one letter is padded on the left to two characters: "D" becomes " D", while
    // "EK" stays as it is.
    const QString zwei = QStringLiteral("%1").arg(fach, 2);
    // Case tells the two course kinds apart. Subject "D" with number 3 gives " D3" with lk and "
    // d3" without; with elfer set the latter becomes "1 d3".
    return (elfer ? QStringLiteral("1") : QString()) + (lk ? zwei.toUpper() : zwei.toLower()) + QString::number(nummer);
}

bool ausgenommen(const QString& name, const QStringList& ohne)
{
    // Case is ignored because the names come from a SELECT * and are spelled as the database
    // delivers them.
    return ohne.contains(name, Qt::CaseInsensitive);
}

} // namespace

// ---------------------------------------------------------------- exam groups

void TDM::PGRZusammenstellung(bool loeschenVorher, TFortschritt* fortschritt)
{
    // Stands in when the caller wants no progress display, so the code below needs no null checks.
    // It is a local object and must outlive the reference to it.
    TFortschritt keinFortschritt;
    TFortschritt& fs = fortschritt ? *fortschritt : keinFortschritt;
    TFehlerSammler& fb = bericht();
    const QSqlDatabase db = FContext.connectionJahrgangDB();

    DeactivateSchuelerFilter();
    // Declared before the second clean-up below and therefore run after it: the filter returns
    // only when the query is closed and the group table has its controls back.
    Finally filter([this] { ReactivateSchuelerFilter(); });

    if (loeschenVorher)
        pgrEintraegeLoeschen(fs, fb);

    const QString titel = QStringLiteral("Automatische Generierung von Prüfungsgruppen");
    fb.NewBericht(titel, {S("Fach"), S("LK?"), S("Fehlermeldung"), S("interne Fehlermeldung")});
    fs.setInfo(titel);
    fs.beschaeftigt(true);
    // One row per course that at least one pupil has as the course of an exam subject. The inner
    // joins drop the other courses, so no group is made for them. The ordering by Fach comes first
    // because the numbering below restarts whenever the subject changes.
    SqlDataset build(db, QStringLiteral("SELECT kurse.Fach, kurse.Leistungskurs, kurse.ENKurs, kurse.Kuerzel, kurse.Lehrer, "
                                        "COUNT(*) AS Anzahl")
                             + S(PGRJoin)
                             + QStringLiteral(" GROUP BY kurse.Fach, kurse.Leistungskurs, kurse.ENKurs, kurse.Kuerzel, kurse.Lehrer"
                                              " ORDER BY kurse.Fach, kurse.Leistungskurs, kurse.ENKurs, kurse.Kuerzel"));
    build.setObjectName(QStringLiteral("PGRBuild"));
    bindPGRJoin(build);
    Dataset* pgr = dataset(QStringLiteral("PGRTable"));
    pgr->disableControls();
    Finally ende([&] {
        fs.beschaeftigt(false);
        pgr->enableControls();
        build.close();
        fb.AktiviereBeiFehler();
    });
    build.open();
    fs.start(build.recordCount());

    QString vorFach;
    int zaehlerLK = 0, zaehlerGK = 0;
    build.first();
    while (!build.eof()) {
        const QString fach = build.value(QStringLiteral("Fach")).toString();
        // A course without a subject forms no group; the others still do.
        if (fach.isEmpty()) {
            build.next();
            fs.step();
            continue;
        }
        // Numbers run per subject and separately for the two course kinds. Two courses with lk and
        // one without in the same subject get 1 and 2, and 1. This works only while the rows of a
        // subject are adjacent.
        if (fach != vorFach) {
            zaehlerLK = zaehlerGK = 0;
            vorFach = fach;
        }
        // Either flag is enough to count the course among the lk groups, so both kinds share one
        // counter and one number range.
        const bool lk = build.value(QStringLiteral("Leistungskurs")).toBool() || build.value(QStringLiteral("ENKurs")).toBool();
        const QString lkText = lk ? QStringLiteral("Ja") : QStringLiteral("Nein");
        // A reference, so the increment changes the counter of the right kind and survives into
        // the next round, whether that is a new course or a retry.
        int& zaehler = lk ? zaehlerLK : zaehlerGK;
        ++zaehler;
        try {
            pgr->append();
            pgr->setValue(QStringLiteral("Fach"), fach);
            pgr->setValue(QStringLiteral("Nummer"), zaehler);
            pgr->setValue(QStringLiteral("Leistungskurs"), lk);
            pgr->setValue(QStringLiteral("Pruefer"), build.value(QStringLiteral("Lehrer")));
            pgr->post();
        } catch (const std::exception& e) {
            // The row is dropped and, below 51, the loop repeats without moving the query. If
            // numbers 1 and 2 are refused, the third round tries 3 for the same course. The limit
            // keeps a lasting failure from looping forever; at 51 the course is listed and left
            // without a group.
            pgr->cancel();
            if (zaehler < 51)
                continue; // the same course again with the next number
            fb.AddFehler({fach, lkText, S("Fehler beim Anlegen einer neuen PGR"), fehlerText(e)});
            build.next();
            continue;
        }
        // Nothing here sets the abbreviation, so it is read back from the row once the post has
        // gone through.
        const QString pgrKuerzel = pgr->value(QStringLiteral("Kuerzel")).toString();
        try {
            // A failure at this step is not retried with another number: the group has already
            // been taken back by then, and the course is just listed.
            pgrDemKursGeben(*pgr, pgrKuerzel, build.value(QStringLiteral("Kuerzel")).toString());
        } catch (const std::exception& e) {
            fb.AddFehler({fach, lkText, S("Fehler beim Anlegen einer neuen PGR"), fehlerText(e)});
        }
        build.next();
        fs.step();
    }
}

// Empties the exam groups of the pupils and courses and the group table.
void TDM::pgrEintraegeLoeschen(TFortschritt& fs, TFehlerSammler& fb)
{
    const QSqlDatabase db = FContext.connectionJahrgangDB();
    // One step of the emptying: its title, the columns of its problem list, the statement, the
    // open datasets to read again and the check tables to refresh.
    struct Schritt {
        const char* titel;
        QStringList spalten;
        const char* sql;
        std::vector<const char*> tabellen;
        std::vector<const char*> checkTabellen;
    };
    // The order matters: the references in pupils and courses are cleared before the groups they
    // point to are deleted.
    const Schritt schritte[] = {
        {"Löschen der Prüfungsgruppen-Einträge in den Schülerdaten", {S("Schüler-Nr"), S("Name"), S("Fehler")},
         "UPDATE pkurse SET pgr = null WHERE 1 = 1;", {"PKurseTable", "SLDTable", "PKurseLookupTable"}, {"pkurse", "sld"}},
        {"Löschen der Standard-PGR-Einträge in der Kurskartei", {S("Kurs-Kürzel"), S("Fehlermeldung")},
         "UPDATE kurse SET pruefungsgruppe = null WHERE 1 = 1;", {"KurseTable"}, {"kurse"}},
        {"Löschen der Prüfungsgruppen-Tabelle", {S("PGR-Kürzel"), S("Fehlermeldung")}, "DELETE FROM pgr WHERE 1 = 1;",
         {"PGRTable"}, {}},
    };
    for (const Schritt& s : schritte) {
        fs.setInfo(S(s.titel));
        fb.NewBericht(S(s.titel), s.spalten);
        QSqlQuery q(db);
        // A failing statement ends the run at once by raising, so the groups are not deleted while
        // a step that clears references has failed.
        if (!q.exec(S(s.sql)))
            throw DatasetError(q.lastError().text(), q.lastError().nativeErrorCode(), S(s.sql));
        // The statements bypass the datasets, which would go on showing the old groups. Tables
        // that are not open are left alone, since there is nothing in them to update.
        for (const char* t : s.tabellen)
            if (SqlDataset* d = table(S(t)); d && d->isActive())
                d->refresh();
        for (const char* t : s.checkTabellen)
            FContext.RefreshCheckTable(S(t));
    }
}

// Gives the course its new group; on failure the group goes again and the
// failure reaches the caller.
void TDM::pgrDemKursGeben(Dataset& pgr, const QString& pgrKuerzel, const QString& kursKuerzel)
{
    Dataset* kurse = KurseTable();
    try {
        // Putting the new group into a course needs the course as current row; a course that has
        // disappeared takes the same way back as a failed post.
        if (!kurse->locate(QStringLiteral("Kuerzel"), kursKuerzel))
            throw Exception(QStringLiteral("Kurs ") + kursKuerzel + QStringLiteral(" nicht mehr in Kursdatei gefunden"));
        kurse->edit();
        kurse->setValue(QStringLiteral("Pruefungsgruppe"), pgrKuerzel);
        kurse->post();
    } catch (const std::exception&) {
        {
            ScopedRestore<bool> r(KurseImmediateCancel);
            KurseImmediateCancel = true;
            try {
                kurse->cancel();
            } catch (...) {
                // the course's error is reported; a failed cancel leaves nothing more to undo
            }
        }
        // No group without its course.
        try {
            // The group is searched again rather than assumed to be the current row, because
            // writing the course may have moved the table. If it is gone already, nothing is
            // removed.
            if (pgr.locate(QStringLiteral("Kuerzel"), pgrKuerzel))
                pgr.remove();
        } catch (...) {
            // the course's error is reported; a failed removal cannot be undone here
        }
        // Both inner handlers are finished here, so this passes on the exception that came from
        // the course and not one from the clean-up.
        throw;
    }
}

void TDM::AlleSchuelerPGRSetzen(TFortschritt* fortschritt)
{
    pgrSetzen(QString(), fortschritt);
}

void TDM::AktSchuelerPGRSetzen()
{
    // Comes before the run because exam-subject rows are about to be written through a different
    // dataset than the one on display.
    PKurseTable()->checkBrowseMode();
    if (SchuelerTable()->isEmpty())
        return;
    pgrSetzen(SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString(), nullptr);
}

// Merges two ordered lists for each pupil: the courses found by the query and the pupil's
// exam-subject rows. Equal Kennung values write the group; a value present on one side only is
// reported. Pupils for whom the query yields no row are not visited, so they are neither changed
// nor listed.
void TDM::pgrSetzen(const QString& eingrenzungNr, TFortschritt* fortschritt)
{
    const bool alle = eingrenzungNr.isNull();
    TFortschritt keinFortschritt;
    TFortschritt& fs = fortschritt ? *fortschritt : keinFortschritt;
    TFehlerSammler& fb = bericht();
    Dataset* s = SchuelerTable();
    Dataset* pku = table(QStringLiteral("PKurseUpdateTable"));

    SqlDataset set(FContext.connectionJahrgangDB(), QString());
    set.setObjectName(QStringLiteral("PGRSet"));
    bindPGRJoin(set);
    QString sql = QStringLiteral("SELECT sld.SchuelerNr, pkurse.Kennung, kurse.Pruefungsgruppe, kurse.Kuerzel AS Kurs")
        + S(PGRJoin) + QStringLiteral(" AND sld.Bis = 4");
    // Sorting by Kennung within the pupil is what makes the merge possible; sld.ID then fixes
    // which choice comes first when several fit the same exam subject.
    schuelerEingrenzung(set, FContext, sql, QStringLiteral("sld.SchuelerNr, pkurse.Kennung, sld.ID"), eingrenzungNr);

    fs.beschaeftigt(true);
    const Bookmark merk = s->bookmark();
    // Only the run over all pupils moves the pupil table, so only then are its controls switched
    // off and its position put back at the end.
    if (alle)
        s->disableControls();
    Finally ende([&] {
        fb.AktiviereBeiFehler();
        fs.beschaeftigt(false);
        set.close();
        if (alle) {
            s->gotoBookmark(merk);
            s->enableControls();
        }
        // The groups are written through PKurseUpdateTable; this second view of the exam subjects
        // has to be read again to show them.
        PKurseTable()->refresh();
    });
    set.open();
    if (alle)
        fs.start(set.recordCount());
    fb.NewBericht(QStringLiteral("automatisches Setzen von PGRs von Schülern"),
                  {S("Schüler-Nr"), S("Name"), S("Typ"), S("Fehlermeldung")});
    // Read afresh before the merge, because the rows may have been changed through other datasets
    // since the last read.
    pku->refresh();

    auto weiter = [&] {
        set.next();
        if (alle)
            fs.step();
    };
    set.first();
    while (!set.eof()) {
        const QString nr = set.value(QStringLiteral("SchuelerNr")).toString();
        // Tests for the end first, so the value is not read past the last row. Both the skipping
        // loop and the merge loop rely on this.
        auto gleicherSchueler = [&] { return !set.eof() && set.value(QStringLiteral("SchuelerNr")).toString() == nr; };
        QString name;
        int vogo = VOGO2005;
        try {
            // The pupil table must stand on this pupil before schuelerVOGO is called, since that
            // takes no pupil number. The search is skipped when the row is already the current
            // one.
            if (s->isEmpty() || s->value(QStringLiteral("SchuelerNr")).toString() != nr)
                if (!s->locate(QStringLiteral("SchuelerNr"), nr))
                    throw Exception(QStringLiteral("Schüler ") + nr + QStringLiteral(" nicht gefunden"));
            name = s->value(QStringLiteral("Name")).toString();
            vogo = schuelerVOGO();
        } catch (const std::exception& e) {
            fb.AddFehler({nr, name, QString(), fehlerText(e)});
            // Without the pupil's regulation none of his rows can be assigned. All of them are
            // skipped, which leaves one entry in the list instead of one per exam subject.
            while (gleicherSchueler())
                weiter();
            continue;
        }
        // First exam subject to look at and last one that must have a course: 0 and 3 under
        // VOGO2002, otherwise 6 and 10.
        const int erste = vogo == VOGO2002 ? 0 : 6;
        const int letztePflicht = vogo == VOGO2002 ? 3 : 10;

        // The pupil's exam subjects from the first one of the regulation on.
        bool pkDa = !pku->isEmpty() && pku->value(QStringLiteral("SchuelerNr")).toString() == nr
            && pku->value(QStringLiteral("Kennung")).toInt() == erste;
        // After the previous pupil the table often stands on this one's first row already; only
        // otherwise is a search needed.
        if (!pkDa)
            pkDa = pku->locate(QStringLiteral("SchuelerNr;Kennung"), {nr, erste});
        // The pupil has rows but not the first expected one. With rows 3, 7 and 8 and a start of
        // 6, this steps over 3 and stops at 7. A pupil with no row from the start value on leaves
        // pkDa false.
        if (!pkDa && pku->locate(QStringLiteral("SchuelerNr"), nr)) {
            while (!pku->eof() && pku->value(QStringLiteral("SchuelerNr")).toString() == nr
                   && pku->value(QStringLiteral("Kennung")).toInt() < erste)
                pku->next();
            pkDa = !pku->eof() && pku->value(QStringLiteral("SchuelerNr")).toString() == nr;
        }
        auto pkWeiter = [&] {
            pku->next();
            pkDa = !pku->eof() && pku->value(QStringLiteral("SchuelerNr")).toString() == nr;
        };

        while (gleicherSchueler()) {
            const int qk = set.value(QStringLiteral("Kennung")).toInt();
            // With no exam subject left, INT_MAX makes each remaining query row the smaller side,
            // so it is reported and the loop still comes to its end.
            const int pk = pkDa ? pku->value(QStringLiteral("Kennung")).toInt() : INT_MAX;
            // Happens mainly with a second fitting course. Query rows 6, 6 against exam subjects
            // 6, 7: the first 6 matches and both sides advance, then the second 6 meets 7 and is
            // listed. The group from the first course stays.
            if (qk < pk) {
                fb.AddFehler({nr, name, pkKurz(qk), S("keine eindeutige Zuordnung einer PGR möglich")});
                weiter();
            } else if (pk < qk) {
                // The exam subject has no course. Query rows 6, 8 against exam subjects 6, 7, 8:
                // after 6 matches, 7 is smaller than 8 and is listed, then 8 matches 8.
                fb.AddFehler({nr, name, pkKurz(pk), S("kein passender Kurs gefunden. Zuordnung einer PGR nicht möglich")});
                pkWeiter();
            } else {
                const QString gruppe = set.value(QStringLiteral("Pruefungsgruppe")).toString();
                const QString kurs = set.value(QStringLiteral("Kurs")).toString();
                try {
                    pku->edit();
                    // A course without a group writes null, which also clears a group entered
                    // earlier; the entry below tells the user so.
                    pku->setValue(QStringLiteral("PGR"), gruppe.isEmpty() ? QVariant() : QVariant(gruppe));
                    pku->post();
                    if (gruppe.isEmpty())
                        fb.AddFehler({nr, name, pkKurz(qk),
                                      QStringLiteral("Dem Kurs ") + kurs + QStringLiteral(" wurde keine PGR zugewiesen. Eintrag offengelassen")});
                } catch (const std::exception& e) {
                    pku->cancel();
                    fb.AddFehler({nr, name, pkKurz(qk), fehlerText(e)});
                }
                weiter();
                pkWeiter();
            }
        }
        // Exam subjects left after the last course. Up to letztePflicht each one is reported;
        // beyond it only those with a subject, because an empty optional one needs no course.
        for (; pkDa; pkWeiter()) {
            const int pk = pku->value(QStringLiteral("Kennung")).toInt();
            if (pk <= letztePflicht || !pku->value(QStringLiteral("Fach")).toString().isEmpty())
                fb.AddFehler({nr, name, pkKurz(pk), S("kein passender Kurs gefunden. Zuordnung einer PGR nicht möglich")});
        }
    }
}

// ---------------------------------------------------------------- tutors

void TDM::AlleSchuelerTutorSetzen(int lkKennung, TFortschritt* fortschritt)
{
    tutorSetzen(lkKennung, QString(), fortschritt);
}

void TDM::AktSchuelerTutorSetzen(int lkKennung)
{
    if (SchuelerTable()->isEmpty())
        return;
    tutorSetzen(lkKennung, SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString(), nullptr);
}

// Takes the teacher of the course that belongs to the given exam subject and writes him as Tutor.
// The first fitting course of a pupil decides and later ones are only reported. Pupils without a
// fitting course do not appear in the query and keep their entry.
void TDM::tutorSetzen(int lkKennung, const QString& eingrenzungNr, TFortschritt* fortschritt)
{
    const bool alle = eingrenzungNr.isNull();
    TFortschritt keinFortschritt;
    TFortschritt& fs = fortschritt ? *fortschritt : keinFortschritt;
    TFehlerSammler& fb = bericht();
    Dataset* s = SchuelerTable();

    SqlDataset q(FContext.connectionJahrgangDB(), QString());
    q.setObjectName(QStringLiteral("SetTutor"));
    bindPGRJoin(q);
    q.setParam(QStringLiteral("LKKennung"), lkKennung);
    QString sql = QStringLiteral("SELECT sld.SchuelerNr, kurse.Kuerzel AS Kurs, kurse.Lehrer") + S(PGRJoin)
        + QStringLiteral(" AND sld.Von = 1 AND pkurse.Kennung = :LKKennung");
    // Within a pupil in the order the choices were made: the first decides.
    schuelerEingrenzung(q, FContext, sql, QStringLiteral("sld.SchuelerNr, sld.ID"), eingrenzungNr);

    fs.beschaeftigt(true);
    const Bookmark merk = s->bookmark();
    if (alle)
        s->disableControls();
    Finally ende([&] {
        fb.AktiviereBeiFehler();
        fs.beschaeftigt(false);
        q.close();
        if (alle) {
            s->gotoBookmark(merk);
            s->enableControls();
        }
    });
    q.open();
    if (alle)
        fs.start(q.recordCount());
    fb.NewBericht(QStringLiteral("automatisches Setzen des Tutors"), {S("Schüler-Nr"), S("Name"), S("Fehlermeldung")});

    QString letzter;
    QString name;
    bool hatLetzten = false;
    auto weiter = [&] {
        q.next();
        if (alle)
            fs.step();
    };
    for (q.first(); !q.eof(); weiter()) {
        const QString nr = q.value(QStringLiteral("SchuelerNr")).toString();
        // Further rows of the same pupil change nothing: two fitting courses give the tutor of the
        // first and one entry in the list. The flag keeps the first row from being compared with
        // the still empty letzter.
        if (hatLetzten && nr == letzter) {
            fb.AddFehler({nr, name, S("Tutor nicht eindeutig feststellbar, da kein eindeutiger Kurs für das Prüfungsfach "
                                      "gefunden werden konnte.")});
            continue;
        }
        letzter = nr;
        hatLetzten = true;
        // Emptied so that an entry made before the pupil is found does not carry the name of the
        // previous one.
        name.clear();
        const QString lehrer = q.value(QStringLiteral("Lehrer")).toString();
        try {
            if (s->isEmpty() || s->value(QStringLiteral("SchuelerNr")).toString() != nr)
                if (!s->locate(QStringLiteral("SchuelerNr"), nr))
                    throw Exception(QStringLiteral("Schüler ") + nr + QStringLiteral(" nicht gefunden"));
            name = s->value(QStringLiteral("Name")).toString();
            s->edit();
            // A course without a teacher writes null and so removes an existing tutor; the entry
            // below names the course.
            s->setValue(QStringLiteral("Tutor"), lehrer.isEmpty() ? QVariant() : QVariant(lehrer));
            s->post();
            if (lehrer.isEmpty())
                fb.AddFehler({nr, name, QStringLiteral("Es konnte kein Tutor ermittelt werden, da kein Kurslehrer für Kurs ")
                                            + q.value(QStringLiteral("Kurs")).toString() + QStringLiteral(" angegeben wurde.")});
        } catch (const std::exception& e) {
            // The failure may come from the search, before edit was reached, and then there is
            // nothing to cancel.
            if (s->isEditing())
                s->cancel();
            fb.AddFehler({nr, name, fehlerText(e)});
        }
    }
}

// ---------------------------------------------------------------- course choices of a focus

void TDM::KurswahlenAusFachvorgabenErzeugen(int schwerpunkt)
{
    TFehlerSammler& fb = bericht();
    fb.NewBericht(QStringLiteral("Kurswahlen aus Fachvorgaben erzeugen"), {S("Fach"), S("Fehlermeldung")});
    const QString name = schwerpunkt >= 0 && schwerpunkt < TSchwerpunktCount ? abiText(TSchwerpunktText[size_t(schwerpunkt)])
                                                                              : QString::number(schwerpunkt);
    Dataset* swp = FContext.GlobalLookupTable(QStringLiteral("SchwerpunktTable"));
    // The lookup row is used only as proof that the focus exists; its values are not read. An
    // unknown focus raises before anything is written.
    if (!swp || !swp->locate(QStringLiteral("ID"), schwerpunkt))
        throw Exception(QStringLiteral("Daten zum Schwerpunkt \"%1\" können nicht gefunden werden.").arg(name));

    struct Vorgabe {
        QString fach;
        QVariant kursTyp, pKennung;
    };
    // The presets are copied into a list first, so the writing below does not depend on the
    // position of FachvorgabenTable.
    std::vector<Vorgabe> vorgaben;
    Dataset* fv = dataset(QStringLiteral("FachvorgabenTable"));
    for (fv->first(); !fv->eof(); fv->next())
        if (fv->value(QStringLiteral("Schwerpunkt")).toInt() == schwerpunkt)
            vorgaben.push_back({fv->value(QStringLiteral("Fach")).toString(), fv->value(QStringLiteral("KursTyp")),
                                fv->value(QStringLiteral("PKennung"))});

    Finally ende([&] { fb.AktiviereBeiFehler(); });
    Dataset* sld = SLDTable();
    Dataset* pk = PKurseTable();
    for (const Vorgabe& v : vorgaben) {
        try {
            sld->append();
            // The subject goes in before the course type and both before the post, which is where
            // the row as a whole is accepted or refused.
            sld->setValue(QStringLiteral("Fach"), v.fach);
            sld->setValue(QStringLiteral("Typ"), v.kursTyp);
            sld->post();
        } catch (const std::exception& e) {
            sld->cancel();
            // a failing server ends the run; the rules' refusals are listed
            if (serverFehler(e))
                throw;
            fb.AddFehler({v.fach, fehlerText(e)});
        }
        // A preset without an exam subject only yields the course choice. One that has it
        // continues here even if the choice was refused, since the two rows are listed and handled
        // separately.
        if (v.pKennung.isNull())
            continue;
        const int kennung = v.pKennung.toInt();
        try {
            // The exam-subject row must exist already; it is filled, not created. The empty
            // message leaves just the general text in the list.
            if (!GotoPK(kennung))
                throw Exception(QString());
            pk->edit();
            pk->setValue(QStringLiteral("Fach"), v.fach);
            pk->post();
        } catch (const std::exception& e) {
            pk->cancel();
            if (serverFehler(e))
                throw;
            fb.AddFehler({v.fach, QStringLiteral("Das Fach konnte nicht als ") + pkKurz(kennung)
                                      + QStringLiteral("eingetragen werden. ") + fehlerText(e)});
        }
    }
}

// ---------------------------------------------------------------- courses

QString TDM::KursKopieren(int neueNummer)
{
    if (neueNummer <= 0)
        throw Exception(QStringLiteral("Die neue Kursnummer muss eine Zahl größer Null sein."));
    const QSqlDatabase db = FContext.connectionJahrgangDB();
    SqlDataset* k = KurseTable();
    Dataset* v = dataset(QStringLiteral("ValenzenTable"));
    const QString altKuerzel = k->isEmpty() ? QString() : k->value(QStringLiteral("Kuerzel")).toString();

    // The source is read by its own query because the append below moves the course table away
    // from it. An empty course table gives an empty abbreviation, finds nothing and raises before
    // a row is created.
    SqlDataset alt(db, QStringLiteral("SELECT * FROM kurse WHERE Kuerzel=:Kuerzel"));
    alt.setParam(QStringLiteral("Kuerzel"), altKuerzel);
    alt.open();
    if (alt.isEmpty())
        throw Exception(QStringLiteral("Der Kurs mit dem Kürzel '%1' konnte nicht gefunden werden.").arg(altKuerzel));
    const QVariant altId = alt.value(QStringLiteral("ID"));

    // The insert rules store the new row at once and leave it in edit mode.
    k->append();
    // Kept as the handle for undoing: if the copy fails, the stored row is found by this ID,
    // whatever abbreviation it has by then.
    const QVariant neueId = k->value(QStringLiteral("ID"));
    // Columns that must not come from the source: its identity, the number passed in, and the two
    // bars.
    const QStringList ohne = {S("Kuerzel"), S("ID"), S("Nummer"), S("Leiste1"), S("Leiste2")};
    try {
        k->setValue(QStringLiteral("Nummer"), neueNummer);
        // Twice: change rules of one column may overwrite another one.
        for (int pass = 0; pass < 2; ++pass) {
            // Suppose setting the second column makes a rule overwrite the first. In the second
            // pass the first differs from the source and is set again, while equal columns are
            // left untouched and fire no rule.
            for (int i = 0; i < alt.fieldCount(); ++i) {
                const Field& f = alt.field(i);
                if (ausgenommen(f.name(), ohne))
                    continue;
                // Columns are matched by name; only stored ones are written, not calculated or
                // looked-up ones.
                Field* ziel = k->findField(f.name());
                if (ziel && ziel->kind() == Field::Data && ziel->value() != f.value())
                    ziel->setValue(f.value());
            }
        }
        k->post();
    } catch (...) {
        k->disableControls();
        {
            ScopedRestore<bool> r(KurseImmediateCancel);
            KurseImmediateCancel = true;
            try {
                k->cancel();
            } catch (...) {
                // a failed cancel leaves nothing more to undo; the step's own outcome counts
            }
        }
        k->enableControls();
        // Cancelling does not remove a row that was already stored, so it is deleted explicitly.
        // The exception then goes on to the caller.
        if (k->locate(QStringLiteral("ID"), neueId))
            k->remove();
        throw;
    }

    const QString neuKuerzel = k->value(QStringLiteral("Kuerzel")).toString();
    const QString nichtLokalisiert = QStringLiteral("Kurs '%1' konnte nicht lokalisiert werden.").arg(neuKuerzel);
    try {
        // Both tables are read again before the course is searched, so that the valences seen next
        // are those of the new course.
        k->refresh();
        v->refresh();
        if (!GotoKurs(neuKuerzel) || k->value(QStringLiteral("Kuerzel")).toString() != neuKuerzel)
            throw Exception(nichtLokalisiert);
        SqlDataset altV(db, QStringLiteral("SELECT * FROM valenzen WHERE KursId=:KursId ORDER BY SortKey, Anfang"));
        altV.setParam(QStringLiteral("KursId"), altId);
        altV.open();
        bool erste = true;
        for (altV.first(); !altV.eof(); altV.next()) {
            // The new course may already have a valence of its own. With three in the source and
            // one present, the first is copied over the present one and two are appended; with
            // none present, all three are appended.
            if (erste && !v->isEmpty()) {
                v->first();
                v->edit();
            } else {
                v->append();
            }
            erste = false;
            for (int i = 0; i < altV.fieldCount(); ++i) {
                const Field& f = altV.field(i);
                // The old course ID would attach the copied valence to the source course.
                if (f.name().compare(QLatin1String("KursID"), Qt::CaseInsensitive) == 0)
                    continue;
                if (Field* ziel = v->findField(f.name()); ziel && ziel->kind() == Field::Data)
                    ziel->setValue(f.value());
            }
            v->post();
        }
        // Writing valences can put the course itself into edit mode; it is stored before the
        // abbreviation is returned.
        if (k->isEditing())
            k->post();
    } catch (...) {
        // Detail before master: the open valence is given up first, then the course edit, and only
        // then is the new course removed as a whole.
        if (v->isEditing())
            v->cancel();
        if (k->isEditing()) {
            ScopedRestore<bool> r(KurseImmediateCancel);
            KurseImmediateCancel = true;
            k->cancel();
        }
        if (!GotoKurs(neuKuerzel))
            throw Exception(nichtLokalisiert);
        k->remove();
        throw;
    }
    return neuKuerzel;
}

int TDM::FindNummerForAltKurs(bool ePhase, const QString& fach, bool lk)
{
    // Searches downwards, so old courses take the highest numbers and stay away from the low ones.
    // With 99 taken and 98 free, the E-phase result is 98. A return of 0 means that every number
    // is in use.
    for (int n = ePhase ? 99 : 999; n >= 1; --n)
        if (KurseTable()->lookup(QStringLiteral("Kuerzel"), {kursKuerzel(ePhase, fach, lk, n)}, QStringLiteral("Kuerzel")).isNull())
            return n;
    return 0;
}

// ---------------------------------------------------------------- one value into every pupil

void TDM::uebertragen(const QStringList& felder, const QVariantList& werte)
{
    TFehlerSammler& fb = bericht();
    fb.NewBericht(QStringLiteral("Übertragung in alle Schüler"), {S("Schüler-Nr"), S("Name"), S("Fehlermeldung")});
    Dataset* s = SchuelerTable();
    // Comes before the transaction starts, so a row still in edit mode is dealt with outside the
    // unit of work.
    s->checkBrowseMode();
    s->disableControls();
    const Bookmark merk = s->bookmark();
    // The number is kept besides the bookmark for the case of a rollback, when the table is read
    // again and the pupil is searched by number.
    const QString merkNr = s->isEmpty() ? QString() : s->value(QStringLiteral("SchuelerNr")).toString();
    // one unit of work: a failing row undoes the whole transfer
    Transaction tx(FContext.connectionJahrgangDB());
    {
        Finally ende([&] {
            s->gotoBookmark(merk);
            s->enableControls();
        });
        // A failing pupil does not stop the loop. The rest are still tried, so the list names all
        // refused pupils in one run, although nothing is kept afterwards.
        for (s->first(); !s->eof(); s->next()) {
            try {
                s->edit();
                for (int i = 0; i < felder.size(); ++i)
                    s->setValue(felder[i], werte.value(i));
                s->post();
            } catch (const std::exception& e) {
                if (s->isEditing())
                    s->cancel();
                fb.AddFehler({s->value(QStringLiteral("SchuelerNr")).toString(), s->value(QStringLiteral("Name")).toString(),
                              fehlerText(e)});
            }
        }
    }
    // One entry is enough to undo everything: with 1 refusal among 80 pupils the other 79 changes
    // are rolled back too, and the success message is not shown.
    if (!fb.zeilen.isEmpty()) {
        tx.rollback();
        // the rows read again show what the server kept
        s->refresh();
        if (!merkNr.isEmpty())
            s->locate(QStringLiteral("SchuelerNr"), merkNr);
        fb.AktiviereBeiFehler();
        return;
    }
    tx.commit();
    FContext.Information(QStringLiteral("Übertragung erfolgreich abgeschlossen"));
}

void TDM::UebertrErwerb(const QString& schule)
{
    uebertragen({S("ErwerbSchule")}, {schule});
}

void TDM::UebertrEintritt(const QString& schule, const QDate& datum)
{
    // An invalid date is written as null, which clears the column, instead of being passed on as a
    // date.
    uebertragen({S("EintrittSchule"), S("EintrittDatum")}, {schule, datum.isValid() ? QVariant(datum) : QVariant()});
}

void TDM::UebertrHerkunft(const QVariant& herkunft)
{
    uebertragen({S("Herkunft")}, {herkunft});
}

// ---------------------------------------------------------------- topics

void TDM::ReplaceThema(const QString& thema, const QString& text)
{
    TFehlerSammler& fb = bericht();
    fb.NewBericht(QStringLiteral("Ersetzen des Themas ") + thema, {S("Kurs-Kürzel"), S("Fehlermeldung")});
    Dataset* k = KurseTable();
    Dataset* v = dataset(QStringLiteral("ValenzenTable"));
    // An edit already under way is stored first; should that fail, the exception reaches the
    // caller before any topic is touched.
    if (k->isEditing())
        k->post();
    const Bookmark merk = k->bookmark();
    // The course goes into edit mode with each valence edit: store it before
    // moving on (a cancel would be turned into a post by the planner rules).
    auto kursSpeichern = [&] {
        // Called after each course and once more in the clean-up, where a course left in edit mode
        // by an exception is still stored.
        if (!k->isEditing())
            return;
        try {
            k->post();
        } catch (const std::exception& e) {
            ScopedRestore<bool> r(KurseImmediateCancel);
            KurseImmediateCancel = true;
            k->cancel();
            fb.AddFehler({k->value(QStringLiteral("Kuerzel")).toString(), fehlerText(e)});
        }
    };
    {
        Finally ende([&] {
            if (v->isEditing())
                v->cancel();
            kursSpeichern();
            k->gotoBookmark(merk);
            fb.AktiviereBeiFehler();
        });
        for (k->first(); !k->eof(); k->next()) {
            // The inner loop sees the valences of the current course, because ValenzenTable
            // follows the course table. Moving the course inside it would change the rows being
            // walked.
            for (v->first(); !v->eof(); v->next()) {
                for (int n = 1; n <= 4; ++n) {
                    // The comparison is exact and includes case. An empty thema would match each
                    // unfilled column, so its text would be written there.
                    if (v->value(QStringLiteral("Thema%1").arg(n)).toString() != thema)
                        continue;
                    // Each of the four topics is posted on its own. If Thema2 is refused, a text
                    // already written for Thema1 stays and Thema3 is still tried.
                    try {
                        v->edit();
                        v->setValue(QStringLiteral("ThemaText%1").arg(n), text);
                        v->post();
                    } catch (const std::exception& e) {
                        if (v->isEditing())
                            v->cancel();
                        fb.AddFehler({k->value(QStringLiteral("Kuerzel")).toString(), fehlerText(e)});
                    }
                }
            }
            kursSpeichern();
        }
    }
}

// ---------------------------------------------------------------- show commands

void TDM::ShowSchueler(const QString& schuelerNr)
{
    // Navigation comes first, so the tables already stand on the pupil when the main window
    // handles the command. The command is sent even if the pupil was not found.
    GotoSchueler(schuelerNr);
    FContext.SendeHauptfenster(cmdShowSchueler, schuelerNr, 0);
}

void TDM::ShowKurswahl(const QString& schuelerNr, int id)
{
    GotoKurswahl(schuelerNr, id);
    FContext.SendeHauptfenster(cmdShowKurswahl, schuelerNr, id);
}

void TDM::ShowKurs(const QString& kuerzel)
{
    GotoKurs(kuerzel);
    FContext.SendeHauptfenster(cmdShowKurs, kuerzel, 0);
}

void TDM::ShowLeiste(const QString& kuerzel)
{
    GotoLeiste(kuerzel);
    FContext.SendeHauptfenster(cmdShowLeiste, QString(), 0);
}

void TDM::ShowWahlUebers(const QString& schuelerNr, int id)
{
    // Positions the tables in the same way as ShowKurswahl; only the command differs, and with it
    // what the main window does.
    GotoKurswahl(schuelerNr, id);
    FContext.SendeHauptfenster(cmdShowWahlUebers, schuelerNr, id);
}

} // namespace orvik
