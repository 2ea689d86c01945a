/*
 * Chooses the user's text by the dynamic type of the error, so a caller can catch std::exception
 * by reference.
 */
#include "platform/util/errortext.h"

#include "platform/util/exception.h"

#include <new>

namespace orvik {

QString ErrorText::of(const std::exception& e)
{
    // message() returns the stored QString directly, without a conversion from the bytes of
    // what().
    if (auto* ours = dynamic_cast<const Exception*>(&e))
        return ours->message();
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("Für diese Aktion reicht der Arbeitsspeicher nicht aus. Die Aktion wurde "
                              "abgebrochen; schließen Sie andere Programme oder wählen Sie weniger Daten aus und "
                              "versuchen Sie es erneut. (std::bad_alloc)");
    return QString::fromUtf8(e.what());
}

} // namespace orvik
