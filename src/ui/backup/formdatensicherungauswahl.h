#pragma once

#include "data/datensicherungdm.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace orvik {

// Which parts a backup writes: year group, archive, planning states, exam
// plan. Planning states and exam plan always bring the year group along.
class TFormDatensicherungAuswahl : public QDialog {
    Q_OBJECT
public:
    explicit TFormDatensicherungAuswahl(QWidget* parent = nullptr);

    // The checked items (filled when the dialog closes with OK).
    TBackupTypeSet BackUpType() const;
    void setBackUpType(const TBackupTypeSet& auswahl);

    QGroupBox* chkGroupBox;
    QList<QCheckBox*> Items; // in TBackupType order
    QPushButton* btnOk;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void enforceRule();

    bool m_setting = false;
};

} // namespace orvik
