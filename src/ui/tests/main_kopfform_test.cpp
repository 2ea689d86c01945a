/*
 * Tests the main window TKopfForm with the outside work replaced by hooks. A test fills a Calls
 * record, turns it into hooks with hooksFor and passes these to TFormBase::Create. From then on
 * the form's work shows up as counters and its questions are answered from flags in the record.
 * The record has to be declared before the form, since the hooks keep a reference to it and locals
 * are destroyed in reverse order.
 */
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"
#include "platform/ui/clickstatusbar.h"
#include "platform/util/exception.h"
#include "ui/main/kopfform.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// A dialog with just enough identity to appear in the saved layout. Its formClassName differs from
// the C++ class name, so the layout test can tell which of the two is written.
class Docked : public TGeneralDlg {
public:
    Docked()
    {
        setObjectName(QStringLiteral("KursDlg"));
        setWindowTitle(QStringLiteral("Kurse"));
        resize(300, 200);
    }
    QString formClassName() const override { return QStringLiteral("TKWKurseDlg"); }
};

// The hooks read the flags at each call, so a test can change the answers after the form has been
// built.
struct Calls {
    int oeffnen = 0;
    int sicherung = 0;
    bool sicherungNoetig = false;
    bool ppEditor = false;
    bool oeffnenWirft = false;
};

TKopfForm::Hooks hooksFor(Calls& c)
{
    TKopfForm::Hooks h;
    h.createDataModules = [] { return true; };
    h.oeffneJahrgang = [&c] {
        // Counted before the throw, so a failed attempt to open is counted as well.
        ++c.oeffnen;
        if (c.oeffnenWirft)
            throw Exception(QStringLiteral("kaputt"));
    };
    h.datensicherungNoetig = [&c] { return c.sicherungNoetig; };
    h.datensicherung = [&c] {
        ++c.sicherung;
        // A finished backup is no longer due. The second close query in the closing test relies on
        // this to get through.
        c.sicherungNoetig = false;
    };
    h.ppEditorOffen = [&c] { return c.ppEditor; };
    return h;
}

TEST(MainKopfForm, DuplicateMessagesAreReplaced)
{
    struct Case {
        const char* message;
        const char* shown;
    };
    for (const Case& c : {Case{"Duplicate entry '1' for key 'PRIMARY'", "Fehler: Doppelter Eintrag, bitte Prüfen Sie Ihre Eingabe."},
                          Case{"a dUpLiCaTe row", "Fehler: Doppelter Eintrag, bitte Prüfen Sie Ihre Eingabe."},
                          Case{"Tabelle fehlt", "Fehler: Tabelle fehlt"}})
        EXPECT_EQ(TKopfForm::FehlerText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown));
}

TEST(MainKopfForm, CreationDocksNothingOfItselfAndTakesTheCommands)
{
    Calls calls;
    std::unique_ptr<TKopfForm> kopf(TFormBase::Create<TKopfForm>(hooksFor(calls)));
    ASSERT_TRUE(kopf->Created());
    EXPECT_EQ(KopfForm(), kopf.get());
    EXPECT_EQ(kopf->DockPanel(), nullptr);
    // Creating the form has made it the command target, which is how sendCommand below reaches it
    // without a pointer.
    EXPECT_EQ(ApplicationComponents::instance().commandTarget(), kopf.get());
    EXPECT_FALSE(kopf->item(QStringLiteral("LogOff1"))->isVisible());
    EXPECT_TRUE(kopf->item(QStringLiteral("FensterMechanismusDockingItem"))->isChecked());
    EXPECT_EQ(kopf->InfoBar->PanelCount(), 8);
    EXPECT_FALSE(kopf->Timer1->isActive());
    EXPECT_EQ(kopf->Timer1->interval(), 10000);
    EXPECT_EQ(kopf->TimerKolvisDatenAbgleich->interval(), 300000);

    // 2124 opens the year group and starts both timers; 2025 stops them
    ApplicationComponents::instance().sendCommand(cmdOpenJahrgang);
    EXPECT_EQ(calls.oeffnen, 1);
    EXPECT_TRUE(kopf->Timer1->isActive());
    EXPECT_TRUE(kopf->TimerKolvisDatenAbgleich->isActive());
    kopf->dispatchNotification(msgCloseJahrgang);
    EXPECT_FALSE(kopf->Timer1->isActive());
    EXPECT_FALSE(kopf->TimerKolvisDatenAbgleich->isActive());
    // a command on a disabled entry does nothing
    EXPECT_NO_THROW(ApplicationComponents::instance().sendCommand(cmdShowKurswahl));
}

TEST(MainKopfForm, FailedOpenStillRefreshesAndStartsTheTimers)
{
    Calls calls;
    calls.oeffnenWirft = true;
    std::unique_ptr<TKopfForm> kopf(TFormBase::Create<TKopfForm>(hooksFor(calls)));
    // The exception must still reach the caller, yet the timer has to be running afterwards, so
    // the start of the timers may not depend on the open succeeding.
    EXPECT_THROW(kopf->OpenYearGroupAtStart(), Exception);
    EXPECT_TRUE(kopf->Timer1->isActive());
}

TEST(MainKopfForm, ClosingWithBackupDueRunsTheBackupThenCloses)
{
    Calls calls;
    std::unique_ptr<TKopfForm> kopf(TFormBase::Create<TKopfForm>(hooksFor(calls)));
    bool can = true;
    calls.ppEditor = true;
    // Caught by hand because the message is compared too; FAIL covers the case that nothing is
    // thrown.
    try {
        kopf->FormCloseQuery(can);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Schließen Sie zunächst den Prüfungsplan-Editor"));
    }
    calls.ppEditor = false;
    calls.sicherungNoetig = true;
    // A due backup runs inside the query, and this close is refused. The next query finds the flag
    // cleared and sets can back to true.
    kopf->FormCloseQuery(can);
    EXPECT_FALSE(can);
    EXPECT_EQ(calls.sicherung, 1);
    kopf->FormCloseQuery(can);
    EXPECT_TRUE(can);
}

TEST(MainKopfForm, BarModeIsAThinBarAsWideAsTheScreen)
{
    Calls calls;
    std::unique_ptr<TKopfForm> kopf(TFormBase::Create<TKopfForm>(hooksFor(calls)));
    kopf->SetDockingMode(false);
    EXPECT_EQ(kopf->height(), 77);
    // Equal minimum and maximum pin the height at 77, so the bar cannot be resized vertically; the
    // width is pinned the same way.
    EXPECT_EQ(kopf->minimumHeight(), 77);
    EXPECT_EQ(kopf->maximumHeight(), 77);
    EXPECT_EQ(kopf->minimumWidth(), kopf->maximumWidth());
    EXPECT_FALSE(kopf->item(QStringLiteral("FensterMechanismusDockingItem"))->isChecked());
    kopf->SetDockingMode(true);
    EXPECT_EQ(kopf->minimumWidth(), 800);
    EXPECT_EQ(kopf->minimumHeight(), 600);
}

TEST(MainKopfForm, LayoutNamesTheDockedWindows)
{
    Calls calls;
    std::unique_ptr<TKopfForm> kopf(TFormBase::Create<TKopfForm>(hooksFor(calls)));
    // Creating the dialog while a TKopfForm exists is enough to dock it; no docking call is made
    // here.
    Docked* w = TFormBase::Create<Docked>();
    ASSERT_NE(w->DockPanel(), nullptr);
    EXPECT_EQ(w->DockPanel()->parent(), kopf->LMDDockSite1);
    QXmlStreamReader r(kopf->LayoutXml());
    QStringList names;
    // Items ahead of the openforms element are skipped; from there on each formitem counts.
    bool inOpenForms = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("openforms"))
            inOpenForms = true;
        if (r.isStartElement() && r.name() == QLatin1String("formitem") && inOpenForms)
            names << r.attributes().value(QLatin1String("formname")).toString() + u'/'
                    + r.attributes().value(QLatin1String("formclassname")).toString();
    }
    EXPECT_EQ(names, QStringList{QStringLiteral("KursDlg/TKWKurseDlg")});
}

} // namespace
