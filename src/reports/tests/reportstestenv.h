/*
 * Supplies the report tests with an environment and a front that record calls instead of touching
 * a real configuration or window, plus a builder for small templates. The fixture creates layout
 * folders below a temporary folder, writes a standard header and footer there and installs the
 * environment globally. Tests fill the public fields first, run the code under test and then read
 * the recorded lists. The environment belongs to the fixture, so it is uninstalled in TearDown
 * before the object dies.
 */
#pragma once

#include "platform/reports/reportdocument.h"
#include "reports/abifrxreportdm.h"
#include "reports/commonreportelements.h"
#include "reports/reportenvironment.h"
#include "reports/reportfront.h"
#include "testsupport/tempfoldertest.h"

#include <QDir>
#include <QMap>
#include <QStringList>

namespace orvik::testing {

// An environment with the year group's settings in a map, folders below a
// temporary folder and every message, right and log row recorded.
class RecordingReportEnvironment : public TReportEnvironment {
public:
    // Logs the access before answering; a missing key gives an empty string and is not added to
    // the map.
    QString GetJahrgInfoString(const QString& key) override
    {
        infoCalls << QStringLiteral("get ") + key;
        return info.value(key);
    }
    void SetJahrgInfoString(const QString& key, const QString& value) override
    {
        infoCalls << QStringLiteral("set ") + key;
        info[key] = value;
    }
    void DeleteJahrgInfo(const QString& key) override
    {
        infoCalls << QStringLiteral("delete ") + key;
        info.remove(key);
    }
    QString LayoutVerzeichnis() override { return layoutDir; }
    QString StandLayoutVerzeichnis() override { return standDir; }
    QString AbfrageVerzeichnis() override { return abfrageDir; }
    QString StandAbfragenVerzeichnis() override { return standAbfrageDir; }
    // Rights work as a deny list: an element is permitted unless the test has put it there.
    bool HatRecht(const QString& element) override { return !denied.contains(element); }
    void UpdateRechte(const QString& element, int type) override { rights << element + u':' + QString::number(type); }
    void LogActivity(int typ, int aktion, const QString& wert, const QString& text) override
    {
        // The two texts are filled in by one arg call, so a percent sign and digit inside wert are
        // not taken for a placeholder.
        log << QStringLiteral("%1/%2 %3 %4").arg(typ).arg(aktion).arg(wert, text);
    }
    // Information and warnings share one list in order of arrival; titles are dropped and only
    // warnings carry a prefix.
    void ShowInformation(const QString&, const QString& text) override { messages << text; }
    void ShowWarning(const QString&, const QString& text) override { messages << QStringLiteral("Warnung: ") + text; }

    // Reads a separate map from the year group's settings and leaves no trace in infoCalls.
    QString GetAllgInfoString(const QString& key) override { return allg.value(key); }
    int AktJahrgang() override { return jahrgang; }
    int GetSchulart() override { return schulart; }
    // Builds a recognisable text from the code, so code 2 gives KT2 without a database.
    QString getKTText(int code) override { return QStringLiteral("KT%1").arg(code); }

    QMap<QString, QString> info, allg;
    int jahrgang = 1612;
    int schulart = 0;
    QStringList infoCalls, rights, log, messages, denied;
    QString layoutDir, standDir, abfrageDir, standAbfrageDir;
};

// A front as the report data module sees it.
class TestFront : public TReportFront {
public:
    QString ReportID() const override { return id; }
    bool InternalLayout() const override { return internal; }
    QString GetAbfragePfad() const override { return abfragePfad; }
    QStringList GetUseOnlyPagesIntern() const override { return intern; }
    void SetChangedLayout(bool c) override { changed = c; }
    // The call is recorded before the callback runs, so a callback that inspects shows already
    // finds the current entry.
    void ShowReport(bool direct) override
    {
        shows << direct;
        if (onShow)
            onShow();
    }
    QString id;
    bool internal = false;
    QString abfragePfad;
    QStringList intern;
    bool changed = false;
    QList<bool> shows;
    // Optional hook that lets a test look at the state while the report is being shown, before the
    // caller cleans up.
    std::function<void()> onShow;
};

// A minimal template: the data page, then `pages` report pages, each with a
// master band holding the memos given for it ("Name=Text").
inline QByteArray templateWith(const QList<QStringList>& pages)
{
    ReportDocument d;
    d.addPage(std::make_unique<ReportObject>(RObjKind::DataPage, QStringLiteral("Daten")));
    int n = 0;
    for (int p = 0; p < pages.size(); ++p) {
        // The document takes ownership of the page; the returned pointer is only for adding the
        // band.
        ReportObject* page = d.addPage(std::make_unique<ReportObject>(RObjKind::Page, QStringLiteral("Seite%1").arg(p + 1)));
        auto band = std::make_unique<ReportObject>(RObjKind::Band, QStringLiteral("Band%1").arg(p + 1));
        // Memos are 500 high and start 600 apart, so five fit: the fifth starts at 2400 and ends
        // at 2900. A sixth would start at 3000, the band's lower edge.
        band->height = 3000;
        RUnit top = 0;
        for (const QString& m : pages[p]) {
            auto memo = std::make_unique<ReportObject>(RObjKind::Memo, m.section(u'=', 0, 0));
            // Takes everything after the first equals sign, including further ones.
            memo->text = m.section(u'=', 1);
            memo->top = top;
            memo->width = 8000;
            memo->height = 500;
            top += 600;
            band->add(std::move(memo));
            ++n;
        }
        page->add(std::move(band));
    }
    return d.saveToData();
}

// The environment installed, the folders made, the standard header and
// footer written.
class ReportsTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The paths must be set before the folders are made and before standard() writes its
        // files, whose fixed folder name has to match standDir.
        env.layoutDir = path(QStringLiteral("Layouts"));
        env.standDir = path(QStringLiteral("StandardLayouts"));
        env.abfrageDir = path(QStringLiteral("MySQLAbfragen"));
        env.standAbfrageDir = path(QStringLiteral("MySQLStandardAbfragen"));
        // The folder for standard queries is only named here, not created.
        for (const QString& d : {env.layoutDir, env.standDir, env.abfrageDir})
            QDir().mkpath(d);
        standard(QStringLiteral("StandardKopf"), {{QStringLiteral("Schulname=Gymnasium Nord"), QStringLiteral("Name=Kopfname")}});
        standard(QStringLiteral("StandardFuss"), {{QStringLiteral("Fusstext=Seite [Page#]")}});
        // Hands over the address of a member, so the environment must not stay installed beyond
        // this fixture.
        TReportEnvironment::Install(&env);
    }
    void TearDown() override
    {
        // The common elements are destroyed while the environment is still installed.
        TCommonReportElements::Destroy();
        TReportEnvironment::Install(nullptr);
    }
    // Writes a standard template under the file name that belongs to its identifier, replacing the
    // need for the shipped layouts.
    void standard(const QString& id, const QList<QStringList>& pages)
    {
        write(QStringLiteral("StandardLayouts/") + id + QStringLiteral(".fr3"), templateWith(pages));
    }
    RecordingReportEnvironment env;
};

} // namespace orvik::testing
