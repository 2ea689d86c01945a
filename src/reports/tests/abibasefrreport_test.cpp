/*
 * Tests how a base report finds, stores and forgets its layout file, and how it selects pages.
 * Most cases set ReportID, put templates into the test folders and assignments into env.info, call
 * LoadLayout and then read which memo the document holds. Memo names such as "Standard" and
 * "Eigen" thus show which template was loaded, while env.messages and env.infoCalls record what
 * was reported and which info entries were used.
 */
#include "reports/abibasefrreport.h"
#include "reports/abidina3report.h"
#include "reports/sv9decodefunctionlibrary.h"
#include "reportstestenv.h"

#include "platform/dataset/memorytable.h"

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Holds the report under test; each test gets a fresh one, as the framework builds a new fixture
// object per test.
class BaseReportTest : public ReportsTest {
protected:
    // The name of the first memo of the report's first printed page.
    QString firstMemo()
    {
        // Page 0 is the data page, so fewer than two pages means nothing printable. The marker
        // text differs from the empty name returned for a page without a memo.
        if (r.document().pageCount() < 2)
            return QStringLiteral("<leer>");
        std::vector<ReportObject*> all;
        r.document().page(1)->descendants(all);
        for (ReportObject* o : all)
            if (o->kind == RObjKind::Memo)
                return o->name;
        return {};
    }
    TAbiBaseFRReport r;
};

TEST_F(BaseReportTest, LookupTakesTheAssignmentElseTheStandardTemplate)
{
    r.ReportID = QStringLiteral("ErgUebersReport");
    standard(r.ReportID, {{QStringLiteral("Standard=x")}});
    write(QStringLiteral("Layouts/Eigen.fr3"), templateWith({{QStringLiteral("Eigen=x")}}));
    r.LoadLayout();
    EXPECT_EQ(firstMemo(), QStringLiteral("Standard"));
    // The same report now has an assignment, which must win over the standard template on the next
    // load.
    env.info[r.LayoutKey()] = QStringLiteral("Eigen.fr3");
    r.LoadLayout();
    EXPECT_EQ(firstMemo(), QStringLiteral("Eigen"));
    EXPECT_EQ(r.fileName, path(QStringLiteral("Layouts/Eigen.fr3")));
    EXPECT_TRUE(env.messages.isEmpty());
    EXPECT_EQ(r.GetLayoutFilename(), path(QStringLiteral("Layouts/Eigen.fr3")));
}

TEST_F(BaseReportTest, AMissingAssignedFileIsReportedOnceAndForgotten)
{
    r.ReportID = QStringLiteral("ErgUebersReport");
    standard(r.ReportID, {{QStringLiteral("Standard=x")}});
    env.info[r.LayoutKey()] = QStringLiteral("Weg.fr3");
    r.LoadLayout();
    EXPECT_EQ(env.messages, QStringList{QStringLiteral("Layout-Datei Weg.fr3 wurde nicht gefunden. Standard-Layout wird verwendet.")});
    EXPECT_FALSE(env.info.contains(r.LayoutKey()));
    EXPECT_EQ(firstMemo(), QStringLiteral("Standard"));
    // Cleared so that the calls checked below come from the second load alone: one read, with no
    // second removal and no new message.
    env.infoCalls.clear();
    r.LoadLayout();
    EXPECT_EQ(env.messages.size(), 1);
    EXPECT_EQ(env.infoCalls, QStringList{QStringLiteral("get Layout ErgUebersReport")});
    // a file of another format counts as missing
    write(QStringLiteral("Layouts/Fremd.fr3"), "<TfrxReport/>");
    env.info[r.LayoutKey()] = QStringLiteral("Fremd.fr3");
    r.LoadLayout();
    EXPECT_EQ(env.messages.size(), 2);
}

TEST_F(BaseReportTest, AMissingStandardTemplateSaysNothingAndKeepsTheReport)
{
    r.ReportID = QStringLiteral("ErgUebersReport");
    standard(r.ReportID, {{QStringLiteral("Vorher=x")}});
    r.LoadLayout();
    // No template exists under this ID, so the document loaded before has to survive.
    r.ReportID = QStringLiteral("GibtEsNicht");
    r.LoadLayout();
    EXPECT_TRUE(env.messages.isEmpty());
    EXPECT_EQ(firstMemo(), QStringLiteral("Vorher"));
}

TEST_F(BaseReportTest, SetLayoutStoresTheFileName)
{
    r.ReportID = QStringLiteral("SchMitteilReport");
    // Folders are cut off with either kind of slash, ".fr3" is added only where an extension is
    // lacking, and an empty name removes the assignment.
    const struct {
        const char* given;
        const char* stored; // nullptr: deleted
    } cases[] = {
        {"/home/sek/Vorlagen/Mitteilung", "Mitteilung.fr3"},
        {"/home/sek/Vorlagen/Mitteilung.fr3", "Mitteilung.fr3"},
        {"Mitteilung.txt", "Mitteilung.txt"},
        {"C:\\Vorlagen\\Mitteilung", "Mitteilung.fr3"},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // Set anew for each case, so that a removed entry can be told from one that never existed.
        env.info[r.LayoutKey()] = QStringLiteral("vorher.fr3");
        r.SetLayout(QString::fromUtf8(c.given));
        if (c.stored)
            EXPECT_EQ(env.info.value(r.LayoutKey()), QString::fromUtf8(c.stored)) << c.given;
        else
            EXPECT_FALSE(env.info.contains(r.LayoutKey())) << c.given;
    }
}

TEST_F(BaseReportTest, AnInternalLayoutNeverTouchesTheInfoTable)
{
    r.ReportID = QStringLiteral("AbfragenVorlage");
    r.InternalLayout = true;
    // This file does not exist; looking it up would leave a call and a message behind.
    env.info[r.LayoutKey()] = QStringLiteral("Weg.fr3");
    r.LoadLayout();
    r.SetStandardLayout();
    EXPECT_TRUE(env.infoCalls.isEmpty());
    EXPECT_TRUE(env.messages.isEmpty());
}

TEST_F(BaseReportTest, PageSelectionCountsTheDataPage)
{
    // Four printed pages plus the data page make five. Selection "1" and "2" therefore means
    // document indexes 1 and 2, and indexes 0, 3 and 4 end up hidden.
    ASSERT_TRUE(r.loadFromData(templateWith({{}, {}, {}, {}})));
    r.SetUseOnlyPages({QStringLiteral("1"), QStringLiteral("2")});
    r.ExcludePages();
    QList<bool> shown;
    for (int i = 0; i < r.document().pageCount(); ++i)
        shown << r.document().page(i)->visible;
    EXPECT_EQ(shown, (QList<bool>{false, true, true, false, false}));
    // An empty selection must bring back pages that the earlier one had hidden.
    r.SetUseOnlyPages({});
    r.ExcludePages();
    EXPECT_TRUE(r.document().page(4)->visible);
}

TEST_F(BaseReportTest, SmallMembers)
{
    MemoryTable a, b;
    r.SetEnabledDatasets({&a, &b});
    EXPECT_EQ(r.GetEnabledDatasets(), (std::vector<Dataset*>{&a, &b}));
    EXPECT_TRUE(r.CanChangeLayout);
    EXPECT_FALSE(r.InternalLayout);
    EXPECT_FALSE(r.A3Report);

    TAbiDINA3Report a3;
    a3.SourceReportID = QStringLiteral("AbiturZeugnis2014_A4");
    EXPECT_FALSE(a3.CanChangeLayout);
    ASSERT_TRUE(a3.loadFromData(templateWith({{QStringLiteral("M=x")}})));
    // The loaded pages are expected to be gone after a printer change.
    a3.NotifyPrinterChange();
    EXPECT_EQ(a3.document().pageCount(), 0);

    // The registration is shared by the whole process, so it is undone before the test ends.
    TSv9DecodeFunctionLibrary::Register();
    EXPECT_TRUE(TSv9DecodeFunctionLibrary::IsRegistered());
    TSv9DecodeFunctionLibrary::Unregister();
    EXPECT_FALSE(TSv9DecodeFunctionLibrary::IsRegistered());
}

} // namespace
} // namespace orvik::testing
