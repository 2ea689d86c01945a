#include "platform/util/deutschezeitformate.h"

#include <QByteArray>
#include <QtGlobal>

namespace orvik {

namespace {
bool deutsch(const QByteArray& wert) { return wert.startsWith("de_") || wert == "de"; }
} // namespace

void DeutscheZeitformate()
{
    const QByteArray alle = qgetenv("LC_ALL");
    if (!alle.isEmpty()) {
        if (deutsch(alle))
            return;
        // LC_ALL would hide LC_TIME: its value goes to LANG for the rest
        qputenv("LANG", alle);
        qunsetenv("LC_ALL");
    }
    if (!deutsch(qgetenv("LC_TIME")))
        qputenv("LC_TIME", "de_DE.UTF-8");
}

} // namespace orvik
