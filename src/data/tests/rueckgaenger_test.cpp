// Taking a repeating pupil over from the previous year group (a copy of the
// example as 1611) into the open example year group 1612.

#include "data/rueckgaengerdaten.h"
#include "dm_fixture.h"


#include <QSqlRecord>

namespace orvik::testing {
namespace {

// Works with two databases: alt is the connection to the previous year group 1611, ctx.db the one
// to the open year group 1612. Tests prepare rows by SQL, create the object with daten(), choose a
// pupil with waehlen() and call Uebernehmen(); the reports arrive in meldungen.
class RueckgaengerTest : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        // A failed ASSERT in the base class returns only from its own SetUp, so the rest has to be
        // skipped here.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(tools->tools->copyJahrGang(1612, 1611));
        alt = connect(QStringLiteral("alt"));
        // Qt uses a new database name only when the connection is opened, hence the order close,
        // rename, open.
        alt.close();
        alt.setDatabaseName(tools->names.jahrgangDBName(1611));
        ASSERT_TRUE(DbConnection::open(alt));
        // new courses need the planner (a record rule of the module)
        ctx.kursplaner = true;
        mitFachKategorien();
    }
    void TearDown() override
    {
        // The member is a copy that keeps the connection in use; it is released first because Qt
        // can't remove a connection properly while copies of it exist.
        alt = QSqlDatabase();
        DMTest::TearDown();
    }
    void exec(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    }
    // Gives one text per record with the fields joined by semicolons and NULL written out, so
    // results of both databases can be compared directly. EXPECT is used because ASSERT can't
    // return from a function with a result.
    QStringList rows(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList z;
            for (int i = 0; i < q.record().count(); ++i)
                z << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            out << z.join(u';');
        }
        return out;
    }
    // Pupils with choices of one shared course, removed from the open year group.
    QStringList zweiMitGemeinsamemKurs(QString& kurs)
    {
        // Takes the first course by name that has at least two choices. If there is none, the
        // returned list is empty, which the callers check before they use it.
        kurs = rows(alt, QStringLiteral("SELECT Kurs FROM sld WHERE Kurs IS NOT NULL GROUP BY Kurs HAVING COUNT(*) >= 2 "
                                        "ORDER BY Kurs LIMIT 1")).value(0);
        const QStringList nr = rows(alt, QStringLiteral("SELECT SchuelerNr FROM sld WHERE Kurs = ? ORDER BY SchuelerNr LIMIT 2"), {kurs});
        // 1611 is a copy of 1612, so both pupils exist in the open year group as well and the
        // take-over would refuse their numbers.
        for (const QString& n : nr)
            exec(ctx.db, QStringLiteral("DELETE FROM schueler WHERE SchuelerNr = ?"), {n});
        // The rows were deleted by SQL past the loaded tables.
        dm->RefreshAllTables();
        return nr;
    }
    void waehlen(TRueckgaengerDaten& r, const QString& nr)
    {
        // Uebernehmen takes no number but works on the current record of this table, so the
        // position has to be set before the call.
        ASSERT_TRUE(r.AltSchuelerTable()->locate(QStringLiteral("SchuelerNr"), nr));
    }
    std::unique_ptr<TRueckgaengerDaten> daten()
    {
        auto r = std::make_unique<TRueckgaengerDaten>(*dm, [this](const QString& t, bool f) {
            // Errors get a prefix, so that the tests can tell them from progress messages in one
            // list. The lambda holds this, so the object must not outlive the fixture.
            meldungen << (f ? QStringLiteral("Fehler: ") + t : t);
        });
        // The open year group is passed and the object connects to the one before it: 1612 leads
        // to 1611.
        r->Verbinden(ctx.db, tools->names, 1612);
        return r;
    }

    QSqlDatabase alt;
    QStringList meldungen;
};

TEST_F(RueckgaengerTest, APupilMovesWithAllRowsAndTwoPupilsShareOneRepresentationCourse)
{
    QString kurs;
    const QStringList nr = zweiMitGemeinsamemKurs(kurs);
    ASSERT_EQ(nr.size(), 2);
    auto r = daten();
    ASSERT_TRUE(r->Verbunden());
    EXPECT_EQ(r->DatenbankName(), tools->names.jahrgangDBName(1611));
    EXPECT_EQ(r->AltSchuelerTable()->indexFieldNames(), QStringLiteral("Nachname;Vorname;Geburtsdatum"));
    // The mark of a checked pupil must not move along; the new row is expected to have NULL there.
    exec(alt, QStringLiteral("UPDATE schueler SET Ueberprueft = 1 WHERE SchuelerNr = ?"), {nr[0]});
    waehlen(*r, nr[0]);
    // Set to a known value, so that the check after the take-over shows that the switch is as it
    // was.
    dm->setAutomaticInsert(false);
    r->Uebernehmen();
    EXPECT_FALSE(meldungen.join(u'\n').contains(QStringLiteral("Fehler"))) << meldungen.join(u'\n').toStdString();
    EXPECT_EQ(meldungen.first(), QStringLiteral("Schülerdaten erfolgreich transferiert."));
    EXPECT_EQ(meldungen.last(), QStringLiteral("Übertragung des Schülers bzw. der Schülerin vollständig."));
    EXPECT_FALSE(dm->AutomaticInsert());
    EXPECT_TRUE(dm->AllowDirectCheck());
    EXPECT_TRUE(ctx.checks.isEmpty());
    // The pupil taken over is also put into the archive, once.
    EXPECT_EQ(ctx.ablage, QStringList{nr[0]});

    // The same column list is used on both databases, so a column added to SchuelerSpalten is
    // compared without a change here.
    const QString cols = QStringList(TRueckgaengerDaten::SchuelerSpalten()).join(QStringLiteral(", "));
    const QString sql = QStringLiteral("SELECT %1 FROM schueler WHERE SchuelerNr = ?").arg(cols);
    EXPECT_EQ(rows(ctx.db, sql, {nr[0]}), rows(alt, sql, {nr[0]}));
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Ueberprueft, 'NULL') FROM schueler WHERE SchuelerNr = ?"), {nr[0]}),
              QStringLiteral("NULL"));
    // choices keep their values and point to courses that remember the old ones
    const QString wahl = QStringLiteral("SELECT Fach, Typ, Von, Bis, Funktion, Leistung1, Leistung2, Eingebracht1 FROM sld "
                                        "WHERE SchuelerNr = ? ORDER BY Fach, Von, Typ");
    // The course is left out of the columns, because its short name may differ in the new year
    // group; the next step compares it by way of the remembered old name.
    EXPECT_EQ(rows(ctx.db, wahl, {nr[0]}), rows(alt, wahl, {nr[0]}));
    QStringList neu = rows(ctx.db, QStringLiteral("SELECT k.AltKursKuerzel FROM sld s JOIN kurse k ON k.Kuerzel = s.Kurs "
                                                 "WHERE s.SchuelerNr = ? AND k.AltKursJahrg = 1611"), {nr[0]});
    QStringList vorher = rows(alt, QStringLiteral("SELECT Kurs FROM sld WHERE SchuelerNr = ? AND Kurs IS NOT NULL"), {nr[0]});
    // Both queries have no fixed order. Sorted lists still show a choice that is missing or
    // doubled.
    neu.sort();
    vorher.sort();
    EXPECT_EQ(neu, vorher);
    const QString val = QStringLiteral("SELECT v.Fach, v.Anfang, v.Ende, v.Verwend1, v.Verwend4 FROM valenzen v JOIN kurse k ON k.ID = v.KursID "
                                       "WHERE k.%1 = ? ORDER BY 1, 2");
    // One query for both sides: in the new database the course is found by its remembered old
    // name, in the old one by its own.
    EXPECT_EQ(rows(ctx.db, val.arg(QStringLiteral("AltKursKuerzel")), {kurs}), rows(alt, val.arg(QStringLiteral("Kuerzel")), {kurs}));
    for (const char* t : {"pkurse", "sprachen", "belfaecher", "leistg11", "abgeschlfaecher"}) {
        const QString c = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SchuelerNr = ?").arg(QString::fromLatin1(t));
        EXPECT_EQ(rows(ctx.db, c, {nr[0]}), rows(alt, c, {nr[0]})) << t;
    }
    const QString pk = QStringLiteral("SELECT Kennung, KursTyp, Fach, Sem4Punkte FROM pkurse WHERE SchuelerNr = ? ORDER BY Kennung");
    EXPECT_EQ(rows(ctx.db, pk, {nr[0]}), rows(alt, pk, {nr[0]}));
    const QString wi = QStringLiteral("SELECT SA1, SA2, SA3, SA4 FROM wahlinfo WHERE SchuelerNr = ?");
    EXPECT_EQ(rows(ctx.db, wi, {nr[0]}), rows(alt, wi, {nr[0]}));

    // the second pupil of the course makes no second representation course
    const int kurseVorher = number(QStringLiteral("SELECT COUNT(*) FROM kurse"));
    // Cleared so that the messages below belong to the second pupil only.
    meldungen.clear();
    waehlen(*r, nr[1]);
    r->Uebernehmen();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE AltKursJahrg = 1611 AND AltKursKuerzel = ?"), {kurs}), 1);
    const QString neuerKurs = text(QStringLiteral("SELECT Kuerzel FROM kurse WHERE AltKursJahrg = 1611 AND AltKursKuerzel = ?"), {kurs});
    EXPECT_FALSE(meldungen.contains(QStringLiteral("Neuen Repräsentationskurs ") + neuerKurs + QStringLiteral(" angelegt.")));
    // One choice of each pupil must point to the shared course.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs = ? AND SchuelerNr IN (?, ?)"), {neuerKurs, nr[0], nr[1]}), 2);
    // No equality, since the second pupil may bring further courses that the first did not have.
    EXPECT_GE(number(QStringLiteral("SELECT COUNT(*) FROM kurse")), kurseVorher);
}

TEST_F(RueckgaengerTest, ANumberInTheOpenYearGroupAlsoBehindTheFilterChangesNothing)
{
    auto r = daten();
    r->AltSchuelerTable()->first();
    const QString nr = r->AltSchuelerTable()->value(QStringLiteral("SchuelerNr")).toString();
    ctx.filterGesetzt = true;
    // The filter hides the pupils from the loaded table, so a search there would miss the number.
    // The take-over has to find it in spite of the filter.
    ctx.filter = {QStringLiteral("none")};
    dm->SchuelerTable()->refilter();
    const QStringList vorher = rows(ctx.db, QStringLiteral("SELECT COUNT(*) FROM schueler UNION ALL SELECT COUNT(*) FROM sld"));
    r->Uebernehmen();
    // This is the only message: the refusal comes before any step reports success.
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Fehler: Es ist bereits ein Schüler mit der Nr. %1 vorhanden.").arg(nr)});
    EXPECT_EQ(rows(ctx.db, QStringLiteral("SELECT COUNT(*) FROM schueler UNION ALL SELECT COUNT(*) FROM sld")), vorher);
    EXPECT_TRUE(ctx.ablage.isEmpty());
}

TEST_F(RueckgaengerTest, APupilWithoutChoicesGetsNoCourse)
{
    const QString nr = QStringLiteral("99001");
    // Inserted before daten() connects, so that the table of old pupils already contains the row.
    exec(alt, QStringLiteral("INSERT INTO schueler (SchuelerNr, Vorname, Nachname, Geschlecht) VALUES (?, 'Ohne', 'Wahl', 'W')"), {nr});
    auto r = daten();
    waehlen(*r, nr);
    const int kurse = number(QStringLiteral("SELECT COUNT(*) FROM kurse"));
    r->Uebernehmen();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM kurse")), kurse);
    EXPECT_EQ(meldungen.filter(QStringLiteral("Repräsentationskurs")), QStringList{});
    EXPECT_EQ(meldungen.filter(QStringLiteral("...Übertrage Kurs")), QStringList{});
    // The step for the courses reports success even when there was nothing to set up.
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Notwendige Kurse erfolgreich eingerichtet.")));
    EXPECT_EQ(text(QStringLiteral("SELECT Nachname FROM schueler WHERE SchuelerNr = ?"), {nr}), QStringLiteral("Wahl"));
}

TEST_F(RueckgaengerTest, AFailureRollsTheWholeTakeOverBack)
{
    QString kurs;
    const QStringList nr = zweiMitGemeinsamemKurs(kurs);
    ASSERT_FALSE(nr.isEmpty());
    // The trigger lets the update of wahlinfo fail. By then the pupil has already been written, as
    // the success message checked below shows, so there is something to roll back.
    exec(ctx.db, QStringLiteral("CREATE TRIGGER rueck_sperre BEFORE UPDATE ON wahlinfo FOR EACH ROW "
                                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'"));
    const QStringList vorher = rows(ctx.db, QStringLiteral("SELECT COUNT(*) FROM schueler UNION ALL SELECT COUNT(*) FROM kurse "
                                                           "UNION ALL SELECT COUNT(*) FROM sld UNION ALL SELECT COUNT(*) FROM valenzen"));
    auto r = daten();
    waehlen(*r, nr[0]);
    r->Uebernehmen();
    // Dropped before the first ASSERT, which could leave the test early, and needed for the second
    // attempt at the end.
    exec(ctx.db, QStringLiteral("DROP TRIGGER rueck_sperre"));
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_TRUE(meldungen.last().startsWith(QStringLiteral("Fehler: WahlInfo: "))) << meldungen.last().toStdString();
    EXPECT_TRUE(meldungen.last().contains(QStringLiteral("gesperrt")));
    // Messages already given are not taken back by the rollback, so only the last one tells the
    // outcome.
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Schülerdaten erfolgreich transferiert.")));
    EXPECT_EQ(rows(ctx.db, QStringLiteral("SELECT COUNT(*) FROM schueler UNION ALL SELECT COUNT(*) FROM kurse "
                                          "UNION ALL SELECT COUNT(*) FROM sld UNION ALL SELECT COUNT(*) FROM valenzen")),
              vorher);
    // The loaded table must have lost the pupil too, not only the database.
    EXPECT_FALSE(dm->GotoSchueler(nr[0]));
    EXPECT_TRUE(ctx.ablage.isEmpty());
    EXPECT_TRUE(dm->AllowDirectCheck());
    // after the failure the same pupil can be taken over
    meldungen.clear();
    // The old table still stands on the same pupil, so no new choice is needed.
    r->Uebernehmen();
    EXPECT_EQ(meldungen.last(), QStringLiteral("Übertragung des Schülers bzw. der Schülerin vollständig."));
}

TEST_F(RueckgaengerTest, WithoutThePlannerTheCourseIsRefusedAndNothingStays)
{
    QString kurs;
    const QStringList nr = zweiMitGemeinsamemKurs(kurs);
    ASSERT_FALSE(nr.isEmpty());
    // Turns off what SetUp turned on, so the record rule refuses the first new course.
    ctx.kursplaner = false;
    const int schueler = number(QStringLiteral("SELECT COUNT(*) FROM schueler"));
    auto r = daten();
    waehlen(*r, nr[0]);
    r->Uebernehmen();
    ASSERT_FALSE(meldungen.isEmpty());
    // Start and end are checked separately, because the part in the brackets depends on the
    // course.
    EXPECT_TRUE(meldungen.last().startsWith(QStringLiteral("Fehler: Kurs ("))) << meldungen.last().toStdString();
    EXPECT_TRUE(meldungen.last().endsWith(QStringLiteral("): Zum Einfügen neuer Kurse muss der Kursplaner aktiv sein")));
    // The refusal of a course must also undo the pupil's own row and the dependent rows.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM schueler")), schueler);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM pkurse WHERE SchuelerNr = ?"), {nr[0]}), 0);
}

TEST_F(RueckgaengerTest, AFailingArchiveCopyIsReportedAndTheTakeOverStays)
{
    const QString nr = QStringLiteral("99002");
    exec(alt, QStringLiteral("INSERT INTO schueler (SchuelerNr, Vorname, Nachname, Geschlecht) VALUES (?, 'In', 'Ablage', 'M')"), {nr});
    // Makes the copy into the archive fail with this text.
    ctx.ablageFehler = QStringLiteral("Schüler 99002 ist bereits in Ablage.");
    auto r = daten();
    waehlen(*r, nr);
    r->Uebernehmen();
    ASSERT_GE(meldungen.size(), 2);
    // The message of completion comes before the error, so the archive is filled only after the
    // take-over is finished, and its failure can't undo the pupil's rows.
    EXPECT_EQ(meldungen[meldungen.size() - 2], QStringLiteral("Übertragung des Schülers bzw. der Schülerin vollständig."));
    EXPECT_EQ(meldungen.last(), QStringLiteral("Fehler: Ablage: Schüler 99002 ist bereits in Ablage."));
    EXPECT_EQ(text(QStringLiteral("SELECT Nachname FROM schueler WHERE SchuelerNr = ?"), {nr}), QStringLiteral("Ablage"));
}

TEST_F(RueckgaengerTest, AMissingPreviousYearGroupShowsTheConnectionError)
{
    // Created directly, since daten() would connect to the existing year group. Here 1600 leads to
    // 1599, whose database name must appear in the message.
    TRueckgaengerDaten r(*dm, [this](const QString& t, bool f) { meldungen << (f ? QStringLiteral("Fehler: ") + t : t); });
    r.Verbinden(ctx.db, tools->names, 1600);
    EXPECT_FALSE(r.Verbunden());
    // Without a connection there is no table, so Verbunden has to be asked before the table is
    // used.
    EXPECT_EQ(r.AltSchuelerTable(), nullptr);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen.first().startsWith(QStringLiteral("Fehler: "))) << meldungen.first().toStdString();
    EXPECT_TRUE(meldungen.first().contains(tools->names.jahrgangDBName(1599))) << meldungen.first().toStdString();
    // Calling it without a connection throws, unlike the failures during a take-over, which arrive
    // as messages.
    EXPECT_THROW(r.Uebernehmen(), Exception);
}

} // namespace
} // namespace orvik::testing
