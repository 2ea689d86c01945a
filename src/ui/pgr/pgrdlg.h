#pragma once

#include "platform/ui/generaldlg.h"
#include "ui/kartei/farbdelegate.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace orvik {

class TAbiDBGrid;
class TAbiDBLookupCombo;
class TDatensatzNavigator;
class TDM;
class TExDBText;

// "Bearbeiten der Prüfungsgruppen": the card window of the exam groups.
class TPGRDlg : public TGeneralDlg {
    Q_OBJECT
public:
    explicit TPGRDlg(TDM& dm, QWidget* parent = nullptr);
    ~TPGRDlg() override;
    static TPGRDlg* Instance();
    void setFormVar(TFormBase* window) override;

    TAbiDBGrid* Grid = nullptr;
    TAbiDBLookupCombo* PrueferPicker = nullptr;
    TAbiDBLookupCombo* ProtokollantPicker = nullptr;
    TAbiDBLookupCombo* FPLPicker = nullptr;
    TExDBText* PrueferName = nullptr;
    TExDBText* ProtokollantName = nullptr;
    TExDBText* FPLName = nullptr;
    QLineEdit* KuerzelSuche = nullptr;
    TDatensatzNavigator* Navigator = nullptr;
    QPushButton* AutomatischButton = nullptr;
    QCheckBox* ENivCB = nullptr;

    // The colours of a grid row: silver with white text for the groups of
    // other than eNiv courses while "eNiv-Kurse hervorgehoben" is ticked.
    TZellFarbe Farbe(int row) const;
    void Suchen(const QString& text);
    void Automatisch();

protected:
    void FormDeactivate() override;

private:
    TDM& m_dm;
};

} // namespace orvik
