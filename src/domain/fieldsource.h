#pragma once

#include <QString>
#include <QVariant>

namespace orvik {

// Read-only view of the current row of a dataset: field name -> value.
class TFieldSource
{
public:
    virtual ~TFieldSource() = default;
    virtual bool isOpen() const = 0;
    // a null QVariant for a null field or an unknown name
    virtual QVariant value(const QString& field) const = 0;
};

} // namespace orvik
