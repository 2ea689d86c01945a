#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvik {

class Dataset;
class TExDBText;
class TPPlan;
class TSearchEdit;

// "Prüfungstage/-zeiten/-räume": the dates, times, pauses and rooms of the
// grid, for one day (z = 0), one row on all days (t = 0) or one cell.
class TPPTagZeitRaumDlg : public QDialog {
    Q_OBJECT
public:
    TPPTagZeitRaumDlg(TPPlan& plan, Dataset* raeume, int at, int az, int ar, QWidget* parent = nullptr);
    void accept() override;
    // OK's steps; raises a conversion error with the steps before it applied.
    void Anwenden();

    int t, z, r;
    QGroupBox* TagGroupBox;
    QLineEdit* TagEdit;
    QCheckBox* ZeitenStandardCheckBox;
    QGroupBox* ZeitGroupBox;
    QLineEdit* ZeitEdit;
    QRadioButton* ZeitNichtVeraendernRadio;
    QRadioButton* ZeitVeraendernRadio;
    QRadioButton* ZeitAlleTageRadio;
    QCheckBox* PauseCheckBox;
    QGroupBox* RaumGroupBox;
    TSearchEdit* RaumEdit;
    TExDBText* RaumText;
    QRadioButton* RaumNichtVeraendernRadio;
    QRadioButton* RaumPlatzVeraendernRadio;
    QRadioButton* RaumAlleTageVeraendernRadio;
    QRadioButton* RaumAllesVeraendernRadio;
    QPushButton* HilfeButton;

private:
    TPPlan& m_plan;
    Dataset* m_raeume;
};

} // namespace orvik
