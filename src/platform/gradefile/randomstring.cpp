/*
 * Draws characters independently, so they can repeat; bounded(n) gives an index from 0 to n - 1,
 * and an empty alphabet or a count below 1 gives an empty string.
 */
#include "platform/gradefile/randomstring.h"

#include <QRandomGenerator>

namespace orvik {

QString RandomString(int count, const QString& alphabet)
{
    QString result;
    if (alphabet.isEmpty() || count <= 0)
        return result;
    result.reserve(count);
    // QRandomGenerator::system() reads the operating system's secure source
    for (int i = 0; i < count; ++i)
        result += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return result;
}

} // namespace orvik
