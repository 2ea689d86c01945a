#pragma once

#include "domain/fieldsource.h"

#include <QVariantMap>

#include <utility>

namespace orvik {

// A field source over a plain map, for rows built in code.
class TMapFieldSource : public TFieldSource
{
public:
    TMapFieldSource() = default;
    explicit TMapFieldSource(QVariantMap fields, bool open = true)
        : fields(std::move(fields)), open(open)
    {
    }

    bool isOpen() const override { return open; }
    QVariant value(const QString& field) const override { return fields.value(field); }

    QVariantMap fields;
    bool open = true;
};

} // namespace orvik
