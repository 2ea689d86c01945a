/*
 * Exercises how ApplicationComponents passes codes to registered components and commands to its
 * target. Recorder objects append each code they get to the shared g_log and may then run a hook
 * or throw, so one joined string shows who was reached, in which order and where a walk ended. The
 * registry outlives the single test, so the fixture empties the log beforehand and takes its
 * components out afterwards.
 */
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace orvik;

namespace {

QStringList g_log;

// Logs "<name>:<code>"; throws for the codes it refuses.
class Recorder : public NotificationComponent {
public:
    explicit Recorder(QString name, QList<int> refuse = {}) : m_name(std::move(name)), m_refuse(std::move(refuse)) {}
    QString m_name;
    QList<int> m_refuse;
    // Runs after the entry is logged and before the refusal check, so a component that throws
    // still shows in the log.
    std::function<void(int)> onHook;

protected:
    void notificationHook(int code) override
    {
        g_log << QStringLiteral("%1:%2").arg(m_name).arg(code);
        if (onHook)
            onHook(code);
        if (m_refuse.contains(code))
            throw std::runtime_error(m_name.toStdString() + " verweigert");
    }
};

class Notifications : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // The registry is given plain pointers, so each component is taken out before owned destroys
    // it.
    void TearDown() override
    {
        for (auto& r : owned)
            ApplicationComponents::instance().remove(r.get());
        owned.clear();
    }
    // Creates, registers and returns a component; owned keeps it alive. The order of the calls is
    // the registration order that the tests compare against.
    Recorder* make(const QString& name, QList<int> refuse = {})
    {
        owned.push_back(std::make_unique<Recorder>(name, refuse));
        ApplicationComponents::instance().add(owned.back().get());
        return owned.back().get();
    }
    static QString log() { return g_log.join(QLatin1Char(' ')); }

    std::vector<std::unique_ptr<Recorder>> owned;
};

struct OrderCase {
    int code;
    bool lastToFirst;
};

TEST_F(Notifications, EachCodeGoesInItsOrder)
{
    const OrderCase cases[] = {
        {msgQueryCloseJahrgang, true}, {msgCloseJahrgang, true}, {msgJahrgangChanged, true},
        {msgZeitpunktChanged, true}, {msgSchuelerDataChanged, true}, {msgCheckAlleSchueler, true},
        {msgQueryCloseForPPEditor, true}, {msgCloseForPPEditor, true}, {msgKWStateChanged, true},
        {msgQueryCloseKW, true}, {msgCloseKW, true},
        {msgOpenJahrgang, false}, {msgCheckStaendeChanged, false}, {msgBelBeruecksichtigungChanged, false},
        {msgSchuelerFilterChanged, false}, {msgPPEditorClosed, false}, {msgUpdateKW, false},
    };
    make(QStringLiteral("a"));
    make(QStringLiteral("b"));
    make(QStringLiteral("c"));
    // With a, b, c registered, a true entry expects "c b a" and a false one "a b c"; the log is
    // emptied so that each code stands alone.
    for (const OrderCase& c : cases) {
        g_log.clear();
        ApplicationComponents::instance().broadcast(c.code);
        const QString want = c.lastToFirst ? QStringLiteral("c:%1 b:%1 a:%1").arg(c.code)
                                           : QStringLiteral("a:%1 b:%1 c:%1").arg(c.code);
        EXPECT_EQ(log(), want) << c.code;
    }
}

TEST_F(Notifications, SenderIsLeftOut)
{
    make(QStringLiteral("a"));
    Recorder* b = make(QStringLiteral("b"));
    make(QStringLiteral("c"));
    ApplicationComponents::instance().broadcast(msgCloseJahrgang, b);
    EXPECT_EQ(log(), QStringLiteral("c:2025 a:2025"));
}

TEST_F(Notifications, RefusalOfQueryCloseStopsTheWalk)
{
    make(QStringLiteral("a"));
    make(QStringLiteral("b"), {msgQueryCloseJahrgang});
    make(QStringLiteral("c"));
    EXPECT_THROW(ApplicationComponents::instance().broadcast(msgQueryCloseJahrgang), std::runtime_error);
    // c agrees, b throws, and a is not asked any more.
    EXPECT_EQ(log(), QStringLiteral("c:2024 b:2024"));
}

TEST_F(Notifications, FailedOpenClosesThoseAlreadyTold)
{
    Recorder* a = make(QStringLiteral("a"));
    make(QStringLiteral("b"));
    Recorder* c = make(QStringLiteral("c"));
    make(QStringLiteral("d"), {msgOpenJahrgang});
    make(QStringLiteral("e"));
    // a is the sender and c is in the list of those left out, so b and d are told. d throws, and
    // the close code 2025 then goes back over d and b in reverse; e has received neither code.
    EXPECT_THROW(ApplicationComponents::instance().broadcastOpenJahrgang(a, {c}), std::runtime_error);
    EXPECT_EQ(log(), QStringLiteral("b:2026 d:2026 d:2025 b:2025"));
}

TEST_F(Notifications, FailureDuringUndoEndsItSilently)
{
    make(QStringLiteral("a"));
    make(QStringLiteral("b"), {msgCloseJahrgang});
    make(QStringLiteral("c"), {msgOpenJahrgang});
    try {
        ApplicationComponents::instance().broadcastOpenJahrgang();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "c verweigert");
    }
    // c refuses to open, so the undo starts at c and goes back. b throws there too, which ends it
    // before a, and the caller still gets c's exception.
    EXPECT_EQ(log(), QStringLiteral("a:2026 b:2026 c:2026 c:2025 b:2025"));
}

TEST_F(Notifications, FirstToLastReachesComponentsCreatedDuringTheWalk)
{
    Recorder* a = make(QStringLiteral("a"));
    a->onHook = [this](int code) {
        // The guard lets the hook create one component in all; it is registered behind a and
        // reached in the same walk.
        if (owned.size() == 1)
            make(QStringLiteral("neu"));
        (void)code;
    };
    ApplicationComponents::instance().broadcast(msgUpdateKW);
    EXPECT_EQ(log(), QStringLiteral("a:2064 neu:2064"));
    g_log.clear();
    owned.front()->onHook = [this](int) {
        if (owned.size() == 2)
            make(QStringLiteral("spaet"));
    };
    // This code also goes first to last, yet "spaet", created during the walk, doesn't receive it:
    // the log ends with neu.
    ApplicationComponents::instance().broadcast(msgCheckStaendeChanged);
    EXPECT_EQ(log(), QStringLiteral("a:2036 neu:2036"));
}

TEST_F(Notifications, InsideAComponentCloseGoesToOwnedFirst)
{
    Recorder* m = make(QStringLiteral("modul"));
    Recorder x(QStringLiteral("x"));
    Recorder y(QStringLiteral("y"));
    // x and y are not registered themselves; codes reach them through modul.
    m->addComponent(&x);
    m->addComponent(&y);
    for (int code : {msgQueryCloseJahrgang, msgCloseJahrgang}) {
        g_log.clear();
        ApplicationComponents::instance().broadcast(code);
        EXPECT_EQ(log(), QStringLiteral("y:%1 x:%1 modul:%1").arg(code));
    }
    // Here modul comes first and its parts follow in the order they were added, even for
    // msgZeitpunktChanged and msgCloseKW, which go last to first among registered components.
    for (int code : {msgOpenJahrgang, msgZeitpunktChanged, msgCloseKW}) {
        g_log.clear();
        ApplicationComponents::instance().broadcast(code);
        EXPECT_EQ(log(), QStringLiteral("modul:%1 x:%1 y:%1").arg(code));
    }
}

TEST_F(Notifications, OutOfRangeInCheckAllStopsNothing)
{
    Recorder* m = make(QStringLiteral("modul"));
    Recorder x(QStringLiteral("x"));
    Recorder y(QStringLiteral("y"));
    x.onHook = [](int) { throw std::out_of_range("index"); };
    m->addComponent(&x);
    m->addComponent(&y);
    ApplicationComponents::instance().broadcast(msgCheckAlleSchueler);
    EXPECT_EQ(log(), QStringLiteral("modul:2039 x:2039 y:2039"));
    g_log.clear();
    // std::logic_error is the base class of std::out_of_range; thrown itself, it does get out to
    // the caller.
    x.onHook = [](int) { throw std::logic_error("anders"); };
    EXPECT_THROW(ApplicationComponents::instance().broadcast(msgCheckAlleSchueler), std::logic_error);
}

class MainWindowStub : public CommandTarget {
public:
    QList<int> seen;
    void handleCommand(int code, const QVariant&) override { seen << code; }
};

TEST_F(Notifications, PostedCommandRunsLaterAndSentCommandAtOnce)
{
    int argc = 1;
    char name[] = "platform_db_tests";
    char* argv[] = {name, nullptr};
    // Declared after argc and argv because QCoreApplication refers to them for its whole lifetime.
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
    MainWindowStub mw;
    ApplicationComponents::instance().setCommandTarget(&mw);
    ApplicationComponents::instance().postCommand(cmdOpenJahrgang);
    ApplicationComponents::instance().sendCommand(cmdShowSchueler, QStringLiteral("12001"));
    EXPECT_EQ(mw.seen, (QList<int>{cmdShowSchueler}));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(mw.seen, (QList<int>{cmdShowSchueler, cmdOpenJahrgang}));
    // mw lives on the stack, so the registry must let go of it before the test ends.
    ApplicationComponents::instance().setCommandTarget(nullptr);
}

} // namespace
