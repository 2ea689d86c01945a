#include "platform/ui/blankwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <vector>

namespace orvik {

namespace {

TBlankWindow* current = nullptr;

// closed covers are only hidden; they live until the program ends
std::vector<QWidget*>& closedCovers()
{
    static std::vector<QWidget*> covers;
    return covers;
}

void freeCovers()
{
    for (QWidget* w : closedCovers())
        delete w;
    closedCovers().clear();
}

} // namespace

TBlankWindow::TBlankWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    setPalette(pal);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QRect(QPoint(0, 0), screen->geometry().size()));
    if (closedCovers().empty())
        qAddPostRoutine(freeCovers);
    closedCovers().push_back(this);
}

TBlankWindow* TBlankWindow::BlankWindow()
{
    return current;
}

void TBlankWindow::NewShow(bool show)
{
    if (show) {
        if (!current)
            current = new TBlankWindow;
        current->show();
        current->lower();
    } else if (current) {
        current->close();
    }
}

void TBlankWindow::closeEvent(QCloseEvent* event)
{
    if (current == this)
        current = nullptr;
    QWidget::closeEvent(event);
}

void TBlankWindow::changeEvent(QEvent* event)
{
    // activation moves the cover to the bottom without moving or sizing it;
    // the stays-on-bottom hint keeps every other restacking there
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        lower();
    QWidget::changeEvent(event);
}

} // namespace orvik
