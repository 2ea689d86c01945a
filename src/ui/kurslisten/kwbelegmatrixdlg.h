#pragma once

#include "domain/abitypes.h"
#include "ui/kurslisten/listenhilfen.h"

#include <QDialog>

class QButtonGroup;
class QListWidget;
class QPushButton;

namespace orvik {

class TDM;

// "Belegmatrix drucken": the occupancy matrix of one half-year from the
// course planner.
class TKWBelegMatrixDlg : public QDialog {
    Q_OBJECT
public:
    // aktSem: ordinal of the year group's current half-year.
    TKWBelegMatrixDlg(TDM& dm, int aktSem, QWidget* parent = nullptr);

    QGroupBox* SemRadioGroup = nullptr;
    QButtonGroup* SemButtons = nullptr;
    QListWidget* LeistenLB = nullptr;
    TArtenFunktionen Auswahl{true, true, QStringLiteral("Hucke-Pack"), QStringLiteral("Sport-Theorie")};
    QCheckBox* PFachInfo = nullptr;
    QCheckBox* KlassenGruppierung = nullptr;
    QCheckBox* OnlyFilteredSchueler = nullptr;
    QPushButton* ReportButton = nullptr;

    TJahrgangsstufe AktJahrg = jgsQPh1;
    int AktSem = 1;

    void SemGewaehlt(int index);
    void ReportErzeugen();

private:
    TDM& m_dm;
};

} // namespace orvik
