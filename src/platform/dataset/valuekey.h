#pragma once

#include <QString>
#include <QVariant>

namespace orvik {

// Comparison and hashing of field values: equal values of compatible types
// (5, 5LL, 5.0, true and 1) give equal keys; NULL sorts first.
class ValueKey {
public:
    static bool isIntegral(int typeId);
    // Text form of a value for hash keys; ci folds the case of text.
    static QString part(const QVariant& v, bool caseInsensitive);
    // -1, 0, 1 for sorting and ranges.
    static int compare(const QVariant& a, const QVariant& b, bool caseInsensitive);
};

} // namespace orvik
