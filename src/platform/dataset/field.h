#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace orvik {

class Dataset;

// One column of a dataset: a stored data field, a calculated field (filled
// by the dataset's onCalcFields handler) or a lookup field (read from
// another dataset by key). A field always reads the dataset's active
// buffer: the edit buffer while editing, else the current row.
class Field {
public:
    enum Kind { Data, Calculated, Lookup };

    Field(Dataset* dataset, const QString& name, Kind kind, QMetaType::Type type);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Dataset& dataset() const { return *m_dataset; }
    const QString& name() const { return m_name; }
    Kind kind() const { return m_kind; }
    bool isStored() const { return m_kind == Data; }
    // Created by the storage at open (not declared by the program).
    bool isAutoCreated() const { return m_auto; }
    int index() const { return m_index; }

    QMetaType::Type type() const { return m_type; }
    void setType(QMetaType::Type t) { m_type = t; }
    int size() const { return m_size; }
    void setSize(int size) { m_size = size; }

    // Value of the active buffer (null QVariant for NULL).
    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    int asInt() const;
    qlonglong asLongLong() const;
    double asDouble() const;
    bool asBool() const;
    QDate asDate() const;
    QDateTime asDateTime() const;

    // Sets the value of the edit buffer (dataset in edit or insert state, or
    // a calculated field while the dataset calculates). Runs onValidate
    // (which may throw to refuse), checks the range, stores, then onChange.
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }

    // Text for display (onGetText, else the display format) and for editing.
    QString displayText() const;
    QString editText() const;

    // Value before the current edit began (the stored row's value).
    QVariant oldValue() const;

    // Settings.
    QString displayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void setDisplayLabel(const QString& label) { m_label = label; }
    QString displayFormat() const { return m_displayFormat; }
    // Delphi-style masks: "00", "0.0", "00.00", "000" for numbers,
    // "dd/mm/yyyy", "hh:nn" for dates and times.
    void setDisplayFormat(const QString& format) { m_displayFormat = format; }
    bool isRequired() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    bool isReadOnly() const { return m_readOnly || m_kind != Data; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Width in characters for lists and printouts: the set width, else the
    // size of a sized text field, else 10.
    int displayWidth() const
    {
        if (m_displayWidth >= 0)
            return m_displayWidth;
        return (m_type == QMetaType::QString || m_type == QMetaType::QByteArray) && m_size > 0 ? m_size : 10;
    }
    void setDisplayWidth(int width) { m_displayWidth = width; }
    void setRange(std::optional<double> minValue, std::optional<double> maxValue)
    {
        m_min = minValue;
        m_max = maxValue;
    }
    std::optional<double> minValue() const { return m_min; }
    std::optional<double> maxValue() const { return m_max; }

    // Lookup definition: the value of resultField in the first row of
    // source whose sourceKeys equal this row's keyFields (";"-separated).
    void setLookup(Dataset* source, const QString& sourceKeys, const QString& resultField, const QString& keyFields);
    Dataset* lookupDataset() const { return m_lookupSource; }
    const QStringList& lookupKeyFields() const { return m_keyFields; }
    const QStringList& lookupSourceKeys() const { return m_sourceKeys; }
    const QString& lookupResultField() const { return m_resultField; }

    // Events. onValidate sees the new value through value(); throwing refuses it.
    std::function<void(Field&)> onChange;
    std::function<void(Field&)> onValidate;
    std::function<QString(const Field&, bool forDisplay)> onGetText;

    // Converts v to this field's type (null stays null); used for stored values.
    QVariant coerce(const QVariant& v) const;
    // Formats a value with a display format ("" formats plainly).
    static QString formatValue(const QVariant& v, const QString& format);

private:
    friend class Dataset;
    void checkRange(const QVariant& v) const;

    Dataset* m_dataset;
    QString m_name;
    Kind m_kind;
    QMetaType::Type m_type;
    int m_index = -1;
    int m_size = 0;
    QString m_label;
    QString m_displayFormat;
    bool m_required = false;
    bool m_readOnly = false;
    bool m_visible = true;
    int m_displayWidth = -1;
    std::optional<double> m_min;
    std::optional<double> m_max;
    Dataset* m_lookupSource = nullptr;
    QStringList m_keyFields;
    QStringList m_sourceKeys;
    QString m_resultField;
    // While onValidate runs, value() shows the proposed value.
    bool m_auto = false;
    bool m_validating = false;
    QVariant m_proposed;
};

} // namespace orvik
