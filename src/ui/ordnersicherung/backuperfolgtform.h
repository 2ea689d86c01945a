#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace orvik {

// The waiting window of a restore of the administration database: always on
// top, centred on its owner, "Bitte warten..." and "Abbrechen", which only
// closes it.
class TBackupErfolgtForm : public QDialog {
    Q_OBJECT
public:
    explicit TBackupErfolgtForm(QWidget* owner = nullptr);

    QLabel* lblText;
    QPushButton* btnAbbrechen;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace orvik
