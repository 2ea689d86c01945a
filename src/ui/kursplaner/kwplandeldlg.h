#pragma once

#include "ui/kursplaner/kwplankontext.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace orvik {

// "Planungsstand löschen": drops a saved state; the year group stays open.
class TKWPlanDelDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKWPlanDelDlg(TKWPlanKontext ctx, QWidget* parent = nullptr);

    void FormCreate();
    void DelButtonClick();

    QLabel* InfoLabel;
    QLabel* TextLabel;
    QListWidget* LB;
    QPushButton* DelButton;
    QPushButton* CloseButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TKWPlanKontext m_ctx;
};

} // namespace orvik
