#pragma once

#include <QStringList>

#include "planner/kwoptmonitor.h"

#include <QDialog>
#include <QElapsedTimer>

#include <atomic>
#include <functional>
#include <mutex>

class QLabel;
class QPlainTextEdit;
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
    // After the run reported its end: whether it had been cancelled then (the
    // end itself sets the window's flag so that it may close).
    bool abgebrochen() const override
    {
        return m_endeGemeldet.load() ? m_abbruchBeiEnde.load() : m_abgebrochen.load();
    }
    void Abbrechen() override { m_abgebrochen = true; }
    // Sets the flag and closes the window (in the window's thread).
    void Finished() override;
    // Takes the run's values at the worker's bounded rate (see Erfassen).
    void ProcessMessages() override;
    void ZeigeBeste(int schueler, int wertung) override;
    void ZeigeNichtKompatibel(int anzahl) override;
    // An error that ended the run, shown while the window stays open.
    void Fehler(const QString& s) override;
    // What the run had to bound, shown above the buttons.
    void Hinweis(const QString& s) override;

    bool procaufgerufen = false;
    QPushButton* CancelButton = nullptr;
    QTimer* Timer = nullptr;
    QLabel* HinweisLabel = nullptr;
    // Waits for the worker's thread (tests and shutdown).
    bool WarteAufWorker(int ms);
    bool WorkerLaeuft() const { return m_laeuft.load(); }

protected:
    // The best state and the incompatible pupils as the worker told them.
    struct Beste {
        bool da = false;
        int schueler = 0;
        int wertung = 0;
        int nichtKomp = -1;
        qint64 nachMs = -1;   // when it was found, since the start
    };
    // Milliseconds since the worker started.
    qint64 Verstrichen() const;
    // "h:mm:ss"
    static QString Dauer(qint64 ms);
    Beste BesteStand() const;

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    // Once a second while the window is open, and once more at the end.
    virtual void Aktualisieren() {}
    // In the worker's thread at its polls: copies what the window shows from
    // the run (under the window's lock), so the window never reads the
    // planner while it changes.
    virtual void Erfassen() {}
    // What Finished does in the window's thread.
    virtual void FinishedImFenster();
    // The worker's thread has ended.
    virtual void WorkerBeendet();

    // A value label of the window (parent: parent or the window).
    QLabel* WertLabel(const char* name, const QString& text = QString(), QWidget* parent = nullptr);
    // A read-only log above the buttons, filled through LogZeile.
    QPlainTextEdit* NeuesLogMemo();
    // Appends s as a new line or to the last one; lines are passed to the
    // window in batches, not one event per line.
    void LogZeile(const QString& s, bool neueZeile);

    mutable std::mutex m_lock;

private:
    void LogUebernehmen();

    TWorker CallBackProc;
    std::atomic<bool> m_abgebrochen{false};
    std::atomic<bool> m_endeGemeldet{false};
    std::atomic<bool> m_abbruchBeiEnde{false};
    std::atomic<bool> m_laeuft{false};
    QThread* m_thread = nullptr;
    Beste m_beste;
    QElapsedTimer m_uhr;
    QPlainTextEdit* m_memo = nullptr;
    QList<std::pair<QString, bool>> m_logOffen;
    bool m_logGeplant = false;
    bool m_fehlerOffen = false;
};

} // namespace orvik
