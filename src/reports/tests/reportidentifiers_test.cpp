/*
 * Checks the table of report identifiers against the standard templates on disk and against the
 * data module's preview. The first test looks at the table itself: unique names, windows, template
 * files and lookup. The second puts a recording front in the module and goes through the table,
 * comparing whether a preview is offered and whether a stored layout assignment survives.
 */
#include "platform/reports/report.h"
#include "reports/abifrxreportdm.h"
#include "reports/reportidentifiers.h"
#include "reportstestenv.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

TEST(ReportIdentifiers, TableAndStandardTemplates)
{
    const auto& all = TReportIdentifiers::All();
    EXPECT_EQ(all.size(), 63u);
    QSet<QString> seen;
    for (const auto& e : all) {
        // Uniqueness is tested on lower-case names, because Find below also ignores case, even for
        // the umlaut.
        EXPECT_FALSE(seen.contains(e.identifier.toLower())) << e.identifier.toStdString();
        seen.insert(e.identifier.toLower());
        EXPECT_FALSE(e.window.isEmpty());
        // Only entries marked as printed must have a template file named after the identifier.
        if (e.printed) {
            EXPECT_TRUE(QFile::exists(QDir(QStringLiteral(ORVIK_STANDARD_LAYOUTS)).filePath(e.identifier + QStringLiteral(".fr3"))))
                << e.identifier.toStdString() << " is printed but has no standard template";
        }
    }
    ASSERT_NE(TReportIdentifiers::Find(QStringLiteral("mündlicherprüfungsplan")), nullptr);
    EXPECT_EQ(TReportIdentifiers::Find(QStringLiteral("Leistg11UebersQuer"))->setBy, TReportIdentifiers::Code);
    EXPECT_EQ(TReportIdentifiers::Find(QStringLiteral("Unbekannt")), nullptr);
}

class ReportIdentifierButtonTest : public ReportsTest {};

TEST_F(ReportIdentifierButtonTest, StandardIdentifiersGetNoButtonAndKeepNoAssignment)
{
    TAbiFrxReportDM dm;
    TestFront front;
    dm.FHelper = &front;
    for (const auto& e : TReportIdentifiers::All()) {
        front.id = e.identifier;
        // The assignment is written anew for each identifier before the preview is asked for, so
        // its absence afterwards shows that ReportPreview removed it.
        env.info[QStringLiteral("Layout ") + e.identifier] = QStringLiteral("eigen.fr3");
        const bool standard = e.identifier.startsWith(QLatin1String("Standard"));
        EXPECT_EQ(dm.ReportPreview().offered, !standard) << e.identifier.toStdString();
        EXPECT_EQ(env.info.contains(QStringLiteral("Layout ") + e.identifier), !standard) << e.identifier.toStdString();
    }
    // An internal layout still gets the offer.
    front.internal = true;
    front.id = QStringLiteral("AbfragenVorlage");
    EXPECT_TRUE(dm.ReportPreview().offered);
}

} // namespace
} // namespace orvik::testing
