/*
 * Keeps a table in memory with a cursor, an edit buffer, calculated and lookup fields, and links
 * to master, detail and lookup datasets. m_rows owns the rows, while m_view holds plain pointers
 * to the visible ones in display order, and m_cur is a position in that view. Loading and storing
 * go through doOpen, doInsertRow, doUpdateRow, doDeleteRow and doClose. edit and insert fill
 * m_buffer, and only post copies it into the row, after storage has accepted it. Changes are
 * reported by signals, which disableControls holds back, and passed on to details and lookup
 * dependents.
 */
#include "platform/dataset/dataset.h"

#include "platform/dataset/datasetexception.h"
#include "platform/dataset/filterexpression.h"
#include "platform/dataset/scopedrestore.h"

#include <algorithm>

namespace orvik {
namespace {

// Decides whether post sees a field as changed. Two nulls are equal, and null differs from an
// empty string that is not null. The types must match too, so an int 1 and a 64-bit 1 count as
// different.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.typeId() == b.typeId() && a == b;
}

} // namespace

Dataset::Dataset(QObject* parent) : QObject(parent) {}

// Links between datasets are recorded on both sides, so both have to be undone here, or the
// partner would keep a pointer to a destroyed object. Lookup fields of dependents get a null
// source, which computeCalc skips.
Dataset::~Dataset()
{
    if (m_master)
        std::erase(m_master->m_details, this);
    for (Dataset* d : m_details)
        d->m_master = nullptr;
    for (Dataset* src : m_lookupSources)
        std::erase(src->m_lookupDependents, this);
    for (Dataset* dep : m_lookupDependents) {
        std::erase(dep->m_lookupSources, this);
        for (auto& f : dep->m_fields)
            if (f->m_lookupSource == this)
                f->m_lookupSource = nullptr;
    }
}

// ---------------------------------------------------------------- fields

Field* Dataset::findField(const QString& name) const
{
    // The map is keyed by lower-case names, so lookups ignore case, and two fields cannot differ
    // in case alone.
    return m_fieldByName.value(name.toLower(), nullptr);
}

Field& Dataset::fieldByName(const QString& name) const
{
    Field* f = findField(name);
    if (!f)
        throw DatasetError(QStringLiteral("Feld '%1' nicht gefunden").arg(name));
    return *f;
}

Field& Dataset::addDataField(const QString& name, QMetaType::Type type, int size)
{
    // Declaring an existing data field again is allowed and only fills gaps: an unknown type is
    // set, a known one stays, and a size above 0 replaces the old one.
    if (Field* f = findField(name)) {
        if (f->kind() != Field::Data)
            throw DatasetError(QStringLiteral("Feld '%1' ist bereits als berechnetes Feld definiert").arg(name));
        if (f->type() == QMetaType::UnknownType)
            f->setType(type);
        if (size > 0)
            f->setSize(size);
        return *f;
    }
    // Row vectors are sized by the number of fields, so data fields have to exist before rows are
    // loaded.
    if (isActive())
        throw DatasetError(QStringLiteral("Feld '%1' kann bei geöffneter Datenmenge nicht angelegt werden").arg(name));
    auto f = std::make_unique<Field>(this, name, Field::Data, type);
    f->m_index = int(m_fields.size());
    f->setSize(size);
    Field& ref = *f;
    m_fieldByName.insert(name.toLower(), f.get());
    m_fields.push_back(std::move(f));
    return ref;
}

Field& Dataset::storageField(const QString& name, QMetaType::Type type, int size)
{
    // Has to be asked before addDataField, which returns the field in both cases. Only a field
    // created here gets the m_auto mark.
    const bool existed = findField(name) != nullptr;
    Field& f = addDataField(name, type, size);
    if (!existed)
        f.m_auto = true;
    return f;
}

Field& Dataset::addCalcField(const QString& name, QMetaType::Type type)
{
    if (findField(name))
        throw DatasetError(QStringLiteral("Feld '%1' existiert bereits").arg(name));
    auto f = std::make_unique<Field>(this, name, Field::Calculated, type);
    f->m_index = int(m_fields.size());
    Field& ref = *f;
    m_fieldByName.insert(name.toLower(), f.get());
    m_fields.push_back(std::move(f));
    // Calculated fields may be added while the dataset is open, so loaded rows and a running edit
    // get a slot for the new field. Raising m_calcGen further down makes the values in the rows
    // stale, so calcRow fills the slot on the next read.
    for (auto& r : m_rows)
        r->v.resize(m_fields.size());
    if (isEditing()) {
        m_buffer.resize(m_fields.size());
        m_oldBuffer.resize(m_fields.size());
        m_assigned.resize(m_fields.size(), false);
    }
    m_hasCalc = true;
    ++m_calcGen;
    return ref;
}

Field& Dataset::addLookupField(const QString& name, Dataset* source, const QString& sourceKeys,
                               const QString& resultField, const QString& keyFields, QMetaType::Type type)
{
    Field& f = addCalcField(name, type);
    f.m_kind = Field::Lookup;
    f.setLookup(source, sourceKeys, resultField, keyFields);
    if (f.m_keyFields.size() != f.m_sourceKeys.size() || f.m_keyFields.isEmpty())
        throw DatasetError(QStringLiteral("Nachschlagefeld '%1': Schlüsselfelder passen nicht zusammen").arg(name));
    if (source && std::find(m_lookupSources.begin(), m_lookupSources.end(), source) == m_lookupSources.end()) {
        m_lookupSources.push_back(source);
        source->m_lookupDependents.push_back(this);
    }
    return f;
}

void Dataset::removeFields(const std::function<bool(const Field&)>& pred)
{
    if (isActive())
        throw DatasetError(QStringLiteral("Felder können bei geöffneter Datenmenge nicht entfernt werden"));
    std::vector<std::unique_ptr<Field>> keep;
    m_fieldByName.clear();
    for (auto& f : m_fields) {
        if (pred(*f))
            continue;
        // A field's index is also its position in the row vectors, so the remaining fields are
        // numbered anew without gaps. Locate indexes and the detail hash were built on the old
        // positions and are dropped below.
        f->m_index = int(keep.size());
        m_fieldByName.insert(f->name().toLower(), f.get());
        keep.push_back(std::move(f));
    }
    m_fields = std::move(keep);
    m_indexes.clear();
    m_detailHashValid = false;
}

void Dataset::setKeyFields(const QString& fields) { m_keyFields = splitFields(fields); }

QStringList Dataset::splitFields(const QString& fields) const
{
    QStringList out;
    // Empty parts and surrounding blanks are dropped: "A; B;;" gives A and B.
    for (const QString& p : fields.split(u';', Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

std::vector<int> Dataset::fieldIndexes(const QStringList& names) const
{
    std::vector<int> idx;
    idx.reserve(size_t(names.size()));
    for (const QString& n : names)
        idx.push_back(fieldByName(n).index());
    return idx;
}

// ---------------------------------------------------------------- buffers

const std::vector<QVariant>* Dataset::readBuffer() const
{
    // The order matters. An override set by computeCalc or withRow wins over the edit buffer, and
    // the buffer wins over the stored row. The result is null when there is no current row.
    if (m_readOverride)
        return m_readOverride;
    if (m_state == dsEdit || m_state == dsInsert)
        return &m_buffer;
    Row* r = currentRow();
    if (!r)
        return nullptr;
    if (m_hasCalc)
        const_cast<Dataset*>(this)->calcRow(*r);
    return &r->v;
}

void Dataset::setBufferValue(Field& f, const QVariant& v)
{
    QVariant nv = v;
    if (nv.typeId() == QMetaType::QString) {
        // Trailing spaces go first, so with both options on a text of blanks only becomes empty
        // and then null. Leading spaces stay.
        if (m_trimStrings) {
            QString s = nv.toString();
            qsizetype n = s.size();
            while (n > 0 && s[n - 1] == u' ')
                --n;
            s.truncate(n);
            nv = s;
        }
        if (m_emptyAsNull && nv.toString().isEmpty())
            nv = QVariant();
    }
    m_buffer[size_t(f.index())] = nv;
    m_assigned[size_t(f.index())] = true;
    m_modified = true;
    // Calculated fields may depend on the value just set, so they are worked out again on each
    // assignment.
    if (m_hasCalc)
        calcBuffer();
}

void Dataset::fieldValueChanged(Field& f)
{
    if (m_disableCount == 0 && !m_view.empty())
        emit rowChanged(m_cur);
    notifyData(&f);
}

// Fills the calculated and lookup fields of one record, either a stored row or the edit buffer.
// Meanwhile field reads are redirected to buf and the state appears as dsCalcFields. The three
// guards restore the former values even if a handler throws, and also when calculations are
// nested.
void Dataset::computeCalc(std::vector<QVariant>& buf)
{
    ScopedRestore<const std::vector<QVariant>*> r1(m_readOverride);
    ScopedRestore<std::vector<QVariant>*> r2(m_calcTarget);
    ScopedRestore<DatasetState> r3(m_stateOverride);
    m_readOverride = &buf;
    m_calcTarget = &buf;
    m_stateOverride = dsCalcFields;
    for (auto& f : m_fields) {
        // Fields are handled in field order, so a lookup key that is itself calculated has to come
        // before the lookup field. Values not found by a lookup are reset to null before
        // onCalcFields runs.
        if (f->kind() == Field::Data)
            continue;
        QVariant v;
        if (f->kind() == Field::Lookup && f->m_lookupSource && f->m_lookupSource->isActive()) {
            QVariantList keys;
            bool anyNull = false;
            for (const QString& k : f->m_keyFields) {
                const QVariant kv = buf[size_t(fieldByName(k).index())];
                anyNull = anyNull || kv.isNull();
                keys << kv;
            }
            // A single null among the key values is enough to skip the search and leave the field
            // null.
            if (!anyNull)
                v = f->coerce(f->m_lookupSource->lookup(f->m_sourceKeys.join(u';'), keys, f->m_resultField));
        }
        buf[size_t(f->index())] = v;
    }
    if (onCalcFields)
        onCalcFields(*this);
}

void Dataset::calcRow(Row& r)
{
    if (r.calcGen == m_calcGen)
        return;
    // Marked before the calculation, so that a handler which leads back to this row does not start
    // it again.
    r.calcGen = m_calcGen;
    computeCalc(r.v);
}

void Dataset::calcBuffer()
{
    if (m_hasCalc || onCalcFields)
        computeCalc(m_buffer);
}

void Dataset::recalc()
{
    // Raising the generation makes the stored rows stale at once, without touching them. Each one
    // is recalculated when it is next read.
    ++m_calcGen;
    // Locate indexes over calculated or lookup fields hold old values and go. Those over data
    // fields only remain valid.
    m_indexes.erase(std::remove_if(m_indexes.begin(), m_indexes.end(),
                                   [this](const LocateIndex& li) {
                                       return std::any_of(li.idx.begin(), li.idx.end(), [this](int i) {
                                           return m_fields[size_t(i)]->kind() != Field::Data;
                                       });
                                   }),
                    m_indexes.end());
    if (isEditing())
        calcBuffer();
    if (m_disableCount == 0 && !m_view.empty())
        emit rowChanged(-1);
}

void Dataset::lookupSourceChanged()
{
    if (isActive())
        recalc();
}

QVariant Dataset::valueAt(int row, int fieldIndex)
{
    if (row < 0 || size_t(row) >= m_view.size() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    // The row being edited shows its unposted values. Under an override the stored row is read
    // instead.
    if (isEditing() && row == m_cur && !m_readOverride)
        return m_buffer[size_t(fieldIndex)];
    Row& r = *m_view[size_t(row)];
    if (m_hasCalc && m_fields[size_t(fieldIndex)]->kind() != Field::Data)
        calcRow(r);
    return r.v[size_t(fieldIndex)];
}

void Dataset::withRow(int row, const std::function<void()>& fn)
{
    if (row < 0 || size_t(row) >= m_view.size())
        return;
    // The edited row needs no override, because field reads already go to the buffer.
    if (isEditing() && row == m_cur) {
        fn();
        return;
    }
    Row& r = *m_view[size_t(row)];
    if (m_hasCalc)
        calcRow(r);
    // The guard puts the former override back even if fn throws, so the cursor seems to stand on
    // another row only during the call. m_cur itself never moves.
    ScopedRestore<const std::vector<QVariant>*> guard(m_readOverride);
    m_readOverride = &r.v;
    fn();
}

QString Dataset::displayTextAt(int row, int fieldIndex)
{
    QString s;
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return s;
    withRow(row, [&] { s = m_fields[size_t(fieldIndex)]->displayText(); });
    return s;
}

// ---------------------------------------------------------------- open / close

void Dataset::checkActive() const
{
    if (!isActive())
        throw DatasetError(QStringLiteral("Operation bei geschlossener Datenmenge nicht möglich (%1)").arg(objectName()));
}

void Dataset::clearRows()
{
    // The view goes first because its pointers refer to rows owned by m_rows. The state is left
    // alone and is up to the caller.
    m_view.clear();
    m_rows.clear();
    m_indexes.clear();
    m_detailHash.clear();
    m_detailHashValid = false;
    m_insertedRow = nullptr;
    m_buffer.clear();
    m_oldBuffer.clear();
    m_assigned.clear();
    m_modified = false;
    m_cur = 0;
    m_eof = m_bof = true;
}

void Dataset::addLoadedRow(std::vector<QVariant> values)
{
    auto r = std::make_unique<Row>();
    r->id = m_nextId++;
    // Loaded values may be fewer than the fields. The added slots are null and include those of
    // calculated fields.
    values.resize(m_fields.size());
    r->v = std::move(values);
    // The row is only stored here. It becomes visible when rebuildView runs after loading.
    m_rows.push_back(std::move(r));
}

void Dataset::doBeforeOpen()
{
    runHandler(beforeOpen);
}

// Loads and sorts the rows first and only then sets dsBrowse and builds the view. Views are told
// by resetDone before lookup dependents recalculate, and the handlers run last, when the dataset
// is fully usable. If loading fails, partly loaded rows are dropped, the reset is closed and the
// exception goes on with the state unchanged.
void Dataset::open()
{
    if (isActive())
        return;
    doBeforeOpen();
    beginReset();
    clearRows();
    try {
        doOpen();
    } catch (...) {
        clearRows();
        endReset();
        throw;
    }
    m_hasCalc = m_hasCalc || std::any_of(m_fields.begin(), m_fields.end(), [](const auto& f) { return f->kind() != Field::Data; });
    ++m_calcGen;
    sortRows();
    m_state = dsBrowse;
    rebuildView(0);
    m_cur = 0;
    m_bof = true;
    m_eof = m_view.empty();
    emit stateChange();
    endReset();
    contentWasChanged();
    runHandler(afterOpen);
    runHandler(afterScroll);
}

void Dataset::close()
{
    if (!isActive())
        return;
    runHandler(beforeClose);
    beginReset();
    doClose();
    // An edit still open at this point is discarded with the buffer, not posted.
    clearRows();
    m_state = dsInactive;
    emit stateChange();
    endReset();
    contentWasChanged();
    runHandler(afterClose);
}

void Dataset::refresh()
{
    checkActive();
    // Posts or cancels a running edit first, since the reload below replaces the rows.
    checkBrowseMode();
    runHandler(beforeRefresh);
    // Without a reload the rows stay as they are. Only calculated values become stale and the view
    // is rebuilt around the bookmarked row.
    if (!reloadsOnRefresh()) {
        const Bookmark keep = bookmark();
        beginReset();
        ++m_calcGen;
        rebuildView(keep);
        m_bof = m_eof = m_view.empty();
        endReset();
        contentWasChanged();
        runHandler(afterRefresh);
        return;
    }
    QVariantList keyValues;
    std::vector<int> keyIdx;
    const int oldRecNo = recNo();
    // The identity values are copied before clearRows frees the row, so that the same record can
    // be found again afterwards.
    if (Row* r = currentRow(); r && !identityFields().isEmpty()) {
        keyIdx = fieldIndexes(identityFields());
        for (int i : keyIdx)
            keyValues << r->v[size_t(i)];
    }
    beginReset();
    clearRows();
    try {
        doOpen();
    } catch (...) {
        // A failed reload does not close the dataset. The reset is still completed, so that views
        // do not wait for its end.
        m_state = dsBrowse;
        endReset();
        contentWasChanged();
        throw;
    }
    ++m_calcGen;
    sortRows();
    rebuildView(0);
    int pos = -1;
    if (!keyIdx.empty())
        pos = findInView(keyIdx, keyValues, 0);
    // If the old record is gone, the cursor stays near its old place: from record 5 with only 3
    // left, clamp(4, 0, 2) gives position 2, the last one.
    if (pos < 0)
        pos = std::clamp(oldRecNo - 1, 0, std::max(0, recordCount() - 1));
    m_cur = m_view.empty() ? 0 : pos;
    m_bof = m_view.empty();
    m_eof = m_view.empty();
    endReset();
    contentWasChanged();
    runHandler(afterRefresh);
}
// ---------------------------------------------------------------- navigation

void Dataset::fireScroll(const std::function<void()>& move)
{
    runHandler(beforeScroll);
    move();
    runHandler(afterScroll);
}

void Dataset::moveTo(int pos, bool fire)
{
    auto move = [&] {
        m_cur = pos;
        m_bof = m_eof = false;
        notifyData(nullptr);
    };
    if (fire)
        fireScroll(move);
    else
        move();
}

void Dataset::first()
{
    checkActive();
    // Leaving a record posts its changes. If post throws, the cursor does not move.
    checkBrowseMode();
    fireScroll([this] {
        m_cur = 0;
        m_bof = true;
        m_eof = m_view.empty();
        notifyData(nullptr);
    });
}

void Dataset::last()
{
    checkActive();
    checkBrowseMode();
    fireScroll([this] {
        m_cur = m_view.empty() ? 0 : int(m_view.size()) - 1;
        m_eof = true;
        m_bof = m_view.empty();
        notifyData(nullptr);
    });
}

void Dataset::next()
{
    checkActive();
    checkBrowseMode();
    // Stepping onto the last row leaves m_eof false. Only a further call, which finds no next row,
    // sets it, so a loop that runs until the end also visits the last row. That call fires no
    // scroll handlers.
    if (size_t(m_cur) + 1 < m_view.size()) {
        fireScroll([this] {
            ++m_cur;
            m_bof = m_eof = false;
            notifyData(nullptr);
        });
    } else {
        m_eof = true;
    }
}

void Dataset::prior()
{
    checkActive();
    checkBrowseMode();
    if (m_cur > 0 && !m_view.empty()) {
        fireScroll([this] {
            --m_cur;
            m_bof = m_eof = false;
            notifyData(nullptr);
        });
    } else {
        m_bof = true;
    }
}

void Dataset::moveBy(int distance)
{
    // Stops at the end flag and not at the last row. With 5 rows and the cursor at position 3,
    // moveBy(4) reaches position 4, sets m_eof on the second step and ends there.
    for (; distance > 0 && !m_eof; --distance)
        next();
    for (; distance < 0 && !m_bof; ++distance)
        prior();
}

void Dataset::setRecNo(int recNo)
{
    checkActive();
    checkBrowseMode();
    if (m_view.empty())
        return;
    // Record numbers start at 1 while positions start at 0. Values outside the range go to the
    // first or last record.
    moveTo(std::clamp(recNo, 1, int(m_view.size())) - 1, true);
}

// ---------------------------------------------------------------- editing

void Dataset::setState(DatasetState s)
{
    if (s == m_state)
        return;
    m_state = s;
    emit stateChange();
}

// Ends an edit before the cursor moves or the rows change. Changed records are posted, which may
// throw, and untouched ones are cancelled, so a new record without any input disappears again.
void Dataset::checkBrowseMode()
{
    if (!isEditing())
        return;
    if (m_modified)
        post();
    else
        cancel();
}

void Dataset::edit()
{
    checkActive();
    if (isEditing())
        return;
    if (m_view.empty()) {
        insert();
        return;
    }
    if (m_readOnly)
        throw DatasetError(QStringLiteral("Die Datenmenge kann nicht bearbeitet werden (%1)").arg(objectName()));
    runHandler(beforeEdit);
    Row* r = currentRow();
    // Brings the calculated fields up to date before the copy, so that both buffers start with
    // current values.
    if (m_hasCalc)
        calcRow(*r);
    m_oldBuffer = r->v;
    m_buffer = r->v;
    m_assigned.assign(m_fields.size(), false);
    m_modified = false;
    setState(dsEdit);
    notifyData(nullptr);
    runHandler(afterEdit);
}

void Dataset::insert() { insertRowAt(false); }
void Dataset::append() { insertRowAt(true); }

// Puts a blank row into the view at once and lets the user fill m_buffer. With rows A, B, C and
// the cursor on B, insert gives A, new, B, C, while append puts the row after C. The row itself
// stays blank until post.
void Dataset::insertRowAt(bool appendAtEnd)
{
    checkActive();
    checkBrowseMode();
    if (m_readOnly)
        throw DatasetError(QStringLiteral("Die Datenmenge kann nicht bearbeitet werden (%1)").arg(objectName()));
    runHandler(beforeInsert);
    runHandler(beforeScroll);
    const Bookmark before = bookmark();
    auto row = std::make_unique<Row>();
    row->id = m_nextId++;
    row->v.resize(m_fields.size());
    Row* raw = row.get();
    const int pos = (appendAtEnd || m_view.empty()) ? int(m_view.size()) : m_cur;
    if (appendAtEnd || m_view.empty()) {
        m_rows.push_back(std::move(row));
    } else {
        // The view may be sorted or filtered, so the place in m_rows is found through the row
        // pointer and not by position.
        Row* at = m_view[size_t(pos)];
        auto it = std::find_if(m_rows.begin(), m_rows.end(), [at](const auto& p) { return p.get() == at; });
        m_rows.insert(it, std::move(row));
    }
    if (m_disableCount == 0)
        emit rowsAboutToBeInserted(pos);
    else
        m_pendingNotify = true;
    m_view.insert(m_view.begin() + pos, raw);
    if (m_disableCount == 0)
        emit rowsInserted(pos);
    invalidateIndexes(true);
    m_cur = pos;
    m_eof = m_bof = false;
    m_insertedRow = raw;
    m_buffer = raw->v;
    m_oldBuffer.assign(m_fields.size(), QVariant());
    m_assigned.assign(m_fields.size(), false);
    m_state = dsInsert;
    // The link values come from the master's current record, so the new row belongs to it. They
    // are marked as assigned, so post hands them to storage.
    if (m_master && m_masterEnabled && m_master->isActive()) {
        for (size_t i = 0; i < m_detailIdx.size() && i < m_masterIdx.size(); ++i) {
            m_buffer[size_t(m_detailIdx[i])] = m_fields[size_t(m_detailIdx[i])]->coerce(m_master->field(m_masterIdx[i]).value());
            m_assigned[size_t(m_detailIdx[i])] = true;
        }
    }
    emit stateChange();
    // If the calculation or onNewRecord throws, the blank row is taken out again and the cursor
    // returns to the record it came from, or to the first one if that is no longer visible.
    try {
        calcBuffer();
        runHandler(onNewRecord);
    } catch (...) {
        removeViewRow(m_cur);
        m_insertedRow = nullptr;
        const int back = viewPosOf(before);
        m_cur = back >= 0 ? back : 0;
        m_eof = m_bof = m_view.empty();
        setState(dsBrowse);
        notifyData(nullptr);
        throw;
    }
    // Defaults set by onNewRecord do not count as input, so leaving the record without further
    // changes cancels it.
    m_modified = false;
    notifyData(nullptr);
    runHandler(afterInsert);
    runHandler(afterScroll);
}

void Dataset::removeViewRow(int pos)
{
    // Takes the row out of the view and then frees it, so the caller must not use its pointer
    // afterwards. The two signals have to enclose the change to the view. With controls disabled a
    // pending notification stands in for them.
    Row* r = m_view[size_t(pos)];
    if (m_disableCount == 0)
        emit rowsAboutToBeRemoved(pos);
    else
        m_pendingNotify = true;
    m_view.erase(m_view.begin() + pos);
    auto it = std::find_if(m_rows.begin(), m_rows.end(), [r](const auto& p) { return p.get() == r; });
    if (it != m_rows.end())
        m_rows.erase(it);
    if (m_disableCount == 0)
        emit rowsRemoved(pos);
    invalidateIndexes(true);
}

void Dataset::appendRecord(const QVariantList& values)
{
    append();
    try {
        int i = 0;
        // Values are handed out to data fields in field order. Calculated fields use up none,
        // surplus values are ignored and fields without a value keep their defaults.
        for (auto& f : m_fields) {
            if (f->kind() != Field::Data)
                continue;
            if (i >= values.size())
                break;
            f->setValue(values[i++]);
        }
        post();
    } catch (...) {
        // Removes the half-filled row again, so a failed call leaves no open insert behind.
        cancel();
        throw;
    }
}

void Dataset::checkRequiredAndConstraints()
{
    for (auto& f : m_fields)
        if (f->kind() == Field::Data && f->isRequired() && m_buffer[size_t(f->index())].isNull())
            throw DatasetError(QStringLiteral("Feld '%1' muss einen Wert haben.").arg(f->displayLabel()));
    for (const Constraint& c : m_constraints) {
        // Constraints see the values about to be posted, not those of the stored row.
        const bool ok = c.expr->matches([this](const QString& name) { return m_buffer[size_t(fieldByName(name).index())]; });
        if (!ok)
            throw DatasetError(c.message);
    }
}

void Dataset::addConstraint(const QString& expression, const QString& message)
{
    m_constraints.push_back({std::make_shared<FilterExpression>(expression), message});
}

void Dataset::clearConstraints() { m_constraints.clear(); }

// Checks the buffer, hands it to storage and only then takes it over into the row. An exception
// from the checks or from storage therefore leaves the edit open with its values, and the user can
// correct them or cancel.
void Dataset::post()
{
    checkActive();
    if (!isEditing())
        return;
    runHandler(beforePost);
    // beforePost may itself have posted or cancelled the record, so the state is checked again.
    if (!isEditing())
        return;
    checkRequiredAndConstraints();
    Row* r = nullptr;
    bool structural = false;
    std::vector<bool> changed(m_fields.size(), false);
    std::vector<QVariant> vals = m_buffer;
    if (m_state == dsInsert) {
        std::vector<bool> assigned = m_assigned;
        // For a new row, storage gets as assigned the data fields that were set or hold a value. A
        // field set to null on purpose stays marked, one never touched does not.
        for (size_t i = 0; i < m_fields.size(); ++i)
            assigned[i] = m_fields[i]->kind() == Field::Data && (assigned[i] || !vals[i].isNull());
        doInsertRow(vals, assigned);
        r = m_insertedRow;
        m_insertedRow = nullptr;
        structural = true;
    } else {
        bool any = false;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            // Setting a field to the value it already had is no change. If nothing is left,
            // doUpdateRow is not called.
            changed[i] = m_fields[i]->kind() == Field::Data && m_assigned[i] && !sameValue(m_oldBuffer[i], vals[i]);
            any = any || changed[i];
        }
        if (any)
            doUpdateRow(m_oldBuffer, vals, changed);
        r = currentRow();
        // A change to a link field or sort field can move the row or take it out of the view, so
        // it is treated like an insert when the indexes are dropped.
        for (size_t i = 0; i < m_fields.size() && !structural; ++i)
            if (changed[i] && (std::find(m_detailIdx.begin(), m_detailIdx.end(), int(i)) != m_detailIdx.end()
                               || std::any_of(m_sort.begin(), m_sort.end(), [i](const auto& s) { return size_t(s.first) == i; })))
                structural = true;
    }
    r->v = vals;
    // Marks the calculated fields of the row as stale, so they are worked out again from the
    // posted values.
    r->calcGen = 0;
    m_buffer.clear();
    m_modified = false;
    m_state = dsBrowse;
    if (structural) {
        invalidateIndexes(true);
    } else {
        // After a plain update, only indexes over a changed or a calculated field are out of date.
        // The others are kept.
        m_indexes.erase(std::remove_if(m_indexes.begin(), m_indexes.end(),
                                       [&](const LocateIndex& li) {
                                           return std::any_of(li.idx.begin(), li.idx.end(), [&](int i) {
                                               return changed[size_t(i)] || m_fields[size_t(i)]->kind() != Field::Data;
                                           });
                                       }),
                        m_indexes.end());
    }
    emit stateChange();
    // The row may belong elsewhere in the sort order now. This has to come before rowChanged,
    // which reports the position m_cur.
    placeSorted(r);
    if (m_disableCount == 0 && !m_view.empty())
        emit rowChanged(m_cur);
    notifyData(nullptr);
    contentWasChanged();
    runHandler(afterPost);
}

void Dataset::cancel()
{
    checkActive();
    if (!isEditing())
        return;
    runHandler(beforeCancel);
    if (!isEditing())
        return;
    const bool wasInsert = m_state == dsInsert;
    // The buffer is empty from here on, so the state has to change before any signal: in dsEdit or
    // dsInsert a listener would read from that empty buffer.
    m_buffer.clear();
    m_modified = false;
    m_state = dsBrowse;
    if (wasInsert && m_insertedRow) {
        const int pos = viewPosOf(m_insertedRow->id);
        m_insertedRow = nullptr;
        if (pos >= 0)
            removeViewRow(pos);
        // After A, new, B, C loses the new row, position 1 is B again. After A, B, C, new the
        // cursor stood at 3 and falls back to 2, which is C.
        if (m_cur >= int(m_view.size()))
            m_cur = std::max(0, int(m_view.size()) - 1);
        m_eof = m_bof = m_view.empty();
    } else if (m_disableCount == 0 && !m_view.empty()) {
        emit rowChanged(m_cur);
    }
    emit stateChange();
    notifyData(nullptr);
    runHandler(afterCancel);
}

void Dataset::remove()
{
    checkActive();
    // A row that was never posted is unknown to storage, so taking it back is enough.
    if (m_state == dsInsert) {
        cancel();
        return;
    }
    if (m_view.empty())
        throw DatasetError(QStringLiteral("Löschen nicht möglich: die Datenmenge ist leer (%1)").arg(objectName()));
    if (m_readOnly)
        throw DatasetError(QStringLiteral("Die Datenmenge kann nicht bearbeitet werden (%1)").arg(objectName()));
    runHandler(beforeDelete);
    runHandler(beforeScroll);
    // The handlers may have emptied the view, so it is checked a second time.
    if (m_view.empty())
        return;
    Row* r = currentRow();
    // Storage gets the values from before the edit, not the unposted ones. It comes first, so if
    // it throws, the row stays in the view.
    doDeleteRow(m_state == dsEdit ? m_oldBuffer : r->v);
    if (m_state == dsEdit) {
        m_buffer.clear();
        m_modified = false;
        setState(dsBrowse);
    }
    const int pos = m_cur;
    removeViewRow(pos);
    // The next row moves up into the gap. Deleting the last of three rows, at position 2, leaves
    // the cursor at 1 with m_eof set.
    if (pos >= int(m_view.size())) {
        m_cur = std::max(0, int(m_view.size()) - 1);
        m_eof = true;
    } else {
        m_cur = pos;
        m_eof = false;
    }
    m_bof = m_view.empty();
    if (m_view.empty())
        m_eof = true;
    notifyData(nullptr);
    contentWasChanged();
    runHandler(afterDelete);
    runHandler(afterScroll);
}

// ---------------------------------------------------------------- notifications

void Dataset::notifyData(Field* f)
{
    if (m_disableCount > 0) {
        m_pendingNotify = true;
        return;
    }
    emit dataChange(f);
    if (f && f->kind() != Field::Data)
        return;
    // Works on a copy, because moving a detail can run handlers that link or unlink details and so
    // change m_details.
    const std::vector<Dataset*> details = m_details;
    for (Dataset* d : details) {
        if (!d->m_masterEnabled)
            continue;
        if (f) {
            const bool linked = std::any_of(d->m_masterFieldNames.begin(), d->m_masterFieldNames.end(),
                                            [f](const QString& n) { return n.compare(f->name(), Qt::CaseInsensitive) == 0; });
            if (!linked)
                continue;
        }
        d->masterMoved();
    }
}

void Dataset::beginReset()
{
    if (m_disableCount == 0)
        emit aboutToReset();
}

void Dataset::endReset()
{
    // While controls are disabled only the need for a notification is noted. enableControls makes
    // up for it later with one full reset.
    if (m_disableCount > 0) {
        m_pendingNotify = true;
        return;
    }
    emit resetDone();
    notifyData(nullptr);
}

void Dataset::contentWasChanged()
{
    emit contentChanged();
    // Copied for the same reason as the details in notifyData. Dependents that are open
    // recalculate their lookup fields, the others ignore the call.
    const std::vector<Dataset*> deps = m_lookupDependents;
    for (Dataset* d : deps)
        d->lookupSourceChanged();
}

void Dataset::disableControls() { ++m_disableCount; }

void Dataset::enableControls()
{
    // A surplus call is ignored, so the counter cannot become negative.
    if (m_disableCount == 0)
        return;
    // Calls may be nested, and only the last one notifies. However many changes were held back,
    // views get a single reset, and details are then brought to the current record.
    if (--m_disableCount > 0 || !m_pendingNotify)
        return;
    m_pendingNotify = false;
    emit aboutToReset();
    emit resetDone();
    notifyData(nullptr);
}

} // namespace orvik
