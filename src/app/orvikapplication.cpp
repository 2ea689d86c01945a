#include "orvikapplication.h"

#include "check/checkdm.h"
#include "rules/echeck.h"
#include "ui/main/kopfform.h"

namespace orvik {

TOrvikApplication::TOrvikApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TOrvikApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        HandleException(e);
    }
    return false;
}

void TOrvikApplication::HandleException(const std::exception& e)
{
    if (dynamic_cast<const ECheck*>(&e) || dynamic_cast<const ESilentAbort*>(&e))
        return;
    if (auto* ex = dynamic_cast<const Exception*>(&e))
        TKopfForm::ApplicationEvents1Exception(ex->message());
    else
        TKopfForm::ApplicationEvents1Exception(QString::fromUtf8(e.what()));
}

} // namespace orvik
