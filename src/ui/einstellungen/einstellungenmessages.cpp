/*
 * Asks yes-or-no questions, lets the user pick a directory and opens one in the file manager. Each
 * call first looks for a replacement function and uses the real Qt dialog or desktop service only
 * if none is set.
 */
#include "ui/einstellungen/einstellungenmessages.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace orvik {

namespace {
// What tests put in place of the real boxes.
struct Presenters {
    TEinstellungenMessages::Question question;
    TEinstellungenMessages::ChooseDirectory choose;
    TEinstellungenMessages::OpenDirectory open;
};
// The replacements are shared by the whole program and created on first use. They stay in force
// until set again; setting an empty function brings the real box back.
Presenters& presenters()
{
    static Presenters p;
    return p;
}
} // namespace

bool TEinstellungenMessages::question(QWidget* parent, const QString& text, bool warnung)
{
    if (presenters().question)
        return presenters().question(parent, text, warnung);
    QMessageBox box(warnung ? QMessageBox::Warning : QMessageBox::Question, QString(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Set before exec, since changing window flags hides a window that is already shown.
    if (!warnung)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Any result other than Yes counts as a refusal.
    return box.exec() == QMessageBox::Yes;
}

QString TEinstellungenMessages::chooseDirectory(QWidget* parent, const QString& start)
{
    if (presenters().choose)
        return presenters().choose(parent, start);
    // Returns a null string when the user cancels.
    return QFileDialog::getExistingDirectory(parent, QString(), start);
}

void TEinstellungenMessages::openDirectory(const QString& path)
{
    if (presenters().open) {
        presenters().open(path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TEinstellungenMessages::SetQuestion(Question q)
{
    presenters().question = std::move(q);
}

void TEinstellungenMessages::SetChooseDirectory(ChooseDirectory c)
{
    presenters().choose = std::move(c);
}

void TEinstellungenMessages::SetOpenDirectory(OpenDirectory o)
{
    presenters().open = std::move(o);
}

} // namespace orvik
