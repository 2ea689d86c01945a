#pragma once

#include "platform/ui/generaldlg.h"

#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace orvik {

class TGlobalDM;

// "Aktuellen Zeitpunkt ändern": the current time point of the open year
// group, set through the check driver.
class TZPAendernDlg : public TGeneralDlg {
    Q_OBJECT
public:
    // id, check the pupils, progress bar
    using ChangeAktZP = std::function<void(int, bool, QProgressBar*)>;

    TZPAendernDlg(TGlobalDM& global, ChangeAktZP change, QWidget* parent = nullptr);
    ~TZPAendernDlg() override;

    void OpenJahrgang() override;
    void setFormVar(TFormBase* window) override;
    static TZPAendernDlg* Instance();

    void uebernehmen();
    void fill();
    QList<QRadioButton*> items() const;

    QGroupBox* rgZeitpunkt;
    QCheckBox* cbUeberpruefen;
    QProgressBar* progress;
    QPushButton* btnUebernehmen;
    QPushButton* btnSchliessen;

private:
    TGlobalDM& m_global;
    ChangeAktZP m_change;
    QButtonGroup* m_group;
};

} // namespace orvik
