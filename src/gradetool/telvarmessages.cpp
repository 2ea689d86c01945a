/*
 * Shows messages in a modal box by default, behind a function object that callers can exchange.
 */
#include "gradetool/telvarmessages.h"

#include <QMessageBox>

namespace orvik {

namespace {
bool systemBox(TelvarMessages::Kind kind, const QString& text)
{
    QMessageBox box;
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowTitle(QString());
    box.setText(text);
    switch (kind) {
    case TelvarMessages::Information: box.setIcon(QMessageBox::Information); break;
    case TelvarMessages::Warning: box.setIcon(QMessageBox::Warning); break;
    case TelvarMessages::Error: box.setIcon(QMessageBox::Critical); break;
    case TelvarMessages::Question:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Anything but Yes, including closing the box, counts as No.
        return box.exec() == QMessageBox::Yes;
    }
    box.exec();
    return true;
}
} // namespace

TelvarMessages::Presenter& TelvarMessages::presenter()
{
    // Created on the first call; the returned reference lets an assignment replace it for all
    // later `show()` calls.
    static Presenter p = systemBox;
    return p;
}

} // namespace orvik
