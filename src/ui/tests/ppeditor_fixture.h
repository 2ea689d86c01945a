/*
 * Runs the exam-plan head window without a user or a main window: its outward calls, error boxes,
 * questions and dialogs end in callbacks that record what came and return what the test preset.
 * SetUp saves the global services and the error presenter before replacing them, and TearDown puts
 * them back. A test calls editor() first, since plan() and verbundVon() go through kopf, and
 * warte() after a change so that posted refreshes run.
 */
#pragma once

#include "ppdm_fixture.h"

#include "exams/pplan.h"
#include "exams/ppverbund.h"
#include "platform/ui/errorbox.h"
#include "ui/exams/ppgitterdlg.h"
#include "ui/exams/ppkopfdlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>

namespace orvik::testing {

// The exam-plan editor on a scratch copy of the example year group: the
// head window with its data module, question boxes answered by the test and
// error boxes recorded.
class PPEditorTest : public PPDMTest {
protected:
    void SetUp() override
    {
        PPDMTest::SetUp();
        // A failed ASSERT in the base only leaves the base's own SetUp, so the failure has to be
        // looked up here before the globals are replaced.
        if (HasFatalFailure())
            return;
        dienste = TPPKopfDlg::dienste();
        TPPKopfDlg::dienste() = {[this](bool an) { sperren << an; }, [this] { ++layouts; },
                                 [this](TPPKopfDlg*) { ++beendet; }, {}};
        previous = SetErrorBoxPresenter([this](QWidget*, const QString& t) { fehler << t; });
    }
    void TearDown() override
    {
        // The window goes first, while the callbacks that capture this fixture are still
        // installed; if the test has already deleted it, the pointer is null and nothing happens.
        delete kopf.data();
        SetErrorBoxPresenter(previous);
        TPPKopfDlg::dienste() = dienste;
        PPDMTest::TearDown();
    }
    // The editor of the type opened as the main window does, shown, its first refresh done.
    TPPKopfDlg& editor(PPlanTypen typ = ptP4)
    {
        kopf = TFormBase::Create<TPPKopfDlg>();
        kopf->init(typ, umgebung(), hooks);
        kopf->Frage = [this](const QString& t, TMsgDlgType, QMessageBox::StandardButtons, int) {
            fragen << t;
            return antwort;
        };
        kopf->Modal = [this](QDialog& d) {
            dialoge << d.windowTitle();
            if (imDialog)
                imDialog(d);
            return dialogErgebnis;
        };
        kopf->dispatchNotification(msgOpenJahrgang);
        kopf->Show();
        warte();
        return *kopf;
    }
    static void warte()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    TPPlan& plan() { return *kopf->dm()->aktplan(); }
    TPPVerbund* verbundVon(const QString& nr)
    {
        for (int i = 0; i < plan().verbindungenliste.Count(); ++i)
            if (plan().verbindungenliste[i]->EnthaeltSchuelerNr(nr))
                return plan().verbindungenliste[i];
        return nullptr;
    }
    // The grid row of (time, room), or -1.
    int gitterZeile(const TPPGitterDlg& g, int z, int r) const
    {
        // Grid row 0 is the heading, so list index 0 is row 1; a slot whose row is hidden is not
        // in the list.
        const int i = int(g.GitterZeilen.indexOf(QPair<int, int>(z, r)));
        return i < 0 ? -1 : i + 1;
    }
    static void screenshot(QWidget* w, const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }

    QPointer<TPPKopfDlg> kopf;
    TPPKopfDlg::Dienste dienste;
    ErrorBoxPresenter previous;
    QList<bool> sperren;
    int layouts = 0, beendet = 0;
    QStringList fehler, fragen, dialoge;
    TModalResult antwort = mrYes;
    int dialogErgebnis = QDialog::Rejected;
    std::function<void(QDialog&)> imDialog;
};

} // namespace orvik::testing
