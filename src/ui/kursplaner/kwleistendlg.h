#pragma once

#include "ui/kursplaner/generalkwdlg.h"

#include <QStringList>

class QCheckBox;
class QComboBox;

namespace orvik {

class Dataset;
class SqlDataset;
class TAbiDBGrid;
class TDatensatzNavigator;
class TDM;
class TKWLeiste;
struct TZellFarbe;

// "Leisten-Kartei": the bars with their timetable hours; bars and courses
// are dragged onto each other. The window outlives the planner and the
// year group: only its own bar list closes with them.
class TKWLeistenDlg : public TGeneralKWDlg {
    Q_OBJECT
public:
    explicit TKWLeistenDlg(TDM& dm, QWidget* parent = nullptr);
    ~TKWLeistenDlg() override;
    static TKWLeistenDlg* Instance();
    void setFormVar(TFormBase* window) override;

    void QueryCloseJahrgang() override {}
    void CloseJahrgang() override;
    void OpenJahrgang() override;

    // The planner bar of the current row (null without planner or bar).
    TKWLeiste* AktLeiste() const;
    // Refills the main-bar picker for the current bar's year stage.
    void HauptleistenFuellen();
    // The abbreviations the main-bar picker offers.
    QStringList HauptleistenAuswahl() const;
    bool DragStart();
    void DragDrop();
    TZellFarbe Zellfarbe(int row, int column);

    TAbiDBGrid* LeistenGrid = nullptr;
    TAbiDBGrid* StundenGrid = nullptr;
    TDatensatzNavigator* LeistenNavigator = nullptr;
    TDatensatzNavigator* StundenNavigator = nullptr;
    QCheckBox* GrauCB = nullptr;
    QComboBox* HauptleisteCombo = nullptr;
    // The window's own read-only list of the bars.
    SqlDataset* EigeneLeisten = nullptr;

    // Leaving the window: the pending edits are posted; a refusal is shown
    // and the window keeps the focus.
    void Verlassen();

protected:
    void FormDeactivate() override;
    void changeEvent(QEvent* e) override;

private:
    bool m_verlassen = false;
    void leistenGridAufbauen();
    void stundenGridAufbauen();
    void eigeneLeistenOeffnen();
    void ziehenEinrichten(TAbiDBGrid* grid);

    TDM& m_dm;
    Dataset* m_leisten;
    Dataset* m_stunden;
};

} // namespace orvik
