#pragma once

#include "platform/ui/generaldlg.h"

#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

namespace orvik {

class DatasetModel;
class TAblageDM;
class TInfoDM;

// "Ablage bearbeiten": the archived pupils with the commands of the archive
// data module. One dialog at a time.
class TAblageDlg : public TGeneralDlg {
    Q_OBJECT
public:
    struct Hooks {
        // Yes/No question; no hook: a message box.
        std::function<bool(const QString&)> question;
        // The year group's current pupil (empty when none).
        std::function<QString()> aktuellerSchueler;
    };

    TAblageDlg(TAblageDM& ablage, TInfoDM* info, Hooks hooks, QWidget* parent = nullptr);
    ~TAblageDlg() override;

    void setFormVar(TFormBase* window) override;
    static TAblageDlg* Instance();

    void OpenJahrgang() override;
    void CloseJahrgang() override;

    // The archive's current pupil number (empty when none).
    QString aktuelleNr() const;
    // Button captions and enabling follow the current pupil.
    void updateButtons();

    void deaktivieren();
    void inAblage();
    void ausAblage();
    void alleDeaktivieren();
    void loeschen();
    void ablageInDM();
    void dmInAblage();

    QLabel* lblHinweis;
    QTableView* grid;
    QToolButton* btnFirst;
    QToolButton* btnPrior;
    QToolButton* btnNext;
    QToolButton* btnLast;
    QToolButton* btnRefresh;
    QPushButton* btnDeaktivieren;
    QPushButton* btnInAblage;
    QPushButton* btnAusAblage;
    QPushButton* btnAlleDeaktivieren;
    QPushButton* btnLoeschen;
    QPushButton* btnSchliessen;
    QMenu* popup;
    QAction* actAblageInDM;
    QAction* actDMInAblage;

private:
    // Runs a command; an error is shown, the grid is refreshed in any case.
    void ausfuehren(const std::function<void()>& fn);
    void gridFolgen();

    TAblageDM& m_ablage;
    TInfoDM* m_info;
    Hooks m_hooks;
    DatasetModel* m_model;
};

} // namespace orvik
