#pragma once

#include "platform/db/notificationhooks.h"
#include "platform/ui/formbase.h"

#include <QList>
#include <QString>

#include <functional>

class QTableWidget;

namespace orvik {

class Dataset;

enum TfsValue : int { fsRefresh, fsUp, fsDown, fsReset };

// Base of the working dialogs: the application notifications become calls of
// virtual hooks and go on to the windows it owns; on creation it logs the
// opening and checks the user's rights for each of its named controls; it
// refuses the close of a year group on behalf of its close query and keeps
// its position between runs.
class TGeneralDlg : public TFormBase, public TNotificationHooks {
    Q_OBJECT
public:
    // What the dialogs ask of the data layer; set once by the program.
    struct Services {
        std::function<bool(const QString& element)> hatRecht;
        std::function<void(const QString& caption)> logFensterOeffnen;
        std::function<void(const QString& name, int& left, int& top, int& width, int& height)> readDlgInfo;
        std::function<void(const QString& name, int left, int top, int width, int height)> writeDlgInfo;
        std::function<void(QWidget* parent, const QString& text)> warning;
    };
    static void SetServices(Services s);
    static Services& services();

    static const char* const KeineRechteMessage;

    explicit TGeneralDlg(QWidget* parent = nullptr);
    ~TGeneralDlg() override;

    void AfterConstruction() override;
    void FormCreate() override;

    // Hooks of the notifications (codes 2024..2064).
    void QueryCloseJahrgang() override;
    void CloseJahrgang() override;
    virtual void Hook2028() {}
    void QueryCloseForPPEditor() override { QueryCloseJahrgang(); }
    void CloseForPPEditor() override { CloseJahrgang(); }
    virtual void UpdateKW() {}
    virtual void FitGrid(TfsValue v);
    virtual bool SavesPosition() { return true; }

    void dispatchNotification(int code) override;

    // Close query of the form: runs the deactivate handler of an active
    // window, then allows closing.
    virtual void FormCloseQuery(bool& canClose);
    // Posts every table that is in edit or insert state; a failure focuses
    // the dialog and propagates.
    void PostTables(const QList<Dataset*>& tables);
    // Sizes a string grid to its content at the actual font size.
    void GridAnpassen(QTableWidget* grid);

    int fDefaultFontSize = 8;
    int fDefaultHeight = 0;
    int fActualFontSize = 8;

    // The element name of a control for the rights check.
    QString ElementName(const QWidget* control) const;
    // The window part of the element names (the name cut before its first "_").
    QString RechteFormName() const;

protected:
    bool CloseQuery() override;
    bool handlesNotification(int code) const override;
    void notificationHook(int code) override;
    bool event(QEvent* e) override;
    virtual void FormDeactivate() {}

    void checkRechte();
    void restorePosition();
    void savePosition();

private:
    bool m_savesPosition = false;
};

} // namespace orvik
