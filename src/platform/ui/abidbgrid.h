#pragma once

#include "platform/dataset/dataset.h"
#include "platform/ui/erwdbgrid.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>

class QComboBox;

namespace orvik {

class DatasetModel;
class Field;

// Asked per record: the field does not apply to it (hidden := true).
using TOnIsFieldHiddenEvent = std::function<void(QObject* sender, Field* field, bool& hidden)>;
using TOnFillHiddenEvent = std::function<void(QObject* sender, const QRect& rect, Field* field, bool selected)>;

// The data grid of the school data: the owning window declares per record
// which fields do not apply (drawn as empty grey cells, read-only, without
// their special editor); designed read-only columns can be drawn grey;
// stored codes are drawn with the texts of their combo box; the picture
// freezes while the window is inactive; Tab skips columns that are no tab
// stops.
class TAbiDBGrid : public TErwDBGrid {
    Q_OBJECT
public:
    static const char* const DurcheinanderMessage;
    static const char* const InaktivHinweis;

    explicit TAbiDBGrid(QWidget* parent = nullptr);
    ~TAbiDBGrid() override;

    // Shows the dataset (all visible fields, or the named ones).
    void setDataset(Dataset* dataset, const QStringList& columns = {});
    Dataset* dataset() const;
    DatasetModel* datasetModel() const { return m_model; }

    bool AllowFieldHiding() const { return FAllowFieldHiding; }
    void setAllowFieldHiding(bool on);
    void setOnIsFieldHidden(TOnIsFieldHiddenEvent e);
    void setOnFillHidden(TOnFillHiddenEvent e);
    bool ReadonlyGrey() const { return FReadOnlysGrey; }
    void setReadonlyGrey(bool on);
    QString ObservedFields() const { return FObservedFields; }
    void setObservedFields(const QString& fields) { FObservedFields = fields; }

    // Design state: read-only columns, tab stops, control types
    // ("field;kind;component;flags"; the combo box serves as the component).
    void setColumnReadOnly(int column, bool readOnly);
    bool columnReadOnly(int column) const;
    void setColumnTabStop(int column, bool tabStop);
    bool columnTabStop(int column) const;
    void addControlType(const QString& field, const QString& kind, QComboBox* component, const QString& flags = {});
    QStringList ControlTypes() const { return m_controlTypes; }
    QStringList StandardControlTypes() const { return m_standardControlTypes; }
    QList<Field*> StandardReadOnlys() const { return m_standardReadOnlys; }

    // Records the designed state; from then on every row change re-evaluates
    // the columns. Also run on the first show.
    void Loaded();
    void SetReadOnlyStandard(Field* field, bool readOnly);
    void changeFieldCaption(const QString& caption, int column);
    Field* FieldAtMousePos(int x) const;
    void MakeActPosTop();
    void Activate();
    void Deactivate();
    bool IsFrozen() const { return !SavedDS.isNull(); }

    bool IsFieldHidden(Field* field);
    bool IsFieldHiddenAt(int row, Field* field);
    void UpdateAllColumns();
    // The display text of a cell through its combo box; false without one.
    bool ComboText(Field* field, const QVariant& value, QString& text) const;
    // Number of in-place editor rebuilds (many requests make one).
    int EditorRebuilds() const { return m_editorRebuilds; }
    void RequestEditorRebuild();

    TOnFillHiddenEvent FOnFillHidden;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class AbiGridDelegate;
    QString controlTypeEntry(const QStringList& list, const QString& field) const;
    bool isObserved(const QString& field) const;
    void updateEditOption();
    void rebuildEditor();
    void fieldChanged(Field* f);

    DatasetModel* m_model = nullptr;
    QList<Field*> m_standardReadOnlys;
    QStringList m_standardControlTypes;
    QStringList m_controlTypes;
    std::map<QString, QPointer<QComboBox>> m_components;
    std::map<int, bool> m_designReadOnly;
    std::map<int, bool> m_liveReadOnly;
    std::map<int, bool> m_tabStop;
    bool FAllowFieldHiding = false;
    TOnIsFieldHiddenEvent FOnIsFieldHidden;
    QString FObservedFields;
    bool FReadOnlysGrey = false;
    bool UpdatingAllColumns = false;
    bool KeyDownDoing = false;
    bool PaintSupressed = false;
    bool FreeForUpdateAllColumns = false;
    bool m_rebuildPending = false;
    int m_editorRebuilds = 0;
    QPointer<Dataset> SavedDS;
    QPixmap savedBitmap;
};

} // namespace orvik
