#pragma once

#include "ui/kurslisten/listenhilfen.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orvik {

class TDM;

// "Benachrichtigung über Kursverteilung für den Schüler": one notice per
// pupil of its courses, or a re-choice form ("Umwahlen").
class TWahlMitteilDlg : public QDialog {
    Q_OBJECT
public:
    // planungFuerVS: the year group plans the introductory phase.
    TWahlMitteilDlg(TDM& dm, bool planungFuerVS, QWidget* parent = nullptr);

    void PrepareForMitteilungen() {}
    void PrepareForUmwahlen();

    QRadioButton* QPhaseRB = nullptr;
    QRadioButton* EPhaseRB = nullptr;
    QCheckBox* HJCB[4] = {};
    TArtenFunktionen Auswahl{true, true};
    QCheckBox* KursCB = nullptr;
    QCheckBox* LehrerCB = nullptr;
    TListenInfoText Info{this};
    QRadioButton* AlleSchuelerRB = nullptr;
    QRadioButton* SchuelerRB = nullptr;
    QComboBox* SchuelerCB = nullptr;
    QLabel* WarteLabel = nullptr;
    QPushButton* ReportButton = nullptr;

    void ReportErzeugen();

private:
    void phase();

    TDM& m_dm;
};

} // namespace orvik
