#pragma once

#include "ui/kursplaner/kwgeneraloptstatdlg.h"

class QPlainTextEdit;

namespace orvik {

// The run window of the detailed assignment: its log.
class TKWDetailKZStatDlg : public TKWGeneralOptStatDlg {
    Q_OBJECT
public:
    explicit TKWDetailKZStatDlg(QWidget* owner = nullptr);

    void NewLine(const QString& s) override { LogZeile(s, true); }

    QPlainTextEdit* memo = nullptr;
};

} // namespace orvik
