/*
 * Shows user messages as modal boxes that differ in icon and caption, errors having the fixed
 * caption "Fehler".
 */
#include "ui/login/messageboxmessages.h"
#include "ui/main/dialogparent.h"

#include <QApplication>
#include <QMessageBox>

namespace orvik {

namespace {

// Blocks until the box is closed. The parent is fetched anew for each message, and the box stays
// on top, as the login dialogs do.
void show(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, TDialogParent::Get());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace

void TMessageBoxMessages::ShowInformation(const QString& caption, const QString& text)
{
    show(QMessageBox::Information, caption, text);
}

void TMessageBoxMessages::ShowWarning(const QString& caption, const QString& text)
{
    show(QMessageBox::Warning, caption, text);
}

void TMessageBoxMessages::ShowError(const QString& text)
{
    show(QMessageBox::Critical, QStringLiteral("Fehler"), text);
}

} // namespace orvik
