/*
 * Lets the user pair the values found in a CSV column with target values and shows the result in a
 * two-column grid. The dialog works directly on the caller's TCSVWertZuordnung through m_z;
 * buttons, menu actions and drops change it there and then call Aktualisiere, which rebuilds the
 * list and the grid from it. Drags start in eventFilter on a left press and come back through the
 * same filter to ablegen, with a TCSVDrag that names their source. The copy in m_vorher, taken
 * before the first edit, lets the Abbrechen button put the caller's object back.
 */
#include "ui/csvimport/csvzuordnungsform.h"

#include "platform/ui/vbxheader.h"
#include "ui/csvimport/csvdrag.h"

#include <QAction>
#include <QDrag>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

// Ctrl turns a move within the grid into a copy. The modifiers come from the event itself, so the
// state at the drop counts, not the one at the start of the drag.
bool CSVDropKopiert(const QDropEvent& e)
{
    return e.modifiers().testFlag(Qt::ControlModifier);
}

// m_z is a reference and m_vorher a copy, so the caller's assignment must outlive the dialog.
// CustomizeWindowHint with just the title hint leaves the title bar without a close button.
TfoCSVZuordnung::TfoCSVZuordnung(TCSVWertZuordnung& zuordnung, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_z(zuordnung), m_vorher(zuordnung)
{
    setWindowTitle(QStringLiteral("CSVZuordnung"));
    // Creates the widgets. The member pointers have no value before this call, so the texts below
    // and Aktualisiere must come after it.
    aufbauen();
    // Both names go into rich text below, where a raw "<" or "&" from a CSV heading would be read
    // as markup.
    const QString spalte = m_z.CSVSpalte().toHtmlEscaped();
    const QString feld = m_z.KolvisFeld().toHtmlEscaped();
    header->setHeaderText({QStringLiteral("Zuordnung %1 &lt;-&gt; %2").arg(spalte, feld)});
    header->setCaptionText({QStringLiteral("Bitte die möglichen KolViS-Werte <font color=\"#8080FF\"><b>(%1)</b></font><br> "
                                           "den vorkommenden Werten der CSV-Spalte <font color=\"#ff0000\">%2</font> zuordnen!")
                                .arg(feld, spalte)});
    // The group box title is plain text, so the unescaped names and a literal "<->" belong here.
    panel->setTitle(QStringLiteral("Zuordnung %1 <-> %2").arg(m_z.CSVSpalte(), m_z.KolvisFeld()));
    sg->setHorizontalHeaderLabels({m_z.CSVSpalte(), m_z.KolvisFeld()});
    Aktualisiere();
}

void TfoCSVZuordnung::aufbauen()
{
    auto* layout = new QVBoxLayout(this);
    header = new TVbxHeader(this);
    layout->addWidget(header);
    auto* mitte = new QHBoxLayout;
    auto* listeBox = new QGroupBox(QStringLiteral("KolViS-Werte"), this);
    auto* listeLayout = new QVBoxLayout(listeBox);
    lbKolvisWerte = new QListWidget(listeBox);
    listeLayout->addWidget(lbKolvisWerte);
    mitte->addWidget(listeBox, 1);
    panel = new QGroupBox(this);
    auto* gridLayout = new QVBoxLayout(panel);
    sg = new QTableWidget(0, 2, panel);
    // Cells can't be typed into: a target changes through m_z and the redraw that follows, which
    // keeps grid and assignment the same.
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg->setSelectionMode(QAbstractItemView::SingleSelection);
    sg->horizontalHeader()->setStretchLastSection(true);
    gridLayout->addWidget(sg);
    mitte->addWidget(panel, 2);
    layout->addLayout(mitte, 1);
    auto* knoepfe = new QHBoxLayout;
    btnLeeren = new QPushButton(QStringLiteral("Leeren"), this);
    btnZuruecksetzen = new QPushButton(QStringLiteral("Zurücksetzen"), this);
    btnUebernehmen = new QPushButton(QStringLiteral("Übernehmen"), this);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(btnLeeren);
    knoepfe->addWidget(btnZuruecksetzen);
    knoepfe->addStretch();
    knoepfe->addWidget(btnUebernehmen);
    knoepfe->addWidget(btnAbbrechen);
    layout->addLayout(knoepfe);
    btnUebernehmen->setDefault(true);
    resize(640, 480);

    pmKolvisWerte = new QMenu(this);
    actAutoZuordnung = pmKolvisWerte->addAction(QStringLiteral("Autom. Zuordnung"));
    actAehnlichkeit = pmKolvisWerte->addAction(QStringLiteral("Autom. Zurordnung (Ähnlichkeitssuche)"));
    actAllenZuordnen = pmKolvisWerte->addAction(QStringLiteral("KolVis-Wert allen CSV-Werten zuordnen"));
    pmGrid = new QMenu(this);
    actEntfernen = pmGrid->addAction(QStringLiteral("Entfernen"));

    connect(btnUebernehmen, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] {
        // The edits have already reached the caller's object, so it is overwritten with the copy
        // before the dialog ends.
        m_z = m_vorher;
        reject();
    });
    connect(btnLeeren, &QPushButton::clicked, this, [this] {
        m_z.Leeren();
        Aktualisiere();
    });
    connect(btnZuruecksetzen, &QPushButton::clicked, this, [this] {
        m_z.Zuruecksetzen();
        Aktualisiere();
    });
    connect(actAutoZuordnung, &QAction::triggered, this, [this] {
        m_z.AutoZuordnung();
        Aktualisiere();
    });
    connect(actAehnlichkeit, &QAction::triggered, this, [this] {
        m_z.AutoZuordnungAehnlich();
        Aktualisiere();
    });
    connect(actAllenZuordnen, &QAction::triggered, this, [this] {
        // Without a current entry nothing is assigned and the call just redraws.
        if (QListWidgetItem* i = lbKolvisWerte->currentItem())
            m_z.AllenZuordnen(i->text());
        Aktualisiere();
    });
    connect(actEntfernen, &QAction::triggered, this, [this] {
        m_z.Entfernen(fCellRow);
        Aktualisiere();
    });
    connect(lbKolvisWerte, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* i) { actAllenZuordnen->setEnabled(i != nullptr); });
    lbKolvisWerte->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbKolvisWerte, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // A right click first makes the entry under the pointer current, because the "allen
        // zuordnen" action reads the current entry and not the click position.
        if (QListWidgetItem* i = lbKolvisWerte->itemAt(p))
            lbKolvisWerte->setCurrentItem(i);
        pmKolvisWerte->popup(lbKolvisWerte->viewport()->mapToGlobal(p));
    });
    sg->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sg, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Remembers the row for actEntfernen: popup returns at once and the action runs later,
        // when the click position is gone. rowAt gives -1 below the last row, hence the range
        // check before Ziele is indexed.
        fCellRow = sg->rowAt(p.y());
        if (fCellRow >= 0 && fCellRow < m_z.Ziele().size() && !m_z.Ziele()[fCellRow].isEmpty())
            pmGrid->popup(sg->viewport()->mapToGlobal(p));
    });
    // Mouse and drop events of an item view arrive at its viewport, so the filter sits there and
    // not on the widgets themselves.
    for (QWidget* w : {sg->viewport(), lbKolvisWerte->viewport()}) {
        w->setAcceptDrops(true);
        w->installEventFilter(this);
    }
    actAllenZuordnen->setEnabled(false);
}

bool TfoCSVZuordnung::Zeige(QWidget* owner, TCSVWertZuordnung& zuordnung)
{
    TfoCSVZuordnung dlg(zuordnung, owner);
    return dlg.exec() == QDialog::Accepted;
}

void TfoCSVZuordnung::Aktualisiere()
{
    // clear() deletes the items, so the current entry is kept by its text and found again in the
    // new list. This keeps the selection over a redraw.
    const QString aktuell = lbKolvisWerte->currentItem() ? lbKolvisWerte->currentItem()->text() : QString();
    lbKolvisWerte->clear();
    for (qsizetype i = 0; i < m_z.KolvisWerte().size(); ++i) {
        auto* item = new QListWidgetItem(m_z.KolvisWerte()[i], lbKolvisWerte);
        item->setData(Qt::UserRole, int(i));
        if (item->text() == aktuell)
            lbKolvisWerte->setCurrentItem(item);
    }
    sg->setRowCount(int(m_z.CSVWerte().size()));
    for (int r = 0; r < sg->rowCount(); ++r) {
        // The table owns its items, and setItem deletes the one it replaces, so item pointers from
        // before a redraw must not be used afterwards.
        sg->setItem(r, 0, new QTableWidgetItem(m_z.CSVWerte()[r]));
        sg->setItem(r, 1, new QTableWidgetItem(m_z.Ziele()[r]));
    }
}

void TfoCSVZuordnung::starteDrag(int zeile)
{
    // Qt deletes the QDrag after the drag, and the drag owns its mime data. The result of exec is
    // not needed, as the receiving side changes the assignment in ablegen.
    auto* drag = new QDrag(this);
    drag->setMimeData(TCSVDrag{QStringLiteral("grid"), m_z.Ziele()[zeile], zeile}.mime());
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

bool TfoCSVZuordnung::ablegen(QObject* ziel, QEvent* event)
{
    auto* e = static_cast<QDropEvent*>(event);
    TCSVDrag d;
    // Foreign data is refused, yet the event counts as handled, so the view's own drop code does
    // not see it.
    if (!TCSVDrag::lese(e->mimeData(), d)) {
        e->ignore();
        return true;
    }
    const QPoint p = e->position().toPoint();
    if (ziel == lbKolvisWerte->viewport()) {
        // a target cell dragged back onto the list empties it
        const bool moeglich = d.quelle == QStringLiteral("grid");
        if (event->type() == QEvent::Drop && moeglich) {
            m_z.Entfernen(d.zeile);
            Aktualisiere();
        }
        moeglich ? e->acceptProposedAction() : e->ignore();
        return true;
    }
    const int zeile = sg->rowAt(p.y());
    // A drop needs the target column and a row that KannAblegen accepts; the same test serves
    // enter, move and drop, so the cursor shows beforehand what a drop will do.
    const bool moeglich = sg->columnAt(p.x()) == 1 && m_z.KannAblegen(zeile);
    if (event->type() != QEvent::Drop) {
        if (moeglich && d.quelle == QStringLiteral("liste"))
            sg->setCurrentCell(zeile, 1);
        moeglich ? e->acceptProposedAction() : e->ignore();
        return true;
    }
    if (!moeglich) {
        e->ignore();
        return true;
    }
    // A list entry carries its text, a grid cell its row: dragging row 1 to row 2 passes 1 and 2,
    // and Ctrl leaves row 1 filled.
    if (d.quelle == QStringLiteral("liste"))
        m_z.AblegenAusListe(zeile, d.text);
    else
        m_z.AblegenAusGrid(d.zeile, zeile, CSVDropKopiert(*e));
    Aktualisiere();
    sg->setCurrentCell(zeile, 1);
    e->acceptProposedAction();
    return true;
}

bool TfoCSVZuordnung::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return ablegen(watched, event);
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() != Qt::LeftButton)
            break;
        // A press on a filled target cell starts the drag at once. The row is checked against -1
        // before Ziele is read; empty cells and the first column fall through to normal handling.
        if (watched == sg->viewport()) {
            const int zeile = sg->rowAt(int(m->position().y()));
            if (sg->columnAt(int(m->position().x())) == 1 && zeile >= 0 && !m_z.Ziele()[zeile].isEmpty()) {
                sg->setCurrentCell(zeile, 1);
                starteDrag(zeile);
                return true;
            }
        } else if (QListWidgetItem* i = lbKolvisWerte->itemAt(m->position().toPoint())) {
            // Made current before the drag, since returning true keeps the press from the list,
            // which would otherwise select the entry itself. Row -1 marks a source without a grid
            // row.
            lbKolvisWerte->setCurrentItem(i);
            auto* drag = new QDrag(this);
            drag->setMimeData(TCSVDrag{QStringLiteral("liste"), i->text(), -1}.mime());
            drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orvik
