/*
 * Builds the main window and keeps its menu, status bar, dock site and timers in step with the
 * open year group. FormCreate has to run before the window is shown, because it creates the data
 * modules and registers the window for commands and notifications. The first showEvent may then
 * queue OpenYearGroupAtStart, which refreshes menu and status, starts both timers and loads the
 * layout. Later notifications and timer ticks end in RefreshStatus and UpdateMenuState, which read
 * the state anew instead of caching it. Hooks that are set take the place of the data-module
 * calls.
 */
#include "kopfform.h"

#include "data/dm.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/schuelerfilter.h"
#include "data/zeqloginmodel.h"
#include "domain/abitypes.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/notifications.h"
#include "platform/settings/versionstrings.h"
#include "platform/util/exception.h"
#include "platform/util/errortext.h"
#include "ui/einstellungen/allgeinstellungendlg.h"
#include "ui/main/hauptmenue.h"
#include "ui/main/hauptmenueregeln.h"
#include "ui/main/hauptmenuetabelle.h"
#include "ui/main/kopfinfobar.h"
#include "ui/update/formupdater.h"
#include "ui/update/updatecheckrunner.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvik {

namespace {

// Null until the first window is built, and again once the window it points to is destroyed.
TKopfForm* g_kopfForm = nullptr;
std::function<void(const QString&)> g_errorBoxHook;

} // namespace

// The texts contain umlauts stored as UTF-8, so they are converted with QString::fromUtf8 wherever
// they are shown or compared.
const char* const TKopfForm::DuplicateMessage = "Doppelter Eintrag, bitte Prüfen Sie Ihre Eingabe.";
const char* const TKopfForm::KeinJahrgangText = "kein Jahrgang gewählt";
const char* const TKopfForm::FilterInaktivText = "Filter inaktiv";
const char* const TKopfForm::MehrereNutzerText = "Mehrere Personen arbeiten gerade mit KolViS-Zedozerud.";
const char* const TKopfForm::PPEditorOffenMessage = "Schließen Sie zunächst den Prüfungsplan-Editor";

TKopfForm* KopfForm() { return g_kopfForm; }

TKopfForm::TKopfForm(Hooks hooks, QWidget* parent) : TGeneralDlg(parent), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("KopfForm"));
    setWindowTitle(QStringLiteral("Abitur- und Oberstufenverwaltung 4 BETA"));
    setWindowFlag(Qt::Window);
    resize(1300, 922);

    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    LMDDockSite1 = new QMainWindow(this);
    LMDDockSite1->setObjectName(QStringLiteral("LMDDockSite1"));
    // A QMainWindow is a window of its own even with a parent. The Qt::Widget flag turns it into
    // an embedded child that can sit in the layout below the menu.
    LMDDockSite1->setWindowFlags(Qt::Widget);
    LMDDockSite1->setDockOptions(QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks
                                 | QMainWindow::AnimatedDocks);
    auto* client = new QWidget(LMDDockSite1);
    client->setObjectName(QStringLiteral("LMDDockSiteClient"));
    client->setAutoFillBackground(true);
    LMDDockSite1->setCentralWidget(client);
    InfoBar = new TKopfInfoBar(this);
    InfoBar->setObjectName(QStringLiteral("InfoBar"));
    // design widths and texts until the first refresh
    const std::pair<int, const char*> panels[] = {{150, "Jahrgang"}, {250, "Zeitpunkt"}, {110, "Kursplaner"},
                                                  {160, "direkte Überprüfung"}, {100, "Filter"}, {220, ""},
                                                  {50, "Benutzer"}, {150, "Datum"}};
    for (const auto& [width, text] : panels)
        InfoBar->AddPanel(width, QString::fromUtf8(text));
    // InfoBarDrawPanel has a colour for exactly these three panels; its switch and this list have
    // to change together.
    InfoBar->OwnerDrawn = {0, 4, 5};
    InfoBar->RightAligned = {7};
    InfoBar->OnDrawPanel = [this](QPainter& p, int panel, const QRect& r) { InfoBarDrawPanel(p, panel, r); };
    connect(InfoBar, &TClickStatusBar::OnPanelDblClick, this, &TKopfForm::InfoBarPanelDblClick);
    // Both timers are only set up here, with periods of ten seconds and five minutes.
    // OpenYearGroupAtStart starts them, so nothing ticks before the data modules exist.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &TKopfForm::Timer1Timer);
    TimerKolvisDatenAbgleich = new QTimer(this);
    TimerKolvisDatenAbgleich->setObjectName(QStringLiteral("TimerKolvisDatenAbgleich"));
    TimerKolvisDatenAbgleich->setInterval(300000);
    connect(TimerKolvisDatenAbgleich, &QTimer::timeout, this, &TKopfForm::TimerKolvisDatenAbgleichTimer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu);
    layout->addWidget(LMDDockSite1, 1);
    PruefungsHinweis = new QLabel(QString::fromUtf8(PruefungsHinweisText), this);
    PruefungsHinweis->setObjectName(QStringLiteral("PruefungsHinweis"));
    PruefungsHinweis->setWordWrap(true);
    PruefungsHinweis->setContentsMargins(6, 2, 6, 2);
    PruefungsHinweis->hide();
    layout->addWidget(PruefungsHinweis);
    layout->addWidget(InfoBar);
    m_updater = new TUpdateCheckRunner(this);
    THauptmenue::Hooks menueHooks;
    // The hook is tested when the menu calls back, not here, so without a rights hook the call
    // simply does nothing.
    menueHooks.rechteAnwenden = [this](QMenuBar* bar) {
        if (m_hooks.menueStatus)
            m_hooks.menueStatus(bar);
    };
    // Errors the menu reports get the same prefix, duplicate text and box as those the window
    // catches itself.
    menueHooks.fehler = [](const std::exception& e) { ApplicationEvents1Exception(ErrorText::of(e)); };
    menueHooks.berichteOeffnen = [this] { ListenItemClick(); };
    Menue = new THauptmenue(MainMenu, this, std::move(menueHooks));
    RegistriereEigeneBefehle();
    g_kopfForm = this;
}

// Command target, application main form and form variable are given up only while they still point
// to this window. A second window that has taken them over keeps them when this one is destroyed.
TKopfForm::~TKopfForm()
{
    ApplicationComponents& comps = ApplicationComponents::instance();
    if (comps.commandTarget() == this)
        comps.setCommandTarget(nullptr);
    comps.remove(this);
    if (TFormBase::ApplicationMainForm() == this)
        TFormBase::SetApplicationMainForm(nullptr);
    if (g_kopfForm == this)
        g_kopfForm = nullptr;
}

// A null pointer or a window of another class clears the variable, since qobject_cast then gives
// null.
void TKopfForm::setFormVar(TFormBase* window) { g_kopfForm = qobject_cast<TKopfForm*>(window); }

// Searches the children at every depth and returns the first with this object name. Null is a
// normal result that the callers test for.
QAction* TKopfForm::item(const QString& name) const
{
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void TKopfForm::FormCreate()
{
    FDockable = true;
    TFormBase::SetApplicationMainForm(this);
    // Without the hook the modules count as created. After a failure the window is not registered
    // anywhere and showEvent does no start work, so Created() is all the caller has to ask.
    m_created = !m_hooks.createDataModules || m_hooks.createDataModules();
    if (!m_created)
        return;
    // Registered only once the modules exist, because the notifications and commands lead to
    // methods that read them.
    ApplicationComponents::instance().add(this);
    ApplicationComponents::instance().setCommandTarget(this);
    TGeneralDlg::FormCreate();
    // SQL monitoring follows this entry, which is hidden: monitoring stays off.
    if (QAction* logOff = item(QStringLiteral("LogOff1")))
        logOff->setVisible(false);
    userReports.clear();
    abiReports.clear();
    standardReports.clear();
    // This also stores the mode through InfoDM, one more reason why it follows the creation of the
    // modules.
    SetDockingMode(true);
    if (m_hooks.registriereMenue)
        m_hooks.registriereMenue(MainMenu);
    ListenItemClick();
    UpdateMenuState();
}

void TKopfForm::UpdateMenuState()
{
    // Without the menueLage hook only the editor and the docking mode are filled in; the other
    // fields keep the defaults of TMenueLage.
    TMenueLage lage;
    if (m_hooks.menueLage)
        lage = m_hooks.menueLage();
    else
        lage.ppEditorOffen = m_hooks.ppEditorOffen && m_hooks.ppEditorOffen();
    // Set after either branch, so the window's own mode wins over whatever the hook returned.
    lage.docking = m_docking;
    Menue->UpdateMenuState(lage);
    // Asks the rules for the given state instead of looking at the QAction, so an entry disabled
    // for some other reason does not bring up the hint. An unknown name counts as shut.
    const auto offen = [&lage](const char* name) {
        const THauptmenueEintrag* e = THauptmenueTabelle::Eintrag(QString::fromLatin1(name));
        return e && THauptmenueRegeln::Zustand(*e, lage).enabled;
    };
    if (PruefungsHinweis)
        PruefungsHinweis->setVisible(lage.jahrgangOffen && !lage.ppEditorOffen && !offen("P5PlanItem")
                                     && !offen("ZusatzpruefungenItem"));
}

const char* const TKopfForm::PruefungsHinweisText =
    "Die Menüs „P5-Plan“ und „Zusatzprüfungen“ sind beim aktuellen Zeitpunkt gesperrt. Den P5-Plan gibt es bei "
    "den Zeitpunkten „Noten für Halbjahr 4 eingetragen“ und „Zulassung zum Abitur durchgeführt“, die "
    "Zusatzprüfungen von „Klausur-Ergebnisse eingetragen“ bis „freiwillige Meldungen eingetragen und "
    "Prüfungsplan erstellt“.";

void TKopfForm::refreshMenuAndStatus()
{
    UpdateMenuState();
    RefreshStatus();
}

void TKopfForm::showEvent(QShowEvent* event)
{
    TGeneralDlg::showEvent(event);
    // Qt sends a show event each time the window is shown again; the flag keeps the start work to
    // the first time.
    if (m_shown || !m_created)
        return;
    m_shown = true;
    TInfoDM* info = InfoDM();
    // Without an InfoDM the year group is opened as if the setting were on.
    if (!info || info->JahrgangBeimStartOeffnen()) {
        // after the window is on screen, so that the layout finds its parent
        QTimer::singleShot(0, this, [this] {
            // The callback runs straight from Qt's event loop, where no caller could handle the
            // exception, so it is turned into the error box here.
            try {
                OpenYearGroupAtStart();
            } catch (const Exception& e) {
                ApplicationEvents1Exception(e.message());
            }
        });
    } else if (m_hooks.zeigeJahrgangDlg) {
        m_hooks.zeigeJahrgangDlg();
    }
    UpdateMenuState();
    TInfoDM* infoDM = InfoDM();
    // The value 1 stands in both when the setting is absent and when there is no InfoDM, so the
    // check runs unless another number is stored.
    if ((infoDM ? infoDM->GetAllgInfoInteger(QStringLiteral("AutoUpdate"), 1) : 1) == 1)
        CheckForUpdates(false);
}

void TKopfForm::OpenYearGroupAtStart()
{
    // Runs after success and failure alike. If opening throws, menu and status still show the real
    // state and the timers still run, and only then does the exception go on to the caller.
    auto after = [this] {
        refreshMenuAndStatus();
        Timer1Timer();
        Timer1->start();
        TimerKolvisDatenAbgleich->start();
        // A window that is not on screen skips the layout, as the dock site can only be arranged
        // sensibly once it is shown.
        if (isVisible())
            LoadLayout(1, true);
    };
    try {
        if (m_hooks.oeffneJahrgang)
            m_hooks.oeffneJahrgang();
    } catch (...) {
        after();
        throw;
    }
    after();
}

void TKopfForm::SetDockingMode(bool on)
{
    m_docking = on;
    QAction* entry = item(QStringLiteral("FensterMechanismusDockingItem"));
    if (entry)
        entry->setChecked(on);
    if (TInfoDM* info = InfoDM())
        info->SetAllgInfoInteger(QStringLiteral("FensterMechanismus"), on ? 1 : 0);
    if (on) {
        // Bar mode fixes the size by setting minimum and maximum alike. Both limits have to be
        // replaced here, or the window would stay 77 pixels high.
        setMinimumSize(800, 600);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        LMDDockSite1->show();
        return;
    }
    // Bar mode: a thin bar with menu and status; the windows float below it.
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
    // A docked panel would vanish together with the dock site. Floating panels are windows of
    // their own, so they are detached before the site is hidden.
    for (QDockWidget* panel : LMDDockSite1->findChildren<QDockWidget*>())
        panel->setFloating(true);
    LMDDockSite1->hide();
    setMinimumSize(0, 0);
    move(0, 0);
    setFixedSize(screen.width(), 77);
}

// ---- layout

QString TKopfForm::LayoutXml() const
{
    QString text;
    QXmlStreamWriter w(&text);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("layout"));
    // saveState returns binary data, which XML text cannot hold, hence Base64; LoadLayout decodes
    // it the same way.
    w.writeTextElement(QStringLiteral("state"), QString::fromLatin1(LMDDockSite1->saveState().toBase64()));
    w.writeStartElement(QStringLiteral("openforms"));
    for (QDockWidget* panel : LMDDockSite1->findChildren<QDockWidget*>()) {
        auto* form = qobject_cast<TFormBase*>(panel->widget());
        // Panels without a TFormBase inside get no formitem, though the saved state still covers
        // them.
        if (!form)
            continue;
        w.writeStartElement(QStringLiteral("formitem"));
        w.writeAttribute(QStringLiteral("formname"), form->objectName());
        w.writeAttribute(QStringLiteral("formclassname"), form->formClassName());
        // Drops the last part of the qualified class name: "orvik::TKopfForm" gives "orvik", and a
        // class outside any namespace gives an empty text.
        w.writeAttribute(QStringLiteral("formunitname"), QString::fromLatin1(form->metaObject()->className()).section(QStringLiteral("::"), 0, -2));
        w.writeAttribute(QStringLiteral("left"), QString::number(panel->x()));
        w.writeAttribute(QStringLiteral("top"), QString::number(panel->y()));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return text;
}

void TKopfForm::SaveLayout(int id, bool onlyJahrgang)
{
    if (TInfoDM* info = InfoDM())
        info->SaveWindowsLayout(id, LayoutXml(), onlyJahrgang);
}

void TKopfForm::LoadLayout(int id, bool onlyJahrgang)
{
    TInfoDM* info = InfoDM();
    if (!info)
        return;
    // Relies on the naming rule for dock panels: a form "KursForm" counts as docked when a panel
    // "Panel_KursForm" exists in the dock site.
    auto isDocked = [this](const TLayoutFormItem& item) {
        return LMDDockSite1->findChild<QDockWidget*>(QStringLiteral("Panel_") + item.formname) != nullptr;
    };
    // Windows of a saved layout are created by their own openers once they exist.
    const QString text = info->LoadWindowsLayout(id, onlyJahrgang, isDocked, {});
    QXmlStreamReader r(text);
    // Continuing at "layout" makes the next call step into its children. Other elements such as
    // "openforms" are skipped whole, so their formitems never turn up here. An empty text ends the
    // loop at once and leaves the dock site as it is.
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("layout"))
            continue;
        if (r.name() == QLatin1String("state"))
            LMDDockSite1->restoreState(QByteArray::fromBase64(r.readElementText().toLatin1()));
        else
            r.skipCurrentElement();
    }
}

// ---- hooks

void TKopfForm::QueryCloseJahrgang() { SaveLayout(1, true); }

// Ends the heartbeat and the comparison of the data; OpenYearGroupAtStart starts both timers
// again.
void TKopfForm::CloseJahrgang()
{
    Timer1->stop();
    TimerKolvisDatenAbgleich->stop();
}

void TKopfForm::JahrgangChanged() { refreshMenuAndStatus(); }

void TKopfForm::ZeitpunktChanged()
{
    RefreshStatus();
    UpdateMenuState();
}

void TKopfForm::PPEditorClosed() { UpdateMenuState(); }

void TKopfForm::SchuelerFilterChanged()
{
    TGeneralDlg::SchuelerFilterChanged();
    RefreshStatus();
}

void TKopfForm::KWStateChanged() { refreshMenuAndStatus(); }

// ---- status bar and timers

TKopfStatus TKopfForm::StatusAusModulen()
{
    // Each module may be absent; its fields then keep their defaults, which read as no year group,
    // no filter and empty texts.
    TKopfStatus s;
    if (TGlobalDM* g = GlobalDM()) {
        s.jahrgangOffen = g->isJahrgOffen();
        s.jahrgang = g->AktJahrgang();
        if (TSchuelerFilter* f = g->SchuelerFilter()) {
            s.filterGesetzt = true;
            s.filterID = f->ID();
            s.filterGroesse = g->SchuelerFilterSize();
        }
    }
    if (TInfoDM* info = InfoDM()) {
        s.schulart = info->GetSchulart();
        // The time point is left empty without an open year group, and RefreshStatus then blanks
        // panel 1.
        if (s.jahrgangOffen)
            s.zeitpunkt = info->ZeitPunktText();
    }
    if (TDM* dm = DM()) {
        // Either source is enough to show the course planner as active.
        s.kursplaner = dm->KWAktiv() || dm->context().KursplanerAktiv();
        s.direkteUeberp = dm->DirekteUeberp();
        s.andereSitzungen = dm->IsSessionActive(true);
    }
    s.benutzer = GetZeqLoginModel().Username;
    return s;
}

QString TKopfForm::StatusZeit(const QDateTime& time)
{
    // German weekday names whatever the machine's language
    return QLocale(QLocale::German, QLocale::Germany).toString(time, QStringLiteral("hh:mm - dddd, dd.MM.yyyy     "));
}

// The width follows the text with 20 pixels to spare, so an empty text still leaves a narrow
// panel. InfoBarDrawPanel adds up these widths to place its own texts.
void TKopfForm::setPanel(int index, const QString& text)
{
    InfoBar->SetPanelText(index, text);
    InfoBar->SetPanelWidth(index, InfoBar->fontMetrics().horizontalAdvance(text) + 20);
}

void TKopfForm::RefreshStatus()
{
    // An error box of a failed refresh runs its own loop, in which the timer
    // would fire again; one refresh at a time.
    if (m_refreshing)
        return;
    m_refreshing = true;
    // The destructor clears the flag on every way out, exceptions included. Otherwise one failed
    // refresh would block all later ones.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_refreshing};

    // (the question after other sessions leaves this instance's row aside,
    // so it may be read before the heartbeat is written)
    const TKopfStatus s = m_hooks.statusLesen ? m_hooks.statusLesen() : StatusAusModulen();
    // Without an open year group no heartbeat is written, although the status is still shown.
    if (s.jahrgangOffen) {
        if (m_hooks.sitzungSchreiben)
            m_hooks.sitzungSchreiben();
        else if (TDM* dm = DM())
            dm->WriteSessionEntry();
    }

    QString caption;
    if (s.jahrgangOffen) {
        aktJahrgColor = QColor(0x00, 0x00, 0x80); // navy
        setPanel(0, QString::asprintf("aktueller Jahrgang (Eintritt in die QPhase): %4d", s.jahrgang));
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Sevrano 4 BETA - ")
                                                   + QString::asprintf("JG:%4d", s.jahrgang));
        // The range is checked before the array is read; a number outside it leaves the school
        // type in the title empty.
        const QString schulart = s.schulart >= 0 && s.schulart < SchulArtenCount
                                     ? QString::fromUtf8(SchulArtenText[std::size_t(s.schulart)])
                                     : QString();
        caption = QStringLiteral("Abitur- und Oberstufenverwaltung 4 BETA - ")
                  + QString::asprintf("Jahrgang: %4d", s.jahrgang) + QStringLiteral(" - ") + schulart;
    } else {
        aktJahrgColor = QColor(0xFF, 0x00, 0x00);
        setPanel(0, QString::fromUtf8(KeinJahrgangText));
        caption = QStringLiteral("Abitur- und Oberstufenverwaltung 4 BETA");
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Sevrano 4 BETA"));
    }
    setWindowTitle(caption + QStringLiteral(" Version: ") + GetExeVersionAsString(true));

    setPanel(1, s.jahrgangOffen ? QStringLiteral("akt. Zeitpunkt: %1").arg(s.zeitpunkt) : QString());
    setPanel(2, s.kursplaner ? QStringLiteral("Kursplaner aktiv") : QStringLiteral("Kursplaner inaktiv"));
    setPanel(3, s.direkteUeberp ? QStringLiteral("direkte Überprüfung aktiv")
                                : QStringLiteral("direkte Überprüfung inaktiv"));
    setPanel(4, s.filterGesetzt
                    ? QStringLiteral("Filter %1: %2 Personen").arg(s.filterID).arg(s.filterGroesse)
                    : QString::fromUtf8(FilterInaktivText));
    // The panel is emptied rather than removed, because drawing, double clicks and this method
    // address the panels by fixed number.
    setPanel(5, s.andereSitzungen ? QString::fromUtf8(MehrereNutzerText) : QString());
    setPanel(6, QStringLiteral("Angemeldet als: ") + s.benutzer);
    setPanel(7, StatusZeit(QDateTime::currentDateTime()));
}

void TKopfForm::Timer1Timer() { RefreshStatus(); }

void TKopfForm::TimerKolvisDatenAbgleichTimer()
{
    // -1 means that no comparison was possible and ends the tick, as 0 does further down. From 1
    // on the window is offered, so 3 differing rows stop the timer and open it.
    int differenzen = -1;
    if (m_hooks.abgleichDifferenzen) {
        differenzen = m_hooks.abgleichDifferenzen();
    } else if (TDM* dm = DM()) {
        SqlDataset* sevrano = dm->DiffDataSevranoQuery();
        SqlDataset* kolvis = dm->DiffDataKolvisQuery();
        // Both queries are refreshed, but only the rows of the program side are counted.
        if (sevrano && kolvis && sevrano->isActive() && kolvis->isActive()) {
            kolvis->refresh();
            sevrano->refresh();
            differenzen = sevrano->recordCount();
        }
    }
    if (differenzen < 0)
        return;
    TInfoDM* info = InfoDM();
    // The hook comes first, then the stored setting; with neither, the automatic comparison counts
    // as on.
    const bool automatisch = m_hooks.autoKolvisAbgleich ? m_hooks.autoKolvisAbgleich()
        : info ? info->GetAllgInfoBoolean(QStringLiteral("AutoKolvisAbgleich"), true) : true;
    if (!automatisch || differenzen < 1)
        return;
    // Without a reconciliation window nobody would switch the timer on again.
    if (!m_hooks.kolvisAbgleichZeigen)
        return;
    // Stopped before the window opens, so that no further tick can open a second one meanwhile.
    // The window receives the timer to restart it.
    TimerKolvisDatenAbgleich->stop();
    m_hooks.kolvisAbgleichZeigen(TimerKolvisDatenAbgleich);
}

QColor TKopfForm::FilterFarbe() const
{
    // Goes by the text on display, so RefreshStatus has to write exactly this constant when no
    // filter is set.
    if (InfoBar->Panel(4).Text != QString::fromUtf8(FilterInaktivText))
        return QColor(0xFF, 0x8C, 0x00); // 0x8CFF as stored: orange
    return InfoBar->palette().color(QPalette::WindowText);
}

void TKopfForm::InfoBarDrawPanel(QPainter& painter, int panel, const QRect& rect)
{
    // The sum includes panel upTo itself, so it gives the left edge of the panel after it.
    auto sumWidths = [this](int upTo) {
        int sum = 0;
        for (int i = 0; i <= upTo; ++i)
            sum += InfoBar->Panel(i).Width;
        return sum;
    };
    int x = 0;
    QColor colour;
    switch (panel) {
    case 0:
        colour = aktJahrgColor;
        x = 2;
        break;
    // With the design widths 150, 250, 110 and 160 the text starts at 670 + 10 = 680; panel 5 adds
    // the 100 of this panel and starts at 780.
    case 4:
        colour = FilterFarbe();
        x = sumWidths(3) + 10;
        break;
    case 5:
        colour = QColor(0xFF, 0x00, 0x00);
        x = sumWidths(4) + 10;
        break;
    default:
        return;
    }
    // Keeps a text that is too long from running into the next panel.
    painter.setClipRect(rect);
    painter.setPen(colour);
    const QFontMetrics fm(InfoBar->font());
    // drawText takes the baseline, so the ascent is added to put the top of the text 4 pixels
    // below the edge.
    painter.drawText(QPoint(x, 4 + fm.ascent()), InfoBar->Panel(panel).Text);
}

void TKopfForm::InfoBarPanelDblClick(QObject*, int panel)
{
    switch (panel) {
    case 0: {
        // Both entries have to exist and be enabled before the click counts. The other panels
        // leave that decision to Menue->Click, and panels 5 to 7 do not react.
        QAction* anderer = item(QStringLiteral("AndererJahrgangItem"));
        QAction* bearbeiten = item(QStringLiteral("BearbeitenItem"));
        if (anderer && bearbeiten && anderer->isEnabled() && bearbeiten->isEnabled())
            anderer->trigger();
        break;
    }
    case 1: clickItem("AktZeitpunktVeraendernItem"); break;
    case 2: clickItem("KWToggle"); break;
    case 3: clickItem("DirekteUeberpItem"); break;
    case 4: clickItem("SchuelerFilterItem"); break;
    default: break;
    }
}

void TKopfForm::CheckForUpdates(bool manual) { m_updater->CheckForUpdates(manual); }

// ---- commands

void TKopfForm::clickItem(const char* name) { Menue->Click(QString::fromLatin1(name)); }

// Codes without a case are ignored.
void TKopfForm::handleCommand(int code, const QVariant&)
{
    switch (code) {
    case cmdOpenJahrgang: OpenYearGroupAtStart(); break;
    case cmdShowSchueler: clickItem("SchuelerKarteiItem"); break;
    case cmdShowKurswahl: clickItem("SchuelerKurswahlenItem"); break;
    case cmdShowKurs: clickItem("KurskarteiItem"); break;
    case cmdShowLeiste: clickItem("LeistenItem"); break;
    case cmdShowWahlUebers: clickItem("SchuelerWahlUebersItem"); break;
    case cmdAllgEinstellungen:
        // The dialog takes both modules by reference, so it opens only when both exist. The
        // refresh below runs in any case, even after a cancelled dialog.
        if (InfoDM() && GlobalDM()) {
            TAllgEinstellungenDlg dlg(*InfoDM(), *GlobalDM(), this);
            dlg.exec();
        }
        refreshMenuAndStatus();
        break;
    default: break;
    }
}

// ---- closing

void TKopfForm::FormCloseQuery(bool& canClose)
{
    // Refused from the start, so the window stays open both when the exception below leaves the
    // method and when the backup runs.
    canClose = false;
    // The exception carries the text for the user and comes before the backup question, so an open
    // editor never leads to a backup.
    if (m_hooks.ppEditorOffen && m_hooks.ppEditorOffen())
        throw Exception(QString::fromUtf8(PPEditorOffenMessage));
    if (m_hooks.datensicherungNoetig && m_hooks.datensicherungNoetig()) {
        // The backup runs instead; the user closes again afterwards.
        if (m_hooks.datensicherung)
            m_hooks.datensicherung();
        return;
    }
    canClose = true;
}

void TKopfForm::FormClose()
{
    // Saved before the base class does its own closing work, while the docked windows are still
    // there to be recorded.
    SaveLayout(1, true);
    TGeneralDlg::FormClose();
}

void TKopfForm::wheelEvent(QWheelEvent* event)
{
    if (!rect().contains(event->position().toPoint()))
        return;
    event->accept();
    const int lines = QApplication::wheelScrollLines();
    if (lines < 1)
        return;
    // Moves the first scroll bar found among the children. With 3 lines per notch, a delta of -120
    // gives three single steps down and 120 gives three up; the size of the delta plays no part.
    if (QScrollBar* bar = findChild<QScrollBar*>())
        for (int i = 0; i < lines; ++i)
            bar->triggerAction(event->angleDelta().y() < 1 ? QAbstractSlider::SliderSingleStepAdd
                                                           : QAbstractSlider::SliderSingleStepSub);
}

// ---- errors

QString TKopfForm::FehlerText(const QString& message)
{
    // The whole message is replaced, not just the word: "Duplicate key" becomes "Fehler: " with
    // the German text, and the database's details are dropped.
    if (message.contains(QLatin1String("duplicate"), Qt::CaseInsensitive))
        return QStringLiteral("Fehler: ") + QString::fromUtf8(DuplicateMessage);
    return QStringLiteral("Fehler: ") + message;
}

void TKopfForm::SetErrorBoxHook(std::function<void(const QString&)> hook) { g_errorBoxHook = std::move(hook); }

void TKopfForm::ApplicationEvents1Exception(const QString& message)
{
    const QString text = FehlerText(message);
    // With a hook set no box opens, so a test is not held up by a modal loop.
    if (g_errorBoxHook) {
        g_errorBoxHook(text);
        return;
    }
    // The box has no parent, as this method is static and may run without a main window. It
    // therefore needs the top-most flag to stay in view, and exec returns only when the user has
    // closed it.
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.raise();
    box.activateWindow();
    box.exec();
}

} // namespace orvik
