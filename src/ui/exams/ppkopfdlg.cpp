/*
 * Runs the exam-plan editor from its menu window. init creates the data module, the menu entries
 * open plan windows or modal dialogs that work on the current plan, and UpdateAll posts a refresh
 * to the windows still open. The lock on the year group is taken in OpenJahrgang and given back in
 * CloseJahrgang. Closing passes through CloseQuery, which can refuse, and the destructor then
 * takes the plan windows down before the data module. Whatever the editor needs from the rest of
 * the program goes through the replaceable functions in dienste().
 */
#include "ui/exams/ppkopfdlg.h"

#include "data/globaldm.h"
#include "data/infodm.h"
#include "exams/pplan.h"
#include "platform/db/notifications.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"
#include "ui/exams/ppallelistedlg.h"
#include "ui/exams/ppgitterdlg.h"
#include "ui/exams/pplehrerlistedlg.h"
#include "ui/exams/ppmehrfachlistedlg.h"
#include "ui/exams/ppnichtgesetztdlg.h"
#include "ui/exams/ppoptimierungseinstellungendlg.h"
#include "ui/exams/pppgrlistedlg.h"
#include "ui/exams/ppplangroessedlg.h"
#include "ui/exams/ppschuelerlistedlg.h"
#include "ui/exams/ppstatistikdlg.h"
#include "ui/main/kopfform.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace orvik {

namespace {
QPointer<TPPKopfDlg> g_kopf;
}

TPPKopfDlg::Dienste& TPPKopfDlg::dienste()
{
    // One set shared by the whole process and returned by reference, so callers can swap single
    // functions. The defaults look up their module at call time and do nothing when it is absent.
    // The last entry, hilfe, starts out empty and must be tested before it is called.
    static Dienste d{
        [](bool an) {
            if (TInfoDM* i = InfoDM())
                an ? i->ExklusivZugriff() : i->KeinExklusivZugriff();
        },
        [] {
            if (TKopfForm* k = KopfForm())
                k->SaveLayout(9, true);
        },
        [](TPPKopfDlg* kopf) {
            if (TGlobalDM* g = GlobalDM())
                g->PPEditorBeendet(kopf);
        },
        {}};
    return d;
}

TPPKopfDlg* TPPKopfDlg::Instanz() { return g_kopf.data(); }

TPPKopfDlg::TPPKopfDlg(QWidget* parent) : TGeneralKWDlg(parent)
{
    setObjectName(QStringLiteral("PPKopfDlg"));
    setWindowTitle(QStringLiteral("Prüfungsplaneditor:"));
    // Instanz() returns the window constructed last. The QPointer turns null by itself when that
    // window is destroyed.
    g_kopf = this;
    Frage = [this](const QString& t, TMsgDlgType typ, QMessageBox::StandardButtons k, int vorgabe) {
        return MessageDlgDefaultButton(t, typ, k, vorgabe, 0, this);
    };
    Modal = [](QDialog& d) { return d.exec(); };

    auto* layout = new QVBoxLayout(this);
    Menue = new QMenuBar(this);
    layout->setMenuBar(Menue);
    auto item = [this](QMenu* m, const char* name, const QString& text, void (TPPKopfDlg::*f)()) {
        QAction* a = m->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    QMenu* ansicht = Menue->addMenu(QStringLiteral("&Ansicht"));
    GitterItem = item(ansicht, "GitterItem", QStringLiteral("&Plan-Übersicht"), &TPPKopfDlg::GitterItemClick);
    NichtGesetztItem = item(ansicht, "NichtGesetztItem", QStringLiteral("&Nicht gesetzte Prüfungen"),
                            &TPPKopfDlg::NichtGesetztItemClick);
    ansicht->addSeparator();
    SchuelerListeItem = item(ansicht, "SchuelerListeItem", QStringLiteral("Schüler-Liste"), &TPPKopfDlg::SchuelerListeItemClick);
    PGRListeItem = item(ansicht, "PGRListeItem", QStringLiteral("Prüfungsgruppen-Liste"), &TPPKopfDlg::PGRListeItemClick);
    LehrerListeItem = item(ansicht, "LehrerListeItem", QStringLiteral("Lehrer-Liste"), &TPPKopfDlg::LehrerListeItemClick);
    ansicht->addSeparator();
    allePruefungenItem = item(ansicht, "allePruefungenItem", QStringLiteral("&alle Prüfungen"), &TPPKopfDlg::allePruefungenItemClick);
    MehrfachpruefungenItem = item(ansicht, "MehrfachpruefungenItem", QStringLiteral("&Mehrfachprüfungen"),
                                  &TPPKopfDlg::MehrfachpruefungenItemClick);
    QMenu* op = Menue->addMenu(QStringLiteral("&Operationen"));
    BeguenstigungenLoeschenItem = item(op, "BeguenstigungenLoeschenItem", QStringLiteral("Alle Begünstigungen löschen"),
                                       &TPPKopfDlg::BeguenstigungenLoeschenItemClick);
    op->addSeparator();
    PlangroesseItem = item(op, "PlangroesseItem", QStringLiteral("Plangröße ändern"), &TPPKopfDlg::PlangroesseItemClick);
    op->addSeparator();
    OptimierungsEinstellungenItem = item(op, "OptimierungsEinstellungenItem", QStringLiteral("&Optimierungs-Einstellungen"),
                                         &TPPKopfDlg::OptimierungsEinstellungenItemClick);
    StatistikItem = item(op, "StatistikItem", QStringLiteral("&Statistik"), &TPPKopfDlg::StatistikItemClick);
    QMenu* ende = Menue->addMenu(QStringLiteral("&Beenden"));
    UndSpeichernItem = item(ende, "UndSpeichernItem", QStringLiteral("und &speichern"), &TPPKopfDlg::UndSpeichernItemClick);
    AenderungenVerwerfenItem = item(ende, "AenderungenVerwerfenItem", QStringLiteral("Änderungen &verwerfen"),
                                    &TPPKopfDlg::AenderungenVerwerfenItemClick);
    layout->addStretch();
    resize(520, 60);
}

// The order matters: the year group's close is announced first, the plan windows go while the data
// module still exists, and only then is the module notified and dropped. When beendet runs, dm()
// already returns null.
TPPKopfDlg::~TPPKopfDlg()
{
    try {
        dispatchNotification(msgCloseJahrgang);
    } catch (const Exception&) {
        // a destructor must not throw; the plan windows close below anyway
    }
    // PlanFenster() returns a separate list, so deleting windows does not disturb the loop.
    for (TGeneralPPDlg* f : PlanFenster())
        delete f;
    if (m_dm)
        m_dm->dispatchNotification(msgCloseJahrgang);
    m_dm.reset();
    if (dienste().beendet)
        dienste().beendet(this);
}

// Meant to run once per window: the caption suffix is appended to the current title, so a second
// call would add another. PPDM is a plain pointer to the module that m_dm owns.
void TPPKopfDlg::init(PPlanTypen planTyp, TPPDMUmgebung umgebung, TPPDMHooks hooks)
{
    m_typ = planTyp;
    m_dm = std::make_unique<TPPDM>(std::move(umgebung), planTyp, std::move(hooks), this);
    PPDM = m_dm.get();
    if (planTyp == ptP4) {
        setWindowTitle(windowTitle() + QStringLiteral(" P5-Plan"));
    } else {
        setWindowTitle(windowTitle() + QStringLiteral(" Zusatzprüfungen"));
        MehrfachpruefungenItem->setEnabled(false);
    }
}

void TPPKopfDlg::AddPlanFenster(TGeneralPPDlg* fenster) { m_planFenster.append(fenster); }

// Windows destroyed in the meantime are left out here, while their null entries stay in
// m_planFenster. The result holds raw pointers and should be used at once, not stored.
QList<TGeneralPPDlg*> TPPKopfDlg::PlanFenster() const
{
    QList<TGeneralPPDlg*> l;
    for (const auto& f : m_planFenster)
        if (f)
            l.append(f.data());
    return l;
}

void TPPKopfDlg::UpdateAll()
{
    for (TGeneralPPDlg* f : PlanFenster())
        TGeneralPPDlg::Post(f);
}

void TPPKopfDlg::OpenJahrgang()
{
    if (dienste().exklusiv)
        dienste().exklusiv(true);
    // Set only after the lock call has returned; if that call throws, CloseJahrgang will not
    // release a lock that was never obtained.
    m_gesperrt = true;
    UpdateAll();
}

void TPPKopfDlg::CloseJahrgang()
{
    // The flag makes a repeated close harmless: after the first call has cleared it, a second one
    // leaves the lock alone.
    if (m_gesperrt && dienste().exklusiv)
        dienste().exklusiv(false);
    m_gesperrt = false;
}

void TPPKopfDlg::showEvent(QShowEvent* e)
{
    TGeneralKWDlg::showEvent(e);
    if (!showfirsttime)
        return;
    // Cleared before the two triggers, so a further show event arriving meanwhile does not open
    // the grid and the list of unplaced exams again.
    showfirsttime = false;
    GitterItem->trigger();
    NichtGesetztItem->trigger();
}

// Saves the layout first, even if closing is then refused. An exception from the notification is
// the veto: its message is shown and the window stays open. Without one, the base class decides.
bool TPPKopfDlg::CloseQuery()
{
    if (dienste().layoutSpeichern)
        dienste().layoutSpeichern();
    try {
        dispatchNotification(msgQueryCloseJahrgang);
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
        return false;
    }
    return TGeneralKWDlg::CloseQuery();
}

// var is the window class's own static FormVar, so a menu entry brings back the existing window
// and creates a new one only after the old one was destroyed. Registration and the first refresh
// happen only on creation, so repeated clicks add no second entry to m_planFenster.
template <typename T>
T* TPPKopfDlg::zeige(QPointer<T>& var)
{
    if (!var) {
        var = TFormBase::Create<T>(this);
        AddPlanFenster(var);
        TGeneralPPDlg::Post(var);
    }
    var->Show();
    var->raise();
    return var;
}

void TPPKopfDlg::GitterItemClick() { zeige(TPPGitterDlg::FormVar()); }
void TPPKopfDlg::NichtGesetztItemClick() { zeige(TPPNichtGesetztDlg::FormVar()); }
void TPPKopfDlg::SchuelerListeItemClick() { zeige(TPPSchuelerListeDlg::FormVar()); }
void TPPKopfDlg::PGRListeItemClick() { zeige(TPPPgrListeDlg::FormVar()); }
void TPPKopfDlg::LehrerListeItemClick() { zeige(TPPLehrerListeDlg::FormVar()); }
void TPPKopfDlg::allePruefungenItemClick() { zeige(TPPAlleListeDlg::FormVar()); }
void TPPKopfDlg::MehrfachpruefungenItemClick() { zeige(TPPMehrfachListeDlg::FormVar()); }

void TPPKopfDlg::BeguenstigungenLoeschenItemClick()
{
    if (!m_dm || !m_dm->aktplan())
        return;
    // Any answer other than Yes, including closing the box, leaves the preferences as they are.
    if (Frage(QStringLiteral("Wollen Sie wirklich alle Begünstigungs-Einstellungen löschen?"), mtConfirmation,
              QMessageBox::Yes | QMessageBox::No, 2)
        != mrYes)
        return;
    m_dm->aktplan()->AlleBeguenstigungenLoeschen();
    UpdateAll();
}

void TPPKopfDlg::PlangroesseItemClick()
{
    if (!m_dm || !m_dm->aktplan())
        return;
    TPPPlanGroesseDlg d(*m_dm->aktplan(), this);
    // The dialog works on the live plan, and the plan windows are refreshed only when it was
    // accepted.
    if (Modal(d) == QDialog::Accepted)
        UpdateAll();
}

void TPPKopfDlg::OptimierungsEinstellungenItemClick()
{
    if (!m_dm || !m_dm->aktplan())
        return;
    TPPOptimierungsEinstellungenDlg d(*m_dm->aktplan(), this);
    if (Modal(d) == QDialog::Accepted)
        UpdateAll();
}

void TPPKopfDlg::StatistikItemClick()
{
    if (!m_dm || !m_dm->aktplan())
        return;
    TPPStatistikDlg d(*m_dm->aktplan(), this);
    // The result is ignored and no refresh is posted.
    Modal(d);
}

// Saving has no code of its own here: the entry just closes the window. It differs from discarding
// in that VerwirfPlan is not called first.
void TPPKopfDlg::UndSpeichernItemClick() { close(); }

void TPPKopfDlg::AenderungenVerwerfenItemClick()
{
    if (Frage(QStringLiteral("Mit dieser Operation gehen die gerade gemachten Änderungen am Prüfungsplan verloren.\n\r"
                             "Wollen Sie wirklich fortfahren?"),
              mtWarning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, 2)
        != mrYes)
        return;
    // The plan has to be discarded before close(), because closing sends the year group's
    // notifications and finally destroys or hides the window with the plan still counted as valid.
    if (m_dm)
        m_dm->VerwirfPlan();
    close();
}

} // namespace orvik
