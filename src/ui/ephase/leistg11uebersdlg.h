#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace orvik {

class TDM;

// "Leistungsübersicht Einführungsphase drucken": the grade overview of one
// class of the introductory phase.
class TLeistg11UebersDlg : public QDialog {
    Q_OBJECT
public:
    // aktSem: the current half-year (an AktSemester value).
    TLeistg11UebersDlg(TDM& dm, int aktSem, bool ab2018, QWidget* parent = nullptr);

    QRadioButton* Sem1RB = nullptr;
    QRadioButton* Sem2RB = nullptr;
    QRadioButton* EpochalRB = nullptr;
    QCheckBox* StillCB = nullptr;
    QCheckBox* HuckepackCB = nullptr;
    QCheckBox* SporttheorieCB = nullptr;
    QCheckBox* WahlfachCB = nullptr;
    QCheckBox* WahlpflichtfachCB = nullptr;
    QCheckBox* ProjektCB = nullptr;
    QCheckBox* FachpraxisCB = nullptr;
    QCheckBox* QuerformatCB = nullptr;
    QListWidget* KlasseLB = nullptr;
    QPushButton* ReportButton = nullptr;
    QProgressBar* Fortschritt = nullptr;
    // The bare class names, parallel to the list.
    QStringList Klassen;

    void ReportErzeugen();

private:
    TDM& m_dm;
    bool m_ab2018;
};

} // namespace orvik
