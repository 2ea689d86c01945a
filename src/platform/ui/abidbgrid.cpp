/*
 * A grid over a Dataset that can hide cells by a callback, grey read-only columns, show combo
 * texts for stored codes and freeze into a picture. The delegate asks the grid about each cell
 * when painting or opening an editor. UpdateAllColumns derives the live read-only flags and editor
 * entries from the current record; it is idle until Loaded has run and repeats when the row or an
 * observed field changes. SavedDS is set between Deactivate and Activate and stops painting,
 * editing and following the data.
 */
#include "abidbgrid.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/field.h"
#include "platform/util/exception.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

namespace orvik {

const char* const TAbiDBGrid::DurcheinanderMessage = "Durcheinander zwischen Fields und Columns";
const char* const TAbiDBGrid::InaktivHinweis = "Zur Anzeige von aktuellen Daten klicken Sie in das Fenster";

// Draws hidden and greyed cells and the combo texts of stored codes; gives
// a combo editor to "CustomEdit" columns.
class AbiGridDelegate : public QStyledItemDelegate {
public:
    explicit AbiGridDelegate(TAbiDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // Fills the cell in the highlight colour if it is selected and the grid has the focus, else in
    // the button colour. The callback comes last, so it runs on top of the fill. Greyed read-only
    // columns are filled here too, so it is also called for cells that are not hidden.
    void fillHidden(QPainter* p, const QStyleOptionViewItem& opt, Field* f) const
    {
        const bool selectedFocused = (opt.state & QStyle::State_Selected) && m_grid->hasFocus();
        p->save();
        p->fillRect(opt.rect, selectedFocused ? opt.palette.highlight() : opt.palette.button());
        p->restore();
        if (m_grid->FOnFillHidden)
            m_grid->FOnFillHidden(m_grid, opt.rect, f, selectedFocused);
    }

    // The first matching case wins: plain painting without a field or with hiding off, then a
    // hidden cell, then a normal cell with combo text if there is one, and last a greyed column.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        Field* f = m_grid->m_model ? m_grid->m_model->fieldAt(index.column()) : nullptr;
        if (!f || !m_grid->FAllowFieldHiding) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        if (m_grid->IsFieldHiddenAt(index.row(), f)) {
            fillHidden(p, option, f);
            return;
        }
        const bool selectedFocused = (option.state & QStyle::State_Selected) && m_grid->hasFocus();
        // The focused cell of a greyed column is drawn like a normal one, so the cursor stays
        // visible.
        if (selectedFocused || !m_grid->FReadOnlysGrey || !m_grid->m_standardReadOnlys.contains(f)) {
            QString text;
            if (m_grid->ComboText(f, index.data(Qt::EditRole), text)) {
                QStyleOptionViewItem o(option);
                initStyleOption(&o, index);
                // initStyleOption has put the stored value into the text; clearing it lets the
                // style draw only background and selection, without the code showing beneath the
                // combo text.
                o.text.clear();
                m_grid->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, m_grid);
                p->save();
                if (selectedFocused)
                    p->setPen(option.palette.highlightedText().color());
                p->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
                p->restore();
                return;
            }
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        // a designed read-only column: grey with its text
        fillHidden(p, option, f);
        p->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    }

    // Looks in the live list m_controlTypes, from which UpdateAllColumns takes the entries of
    // hidden fields. Painting uses the standard list instead and does not depend on that.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        Field* f = m_grid->m_model ? m_grid->m_model->fieldAt(index.column()) : nullptr;
        if (f) {
            const QString entry = m_grid->controlTypeEntry(m_grid->m_controlTypes, f->name());
            const QStringList parts = entry.split(u';');
            auto it = m_grid->m_components.find(f->name().toUpper());
            if (parts.size() > 1 && parts[1] == QLatin1String("CustomEdit") && it != m_grid->m_components.end()
                && it->second) {
                // The view deletes its editors, so the registered combo cannot serve as one
                // itself; a new combo gets copies of its texts and data.
                auto* combo = new QComboBox(parent);
                for (int i = 0; i < it->second->count(); ++i)
                    combo->addItem(it->second->itemText(i), it->second->itemData(i));
                // an editable component lets the user type a value of their own
                combo->setEditable(it->second->isEditable());
                return combo;
            }
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // The cell holds the code, not the text, so the item is found by its data. If an
            // editable combo has no such item, the raw value is shown.
            combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole)));
            if (combo->isEditable() && combo->currentIndex() < 0)
                combo->setEditText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // True when the text was typed and does not belong to the chosen item. With an item
            // "Ja" holding 1, choosing it stores 1, while typing "Vielleicht" in an editable combo
            // stores that text.
            const bool getippt = combo->isEditable() &&
                                 (combo->currentIndex() < 0 || combo->currentText() != combo->itemText(combo->currentIndex()));
            model->setData(index, getippt ? QVariant(combo->currentText()) : combo->currentData(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TAbiDBGrid* m_grid;
};

TAbiDBGrid::TAbiDBGrid(QWidget* parent) : TErwDBGrid(parent)
{
    setItemDelegate(new AbiGridDelegate(this));
    QFont f = horizontalHeader()->font();
    f.setBold(true);
    horizontalHeader()->setFont(f);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

TAbiDBGrid::~TAbiDBGrid() = default;

// Replaces the model; an empty column list leaves the new model's own columns in place.
void TAbiDBGrid::setDataset(Dataset* ds, const QStringList& columns)
{
    delete m_model;
    m_model = new DatasetModel(ds, this);
    if (!columns.isEmpty())
        m_model->setColumns(columns);
    setModel(m_model);
    connect(ds, &Dataset::dataChange, this, [this](Field* f) {
        if (SavedDS)
            return;
        // Without a field the whole record or the position may have changed, so the current cell
        // follows the dataset: recNo counts from 1, rows from 0, and record 5 is row 4. The column
        // is kept, or 0 if there was no current cell.
        if (!f) {
            Dataset* d = dataset();
            if (d && d->recNo() > 0 && currentIndex().row() != d->recNo() - 1)
                setCurrentIndex(m_model->index(d->recNo() - 1, std::max(currentIndex().column(), 0)));
            viewport()->update();
            return;
        }
        fieldChanged(f);
    });
}

Dataset* TAbiDBGrid::dataset() const { return m_model ? m_model->dataset() : nullptr; }

// Switching on takes a snapshot of the editor entries, which ComboText and UpdateAllColumns rely
// on. Register control types first; entries added later are missing from it until this is called
// again.
void TAbiDBGrid::setAllowFieldHiding(bool on)
{
    FAllowFieldHiding = on;
    if (on) {
        m_standardControlTypes.clear();
        for (const QString& e : m_controlTypes) {
            const QString kind = e.section(u';', 1, 1);
            if (kind == QLatin1String("CustomEdit") || kind == QLatin1String("RichEdit"))
                m_standardControlTypes << e;
        }
    }
    viewport()->update();
}

void TAbiDBGrid::setOnIsFieldHidden(TOnIsFieldHiddenEvent e)
{
    FOnIsFieldHidden = std::move(e);
    viewport()->update();
}

void TAbiDBGrid::setOnFillHidden(TOnFillHiddenEvent e)
{
    FOnFillHidden = std::move(e);
    viewport()->update();
}

void TAbiDBGrid::setReadonlyGrey(bool on)
{
    FReadOnlysGrey = on;
    viewport()->update();
}

// UpdateAllColumns overwrites the live flag from m_standardReadOnlys, which Loaded fills. Set
// columns before Loaded; afterwards SetReadOnlyStandard is the call whose effect lasts.
void TAbiDBGrid::setColumnReadOnly(int column, bool readOnly)
{
    m_designReadOnly[column] = readOnly;
    m_liveReadOnly[column] = readOnly;
}

bool TAbiDBGrid::columnReadOnly(int column) const
{
    auto it = m_liveReadOnly.find(column);
    return it != m_liveReadOnly.end() && it->second;
}

void TAbiDBGrid::setColumnTabStop(int column, bool tabStop) { m_tabStop[column] = tabStop; }

// A column without an entry is a tab stop, whereas one without a read-only entry is writable.
bool TAbiDBGrid::columnTabStop(int column) const
{
    auto it = m_tabStop.find(column);
    return it == m_tabStop.end() || it->second;
}

// Stores "field;kind;component name;flags", for example "STATUS;CustomEdit;cbStatus;". The
// component is kept by upper-case field name and asked for its items at each use, so later changes
// to them take effect.
void TAbiDBGrid::addControlType(const QString& field, const QString& kind, QComboBox* component, const QString& flags)
{
    const QString name = component ? component->objectName() : QString();
    m_controlTypes << field + u';' + kind + u';' + name + u';' + flags;
    if (component)
        m_components[field.toUpper()] = component;
}

// Turns the read-only flags set so far into the lasting list of fields, then releases
// UpdateAllColumns and runs it for the first time. Without a model it does nothing and the release
// stays pending.
void TAbiDBGrid::Loaded()
{
    if (!m_model)
        return;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (columnReadOnly(c))
            if (Field* f = m_model->fieldAt(c); f && !m_standardReadOnlys.contains(f))
                m_standardReadOnlys << f;
    FreeForUpdateAllColumns = true;
    UpdateAllColumns();
}

void TAbiDBGrid::showEvent(QShowEvent* event)
{
    TErwDBGrid::showEvent(event);
    // Fallback when nobody has called Loaded. The timer lets the code that shows the grid finish
    // its setup first, and the second test covers a call made in the meantime.
    if (!FreeForUpdateAllColumns)
        QTimer::singleShot(0, this, [this] {
            if (!FreeForUpdateAllColumns)
                Loaded();
        });
}

// Changes only the lasting list; UpdateAllColumns then works out the live flag, which stays on
// while the field is hidden.
void TAbiDBGrid::SetReadOnlyStandard(Field* field, bool readOnly)
{
    if (readOnly && !m_standardReadOnlys.contains(field))
        m_standardReadOnlys << field;
    else if (!readOnly)
        m_standardReadOnlys.removeAll(field);
    UpdateAllColumns();
}

void TAbiDBGrid::changeFieldCaption(const QString& caption, int column)
{
    if (Field* f = m_model ? m_model->fieldAt(column) : nullptr) {
        f->setDisplayLabel(caption);
        m_model->headerDataChanged(Qt::Horizontal, column, column);
    }
}

Field* TAbiDBGrid::FieldAtMousePos(int x) const
{
    // x counts from the grid's left edge, but columnAt expects a position right of the row header.
    const int c = columnAt(x - verticalHeader()->width());
    return c >= 0 && m_model ? m_model->fieldAt(c) : nullptr;
}

void TAbiDBGrid::MakeActPosTop()
{
    Dataset* d = dataset();
    if (d && !d->isEmpty())
        scrollTo(m_model->index(d->recNo() - 1, std::max(currentIndex().column(), 0)), PositionAtTop);
}

// The callback judges the field in the dataset's current record. If it leaves the flag alone, the
// field is visible.
bool TAbiDBGrid::IsFieldHidden(Field* field)
{
    if (!FAllowFieldHiding || !FOnIsFieldHidden || !field)
        return false;
    bool hidden = false;
    FOnIsFieldHidden(this, field, hidden);
    return hidden;
}

// The callback takes no row, so for any row but the current one it is asked inside withRow. The
// current record skips that detour.
bool TAbiDBGrid::IsFieldHiddenAt(int row, Field* field)
{
    Dataset* d = dataset();
    if (!FAllowFieldHiding || !FOnIsFieldHidden || !d)
        return false;
    if (d->recNo() - 1 == row)
        return IsFieldHidden(field);
    bool hidden = false;
    d->withRow(row, [&] { hidden = IsFieldHidden(field); });
    return hidden;
}

// The last match wins, so a later entry for the same field overrides an earlier one. No match
// gives an empty string.
QString TAbiDBGrid::controlTypeEntry(const QStringList& list, const QString& field) const
{
    QString found;
    for (const QString& e : list)
        if (e.section(u';', 0, 0).compare(field, Qt::CaseInsensitive) == 0)
            found = e;
    return found;
}

// Reads the standard list, so texts do not vanish when UpdateAllColumns drops a live entry. False,
// for instance when no item carries the code, tells the delegate to paint the value itself.
bool TAbiDBGrid::ComboText(Field* field, const QVariant& value, QString& text) const
{
    const QString entry = controlTypeEntry(m_standardControlTypes, field->name());
    if (entry.section(u';', 1, 1) != QLatin1String("CustomEdit"))
        return false;
    auto it = m_components.find(field->name().toUpper());
    if (it == m_components.end() || !it->second)
        return false;
    const int i = it->second->findData(value);
    if (i < 0)
        return false;
    text = it->second->itemText(i);
    return true;
}

// Decides for each column whether it is read-only and whether its special editor is available,
// judged by the current record alone. UpdatingAllColumns stops a nested call, which the callback
// could cause, and is cleared on exceptions as well, or every later update would be skipped.
void TAbiDBGrid::UpdateAllColumns()
{
    if (!FreeForUpdateAllColumns || !FAllowFieldHiding || UpdatingAllColumns || !m_model)
        return;
    Dataset* d = dataset();
    if (!d || !d->isActive())
        return;
    UpdatingAllColumns = true;
    try {
        bool changed = false;
        for (int c = 0; c < m_model->columnCount(); ++c) {
            Field* f = m_model->fieldAt(c);
            if (!f)
                throw Exception(QString::fromUtf8(DurcheinanderMessage));
            // In an empty dataset there is no record to judge, so nothing counts as hidden.
            const bool hidden = !d->isEmpty() && IsFieldHidden(f);
            const bool ro = hidden || m_standardReadOnlys.contains(f);
            if (columnReadOnly(c) != ro) {
                m_liveReadOnly[c] = ro;
                changed = true;
            }
            const QString standard = controlTypeEntry(m_standardControlTypes, f->name());
            if (standard.isEmpty())
                continue;
            const QString live = controlTypeEntry(m_controlTypes, f->name());
            // Hiding takes away the live entry, so createEditor offers no combo; once the field is
            // visible again, the standard entry is put back. Fields without a standard entry were
            // passed over above.
            if (hidden && !live.isEmpty()) {
                m_controlTypes.removeAll(live);
                RequestEditorRebuild();
            } else if (!hidden && live.isEmpty()) {
                m_controlTypes << standard;
                RequestEditorRebuild();
            }
        }
        if (changed)
            updateEditOption();
    } catch (...) {
        UpdatingAllColumns = false;
        throw;
    }
    UpdatingAllColumns = false;
}

// Edit triggers apply to the whole view, not to a column, so they have to be set again whenever
// the current column or its flag changes.
void TAbiDBGrid::updateEditOption()
{
    const int c = currentIndex().column();
    setEditTriggers(c >= 0 && columnReadOnly(c) ? NoEditTriggers
                                                : (DoubleClicked | EditKeyPressed | AnyKeyPressed));
}

// One update can ask several times; the pending flag merges these requests into a single rebuild,
// which runs from the event loop after the update is done.
void TAbiDBGrid::RequestEditorRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] { rebuildEditor(); });
}

// Moves the current index to a neighbour and back. The selection model's signals are blocked, so
// currentChanged does not run and the dataset keeps its record; painting is suppressed meanwhile.
void TAbiDBGrid::rebuildEditor()
{
    m_rebuildPending = false;
    ++m_editorRebuilds;
    const QModelIndex cur = currentIndex();
    if (!cur.isValid() || !m_model)
        return;
    PaintSupressed = true;
    const int n = m_model->columnCount();
    const int first = columnAt(0);
    // Goes right from the leftmost visible column and left from the others. In a grid with one
    // column this gives -1 and the move is left out.
    const int neighbour = (cur.column() <= first && cur.column() < n - 1) ? cur.column() + 1 : cur.column() - 1;
    if (neighbour >= 0 && neighbour < n) {
        QSignalBlocker b(selectionModel());
        selectionModel()->setCurrentIndex(m_model->index(cur.row(), neighbour), QItemSelectionModel::NoUpdate);
        selectionModel()->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
    }
    PaintSupressed = false;
    viewport()->update();
}

bool TAbiDBGrid::isObserved(const QString& field) const
{
    const QString obs = FObservedFields.toUpper();
    const QString f = field.toUpper();
    if (f.isEmpty())
        return false;
    return obs.startsWith(f) || obs.contains(u';' + f);
}

// Every change repaints, but the callback is asked again for all columns only if the field is
// listed in FObservedFields.
void TAbiDBGrid::fieldChanged(Field* f)
{
    viewport()->update();
    if (isObserved(f->name()))
        UpdateAllColumns();
}

// Refuses calls that do not depend on the edit triggers, and any editing while the grid is frozen.
bool TAbiDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (SavedDS || (index.isValid() && columnReadOnly(index.column())))
        return false;
    return TErwDBGrid::edit(index, trigger, event);
}

// Keeps the dataset on the row of the current cell. When the dataset moved first, recNo already
// matches and setRecNo is left out, so the two do not drive each other in a circle. A move within
// the row only refreshes the edit triggers.
void TAbiDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    TErwDBGrid::currentChanged(current, previous);
    Dataset* d = dataset();
    if (d && current.isValid() && current.row() != previous.row() && d->recNo() != current.row() + 1) {
        d->setRecNo(current.row() + 1);
        UpdateAllColumns();
    } else if (d && current.isValid() && current.row() != previous.row()) {
        UpdateAllColumns();
    }
    updateEditOption();
}

// With hiding on, Tab goes to the next column that is a tab stop: if column 1 is none, Tab leads
// from 0 to 2. Behind the last one the cell stays where it is and the key is still consumed. Keys
// arriving during the move are dropped.
void TAbiDBGrid::keyPressEvent(QKeyEvent* event)
{
    if (KeyDownDoing)
        return;
    if (!FAllowFieldHiding || event->key() != Qt::Key_Tab || !m_model) {
        TErwDBGrid::keyPressEvent(event);
        return;
    }
    KeyDownDoing = true;
    const QModelIndex cur = currentIndex();
    int c = cur.column() + 1;
    while (c < m_model->columnCount() && !columnTabStop(c))
        ++c;
    if (c < m_model->columnCount())
        setCurrentIndex(m_model->index(std::max(cur.row(), 0), c));
    KeyDownDoing = false;
    event->accept();
}

void TAbiDBGrid::Deactivate()
{
    if (SavedDS || !m_model)
        return;
    // The picture must be taken before SavedDS is set, since paintEvent then draws the saved
    // picture instead of the cells.
    savedBitmap = viewport()->grab();
    SavedDS = dataset();
    m_model->blockSignals(true); // the grid stops following the data
    viewport()->update();
}

void TAbiDBGrid::Activate()
{
    if (SavedDS) {
        SavedDS.clear();
        m_model->blockSignals(false);
        // Sent after the signals are released, so the view catches up with what it missed while
        // frozen.
        m_model->layoutChanged();
    }
    savedBitmap = QPixmap();
    viewport()->update();
}

// While frozen, shows the saved picture with the hint in a blue box at the centre, sized to its
// text.
void TAbiDBGrid::paintEvent(QPaintEvent* event)
{
    if (PaintSupressed)
        return;
    if (!SavedDS) {
        TErwDBGrid::paintEvent(event);
        return;
    }
    QPainter p(viewport());
    p.drawPixmap(0, 0, savedBitmap);
    const QString hint = QString::fromUtf8(InaktivHinweis);
    QRect box = p.fontMetrics().boundingRect(hint);
    box.moveCenter(viewport()->rect().center());
    p.fillRect(box, Qt::blue);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, hint);
}

} // namespace orvik
