/*
 * Wraps card actions so that anything derived from std::exception ends in an error box and a false
 * result. The program's own Exception supplies its message directly, others their what() text as
 * UTF-8.
 */
#include "ui/kartei/karteifehler.h"

#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"

namespace orvik {

QString KarteiFehlerText(const std::exception& e)
{
    if (const auto* x = dynamic_cast<const Exception*>(&e))
        return x->message();
    return QString::fromUtf8(e.what());
}

bool KarteiAusfuehren(QWidget* parent, const std::function<void()>& aktion)
{
    try {
        aktion();
        return true;
    } catch (const std::exception& e) {
        ShowErrorBox(parent, KarteiFehlerText(e));
    }
    return false;
}

} // namespace orvik
