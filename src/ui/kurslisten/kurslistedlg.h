/*
 * Declares the dialog that gathers course, semester, examination and sorting choices for the
 * report; its widgets are public members, and the course list lives only between showEvent and
 * hideEvent.
 */
#pragma once

#include "ui/kurslisten/listenhilfen.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orvik {

class TDM;

// "Schülerlisten (kursweise)": one pupil list per course of the
// qualification phase.
class TKursListeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKursListeDlg(TDM& dm, QWidget* parent = nullptr);

    QRadioButton* AlleKurseRB = nullptr;
    QRadioButton* KursRB = nullptr;
    QComboBox* KursCB = nullptr;
    QLabel* KursInfoLabel = nullptr;
    QCheckBox* LKCB = nullptr;
    QCheckBox* P3CB = nullptr;
    QCheckBox* P4CB = nullptr;
    QCheckBox* P5CB = nullptr;
    QCheckBox* PErsatzCB = nullptr;
    QCheckBox* AndereCB = nullptr;
    // Index h stands for semester h + 1.
    QCheckBox* SemCB[4] = {};
    TArtenFunktionen Auswahl{false, false};
    QRadioButton* NachKuerzelRB = nullptr;
    QRadioButton* NachLehrerRB = nullptr;
    QCheckBox* KursthemenCB = nullptr;
    TListenInfoText Info{this};
    QLabel* WarteLabel = nullptr;
    QPushButton* ReportButton = nullptr;

    void ReportErzeugen();
    // Built anew from the check boxes on each call, so nothing has to be kept in step.
    QSet<int> KennungFilter() const;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void kursGewaehlt(int index);

    // Held by reference, so the data module must outlive the dialog.
    TDM& m_dm;
};

} // namespace orvik
