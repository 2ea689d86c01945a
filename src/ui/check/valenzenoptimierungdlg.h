#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace orvik {

class TCheckDM;
class TZeqButtonBan;
class TZeqButtonCheck;

// "Optimierung der Valenzen": checks every pupil with valence
// optimisation; the collective check shows its own result.
class TValenzenOptimierungDlg : public QDialog {
    Q_OBJECT
public:
    explicit TValenzenOptimierungDlg(TCheckDM& check, QWidget* parent = nullptr);

    QLabel* InfoLabel;
    QProgressBar* ProgressBar;
    TZeqButtonBan* CancelButton;
    TZeqButtonCheck* BitBtn1;

    void BitBtn1Click();

private:
    TCheckDM& m_check;
};

} // namespace orvik
