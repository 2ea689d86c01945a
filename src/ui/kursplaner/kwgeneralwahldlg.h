#pragma once

#include "ui/kursplaner/generalkwdlg.h"

#include <QVariant>

#include <functional>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace orvik {

class TAbiFrxHelper;
class TDM;
class TfrxUserDataSet;
class TKW;
class TKWKurs;
class TKWKursWahl;

// Base of the windows that list course choices of the planner in a grid:
// one row per choice of the active pupil filter, drags between planner
// windows, card following, freeing and printing over the user dataset
// "Bericht".
class TKWGeneralWahlDlg : public TGeneralKWDlg {
    Q_OBJECT
public:
    TKWGeneralWahlDlg(TDM& dm, const QString& reportID, QWidget* parent = nullptr);
    ~TKWGeneralWahlDlg() override;

    // Appends the choices to show.
    virtual void FillWahlListe() = 0;
    // Double click and Enter.
    virtual void ShowWahl(TKWKursWahl* w);

    void UpdateKW() override;
    void SchuelerFilterChanged() override;

    bool KlassenSpalte() const { return FKlassenSpalte; }
    void SetKlassenSpalte(bool an);

    // The choice of a data row (null for the blank row).
    TKWKursWahl* WahlInZeile(int row) const;
    // The choices of the selected rows, each once, top to bottom.
    std::vector<TKWKursWahl*> SelektierteWahlen() const;
    // The selected data rows, top to bottom.
    std::vector<int> SelektierteZeilen() const;

    // A press at pos of the grid's viewport (or of its heading row) that
    // would start a drag: fills the module's drag state and returns true.
    bool DragStart(const QPoint& pos, bool kopfzeile);
    // The dragged course goes onto the choice of the data row.
    void DragDrop(int row);
    // "markierte Wahlen &freisetzen": the selected rows only.
    void FreisetzenClick();

    // Report data: one record per data row.
    int BerichtSaetze() const;
    bool BerichtWert(const QString& name, int satz, QVariant& value) const;
    void Drucken();

    QTableWidget* Grid = nullptr;
    QCheckBox* Mehrfach = nullptr;
    QPushButton* AllesButton = nullptr;
    QCheckBox* KarteiCB = nullptr;
    QPushButton* Freisetzen = nullptr;
    QPushButton* DruckButton = nullptr;
    TAbiFrxHelper* Helper = nullptr;

    std::vector<TKWKursWahl*> wahllist;

    // Replaces the error box of the window's actions (tests); empty restores it.
    using Meldung = std::function<void(QWidget*, const QString&)>;
    static void setMeldung(Meldung m);

protected:
    TDM& dm() const { return m_dm; }
    TKW* kw() const;
    // Rows above the grid the descendants fill.
    QHBoxLayout* kopf() const { return m_kopf; }
    // A key on the grid; true when handled.
    virtual bool Taste(int key);
    // Font and colour of a filled row.
    virtual void ZeileGestalten(int, TKWKursWahl*) {}
    // Whether selecting a row positions the module (card following).
    bool folgtKartei = true;
    // Runs an action of the window; a failure goes to the error box.
    void ausfuehren(const std::function<void()>& aktion);
    bool eventFilter(QObject* o, QEvent* e) override;
    // The first show fills the grid.
    void showEvent(QShowEvent* e) override;
    // 2064 to the planner windows, then this grid again.
    void Aktualisieren();

private:
    void ueberschriften();
    void fuelleZeile(int row, TKWKursWahl* w);
    void karteiFolgen();
    static QString typText(const TKWKursWahl* w);

    TDM& m_dm;
    bool FKlassenSpalte = false;
    QHBoxLayout* m_kopf = nullptr;
    TfrxUserDataSet* m_bericht = nullptr;
    QPoint m_druck;
    bool m_ziehbereit = false;
    bool m_gefuellt = false;
};

} // namespace orvik
