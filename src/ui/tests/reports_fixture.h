#pragma once

#include "beispieljahrgang_fixture.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "platform/reports/reportdocument.h"
#include "platform/reports/reportobject.h"
#include "reports/abifrreport.h"
#include "reports/abifrxreportdm.h"
#include "reports/commonreportelements.h"
#include "reports/functions.h"
#include "reports/reportenvironment.h"
#include "reports/reportfront.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace orvik::testing {

// The program's environment on the test server, with a standard folder of
// the test and rights the test denies.
class ReportTestEnvironment : public TProgramReportEnvironment {
public:
    QString StandLayoutVerzeichnis() override { return stand; }
    bool HatRecht(const QString& element) override
    {
        return !denied.contains(element) && TProgramReportEnvironment::HatRecht(element);
    }
    QString stand;
    QStringList denied;
};

// The shipped standard templates copied into `dir` (made when missing).
inline void copyStandardLayouts(const QString& dir)
{
    QDir().mkpath(dir);
    const QDir source(QStringLiteral(ORVIK_STANDARD_LAYOUTS));
    for (const QString& f : source.entryList({QStringLiteral("*.fr3")}))
        QFile::copy(source.filePath(f), QDir(dir).filePath(f));
}

// A front that shows the shared report as the report front does: lookup,
// merge, page selection, preparation (the preview is the test's).
class PreviewFront : public TReportFront {
public:
    QString ReportID() const override { return id; }
    bool InternalLayout() const override { return internal; }
    QString GetAbfragePfad() const override { return {}; }
    QStringList GetUseOnlyPagesIntern() const override { return {}; }
    void SetChangedLayout(bool c) override { changed = c; }
    void ShowReport(bool) override
    {
        ++shows;
        dm->FHelper = this;
        dm->LoadLayout();
        if (internal)
            dm->MemoStreamReport = dm->Report->saveToData();
        dm->Report->PrepareReport();
        dm->Report->ExcludePages();
        dm->Report->prepare();
        if (internal)
            dm->Report->loadFromData(dm->MemoStreamReport);
    }
    TAbiFrxReportDM* dm = nullptr;
    QString id;
    bool internal = false;
    bool changed = false;
    int shows = 0;
};

// The example year group open, the standard templates in a folder of the
// test, the template functions registered and a report data module made.
class ReportWindowTest : public BeispielJahrgangTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestServer::fromEnvironment().isConfigured()) << "reports are tested against the test server";
        BeispielJahrgangTest::SetUp();
        ASSERT_TRUE(bereit());
        SetGlobalDM(dm.get());
        SetInfoDM(info.get());
        ASSERT_TRUE(folders.isValid());
        env.stand = folders.filePath(QStringLiteral("StandardLayouts"));
        copyStandardLayouts(env.stand);
        TReportEnvironment::Install(&env);
        TFunctions::Register();
        reports = std::make_unique<TAbiFrxReportDM>();
    }
    void TearDown() override
    {
        reports.reset();
        TFunctions::Unregister();
        TCommonReportElements::Destroy();
        TReportEnvironment::Install(nullptr);
        SetInfoDM(nullptr);
        SetGlobalDM(nullptr);
        BeispielJahrgangTest::TearDown();
    }
    // The layout folder "Layouts" and the query folder "MySQLAbfragen" in
    // the test's folder, and the front on the report module.
    void useTestFolders()
    {
        layoutDir = folders.filePath(QStringLiteral("Layouts"));
        QDir().mkpath(layoutDir);
        dm->ChangeDirs(dm->DatenVerzeichnis(), folders.filePath(QStringLiteral("MySQLAbfragen")), dm->TextVerzeichnis(),
                       layoutDir);
        front.dm = reports.get();
    }
    // A value of the year group's info table ("<none>" when missing).
    QString jahrgInfo(const QString& key)
    {
        const QStringList v = rootColumn(
            QStringLiteral("SELECT Memo1 FROM `%1`.info WHERE KeyValue = '%2'").arg(jgDb(1612), key));
        return v.isEmpty() ? QStringLiteral("<none>") : v.first();
    }
    int logRows(const QString& text, const QString& wert)
    {
        return rootColumn(QStringLiteral("SELECT COUNT(*) FROM `sevrano_%1_basedata`.log WHERE bezeichnung = '%2' "
                                         "AND wert = '%3'")
                              .arg(schoolNumber, text, wert))
            .value(0)
            .toInt();
    }
    // A template's data page and page "Seite1" with the page header "Kopf".
    static ReportObject* headedPage(ReportDocument& d, RUnit headHeight)
    {
        d.addPage(std::make_unique<ReportObject>(RObjKind::DataPage, QStringLiteral("Daten")));
        ReportObject* page = d.addPage(std::make_unique<ReportObject>(RObjKind::Page, QStringLiteral("Seite1")));
        auto head = std::make_unique<ReportObject>(RObjKind::Band, QStringLiteral("Kopf"));
        head->bandKind = RBandKind::PageHeader;
        head->height = headHeight;
        return page->add(std::move(head));
    }
    // The band "Zeilen" of `rows` rows with the memo "Zeile" of that text.
    static std::unique_ptr<ReportObject> rowsBand(int rows, const QString& text)
    {
        auto band = std::make_unique<ReportObject>(RObjKind::Band, QStringLiteral("Zeilen"));
        band->rowCount = rows;
        band->height = 800;
        auto memo = std::make_unique<ReportObject>(RObjKind::Memo, QStringLiteral("Zeile"));
        memo->width = 19000;
        memo->height = 700;
        memo->frameSides = rfBottom;
        memo->text = text;
        band->add(std::move(memo));
        return band;
    }

    QTemporaryDir folders;
    ReportTestEnvironment env;
    QString layoutDir;
    PreviewFront front;
    std::unique_ptr<TAbiFrxReportDM> reports;
};

} // namespace orvik::testing
