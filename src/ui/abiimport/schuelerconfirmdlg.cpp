/*
 * Shows a scanned set of course choices in an editable grid and takes the corrected rows back into
 * the scan. The constructor fills one row per choice through addRow, which looks up the subject
 * name and colours the row; Insert and Delete add and remove rows. btnAcceptClick reads the grid
 * again, checks each row and writes to m_scan only when all are complete. The exam mark of a row
 * has no column of its own and travels as hidden data of the name cell.
 */
#include "ui/abiimport/schuelerconfirmdlg.h"

#include "data/dm.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/sqldataset.h"
#include "ui/abiimport/pruefungsfarben.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The index is stored as the item's data and cast to TSchwerpunkt on accepting, so the order has
// to follow that enum, with at least TSchwerpunktCount entries. The texts are UTF-8, hence
// fromUtf8 where they are added.
const char* const kSchwerpunkte[] = {"ohne", "sprachlich", "musisch-künstlerisch", "gesellschaftlich",
                                     "mathematisch-naturwissenschaftlicher", "sportlich"};

} // namespace

TSchuelerConfirmDlg::TSchuelerConfirmDlg(QWidget* AOwner, TScanSchueler& AScanSchueler, TDM& dm, TInfoDM* info)
    : QDialog(AOwner), m_scan(AScanSchueler), m_dm(dm), m_info(info)
{
    setObjectName(QStringLiteral("SchuelerConfirmDlg"));
    setWindowTitle(QStringLiteral("Belegungen übernehmen"));
    lblNummer = new QLabel(m_scan.SchuelerNr, this);
    lblName = new QLabel(m_scan.Name, this);
    cbSchwerpunkt = new QComboBox(this);
    for (int i = 0; i < TSchwerpunktCount; ++i)
        cbSchwerpunkt->addItem(QString::fromUtf8(kSchwerpunkte[i]), i);
    // Selects by stored value; a value without an entry gives -1 and leaves the box without a
    // selection.
    cbSchwerpunkt->setCurrentIndex(cbSchwerpunkt->findData(int(m_scan.Schwerpunkt)));
    BelegungGrid = new QTableWidget(0, 7, this);
    BelegungGrid->setHorizontalHeaderLabels({QStringLiteral("Kuerzel"), QStringLiteral("Name"), QStringLiteral("Typ"),
                                             QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                             QStringLiteral("4")});
    BelegungGrid->verticalHeader()->hide();
    auto* semester = new QLabel(QStringLiteral("Semester"), this);
    semester->setAlignment(Qt::AlignRight);
    for (const TScanBelegung& b : m_scan.Belegungen)
        addRow(b);
    BelegungGrid->resizeColumnsToContents();
    btnAccept = new QPushButton(QStringLiteral("Übernehmen"), this);
    btnCancel = new QPushButton(QStringLiteral("Verwerfen"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Schülernummer:"), lblNummer);
    form->addRow(QStringLiteral("Name:"), lblName);
    form->addRow(QStringLiteral("Schwerpunkt:"), cbSchwerpunkt);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAccept);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(semester);
    main->addWidget(BelegungGrid);
    main->addLayout(buttons);
    resize(560, 360);
    connect(btnAccept, &QPushButton::clicked, this, &TSchuelerConfirmDlg::btnAcceptClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Fehler = [](QWidget* p, const QString& t) { QMessageBox::critical(p, QString(), t, QMessageBox::Ok); };
    BelegungGrid->installEventFilter(this);
    cbSchwerpunkt->setFocus();
}

bool TSchuelerConfirmDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BelegungGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Adds a row from a default TScanBelegung, which the user has to complete before accepting
        // works.
        if (key == Qt::Key_Insert) {
            addRow(TScanBelegung());
            return true;
        }
        // Without a current row the key goes on to the normal handling.
        if (key == Qt::Key_Delete && BelegungGrid->currentRow() >= 0) {
            BelegungGrid->removeRow(BelegungGrid->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Appends one row: combo boxes as cell widgets for code and course type, table items for the name
// and the four semesters. The name item has to exist before updateName and
// BelegungGridCalcCellColors run, since both use it unchecked.
void TSchuelerConfirmDlg::addRow(const TScanBelegung& b)
{
    const int row = BelegungGrid->rowCount();
    BelegungGrid->insertRow(row);
    auto* kuerzel = new QComboBox(BelegungGrid);
    kuerzel->setEditable(true);
    SqlDataset* faecher = m_dm.FaecherTable();
    // Walks the shared subject table from the start for each new row, which moves its current
    // record.
    for (faecher->first(); !faecher->eof(); faecher->next())
        kuerzel->addItem(faecher->value(QStringLiteral("Kuerzel")).toString());
    // The box is editable, so a scanned code that is not in the list still appears and can be
    // corrected.
    kuerzel->setCurrentText(b.FachKuerzel);
    BelegungGrid->setCellWidget(row, colKuerzel, kuerzel);
    auto* name = new QTableWidgetItem;
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    // Keeps the exam mark with the row; the colouring and btnAcceptClick read it from here.
    name->setData(Qt::UserRole, int(b.Kennung));
    BelegungGrid->setItem(row, colName, name);
    auto* typ = new QComboBox(BelegungGrid);
    Dataset* typen = m_dm.dataset(QStringLiteral("KT2005QPhTable"));
    for (typen->first(); !typen->eof(); typen->next())
        typ->addItem(typen->value(QStringLiteral("Bezeichnung")).toString(), typen->value(QStringLiteral("ID")));
    // A type not in the table leaves the box without a selection, and btnAcceptClick then rejects
    // the row.
    typ->setCurrentIndex(typ->findData(int(b.Typ)));
    BelegungGrid->setCellWidget(row, colTyp, typ);
    for (int s = 1; s <= 4; ++s) {
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(b.Semester.contains(s) ? Qt::Checked : Qt::Unchecked);
        // Semester 1 goes to colS1 and semester 4 to colS1 + 3; btnAcceptClick uses the same
        // formula to read them.
        BelegungGrid->setItem(row, colS1 + s - 1, item);
    }
    // The row is searched by its combo box at the time of the change, because a fixed number would
    // go wrong after a deletion: once row 0 is removed, the former row 2 is row 1.
    connect(kuerzel, &QComboBox::currentTextChanged, this, [this, kuerzel] {
        for (int r = 0; r < BelegungGrid->rowCount(); ++r)
            if (BelegungGrid->cellWidget(r, colKuerzel) == kuerzel)
                updateName(r);
    });
    // The signal was connected after the code was set, so the first name has to be looked up by
    // hand.
    updateName(row);
    BelegungGridCalcCellColors(row);
}

void TSchuelerConfirmDlg::updateName(int row)
{
    const QString code = static_cast<QComboBox*>(BelegungGrid->cellWidget(row, colKuerzel))->currentText();
    // An empty code is not looked up and clears the name; btnAcceptClick takes an empty name as a
    // sign that the subject is not valid.
    const QVariant name = code.isEmpty() ? QVariant()
                                         : m_dm.FaecherTable()->lookup(QStringLiteral("Kuerzel"), {code}, QStringLiteral("Name"));
    BelegungGrid->item(row, colName)->setText(name.toString());
}

// Colours a row by its exam mark: pkP1 and pkP2 share one pair of colours, pkP3 to pkP5 have their
// own, and other rows keep the look of the table.
void TSchuelerConfirmDlg::BelegungGridCalcCellColors(int row)
{
    const int kennung = BelegungGrid->item(row, colName)->data(Qt::UserRole).toInt();
    TPruefungsFarben::Farben f;
    if (kennung == pkP1 || kennung == pkP2)
        f = TPruefungsFarben::SetForLK(m_info);
    else if (kennung == pkP3)
        f = TPruefungsFarben::SetForP3(m_info);
    else if (kennung == pkP4)
        f = TPruefungsFarben::SetForP4(m_info);
    else if (kennung == pkP5)
        f = TPruefungsFarben::SetForP5(m_info);
    else
        return;
    for (int c = colName; c < BelegungGrid->columnCount(); ++c) {
        // This column holds a combo box and no table item, so item() would return null; the code
        // column is passed over by starting at colName.
        if (c == colTyp)
            continue;
        // An invalid colour stands for "not set" and leaves the table's own colour.
        if (f.first.isValid())
            BelegungGrid->item(row, c)->setForeground(f.first);
        if (f.second.isValid())
            BelegungGrid->item(row, c)->setBackground(f.second);
    }
}

void TSchuelerConfirmDlg::btnAcceptClick()
{
    // Rows are gathered here first. One incomplete row shows the error and returns with the dialog
    // still open and m_scan unchanged.
    std::vector<TScanBelegung> rows;
    for (int r = 0; r < BelegungGrid->rowCount(); ++r) {
        TScanBelegung b;
        // Codes are trimmed and put in capitals, so " de " is taken over as "DE".
        b.FachKuerzel = static_cast<QComboBox*>(BelegungGrid->cellWidget(r, colKuerzel))->currentText().trimmed().toUpper();
        const QVariant typ = static_cast<QComboBox*>(BelegungGrid->cellWidget(r, colTyp))->currentData();
        for (int s = 1; s <= 4; ++s)
            if (BelegungGrid->item(r, colS1 + s - 1)->checkState() == Qt::Checked)
                b.Semester.include(s);
        const QVariant kennung = BelegungGrid->item(r, colName)->data(Qt::UserRole);
        b.Kennung = kennung.isValid() ? PKennungen(kennung.toInt()) : pkOhne;
        // A row counts only with a code, a name found for it, a selected course type and at least
        // one semester ticked.
        if (b.FachKuerzel.isEmpty() || BelegungGrid->item(r, colName)->text().isEmpty() || !typ.isValid()
            || b.Semester.isEmpty()) {
            Fehler(this, QStringLiteral("Die einzutragenden Daten sind noch nicht korrekt."));
            return;
        }
        b.Typ = KursTypen(typ.toInt());
        rows.push_back(b);
    }
    // Replaces the whole list, so rows deleted in the grid disappear from the scan as well.
    m_scan.Belegungen = rows;
    m_scan.Schwerpunkt = TSchwerpunkt(cbSchwerpunkt->currentData().toInt());
    accept();
}

} // namespace orvik
