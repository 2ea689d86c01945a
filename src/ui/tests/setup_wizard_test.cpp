/*
 * Runs the setup wizard as a user would: fields are filled, weiter() moves on, and labels, step
 * states and stored data are checked. fill() takes a fresh wizard to page 4 and run() starts the
 * setup and waits for its end, so the server tests build on these two in that order. The full
 * setup is started through the TGlobalDM hook, and its outcome is then checked on the MySQL server
 * with root queries. Tests of page logic, folder lists and pictures need no server.
 */
#include "data/mysqldbtoolssevrano.h"
#include "data/tests/globaldmfixture.h"
#include "platform/ui/errorbox.h"
#include "setup_screenshots.h"
#include "ui/setup/migrationassistent.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTest>

using namespace orvik;
using namespace orvik::testing;

namespace {

class SetupWizard : public GlobalDMTest {
protected:
    void SetUp() override
    {
        GlobalDMTest::SetUp();
        // Takes out the pause between the setup steps, so that the runs do not wait needlessly. It
        // has to be set before a wizard starts its steps.
        TfoMigrationAssistent::SetStepPause(0);
        SetErrorBoxPresenter([this](QWidget*, const QString& t) { errors << t; });
    }
    void TearDown() override
    {
        // The presenter writes into this fixture's error list, so it is removed before the fixture
        // goes away.
        SetErrorBoxPresenter({});
        GlobalDMTest::TearDown();
    }

    // Types what a user types on pages 2 and 3 and goes to page 4.
    void fill(TfoMigrationAssistent& w, const QString& rootPassword, const QString& nr, const QString& password)
    {
        const TestServer s = server();
        // Expects a newly opened wizard: this first step leaves the welcome page, and from any
        // other page the texts would be typed for the wrong step.
        w.weiter();
        w.edRootUsername->setText(s.rootUser);
        w.edRootPassword->setText(rootPassword);
        w.edRootServer->setText(s.host);
        w.edRootPort->setText(QString::number(s.port));
        w.weiter();
        w.edSchulNr->setText(nr);
        // setText() does not emit editingFinished, and the wizard takes over the number on that
        // signal.
        emit w.edSchulNr->editingFinished();
        w.edSevranoPassword->setText(password);
        // Both fields get the same text, since page 3 keeps its next button disabled while they
        // differ.
        w.edSevranoPasswordRepeat->setText(password);
        w.weiter();
    }
    // Starts the setup and waits until it has run.
    bool run(TfoMigrationAssistent& w)
    {
        w.weiter();
        // qWaitFor keeps the event loop running, so the setup can proceed meanwhile. The end is
        // recognised by the button reading "beenden" and being enabled, which also happens after a
        // failed step. True therefore means finished, not successful; false means that 30 seconds
        // have passed.
        return QTest::qWaitFor([&] { return w.btnWeiter->text() == QStringLiteral("beenden") && w.btnWeiter->isEnabled(); },
                               30000);
    }

    QStringList errors;
};

TEST_F(SetupWizard, OpensOnTheWelcomePageWithTheDefaults)
{
    TfoMigrationAssistent w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sevrano9 Einrichtungsassistent"));
    EXPECT_EQ(w.currentPage(), TfoMigrationAssistent::pgWillkommen);
    // isHidden() tells whether the widget itself was hidden. It works here although the wizard is
    // not shown, where isVisible() would be false for every child.
    EXPECT_TRUE(w.btnZurueck->isHidden());
    EXPECT_EQ(w.edRootUsername->text(), QStringLiteral("root"));
    EXPECT_EQ(w.edRootServer->text(), QStringLiteral("localhost"));
    EXPECT_EQ(w.edRootPort->text(), QStringLiteral("3306"));
    EXPECT_EQ(w.edRootPassword->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(w.lblSchulNr->isHidden());

    w.weiter();
    EXPECT_FALSE(w.btnZurueck->isHidden());
    // Page 2 can be left without a root password or a connection test; neither was supplied here.
    w.weiter();
    // page 3: no next step without school number and matching passwords
    EXPECT_FALSE(w.btnWeiter->isEnabled());
    // typed letters do not get in; the reminder goes as soon as a digit is there
    QTest::keyClicks(w.edSchulNr, QStringLiteral("12ab"));
    // keyClicks sends real key events, so the field can turn letters away: of "12ab" just "12"
    // remains.
    EXPECT_EQ(w.edSchulNr->text(), QStringLiteral("12"));
    EXPECT_TRUE(w.lblSchulNr->isHidden());
    w.edSchulNr->clear();
    EXPECT_FALSE(w.lblSchulNr->isHidden());
    w.edSchulNr->setText(QStringLiteral("12345"));
    emit w.edSchulNr->editingFinished();
    EXPECT_TRUE(w.lblSchulNr->isHidden());
    EXPECT_EQ(w.edSevranoUser->text(), QStringLiteral("svrroot12345"));
    EXPECT_EQ(w.rbAlleBenutzer->text(), QStringLiteral("alle Linux-Benutzer"));
    EXPECT_EQ(w.rbLokalerBenutzer->text(), QStringLiteral("lokaler Linux-Benutzer"));
    EXPECT_EQ(GetSevranoInfoData().GetSchulNummer(), QStringLiteral("12345"));
    // The repeat is still empty, so "abc" counts as a mismatch until the same text is entered
    // there.
    w.edSevranoPassword->setText(QStringLiteral("abc"));
    EXPECT_FALSE(w.lblPasswortNichtIdentisch->isHidden());
    EXPECT_FALSE(w.btnWeiter->isEnabled());
    w.edSevranoPasswordRepeat->setText(QStringLiteral("abc"));
    EXPECT_TRUE(w.lblPasswortNichtIdentisch->isHidden());
    EXPECT_TRUE(w.btnWeiter->isEnabled());

    // The choice takes effect on the click, without going to the next page. The main ini file must
    // exist by then.
    w.rbLokalerBenutzer->click();
    EXPECT_EQ(tSevranoInfoData::GetInstallationsArt(), iaBenutzer);
    EXPECT_TRUE(QFileInfo::exists(tSevranoInfoData::getSevranoMainIniFile()));
    w.rbAlleBenutzer->click();
    EXPECT_EQ(tSevranoInfoData::GetInstallationsArt(), iaGlobal);

    // Two steps back lead from page 3 to the welcome page, where the back button is hidden again.
    w.zurueck();
    w.zurueck();
    EXPECT_TRUE(w.btnZurueck->isHidden());
}

TEST_F(SetupWizard, ConnectionTestShowsTheResult)
{
    ORVIK_REQUIRE_TEST_SERVER(server());
    TfoMigrationAssistent w;
    w.weiter();
    w.edRootServer->setText(server().host);
    w.edRootPort->setText(QString::number(server().port));
    // The wrong password is tried first, so the later "Verbindung OK" must come from the second
    // click.
    w.edRootPassword->setText(QStringLiteral("sicher-falsch"));
    w.btnVerbindungTesten->click();
    EXPECT_EQ(w.lblVerbindung->text(), QStringLiteral("Verbindung nicht OK"));
    w.edRootPassword->setText(server().rootPassword);
    w.btnVerbindungTesten->click();
    EXPECT_EQ(w.lblVerbindung->text(), QStringLiteral("Verbindung OK"));
}

TEST_F(SetupWizard, FreshServerIsSetUpAndTheNextStartIsSilent)
{
    ORVIK_REQUIRE_TEST_SERVER(server());
    // Declared outside the hook, which fills them by reference. They must outlive both TGlobalDM
    // objects below, as these share the same hooks.
    int wizards = 0;
    QStringList steps;
    QStringList listed;
    TGlobalDM::Hooks hooks;
    hooks.setupWizard = [&] {
        ++wizards;
        TfoMigrationAssistent w;
        w.show();
        fill(w, server().rootPassword, schoolNumber, QStringLiteral("Schul-Pw 1"));
        // The entries are copied while the wizard exists; it is gone once the hook returns, and
        // the comparison comes later.
        for (int i = 0; i < w.lstImport->count(); ++i)
            listed << w.lstImport->item(i)->text();
        EXPECT_EQ(w.btnWeiter->text(), QStringLiteral("Einrichtung beginnen"));
        EXPECT_TRUE(run(w));
        for (int i = 0; i < TfoMigrationAssistent::StepCount; ++i)
            steps << w.stepText(i);
        EXPECT_TRUE(w.edRootPassword->text().isEmpty()); // not kept after the setup
        // A picture that could not be written is missing from the list, so equality with PageCount
        // means that every page was saved.
        EXPECT_EQ(orvik::test::SaveWizardScreenshots(w, QStringLiteral("setup_wizard_fertig")).size(),
                  TfoMigrationAssistent::PageCount);
        // The button reads "beenden" after the run, so this step closes the wizard and sets the
        // result that the hook hands back.
        w.weiter();
        return w.result() == QDialog::Accepted;
    };
    hooks.warning = [&](const QString& t) { errors << t; };
    {
        // The inner scope destroys the first TGlobalDM before the second start is tried.
        TGlobalDM dm(hooks);
        ASSERT_TRUE(dm.GlobalDMCreate());
        EXPECT_TRUE(dm.connectionBaseDataDB().isOpen());
        EXPECT_EQ(dm.connectionBaseDataDB().userName(), QStringLiteral("svrroot") + schoolNumber);
        // the root access typed into the wizard stays for this run (the year
        // group's first open grants its read right with it, without asking)
        EXPECT_EQ(GetSevranoInfoData().GetMySQLRootPassword(), server().rootPassword);
    }
    EXPECT_EQ(wizards, 1);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Grundtabellen"), QStringLiteral("Ablage")}));
    // The whole list is compared, so a missing step, a changed order or an error text in any place
    // fails the test.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("Verbindung mit MySQL-Root erfolgreich aufgebaut."),
                                  QStringLiteral("Sevrano-MySQL-Benutzer erfolgreich angelegt."),
                                  QStringLiteral("Sevrano-Grunddatenbank angelegt"),
                                  QStringLiteral("Import der Jahrgänge abgeschlossen."),
                                  QStringLiteral("Einrichtung erfolgreich abgeschlossen")}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    const QStringList hosts =
        rootColumn(QStringLiteral("SELECT Host FROM mysql.user WHERE User = 'svrroot%1'").arg(schoolNumber));
    // Exactly one account may exist. The test stops otherwise, because hosts[0] is used in the
    // grant queries below.
    ASSERT_EQ(hosts.size(), 1);
    // The account must be bound to a host; '%' would let it log in from anywhere.
    EXPECT_NE(hosts[0], QStringLiteral("%"));
    // beside it the read-only account for SQL that users write
    const QStringList grants = rootColumn(
        QStringLiteral("SHOW GRANTS FOR 'sevrano_%1_abfrage'@'%2'").arg(schoolNumber, hosts[0]));
    // In a MySQL grant an underscore in the database name is a wildcard, hence the escaped \_ .
    // The last % stays a wildcard: with number 12345 the pattern covers sevrano_12345_jg2015 but
    // no database of another number.
    EXPECT_TRUE(grants.join(u'\n').contains(QStringLiteral("GRANT SELECT, CREATE TEMPORARY TABLES, SHOW VIEW ON `sevrano\\_%1\\_jg%`.*")
                                                 .arg(schoolNumber)))
        << grants.join(u'\n').toStdString();
    // and the account for queries that change rows
    const QStringList changeGrants = rootColumn(
        QStringLiteral("SHOW GRANTS FOR 'sevrano_%1_aendern'@'%2'").arg(schoolNumber, hosts[0]));
    // This account has INSERT, UPDATE and DELETE on the same databases, where the one above can
    // just read and use temporary tables.
    EXPECT_TRUE(changeGrants.join(u'\n').contains(
        QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES ON `sevrano\\_%1\\_jg%`.*").arg(schoolNumber)))
        << changeGrants.join(u'\n').toStdString();

    resetState();
    TZeqIni::SetSearchFolders({path("zeq")});
    TGlobalDM second(hooks);
    ASSERT_TRUE(second.GlobalDMCreate());
    // The count is still 1 after the second start, so the stored access data was enough and the
    // hook was not called.
    EXPECT_EQ(wizards, 1);
}

TEST_F(SetupWizard, ExistingAccountNeedsAFiveCharacterSchoolNumber)
{
    ORVIK_REQUIRE_TEST_SERVER(server());
    QString nr;
    // Four characters make the number one too short. The literal holds 36 characters and
    // bounded(36) yields 0 to 35, so its closing null is not picked. The random choice makes a
    // clash with an account already on the server unlikely.
    for (int i = 0; i < 4; ++i)
        nr += QLatin1Char("abcdefghijklmnopqrstuvwxyz0123456789"[QRandomGenerator::global()->bounded(36)]);
    const QString account = QStringLiteral("svrroot") + nr;
    // The account has to exist before the wizard runs, so that the second step meets it.
    root(QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY 'alt'").arg(account));
    TfoMigrationAssistent w;
    fill(w, server().rootPassword, nr, QStringLiteral("neu"));
    EXPECT_TRUE(run(w));
    EXPECT_EQ(w.stepState(0), TfoMigrationAssistent::stOk);
    // Step indexes start at 0: the connection succeeds, creating the user fails, and the step
    // after it stays stNone because it was not started.
    EXPECT_EQ(w.stepState(1), TfoMigrationAssistent::stFailed);
    EXPECT_EQ(w.stepText(1), QStringLiteral("Keine oder falsche Schulnummer eingetragen."));
    EXPECT_EQ(w.stepState(2), TfoMigrationAssistent::stNone);
    // The checks above are EXPECTs, which do not end the test, so a failed one still lets the
    // account be dropped.
    root(QStringLiteral("DROP USER '%1'@'127.0.0.1'").arg(account));
}

TEST_F(SetupWizard, WrongRootPasswordStopsAtTheFirstStep)
{
    ORVIK_REQUIRE_TEST_SERVER(server());
    TfoMigrationAssistent w;
    fill(w, QStringLiteral("sicher-falsch"), schoolNumber, QStringLiteral("pw"));
    EXPECT_TRUE(run(w));
    EXPECT_EQ(w.stepText(0), QStringLiteral("Verbindung fehlgeschlagen."));
    EXPECT_EQ(w.stepState(1), TfoMigrationAssistent::stNone);
    // Checked on the server itself: stopping at the first step must not leave an account behind.
    EXPECT_TRUE(rootColumn(QStringLiteral("SELECT Host FROM mysql.user WHERE User = 'svrroot%1'").arg(schoolNumber)).isEmpty());
}

TEST_F(SetupWizard, LegacyYearGroupFoldersAreListedAndAllCanBeTicked)
{
    QDir().mkpath(path("alt/jg2015"));
    QDir().mkpath(path("alt/jg2016"));
    // The folder named Ablage must not add a row: two fixed entries plus 2015 and 2016 make the
    // four expected below.
    QDir().mkpath(path("alt/Ablage"));
    TfoMigrationAssistent::SetFolderChooser([this](QWidget*, const QString&) { return path("alt"); });
    TfoMigrationAssistent w;
    fill(w, QStringLiteral("x"), QStringLiteral("12345"), QStringLiteral("pw"));
    EXPECT_EQ(w.lstImport->count(), 2);
    // This click switches the box on while there are no year groups. The folders read next still
    // arrive unticked, the second click switches the box off, and the third one ticks both years.
    w.cbAlleJahrgaenge->click(); // nothing to tick
    w.btnVerzeichnis->click();
    // Cleared before the ASSERT, which could leave the test early. The chooser is static and its
    // lambda holds this.
    TfoMigrationAssistent::SetFolderChooser({});
    ASSERT_EQ(w.lstImport->count(), 4);
    EXPECT_EQ(w.lstImport->item(2)->text(), QStringLiteral("2015"));
    EXPECT_EQ(w.lstImport->item(3)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w.lstImport->item(0)->checkState(), Qt::Checked);
    w.cbAlleJahrgaenge->click(); // off again
    EXPECT_EQ(w.lstImport->item(2)->checkState(), Qt::Unchecked);
    w.cbAlleJahrgaenge->click();
    EXPECT_EQ(w.lstImport->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(w.lstImport->item(3)->checkState(), Qt::Checked);
}

TEST_F(SetupWizard, AFailedExistenceCheckIsShownNotTakenForAbsence)
{
    ORVIK_REQUIRE_TEST_SERVER(server());
    TfoMigrationAssistent w;
    fill(w, QStringLiteral("sicher-falsch"), QStringLiteral("12345"), QStringLiteral("pw"));
    // Reaching page 4 triggers the check, and the wrong password makes it fail. The text is
    // compared by its beginning, as the server's reason follows it.
    EXPECT_TRUE(w.lblPruefungFehler->text().startsWith(
        QStringLiteral("Es konnte nicht geprüft werden, ob die Datenbanken schon vorhanden sind: ")))
        << w.lblPruefungFehler->text().toStdString();
    // The reason is shown to the user, so the typed password must not appear in it.
    EXPECT_FALSE(w.lblPruefungFehler->text().contains(QStringLiteral("sicher-falsch")));
    EXPECT_EQ(w.lstImport->item(0)->text(), QStringLiteral("Grundtabellen"));
    w.show();
    EXPECT_FALSE(orvik::test::SaveWizardScreenshots(w, QStringLiteral("setup_existence_check_failed")).isEmpty());

    // The counterpart with the right password: an empty label shows that the message belongs to
    // the failure.
    TfoMigrationAssistent ok;
    fill(ok, server().rootPassword, QStringLiteral("12345"), QStringLiteral("pw"));
    EXPECT_EQ(ok.lblPruefungFehler->text(), QString());
}

TEST_F(SetupWizard, PagesCanBeSavedAsPictures)
{
    TfoMigrationAssistent w;
    w.show();
    const QStringList files = orvik::test::SaveWizardScreenshots(w, QStringLiteral("setup_wizard"));
    ASSERT_EQ(files.size(), TfoMigrationAssistent::PageCount);
    for (const QString& f : files) {
        // Reads the file back from disk, so an unreadable picture is noticed even though saving
        // reported success.
        const QImage img(f);
        EXPECT_FALSE(img.isNull()) << f.toStdString();
        EXPECT_GT(img.width(), 300);
    }
    // The helper walked through all tabs and must have returned to the one it started from.
    EXPECT_EQ(w.currentPage(), TfoMigrationAssistent::pgWillkommen);

    // the wizard shows its five steps and stays on the welcome page
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sevrano9 Einrichtungsassistent"));
    const char* tabs[] = {"1. Willkommen", "2. MySQL Root Einrichtung", "3. MySQL Sevrano User Einrichtung",
                          "4. Einrichten", "5. Fertigstellen"};
    ASSERT_EQ(w.pages()->count(), TfoMigrationAssistent::PageCount);
    for (int i = 0; i < TfoMigrationAssistent::PageCount; ++i)
        EXPECT_EQ(w.pages()->tabText(i), QString::fromUtf8(tabs[i]));
    EXPECT_EQ(w.pages()->currentIndex(), TfoMigrationAssistent::pgWillkommen);
    EXPECT_EQ(w.btnWeiter->text(), QStringLiteral("weiter"));
    EXPECT_TRUE(w.btnWeiter->isEnabled());
    // isVisible() can be used here because the wizard was shown at the start of the test.
    EXPECT_TRUE(w.btnWeiter->isVisible());
    EXPECT_FALSE(w.btnZurueck->isVisible());
}

} // namespace
