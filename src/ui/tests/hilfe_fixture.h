#pragma once

#include "ui/main/hilfe.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace orvik::testing {

// While it lives, the help shows the repository's pages and records the
// pages asked for instead of starting a browser.
struct HilfeRecorder {
    QStringList seiten;
    HilfeRecorder()
    {
        THilfe::SetVerzeichnis(QStringLiteral(ORVIK_HILFE_DIR));
        THilfe::SetOeffner([this](const QUrl& url) { seiten << QFileInfo(url.toLocalFile()).fileName(); });
    }
    ~HilfeRecorder()
    {
        THilfe::SetOeffner({});
        THilfe::SetVerzeichnis({});
    }
};

} // namespace orvik::testing
