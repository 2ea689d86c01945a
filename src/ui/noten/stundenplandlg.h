#pragma once

#include "domain/abitypes.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace orvik {

class TAbiPersistableMemo;
class TDM;

// "Stundenpläne": prints the weekly timetable of every pupil of the filter,
// or of one pupil, for a school half-year.
class TStundenplanDlg : public QDialog {
    Q_OBJECT
public:
    // zeitpunkt: the year group's current time point (preselects the half-year).
    TStundenplanDlg(TDM& dm, int zeitpunkt, QWidget* parent = nullptr);

    // The half-year preselected for a time point (0 "EPhase 1" .. 5 "QPhase 4").
    static int HalbjahrVonZeitpunkt(int zeitpunkt);

    QGroupBox* gbSchulhalbjahr = nullptr;
    QButtonGroup* Halbjahre = nullptr;
    QRadioButton* AlleSchuelerButton = nullptr;
    QRadioButton* EinSchuelerButton = nullptr;
    QComboBox* EinSchuelerLookup = nullptr;
    TAbiPersistableMemo* AbiPersistableMemo = nullptr;
    QPushButton* ReportErzeugenBtn = nullptr;
    QPushButton* btnHelp = nullptr;

    // The chosen half-year index, -1 when none is chosen.
    int Halbjahr() const;
    // The report button.
    void ReportErzeugen();
    void ErzeugeReport(const QString& schuelerNr, TJahrgangsstufe stufe);
    // Opens the help file at a topic (the program installs it).
    std::function<void(const QString& datei, int thema)> hilfe;

private:
    void schuelerListe();

    TDM& m_dm;
};

} // namespace orvik
