#pragma once

#include "platform/ui/generaldlg.h"

class QRadioButton;

namespace orvik {

class Dataset;
class TAbiDBGrid;
class TAbiDBLookupCombo;
class TDatensatzNavigator;
class TDM;

// "Lehrkräfte für Unterricht im Klassenverband zuordnen": the teachers per
// class and subject for each half-year, of the introductory phase or of the
// preparatory courses.
class TLeistg11LehrerDlg : public TGeneralDlg {
    Q_OBJECT
public:
    explicit TLeistg11LehrerDlg(TDM& dm, QWidget* parent = nullptr);
    ~TLeistg11LehrerDlg() override;
    static TLeistg11LehrerDlg* Instance();
    void setFormVar(TFormBase* window) override;

    QRadioButton* VorkursRB = nullptr;
    QRadioButton* EPhaseRB = nullptr;
    TAbiDBGrid* Grid = nullptr;
    TAbiDBLookupCombo* FachPicker = nullptr;
    TAbiDBLookupCombo* Lehrer1Picker = nullptr;
    TAbiDBLookupCombo* Lehrer2Picker = nullptr;
    TDatensatzNavigator* Navigator = nullptr;

    // The dataset the controls show now.
    Dataset* Aktuell() const { return m_aktuell; }

protected:
    void FormDeactivate() override;

private:
    void binden(Dataset* ds);

    TDM& m_dm;
    Dataset* m_aktuell = nullptr;
};

} // namespace orvik
