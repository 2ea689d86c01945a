#include "app/jahrgangsstart.h"
#include "app/orvikprogram.h"
#include "app/programstart.h"

#include "data/dmrecht.h"
#include "data/globaldm.h"
#include "data/mysqldbtoolssevrano.h"
#include "data/sevranodatabasenames.h"
#include "data/zeqloginmodel.h"
#include "data/tests/globaldmfixture.h"
#include "platform/settings/userregistry.h"
#include "platform/ui/progressform.h"
#include "ui/jahrgang/aktjahrgangdlg.h"
#include "ui/login/formbenutzeranmeldenbase.h"
#include "ui/main/kopfform.h"
#include "ui/main/simpleloadscreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "appscreenshot.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {


// What one run of the program showed.
struct Lauf {
    int exitCode = -1;
    QStringList boxen;          // texts of the message boxes, in order
    QStringList hinterFortschritt; // boxes shown while a progress window was on screen
    bool hauptfenster = false;  // the main window was on screen
    bool jahrgangOffen = false;
    bool jahrgangDlgVorne = false; // the year-group window was shown with the focus
    int jahrgang = -1;
};

// Runs the real program block: the login dialog gets the initial
// credentials, every message box is answered ("Nein" or its default) once
// the splash window is gone (so that it goes while a box is open), and the
// program ends when the main window is idle.
Lauf starteProgramm(const QString& name)
{
    Lauf lauf;
    QElapsedTimer seit;
    seit.start();
    QTimer treiber;
    treiber.setInterval(20);
    bool fertig = false;
    bool bereit = false;
    QObject::connect(&treiber, &QTimer::timeout, [&] {
        const QWidgetList fenster = QApplication::topLevelWidgets();
        const bool splashDa = std::any_of(fenster.cbegin(), fenster.cend(), [](QWidget* w) {
            return qobject_cast<TSimpleLoadScreen*>(w) && w->isVisible();
        });
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (splashDa && seit.elapsed() < 4000)
                return;
            lauf.boxen << box->text();
            if (std::any_of(fenster.cbegin(), fenster.cend(),
                            [](QWidget* w) { return qobject_cast<TProgressForm*>(w) && w->isVisible(); }))
                lauf.hinterFortschritt << box->text();
            orvik::testing::saveScreenshot(box, name + QStringLiteral("_box%1").arg(lauf.boxen.size()));
            // "Nein" to a backup before a conversion, else the default
            QAbstractButton* b = box->button(QMessageBox::No);
            if (!b)
                b = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
            b->click();
            return;
        }
        if (auto* login = qobject_cast<TFormBenutzerAnmeldenBase*>(modal)) {
            login->edtUsername->setText(QStringLiteral("admin"));
            login->edtPassword->setText(TdmRecht::DefaultInitialPasswort);
            login->btnOk->click();
            return;
        }
        if (modal && seit.elapsed() > 20000 && !fertig) {
            ADD_FAILURE() << "unexpected window " << modal->metaObject()->className() << " "
                          << modal->windowTitle().toStdString();
            fertig = true;
            QApplication::exit(3);
            return;
        }
        if (modal || fertig)
            return;
        TKopfForm* kopf = KopfForm();
        if (!kopf || !kopf->isVisible() || !kopf->Timer1->isActive()) {
            bereit = false;
            return;
        }
        // one tick more: what the start posted has run by then
        if (!bereit) {
            bereit = true;
            return;
        }
        fertig = true;
        lauf.hauptfenster = true;
        lauf.jahrgangOffen = GlobalDM() && GlobalDM()->isJahrgOffen();
        lauf.jahrgang = GlobalDM() ? GlobalDM()->AktJahrgang() : -1;
        TAktJahrgangDlg* dlg = TAktJahrgangDlg::Instance();
        QWidget* fokus = QApplication::focusWidget();
        lauf.jahrgangDlgVorne = dlg && dlg->isVisible() && fokus && (fokus == dlg || dlg->isAncestorOf(fokus));
        orvik::testing::saveScreenshot(kopf, name);
        // past the closing question of a due backup: the loop just ends
        QTimer::singleShot(0, [] { QApplication::exit(0); });
    });
    treiber.start();
    lauf.exitCode = TOrvikProgram::Run();
    return lauf;
}

class ProgramRun : public orvik::testing::GlobalDMTest {
protected:
    void SetUp() override
    {
        orvik::testing::GlobalDMTest::SetUp();
        ASSERT_TRUE(server().isConfigured()) << "no test database server (ORVIK_DB_* not set)";
        writeZeqIni(server().rootPassword);
        TUserRegistry::Write(QStringLiteral("Letzte Einstellungen"), QStringLiteral("letzter_jahrgang"), 1612);
    }
    void TearDown() override
    {
        GetZeqLoginModel().SetLoggedInUserID(0);
        GetZeqLoginModel().UserIsActive = false;
        if (server().isConfigured())
            grantAll();
        orvik::testing::GlobalDMTest::TearDown();
    }
    void createYearGroup()
    {
        TSevranoInfoDatabaseNames names(GetSevranoInfoData());
        tMySQLDBToolsSevrano tools(names, QStringLiteral("run_tools"), true, server().port, server().host,
                                   server().rootPassword, server().rootUser);
        ASSERT_TRUE(tools.createNewJahrgang(1612));
        QSqlDatabase::removeDatabase(QStringLiteral("run_tools"));
    }
    QString jgDb() const { return QStringLiteral("sevrano_%1_jg1612").arg(schoolNumber); }
    QString account() const { return QStringLiteral("svrroot") + schoolNumber; }
    QStringList hosts()
    {
        return rootColumn(QStringLiteral("SELECT Host FROM mysql.user WHERE User = '%1'").arg(account()));
    }
    // The program's account keeps its rights on the base data and the
    // archive but loses those on the year groups.
    void revokeYearGroups()
    {
        for (const QString& h : hosts()) {
            const QString who = QStringLiteral("'%1'@'%2'").arg(account(), h);
            root(QStringLiteral("REVOKE ALL PRIVILEGES ON `sevrano\\_%1\\_%`.* FROM %2").arg(schoolNumber, who));
            TSevranoInfoDatabaseNames names(GetSevranoInfoData());
            for (const QString& db : {names.baseDataDBName(), names.ablageDBName()})
                root(QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO %2").arg(db, who));
        }
        m_revoked = true;
    }
    void grantAll()
    {
        if (!m_revoked)
            return;
        for (const QString& h : hosts())
            root(QStringLiteral("GRANT ALL PRIVILEGES ON `sevrano\\_%1\\_%`.* TO '%2'@'%3'")
                     .arg(schoolNumber, account(), h));
        m_revoked = false;
    }
    bool m_revoked = false;
};

TEST_F(ProgramRun, StartsWithTheLastYearGroupAndWithoutItWhenItCannotBeOpened)
{
    createYearGroup();
    // first start of an installation: the first-start message while the
    // splash window goes, then the last year group
    Lauf erster = starteProgramm(QStringLiteral("start_jahrgang_vorhanden"));
    EXPECT_EQ(erster.exitCode, 0);
    EXPECT_TRUE(erster.hauptfenster);
    EXPECT_TRUE(erster.jahrgangOffen);
    EXPECT_EQ(erster.jahrgang, 1612);
    ASSERT_FALSE(erster.boxen.isEmpty());
    EXPECT_TRUE(erster.boxen.first().startsWith(QStringLiteral("Beachten Sie die neue Benutzerverwaltung.")));
    // the conversion of the new year group ends with its message, without its progress
    EXPECT_TRUE(erster.boxen.contains(QStringLiteral("Konvertierung erfolgreich abgeschlossen.")));
    EXPECT_FALSE(erster.hinterFortschritt.contains(QStringLiteral("Konvertierung erfolgreich abgeschlossen.")));

    // the same year group again (the start that used to abort)
    Lauf zweiter = starteProgramm(QStringLiteral("start_jahrgang_wieder"));
    EXPECT_EQ(zweiter.exitCode, 0);
    EXPECT_TRUE(zweiter.jahrgangOffen);
    EXPECT_TRUE(zweiter.boxen.isEmpty()) << zweiter.boxen.join(u'\n').toStdString();

    struct Fall {
        const char* name;
        std::function<void()> vorher;
    };
    const Fall faelle[] = {
        {"start_jahrgang_ohne_rechte", [this] { revokeYearGroups(); }},
        {"start_jahrgang_beschaedigt", [this] { grantAll(); root(QStringLiteral("DROP TABLE `%1`.info").arg(jgDb())); }},
        {"start_jahrgang_geloescht", [this] { root(QStringLiteral("DROP DATABASE `%1`").arg(jgDb())); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorher();
        TUserRegistry::Write(QStringLiteral("Letzte Einstellungen"), QStringLiteral("letzter_jahrgang"), 1612);
        Lauf lauf = starteProgramm(QString::fromLatin1(f.name));
        EXPECT_EQ(lauf.exitCode, 0);
        EXPECT_TRUE(lauf.hauptfenster);
        EXPECT_FALSE(lauf.jahrgangOffen);
        EXPECT_EQ(lauf.jahrgang, 0);
        ASSERT_EQ(lauf.boxen.size(), 1) << lauf.boxen.join(u'\n').toStdString();
        EXPECT_TRUE(lauf.boxen.first().startsWith(QStringLiteral("Der Jahrgang 1612 kann nicht geöffnet werden.")))
            << lauf.boxen.first().toStdString();
        EXPECT_TRUE(lauf.jahrgangDlgVorne);
    }
}

} // namespace

#include "data/tests/infodm_fixture.h"
#include "ui/backup/datensicherungbefehl.h"
#include "ui/backup/formdatensicherungauswahl.h"

namespace {

// The backup commands of the main window, without and with a year group.
class BackupCommand : public ProgramRun {
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        // without a server the login below would wait for ever
        if (HasFatalFailure())
            return;
        TProgramStart::SetUseMessageBoxes(false);
        prompt.attempts = {{QStringLiteral("admin"), TdmRecht::DefaultInitialPasswort}};
        kopf.reset(TProgramStart::CreateMainWindow(&prompt));
        ASSERT_NE(kopf, nullptr) << messages.texts.join(u'\n').toStdString();
        messages.texts.clear();
    }
    void TearDown() override
    {
        kopf.reset();
        TProgramStart::DestroyDataModules();
        TProgramStart::SetUseMessageBoxes(true);
        ProgramRun::TearDown();
    }
    QStringList jahrgangNullDatenbanken()
    {
        return rootColumn(QStringLiteral("SHOW DATABASES LIKE 'sevrano\\_%1\\_jg0%'").arg(schoolNumber));
    }
    orvik::testing::RecordingMessages messages;
    orvik::testing::ScriptedPrompt prompt;
    std::unique_ptr<TKopfForm> kopf;
};

TEST_F(BackupCommand, NothingRunsWithoutAYearGroupAndAFailedReopenIsShown)
{
    GlobalDM()->setAktJahrgang(0);
    for (TDatensicherungBefehl befehl :
         {TDatensicherungBefehl::Save, TDatensicherungBefehl::RestorePlanungsdaten}) {
        messages.texts.clear();
        DatensicherungAusfuehren(kopf.get(), befehl);
        EXPECT_EQ(messages.texts, QStringList{KeinJahrgangText()});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_TRUE(jahrgangNullDatenbanken().isEmpty());

    // the year group vanishes while the backup's choice is open
    createYearGroup();
    // only the schema is converted here, without questions
    root(QStringLiteral("REPLACE INTO `%1`.info (KeyValue, Memo1) VALUES ('DatenVersionInternal', '6')").arg(jgDb()));
    GlobalDM()->setAktJahrgang(1612);
    GlobalDM()->OeffneJahrgang(nullptr, true);
    ASSERT_TRUE(GlobalDM()->isJahrgOffen());
    messages.texts.clear();
    bool gefragt = false;
    QTimer treiber;
    treiber.setInterval(20);
    QObject::connect(&treiber, &QTimer::timeout, [&] {
        if (auto* auswahl = qobject_cast<TFormDatensicherungAuswahl*>(QApplication::activeModalWidget())) {
            gefragt = true;
            orvik::testing::saveScreenshot(auswahl, QStringLiteral("datensicherung_auswahl"));
            root(QStringLiteral("DROP DATABASE `%1`").arg(jgDb()));
            auswahl->reject();
        }
    });
    treiber.start();
    DatensicherungAusfuehren(kopf.get(), TDatensicherungBefehl::Save);
    treiber.stop();
    EXPECT_TRUE(gefragt);
    EXPECT_FALSE(GlobalDM()->isJahrgOffen());
    QCoreApplication::processEvents(); // the reopen command of the main window
    EXPECT_EQ(GlobalDM()->AktJahrgang(), 0);
    ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join(u'\n').toStdString();
    EXPECT_EQ(messages.texts[0], TJahrgangsStart::NichtGeoeffnetText(1612, QString::fromUtf8(TGlobalDM::JahrgangFehltMessage)));
    EXPECT_TRUE(TAktJahrgangDlg::Instance() && TAktJahrgangDlg::Instance()->isVisible());
    EXPECT_TRUE(WiederoeffnenFehlerText(1612, QStringLiteral("weg")).startsWith(
        QStringLiteral("Der Jahrgang 1612 konnte nach der Datensicherung nicht wieder geöffnet werden:\nweg")));
}

} // namespace
