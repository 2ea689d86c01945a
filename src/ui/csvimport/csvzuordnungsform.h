#pragma once

// "CSVZuordnung": the distinct values of a CSV column beside the target
// values; the user drags targets onto values or lets them be assigned.

#include "exchange/csvimport/csvwertzuordnung.h"

#include <QDialog>

class QAction;
class QGroupBox;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;

namespace orvik {

class TVbxHeader;

class TfoCSVZuordnung : public QDialog {
    Q_OBJECT
public:
    // Edits the given assignment; its pairs stay as they are on cancel.
    TfoCSVZuordnung(TCSVWertZuordnung& zuordnung, QWidget* parent = nullptr);

    // Shows the dialog modally; true for "Übernehmen".
    static bool Zeige(QWidget* owner, TCSVWertZuordnung& zuordnung);

    // Shows the assignment's state again.
    void Aktualisiere();

    TVbxHeader* header;
    QGroupBox* panel;
    QListWidget* lbKolvisWerte;
    QTableWidget* sg;
    QPushButton* btnUebernehmen;
    QPushButton* btnAbbrechen;
    QPushButton* btnLeeren;
    QPushButton* btnZuruecksetzen;
    QMenu* pmKolvisWerte;
    QAction* actAutoZuordnung;
    QAction* actAehnlichkeit;
    QAction* actAllenZuordnen;
    QMenu* pmGrid;
    QAction* actEntfernen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aufbauen();
    void starteDrag(int zeile);
    bool ablegen(QObject* ziel, QEvent* event);

    TCSVWertZuordnung& m_z;
    TCSVWertZuordnung m_vorher;
    int fCellRow = -1;
};

} // namespace orvik
