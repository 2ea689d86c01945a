/*
 * Checks the functions that report templates can call by name, at three levels: direct calls
 * through CallMethod, calls placed in a memo of a rendered template, and the declarations listed
 * for the template editor. The fixture registers the functions after the base fixture has
 * installed its recording environment, so results that depend on school or year group come from
 * maps and fields the tests fill first. Rendering goes through a one-memo template that is loaded,
 * prepared and read back from the first page.
 */
#include "domain/abiconsts.h"
#include "platform/reports/report.h"
#include "reports/functions.h"
#include "reportstestenv.h"

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

class FunctionsTest : public ReportsTest {
protected:
    // The environment has to be installed before the functions are registered; TearDown undoes the
    // two steps in reverse order.
    void SetUp() override
    {
        ReportsTest::SetUp();
        TFunctions::Register();
    }
    void TearDown() override
    {
        TFunctions::Unregister();
        ReportsTest::TearDown();
    }
    // The text one memo of a template shows.
    QString render(const QString& text)
    {
        Report r;
        // The template builder cuts "M=..." at the first equals sign only, so a text that itself
        // contains one, such as an IIF comparison, arrives whole.
        EXPECT_TRUE(r.loadFromData(templateWith({{QStringLiteral("M=") + text}})));
        const ReportLayoutResult& res = r.prepare();
        for (const PlacedItem& it : res.pages.at(0).items)
            if (it.name == QLatin1String("M"))
                return it.lines.empty() ? QString() : it.lines.front().text;
        return QStringLiteral("<none>");
    }
};

TEST_F(FunctionsTest, CallsByName)
{
    env.allg[QStringLiteral("SchulBez2")] = QStringLiteral("Musterstadt");
    env.allg[QStringLiteral("ZeugnSchulFormText")] = QStringLiteral("gymnasiale Oberstufe");
    env.info[QStringLiteral("Koordinator")] = QStringLiteral("Frau Kurz");
    env.jahrgang = 2025;
    env.schulart = 8;
    struct Case {
        const char* name;
        QVariantList args;
        QString expected;
    };
    // The table covers mixed case in names (decodepk, SCHULBEZ2), codes without a text, settings
    // absent from the map and an unknown name; the last three give an empty string. Abitur is the
    // year group plus two: 2025 gives 2027.
    const Case cases[] = {
        {"DecodePK", {9}, "P4"},
        {"DecodePK", {3}, "P4"},
        {"decodepk", {0}, "LK1"},
        {"DecodePK", {12}, "--"},
        {"DecodePK", {13}, ""},
        {"DecodeKA", {5}, ""},
        {"DecodeKA", {2}, "Fachpraxiskurs"},
        {"DecodeWF", {10}, "regulär"},
        {"DecodeSP", {"1"}, "Wahlpflichtsprache"},
        {"DecodeLA", {3}, "Großes Latinum"},
        {"DecodeMPA", {1}, "angesetzt"},
        {"DecodeSWP", {4}, "mathematisch-naturwissenschaftlicher"},
        {"DecodeSWP", {-1}, ""},
        {"DecodeKT", {2}, "KT2"},
        {"DecodeNote", {7, "D", 4, 1}, "07"},
        {"DecodeNote", {QVariant(), "D", 3, 3}, "nt"},
        {"DecodeNote", {0, "D", 4, 1}, "tg"},
        {"SchulBez1", {}, ""},
        {"SCHULBEZ2", {}, "Musterstadt"},
        {"ZeugnSchulform", {}, "gymnasiale Oberstufe"},
        {"Koordinator", {}, "Frau Kurz"},
        {"PKVorsitzBez1", {}, ""},
        {"Schulform", {}, "Abendgymnasium"},
        {"Abitur", {}, "Abitur 2027"},
        {"Unbekannt", {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFunctions::CallMethod(QLatin1String(c.name), c.args), c.expected) << c.name;
    EXPECT_EQ(TFunctions::CallMethod(QStringLiteral("LayoutPfad"), {}), env.layoutDir);
    EXPECT_EQ(TFunctions::CallMethod(QStringLiteral("StandardLayoutPfad"), {}), env.standDir);
}

TEST_F(FunctionsTest, TemplatesCallThemAndReadTheConstants)
{
    env.jahrgang = 2025;
    EXPECT_EQ(render(QStringLiteral("[decodepk(0)]/[DecodePK(9)]")), QStringLiteral("LK1/P4"));
    EXPECT_EQ(render(QStringLiteral("[Abitur]")), QStringLiteral("Abitur 2027"));
    EXPECT_EQ(render(QStringLiteral("<[SchulBez1]>")), QStringLiteral("<>"));
    // a constant named like an entry of the program's table is its code
    const TAbiConsts& c = AbiConsts();
    ASSERT_GT(c.getCount(), 20);
    // Index 9 needs the count asserted above; the last index covers the end of the table.
    for (int i : {0, 3, 9, c.getCount() - 1}) {
        if (c.getIndexOf(c.getID(i)) != i)
            continue; // a later entry of a name already taken
        EXPECT_EQ(render(QStringLiteral("[%1]").arg(c.getID(i))), QString::number(c.getCode(i))) << c.getID(i).toStdString();
        EXPECT_EQ(render(QStringLiteral("[IIF(%1 = %2, 'gleich', 'anders')]").arg(c.getID(i)).arg(c.getCode(i))),
                  QStringLiteral("gleich"));
    }
}

TEST_F(FunctionsTest, DeclarationsForTheTemplateEditor)
{
    const auto& d = TFunctions::Declarations();
    // The count equals the category sums below, 9 + 14 + 2 = 25, and being an assertion it also
    // guards the access to d[20].
    ASSERT_EQ(d.size(), 25u);
    QMap<QString, int> perCategory;
    for (const auto& f : d) {
        perCategory[f.category]++;
        EXPECT_TRUE(f.declaration.startsWith(QStringLiteral("function ") + f.name)) << f.name.toStdString();
        EXPECT_FALSE(f.description.isEmpty());
        EXPECT_TRUE(Report::hasGlobalFunction(f.name));
    }
    EXPECT_EQ(perCategory.value(TFunctions::CatDekodierungen), 9);
    EXPECT_EQ(perCategory.value(TFunctions::CatKonfiguration), 14);
    EXPECT_EQ(perCategory.value(TFunctions::CatLayoutPfad), 2);
    EXPECT_EQ(d[20].description, QStringLiteral("... hat sich nach dem Besuch ... der Abiturprüfung  unterzogen..."));
}

} // namespace
} // namespace orvik::testing
