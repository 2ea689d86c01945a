#pragma once

#include "platform/db/applicationcomponents.h"
#include "platform/ui/generaldlg.h"
#include "ui/main/hauptmenueregeln.h"
#include "ui/main/kopfinfobar.h"

#include <QColor>
#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPainter;
class QTimer;

class QLabel;

namespace orvik {

class THauptmenue;
class TInfoDM;
class TUpdateCheckRunner;

// What the status bar shows, as read from the data modules.
struct TKopfStatus {
    bool jahrgangOffen = false;
    int jahrgang = 0;
    int schulart = 0;
    QString zeitpunkt;
    bool kursplaner = false;
    bool direkteUeberp = false;
    bool filterGesetzt = false;
    QString filterID;
    int filterGroesse = 0;
    // another user or computer works in the year group
    bool andereSitzungen = false;
    QString benutzer;
};

// The main window: menu bar, the dock site that hosts the working windows
// and the status bar with its two timers. Its creation creates the data
// modules; it opens the last year group when first shown, keeps the window
// layout per user and year group and receives the commands 2124..2130.
class TKopfForm : public TGeneralDlg, public CommandTarget {
    Q_OBJECT
public:
    // What the window asks of the data modules of the program.
    struct Hooks {
        // Creates the data modules in their order; false ends the program.
        std::function<bool()> createDataModules;
        // TGlobalDM.OeffneJahrgang (nothing when a year group is open).
        std::function<void()> oeffneJahrgang;
        // TGlobalDM.DatensicherungNoetig and the zip backup of the year group.
        std::function<bool()> datensicherungNoetig;
        std::function<void()> datensicherung;
        // The exam-plan editor window exists.
        std::function<bool()> ppEditorOffen;
        // Shows the year-group window (when the year group is not opened at start).
        std::function<void()> zeigeJahrgangDlg;
        // Registers the menu with the rights system.
        std::function<void(QMenuBar*)> registriereMenue;
        // Applies the user's rights to the menu (with a year group open).
        std::function<void(QMenuBar*)> menueStatus;
        // What the menu state depends on (default: the docking mode and
        // the exam-plan editor only).
        std::function<TMenueLage()> menueLage;
        // Writes this instance's heartbeat row (default: TDM.WriteSessionEntry).
        std::function<void()> sitzungSchreiben;
        // Reads what the status bar shows (default: StatusAusModulen).
        std::function<TKopfStatus()> statusLesen;
        // Refreshes the two difference queries of the reconciliation; the
        // number of rows of the program side, or -1 when the queries are
        // not both open (default: those of TDM).
        std::function<int()> abgleichDifferenzen;
        // Opens the reconciliation window, which switches the given timer on
        // again when it closes. No hook: no window, the timer keeps running.
        std::function<void(QTimer*)> kolvisAbgleichZeigen;
        // The general setting "AutoKolvisAbgleich" (default: TInfoDM's).
        std::function<bool()> autoKolvisAbgleich;
    };

    static const char* const DuplicateMessage;
    static const char* const KeinJahrgangText;
    static const char* const FilterInaktivText;
    static const char* const MehrereNutzerText;
    static const char* const PPEditorOffenMessage;

    explicit TKopfForm(Hooks hooks = {}, QWidget* parent = nullptr);
    ~TKopfForm() override;

    // False when the data modules could not be created (the program ends).
    bool Created() const { return m_created; }

    void FormCreate() override;
    void setFormVar(TFormBase* window) override;

    void OpenYearGroupAtStart();
    void SetDockingMode(bool on);
    bool DockingMode() const { return m_docking; }

    // The layout of the dock site with the windows it holds, as XML.
    QString LayoutXml() const;
    void SaveLayout(int id, bool onlyJahrgang);
    void LoadLayout(int id, bool onlyJahrgang);

    // The text the application-wide handler shows for an error message.
    static QString FehlerText(const QString& message);
    // Shows "Fehler: " + message in a top-most error box.
    static void ApplicationEvents1Exception(const QString& message);
    // Replaces the box (tests); null restores it.
    static void SetErrorBoxHook(std::function<void(const QString&)> hook);

    void handleCommand(int code, const QVariant& parameter) override;

    // ---- status bar, timers and update check
    // Heartbeat (with a year group open), colours, titles and the eight panels.
    void RefreshStatus();
    void Timer1Timer();
    void TimerKolvisDatenAbgleichTimer();
    void InfoBarDrawPanel(QPainter& painter, int panel, const QRect& rect);
    void InfoBarPanelDblClick(QObject* sender, int panel);
    // Asks the maker's web server for a newer version (off the window's thread).
    void CheckForUpdates(bool manual);
    TUpdateCheckRunner* UpdateCheckRunner() const { return m_updater; }
    // What the status shows, from the program's data modules.
    static TKopfStatus StatusAusModulen();
    // The colour panel 4 is drawn in (orange while a filter is set).
    QColor FilterFarbe() const;
    static QString StatusZeit(const QDateTime& time);

    void QueryCloseJahrgang() override;
    void CloseJahrgang() override;
    void JahrgangChanged() override;
    void ZeitpunktChanged() override;
    void PPEditorClosed() override;
    void SchuelerFilterChanged() override;
    void KWStateChanged() override;
    bool SavesPosition() override { return true; }

    QMenuBar* MainMenu;
    THauptmenue* Menue;
    TKopfInfoBar* InfoBar;
    // Above the status bar while the time point keeps both exam menus shut.
    QLabel* PruefungsHinweis = nullptr;
    static const char* const PruefungsHinweisText;
    QMainWindow* LMDDockSite1;
    QTimer* Timer1;
    QTimer* TimerKolvisDatenAbgleich;
    QStringList userReports;
    QStringList abiReports;
    QStringList standardReports;
    int fCounterMain = 0;
    QColor aktJahrgColor = Qt::red;

    QAction* item(const QString& name) const;
    // Re-evaluates the menu's enabled, ticked and visible states and the rights.
    void UpdateMenuState();
    // Rebuilds the query submenus of "Be&richte" from the query folders.
    void ListenItemClick();
    // The window's own commands (update check, closing, layouts, docking).
    static void RegistriereEigeneBefehle();

    void FormCloseQuery(bool& canClose) override;

protected:
    void showEvent(QShowEvent* event) override;
    void FormClose() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void refreshMenuAndStatus();
    void clickItem(const char* name);
    void setPanel(int index, const QString& text);

    Hooks m_hooks;
    bool m_created = false;
    bool m_shown = false;
    bool m_docking = true;
    bool m_refreshing = false;
    TUpdateCheckRunner* m_updater = nullptr;
};

// The main window's form variable.
TKopfForm* KopfForm();

} // namespace orvik
