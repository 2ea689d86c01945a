#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvik {

class TDM;

// "Lehrkräfte zum mündlichen Prüfungsplan": the placed oral exams of one
// plan per tutor or per teacher taking part, for all teachers or one.
class TPPLehrerDlg : public QDialog {
    Q_OBJECT
public:
    TPPLehrerDlg(TDM& dm, int planTyp, QWidget* parent = nullptr);

    QRadioButton* AlsTutorButton = nullptr;
    QRadioButton* AlsLehrkraftButton = nullptr;
    QRadioButton* AlleLehrerButton = nullptr;
    QRadioButton* EinLehrerButton = nullptr;
    QLineEdit* EinLehrerEdit = nullptr;
    QLabel* LehrernameLabel = nullptr;
    QCheckBox* SeparateSeitenCheckBox = nullptr;
    QPushButton* ReportBitBtn1 = nullptr;
    QLabel* WarteLabel = nullptr;

    // The chosen teacher's abbreviation (empty: all, or none found).
    QString Lehrer() const;
    void ReportErzeugen();

private:
    void lehrerSuchen(const QString& text);

    TDM& m_dm;
    int m_planTyp;
    QString m_lehrer;
};

} // namespace orvik
