/*
 * Shows the message boxes of the server dialogs, or calls a replacement if one has been set. Both
 * replacements live in one static Presenters object and stay in force until an empty function is
 * set.
 */
#include "ui/server/serverdialogmessages.h"

#include <QMessageBox>

namespace orvik {

namespace {
// What tests put in place of the real boxes.
struct Presenters {
    TServerDialogMessages::Warning warning;
    TServerDialogMessages::Question question;
};
Presenters& presenters()
{
    static Presenters p;
    return p;
}
} // namespace

void TServerDialogMessages::warning(QWidget* parent, const QString& title, const QString& text)
{
    if (presenters().warning) {
        presenters().warning(parent, title, text);
        return;
    }
    QMessageBox::warning(parent, title, text);
}

bool TServerDialogMessages::question(QWidget* parent, const QString& text)
{
    if (presenters().question)
        return presenters().question(parent, text);
    // Closing the box with Escape yields No, so only an explicit Yes returns true.
    return QMessageBox::warning(parent, QStringLiteral("Warnung"), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void TServerDialogMessages::SetWarning(Warning w)
{
    presenters().warning = std::move(w);
}

void TServerDialogMessages::SetQuestion(Question q)
{
    presenters().question = std::move(q);
}

} // namespace orvik
