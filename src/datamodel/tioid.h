/*
 * Wraps a 64-bit id with a separate null flag, so that null and 0 stay different values, and
 * converts it to and from text and QVariant.
 */
#pragma once

#include <QString>
#include <QVariant>

namespace orvik {

// Integer object identifier that may be null.
class TtiOID {
public:
    TtiOID() = default;
    explicit TtiOID(qint64 value) : m_value(value), m_null(false) {}

    bool IsNull() const { return m_null; }
    // The value is zeroed too because equality compares both fields; a leftover 5 would make two
    // null ids differ.
    void SetToNull() { m_value = 0; m_null = true; }
    qint64 AsInteger() const { return m_value; }
    void SetAsInteger(qint64 value) { m_value = value; m_null = false; }
    QString AsString() const { return m_null ? QString() : QString::number(m_value); }
    void Assign(const TtiOID& other) { *this = other; }
    // Null or 0: refers to nothing.
    bool IsNullOrZero() const { return m_null || m_value == 0; }
    // A typed NULL for a null identifier.
    QVariant AsVariant() const { return m_null ? QVariant(QMetaType::fromType<qint64>()) : QVariant(m_value); }
    // A variant that is not null but cannot be read as a number gives the id 0, not a null one.
    static TtiOID FromVariant(const QVariant& v) { return v.isNull() ? TtiOID() : TtiOID(v.toLongLong()); }

    bool operator==(const TtiOID& o) const { return m_null == o.m_null && m_value == o.m_value; }
    bool operator!=(const TtiOID& o) const { return !(*this == o); }

private:
    qint64 m_value = 0;
    bool m_null = true;
};

} // namespace orvik
