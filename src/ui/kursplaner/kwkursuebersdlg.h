#pragma once

#include "domain/abitypes.h"
#include "ui/kursplaner/generalkwdlg.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QStatusBar;

namespace orvik {

class TDM;
class TKursUebersGrid;

// The window "Kurs-Übersicht": the course overview grid with its display,
// selection, lock, under-occupancy, half-year and print controls.
class TKWKursUebersDlg : public TGeneralKWDlg {
    Q_OBJECT
public:
    // aktSem: the current half-year (an AktSemester value); it chooses the
    // half-years shown first.
    TKWKursUebersDlg(TDM& dm, int aktSem, QWidget* parent = nullptr);
    ~TKWKursUebersDlg() override;
    static TKWKursUebersDlg* Instance();
    void setFormVar(TFormBase* window) override;

    void UpdateKW() override;

    TKursUebersGrid* Grid = nullptr;
    QComboBox* InhaltCB = nullptr;
    QCheckBox* mehrfachCB = nullptr;
    QPushButton* LoesenButton = nullptr;
    QPushButton* ArretierenButton = nullptr;
    QCheckBox* UnterbelegungCB = nullptr;
    QSpinBox* UnterbelegungEdit = nullptr;
    QButtonGroup* KursUebersSemFilter = nullptr;
    QPushButton* AusdruckButton = nullptr;
    QCheckBox* MitziehenCB = nullptr;
    QStatusBar* StatusBar = nullptr;

    // Chooses a "Kurse anzeigen in:" item (0 "EPh1" .. 8 "QPh34").
    void KursUebersSemFilterClick(int item);

private:
    void UnterbelegungChange();
};

} // namespace orvik
