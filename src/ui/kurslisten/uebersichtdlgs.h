#pragma once

#include "ui/kurslisten/listenhilfen.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace orvik {

class TDM;
class TFehlerSammler;

// "Wahlübersicht drucken": each pupil's choices of one half-year.
class TWahlUebersDlg : public QDialog {
    Q_OBJECT
public:
    // aktSem: ordinal of the year group's current half-year.
    TWahlUebersDlg(TDM& dm, int aktSem, QWidget* parent = nullptr);

    QButtonGroup* SemButtons = nullptr;
    TArtenFunktionen Auswahl{true, true};
    QPushButton* ReportButton = nullptr;

    void ReportErzeugen();

private:
    TDM& m_dm;
};

// "Schüler-Themen-Übersicht": each pupil's course topic per half-year.
class TSchuelerThemenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSchuelerThemenDlg(TDM& dm, QWidget* parent = nullptr);

    QRadioButton* AlleRB = nullptr;
    QRadioButton* ZugelasseneRB = nullptr;
    QRadioButton* SchuelerRB = nullptr;
    QComboBox* SchuelerCB = nullptr;
    QProgressBar* Fortschritt = nullptr;
    QPushButton* ReportButton = nullptr;
    // Where missing valences are listed (null: the program's error list).
    TFehlerSammler* Fehlerliste = nullptr;

    void ReportErzeugen();

private:
    TDM& m_dm;
};

// "Leistungsübersicht drucken": exam subjects and grades, by tutor.
class TLeistungsUebersDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLeistungsUebersDlg(TDM& dm, QWidget* parent = nullptr);

    QGroupBox* TutorGB = nullptr;
    QRadioButton* AlleTutorenRB = nullptr;
    QRadioButton* TutorRB = nullptr;
    QLineEdit* TutorSuche = nullptr;
    QLabel* TutorName = nullptr;
    QRadioButton* NachNameRB = nullptr;
    QRadioButton* NachTutorRB = nullptr;
    TArtenFunktionen Auswahl{false, false};
    TListenInfoText Info{this};
    QLabel* WarteLabel = nullptr;
    QPushButton* ReportButton = nullptr;

    void ReportErzeugen();

private:
    void tutorSuchen(const QString& text);

    TDM& m_dm;
};

// The pupils of the year group by name (number as item data).
void SchuelerAuswahlFuellen(TDM& dm, QComboBox* liste);

} // namespace orvik
