/*
 * Declares the dialog with its controls as public pointers, so other code can set options and call
 * ReportErzeugen without a click. The constructor fills the pointers, and Qt's parent-child
 * ownership deletes the widgets with the dialog.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace orvik {

class TDM;

// "Kursliste (Einführungsphase)": pupil lists per course of the
// introductory phase or per class and subject taught to the whole class.
class TKursEPhListeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKursEPhListeDlg(TDM& dm, QWidget* parent = nullptr);

    QRadioButton* AlleKurseRB = nullptr;
    QRadioButton* KursRB = nullptr;
    QComboBox* KursCB = nullptr;
    // Teacher of the chosen course, empty without a choice.
    QLabel* KursLehrerLabel = nullptr;
    QRadioButton* KlassenverbandAlleRB = nullptr;
    QRadioButton* KlassenverbandRB = nullptr;
    QLineEdit* KlasseEdit = nullptr;
    QLineEdit* FachEdit = nullptr;
    // Name of the subject typed in FachEdit. It doubles as a flag: empty text means that no
    // subject was found.
    QLabel* FachNameLabel = nullptr;
    QCheckBox* Sem1CB = nullptr;
    QCheckBox* Sem2CB = nullptr;
    QCheckBox* ProjektCB = nullptr;
    QCheckBox* FachpraxisCB = nullptr;
    QCheckBox* StillCB = nullptr;
    QCheckBox* HuckepackCB = nullptr;
    QCheckBox* SporttheorieCB = nullptr;
    QCheckBox* WahlfachCB = nullptr;
    QCheckBox* WahlpflichtfachCB = nullptr;
    QRadioButton* NachKuerzelRB = nullptr;
    QRadioButton* NachLehrerRB = nullptr;
    QGroupBox* InfoGB = nullptr;
    QPlainTextEdit* InfoMemo = nullptr;
    QLabel* WarteLabel = nullptr;
    QPushButton* ReportButton = nullptr;

    void ReportErzeugen();

private:
    void kursGewaehlt(int index);
    void fachSuchen(const QString& text);

    // Held by reference, so the data module must outlive the dialog.
    TDM& m_dm;
};

} // namespace orvik
