#pragma once

#include "platform/dataset/dataset.h"
#include "platform/ui/fieldbinding.h"
#include "platform/ui/locatetarget.h"

#include <QPointer>

namespace orvik {

class Field;

// A control's link to one field of a dataset: follows the dataset's row and
// field changes and asks for pending values before the dataset posts.
class DatasetFieldBinding : public FieldBinding {
    Q_OBJECT
public:
    DatasetFieldBinding(Dataset* dataset, const QString& fieldName, QObject* parent = nullptr);

    bool hasField() const override;
    QVariant value() const override;
    void setValue(const QVariant& value) override;
    bool canModify() const override;
    bool edit() override;
    QString displayText() const override;

    Dataset* dataset() const { return m_ds; }
    Field* field() const;
    const QString& fieldName() const { return m_name; }

private:
    QPointer<Dataset> m_ds;
    QString m_name;
};

// A search edit's view of a dataset: partial locate over its fields.
class DatasetLocateTarget : public LocateTarget {
    Q_OBJECT
public:
    explicit DatasetLocateTarget(Dataset* dataset, QObject* parent = nullptr);
    bool isOpen() const override;
    bool locatePartial(const QString& fields, const QString& text, bool caseSensitive) override;

private:
    QPointer<Dataset> m_ds;
};

} // namespace orvik
