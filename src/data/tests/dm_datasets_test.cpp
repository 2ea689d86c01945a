/*
 * Checks what the opened tables show for the example year group: row counts, order, detail rows,
 * calculated columns, the pupil filter and values read again after a change. The tests place the
 * module on a pupil, mostly with GotoSchueler, and then look at the detail tables that follow it.
 * Edits made through a dataset are cancelled at the end; where stored rows have to change, SQL
 * does it past the module.
 */
#include "dm_fixture.h"

#include "platform/dataset/memorytable.h"
#include "platform/db/notifications.h"

using namespace orvik;
using namespace orvik::testing;

TEST_F(DMTest, EveryTableIsOpenWithItsRows)
{
    // The two update tables span the whole year group: 264 exam subject rows are 44 pupils times
    // 6, while PKurseTable shows only the 6 of the current pupil.
    const std::pair<const char*, int> counts[] = {
        {"SchuelerTable", 44}, {"SchuelerLookupTable", 44}, {"LehrerTable", 26}, {"KurseTable", 60},
        {"LeistenTable", 22}, {"FaecherTable", 38}, {"NationenTable", 72}, {"ThemenTable", 17},
        {"TZRTable", 96}, {"PGRTable", 21}, {"MFPTable", 1}, {"SLDUpdateTable", 675}, {"PKurseUpdateTable", 264},
    };
    for (const auto& [name, n] : counts)
        EXPECT_EQ(dm->dataset(QString::fromUtf8(name))->recordCount(), n) << name;
    // Adding or removing a dataset changes this total. The loop below also reaches the tables that
    // have no row count above.
    EXPECT_EQ(dm->datasetNames().size(), 41 + 5);
    for (const QString& n : dm->datasetNames())
        EXPECT_TRUE(dm->dataset(n)->isActive()) << n.toStdString();
    EXPECT_EQ(dm->dataset(QStringLiteral("JahrgangsstufenTable"))->lookup(QStringLiteral("ID"), {1}, QStringLiteral("Bezeichnung")),
              QStringLiteral("QPh1"));
    EXPECT_EQ(dm->dataset(QStringLiteral("KT2005QPhTable"))->recordCount(), 3);
}

TEST_F(DMTest, DetailsFollowThePupilAndOrderIsByName)
{
    Dataset* s = dm->SchuelerTable();
    s->first();
    EXPECT_EQ(s->value(QStringLiteral("SchuelerNr")).toString(),
              text(QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY Nachname, Vorname, SchuelerNr LIMIT 1")));
    // With all three sort keys reversed, the query's first row is the table's last. SchuelerNr as
    // the final key decides between pupils of the same name, so exactly one row can be right.
    s->last();
    EXPECT_EQ(s->value(QStringLiteral("SchuelerNr")).toString(),
              text(QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY Nachname DESC, Vorname DESC, SchuelerNr DESC LIMIT 1")));
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12001")));
    const int sld = number(QStringLiteral("SELECT COUNT(*) FROM sld WHERE SchuelerNr = '12001'"));
    EXPECT_EQ(dm->SLDTable()->recordCount(), sld);
    EXPECT_EQ(dm->PKurseTable()->recordCount(), 6);
    EXPECT_EQ(dm->WahlInfoTable()->recordCount(), 1);
    // The count alone could match with another pupil's rows, so each row is checked for its owner.
    for (Dataset* d = dm->SLDTable(); !d->eof(); d->next())
        EXPECT_EQ(d->value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12001"));
    EXPECT_EQ(s->value(QStringLiteral("NachnameVorname")).toString(),
              s->value(QStringLiteral("Nachname")).toString() + QStringLiteral(", ") + s->value(QStringLiteral("Vorname")).toString());
}

TEST_F(DMTest, CalculatedChoiceColumns)
{
    ASSERT_TRUE(dm->GotoSchueler(QStringLiteral("12001")));
    Dataset* sld = dm->SLDTable();
    sld->first();
    sld->edit();
    const QString fach = sld->value(QStringLiteral("Fach")).toString();
    // Without a course, KursInfo falls back to the subject in brackets; Elfer puts a prefix before
    // it. Subject DE gives "(DE)" and then "EPh:(DE)".
    sld->setValue(QStringLiteral("Kurs"), QVariant());
    sld->setValue(QStringLiteral("Elfer"), false);
    EXPECT_EQ(sld->value(QStringLiteral("KursInfo")).toString(), QStringLiteral("(") + fach + QStringLiteral(")"));
    sld->setValue(QStringLiteral("Elfer"), true);
    EXPECT_EQ(sld->value(QStringLiteral("KursInfo")).toString(), QStringLiteral("EPh:(") + fach + QStringLiteral(")"));
    sld->setValue(QStringLiteral("Elfer"), false);
    sld->setValue(QStringLiteral("Art"), 0);
    sld->setValue(QStringLiteral("Funktion"), int(wfStill));
    // The text is looked up with the same index as Funktion, so the enum and the text array must
    // keep the same order.
    EXPECT_EQ(sld->value(QStringLiteral("KursAttr")).toString(), QString::fromUtf8(WahlFunktionenText[wfStill]));
    sld->setValue(QStringLiteral("Fach"), QStringLiteral("PH"));
    sld->setValue(QStringLiteral("Von"), 2);
    sld->setValue(QStringLiteral("Bis"), 3);
    // An empty second subject is left out together with its separator, so PH, nothing and MA
    // become "PH, MA".
    sld->setValue(QStringLiteral("PVFach2"), QVariant());
    sld->setValue(QStringLiteral("PVFach3"), QStringLiteral("MA"));
    EXPECT_EQ(sld->value(QStringLiteral("PVFachInfo")).toString(), QStringLiteral("PH, MA"));
    // The row now holds a made-up mix of values, which must not be posted.
    sld->cancel();
}

TEST_F(DMTest, TeacherNamesAndLevelsOfSubjects)
{
    Dataset* l = dm->LehrerTable();
    l->first();
    EXPECT_EQ(l->value(QStringLiteral("Darstellname")).toString(),
              l->value(QStringLiteral("Nachname")).toString() + QStringLiteral(", ") + l->value(QStringLiteral("Vorname")).toString());
    l->edit();
    l->setValue(QStringLiteral("Titel"), QStringLiteral("Dr."));
    // Anrede is built from both fields while the row is still in edit: W gives "Frau", and the
    // title follows.
    l->setValue(QStringLiteral("Geschlecht"), QStringLiteral("W"));
    EXPECT_EQ(l->value(QStringLiteral("Anrede")).toString(), QStringLiteral("Frau Dr."));
    l->cancel();

    Dataset* f = dm->FaecherTable();
    // Sport is in neither set at a grammar school: the stored flag shows.
    ASSERT_TRUE(f->locate(QStringLiteral("Kategorie"), int(fkSport)));
    EXPECT_EQ(f->value(QStringLiteral("GNiv2016")).toBool(), f->value(QStringLiteral("Pruefungsfach")).toBool());
    ASSERT_TRUE(f->locate(QStringLiteral("Kategorie"), int(fkDeutsch)));
    EXPECT_TRUE(f->value(QStringLiteral("GNiv2016")).toBool());
}

TEST_F(DMTest, FilterAndNavigation)
{
    // The filter lives in the context, and the module asks for it row by row. Changing these
    // fields is not enough by itself; refilter makes the table ask again.
    ctx.filterGesetzt = true;
    ctx.filter = {QStringLiteral("12001"), QStringLiteral("12002")};
    dm->SchuelerTable()->refilter();
    EXPECT_EQ(dm->SchuelerTable()->recordCount(), 2);
    dm->GotoSchueler(QStringLiteral("12001"));
    try {
        // A pupil outside the filter is refused with an exception, and the current pupil must
        // still be 12001 afterwards.
        dm->GotoSchueler(QStringLiteral("12003"));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Schüler 12003 ist nicht im aktuellen Schüler-Filter"));
    }
    EXPECT_EQ(dm->SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12001"));
    // The context still reports a filter here. Deactivating suspends it inside the module, so all
    // 44 pupils are visible and 12003 can be reached; reactivating brings back the two filtered
    // rows, although the current pupil is not one of them.
    dm->DeactivateSchuelerFilter();
    EXPECT_EQ(dm->SchuelerTable()->recordCount(), 44);
    EXPECT_TRUE(dm->GotoSchueler(QStringLiteral("12003")));
    dm->ReactivateSchuelerFilter();
    EXPECT_EQ(dm->SchuelerTable()->recordCount(), 2);
}

TEST_F(DMTest, NextPupilOfTheSameClassAtTheEnd)
{
    Dataset* s = dm->SchuelerTable();
    // No pupil can follow the last row, so the search has to fail, and it must leave the cursor
    // where it started.
    s->last();
    const QString nr = s->value(QStringLiteral("SchuelerNr")).toString();
    try {
        dm->SchuelerGleicherKlasseDanach();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("kein weiterer Schüler der gleichen Klasse vorhanden"));
    }
    EXPECT_EQ(s->value(QStringLiteral("SchuelerNr")).toString(), nr);
}

TEST_F(DMTest, BestPointsAreReadAgainAfterAMove)
{
    dm->GotoSchueler(QStringLiteral("12001"));
    // -1 means that no points are stored for the pupil. Nothing is moved or refreshed before the
    // second call, so a remembered -1 would show up there; the new row's Block1 of 410 is
    // expected.
    EXPECT_EQ(dm->BestPunkteEingebracht(), -1);
    QSqlQuery q(ctx.db);
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO schueler_punkte (SchuelerNr, KurseEingebracht, Block1) VALUES ('12001', 33, 410)")));
    EXPECT_EQ(dm->BestPunkteEingebracht(), 410);
}

TEST_F(DMTest, PupilDataChangedElsewhereIsReadAgainButAnEditIsKept)
{
    Dataset* s = dm->SchuelerTable();
    ASSERT_TRUE(s->locate(QStringLiteral("SchuelerNr"), QStringLiteral("12009")));
    // as a check run writes its result behind the tables' back
    text(QStringLiteral("UPDATE schueler SET Ueberprueft = 0, Fehlercode = 3, Fehlertext = 'zu wenig' WHERE SchuelerNr = '12009'"));
    text(QStringLiteral("UPDATE pkurse SET Vorbereitungszeit = 45 WHERE SchuelerNr = '12009'"));
    dm->dispatchNotification(msgSchuelerDataChanged);
    // Reading the rows again must not move the cursor to another pupil.
    EXPECT_EQ(s->value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12009"));
    // A null also converts to false, so null is ruled out first; it would mean a status that was
    // reset, not a failed check.
    ASSERT_FALSE(s->value(QStringLiteral("Ueberprueft")).isNull());
    EXPECT_FALSE(s->value(QStringLiteral("Ueberprueft")).toBool());
    EXPECT_EQ(s->value(QStringLiteral("Fehlercode")).toInt(), 3);
    EXPECT_EQ(s->value(QStringLiteral("Fehlertext")).toString(), QStringLiteral("zu wenig"));
    Dataset* pk = dm->PKurseTable();
    ASSERT_FALSE(pk->isEmpty());
    EXPECT_EQ(pk->value(QStringLiteral("Vorbereitungszeit")).toInt(), 45);

    // a table being edited keeps the edit
    s->edit();
    s->setValue(QStringLiteral("Bemerkungen"), QStringLiteral("noch offen"));
    // The same message arrives in the middle of an edit; reading the row again now would throw
    // away the unsaved remark.
    dm->dispatchNotification(msgSchuelerDataChanged);
    EXPECT_TRUE(s->isEditing());
    EXPECT_EQ(s->value(QStringLiteral("Bemerkungen")).toString(), QStringLiteral("noch offen"));
    s->cancel();
}
