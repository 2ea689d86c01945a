#pragma once

#include <QWidget>

class QDockWidget;
class QMainWindow;

namespace orvik {

// Base of the non-modal working windows: on creation a window is put into a
// floating dock panel of the main window's dock site; showing it again shows
// that panel. Each window class keeps its one instance in a form variable
// (setFormVar), cleared by the class when the window is destroyed.
class TFormBase : public QWidget {
    Q_OBJECT
public:
    explicit TFormBase(QWidget* parent = nullptr);
    ~TFormBase() override;

    // Creates a window and runs its creation steps (docking, rights,
    // position) once its own controls exist.
    template <typename T, typename... Args>
    static T* Create(Args&&... args)
    {
        T* w = new T(std::forward<Args>(args)...);
        w->AfterConstruction();
        return w;
    }

    // The application's main window (null before it exists).
    static QWidget* ApplicationMainForm();
    static void SetApplicationMainForm(QWidget* w);

    virtual void AfterConstruction();
    // Docking on creation.
    virtual void FormCreate();
    // Shows the window and then its dock panel.
    void Show();
    virtual void setFormVar(TFormBase* window);

    // A window that is never put into a dock panel.
    bool FDockable = false;
    unsigned fWidthOriginal = 0;
    unsigned fHeightOrignal = 0;
    int fCounter = 0;
    QMainWindow* fLmdDockSite = nullptr;
    QMainWindow* FDockManager = nullptr;

    QDockWidget* DockPanel() const;
    // The class name used for the layout and the panel kind ("TSchuelerDlg").
    virtual QString formClassName() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Platform close query: false keeps the window open.
    virtual bool CloseQuery() { return true; }
    virtual void FormClose();
    // Called when the window's dock panel gets the focus.
    virtual void FormActivate() {}

private:
    bool excludedFromDocking() const;
};

} // namespace orvik
