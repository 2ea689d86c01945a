/*
 * Runs each case of the card windows against a data module with the planner active. SetUp lets the
 * case prepare its rows and settings, copies the settings into the context and then starts the
 * planner. Windows opened through oeffne are entered in the context, which passes planner messages
 * on to them, and in a list from which TearDown deletes them.
 */
#pragma once

// The planner's card windows on a fresh copy of the example year group per
// case, with the planner on; the error box and the questions are recorded.

#include "dm_fixture.h"
#include "planner/kw.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "plannerlink/kwlink.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/generaldlg.h"
#include "rules/echeck.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <functional>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QWidget>

namespace orvik::testing {

class KartenContext : public RecordingDMContext {
public:
    TDMKursplanerLink* KursplanerLink() override { return &link; }
    void SendeKWNachricht(int code) override
    {
        codes << code;
        // A window deleted in the meantime leaves a null QPointer behind and is passed over.
        for (const QPointer<TGeneralDlg>& f : fenster)
            if (f)
                f->dispatchNotification(code);
    }
    // The check of a pupil fails as the rule engine's (or any other) failure.
    void EinSchuelerCheck(const QString& nr) override
    {
        RecordingDMContext::EinSchuelerCheck(nr);
        // The base class has handled the call before anything is thrown. For a number in both
        // tables the rule failure wins, as it is tested first.
        if (checkFehler.contains(nr))
            throw EFalscheDaten(checkFehler.value(nr));
        if (andereFehler.contains(nr))
            throw Exception(andereFehler.value(nr));
    }
    TKWLink link;
    QList<int> codes;
    QList<QPointer<TGeneralDlg>> fenster;
    QHash<QString, QString> checkFehler;
    QHash<QString, QString> andereFehler;
};

class KartenTest : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        // Has to come first: zeitpunkt and ab2019 are copied just below, and added rows must exist
        // when AktiviereKW runs, so later changes would be missed.
        vorDemAktivieren();
        kctx.db = ctx.db;
        kctx.zeitpunkt = zeitpunkt;
        kctx.ab2019 = ab2019;
        dm = std::make_unique<TDM>(kctx);
        dm->OpenTables();
        dm->AktiviereKW();
        ASSERT_TRUE(dm->aktkw);
        m_vorher = SetErrorBoxPresenter([this](QWidget*, const QString& t) { meldungen << t; });
    }
    void TearDown() override
    {
        // The windows were built on *dm, so they go before dm.reset(). One that is already gone
        // reads as null, and deleting null does nothing.
        for (const QPointer<QWidget>& w : offen)
            delete w.data();
        SetErrorBoxPresenter(m_vorher);
        dm.reset();
        kctx.db = QSqlDatabase();
        DMTest::TearDown();
    }
    // Rows the case needs before the planner starts.
    virtual void vorDemAktivieren() {}

    template <typename T>
    T* oeffne(T* w)
    {
        offen << w;
        kctx.fenster << w;
        w->show();
        return w;
    }
    void exec(const QString& sql)
    {
        QSqlQuery q(ctx.db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    int zahl(const QString& sql, const QVariantList& binds = {}) { return text(sql, binds).toInt(); }
    void screenshot(QWidget& w, const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }
    // Processes events until the condition holds or five seconds passed.
    static bool warte(const std::function<bool()>& bedingung)
    {
        QElapsedTimer t;
        t.start();
        while (!bedingung() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asked once more after the loop, so a condition met by the last round of events at the
        // deadline still counts.
        return bedingung();
    }
    TKW& kw() { return *dm->aktkw; }
    TKWKurs* kurs(const char* kuerzel) { return kw().kursliste.FindKurs(QString::fromUtf8(kuerzel)); }
    TKWLeiste* leiste(const char* kuerzel) { return kw().leistenliste.FindLeiste(QString::fromUtf8(kuerzel)); }

    KartenContext kctx;
    int zeitpunkt = 0;
    bool ab2019 = false;
    QStringList meldungen;
    QList<QPointer<QWidget>> offen;

private:
    ErrorBoxPresenter m_vorher;
};

} // namespace orvik::testing
