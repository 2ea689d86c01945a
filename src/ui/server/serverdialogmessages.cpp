#include "ui/server/serverdialogmessages.h"

#include <QMessageBox>

namespace orvik {

namespace {
TServerDialogMessages::Warning& warningPresenter()
{
    static TServerDialogMessages::Warning w;
    return w;
}
TServerDialogMessages::Question& questionPresenter()
{
    static TServerDialogMessages::Question q;
    return q;
}
} // namespace

void TServerDialogMessages::warning(QWidget* parent, const QString& title, const QString& text)
{
    if (warningPresenter()) {
        warningPresenter()(parent, title, text);
        return;
    }
    QMessageBox::warning(parent, title, text);
}

bool TServerDialogMessages::question(QWidget* parent, const QString& text)
{
    if (questionPresenter())
        return questionPresenter()(parent, text);
    return QMessageBox::warning(parent, QStringLiteral("Warnung"), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void TServerDialogMessages::SetWarning(Warning w)
{
    warningPresenter() = std::move(w);
}

void TServerDialogMessages::SetQuestion(Question q)
{
    questionPresenter() = std::move(q);
}

} // namespace orvik
