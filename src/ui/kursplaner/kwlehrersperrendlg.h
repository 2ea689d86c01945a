#pragma once

#include "ui/kursplaner/generalkwdlg.h"

namespace orvik {

class Dataset;
class TAbiDBGrid;
class TDatensatzNavigator;
class TDM;
class TSearchEdit;

// "Lehrkräfte-Sperren": per teacher the bars and half-years in which the
// teacher is not available; the module's record rules check each block.
class TKWLehrerSperrenDlg : public TGeneralKWDlg {
    Q_OBJECT
public:
    explicit TKWLehrerSperrenDlg(TDM& dm, QWidget* parent = nullptr);
    ~TKWLehrerSperrenDlg() override;
    static TKWLehrerSperrenDlg* Instance();
    void setFormVar(TFormBase* window) override;

    TAbiDBGrid* LehrerGrid = nullptr;
    TAbiDBGrid* SperrenGrid = nullptr;
    TSearchEdit* KuerzelSuche = nullptr;
    TDatensatzNavigator* LehrerNavigator = nullptr;
    TDatensatzNavigator* SperrenNavigator = nullptr;

    // Leaving the window: the pending edits are posted; a refusal is shown
    // and the window keeps the focus.
    void Verlassen();

protected:
    void FormDeactivate() override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool m_verlassen = false;
    // Posts a pending block edit; a refusal is shown and keeps the focus.
    void sperrePosten();

    TDM& m_dm;
    Dataset* m_lehrer;
    Dataset* m_sperren;
};

} // namespace orvik
