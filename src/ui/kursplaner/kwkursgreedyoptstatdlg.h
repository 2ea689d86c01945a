#pragma once

#include "ui/kursplaner/kwgeneraloptstatdlg.h"

class QPlainTextEdit;

namespace orvik {

// The run window of the initial distribution: its log, and after the run
// the final line and an OK button; it stays open until the user presses it.
class TKWKursGreedyOptStatDlg : public TKWGeneralOptStatDlg {
    Q_OBJECT
public:
    explicit TKWKursGreedyOptStatDlg(QWidget* owner = nullptr);

    void NewLine(const QString& s) override { LogZeile(s, true); }
    void AddToLastLine(const QString& s) override { LogZeile(s, false); }

    QPlainTextEdit* memo = nullptr;

protected:
    void FinishedImFenster() override;
    void WorkerBeendet() override;

private:
    bool m_fertig = false;
};

} // namespace orvik
