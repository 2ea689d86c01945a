#pragma once

#include <QDialog>

class QSpinBox;

namespace orvik {

class TKW;

// "Einstellungen": the planner's evaluation weights and the two values of
// the quick optimisation.
class TKWEinstellungenDlg : public QDialog {
    Q_OBJECT
public:
    TKWEinstellungenDlg(TKW& kw, QWidget* parent = nullptr);

    QSpinBox* KursGewichte = nullptr;
    QSpinBox* MinSchueler = nullptr;
    QSpinBox* zuWenigSchueler = nullptr;
    QSpinBox* SchuelerImKurs = nullptr;
    QSpinBox* FreierSchueler = nullptr;
    QSpinBox* SchrittwEdit = nullptr;
    QSpinBox* RueckFensterGroesseEdit = nullptr;

    // OK: stores the seven values and closes.
    void OKClick();

private:
    TKW& m_kw;
};

} // namespace orvik
