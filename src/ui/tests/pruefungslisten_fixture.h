/*
 * Brings the example data to a chosen time point and records what the reports print from it. SetUp
 * connects the database, rule settings and preview hook; a test then calls pruefe, changes single
 * rows with sql and starts a report built on jctx.db and filter(). Each print runs through the
 * hook, which exports a PDF, reads it back with command line tools and appends a Druck to drucke.
 * Changes made with sql belong after pruefe, which recalculates the pupils step by step.
 */
#pragma once

// The example year group after the collective check at a time point, the
// oral-exam printouts rendered to PDF through the report front.

#include "dm_fixture.h"
#include "data/abiquery.h"
#include "reports_fixture.h"

#include "check/checkdm.h"
#include "check/checkdmglobalcontext.h"
#include "data/dm.h"
#include "domain/rulesettings.h"
#include "reports/abifrxhelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QWidget>

#include <gtest/gtest.h>

namespace orvik::testing {

// The preview hook, the report module and the rule settings are global and refer to this object or
// its base, so TearDown has to detach them.
class PruefungslistenTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // A failed ASSERT in the base leaves only the base function. Without this check the set-up
        // would go on with members that were not created.
        if (HasFatalFailure())
            return;
        useTestFolders();
        SetAbiFrxReportDM(reports.get());
        regeln.Jahrgang = 1612;
        // A fixed day, so that the results do not depend on the clock.
        regeln.Heute = QDate(2018, 9, 1);
        setRuleSettings(&regeln);
        // The connection has to be in the context before TDM is built on it.
        jctx.db = dm->connectionJahrgangDB();
        jdm = std::make_unique<TDM>(jctx);
        jdm->OpenTables();
        vorschau();
    }
    // The preview: each report to PDF, its text and pages recorded.
    void vorschau()
    {
        TAbiFrxHelper::SetPreviewHook([this](TAbiFrxReportDM& d) {
            Druck druck;
            druck.id = d.Report->ReportID;
            druck.seiten = int(d.Report->prepared().pages.size());
            // The running number keeps prints of the same report apart, as in ErgUebersReport0.pdf
            // and ErgUebersReport1.pdf.
            const QString pdf = folders.filePath(druck.id + QString::number(drucke.size()) + QStringLiteral(".pdf"));
            EXPECT_TRUE(d.Report->exportPdf(pdf));
            druck.text = lauf(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            // Takes the rest of the line after "Pages:", so "Pages:   2" gives 2. If the line is
            // missing the result is 0, which shows up as a difference from seiten.
            druck.pdfSeiten = lauf(QStringLiteral("pdfinfo"), {pdf}).section(QStringLiteral("Pages:"), 1).section(u'\n', 0, 0).trimmed().toInt();
            if (!bildName.isEmpty()) {
                const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
                QDir().mkpath(dir);
                lauf(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                                                  QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, dir + u'/' + bildName});
                // Cleared so that later prints do not overwrite the picture.
                bildName.clear();
            }
            drucke << druck;
        });
    }
    void TearDown() override
    {
        // The hook holds this, so it goes first; jdm is released while the base still has its
        // database.
        TAbiFrxHelper::SetPreviewHook(nullptr);
        SetAbiFrxReportDM(nullptr);
        jdm.reset();
        setRuleSettings(nullptr);
        ReportWindowTest::TearDown();
    }
    static QString lauf(const QString& programm, const QStringList& args)
    {
        QProcess p;
        p.start(programm, args);
        EXPECT_TRUE(p.waitForFinished(30000)) << programm.toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The collective check of every pupil at the time point.
    void pruefe(ZeitPunkte zp)
    {
        TCheckDMGlobalContext ctx(*dm, *info);
        TCheckDM::Hooks hooks;
        // Answers each question with yes, so the check runs without a dialog.
        hooks.frage = [](const QString&) { return true; };
        TCheckDM check(ctx, hooks);
        check.OpenJahrgang();
        check.SammelSchuelerCheck(CheckStaendeSet{csPositiv, csNegativ, csUnbekannt}, false);
        // step by step, as a school goes through the year
        for (ZeitPunkte schritt : {zpWahlen, zpSem1, zpZulassung, zpKlausurNoten, zpAngesetzteP, zpFreiwilligeP, zpAbgeschlossen}) {
            // Relies on the time points ascending in the order of the list. For zpKlausurNoten
            // four steps run, and the loop stops at zpAngesetzteP.
            if (schritt > zp)
                break;
            check.ChangeAktZP(schritt, true);
        }
        // Reached when zp is not among the steps above; the check then goes there directly.
        if (check.AktZP() != zp)
            check.ChangeAktZP(zp, true);
    }
    // The values in binds fill the question marks in order. A failed ASSERT ends this helper but
    // not the calling test.
    void sql(const QString& statement, const QVariantList& binds = {})
    {
        QSqlQuery q(jctx.db);
        ASSERT_TRUE(q.prepare(statement)) << q.lastError().text().toStdString();
        for (const QVariant& b : binds)
            q.addBindValue(b);
        ASSERT_TRUE(q.exec()) << statement.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // First column only; a null becomes an empty text, and a failed query gives an empty list.
    QStringList spalte(const QString& statement)
    {
        QSqlQuery q(jctx.db);
        EXPECT_TRUE(q.exec(statement)) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    void alleImFilter()
    {
        // Fills the list but leaves filterGesetzt alone, and filter() accepts everyone while that
        // is false.
        jctx.filter = spalte(QStringLiteral("SELECT SchuelerNr FROM schueler"));
    }
    static void screenshot(QWidget& w, const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(w.grab().save(dir + u'/' + name + QStringLiteral(".png"), "PNG"));
    }
    std::function<bool(const QString&)> filter()
    {
        // Reads jctx at each call, so a test can change the filter after the report was
        // constructed. A filter that is set but empty accepts nobody.
        return [this](const QString& nr) { return !jctx.filterGesetzt || jctx.filter.contains(nr); };
    }
    // The rows of a dataset, the named fields joined by ';'.
    static QStringList zeilen(Dataset& d, const QStringList& felder)
    {
        QStringList out;
        // Leaves the dataset at its end; a caller has to position it again before reading a value.
        for (d.first(); !d.eof(); d.next()) {
            QStringList z;
            for (const QString& f : felder)
                z << d.value(f).toString();
            out << z.join(u';');
        }
        return out;
    }

    // seiten comes from the prepared report and pdfSeiten from the file, so that the tests can
    // compare the two.
    struct Druck {
        QString id, text;
        int seiten = 0, pdfSeiten = 0;
    };
    QList<Druck> drucke;
    QString bildName;
    TFixedRuleSettings regeln;
    RecordingDMContext jctx;
    // Declared after jctx and so destroyed before it.
    std::unique_ptr<TDM> jdm;
};

} // namespace orvik::testing
