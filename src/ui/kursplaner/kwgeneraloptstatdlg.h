#pragma once

#include <QStringList>

#include "planner/kwoptmonitor.h"

#include <QDialog>

#include <atomic>
#include <functional>

class QPushButton;
class QThread;
class QTimer;

namespace orvik {

// Base of the modal windows an optimisation runs in: the worker starts in a
// thread of its own when the window is first shown, the window polls its
// values once a second, cancel sets the flag the worker polls, and a close
// is granted only once that flag is set.
class TKWGeneralOptStatDlg : public QDialog, public TKWOptMonitor {
    Q_OBJECT
public:
    using TWorker = std::function<void(TKWOptMonitor&)>;

    explicit TKWGeneralOptStatDlg(QWidget* owner = nullptr);
    ~TKWGeneralOptStatDlg() override;

    void Init(TWorker worker) { CallBackProc = std::move(worker); }

    // Monitor side, called from the worker's thread.
    bool abgebrochen() const override { return m_abgebrochen.load(); }
    void Abbrechen() override { m_abgebrochen = true; }
    // Sets the flag and closes the window (in the window's thread).
    void Finished() override;

    bool procaufgerufen = false;
    QPushButton* CancelButton = nullptr;
    QTimer* Timer = nullptr;
    // Waits for the worker's thread (tests and shutdown).
    bool WarteAufWorker(int ms);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    // Once a second while the window is open.
    virtual void Aktualisieren() {}
    // What Finished does in the window's thread.
    virtual void FinishedImFenster();

private:
    TWorker CallBackProc;
    std::atomic<bool> m_abgebrochen{false};
    QThread* m_thread = nullptr;
};

} // namespace orvik
