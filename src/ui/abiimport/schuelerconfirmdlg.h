#pragma once

#include "exchange/scanner/tscanschueler.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace orvik {

class TDM;
class TInfoDM;

// "Belegungen übernehmen": the scanned choices for correction before they
// are written.
class TSchuelerConfirmDlg : public QDialog {
    Q_OBJECT
public:
    TSchuelerConfirmDlg(QWidget* AOwner, TScanSchueler& AScanSchueler, TDM& dm, TInfoDM* info);

    void btnAcceptClick();
    void addRow(const TScanBelegung& b);
    // Shows the refusal; replaceable for tests.
    std::function<void(QWidget*, const QString&)> Fehler;

    QLabel* lblNummer;
    QLabel* lblName;
    QComboBox* cbSchwerpunkt;
    QTableWidget* BelegungGrid;
    QPushButton* btnAccept;
    QPushButton* btnCancel;

    enum Spalte { colKuerzel, colName, colTyp, colS1 };

protected:
    // Insert adds an empty row, Delete removes the current one.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BelegungGridCalcCellColors(int row);
    void updateName(int row);

    TScanSchueler& m_scan;
    TDM& m_dm;
    TInfoDM* m_info;
};

} // namespace orvik
