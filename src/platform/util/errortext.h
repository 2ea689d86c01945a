#pragma once

#include <QString>

#include <exception>

namespace orvik {

// What a user reads for any error: ours as it stands, the library's
// std::bad_alloc in a German sentence, any other one's own text.
class ErrorText
{
public:
    static QString of(const std::exception& e);
};

} // namespace orvik
