/*
 * Shows the tables of TdmRecht as editable grids and lets an administrator set passwords. Oeffnen
 * checks the caller's right and keeps a single window in gForm, which the destructor clears again.
 * The constructor builds each grid through gridBox, which chains dataset, model, proxy and view,
 * and moves the dataset's record along with the selected row. Showing the window reloads the
 * tables and then rebuilds the tree; closing it reloads the rights and broadcasts the change. The
 * datasets belong to TdmRecht, which must outlive the window.
 */
#include "ui/rechte/formrechte.h"

#include "platform/ui/scrollbarerinhalt.h"

#include "data/dmrecht.h"
#include "data/usermessages.h"
#include "data/zeqrechte.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/sqldataset.h"
#include "platform/db/applicationcomponents.h"
#include "platform/db/notifications.h"
#include "platform/util/exception.h"
#include "ui/rechte/formrechtemini.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Does not own the window. Oeffnen sets it through setFormVar, and the destructor resets it, so it
// does not dangle once the window has closed and been deleted.
TFormRechte* gForm = nullptr;

// A view on a dataset model with columns that cannot be edited and a text
// filter over all columns (the find panel).
class GridProxy : public QSortFilterProxyModel {
public:
    // Both lists go by column position in the model. The proxy filters rows but keeps the column
    // order, so the same index is valid for the proxy and the source.
    GridProxy(const QList<int>& readOnly, const QStringList& labels, QObject* parent)
        : QSortFilterProxyModel(parent)
        , m_readOnly(readOnly)
        , m_labels(labels)
    {
        setFilterKeyColumn(-1);
        setFilterCaseSensitivity(Qt::CaseInsensitive);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QSortFilterProxyModel::flags(index);
        if (m_readOnly.contains(index.column()))
            f &= ~Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // Sections without a label fall through to the header of the underlying model.
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_labels.size())
            return m_labels.at(section);
        return QSortFilterProxyModel::headerData(section, o, role);
    }

private:
    QList<int> m_readOnly;
    QStringList m_labels;
};

// The program's own Exception carries a QString message; for other exceptions what() is read as
// UTF-8. The button handlers catch and report here because Qt does not support exceptions passing
// through signal and slot calls.
void showError(const std::exception& e)
{
    const auto* ex = dynamic_cast<const Exception*>(&e);
    userMessages().ShowError(ex ? ex->message() : QString::fromUtf8(e.what()));
}

} // namespace

TFormRechte* FormRechte()
{
    return gForm;
}

// The right is checked on each call, even when the window is already open. An existing window is
// reused, in which case recht and owner are ignored.
TFormRechte* TFormRechte::Oeffnen(TdmRecht& recht, QWidget* owner)
{
    if (!GetZeqRechte().HatRecht(0, QStringLiteral("Benutzerverwaltung1"))) {
        userMessages().ShowWarning(QString(),
                                   QStringLiteral("Sie haben nicht die nötigen Rechte, um diese Funktion auszuführen."));
        return nullptr;
    }
    if (!gForm) {
        auto* f = new TFormRechte(recht, owner);
        // Closing deletes the window, and the destructor then clears gForm, so the next call
        // builds a new one.
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setFormVar();
    }
    // Also brings back a window that was minimised; raise then puts it above the others.
    gForm->showNormal();
    gForm->raise();
    return gForm;
}

void TFormRechte::setFormVar()
{
    gForm = this;
}

TFormRechte::TFormRechte(TdmRecht& recht, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_recht(recht)
{
    setObjectName(QStringLiteral("FormRechte"));
    setWindowTitle(QStringLiteral("Personen-, Rollen und Rechteverwaltung"));

    pcRechte = new QTabWidget(this);
    pcRechte->setObjectName(QStringLiteral("pcRechte"));
    tabBenutzer = new QWidget;
    tabBenutzer->setObjectName(QStringLiteral("tabBenutzer"));
    tabVorgaben = new QWidget;
    tabVorgaben->setObjectName(QStringLiteral("tabVorgaben"));
    pcRechte->addTab(tabBenutzer, QStringLiteral("Eingaben"));
    pcRechte->addTab(tabVorgaben, QStringLiteral("Vorgaben"));

    // page "Eingaben"
    auto* eingaben = new QGridLayout(tabBenutzer);
    // The number list names the locked columns by position: 0 and 2 lock id and lastlogin, while
    // name at 1 stays editable. The labels must follow the same order as the field names.
    eingaben->addWidget(gridBox("viewBenutzer", QStringLiteral("Personen"), viewBenutzer, recht.BenutzerTable(),
                                {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("lastlogin")}, true, {0, 2},
                                {QStringLiteral("id"), QStringLiteral("Name"), QStringLiteral("Letzer Login")}),
                        0, 0, 2, 1);
    eingaben->addWidget(gridBox("viewBenutzerRolle", QStringLiteral("Benutzer-Rollen"), viewBenutzerRolle, recht.BenutzerRolleTable(),
                                {QStringLiteral("id"), QStringLiteral("rolle_id"), QStringLiteral("Rolle")}, true, {0, 2},
                                {QStringLiteral("id"), QStringLiteral("Rolle-Nr."), QStringLiteral("Rolle")}),
                        0, 1);
    eingaben->addWidget(gridBox("viewBenutzerRecht", QStringLiteral("Personenspezifische Rechte"), viewBenutzerRecht,
                                recht.BenutzerRechtTable(),
                                {QStringLiteral("id"), QStringLiteral("recht_id"), QStringLiteral("Recht")}, true, {0, 2},
                                {QStringLiteral("id"), QStringLiteral("Recht-Nr."), QStringLiteral("Recht")}),
                        0, 2);
    // Inherited rights are for viewing: both columns are locked, and passing false leaves out the
    // button for new rows and disables deletion.
    eingaben->addWidget(gridBox("viewBenutzerAlleRechte", QStringLiteral("Rechte geerbt von Rollen"), viewBenutzerAlleRechte,
                                recht.BenutzerAlleRechteQuery(), {QStringLiteral("id"), QStringLiteral("Recht")}, false,
                                {0, 1},
                                {QStringLiteral("id"), QStringLiteral("Recht")}),
                        1, 1, 1, 2);
    auto* pw = new QHBoxLayout;
    edPasswort = new QLineEdit;
    edPasswort->setObjectName(QStringLiteral("edPasswort"));
    edPasswort->setEchoMode(QLineEdit::Password);
    edPasswortwdh = new QLineEdit;
    edPasswortwdh->setObjectName(QStringLiteral("edPasswortwdh"));
    edPasswortwdh->setEchoMode(QLineEdit::Password);
    btnPasswortSetzen = new QPushButton(QStringLiteral("Passwort speichern"));
    btnPasswortSetzen->setObjectName(QStringLiteral("btnPasswortSetzen"));
    btnPasswortSetzen->setEnabled(false);
    pw->addWidget(new QLabel(QStringLiteral("Passwort")));
    pw->addWidget(edPasswort);
    pw->addWidget(new QLabel(QStringLiteral("Passwort wiederholen")));
    pw->addWidget(edPasswortwdh);
    pw->addWidget(btnPasswortSetzen);
    eingaben->addLayout(pw, 2, 0, 1, 3);

    // page "Vorgaben"
    auto* vorgaben = new QGridLayout(tabVorgaben);
    vorgaben->addWidget(gridBox("viewRollen", QStringLiteral("Rollen"), viewRollen, recht.RolleTable(),
                                {QStringLiteral("id"), QStringLiteral("bezeichnung")}, true, {0},
                                {QStringLiteral("id"), QStringLiteral("Bezeichnung")}),
                        0, 0);
    vorgaben->addWidget(gridBox("viewRolleRecht", QStringLiteral("Rollen-Recht"), viewRolleRecht, recht.RolleRechtTable(),
                                {QStringLiteral("id"), QStringLiteral("recht_id"), QStringLiteral("Recht")}, true, {0, 2},
                                {QStringLiteral("id"), QStringLiteral("Recht-Nr."), QStringLiteral("Rollen Recht")}),
                        0, 1);
    vorgaben->addWidget(gridBox("viewRechte", QStringLiteral("Rechte"), viewRechte, recht.RechtTable(),
                                {QStringLiteral("id"), QStringLiteral("bezeichnung"), QStringLiteral("beschreibung")},
                                true, {0},
                                {QStringLiteral("id"), QStringLiteral("Bezeichnung"), QStringLiteral("Beschreibung")}),
                        0, 2);
    // Of the ten columns, recht_id at 3, visible at 6, enable at 7 and deleted at 9 remain
    // editable. Inserting a field shifts these positions, so the locked list and the labels have
    // to change with it.
    QWidget* zuweisung = gridBox("viewRechtZuweisung", QStringLiteral("Rechte-Zuweisung"), viewRechtZuweisung, recht.RechtItemTable(),
                                 {QStringLiteral("id"), QStringLiteral("caption"), QStringLiteral("item"),
                                  QStringLiteral("recht_id"), QStringLiteral("Rechtname"), QStringLiteral("TypText"),
                                  QStringLiteral("visible"), QStringLiteral("enable"), QStringLiteral("lastmodiefied"),
                                  QStringLiteral("deleted")},
                                 false, {0, 1, 2, 4, 5, 8},
                                {QStringLiteral("id"), QStringLiteral("Beschreibung"), QStringLiteral("Anwendungobjekt"), QStringLiteral("benötigtes Recht"), QStringLiteral("Rechtname"), QStringLiteral("Funktion"), QStringLiteral("Sichtbar"), QStringLiteral("Aktiv"), QStringLiteral("letzte Änderung"), QStringLiteral("gelöscht")});
    // The cast holds because gridBox has just set a GridProxy as the model of this view, so it
    // must come after that call.
    m_zuweisungFilter = static_cast<QSortFilterProxyModel*>(viewRechtZuweisung->model());
    edSuchen = new QLineEdit;
    edSuchen->setObjectName(QStringLiteral("edSuchen"));
    edSuchen->setPlaceholderText(QStringLiteral("Suchen..."));
    connect(edSuchen, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_zuweisungFilter->setFilterFixedString(t); });
    // Relies on gridBox giving its box a QVBoxLayout; index 0 places the search field above the
    // table.
    static_cast<QVBoxLayout*>(zuweisung->layout())->insertWidget(0, edSuchen);
    vorgaben->addWidget(zuweisung, 1, 0, 1, 3);
    cxDBTreeList1 = new QTreeWidget;
    cxDBTreeList1->setObjectName(QStringLiteral("cxDBTreeList1"));
    cxDBTreeList1->setHeaderLabels({QStringLiteral("Funktion"), QStringLiteral("Anwendungobjekt"),
                                    QStringLiteral("benötigtes Recht"), QStringLiteral("Beschreibung"),
                                    QStringLiteral("Sichtbar"), QStringLiteral("Aktiv"), QStringLiteral("letzte Änderung"),
                                    QStringLiteral("Gelöscht")});
    vorgaben->addWidget(cxDBTreeList1, 2, 0, 1, 3);
    chkRechteDesign = new QCheckBox(QStringLiteral("Rechte designen"));
    chkRechteDesign->setObjectName(QStringLiteral("chkRechteDesign"));
    btnAktualisieren = new QPushButton(QStringLiteral("Formluare aktualisieren"));
    btnAktualisieren->setObjectName(QStringLiteral("btnAktualisieren"));
    // Stays disabled until SetOnRechteAktualisieren supplies a handler.
    btnAktualisieren->setEnabled(false);
    auto* design = new QHBoxLayout;
    design->addWidget(chkRechteDesign);
    design->addWidget(btnAktualisieren);
    design->addStretch();
    vorgaben->addLayout(design, 3, 0, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcRechte);
    // wider than a 1366 x 768 screen: the pages scroll
    ScrollbarerInhalt(this);

    connect(edPasswort, &QLineEdit::textChanged, this, &TFormRechte::passwortChanged);
    connect(edPasswortwdh, &QLineEdit::textChanged, this, &TFormRechte::passwortChanged);
    connect(btnPasswortSetzen, &QPushButton::clicked, this, &TFormRechte::passwortSetzen);
    connect(chkRechteDesign, &QCheckBox::toggled, this, &TFormRechte::rechteDesignClicked);
    // The rights are reloaded first, so the handler already works with the new state.
    connect(btnAktualisieren, &QPushButton::clicked, this, [this] {
        m_recht.RefreshRechte();
        if (m_onAktualisieren)
            m_onAktualisieren();
    });

    // the page "Vorgaben" only in rights-design mode, for a rights administrator
    pcRechte->setTabVisible(pcRechte->indexOf(tabVorgaben), GetZeqRechte().IsRechteAdmin());
    pcRechte->setCurrentWidget(tabBenutzer);
}

// The comparison matters because a window created directly, without Oeffnen, is not the registered
// one and must not clear the reference to another.
TFormRechte::~TFormRechte()
{
    if (gForm == this)
        gForm = nullptr;
    // The mini window has this window's parent as its own parent, so Qt would not delete it along
    // with this one. If it was never created the pointer is null and delete does nothing.
    delete m_mini;
}

// Returns a box without a parent, which the caller must put into a layout. The created table is
// handed back through view, and model and proxy are children of the box and go with it. The
// handlers capture ds as a plain pointer, so the dataset has to live longer than the box.
QWidget* TFormRechte::gridBox(const char* name, const QString& title, QTableView*& view, Dataset* ds, const QStringList& columns,
                              bool appendable, const QList<int>& readOnlyColumns, const QStringList& labels)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    view = new QTableView(box);
    view->setObjectName(QLatin1String(name));
    auto* model = new DatasetModel(ds, box);
    model->setColumns(columns);
    m_models.append(model);
    auto* proxy = new GridProxy(readOnlyColumns, labels, box);
    proxy->setSourceModel(model);
    view->setModel(proxy);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    // Errors while the model writes a cell arrive as a signal rather than as an exception, so they
    // need their own path to the message.
    connect(model, &DatasetModel::errorOccurred, this, [](const QString& m) { userMessages().ShowError(m); });
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [ds, proxy](const QModelIndex& current) {
                // During an open edit the record is not moved, so selecting another row does not
                // leave the record being changed.
                if (!current.isValid() || ds->isEditing())
                    return;
                // With a filter or sorting, the row in the view differs from the row in the
                // dataset. If the first visible line is source row 7, proxy row 0 maps to 7 and
                // the record number becomes 8, as record numbers start at 1.
                const QModelIndex src = proxy->mapToSource(current);
                ds->setRecNo(src.row() + 1);
            });
    layout->addWidget(view);
    auto* nav = new QHBoxLayout;
    if (appendable) {
        auto* add = new QPushButton(QStringLiteral("Neu"), box);
        add->setObjectName(QLatin1String(name) + QStringLiteral("Neu"));
        connect(add, &QPushButton::clicked, this, [ds] {
            try {
                ds->append();
            } catch (const std::exception& e) {
                showError(e);
            }
        });
        nav->addWidget(add);
    }
    auto* del = new QPushButton(QStringLiteral("Löschen"), box);
    auto* post = new QPushButton(QStringLiteral("Speichern"), box);
    auto* cancel = new QPushButton(QStringLiteral("Verwerfen"), box);
    auto* refresh = new QPushButton(QStringLiteral("Aktualisieren"), box);
    connect(del, &QPushButton::clicked, this, [ds] {
        try {
            if (!ds->isEmpty())
                ds->remove();
        } catch (const std::exception& e) {
            showError(e);
        }
    });
    connect(post, &QPushButton::clicked, this, [ds] {
        try {
            // Without an open edit there is nothing to save, and the click has no effect.
            if (ds->isEditing())
                ds->post();
        } catch (const std::exception& e) {
            showError(e);
        }
    });
    connect(cancel, &QPushButton::clicked, this, [ds] {
        if (ds->isEditing())
            ds->cancel();
    });
    connect(refresh, &QPushButton::clicked, this, [ds] {
        try {
            ds->refresh();
        } catch (const std::exception& e) {
            showError(e);
        }
    });
    // The button exists in each box so that the row of buttons looks alike, but it works only
    // where rows can also be added.
    del->setEnabled(appendable);
    nav->addWidget(del);
    nav->addWidget(post);
    nav->addWidget(cancel);
    nav->addWidget(refresh);
    nav->addStretch();
    layout->addLayout(nav);
    return box;
}

// Qt also sends this event when a minimised window is restored, so the tables are reloaded then
// too. The tree is built after the reload because it reads the reloaded items; if the reload
// fails, the error is shown and the tree is built from whatever the dataset holds.
void TFormRechte::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    try {
        m_recht.RefreshAllTables();
    } catch (const std::exception& e) {
        showError(e);
    }
    buildTree();
}

// A failed reload is reported but does not keep the window open. The reload comes before the
// broadcast so that receivers find the new rights.
void TFormRechte::closeEvent(QCloseEvent* event)
{
    try {
        m_recht.RefreshRechte();
    } catch (const std::exception& e) {
        showError(e);
    }
    // menus and windows follow the changed rights
    ApplicationComponents::instance().broadcast(msgJahrgangChanged);
    // Lets events that are already queued run while this window still exists, before the close is
    // completed.
    QCoreApplication::processEvents();
    QWidget::closeEvent(event);
}

// The order of the checks counts: the empty text must be ruled out before at(0) is read. Three
// characters are refused, four are enough. For aaaa the first character occurs 4 times in 4
// characters, so it fails; aaab gives 3 of 4 and passes. The comparison is case sensitive.
QString TFormRechte::PruefePasswort(const QString& passwort)
{
    if (passwort.isEmpty())
        return QStringLiteral("Feld \"Passwort\" darf nicht leer sein.");
    if (passwort.size() <= 3)
        return QStringLiteral("Das Passwort muss mindestens 4 Zeichen lang sein.");
    if (passwort.count(passwort.at(0)) == passwort.size())
        return QStringLiteral("Das Passwort darf keine Folge gleicher Zeichen sein.");
    return {};
}

// Compares just the two fields, so the button can be enabled for a password that PruefePasswort
// still refuses on saving.
void TFormRechte::passwortChanged()
{
    btnPasswortSetzen->setEnabled(!edPasswort->text().isEmpty() && edPasswort->text() == edPasswortwdh->text());
}

void TFormRechte::passwortSetzen()
{
    Dataset* benutzer = m_recht.BenutzerTable();
    // No user is passed to SetBenutzerPasswort, so there has to be a record in the user table for
    // the password to belong to.
    if (benutzer->isEmpty())
        return;
    // the rules of the grid's password editor apply here as well
    const QString fehler = PruefePasswort(edPasswort->text());
    if (!fehler.isEmpty()) {
        userMessages().ShowError(fehler);
        return;
    }
    try {
        m_recht.SetBenutzerPasswort(edPasswort->text());
    } catch (const std::exception& e) {
        // Both fields keep their text after a failure, so the user can try again without retyping.
        showError(e);
        return;
    }
    userMessages().ShowInformation(QString(), QStringLiteral("Das Passwort wurde erfolgreich gesetzt. "));
    // Clearing fires textChanged, so passwortChanged runs here as well and sees the empty field.
    edPasswort->clear();
    edPasswortwdh->clear();
    btnPasswortSetzen->setEnabled(false);
}

// Unticking leaves an open mini window alone; its effect is that FilterRechteZuweisung no longer
// changes the search text.
void TFormRechte::rechteDesignClicked(bool on)
{
    if (!on)
        return;
    // Created on the first tick and reused afterwards. It gets this window's parent, which makes
    // it a sibling, and the destructor removes it.
    if (!m_mini)
        m_mini = new TFormRechteMini(m_recht, parentWidget());
    m_mini->show();
}

// Setting the text fires textChanged, which passes the term to the proxy, so the field and the
// filtered rows stay in step. Outside design mode the call does nothing.
void TFormRechte::FilterRechteZuweisung(const QString& term)
{
    if (chkRechteDesign->isChecked())
        edSuchen->setText(term);
}

// An empty function is allowed: it removes the handler and disables the button again.
void TFormRechte::SetOnRechteAktualisieren(std::function<void()> handler)
{
    m_onAktualisieren = std::move(handler);
    btnAktualisieren->setEnabled(bool(m_onAktualisieren));
}

// Works in two passes, because a child row may come before its parent. If id 5 with parent 2 is
// read before id 2 with parent 0, the first pass just records both; the second finds node 2 for id
// 5, and id 2 goes to the top level because no node has id 0. The tree is a copy made on showing,
// so later edits in the grid appear at the next show.
void TFormRechte::buildTree()
{
    cxDBTreeList1->clear();
    SqlDataset* items = m_recht.RechtItemTable();
    // The old nodes are already gone here, so a closed dataset leaves an empty tree rather than
    // outdated entries.
    if (!items->isActive())
        return;
    QHash<int, QTreeWidgetItem*> byId;
    QList<QPair<int, QTreeWidgetItem*>> pending;
    for (int row = 0; row < items->recordCount(); ++row) {
        items->withRow(row, [&] {
            // The values must follow the order of the header labels set in the constructor. The
            // node has no owner until the second pass hands it to a parent or to the tree.
            auto* node = new QTreeWidgetItem(QStringList{
                items->value(QStringLiteral("TypText")).toString(), items->value(QStringLiteral("item")).toString(),
                items->value(QStringLiteral("Rechtname")).toString(), items->value(QStringLiteral("caption")).toString(),
                items->value(QStringLiteral("visible")).toString(), items->value(QStringLiteral("enable")).toString(),
                items->value(QStringLiteral("lastmodiefied")).toString(),
                items->value(QStringLiteral("deleted")).toString()});
            byId.insert(items->value(QStringLiteral("id")).toInt(), node);
            // A null parent_id reads as 0, so such a row lands at the top level as long as no item
            // has id 0.
            pending.append({items->value(QStringLiteral("parent_id")).toInt(), node});
        });
    }
    for (const auto& [parentId, node] : pending) {
        QTreeWidgetItem* parent = byId.value(parentId);
        // An item that names itself as parent is treated like one with an unknown parent and shown
        // at the top level, since a node cannot be its own child.
        if (parent && parent != node)
            parent->addChild(node);
        else
            cxDBTreeList1->addTopLevelItem(node);
    }
}

} // namespace orvik
