#pragma once

#include "domain/abitypes.h"
#include "platform/ui/generaldlg.h"

#include <QPointer>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvik {

class MemoryTable;
class TAbiDBGrid;
class TCheckDM;
class TDatasetReport;
class TfrxDBDataset;

// "Überprüfungsstand anzeigen": the pupils of the active filter that are
// checked negative (with the reason) or not checked; checks again, prints
// either list and opens a pupil's card by double click.
class TCheckUebersDlg : public TGeneralDlg {
    Q_OBJECT
public:
    explicit TCheckUebersDlg(TCheckDM& check, QWidget* parent = nullptr);
    ~TCheckUebersDlg() override;
    static QPointer<TCheckUebersDlg>& FormVar();
    // The one window: made when missing, then shown.
    static TCheckUebersDlg* Zeige(TCheckDM& check);
    // Opens the record card on a pupil (TDM.ShowSchueler); set by the program.
    static std::function<void(const QString& schuelerNr)>& showSchueler();

    MemoryTable* NegSchueler;
    MemoryTable* NichtSchueler;
    TAbiDBGrid* NegGrid;
    TAbiDBGrid* NichtGrid;
    QPushButton* NegDrucken;
    QPushButton* NichtDrucken;
    QPushButton* NichtUeberpUeberpruefen;
    QPushButton* AlleSchuelerUeberp;
    QPushButton* AktButton;
    QPushButton* BitBtn1;
    QProgressBar* ProgressBar;
    TDatasetReport* NegRep;
    TDatasetReport* NichtRep;
    TfrxDBDataset* frxDBDataset1;

    void NegDruckenClick();
    void NichtDruckenClick();
    void NichtUeberpUeberpruefenClick();
    void AlleSchuelerUeberpClick();
    void TabellenAktualisieren();
    void GridDblClick(TAbiDBGrid* grid);
    void BitBtn1Click();

    // the window never refuses, and stays open with empty lists
    void QueryCloseJahrgang() override {}
    void CloseJahrgang() override;
    void SchuelerDataChanged() override { TabellenAktualisieren(); }

private:
    void Ueberpruefen(CheckStaendeSet css);
    void Drucken(TDatasetReport* rep, MemoryTable* liste);
    void Fuellen(MemoryTable* liste, const QList<int>& zeilen);
    void setBeschaeftigt(bool an);
    // the grid's row follows the list's current row
    static void ZeileZeigen(TAbiDBGrid* grid);

    TCheckDM& m_check;
    bool m_prueftGerade = false;
};

} // namespace orvik
