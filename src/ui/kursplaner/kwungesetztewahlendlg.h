#pragma once

#include "ui/kursplaner/kwgeneralwahldlg.h"

class QComboBox;
class QRadioButton;

namespace orvik {

// "ungesetzte Wahlen": the choices without a course, of the last
// optimisation or all of them, sorted by name or by subject.
class TKWUngesetzteWahlenDlg : public TKWGeneralWahlDlg {
    Q_OBJECT
public:
    explicit TKWUngesetzteWahlenDlg(TDM& dm, QWidget* parent = nullptr);
    ~TKWUngesetzteWahlenDlg() override;
    static TKWUngesetzteWahlenDlg* Instance();
    void setFormVar(TFormBase* window) override;
    // The open window, or a new one, showing the choices of the
    // optimisation.
    static TKWUngesetzteWahlenDlg* ZeigeOptWahlen(TDM& dm);

    void FillWahlListe() override;

    QComboBox* SortCB = nullptr;
    QRadioButton* OptWahlen = nullptr;
    QRadioButton* AlleWahlen = nullptr;
};

} // namespace orvik
