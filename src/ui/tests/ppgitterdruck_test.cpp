// The printout "MündlicherPrüfungsplan" of the example year group's P5 plan, rendered to PDF.

#include "reports_fixture.h"

#include "exams/dm/ppdm.h"
#include "exams/pplan.h"
#include "platform/db/notifications.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "ui/exams/ppgitterdlg.h"
#include "ui/exams/ppgitterdruckreport.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

using PPGitterDruckTest = ReportWindowTest;

// A tool that does not finish within 30 seconds is a non-fatal failure, and whatever was read is
// still returned. The callers therefore judge a run by its text or by the file it leaves.
QString lauf(const QString& programm, const QStringList& args)
{
    QProcess p;
    p.start(programm, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << programm.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(PPGitterDruckTest, TheExamplesPlanPrintsTwoDayBlocksWithDatesAndNames)
{
    TPPDMUmgebung u{dm->connectionJahrgangDB(), zpSem4, folders.filePath(QStringLiteral("allg")),
                    folders.filePath(QStringLiteral("jahrg"))};
    TPPDM pp(u, ptP4);
    // The year group is opened by this message before aktplan() is asked; the assert after it
    // keeps a missing plan from being dereferenced.
    pp.dispatchNotification(msgOpenJahrgang);
    ASSERT_TRUE(pp.aktplan());
    const TPPlan& plan = *pp.aktplan();
    ASSERT_EQ(plan.genutztetage, 4);
    const QString pdf = folders.filePath(QStringLiteral("plan.pdf"));
    int seiten = 0;
    SetAbiFrxReportDM(reports.get());
    // The hook holds pdf and seiten by reference, so it is removed after the report has run and
    // before these locals go out of scope.
    TAbiFrxHelper::SetPreviewHook([&](TAbiFrxReportDM& m) {
        seiten = int(m.Report->prepared().pages.size());
        EXPECT_TRUE(m.Report->exportPdf(pdf));
    });
    TPPGitterDruckReport::DruckeReport(plan, gaSchueler, nullptr);
    TAbiFrxHelper::SetPreviewHook({});
    SetAbiFrxReportDM(nullptr);
    EXPECT_EQ(seiten, 2);
    // A second count, taken from the written file and not from the prepared pages. The line end in
    // the pattern keeps 20 pages from passing as 2.
    EXPECT_TRUE(lauf(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    const QString text = lauf(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const QString& s : {QStringLiteral("06.05.2019"), QStringLiteral("09.05.2019"), QStringLiteral("Amir Rahimi"),
                             QStringLiteral("Ida Harms"), QStringLiteral("Mündlicher Prüfungsplan"), QStringLiteral("26 Zeilen je Seite")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.left(2000).toStdString();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    lauf(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                                      QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, dir + QStringLiteral("/ppgitterdruck")});
    // With -singlefile pdftoppm adds no page number, so the picture has exactly this name.
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/ppgitterdruck.png")));
    // The reference plan points into pp and is not used from here on.
    pp.VerwirfPlan();
    pp.dispatchNotification(msgCloseJahrgang);
}

} // namespace
} // namespace orvik::testing
