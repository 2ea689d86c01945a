#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace orvik {

class TDM;

// "mdl. Prüfungsplan - Tagesliste": the daily list of one plan's placed
// oral exams, with or without a column to tick.
class TPPTagesListeDlg : public QDialog {
    Q_OBJECT
public:
    TPPTagesListeDlg(TDM& dm, int planTyp, QWidget* parent = nullptr);

    QCheckBox* AbhakCB = nullptr;
    QPushButton* ReportBitBtn1 = nullptr;
    QLabel* WarteLabel = nullptr;

    void ReportErzeugen();

private:
    TDM& m_dm;
    int m_planTyp;
};

} // namespace orvik
