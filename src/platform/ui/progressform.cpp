/*
 * Shows a small tool window with a text and a bar from 0 to 100 while a long task runs. The task
 * calls step() with the index of its current piece, which becomes a bar position. Pending events
 * then run and the window repaints, all inside the caller's own loop and without a second thread.
 */
#include "platform/ui/progressform.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace orvik {

TProgressForm::TProgressForm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Bitte warten..."));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    LabelText = new QLabel(this);
    LabelText->setObjectName(QStringLiteral("LabelText"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(15);
    layout->addWidget(LabelText);
    layout->addStretch();
    layout->addWidget(ProgressBar);
    resize(400, 110);
}

int TProgressForm::StepPosition(int barMaximum, int cMaxValue, int cCurrentValue)
{
    // No pieces means no divisor, so the bar goes to 0.
    if (cMaxValue == 0)
        return 0;
    // The index counts from 0, so the last piece fills the bar: with maximum 100 and 8 pieces,
    // index 0 gives 12.5 and thus 12, index 7 gives 100.
    return int(std::nearbyint(double(barMaximum) / cMaxValue * (cCurrentValue + 1)));
}

void TProgressForm::step(int cMaxValue, int cCurrentValue)
{
    ProgressBar->setValue(StepPosition(ProgressBar->maximum(), cMaxValue, cCurrentValue));
    QApplication::processEvents();
    ProgressBar->repaint();
    repaint();
}

void TProgressForm::showEvent(QShowEvent* event)
{
    // centred on the owner
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area = owner ? owner->frameGeometry() : QRect();
    if (area.isNull() && QGuiApplication::primaryScreen())
        area = QGuiApplication::primaryScreen()->availableGeometry();
    move(area.center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace orvik
