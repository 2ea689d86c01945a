#pragma once

// The printouts through their dialogs, on the example year group with the
// year group's module of a test context.

#include "dm_fixture.h"
#include "reports_fixture.h"

#include "data/dm.h"
#include "platform/reports/reportdocument.h"
#include "ui/reports/frxpreviewform.h"
#include "ui/reports/reportwindows.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <functional>

namespace orvik::testing {

// The printouts through their dialogs, shown in the preview and saved as PDF.
class DruckTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        SetAbiFrxReportDM(reports.get());
        TReportWindows::Install();
        jctx.db = dm->connectionJahrgangDB();
        jdm = std::make_unique<TDM>(jctx);
        jdm->OpenTables();
    }
    void TearDown() override
    {
        jdm.reset();
        TReportWindows::Uninstall();
        SetAbiFrxReportDM(nullptr);
        ReportWindowTest::TearDown();
    }
    // Prints through `start`; the texts of every page, the title and the
    // PDF's text.
    struct Druck {
        QStringList texte;
        QString titel, pdf, info; // info: what pdfinfo says of the PDF
        int seiten = 0;
    };
    Druck drucke(const QString& name, const std::function<void()>& start)
    {
        Druck d;
        auto* t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [&, t] {
            TfrxPreviewForm* f = TfrxPreviewForm::OpenPreview();
            if (!f || !f->isVisible())
                return;
            t->stop();
            t->deleteLater();
            d.titel = reports->Report->Title;
            d.seiten = f->pageCount();
            for (const auto& page : reports->Report->prepared().pages)
                for (const PlacedItem& it : page.items)
                    for (const PlacedLine& l : it.lines)
                        d.texte << l.text;
            const QString pdf = folders.filePath(name + QStringLiteral(".pdf"));
            EXPECT_TRUE(f->exportPdf(pdf));
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            EXPECT_TRUE(p.waitForFinished(30000));
            d.pdf = QString::fromUtf8(p.readAllStandardOutput());
            QProcess i;
            i.start(QStringLiteral("pdfinfo"), {pdf});
            EXPECT_TRUE(i.waitForFinished(30000));
            d.info = QString::fromUtf8(i.readAllStandardOutput());
            QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
            EXPECT_TRUE(f->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/") + name
                                           + QStringLiteral(".png"),
                                       "PNG"));
            f->reject();
        });
        t->start();
        start();
        EXPECT_FALSE(QApplication::overrideCursor());
        return d;
    }
    // Shows the window and saves its picture.
    static void bild(QWidget& w, const QString& name)
    {
        w.show();
        QCoreApplication::processEvents();
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(w.grab().save(dir + u'/' + name + QStringLiteral(".png"), "PNG"));
    }
    RecordingDMContext jctx;
    std::unique_ptr<TDM> jdm;
};

} // namespace orvik::testing
