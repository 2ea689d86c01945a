#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace orvik {

class TDM;

// "Niederschrift PK-Konferenz": the sort order of the minutes of one
// exam-board conference.
class TNiederschriftenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNiederschriftenDlg(TDM& dm, QWidget* parent = nullptr);

    // Prepares the dialog for conference 1 to 3 (without showing it).
    void SetKonferenz(int konferenz);
    int ShowForKonferenz(int konferenz);
    int Konferenz() const { return m_konferenz; }
    // The chosen sort (TNiederschriftenReport::Sortierung).
    int Sortierung() const;

    QLabel* Titel = nullptr;
    QList<QRadioButton*> SortierungRG;
    QPushButton* ReportBitBtn1 = nullptr;

    void ReportErzeugen();

private:
    TDM& m_dm;
    int m_konferenz = 1;
};

} // namespace orvik
