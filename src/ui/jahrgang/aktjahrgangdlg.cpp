/*
 * Lists the year groups, shows the note of the selected one and makes a chosen one current. The
 * grid and the note share the cursor of the year-group table in TGlobalDM: selecting a row moves
 * that cursor and loads the note, and saving writes to the record it stands on. The rebuild step
 * refills the table and selects the current year group again. One window at a time is registered
 * as the instance.
 */
#include "ui/jahrgang/aktjahrgangdlg.h"

#include "data/globaldm.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/memorytable.h"
#include "platform/settings/sevranoinfodata.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvik {

namespace {
// Holds the registered window without owning it; the pointer is null until a window registers and
// again once that window is destroyed.
TAktJahrgangDlg*& instanceRef()
{
    static TAktJahrgangDlg* w = nullptr;
    return w;
}

// The grid's rows, with the current year group in green.
class JahrgangModel : public DatasetModel {
public:
    JahrgangModel(Dataset* ds, QObject* parent)
        : DatasetModel(ds, parent)
    {
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole && istAktuell(index.row()))
            return QColor(0xC0, 0xF0, 0xC0);
        return DatasetModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // In the same order as the field names passed to setColumns; a change to one needs the
        // same change in the other.
        static const char* const titles[] = {"Eintrittsjahr", "Datenbankname", "Zeitpunkt", "Zeitpunkt kurz"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return QString::fromUtf8(titles[section]);
        return DatasetModel::headerData(section, o, role);
    }
    // Compares with the current number on each call, so a repaint after a change of year group
    // colours the new row. Without a "jahr" field no row counts as current.
    bool istAktuell(int row) const
    {
        Dataset* ds = dataset();
        Field* f = ds->findField(QStringLiteral("jahr"));
        return f && ds->valueAt(row, f->index()).toInt() == GetSevranoInfoData().GetAktuellerJahrgangNr();
    }
    // A missing field falls back to column 0.
    static int fieldIndex(Dataset*, Field* f) { return f ? f->index() : 0; }
};
} // namespace

TAktJahrgangDlg::TAktJahrgangDlg(TGlobalDM& global, QWidget* parent)
    : TGeneralDlg(parent)
    , m_global(global)
{
    setObjectName(QStringLiteral("AktJahrgangDlg"));
    setWindowTitle(QStringLiteral("Aktuellen Jahrgang wählen"));
    lblHinweis = new QLabel(QStringLiteral("Wählen Sie einen bereits angelegten Jahrgang  aus der folgenden Liste!"), this);
    grid = new QTableView(this);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new JahrgangModel(&m_global.JahrgangsInfoTable(), this);
    m_model->setColumns({QStringLiteral("jahr"), QStringLiteral("datenbankname"), QStringLiteral("zeitpunkt_text"),
                         QStringLiteral("zeitpunkt_text_small")});
    // Must come before the connection to selectionModel() below, because setting a model gives the
    // view a new selection model.
    grid->setModel(m_model);
    memoNotiz = new QTextEdit(this);
    memoNotiz->setObjectName(QStringLiteral("AktJahrgangDlg_Notiz"));
    auto* lblNotiz = new QLabel(QStringLiteral("Notiz zum Jahrgang"), this);
    btnNotizSpeichern = new QPushButton(QStringLiteral("Notiz speichern"), this);
    btnOeffnen = new QPushButton(QStringLiteral("Öffnen"), this);
    btnOeffnen->setDefault(true);
    btnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);

    auto* notiz = new QVBoxLayout;
    notiz->addWidget(lblNotiz);
    notiz->addWidget(memoNotiz);
    notiz->addWidget(btnNotizSpeichern);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(grid, 3);
    mitte->addLayout(notiz, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOeffnen);
    buttons->addWidget(btnSchliessen);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblHinweis);
    main->addLayout(mitte);
    main->addLayout(buttons);

    connect(btnOeffnen, &QPushButton::clicked, this, &TAktJahrgangDlg::oeffnen);
    connect(grid, &QTableView::doubleClicked, this, &TAktJahrgangDlg::oeffnen);
    connect(btnSchliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(btnNotizSpeichern, &QPushButton::clicked, this, &TAktJahrgangDlg::notizSpeichern);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        MemoryTable& t = m_global.JahrgangsInfoTable();
        if (i.isValid() && i.row() < t.recordCount()) {
            // Rows count from 0 and records from 1, so row 0 is record 1. This keeps the table
            // cursor on the selected row, which notizSpeichern relies on.
            t.setRecNo(i.row() + 1);
            memoNotiz->setPlainText(t.value(QStringLiteral("beschreibung")).toString());
        }
    });
    // Runs after the selection is connected, so selecting the current year group already fills the
    // note.
    rebuild();
    setFormVar(this);
}

TAktJahrgangDlg::~TAktJahrgangDlg()
{
    // A window registered later keeps its entry when an older one is destroyed.
    if (instanceRef() == this)
        instanceRef() = nullptr;
}

TAktJahrgangDlg* TAktJahrgangDlg::Instance()
{
    return instanceRef();
}

// The cast is unchecked: pass a TAktJahrgangDlg or null.
void TAktJahrgangDlg::setFormVar(TFormBase* window)
{
    instanceRef() = static_cast<TAktJahrgangDlg*>(window);
}

void TAktJahrgangDlg::OpenJahrgang()
{
    rebuild();
}

// The table is filled first, since selectJahr searches its rows for the year to select.
void TAktJahrgangDlg::rebuild()
{
    m_global.initJahrgangsInfoTable();
    m_model->setColumns({QStringLiteral("jahr"), QStringLiteral("datenbankname"), QStringLiteral("zeitpunkt_text"),
                         QStringLiteral("zeitpunkt_text_small")});
    selectJahr(GetSevranoInfoData().GetAktuellerJahrgangNr());
}

// Reads the number from the table row with the same position as the grid row, so both must be in
// the same order. The result 0 stands for "nothing selected", and oeffnen does nothing on it.
int TAktJahrgangDlg::selectedJahr() const
{
    const QModelIndex i = grid->currentIndex();
    MemoryTable& t = m_global.JahrgangsInfoTable();
    if (!i.isValid() || i.row() >= t.recordCount())
        return 0;
    return t.valueAt(i.row(), JahrgangModel::fieldIndex(&t, t.findField(QStringLiteral("jahr")))).toInt();
}

// Selects the first row with that number; if there is none, the selection stays as it was.
void TAktJahrgangDlg::selectJahr(int jahr)
{
    MemoryTable& t = m_global.JahrgangsInfoTable();
    const int col = JahrgangModel::fieldIndex(&t, t.findField(QStringLiteral("jahr")));
    for (int r = 0; r < t.recordCount(); ++r)
        if (t.valueAt(r, col).toInt() == jahr) {
            grid->setCurrentIndex(m_model->index(r, 0));
            return;
        }
}

bool TAktJahrgangDlg::istAktuelleZeile(int row) const
{
    // The cast holds because the constructor creates no other kind of model.
    return static_cast<JahrgangModel*>(m_model)->istAktuell(row);
}

// Writes to the record under the table cursor, which the selection handler has set. An empty table
// has no record to edit, hence the early return.
void TAktJahrgangDlg::notizSpeichern()
{
    MemoryTable& t = m_global.JahrgangsInfoTable();
    if (t.isEmpty())
        return;
    t.edit();
    t.setValue(QStringLiteral("beschreibung"), memoNotiz->toPlainText());
    t.post();
}

// Serves both the button and a double click in the grid. The window closes only after a successful
// change; an exception leaves it open and is passed on.
void TAktJahrgangDlg::oeffnen()
{
    const int jahr = selectedJahr();
    if (jahr == 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_global.changeJahrgang(jahr, nullptr, false);
    } catch (...) {
        // Override cursors are stacked, so each set needs its own restore; without this one the
        // wait cursor would stay after an exception.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    close();
}

} // namespace orvik
