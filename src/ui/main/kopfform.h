#pragma once

#include "platform/db/applicationcomponents.h"
#include "platform/ui/generaldlg.h"

#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QTimer;

namespace orvik {

class TClickStatusBar;
class TInfoDM;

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
        // Refreshes the menu state and the status.
        std::function<void(QMenuBar*)> menueStatus;
        std::function<void()> statusAktualisieren;
    };

    static const char* const DuplicateMessage;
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

    void QueryCloseJahrgang() override;
    void CloseJahrgang() override;
    void JahrgangChanged() override;
    void ZeitpunktChanged() override;
    void PPEditorClosed() override;
    void SchuelerFilterChanged() override;
    void KWStateChanged() override;
    bool SavesPosition() override { return true; }

    QMenuBar* MainMenu;
    TClickStatusBar* InfoBar;
    QMainWindow* LMDDockSite1;
    QTimer* Timer1;
    QTimer* TimerKolvisDatenAbgleich;
    QStringList userReports;
    QStringList abiReports;
    QStringList standardReports;
    int fCounterMain = 0;

    QAction* item(const QString& name) const;

    void FormCloseQuery(bool& canClose) override;

protected:
    void showEvent(QShowEvent* event) override;
    void FormClose() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void buildMenu();
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {},
                     bool hidden = false);
    void refreshMenuAndStatus();
    void clickItem(const char* name);

    Hooks m_hooks;
    bool m_created = false;
    bool m_shown = false;
    bool m_docking = true;
};

// The main window's form variable.
TKopfForm* KopfForm();

} // namespace orvik
