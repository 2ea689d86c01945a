#pragma once

#include <QString>

namespace orvik {

// libxml2's own texts that say nothing to a user ("Internal error: …",
// "Excessive depth in document …", "Memory allocation failed …") wrapped in a
// German sentence that says what failed and what to do; the library's text
// stays in brackets. Other texts come back as they are.
class XmlLibraryText
{
public:
    static QString german(int code, const QString& libraryText);
};

} // namespace orvik
