#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace orvik {

// The splash window shown first at start-up; it closes itself 2 s after its
// timer starts, once messages are processed.
class TSimpleLoadScreen : public QWidget {
    Q_OBJECT
public:
    explicit TSimpleLoadScreen(QWidget* parent = nullptr);

    // Sets the version labels (major part of `version`), shows and paints
    // the window at once and starts the timer.
    void Run(const QString& version);

    QLabel* Label1;
    QWidget* Panel;
    QLabel* Image1;
    QLabel* VersionShadowLabel;
    QLabel* VersionLabel;
    QLabel* Label2;
    QTimer* Timer;

private:
    void TimerTimer();
};

} // namespace orvik
