/*
 * Passes error texts to one replaceable handler, held in a function-local static so that it exists
 * at first use; while it is empty, a blocking message box appears instead.
 */
#include "platform/ui/errorbox.h"

#include <QMessageBox>

#include <utility>

namespace orvik {

namespace {
ErrorBoxPresenter& presenter()
{
    static ErrorBoxPresenter p;
    return p;
}
} // namespace

void ShowErrorBox(QWidget* parent, const QString& text)
{
    if (presenter()) {
        presenter()(parent, text);
        return;
    }
    QMessageBox::critical(parent, QStringLiteral("Fehler"), text);
}

ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter p)
{
    return std::exchange(presenter(), std::move(p));
}

} // namespace orvik
