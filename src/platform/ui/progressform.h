#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace orvik {

// The progress window of long conversions ("Bitte warten..."): a text and a
// bar, moved on with step().
class TProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* owner = nullptr);

    // bar position := bar maximum / cMaxValue * (cCurrentValue + 1), rounded
    // half to even; then pending events run and the window repaints
    void step(int cMaxValue, int cCurrentValue);

    static int StepPosition(int barMaximum, int cMaxValue, int cCurrentValue);

    QLabel* LabelText;
    QProgressBar* ProgressBar;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace orvik
