// Dataset, second part: the visible rows (filter, range, master/detail,
// order) and the search in them (locate, lookup, bookmarks).
#include "platform/dataset/dataset.h"

#include "platform/dataset/datasetexception.h"
#include "platform/dataset/filterexpression.h"
#include "platform/dataset/scopedrestore.h"
#include "platform/dataset/valuekey.h"

#include <algorithm>

namespace orvik {

// ---------------------------------------------------------------- view

void Dataset::sortRows()
{
    if (m_sort.empty())
        return;
    // The comparison reads the row values directly, so calculated fields must be filled in before
    // sorting.
    if (m_hasCalc)
        for (auto& r : m_rows)
            calcRow(*r);
    // The first field that differs decides. With the second field descending, rows (1,2) and (1,5)
    // tie on the first; the second gives c < 0, which is false for descending, so (1,5) comes
    // first. Rows equal in all sort fields keep their previous order.
    std::stable_sort(m_rows.begin(), m_rows.end(), [this](const auto& a, const auto& b) {
        for (const auto& [idx, desc] : m_sort) {
            const int c = ValueKey::compare(a->v[size_t(idx)], b->v[size_t(idx)], m_sortCi);
            if (c != 0)
                return desc ? c > 0 : c < 0;
        }
        return false;
    });
}

bool Dataset::rowPasses(Row& r)
{
    // The bounds compare like words in a dictionary: the loop stops at the first field that
    // differs. With low (2,5) and high (3,1), row (2,9) passes, as 9 > 5 settles the low bound and
    // 2 < 3 the high one; row (3,4) fails, as 3 ties and 4 > 1. Each limit is coerced to its
    // field's type first.
    if (!m_rangeIdx.empty()) {
        for (int bound = 0; bound < 2; ++bound) {
            const QVariantList& lim = bound == 0 ? m_rangeLow : m_rangeHigh;
            int c = 0;
            for (size_t i = 0; i < m_rangeIdx.size() && c == 0; ++i) {
                const Field& f = *m_fields[size_t(m_rangeIdx[i])];
                c = ValueKey::compare(r.v[size_t(m_rangeIdx[i])], f.coerce(lim.value(int(i))), false);
            }
            if ((bound == 0 && c < 0) || (bound == 1 && c > 0))
                return false;
        }
    }
    // Calculated values are needed only by the filter, so rows that leave here or fail the range
    // skip that work.
    if (!m_filtered || (!m_filterExpr && !onFilterRecord))
        return true;
    if (m_hasCalc)
        calcRow(r);
    ScopedRestore<const std::vector<QVariant>*> g1(m_readOverride);
    ScopedRestore<DatasetState> g2(m_stateOverride);
    // While the filter runs, this row is the read buffer and state() reports dsFilter, so the
    // callback can read fields of a row that is not the current one.
    m_readOverride = &r.v;
    m_stateOverride = dsFilter;
    if (m_filterExpr) {
        const bool ok = m_filterExpr->matches([&](const QString& name) { return r.v[size_t(fieldByName(name).index())]; },
                                              m_filterCi);
        if (!ok)
            return false;
    }
    // Expression and callback must both accept the row; the callback is not asked about rows the
    // expression refused.
    return !onFilterRecord || onFilterRecord(*this);
}

void Dataset::rebuildView(Bookmark keep)
{
    m_view.clear();
    // The locate indexes store view positions, which mean nothing once the view is refilled.
    m_indexes.clear();
    m_masterKey.clear();
    if (m_master && m_masterEnabled) {
        // This call also refreshes m_masterIdx and m_detailIdx and may drop the detail hash, so it
        // has to run before they are used below. An empty key leaves the detail without rows.
        m_masterKey = currentMasterKey();
        if (m_masterKey.isEmpty())
            return;
        QVariantList mv;
        for (int i : m_masterIdx)
            mv << m_master->field(i).value();
        // Groups all rows by their detail key once, so that a master move looks at one group
        // instead of every row. Range and filter are still tested for each row of the group.
        if (!m_detailHashValid) {
            m_detailHash.clear();
            for (auto& r : m_rows)
                m_detailHash[keyOf(r->v, m_detailIdx, false)].push_back(r.get());
            m_detailHashValid = true;
        }
        const auto it = m_detailHash.constFind(keyOfValues(mv, m_detailIdx, false));
        if (it != m_detailHash.cend())
            for (Row* r : *it)
                if (rowPasses(*r))
                    m_view.push_back(r);
    } else {
        for (auto& r : m_rows)
            if (rowPasses(*r))
                m_view.push_back(r.get());
    }
    // Without a row to keep, or when it is no longer visible, the cursor goes to the first row.
    const int p = keep ? viewPosOf(keep) : -1;
    m_cur = p >= 0 ? p : 0;
}

int Dataset::viewPosOf(Bookmark b) const
{
    // Searches the visible rows only, so a row hidden by a filter, range or master link gives -1.
    // The cost grows with the size of the view.
    for (size_t i = 0; i < m_view.size(); ++i)
        if (m_view[i]->id == b)
            return int(i);
    return -1;
}

void Dataset::applyRestrictions()
{
    if (!isActive())
        return;
    // A pending edit is settled before the view is replaced, as its row may not be in the new one.
    checkBrowseMode();
    fireScroll([this] {
        beginReset();
        rebuildView(0);
        m_cur = 0;
        m_bof = true;
        // On the first row bof is true; eof is true as well only when nothing is visible.
        m_eof = m_view.empty();
        endReset();
    });
}

void Dataset::setFilter(const QString& expression)
{
    // Built in a local first: if the expression is refused with an exception, the previous filter
    // and its text stay in force. A blank text removes the expression but not the callback.
    std::unique_ptr<FilterExpression> e;
    if (!expression.trimmed().isEmpty())
        e = std::make_unique<FilterExpression>(expression);
    m_filterExpr = std::move(e);
    m_filterText = expression;
    if (m_filtered)
        applyRestrictions();
}

void Dataset::setFiltered(bool filtered)
{
    // Setting the same value again must not send the cursor back to the first row.
    if (filtered == m_filtered)
        return;
    m_filtered = filtered;
    applyRestrictions();
}

void Dataset::setFilterCaseInsensitive(bool ci)
{
    m_filterCi = ci;
    if (m_filtered)
        applyRestrictions();
}

void Dataset::refilter() { applyRestrictions(); }

void Dataset::setRange(const QString& fields, const QVariantList& low, const QVariantList& high)
{
    const auto idx = fieldIndexes(splitFields(fields));
    if (int(idx.size()) < low.size() || int(idx.size()) < high.size() || low.isEmpty())
        throw DatasetError(QStringLiteral("Bereich: Anzahl der Werte passt nicht zu den Feldern"));
    // Only fields with both a low and a high value are compared. For three fields with two low
    // values and one high value, just the first field is kept and the second low value is ignored.
    m_rangeIdx.assign(idx.begin(), idx.begin() + std::min(low.size(), high.size()));
    m_rangeLow = low;
    m_rangeHigh = high;
    applyRestrictions();
}

void Dataset::cancelRange()
{
    if (m_rangeIdx.empty())
        return;
    m_rangeIdx.clear();
    m_rangeLow.clear();
    m_rangeHigh.clear();
    applyRestrictions();
}

void Dataset::setMaster(Dataset* master, const QString& masterFields, const QString& detailFields)
{
    // Has to happen before m_master is overwritten, or the old master would keep this dataset in
    // its list of details.
    if (m_master)
        std::erase(m_master->m_details, this);
    m_master = master;
    m_masterFieldNames = splitFields(masterFields);
    const QStringList det = splitFields(detailFields);
    if (master && det.size() != m_masterFieldNames.size())
        throw DatasetError(QStringLiteral("Haupt- und Detailfelder passen nicht zusammen"));
    // The indexes stay empty here; currentMasterKey() resolves them from the names when the link
    // is next used.
    m_detailIdx.clear();
    m_masterIdx.clear();
    m_detailHashValid = false;
    if (master) {
        master->m_details.push_back(this);
        m_detailNames = det;
    }
    // A changed link always rebuilds, even where the key reads the same.
    if (isActive()) {
        // No real key equals this text: currentMasterKey() returns either an empty string or one
        // starting with 'k', so the comparison in masterMoved() is bound to differ.
        m_masterKey = QStringLiteral("\x01");
        masterMoved();
    }
}

void Dataset::setMasterEnabled(bool enabled)
{
    if (enabled == m_masterEnabled)
        return;
    m_masterEnabled = enabled;
    applyRestrictions();
}

// The master's key as the detail sees it; empty while the master has no row.
QString Dataset::currentMasterKey()
{
    // A master without rows still counts as having one while it is being edited, for example
    // during its first insert.
    if (!m_master || !m_master->isActive() || (m_master->isEmpty() && !m_master->isEditing()))
        return {};
    const std::vector<int> det = fieldIndexes(m_detailNames);
    // Field indexes are looked up again on each call; if they differ, the hash was grouped by
    // other columns and must be rebuilt.
    if (det != m_detailIdx)
        m_detailHashValid = false;
    m_detailIdx = det;
    m_masterIdx = m_master->fieldIndexes(m_masterFieldNames);
    QVariantList mv;
    for (int i : m_masterIdx)
        mv << m_master->field(i).value();
    // The prefix keeps the key of an existing master row from being empty, since empty stands for
    // no row. Master values are coerced by the detail's fields, so both sides are compared in the
    // detail's types.
    return u'k' + keyOfValues(mv, m_detailIdx, false);
}

void Dataset::masterMoved()
{
    if (!isActive() || !m_masterEnabled)
        return;
    // Edits of the master and moves to a row with the same key leave the
    // detail where it is.
    if (currentMasterKey() == m_masterKey)
        return;
    // Settles an edit of the detail while its old rows are still in view; rebuildView() then
    // records the new master key.
    checkBrowseMode();
    fireScroll([this] {
        beginReset();
        rebuildView(0);
        m_cur = 0;
        m_bof = true;
        m_eof = m_view.empty();
        endReset();
    });
}

void Dataset::setIndexFieldNames(const QString& fields, bool caseInsensitive)
{
    if (isActive())
        checkBrowseMode();
    // Collected in a local, so an unknown field name throws before the current order is touched.
    std::vector<std::pair<int, bool>> sort;
    for (const QString& part : splitFields(fields)) {
        QString name = part;
        bool desc = false;
        if (name.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            desc = true;
            // Cuts the blank and the keyword: "Ort DESC" has 8 characters, and without the last 5
            // leaves "Ort".
            name = name.chopped(5).trimmed();
        } else if (name.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            name = name.chopped(4).trimmed();
        }
        sort.emplace_back(fieldByName(name).index(), desc);
    }
    m_sort = std::move(sort);
    m_sortText = fields;
    m_sortCi = caseInsensitive;
    if (!isActive())
        return;
    // Remembers the row by id, because its position changes with the order.
    const Bookmark keep = bookmark();
    beginReset();
    // With no sort fields the rows return to ascending id, and sortRows() then does nothing.
    if (m_sort.empty())
        std::stable_sort(m_rows.begin(), m_rows.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    sortRows();
    rebuildView(keep);
    endReset();
}

void Dataset::placeSorted(Row* row)
{
    if (m_sort.empty())
        return;
    auto it = std::find_if(m_rows.begin(), m_rows.end(), [row](const auto& p) { return p.get() == row; });
    if (it == m_rows.end())
        return;
    // Takes ownership before the erase, which would otherwise destroy the row that the caller and
    // m_view point to. The remaining rows must already be in order for the binary search below.
    std::unique_ptr<Row> owned = std::move(*it);
    m_rows.erase(it);
    if (m_hasCalc)
        calcRow(*owned);
    // Finds the place after all rows with an equal key: if the last of 10, 20, 20, 30 changes to
    // 20, the others are 10, 20, 20 and it goes in at index 3.
    auto pos = std::upper_bound(m_rows.begin(), m_rows.end(), owned, [this](const auto& a, const auto& b) {
        for (const auto& [idx, desc] : m_sort) {
            const int c = ValueKey::compare(a->v[size_t(idx)], b->v[size_t(idx)], m_sortCi);
            if (c != 0)
                return desc ? c > 0 : c < 0;
        }
        return false;
    });
    m_rows.insert(pos, std::move(owned));
    beginReset();
    // The cursor follows the row to its new place, or goes to the first row if the row is no
    // longer visible.
    rebuildView(row->id);
    endReset();
}

// ---------------------------------------------------------------- locate

QString Dataset::keyOf(const std::vector<QVariant>& buf, const std::vector<int>& idx, bool ci) const
{
    QString k;
    for (int i : idx) {
        k += ValueKey::part(buf[size_t(i)], ci);
        // The separator keeps neighbouring values apart: without it ("ab","c") and ("a","bc")
        // would give the same key.
        k += QChar(0x1F);
    }
    return k;
}

QString Dataset::keyOfValues(const QVariantList& values, const std::vector<int>& idx, bool ci) const
{
    // Laid out like a full row, so keyOf() can address it by field index; only the key fields are
    // filled.
    std::vector<QVariant> tmp(m_fields.size());
    for (size_t i = 0; i < idx.size(); ++i) {
        try {
            tmp[size_t(idx[i])] = m_fields[size_t(idx[i])]->coerce(values.value(int(i)));
        } catch (const DatasetError&) {
            // Cannot collide with a key from keyOf() over at least one field, because those end
            // with the separator.
            return QStringLiteral("\x02"); // a value the field cannot hold matches nothing
        }
    }
    return keyOf(tmp, idx, ci);
}

int Dataset::findInView(const std::vector<int>& idx, const QVariantList& values, LocateOptions options)
{
    if (int(idx.size()) != values.size())
        throw DatasetError(QStringLiteral("Suche: Anzahl der Werte passt nicht zu den Feldern"));
    const bool ci = options & loCaseInsensitive;
    // Stored fields are always filled in, so rows are calculated only if the search uses a
    // calculated or lookup field.
    const bool needCalc = m_hasCalc && std::any_of(idx.begin(), idx.end(), [this](int i) {
        return m_fields[size_t(i)]->kind() != Field::Data;
    });
    // A hash of whole keys cannot answer a prefix search, so this branch scans the view and
    // returns the first match.
    if (options & loPartialKey) {
        for (size_t p = 0; p < m_view.size(); ++p) {
            Row& r = *m_view[p];
            if (needCalc)
                calcRow(r);
            bool ok = true;
            for (size_t i = 0; i < idx.size() && ok; ++i) {
                const QVariant& have = r.v[size_t(idx[i])];
                const QVariant& want = values[int(i)];
                // Only text is matched by its beginning: "Ber" finds "Berlin", while a number or
                // null must equal the field's value. A null field does not match a text, not even
                // an empty one.
                if (want.typeId() == QMetaType::QString && !want.isNull()) {
                    ok = !have.isNull()
                         && ValueKey::part(have, false).startsWith(want.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
                } else {
                    QVariant w;
                    try {
                        w = m_fields[size_t(idx[i])]->coerce(want);
                    } catch (const DatasetError&) {
                        ok = false;
                        // Leaves the field loop with ok false, so this row does not match and the
                        // scan goes on.
                        break;
                    }
                    ok = ValueKey::part(have, ci) == ValueKey::part(w, ci);
                }
            }
            if (ok)
                return int(p);
        }
        return -1;
    }
    // One index is kept per field list and case setting and reused until the view changes. The
    // order of the fields counts: A;B and B;A each get their own.
    auto it = std::find_if(m_indexes.begin(), m_indexes.end(),
                           [&](const LocateIndex& li) { return li.ci == ci && li.idx == idx; });
    if (it == m_indexes.end()) {
        LocateIndex li{idx, ci, {}};
        li.pos.reserve(qsizetype(m_view.size()));
        // From the back, so that the first of several equal rows wins.
        for (size_t p = m_view.size(); p-- > 0;) {
            Row& r = *m_view[p];
            if (needCalc)
                calcRow(r);
            // insert() replaces an existing entry: with equal keys at positions 5 and 2, position
            // 5 is stored first and then overwritten by 2.
            li.pos.insert(keyOf(r.v, idx, ci), int(p));
        }
        m_indexes.push_back(std::move(li));
        it = m_indexes.end() - 1;
    }
    return it->pos.value(keyOfValues(values, idx, ci), -1);
}

void Dataset::invalidateIndexes(bool structural)
{
    // Locate indexes hold view positions and the detail hash holds row pointers; a non-structural
    // call keeps both.
    if (structural) {
        m_indexes.clear();
        m_detailHashValid = false;
    }
}

bool Dataset::locate(const QString& fields, const QVariantList& values, LocateOptions options)
{
    checkActive();
    // Must run before the search, since posting a row can change view positions. The edit is
    // therefore settled even if nothing is found and the cursor stays.
    checkBrowseMode();
    const int pos = findInView(fieldIndexes(splitFields(fields)), values, options);
    if (pos < 0)
        return false;
    moveTo(pos, true);
    return true;
}

QVariant Dataset::lookup(const QString& fields, const QVariantList& values, const QString& resultFields)
{
    // Unlike locate(), a closed dataset gives null instead of an error, and a pending edit is left
    // alone.
    if (!isActive())
        return {};
    const int pos = findInView(fieldIndexes(splitFields(fields)), values, 0);
    if (pos < 0)
        return {};
    const QStringList res = splitFields(resultFields);
    QVariantList out;
    for (const QString& name : res)
        out << valueAt(pos, fieldByName(name).index());
    // One result field gives its plain value, several give a list in the order of the names.
    return res.size() == 1 ? out.first() : QVariant(out);
}

Bookmark Dataset::bookmark() const
{
    Row* r = currentRow();
    // An empty view gives 0, the value that stands for no bookmark.
    return r ? r->id : 0;
}

bool Dataset::bookmarkValid(Bookmark b) const { return b != 0 && viewPosOf(b) >= 0; }

bool Dataset::gotoBookmark(Bookmark b)
{
    checkActive();
    // Posting may reorder the rows, so the position is looked up only afterwards.
    checkBrowseMode();
    const int pos = viewPosOf(b);
    if (pos < 0)
        return false;
    moveTo(pos, true);
    return true;
}

} // namespace orvik
