#pragma once

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvik {

class TDM;
class TInfoDM;
class TListenSchuelerAuswahl;

// "Mitteilungen (schriftliche Prüfung)": the deadline for announcing a
// voluntary oral exam (kept in the year group), then the info list and the
// notices to the pupils.
class TSchMitTeilDlg : public QDialog {
    Q_OBJECT
public:
    TSchMitTeilDlg(TDM& dm, TInfoDM& info, QWidget* parent = nullptr);

    TListenSchuelerAuswahl* Auswahl = nullptr;
    QCheckBox* InfoListeCheckBox = nullptr;
    QList<QRadioButton*> SortierRadioGroup;
    QCheckBox* SeparateSeitenCheckBox = nullptr;
    QCheckBox* MitteilungsblaetterCheckBox = nullptr;
    QDateEdit* DatumPicker = nullptr;
    QDateEdit* MeldungDatumPicker = nullptr;
    QLineEdit* MeldungZeitEdit = nullptr;
    QPushButton* ReportBitBtn1 = nullptr;
    QPushButton* CloseButton = nullptr;

    int SortIndex() const;
    // "dd.mm.yyyy, hh:mm Uhr"
    QString AbgabeText() const;
    void ReportErzeugen();

private:
    TDM& m_dm;
    TInfoDM& m_info;
};

} // namespace orvik
