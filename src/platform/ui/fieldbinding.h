#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace orvik {

// The link of a data-aware control to one field of a dataset. The dataset
// layer supplies an adapter; controls only read and write through it.
class FieldBinding : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // true while the field exists in an open dataset
    virtual bool hasField() const = 0;
    // the field's value; a null QVariant for a null field
    virtual QVariant value() const = 0;
    // writes the field (the dataset must be in edit state); may throw
    virtual void setValue(const QVariant& value) = 0;
    // the field may be changed (dataset writable, field not read-only)
    virtual bool canModify() const = 0;
    // puts the dataset into edit state; false when that is refused
    virtual bool edit() = 0;
    // the field's text as it is shown
    virtual QString displayText() const { return value().toString(); }

signals:
    // the field's value changed or the dataset moved to another row
    void dataChanged();
    // the dataset is about to post: controls write their pending value now
    void updateDataRequested();
};

// A field binding over one value held in memory, for forms without a
// dataset and for tests.
class ValueFieldBinding : public FieldBinding {
    Q_OBJECT
public:
    explicit ValueFieldBinding(QVariant value = {}, QObject* parent = nullptr);

    bool hasField() const override { return m_hasField; }
    QVariant value() const override { return m_value; }
    void setValue(const QVariant& value) override;
    bool canModify() const override { return !m_readOnly && m_hasField; }
    bool edit() override;

    // changes the value as the dataset would (tells the controls)
    void assign(const QVariant& value);
    void setHasField(bool hasField);
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isEditing() const { return m_editing; }
    // asks the controls for their pending values, then leaves edit state
    void post();

private:
    QVariant m_value;
    bool m_hasField = true;
    bool m_readOnly = false;
    bool m_editing = false;
};

} // namespace orvik
