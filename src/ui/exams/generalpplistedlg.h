#pragma once

#include "ui/exams/generalppdlg.h"

#include <QList>
#include <QPair>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

namespace orvik {

class TPPVerbund;
class TPPZiehGrid;

enum TListenSortierung { lsSchuelerNr, lsSchuelerName, lsPGR, lsTZR, lsBewertungAufsteigend, lsBewertungAbfallend };

// Base of the six lists of bundles: sorted rows with the bundles' texts,
// automatic placement of the selected rows, drags to the other plan windows.
class TGeneralPPListeDlg : public TGeneralPPDlg {
    Q_OBJECT
public:
    explicit TGeneralPPListeDlg(TPPKopfDlg* kopf, QWidget* parent = nullptr);

    void UpdatePP() override;
    virtual void FillVerbundListe();
    void AddVerbund(TPPVerbund* verbund);
    // The sort key of a bundle under the current sort.
    QString SortSchluessel(const TPPVerbund* verbund) const;

    bool GridAktiv() const { return m_gridAktiv; }
    void setGridAktiv(bool v);
    TListenSortierung ListenSortierung = lsSchuelerName;
    bool acceptDragging = false;
    // (key, bundle), sorted by key
    QList<QPair<QString, TPPVerbund*>> verbundliste;

    void AutomatischeSetzungButtonClick();
    void AllesMarkierenButtonClick();
    TPPVerbund* VerbundInZeile(int row) const;

    QStatusBar* InfoBar;
    QList<QLabel*> InfoPanels;
    QComboBox* ListenSortierungComboBox;
    QCheckBox* MehrfachSelektionCheckBox;
    QPushButton* AutomatischeSetzungButton;
    QPushButton* AllesMarkierenButton;
    TPPZiehGrid* grid;

protected:
    // A bundle dropped on the list (acceptDragging set).
    virtual void VerbundAbgelegt(TPPVerbund* verbund) { (void)verbund; }
    // Room for the controls of a subclass above the grid.
    QVBoxLayout* m_kopfbereich;

private:
    void zeigeStatus(int row);
    void leereStatus();
    bool m_gridAktiv = true;
};

} // namespace orvik
