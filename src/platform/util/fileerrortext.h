#pragma once

#include <QString>

class QFileDevice;

namespace orvik {

// Why a file could not be read or written, for a user: the system's English
// text ("No space left on device") in a German sentence that says what to do,
// the system's text in brackets.
class FileErrorText
{
public:
    static QString german(const QFileDevice& file);
    static QString german(const QString& systemText);
};

} // namespace orvik
