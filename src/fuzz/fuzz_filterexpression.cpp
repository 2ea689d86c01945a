// Filter expressions of the dataset layer, parsed and evaluated on one row.
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/filterexpression.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        orvik::FilterExpression e(text);
        // Stands for the data row: the first letter of a field name picks the value, so "name" is
        // null, "zahl" is 42 and "ort" is text. An expression can thus meet a null, a number and a
        // text.
        const auto row = [](const QString& field) -> QVariant {
            if (field.startsWith(u'n'))
                return QVariant();
            if (field.startsWith(u'z'))
                return 42;
            return QStringLiteral("Müller");
        };
        e.matches(row, false);
        e.matches(row, true);
    } catch (const orvik::DatasetError&) {
    }
    return 0;
}
