#pragma once

#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/mysqldbtoolssevrano.h"
#include "data/sevranodatabasenames.h"
#include "data/usermessages.h"
#include "globaldmfixture.h"
#include "testnames.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/notificationreceiver.h"

#include <QCoreApplication>

#include <memory>

namespace orvik::testing {

// A receiver that writes "name:code" into a shared journal; it can be made
// to fail on one code.
class JournalReceiver : public NotificationReceiver {
public:
    JournalReceiver(QString name, QStringList* journal, int failOn = 0)
        : m_name(std::move(name)), m_journal(journal), m_failOn(failOn) {}
    void dispatchNotification(int code) override
    {
        m_journal->append(m_name + u':' + QString::number(code));
        if (code == m_failOn)
            throw Exception(QStringLiteral("%1 verweigert").arg(m_name));
    }

private:
    QString m_name;
    QStringList* m_journal;
    int m_failOn;
};

class CollectingMessages : public UserMessages {
public:
    CollectingMessages() { setUserMessages(this); }
    ~CollectingMessages() override { setUserMessages(nullptr); }
    void ShowInformation(const QString&, const QString& text) override { texts << text; }
    void ShowWarning(const QString&, const QString& text) override { texts << text; }
    void ShowError(const QString& text) override { texts << text; }
    QStringList texts;
};

// A maker-wide installation on the test server with the global and the info
// data module; year groups are made with a tools object of their own.
class LifecycleTest : public GlobalDMTest {
protected:
    void SetUp() override
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "data_tests";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv); // lives until the program ends
        }
        GlobalDMTest::SetUp();
        ORVIK_REQUIRE_TEST_SERVER(server());
        writeZeqIni(server().rootPassword);
        TGlobalDM::Hooks h;
        h.question = [this](const QString& t) {
            questions << t;
            return answerYes;
        };
        h.questionYesNoCancel = [this](const QString& title, const QString&) {
            questions << title;
            return answer3;
        };
        h.questionYesNoAll = [this](const QString& t) {
            questions << t;
            return answerAll;
        };
        h.progress = [this](const QString& t, int) { progress << t; };
        h.warning = [this](const QString& t) { messages.texts << t; };
        h.processEvents = [] { QCoreApplication::processEvents(); };
        dm = std::make_unique<TGlobalDM>(h);
        ASSERT_TRUE(dm->GlobalDMCreate());
        info = std::make_unique<TInfoDM>(dm->infoDMContext(), nullptr);
        dm->setInfoDMModule(info.get());
        info->InfoDMCreate();
        messages.texts.clear();
    }
    void TearDown() override
    {
        if (dm) {
            try {
                dm->SchliesseJahrgang();
            } catch (...) {
                // tear-down after a failed test: the next fixture starts on a fresh server state
            }
        }
        info.reset();
        dm.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("lifecycle_tools"));
        GlobalDMTest::TearDown();
    }

    QString jgDb(int n) const { return QStringLiteral("sevrano_%1_jg%2").arg(schoolNumber).arg(n); }

    // The example year group (schema 17, no data version) as number n: a
    // copy of the server's template of the freshly created one.
    void createExample(int n)
    {
        tSevranoInfoData& i = GetSevranoInfoData();
        TSevranoInfoDatabaseNames names(i);
        const QString target = names.jahrgangDBName(n);
        ASSERT_TRUE(rootColumn(QStringLiteral("SHOW DATABASES LIKE '%1'").arg(target)).isEmpty()) << target.toStdString();
        ToolsFixture::beispielVorlage(server(), false).copyTo(target);
    }
    // Year group n opened in the global module without questions.
    void openYearGroup(int n)
    {
        dm->setAktJahrgang(n);
        dm->OeffneJahrgang(nullptr, true);
        ASSERT_TRUE(dm->isJahrgOffen());
    }
    // The example year group made as number n and opened.
    void openExample(int n)
    {
        createExample(n);
        openYearGroup(n);
    }
    // The first pupils of year group n that have course choices, by number.
    QStringList pupilsWithChoices(int n, int count)
    {
        return rootColumn(QStringLiteral("SELECT s.SchuelerNr FROM `%1`.schueler s WHERE EXISTS (SELECT 1 FROM "
                                         "`%1`.sld d WHERE d.SchuelerNr = s.SchuelerNr) ORDER BY s.SchuelerNr LIMIT %2")
                              .arg(jgDb(n))
                              .arg(count));
    }
    QString infoValue(int n, const QString& key)
    {
        const QStringList v =
            rootColumn(QStringLiteral("SELECT Memo1 FROM `%1`.info WHERE KeyValue = '%2'").arg(jgDb(n), key));
        return v.value(0);
    }

    CollectingMessages messages;
    std::unique_ptr<TGlobalDM> dm;
    std::unique_ptr<TInfoDM> info;
    QStringList questions;
    QStringList progress;
    bool answerYes = false;
    DlgAntwort answer3 = DlgAntwort::Nein;
    DlgAntwort answerAll = DlgAntwort::JaAlle;
};

} // namespace orvik::testing
