/*
 * Checks how a notification code reaches the hooks of TGeneralDM and in which order modules are
 * called. LoggingDM overrides the hooks and writes its name and the hook to g_log, which its
 * instances share, so the order across modules can be read from one list. A module without an
 * owner registers itself in ApplicationComponents and is reached by a broadcast; an owned one is
 * reached through its owner. The tests that read g_log clear it right before the call they check.
 */
#include "data/generaldm.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace orvik;

namespace {

QStringList g_log;

class LoggingDM : public TGeneralDM {
public:
    LoggingDM(QString name, NotificationComponent* owner = nullptr) : TGeneralDM(owner), m_name(std::move(name)) {}
    // The entry is written before the exception, so a refusing module still shows up in the log.
    void QueryCloseJahrgang() override { note(QStringLiteral("QueryCloseJahrgang")); if (refuseClose) throw std::runtime_error("nein"); }
    void CloseJahrgang() override { note(QStringLiteral("CloseJahrgang")); }
    void OpenJahrgang() override { note(QStringLiteral("OpenJahrgang")); }
    void JahrgangChanged() override { note(QStringLiteral("JahrgangChanged")); }
    void CheckAlleSchueler() override { note(QStringLiteral("CheckAlleSchueler")); }
    void ZeitpunktChanged() override { note(QStringLiteral("ZeitpunktChanged")); }
    void SchuelerDataChanged() override { note(QStringLiteral("SchuelerDataChanged")); }
    void QueryCloseForPPEditor() override { note(QStringLiteral("QueryCloseForPPEditor")); }
    void CloseForPPEditor() override { note(QStringLiteral("CloseForPPEditor")); }
    void PPEditorClosed() override { note(QStringLiteral("PPEditorClosed")); }
    void CheckStaendeChanged() override { note(QStringLiteral("CheckStaendeChanged")); }
    void BelBeruecksichtigungChanged() override { note(QStringLiteral("BelBeruecksichtigungChanged")); }
    void SchuelerFilterChanged() override { note(QStringLiteral("SchuelerFilterChanged")); }
    void KWStateChanged() override { note(QStringLiteral("KWStateChanged")); }
    void QueryCloseKW() override { note(QStringLiteral("QueryCloseKW")); }
    void CloseKW() override { note(QStringLiteral("CloseKW")); }
    bool refuseClose = false;

private:
    void note(const QString& hook) { g_log << m_name + QLatin1Char('.') + hook; }
    QString m_name;
};

TEST(TGeneralDM, EveryCodeCallsItsHook)
{
    // One row for each hook that LoggingDM overrides. A new hook needs an override there and a row
    // here, otherwise it goes unchecked.
    const std::pair<int, const char*> cases[] = {
        {msgQueryCloseJahrgang, "QueryCloseJahrgang"}, {msgCloseJahrgang, "CloseJahrgang"},
        {msgOpenJahrgang, "OpenJahrgang"}, {msgJahrgangChanged, "JahrgangChanged"},
        {msgCheckAlleSchueler, "CheckAlleSchueler"}, {msgZeitpunktChanged, "ZeitpunktChanged"},
        {msgSchuelerDataChanged, "SchuelerDataChanged"}, {msgQueryCloseForPPEditor, "QueryCloseForPPEditor"},
        {msgCloseForPPEditor, "CloseForPPEditor"}, {msgPPEditorClosed, "PPEditorClosed"},
        {msgCheckStaendeChanged, "CheckStaendeChanged"}, {msgBelBeruecksichtigungChanged, "BelBeruecksichtigungChanged"},
        {msgSchuelerFilterChanged, "SchuelerFilterChanged"}, {msgKWStateChanged, "KWStateChanged"},
        {msgQueryCloseKW, "QueryCloseKW"}, {msgCloseKW, "CloseKW"},
    };
    LoggingDM dm(QStringLiteral("dm"));
    for (const auto& [code, hook] : cases) {
        g_log.clear();
        dm.dispatchNotification(code);
        // The whole list is compared, so a second call or a call to a wrong hook fails as well as
        // a missing one. The code is printed to find the row.
        EXPECT_EQ(g_log, QStringList{QStringLiteral("dm.") + QLatin1String(hook)}) << code;
    }
    g_log.clear();
    // These two codes belong to none of the logged hooks and have to pass without a call.
    dm.dispatchNotification(msgUpdateKW);
    dm.dispatchNotification(msgDialogHook2028);
    EXPECT_TRUE(g_log.isEmpty());
}

TEST(TGeneralDM, OwnedModulesBeforeOrAfterTheHook)
{
    LoggingDM parent(QStringLiteral("p"));
    LoggingDM first(QStringLiteral("c1"), &parent);
    LoggingDM second(QStringLiteral("c2"), &parent);
    // Owned modules must not be in the application's list; a broadcast would otherwise reach them
    // twice, directly and through the parent.
    EXPECT_EQ(ApplicationComponents::instance().indexOf(&first), -1);
    EXPECT_GE(ApplicationComponents::instance().indexOf(&parent), 0);

    g_log.clear();
    parent.dispatchNotification(msgCloseJahrgang);
    // Closing goes backwards: the module created last is first and the parent is last, so the
    // parent is still open while its modules close.
    EXPECT_EQ(g_log, (QStringList{"c2.CloseJahrgang", "c1.CloseJahrgang", "p.CloseJahrgang"}));
    g_log.clear();
    parent.dispatchNotification(msgOpenJahrgang);
    // Opening is the exact reverse, so the modules find their parent already open.
    EXPECT_EQ(g_log, (QStringList{"p.OpenJahrgang", "c1.OpenJahrgang", "c2.OpenJahrgang"}));
}

TEST(TGeneralDM, RefusalStopsTheCloseBeforeAnythingCloses)
{
    LoggingDM a(QStringLiteral("a"));
    LoggingDM b(QStringLiteral("b"));
    LoggingDM c(QStringLiteral("c"));
    b.refuseClose = true;
    g_log.clear();
    auto& app = ApplicationComponents::instance();
    EXPECT_THROW(app.broadcast(msgQueryCloseJahrgang), std::runtime_error);
    // The broadcast starts with the module registered last. c agrees, b logs its call and throws,
    // and the exception leaves broadcast, so a is not asked any more.
    EXPECT_EQ(g_log, (QStringList{"c.QueryCloseJahrgang", "b.QueryCloseJahrgang"}));
}

TEST(TGeneralDM, UnregistersWhenDestroyed)
{
    auto& app = ApplicationComponents::instance();
    // The list belongs to the whole process and may already hold entries, so the test compares
    // with the count at the start and not with 0.
    const int before = app.count();
    {
        LoggingDM a(QStringLiteral("a"));
        EXPECT_EQ(app.count(), before + 1);
    }
    EXPECT_EQ(app.count(), before);
}

} // namespace
