#pragma once

#include "platform/dataset/memorytable.h"
#include "platform/ui/generaldlg.h"

#include <QPointer>

#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace orvik {

class Dataset;
class TAbiDBLookupCombo;
class TAbiQuery;
class TDBFeldEdit;
class TDM;
class TPPZiehGrid;

// "\"Mehrfachprüfungen\" zusammenstellen": groups of two or three candidates
// of one exam group who get the same oral task. Candidates of the current
// row's exam group are dragged onto its pupil columns.
class TMFPDlg : public TGeneralDlg {
    Q_OBJECT
public:
    explicit TMFPDlg(TDM& dm, QWidget* parent = nullptr);
    ~TMFPDlg() override;
    static QPointer<TMFPDlg>& FormVar();

    // The free P4/P5 candidates of the current row's exam group into PGRTable.
    void KandidatenAktualisieren();
    // The current candidate dropped on column `spalte` of wwSchuelerGrid.
    void KandidatAblegen(int spalte);
    bool NimmtAblageAn(QObject* quelle) const;

    QLabel* Label2;
    TDBFeldEdit* ArtEdit;
    TDBFeldEdit* SchuelerNrEdits[3];
    // per candidate: the year group's pupils by number and by name
    TAbiDBLookupCombo* SchuelerNrCombos[3];
    TAbiDBLookupCombo* SchuelerNameCombos[3];
    // the exam groups; follows the group table when groups change
    TAbiDBLookupCombo* PGRCombo;
    QTableView* wwSchuelerGrid;
    QTableView* KursGrid;
    QPushButton* DoSQLButton;
    MemoryTable PGRTable;
    std::unique_ptr<TAbiQuery> PGRAbfrage;

    static const char* const KandidatenSql;

    // pending edits are posted; an error is shown and the focus stays
    void FormDeactivate() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Dataset* mfp() const;
    TDM& m_dm;
    QPoint m_druck;
};

} // namespace orvik
