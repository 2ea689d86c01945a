/*
 * Edits the records of MFPTable, each naming a group and up to three pupils, and offers the pupils
 * of that group who are not yet assigned. A dataChange of that dataset, or the button, makes
 * KandidatenAktualisieren run the query and refill PGRTable, which the lower grid shows. Dragging
 * a candidate onto a pupil column of the upper grid goes through eventFilter to KandidatAblegen,
 * which writes the number into the current record. FormDeactivate posts what is still being
 * edited.
 */
#include "ui/exams/mfpdlg.h"

#include "data/abiquery.h"
#include "data/dm.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/field.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidblookupcombo.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"
#include "ui/exams/datennavigator.h"
#include "ui/exams/dbfeldedit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orvik {

namespace {
constexpr const char* KandidatMime = "application/x-orvik-mfpkandidat";
// The position here is the column in the upper grid, and KandidatAblegen relies on the pupil
// fields being columns 2 to 4.
const QStringList GridFelder{QStringLiteral("Art"), QStringLiteral("Pruefungsgruppe"), QStringLiteral("SchuelerNr1"),
                             QStringLiteral("SchuelerNr2"), QStringLiteral("SchuelerNr3")};
} // namespace

// Finds pupils with a matching course in the group who fill none of its three pupil columns. The
// IS NOT NULL conditions matter: in SQL a NOT IN over a list containing NULL is never true, so a
// single record without a third pupil would otherwise empty the whole result.
const char* const TMFPDlg::KandidatenSql =
    "SELECT s.SchuelerNr, s.Vorname, s.Nachname FROM schueler s JOIN pkurse p ON p.SchuelerNr = s.SchuelerNr "
    "WHERE p.PGR = :pgr AND (p.Kennung = :PP4 OR p.Kennung = :pkP5) "
    "AND s.SchuelerNr NOT IN (SELECT m.SchuelerNr1 FROM mfp m WHERE m.Pruefungsgruppe = :pgr1 AND m.SchuelerNr1 IS NOT NULL) "
    "AND s.SchuelerNr NOT IN (SELECT m.SchuelerNr2 FROM mfp m WHERE m.Pruefungsgruppe = :pgr2 AND m.SchuelerNr2 IS NOT NULL) "
    "AND s.SchuelerNr NOT IN (SELECT m.SchuelerNr3 FROM mfp m WHERE m.Pruefungsgruppe = :pgr3 AND m.SchuelerNr3 IS NOT NULL) "
    "ORDER BY s.Nachname, s.Vorname";

// The QPointer turns null by itself when the window is destroyed; the reference lets callers set
// it.
QPointer<TMFPDlg>& TMFPDlg::FormVar()
{
    static QPointer<TMFPDlg> var;
    return var;
}

TMFPDlg::TMFPDlg(TDM& dm, QWidget* parent) : TGeneralDlg(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("MFPDlg"));
    setWindowTitle(QStringLiteral("\"Mehrfachprüfungen\" zusammenstellen"));
    // The table must exist before the window is built, since the pointer is used below without a
    // check.
    Dataset* m = mfp();
    auto* layout = new QVBoxLayout(this);
    Label2 = new QLabel(QStringLiteral("Zusammenstellung von Prüflingen, denen die gleiche Aufgabe gestellt wird"), this);
    layout->addWidget(Label2);
    layout->addWidget(new TDatenNavigator(m, this));
    auto* form = new QFormLayout;
    ArtEdit = new TDBFeldEdit(new DatasetFieldBinding(m, QStringLiteral("Art")), this);
    form->addRow(QStringLiteral("Art (2 SchülerInnen / 3 SchülerInnen):"), ArtEdit);
    // Makes a combo that shows `anzeige` from the rows of `liste` and ties their `schluessel` to
    // the field `feld` of the edited record.
    auto nachschlagen = [this, m](Dataset* liste, const QString& feld, const QString& schluessel, const QString& anzeige) {
        auto* c = new TAbiDBLookupCombo(this);
        c->setLookup(liste, schluessel, anzeige);
        c->setBinding(new DatasetFieldBinding(m, feld, c));
        return c;
    };
    Dataset* schueler = dm.SchuelerTable();
    for (int i = 0; i < 3; ++i) {
        // The edit and both combos of a row share one field: for i = 0 all three are bound to
        // SchuelerNr1, whether the pupil is picked by number or by name.
        const QString feld = QStringLiteral("SchuelerNr%1").arg(i + 1);
        SchuelerNrEdits[i] = new TDBFeldEdit(new DatasetFieldBinding(m, feld), this);
        SchuelerNrCombos[i] = nachschlagen(schueler, feld, QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"));
        SchuelerNameCombos[i] = nachschlagen(schueler, feld, QStringLiteral("SchuelerNr"), QStringLiteral("Name"));
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(new QLabel(QStringLiteral("Schüler-Nr:"), this));
        zeile->addWidget(SchuelerNrEdits[i]);
        zeile->addWidget(SchuelerNrCombos[i]);
        zeile->addWidget(SchuelerNameCombos[i], 1);
        form->addRow(QStringLiteral("SchülerIn %1:").arg(i + 1), zeile);
    }
    PGRCombo = nachschlagen(dm.table(QStringLiteral("PGRTable")), QStringLiteral("Pruefungsgruppe"), QStringLiteral("Kuerzel"),
                            QStringLiteral("Kuerzel"));
    form->addRow(QStringLiteral("&Prüfungsgruppe:"), PGRCombo);
    layout->addLayout(form);
    wwSchuelerGrid = new QTableView(this);
    auto* mfpModel = new DatasetModel(m, wwSchuelerGrid);
    mfpModel->setColumns(GridFelder);
    wwSchuelerGrid->setModel(mfpModel);
    const QStringList titel{QStringLiteral("Art"), QStringLiteral("Prüfungsgruppe"), QStringLiteral("erste(r)\nSchüler(in)"),
                            QStringLiteral("zweite(r)\nSchüler(in)"), QStringLiteral("dritte(r)\nSchüler(in)")};
    for (int c = 0; c < 5; ++c)
        if (Field* f = m->findField(GridFelder[c]))
            f->setDisplayLabel(titel[c]);
    wwSchuelerGrid->setAcceptDrops(true);
    wwSchuelerGrid->viewport()->setAcceptDrops(true);
    // A table view receives its mouse and drop events on the viewport, so the filter has to sit
    // there and not on the view.
    wwSchuelerGrid->viewport()->installEventFilter(this);
    layout->addWidget(wwSchuelerGrid, 1);
    DoSQLButton = new QPushButton(QStringLiteral("Liste der angegebenen Prüfungsgruppe zusammenstellen"), this);
    layout->addWidget(DoSQLButton);
    // The order of the fields is the order of the values that KandidatenAktualisieren passes to
    // appendRecord.
    PGRTable.addField(QStringLiteral("SchuelerNr"), QMetaType::QString, 10).setDisplayLabel(QStringLiteral("Schüler-Nr."));
    PGRTable.addField(QStringLiteral("Vorname"), QMetaType::QString, 100);
    PGRTable.addField(QStringLiteral("Nachname"), QMetaType::QString, 100);
    PGRTable.addField(QStringLiteral("KomplettName"), QMetaType::QString, 40).setDisplayLabel(QStringLiteral("Name"));
    PGRTable.open();
    KursGrid = new QTableView(this);
    auto* kandidaten = new DatasetModel(&PGRTable, KursGrid);
    kandidaten->setColumns({QStringLiteral("SchuelerNr"), QStringLiteral("KomplettName")});
    KursGrid->setModel(kandidaten);
    KursGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    KursGrid->viewport()->installEventFilter(this);
    layout->addWidget(KursGrid, 1);
    // Created before the first KandidatenAktualisieren below, which uses it unchecked.
    PGRAbfrage = std::make_unique<TAbiQuery>(dm.context().connectionJahrgangDB(), QString::fromLatin1(KandidatenSql));

    connect(DoSQLButton, &QPushButton::clicked, this, &TMFPDlg::KandidatenAktualisieren);
    connect(m, &Dataset::dataChange, this, [this] { KandidatenAktualisieren(); });
    resize(640, 560);
    KandidatenAktualisieren();
}

TMFPDlg::~TMFPDlg()
{
    // Cleared only if it still points here, so that another window registered meanwhile stays
    // registered.
    if (FormVar() == this)
        FormVar() = nullptr;
}

Dataset* TMFPDlg::mfp() const { return m_dm.table(QStringLiteral("MFPTable")); }

void TMFPDlg::KandidatenAktualisieren()
{
    // Emptied before anything can return or fail, so that no candidates of an earlier group remain
    // when there is no record or the query throws.
    PGRTable.emptyTable();
    Dataset* m = mfp();
    if (!m || !m->isActive() || m->isEmpty())
        return;
    const QVariant gruppe = m->value(QStringLiteral("Pruefungsgruppe"));
    try {
        PGRAbfrage->close();
        // The SQL names the group four times under different parameters, and all of them take the
        // same value.
        for (const char* p : {"pgr", "pgr1", "pgr2", "pgr3"})
            PGRAbfrage->setParam(QLatin1String(p), gruppe.toString());
        PGRAbfrage->open();
        for (PGRAbfrage->first(); !PGRAbfrage->eof(); PGRAbfrage->next()) {
            const QString vor = PGRAbfrage->value(QStringLiteral("Vorname")).toString();
            const QString nach = PGRAbfrage->value(QStringLiteral("Nachname")).toString();
            PGRTable.appendRecord({PGRAbfrage->value(QStringLiteral("SchuelerNr")), vor, nach, vor + QLatin1Char(' ') + nach});
        }
        PGRTable.first();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

// Limits drops to drags from the candidate grid of this very window; a drag from another
// application has a null source and fails the comparison. An empty candidate list has nothing to
// hand over.
bool TMFPDlg::NimmtAblageAn(QObject* quelle) const
{
    return (quelle == KursGrid || quelle == KursGrid->viewport()) && PGRTable.isActive() && !PGRTable.isEmpty();
}

void TMFPDlg::KandidatAblegen(int spalte)
{
    // Column 3, for example, stands for SchuelerNr2. Art, the group and the -1 of columnAt for a
    // spot beside the columns are turned away.
    if (spalte < 2 || spalte > 4 || PGRTable.isEmpty())
        return;
    try {
        Dataset* m = mfp();
        m->edit();
        m->setValue(GridFelder[spalte], PGRTable.value(QStringLiteral("SchuelerNr")));
        // Not reached when the write throws, so a failed drop does not remove the candidate here.
        PGRTable.remove();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

bool TMFPDlg::eventFilter(QObject* o, QEvent* e)
{
    if (o == KursGrid->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            m_druck = static_cast<QMouseEvent*>(e)->position().toPoint();
            const QModelIndex i = KursGrid->indexAt(m_druck);
            // Records count from 1 and model rows from 0, so row 0 selects record 1. This record
            // is the one a later drop takes.
            if (i.isValid())
                PGRTable.setRecNo(i.row() + 1);
        } else if (e->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton)
                   && (static_cast<QMouseEvent*>(e)->position().toPoint() - m_druck).manhattanLength()
                          >= QApplication::startDragDistance()) {
            // Reached once the pointer has moved far enough with the left button held, so that a
            // plain click starts no drag. From (10,10) to (16,14) the length is 6 + 4 = 10.
            auto* drag = new QDrag(KursGrid);
            auto* daten = new QMimeData;
            // The content is a mere marker: the target checks the format only and reads the pupil
            // from the current record of PGRTable.
            daten->setData(QLatin1String(KandidatMime), QByteArray("1"));
            drag->setMimeData(daten);
            // exec returns only when the drag is over, so the drop branch below runs while this
            // call is still waiting.
            drag->exec(Qt::MoveAction);
            return true;
        }
    } else if (o == wwSchuelerGrid->viewport()) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
            auto* d = static_cast<QDragMoveEvent*>(e);
            if (d->mimeData()->hasFormat(QLatin1String(KandidatMime)) && NimmtAblageAn(d->source()))
                d->acceptProposedAction();
            else
                d->ignore();
            // Consumed in either case, so that the view's own drag handling cannot change the
            // answer.
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            if (!NimmtAblageAn(d->source()))
                return true;
            d->acceptProposedAction();
            // Only the x position counts: the pupil goes into the current record of the dataset,
            // whichever row lies under the pointer.
            KandidatAblegen(wwSchuelerGrid->columnAt(d->position().toPoint().x()));
            return true;
        }
    }
    return TGeneralDlg::eventFilter(o, e);
}

// Posts pending edits of the record; a refusal is shown in a box and does not leave this method as
// an exception.
void TMFPDlg::FormDeactivate()
{
    try {
        PostTables({mfp()});
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

} // namespace orvik
