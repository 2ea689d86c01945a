/*
 * Checks the rules the module applies when rows are added, changed, posted or deleted: the numbers
 * and keys it gives out, the values it derives, the input it refuses and the effects on other
 * tables. A test first describes the surrounding program through ctx, such as time point, planner
 * or answers to questions, and then works through the datasets so that their handlers run. Results
 * are read from the dataset, from the stored rows by SQL and from the lists in ctx. Many expected
 * numbers depend on the example year group.
 */
#include "dm_fixture.h"

#include "platform/dataset/datasetexception.h"

#include <QDate>

using namespace orvik;
using namespace orvik::testing;

namespace {
// Returns an empty text if nothing is thrown, so comparing with a message also proves that the
// call was refused. Exceptions of an unrelated type pass through and fail the test.
QString msgOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}
} // namespace

TEST_F(DMTest, NewPupilGetsNumberExamSubjectsAndWishesRow)
{
    // In this mode append stores the pupil at once together with its dependent rows, which is why
    // the SQL below finds them without a post.
    dm->setAutomaticInsert(true);
    Dataset* s = dm->SchuelerTable();
    s->append();
    const QString nr = s->value(QStringLiteral("SchuelerNr")).toString();
    EXPECT_EQ(nr, QStringLiteral("12045"));
    EXPECT_EQ(s->state(), dsBrowse) << "posted at once";
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE SchuelerNr = ?"), {nr}), 1);
    // CONCAT gives null as soon as one part is null, and GROUP_CONCAT skips nulls, so without
    // COALESCE a row lacking MdlPruefungsArt would silently vanish. The entry 10/5/1/30 reads as
    // Kennung 10, KursTyp 5, MdlPruefungsArt 1 and Vorbereitungszeit 30.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Kennung, '/', KursTyp, '/', COALESCE(MdlPruefungsArt, '-'), '/', "
                                  "Vorbereitungszeit) ORDER BY Kennung) FROM pkurse WHERE SchuelerNr = ?"),
                   {nr}),
              QStringLiteral("6/4/0/30,7/4/0/30,8/4/0/30,9/5/0/30,10/5/1/30,11/5/1/30"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM wahlinfo WHERE SchuelerNr = ?"), {nr}), 1);
    EXPECT_EQ(dm->PKurseTable()->recordCount(), 6);
    EXPECT_EQ(dm->WahlInfoTable()->recordCount(), 1);
    EXPECT_EQ(s->value(QStringLiteral("Geschlecht")).toString(), QStringLiteral("M"));
    EXPECT_EQ(s->value(QStringLiteral("DauerBildungsgang")).toInt(), 13);
    // The integer division drops the last three digits: 2026 becomes 2000, and with 12 added 2012.
    EXPECT_EQ(s->value(QStringLiteral("Eintrittsjahr")).toInt(), QDate::currentDate().year() / 1000 * 1000 + 12);

    // The next number must take the pupil just stored into account.
    s->append();
    EXPECT_EQ(s->value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12046"));
}

TEST_F(DMTest, NewPupilAnsweredNoOrUnderFilterIsNotMade)
{
    ctx.neuerDatensatz = false;
    Dataset* s = dm->SchuelerTable();
    // Answering no ends the append quietly, with an exception that stands for an abort, and leaves
    // neither a pending nor a stored row.
    EXPECT_THROW(s->append(), AbortOperation);
    EXPECT_EQ(s->state(), dsBrowse);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM schueler")), 44);

    // The answer is still set to no, yet the filter message is expected, so the filter has to be
    // checked before the user is asked.
    ctx.filterGesetzt = true;
    ctx.filter = {QStringLiteral("12001")};
    EXPECT_EQ(msgOf([&] { s->append(); }),
              QStringLiteral("Einfügen von neuen Schüler-Datensätzen bei aktiviertem Schüler-Filter ist nicht möglich"));
}

TEST_F(DMTest, CheckStatusResetByTimePoint)
{
    // One change to a pupil whose status is set: field gets value at the given time point, and
    // reset says whether Ueberprueft must become null.
    struct Case {
        int zeitpunkt;
        bool starr;
        bool zugelassen;
        const char* field;
        QVariant value;
        bool reset;
    };
    // The same change of Tutor resets the status at zpKurse but not at zpZeugnKonf, and a frozen
    // pupil (DatenStarr) keeps it in any case. SportPraktisch at zpP4Noten counts only for a pupil
    // who is admitted.
    const Case cases[] = {
        {zpZeugnKonf, false, true, "Tutor", QStringLiteral("ABR"), false},
        {zpKurse, false, true, "Tutor", QStringLiteral("ABR"), true},
        {zpKurse, true, true, "Tutor", QStringLiteral("ABR"), false},
        {zpP4Noten, false, true, "SportPraktisch", 12, true},
        {zpP4Noten, false, false, "SportPraktisch", 12, false},
        {zpWahlen, false, true, "AutomatikBloecke", false, false},
    };
    Dataset* s = dm->SchuelerTable();
    for (const Case& c : cases) {
        ctx.zeitpunkt = c.zeitpunkt;
        ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12001")));
        s->edit();
        s->setValue(QStringLiteral("Ueberprueft"), true);
        s->setValue(QStringLiteral("DatenStarr"), c.starr);
        s->setValue(QStringLiteral("Zugelassen"), c.zugelassen);
        // Storing the starting state first leaves the tested field as the only change in the
        // second edit. All three flags are written for each case, so nothing carries over from the
        // case before.
        s->post();
        s->edit();
        s->setValue(QString::fromUtf8(c.field), c.value);
        EXPECT_EQ(s->value(QStringLiteral("Ueberprueft")).isNull(), c.reset) << c.field << " at " << c.zeitpunkt;
        s->cancel();
    }
}

TEST_F(DMTest, DirectCheckAfterPostOfAResetPupil)
{
    ctx.zeitpunkt = zpKurse;
    Dataset* s = dm->SchuelerTable();
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12002")));
    s->edit();
    s->setValue(QStringLiteral("Ueberprueft"), true);
    s->post();
    s->edit();
    s->setValue(QStringLiteral("Tutor"), QStringLiteral("BEC"));
    s->post();
    // Two posts but one check: storing a set status starts none, only the post after the change of
    // Tutor reset it does.
    EXPECT_EQ(ctx.checks, QStringList{QStringLiteral("12002")});
    EXPECT_TRUE(ctx.log.contains(QStringLiteral("2:12002:Personen")));

    ctx.checks.clear();
    // The same steps without direct checking must leave the list empty.
    ctx.direkteUeberp = false;
    s->edit();
    s->setValue(QStringLiteral("Ueberprueft"), true);
    s->post();
    s->edit();
    s->setValue(QStringLiteral("Tutor"), QStringLiteral("ABR"));
    s->post();
    EXPECT_TRUE(ctx.checks.isEmpty());
}

TEST_F(DMTest, ExamSubjectEditBracketsThePupilAndResetSurvivesCancel)
{
    ctx.zeitpunkt = zpWahlen;
    Dataset* s = dm->SchuelerTable();
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12003")));
    s->edit();
    s->setValue(QStringLiteral("Ueberprueft"), true);
    s->post();
    Dataset* pk = dm->PKurseTable();
    ASSERT_TRUE(dm->GotoPK(pkP5));
    pk->edit();
    // Editing an exam subject also puts the pupil into edit, because the change may have to reset
    // the status in the pupil's row.
    EXPECT_EQ(s->state(), dsEdit);
    pk->setValue(QStringLiteral("Fach"), QStringLiteral("SP"));
    // KursTyp follows from the subject and is not entered separately.
    EXPECT_EQ(pk->value(QStringLiteral("KursTyp")).toInt(), int(ktGNiv2));
    EXPECT_TRUE(s->value(QStringLiteral("Ueberprueft")).isNull());
    // An unknown subject is refused on entry, not only at the post. A valid one is then entered
    // again so that the row can be posted.
    EXPECT_EQ(msgOf([&] { pk->setValue(QStringLiteral("Fach"), QStringLiteral("QQ")); }),
              QStringLiteral("Ein Fach mit dem Kürzel \"QQ\" gibt es nicht."));
    pk->setValue(QStringLiteral("Fach"), QStringLiteral("SP"));
    pk->post();
    // The exam subject is already stored, so cancelling the pupil must not bring the old status
    // back. The module therefore returns to edit with the reset applied, and the post that follows
    // saves it and starts the check.
    s->cancel();
    EXPECT_EQ(s->state(), dsEdit) << "the reset of the detail change survives the cancel";
    EXPECT_TRUE(s->value(QStringLiteral("Ueberprueft")).isNull());
    s->post();
    EXPECT_EQ(ctx.checks, QStringList{QStringLiteral("12003")});
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Ueberprueft, 'null') FROM schueler WHERE SchuelerNr='12003'")), QStringLiteral("null"));
}

TEST_F(DMTest, DeletePupilRemovesItsRowsAndFixesOnlyItsMultipleExams)
{
    QSqlQuery q(ctx.db);
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO mfp (Art, Pruefungsgruppe, SchuelerNr1, SchuelerNr2, SchuelerNr3) "
                                      "VALUES (3, 'ma2', '12005', '12006', '12007')")));
    // The row was inserted by SQL, so the open table has to read it before the deletion can adjust
    // it.
    dm->dataset(QStringLiteral("MFPTable"))->refresh();

    ctx.loeschenAntwort = 2;
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12005")));
    // Answer 2 must stop everything before the first row is deleted.
    EXPECT_THROW(dm->SchuelerLoeschen(), AbortOperation);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM schueler")), 44);

    ctx.loeschenAntwort = 1;
    dm->SchuelerLoeschen();
    EXPECT_EQ(ctx.ablage, QStringList{QStringLiteral("12005")});
    for (const char* t : {"schueler", "sld", "pkurse", "wahlinfo", "leistg11", "sprachen"})
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SchuelerNr = '12005'").arg(QString::fromUtf8(t))), 0) << t;
    // Reads as Art 2, pupils 12007 and 12006, no third. The last pupil moves into the place of the
    // deleted 12005, and Art drops from 3 to 2 with the number of pupils.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(Art, SchuelerNr1, SchuelerNr2, COALESCE(SchuelerNr3, '-')) FROM mfp WHERE Pruefungsgruppe='ma2'")),
              QStringLiteral("21200712006-"));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(Art, SchuelerNr1, SchuelerNr2) FROM mfp WHERE Pruefungsgruppe='ge2'")),
              QStringLiteral("21200112003"))
        << "a row without the pupil stays as it is";
    // One message only: neither the aborted attempt nor the untouched ge2 row may add another.
    ASSERT_EQ(ctx.infos.size(), 1);
    EXPECT_TRUE(ctx.infos[0].startsWith(QStringLiteral("Mehrfachprüfung für Gruppe ma2 wurde geändert.")));

    ctx.loeschenAntwort = 0;
    // Row ge2 holds just 12001 and 12003. Without 12001 a single pupil would remain, so the whole
    // row goes instead of being shortened.
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12001")));
    dm->SchuelerLoeschen();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM mfp WHERE Pruefungsgruppe='ge2'")), 0);
    EXPECT_TRUE(ctx.infos.last().startsWith(QStringLiteral("Eine Mehrfachprüfung für die Gruppe ge2 wird gelöscht.")));
}

TEST_F(DMTest, FixedNationsAndReligionsCannotBeDeleted)
{
    Dataset* n = dm->dataset(QStringLiteral("NationenTable"));
    // The refusal depends on the current row, so the test must stand on the protected one before
    // it calls remove.
    ASSERT_TRUE(n->locate(QStringLiteral("Kuerzel"), QStringLiteral("DE")));
    EXPECT_EQ(msgOf([&] { n->remove(); }), QStringLiteral("Nationalität DE darf nicht gelöscht werden"));
    Dataset* r = dm->dataset(QStringLiteral("ReligionenTable"));
    ASSERT_TRUE(r->locate(QStringLiteral("Kuerzel"), QStringLiteral("RK")));
    EXPECT_EQ(msgOf([&] { r->remove(); }), QStringLiteral("Religion RK darf nicht gelöscht werden"));
}

TEST_F(DMTest, PupilDatesAndRegulation)
{
    ctx.frageJa = true; // the change to the 2002 regulation asks
    Dataset* s = dm->SchuelerTable();
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12001")));
    s->edit();
    s->setValue(QStringLiteral("Geburtsdatum"), QDate(2008, 2, 29));
    // 18 years after 29 February 2008 there is no such day in 2026, so the date moves on to 1
    // March and not back to 28 February.
    EXPECT_EQ(s->value(QStringLiteral("VollJaehrig")).toDate(), QDate(2026, 3, 1));
    // In these cases the latest regulation not newer than the entry year applies: 2013 still gets
    // 2012, while 2014 already gets 2014.
    const std::pair<int, const char*> cases[] = {{2013, "VOGO2012"}, {2014, "VOGO2014"}, {2019, "VOGO2016"}, {2005, "VOGO2002"}};
    for (const auto& [jahr, vogo] : cases) {
        s->setValue(QStringLiteral("Eintrittsjahr"), jahr);
        EXPECT_EQ(s->value(QStringLiteral("VOGO")).toString(), QString::fromUtf8(vogo)) << jahr;
    }
    s->cancel();
    s->edit();
    s->setValue(QStringLiteral("BesondLL"), true);
    s->setValue(QStringLiteral("BLLFach"), QVariant());
    // The two fields are entered one after the other, so the missing subject is noticed only at
    // the post.
    EXPECT_EQ(msgOf([&] { s->post(); }), QStringLiteral("Geben Sie an, in welchem Fach die besondere Lernleistung erbracht wurde"));
    s->cancel();
}

TEST_F(DMTest, ChoiceRulesOfTheEPhase)
{
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12001")));
    Dataset* sld = dm->SLDTable();
    sld->append();
    sld->setValue(QStringLiteral("Fach"), QStringLiteral("DE"));
    // Marking the choice as Elfer fills in the period 1 to 2 and builds the sort key; the course
    // type is limited from then on, as the refused ktENiv shows.
    sld->setValue(QStringLiteral("Elfer"), true);
    EXPECT_EQ(sld->value(QStringLiteral("Von")).toInt(), 1);
    EXPECT_EQ(sld->value(QStringLiteral("Bis")).toInt(), 2);
    EXPECT_TRUE(sld->value(QStringLiteral("SortKey")).toString().startsWith(QStringLiteral("10")));
    EXPECT_TRUE(msgOf([&] { sld->setValue(QStringLiteral("Typ"), int(ktENiv)); }).startsWith(QStringLiteral("EPh-Anwahlen müssen \"")));
    sld->setValue(QStringLiteral("Typ"), int(ktGNiv2));
    // Setting Bis to 3 is accepted, and only the post refuses the period. The row stays in edit
    // after that, so correcting Bis to 2 is enough to save it.
    sld->setValue(QStringLiteral("Bis"), 3);
    EXPECT_EQ(msgOf([&] { sld->post(); }), QStringLiteral("Geben Sie einen gültigen Zeitraum für die Wahl an"));
    sld->setValue(QStringLiteral("Bis"), 2);
    sld->post();
    EXPECT_GT(sld->value(QStringLiteral("ID")).toInt(), 0) << "read back after insert";
}

TEST_F(DMTest, MarksOfTheEPhaseByRegulation)
{
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12001"))); // VOGO2016
    Dataset* l = dm->dataset(QStringLiteral("Leistg11Table"));
    ASSERT_FALSE(l->isEmpty());
    l->edit();
    EXPECT_EQ(msgOf([&] { l->setValue(QStringLiteral("Leistung1"), 16); }),
              QStringLiteral("Die eingegebene Punktzahl muss im Bereich von 0 bis 15 liegen."));
    l->setValue(QStringLiteral("Leistung1"), 7);
    EXPECT_EQ(l->fieldByName(QStringLiteral("Leistung1")).displayText(), QStringLiteral("7"));
    // Only the display changes, from "7" to "07". The flag is asked when the text is made, so
    // switching it during the edit takes effect without entering the value again.
    ctx.ab2019 = true;
    EXPECT_EQ(l->fieldByName(QStringLiteral("Leistung1")).displayText(), QStringLiteral("07"));
    l->cancel();
}

TEST_F(DMTest, ImpossibleMarksAreRefusedWhenEntered)
{
    // One refused entry: the pupil, the table, how to find the row, the field with its bad value
    // and the message expected.
    struct Fall {
        const char* schueler;
        const char* tabelle;
        const char* suchfeld;
        QVariant suchwert;
        const char* feld;
        int wert;
        QString meldung;
    };
    // Point fields share one message that names the value and the field; grade fields use the
    // fixed text below.
    const auto bereich = [](int v, const char* feld) {
        return QStringLiteral("%1 ist kein gültiger Wert für das Feld '%2'. Der erlaubte Bereich ist 0 bis 15").arg(v).arg(
            QString::fromLatin1(feld));
    };
    const QString noten = QStringLiteral("Der eingegebene Notenwert muss im Bereich von 1 bis 6 liegen.");
    // Most values lie just outside a limit: 16 and -1 for points from 0 to 15, 7 and 0 for grades
    // from 1 to 6. Leistg11Table takes points or grades depending on the pupil's regulation, so
    // the pupil matters as much as the table.
    const Fall faelle[] = {
        // a course of the qualification phase, in points
        {"12001", "SLDTable", "Elfer", false, "Leistung1", 16, bereich(16, "Leistung1")},
        {"12001", "SLDTable", "Elfer", false, "Leistung4", -1, bereich(-1, "Leistung4")},
        // exams, in points
        {"12001", "PKurseTable", "Kennung", 6, "Klausur", 30000, bereich(30000, "Klausur")},
        {"12001", "PKurseTable", "Kennung", 10, "Mdl", -4, bereich(-4, "Mdl")},
        // the introductory phase of the 2014 rules and the preparatory course hold grades
        {"12039", "Leistg11Table", "Fach", QStringLiteral("DE"), "Leistung2", 7, noten},
        {"12043", "LeistVorkurseTable", "Fach", QStringLiteral("DE"), "Leistung1", 0, noten},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.tabelle) + "." + f.feld);
        ASSERT_TRUE(dm->GotoSchueler(QString::fromLatin1(f.schueler)));
        Dataset* d = dm->dataset(QString::fromLatin1(f.tabelle));
        ASSERT_TRUE(d->locate(QString::fromLatin1(f.suchfeld), f.suchwert));
        const QVariant vorher = d->value(QString::fromLatin1(f.feld));
        d->edit();
        EXPECT_EQ(msgOf([&] { d->setValue(QString::fromLatin1(f.feld), f.wert); }), f.meldung);
        d->cancel();
        // A refused value must leave no trace, so the field has to show what it held before the
        // edit.
        EXPECT_EQ(d->value(QString::fromLatin1(f.feld)), vorher);
    }
}

TEST_F(DMTest, KeysOfCoursesBarsAndBlockedTimes)
{
    Dataset* k = dm->KurseTable();
    // Either course will do as a starting point, since every field that the key is built from is
    // set below.
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("de2")) || dm->GotoKurs(QStringLiteral("DE1")));
    k->edit();
    k->setValue(QStringLiteral("Elfer"), false);
    k->setValue(QStringLiteral("Fach"), QStringLiteral("DE"));
    k->setValue(QStringLiteral("ENKurs"), false);
    k->setValue(QStringLiteral("Leistungskurs"), false);
    k->setValue(QStringLiteral("Nummer"), 7);
    // The key is rebuilt after each change: "de7" for a plain course, "DE7" with ENKurs, "1de7"
    // with Elfer. Elfer also clears ENKurs, as the two exclude each other.
    EXPECT_EQ(k->value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("de7"));
    k->setValue(QStringLiteral("ENKurs"), true);
    EXPECT_EQ(k->value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("DE7"));
    EXPECT_EQ(k->value(QStringLiteral("Stunden12")).toInt(), 5);
    k->setValue(QStringLiteral("Elfer"), true);
    EXPECT_EQ(k->value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("1de7"));
    EXPECT_FALSE(k->value(QStringLiteral("ENKurs")).toBool());
    k->cancel();

    Dataset* b = dm->dataset(QStringLiteral("LeistenTable"));
    b->append();
    b->setValue(QStringLiteral("Nummer"), 3);
    b->setValue(QStringLiteral("Jahrg"), 1);
    // Built from Jahrg 1 and Nummer 3.
    EXPECT_EQ(b->value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("Q1 3"));
    EXPECT_EQ(b->value(QStringLiteral("OptGruppe")).toInt(), int(ogLK));
    b->cancel();

    Dataset* l = dm->LehrerTable();
    l->first();
    Dataset* sp = dm->dataset(QStringLiteral("LehrerSperrenTable"));
    Dataset* leisten = dm->dataset(QStringLiteral("LeistenTable"));
    ASSERT_TRUE(leisten->locate(QStringLiteral("Jahrg"), 1));
    const QString q1 = leisten->value(QStringLiteral("Kuerzel")).toString();
    ASSERT_TRUE(leisten->locate(QStringLiteral("Jahrg"), 2));
    const QString q2 = leisten->value(QStringLiteral("Kuerzel")).toString();
    // The bar decides which half-years may be blocked: 3 to 4 is refused for a bar of year 1, and
    // the same period is accepted once a bar of year 2 is entered.
    sp->append();
    sp->setValue(QStringLiteral("Leiste"), q1);
    sp->setValue(QStringLiteral("Von"), 3);
    sp->setValue(QStringLiteral("Bis"), 4);
    EXPECT_EQ(msgOf([&] { sp->post(); }), QStringLiteral("Nur Halbjahr 1 und 2 verfügbar"));
    sp->setValue(QStringLiteral("Leiste"), q2);
    sp->post();
    EXPECT_EQ(sp->state(), dsBrowse);
}

TEST_F(DMTest, NewCourseNeedsThePlannerAndTakesTheSmallestFreeNumber)
{
    Dataset* k = dm->KurseTable();
    EXPECT_EQ(msgOf([&] { k->append(); }), QStringLiteral("Zum Einfügen neuer Kurse muss der Kursplaner aktiv sein"));
    QSqlQuery q(ctx.db);
    // Clearing the subject first makes the taken numbers exactly 1, 2 and 4, so the smallest gap
    // is 3 and not the next number, 5.
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM kurse WHERE Fach = 'RU'")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO kurse (Kuerzel, Fach, Nummer, ID) VALUES ('ru1', 'RU', 1, 901), ('ru2', 'RU', 2, 902), ('ru4', 'RU', 4, 904)")));
    k->refresh();
    ctx.kursplaner = true;
    ctx.zeitpunkt = zpWahlen;
    // The new course takes its subject from the current one, so the cursor has to stand on a
    // course of RU.
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("ru1")));
    k->append();
    EXPECT_EQ(k->value(QStringLiteral("Nummer")).toInt(), 3);
    // The row is already stored with its final ID while it is still in edit, so that the valence
    // row can refer to it. The closing post only saves further changes.
    EXPECT_EQ(k->value(QStringLiteral("ID")).toInt(), number(QStringLiteral("SELECT MAX(ID) FROM kurse")));
    EXPECT_EQ(ctx.fragen.size(), 1) << "foreign language question once";
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM valenzen WHERE KursID = ?"), {k->value(QStringLiteral("ID"))}), 1);
    EXPECT_EQ(k->state(), dsEdit);
    k->post();
}

TEST_F(DMTest, ValenceTopicChangeResetsTheCourseParticipants)
{
    QSqlQuery q(ctx.db);
    // The comparison yields 1 for 12002 and 0 for 12001, so one statement freezes just the second
    // pupil.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE schueler SET Ueberprueft = 1, DatenStarr = (SchuelerNr = '12002') "
                                      "WHERE SchuelerNr IN ('12001', '12002')")));
    // This table was loaded before the UPDATE and would otherwise still hold the old status.
    dm->table(QStringLiteral("SchuelerUpdateTable"))->refresh();
    Dataset* k = dm->KurseTable();
    k->first();
    // The valences follow the current course, so the loop stops at the first course that has one.
    while (!k->eof() && dm->dataset(QStringLiteral("ValenzenTable"))->isEmpty())
        k->next();
    ASSERT_FALSE(k->eof());
    const QString kurs = k->value(QStringLiteral("Kuerzel")).toString();
    // The participants come from the context and not from the database, so the test decides who is
    // affected.
    ctx.teilnehmer[kurs] = {QStringLiteral("12001"), QStringLiteral("12002")};
    ctx.kursplaner = true;
    ctx.zeitpunkt = zpSem1;
    Dataset* v = dm->dataset(QStringLiteral("ValenzenTable"));
    v->edit();
    v->setValue(QStringLiteral("Verwend1"), int(vwPolyvalent));
    v->post();
    EXPECT_TRUE(dm->UeberPruefEmpf);
    // The refresh is asked for once for the whole change, not once per participant.
    EXPECT_EQ(ctx.aktualisiert, 1);
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Ueberprueft, 'null') FROM schueler WHERE SchuelerNr='12001'")), QStringLiteral("null"));
    EXPECT_EQ(text(QStringLiteral("SELECT Ueberprueft FROM schueler WHERE SchuelerNr='12002'")), QStringLiteral("1")) << "frozen";

    // The participants set above also block deleting the course and changing its Art.
    EXPECT_EQ(msgOf([&] { k->remove(); }), QStringLiteral("Der Kurs kann nicht gelöscht werden, da sich noch Schüler in ihm befinden"));
    k->edit();
    EXPECT_TRUE(msgOf([&] { k->setValue(QStringLiteral("Art"), 1); }).startsWith(QStringLiteral("nicht veränderbar, solange Schüler im Kurs.")));
    // Cancel does not discard here. It posts the row and then aborts with an exception, which
    // leaves the table in browse state.
    EXPECT_THROW(k->cancel(), AbortOperation) << "with the planner a cancel posts the row";
    EXPECT_EQ(k->state(), dsBrowse);
}

TEST_F(DMTest, RebuildGivesAPupilOfThe2002RegulationFiveExamSubjects)
{
    QSqlQuery q(ctx.db);
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE schueler SET VOGO = 'VOGO2002' WHERE SchuelerNr = '12004'")));
    // The regulation was changed by SQL, so the pupil has to be read again before the rebuild can
    // act on it.
    dm->SchuelerTable()->refresh();
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12004")));
    dm->RebuildSchuelerPKsAndInfo();
    // Five rows with Kennung 0 to 4 replace the old set; any row left over from it would appear in
    // this list. A new pupil under the current rules gets six, with 6 to 11.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Kennung, '/', KursTyp, '/', MdlPruefungsArt) ORDER BY Kennung) "
                                  "FROM pkurse WHERE SchuelerNr = '12004'")),
              QStringLiteral("0/0/0,1/0/0,2/1/0,3/2/1,4/2/1"));
    EXPECT_EQ(dm->PKurseTable()->recordCount(), 5);
    // The rebuild must not leave a second wishes row beside the first.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM wahlinfo WHERE SchuelerNr = '12004'")), 1);
}
