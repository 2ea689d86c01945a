#pragma once

#include "platform/dataset/field.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace orvik {

class FilterExpression;

enum DatasetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields, dsFilter };

// Options of locate(): case-insensitive text comparison, and partial key
// (a text value matches a field that begins with it).
enum LocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using LocateOptions = int;

using Bookmark = quint64; // 0 = none

// Dataset: a cursor over rows held in memory, with the edit state machine,
// events, filters, ranges, master/detail, calculated and lookup fields.
//
// The layer: SqlDataset reads a query or table of a Qt Sql connection and
// writes every posted row at once by its key (bound values only);
// MemoryTable holds rows of fields defined at run time; SqlScriptRunner runs
// multi-statement scripts statement by statement with an error handler;
// Transaction is the unit of work (rolls back unless committed);
// DatasetModel shows a dataset in Qt views. Use: declare calculated and
// lookup fields (addCalcField, addLookupField) and settings of stored fields
// (addDataField(...).setRequired, setRange, setDisplayFormat, onValidate,
// onChange, onGetText), then open(). Navigate with first/next/prior/last,
// eof/bof, recNo/recordCount, locate(fields, values, options) (hashed per
// key set, so it may be called in loops) and bookmarks. Change rows with
// edit()/insert()/append(), Field::setValue, then post() or cancel(); and
// remove(). Each step fires the before/after handlers (std::function
// members); a handler throws DatasetError to refuse with a message or
// AbortOperation to stop silently, and the dataset keeps its state and
// buffer: a failing post leaves it in edit/insert state with the row
// intact. Views follow the Qt signals; disableControls()/enableControls()
// suspend them and the details of a master/detail link, which follow their
// master only when its key values change. Field lists are ";"-separated
// names, compared without regard to case. Use a dataset in one thread.
class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(QObject* parent = nullptr);
    ~Dataset() override;

    // --- open / close
    void open();
    void close();
    bool isActive() const { return m_state != dsInactive; }
    void setActive(bool active) { active ? open() : close(); }
    // Re-reads the rows (posting a pending edit first) and keeps the current
    // row where it can be found again by its key fields.
    void refresh();

    // --- fields
    int fieldCount() const { return int(m_fields.size()); }
    Field& field(int index) const { return *m_fields[size_t(index)]; }
    Field* findField(const QString& name) const;
    Field& fieldByName(const QString& name) const; // throws when missing
    QVariant value(const QString& name) const { return fieldByName(name).value(); }
    void setValue(const QString& name, const QVariant& v) { fieldByName(name).setValue(v); }
    // Declares a stored field (type Unknown: taken from the storage at open).
    Field& addDataField(const QString& name, QMetaType::Type type = QMetaType::UnknownType, int size = 0);
    Field& addCalcField(const QString& name, QMetaType::Type type = QMetaType::QString);
    Field& addLookupField(const QString& name, Dataset* source, const QString& sourceKeys,
                          const QString& resultField, const QString& keyFields,
                          QMetaType::Type type = QMetaType::QString);
    // Key fields identify a row (updates, deletes, refresh positioning).
    QStringList keyFields() const { return m_keyFields; }
    void setKeyFields(const QString& fields);

    // --- navigation
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_view.empty(); }
    int recordCount() const { return int(m_view.size()); }
    int recNo() const { return m_view.empty() ? 0 : m_cur + 1; } // 1-based
    void setRecNo(int recNo);
    bool locate(const QString& fields, const QVariantList& values, LocateOptions options = 0);
    bool locate(const QString& field, const QVariant& value, LocateOptions options = 0)
    {
        return locate(field, QVariantList{value}, options);
    }
    // Value(s) of resultFields in the first row whose fields equal values,
    // without moving; null when there is none (a list for several fields).
    QVariant lookup(const QString& fields, const QVariantList& values, const QString& resultFields);
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    // Moves to the bookmarked row; false when it is no longer visible.
    bool gotoBookmark(Bookmark b);

    // --- editing
    DatasetState state() const { return m_stateOverride != dsInactive ? m_stateOverride : m_state; }
    bool isEditing() const { return m_state == dsEdit || m_state == dsInsert; }
    bool isModified() const { return m_modified; }
    bool canModify() const { return !m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void remove(); // Delete
    // Posts a pending change when modified, cancels an unmodified one.
    void checkBrowseMode();
    // append(), the values in the order of the stored fields, post().
    void appendRecord(const QVariantList& values);

    // --- restrictions
    // Filter: expression ("Fach = 'D' and Halbjahr > 2") and/or the row
    // callback; both apply while filtered is true.
    void setFilter(const QString& expression);
    QString filter() const { return m_filterText; }
    void setFiltered(bool filtered);
    bool isFiltered() const { return m_filtered; }
    void setFilterCaseInsensitive(bool ci);
    std::function<bool(Dataset&)> onFilterRecord;
    // Re-applies filter, range and master link (after onFilterRecord's
    // inputs changed).
    void refilter();
    // Range on fields: rows with low <= (fields) <= high, compared field by
    // field in order.
    void setRange(const QString& fields, const QVariantList& low, const QVariantList& high);
    void cancelRange();
    // Master/detail: only rows whose detailFields equal the master's current
    // masterFields; a new row gets those values. Follows the master's moves.
    void setMaster(Dataset* master, const QString& masterFields, const QString& detailFields);
    void setMasterEnabled(bool enabled);
    bool masterEnabled() const { return m_masterEnabled; }
    Dataset* master() const { return m_master; }
    // Client-side order ("Nachname;Vorname", a field may end with " DESC").
    void setIndexFieldNames(const QString& fields, bool caseInsensitive = false);
    QString indexFieldNames() const { return m_sortText; }

    // --- client constraints, checked at post (expression over the row)
    void addConstraint(const QString& expression, const QString& message);
    void clearConstraints();

    // --- views
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Reads the value of a field in view row `row` (0-based) without moving
    // (grids); calculated and lookup fields are computed for that row.
    QVariant valueAt(int row, int fieldIndex);
    QString displayTextAt(int row, int fieldIndex);
    // Runs fn with the row `row` as the active buffer (reads only).
    void withRow(int row, const std::function<void()>& fn);

    // --- events
    std::function<void(Dataset&)> beforeOpen, afterOpen, beforeClose, afterClose;
    std::function<void(Dataset&)> beforeInsert, afterInsert, onNewRecord;
    std::function<void(Dataset&)> beforeEdit, afterEdit;
    std::function<void(Dataset&)> beforePost, afterPost;
    std::function<void(Dataset&)> beforeCancel, afterCancel;
    std::function<void(Dataset&)> beforeDelete, afterDelete;
    std::function<void(Dataset&)> beforeScroll, afterScroll;
    std::function<void(Dataset&)> beforeRefresh, afterRefresh;
    std::function<void(Dataset&)> onCalcFields;

    // Invalidates cached calculated values (e.g. after a lookup source changed).
    void recalc();

signals:
    // Current row changed or its values changed (field == nullptr), or one
    // field of the active buffer changed.
    void dataChange(orvik::Field* field);
    void stateChange();
    // Structural notifications for item models (row indexes of the view).
    void rowsAboutToBeInserted(int row);
    void rowsInserted(int row);
    void rowsAboutToBeRemoved(int row);
    void rowsRemoved(int row);
    void rowChanged(int row);
    void aboutToReset();
    void resetDone();
    // Rows were read, changed, added or removed (for dependents: lookups).
    void contentChanged();

protected:
    struct Row {
        Bookmark id = 0;
        std::vector<QVariant> v;
        quint64 calcGen = 0;
    };

    // Storage back end.
    // Defines the stored fields (storageField) and fills the rows (addLoadedRow).
    virtual void doOpen() = 0;
    virtual void doClose() {}
    // Runs before every open; the default fires beforeOpen.
    virtual void doBeforeOpen();
    // False for storage that has nothing to re-read (refresh re-applies
    // filter, range and order instead).
    virtual bool reloadsOnRefresh() const { return true; }
    // Fields that find a row again after a refresh (default: keyFields()).
    virtual QStringList identityFields() { return m_keyFields; }
    virtual void doInsertRow(std::vector<QVariant>& values, const std::vector<bool>& assigned) = 0;
    virtual void doUpdateRow(const std::vector<QVariant>& oldValues, std::vector<QVariant>& values,
                             const std::vector<bool>& changed) = 0;
    virtual void doDeleteRow(const std::vector<QVariant>& values) = 0;

    // For back ends: the field of a storage column (created when missing).
    Field& storageField(const QString& name, QMetaType::Type type, int size = 0);
    // For back ends: add a row read from storage (indexed by field index).
    void addLoadedRow(std::vector<QVariant> values);
    // Removes fields (only while inactive); pred decides per field.
    void removeFields(const std::function<bool(const Field&)>& pred);
    // Trailing blanks of text are trimmed / empty text is stored as NULL.
    bool m_trimStrings = false;
    bool m_emptyAsNull = false;

private:
    friend class Field;

    const std::vector<QVariant>* readBuffer() const;
    void fieldValueChanged(Field& f);
    void setBufferValue(Field& f, const QVariant& v);

    void clearRows();
    void rebuildView(Bookmark keep);
    bool rowPasses(Row& r);
    void sortRows();
    void placeSorted(Row* r);
    void calcRow(Row& r);
    void calcBuffer();
    void computeCalc(std::vector<QVariant>& buf);
    QStringList splitFields(const QString& fields) const;
    std::vector<int> fieldIndexes(const QStringList& names) const;
    QString keyOf(const std::vector<QVariant>& buf, const std::vector<int>& idx, bool ci) const;
    QString keyOfValues(const QVariantList& values, const std::vector<int>& idx, bool ci) const;
    int findInView(const std::vector<int>& idx, const QVariantList& values, LocateOptions options);
    void moveTo(int pos, bool fireScroll);
    void setState(DatasetState s);
    void notifyData(Field* f);
    void invalidateIndexes(bool structural);
    void masterMoved();
    void checkActive() const;
    void runHandler(const std::function<void(Dataset&)>& h) { if (h) h(*this); }
    void insertRowAt(bool appendAtEnd);
    QString currentMasterKey();
    Row* currentRow() const { return m_view.empty() ? nullptr : m_view[size_t(m_cur)]; }
    void checkRequiredAndConstraints();
    int viewPosOf(Bookmark b) const;
    void removeViewRow(int pos);
    void beginReset();
    void endReset();
    void contentWasChanged();
    void lookupSourceChanged();
    void applyRestrictions();
    void fireScroll(const std::function<void()>& move);

    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, Field*> m_fieldByName;
    QStringList m_keyFields;

    std::vector<std::unique_ptr<Row>> m_rows; // all loaded rows, in order
    std::vector<Row*> m_view;                 // visible rows
    Bookmark m_nextId = 1;
    int m_cur = 0;
    bool m_eof = true;
    bool m_bof = true;

    DatasetState m_state = dsInactive;
    DatasetState m_stateOverride = dsInactive;
    bool m_readOnly = false;
    bool m_modified = false;
    std::vector<QVariant> m_buffer;
    std::vector<QVariant> m_oldBuffer;
    std::vector<bool> m_assigned;
    Row* m_insertedRow = nullptr;
    const std::vector<QVariant>* m_readOverride = nullptr;
    std::vector<QVariant>* m_calcTarget = nullptr;

    // restrictions
    QString m_filterText;
    std::unique_ptr<FilterExpression> m_filterExpr;
    bool m_filtered = false;
    bool m_filterCi = false;
    std::vector<int> m_rangeIdx;
    QVariantList m_rangeLow, m_rangeHigh;
    Dataset* m_master = nullptr;
    std::vector<Dataset*> m_details;
    std::vector<Dataset*> m_lookupSources;
    std::vector<Dataset*> m_lookupDependents;
    bool m_masterEnabled = true;
    std::vector<int> m_masterIdx;
    QStringList m_masterFieldNames;
    QStringList m_detailNames;
    std::vector<int> m_detailIdx;
    QString m_sortText;
    std::vector<std::pair<int, bool>> m_sort; // field, descending
    bool m_sortCi = false;

    struct Constraint {
        std::shared_ptr<FilterExpression> expr;
        QString message;
    };
    std::vector<Constraint> m_constraints;

    quint64 m_calcGen = 1;
    bool m_hasCalc = false;

    // locate indexes: key fields (+ci) -> normalised key -> first view position
    struct LocateIndex {
        std::vector<int> idx;
        bool ci;
        QHash<QString, int> pos;
    };
    std::vector<LocateIndex> m_indexes;
    // detail index over all rows by detail fields
    QHash<QString, std::vector<Row*>> m_detailHash;
    bool m_detailHashValid = false;

    int m_disableCount = 0;
    bool m_pendingNotify = false;
    QString m_masterKey; // master key the view was built for
};

} // namespace orvik
