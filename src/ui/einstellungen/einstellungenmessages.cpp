#include "ui/einstellungen/einstellungenmessages.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace orvik {

namespace {
TEinstellungenMessages::Question& questionPresenter()
{
    static TEinstellungenMessages::Question q;
    return q;
}
TEinstellungenMessages::ChooseDirectory& choosePresenter()
{
    static TEinstellungenMessages::ChooseDirectory c;
    return c;
}
TEinstellungenMessages::OpenDirectory& openPresenter()
{
    static TEinstellungenMessages::OpenDirectory o;
    return o;
}
} // namespace

bool TEinstellungenMessages::question(QWidget* parent, const QString& text, bool warnung)
{
    if (questionPresenter())
        return questionPresenter()(parent, text, warnung);
    QMessageBox box(warnung ? QMessageBox::Warning : QMessageBox::Question, QString(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    if (!warnung)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec() == QMessageBox::Yes;
}

QString TEinstellungenMessages::chooseDirectory(QWidget* parent, const QString& start)
{
    if (choosePresenter())
        return choosePresenter()(parent, start);
    return QFileDialog::getExistingDirectory(parent, QString(), start);
}

void TEinstellungenMessages::openDirectory(const QString& path)
{
    if (openPresenter()) {
        openPresenter()(path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TEinstellungenMessages::SetQuestion(Question q)
{
    questionPresenter() = std::move(q);
}

void TEinstellungenMessages::SetChooseDirectory(ChooseDirectory c)
{
    choosePresenter() = std::move(c);
}

void TEinstellungenMessages::SetOpenDirectory(OpenDirectory o)
{
    openPresenter() = std::move(o);
}

} // namespace orvik
