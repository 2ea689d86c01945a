// The registration of the model's visitors against the table of all tasks,
// and every registered statement prepared on the server.
#include "kolvisfixture.h"
#include "registrationtables.h"

#include "datamodel/modelerrors.h"
#include "datamodel/persistencemanager.h"
#include "datamodel/registervisitors.h"
#include "datamodel/visownedqry.h"
#include "platform/dataset/sqltext.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace orvik::test {

namespace {

// Tasks whose names start with "TestTask", in any letter case, do not belong to the model. Leaving
// them out keeps the totals below independent of what other tests have registered.
bool isModelTask(const QString& task) { return !task.startsWith(QLatin1String("TestTask"), Qt::CaseInsensitive); }

TEST(Registration, EveryRegisteredClassHasItsPlaceInItsTask)
{
    EnsureVisitorsRegistered();
    const TPersistenceManager& m = TPersistenceManager::Instance();
    int tableTotal = 0;
    QSet<QString> tableClasses;
    int registered = 0;
    for (const TaskTable& t : RegistrationTables()) {
        tableTotal += int(t.classes.size());
        QStringList order;
        for (const char* c : t.classes) {
            order << QString::fromLatin1(c);
            tableClasses << QString::fromLatin1(c);
        }
        const QStringList got = m.RegisteredClasses(QString::fromLatin1(t.task));
        registered += int(got.size());
        // Starting at -1 lets place 0 pass. Since places must strictly rise, 0, 2, 3 passes, while
        // 0, 2, 2 fails, so a class registered twice in a task is caught as well. A class missing
        // from the table has place -1 and fails both checks.
        qsizetype last = -1;
        for (const QString& c : got) {
            const qsizetype place = order.indexOf(c);
            EXPECT_GE(place, 0) << c.toStdString() << " does not belong to " << t.task;
            EXPECT_GT(place, last) << c.toStdString() << " is out of order in " << t.task;
            last = place;
        }
    }
    EXPECT_EQ(tableTotal, 234);
    // There are 234 entries but 232 different names, so some class names occur more than once in
    // the table.
    EXPECT_EQ(tableClasses.size(), 232);
    int modelRegistrations = 0;
    for (const QString& task : m.Tasks()) {
        if (!isModelTask(task))
            continue;
        modelRegistrations += int(m.RegisteredClasses(task).size());
        // This is the opposite direction to the loop above: it starts from the registry and finds
        // tasks that the table does not list, which the first loop would never ask for.
        bool known = false;
        for (const TaskTable& t : RegistrationTables())
            known = known || task == QLatin1String(t.task);
        EXPECT_TRUE(known) << task.toStdString();
    }
    EXPECT_EQ(modelRegistrations, registered) << "every registration lies in a task of the table";
    EXPECT_EQ(registered, 234) << "every registration of the table";
}

TEST(Registration, SecondRunRaises)
{
    EnsureVisitorsRegistered();
    // The first call makes sure the registry is filled whichever test runs first. The direct
    // second run must then throw, and the check after it shows that the existing registrations
    // survive the failure.
    EXPECT_THROW(RegisterVisitors(), EVisitorRegistryError);
    EXPECT_TRUE(TPersistenceManager::Instance().IsRegistered(QStringLiteral("benutzertask_read")));
}

using StatementTest = KolvisFixture;

TEST_F(StatementTest, EveryRegisteredStatementPreparesOnTheServer)
{
    const TPersistenceManager& m = TPersistenceManager::Instance();
    int prepared = 0;
    for (const QString& task : m.Tasks()) {
        if (!isModelTask(task))
            continue;
        for (const auto& [name, visitor] : m.CreateVisitors(task)) {
            const auto* q = dynamic_cast<const TVisOwnedQry*>(visitor.get());
            // Visitors without own statements are skipped here, yet the total at the end must
            // still be 234, so a registered visitor that is no TVisOwnedQry makes the test fail.
            if (!q)
                continue;
            for (const QString& statement : q->Statements()) {
                QSqlQuery sql(scratch->db());
                // The registered text is expanded first, and the resulting SQL is what gets
                // prepared. Preparing checks the statement without running it, so no parameters
                // need binding.
                const QString text = SqlText::expand(statement).sql;
                EXPECT_TRUE(sql.prepare(text)) << name.toStdString() << ": " << sql.lastError().text().toStdString();
            }
            // This counts visitors, not statements: one with three statements adds 1.
            ++prepared;
        }
    }
    EXPECT_EQ(prepared, 234);
}

TEST_F(StatementTest, IdentCountStandInHandsOutTheNextNumberOfAYear)
{
    // Numbers are counted per year: 26 gives 1, then 2, while 27 starts again at 1. The row in
    // ident keeps the number last handed out, so 26 shows 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GetUniqueIdentCount('26')")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GetUniqueIdentCount('26')")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GetUniqueIdentCount('27')")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SEQUENZ FROM ident WHERE JAHR = 26")).toInt(), 2);
}

} // namespace

} // namespace orvik::test
