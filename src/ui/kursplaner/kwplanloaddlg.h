#pragma once

#include "ui/kursplaner/kwplankontext.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace orvik {

// "Planungsstand laden": copies a saved state back into the year group.
class TKWPlanLoadDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKWPlanLoadDlg(TKWPlanKontext ctx, QWidget* parent = nullptr);

    void FormCreate();
    void OKButtonClick();

    QLabel* WarnLabel;
    QLabel* TextLabel;
    QListWidget* LB;
    QLabel* Fortschritt;
    QPushButton* OKButton;
    QPushButton* AbbrechenButton;
    // The progress texts shown, in order.
    QStringList Schritte;

private:
    void zeige(const QString& schritt);

    TKWPlanKontext m_ctx;
};

} // namespace orvik
