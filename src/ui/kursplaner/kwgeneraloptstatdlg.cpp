/*
 * Runs an optimisation worker in a thread of its own behind a modal window and keeps the two
 * apart. The worker leaves its figures under m_lock or in atomics, and its calls that touch
 * widgets are queued to the window's thread. Init has to come before the first show, because that
 * show starts the worker, and does so just once. The window closes when the cancel flag is set,
 * the worker has ended and no error box is open; the end report, the thread's end and the closing
 * of an error box each try again.
 */
#include "ui/kursplaner/kwgeneraloptstatdlg.h"

#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik {

TKWGeneralOptStatDlg::TKWGeneralOptStatDlg(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("allgemeiner Optimierungs-Status-Dialog"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* l = new QVBoxLayout(this);
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    l->addStretch();
    HinweisLabel = new QLabel(this);
    HinweisLabel->setObjectName(QStringLiteral("HinweisLabel"));
    HinweisLabel->setWordWrap(true);
    HinweisLabel->hide();
    l->addWidget(HinweisLabel);
    l->addWidget(CancelButton, 0, Qt::AlignHCenter);
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        CancelButton->setEnabled(false);
        m_abgebrochen = true;
        // A run that has ended already (or none) closes at once.
        if (!m_laeuft)
            close();
    });
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, [this] { Aktualisieren(); });
}

TKWGeneralOptStatDlg::~TKWGeneralOptStatDlg()
{
    // The worker holds a reference to this window, so it is told to stop and then awaited without
    // a time limit.
    m_abgebrochen = true;
    WarteAufWorker(-1);
}

bool TKWGeneralOptStatDlg::WarteAufWorker(int ms)
{
    if (!m_thread)
        return true;
    // A negative ms waits without limit; otherwise false means the time ran out with the worker
    // still running.
    return ms < 0 ? m_thread->wait() : m_thread->wait(QDeadlineTimer(ms));
}

void TKWGeneralOptStatDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window that is hidden and shown again gets another show event, which must not start a
    // second worker.
    if (procaufgerufen)
        return;
    procaufgerufen = true;
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect rahmen = frameGeometry();
        rahmen.moveCenter(s->availableGeometry().center());
        move(rahmen.topLeft());
    }
    if (!CallBackProc)
        return;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_uhr.start();
    }
    Timer->start();
    // Set before the thread starts, so that a close in between is already refused.
    m_laeuft = true;
    m_thread = QThread::create([this] {
        // Declared outside the try, so the flag is cleared on every way out, and only after a
        // handler has queued its message.
        struct Ende {
            std::atomic<bool>& laeuft;
            ~Ende() { laeuft = false; }
        } ende{m_laeuft};
        // An error that escapes the worker ends it and is shown; the window
        // then stays open until the user cancels.
        try {
            CallBackProc(*this);
        } catch (const Exception& e) {
            Fehler(e.message());
        } catch (const std::exception& e) {
            Fehler(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            Fehler(QStringLiteral("Unbekannter Fehler in der Optimierung"));
        }
    });
    m_thread->setParent(this);
    connect(m_thread, &QThread::finished, this, [this] { WorkerBeendet(); }, Qt::QueuedConnection);
    m_thread->start();
}

void TKWGeneralOptStatDlg::ProcessMessages()
{
    // The mutex is not recursive and Erfassen runs with it held, so an override must not call
    // Verstrichen or BesteStand.
    std::lock_guard<std::mutex> g(m_lock);
    Erfassen();
}

void TKWGeneralOptStatDlg::ZeigeBeste(int schueler, int wertung)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_beste.da = true;
    m_beste.schueler = schueler;
    m_beste.wertung = wertung;
    m_beste.nachMs = m_uhr.isValid() ? m_uhr.elapsed() : 0;
}

qint64 TKWGeneralOptStatDlg::Verstrichen() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_uhr.isValid() ? m_uhr.elapsed() : 0;
}

QString TKWGeneralOptStatDlg::Dauer(qint64 ms)
{
    // Fractions of a second are cut off: 3725999 ms gives 3725 s and so "1:02:05".
    const qint64 s = ms / 1000;
    return QString::asprintf("%lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
}

void TKWGeneralOptStatDlg::Hinweis(const QString& s)
{
    QMetaObject::invokeMethod(
        this,
        [this, s] {
            HinweisLabel->setText(s);
            HinweisLabel->show();
        },
        Qt::QueuedConnection);
}

void TKWGeneralOptStatDlg::ZeigeNichtKompatibel(int anzahl)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_beste.nichtKomp = anzahl;
}

TKWGeneralOptStatDlg::Beste TKWGeneralOptStatDlg::BesteStand() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_beste;
}

void TKWGeneralOptStatDlg::Fehler(const QString& s)
{
    // The worker does not wait for the box. m_fehlerOffen can be a plain bool because only the
    // window's thread touches it.
    QMetaObject::invokeMethod(
        this,
        [this, s] {
            // The window stays up under the box; an end meanwhile closes it after.
            m_fehlerOffen = true;
            ShowErrorBox(this, s);
            m_fehlerOffen = false;
            if (m_abgebrochen && isVisible())
                close();
        },
        Qt::QueuedConnection);
}

void TKWGeneralOptStatDlg::Finished()
{
    // Only the first call records the cancel state. It is stored before m_endeGemeldet because
    // abgebrochen() reads them the other way round and must not meet the end without its value.
    if (!m_endeGemeldet.load()) {
        m_abbruchBeiEnde = m_abgebrochen.load();
        m_endeGemeldet = true;
    }
    QMetaObject::invokeMethod(this, [this] { FinishedImFenster(); }, Qt::QueuedConnection);
}

void TKWGeneralOptStatDlg::FinishedImFenster()
{
    m_abgebrochen = true;
    // With the worker still on its way out, the window closes when it ends.
    if (!m_laeuft)
        close();
}

void TKWGeneralOptStatDlg::WorkerBeendet()
{
    // Shows the final values before a possible close. After an error without Finished the flag is
    // still unset, so the window stays.
    Aktualisieren();
    if (m_abgebrochen && isVisible())
        close();
}

void TKWGeneralOptStatDlg::closeEvent(QCloseEvent* e)
{
    // Only a cancelled run whose worker has ended lets its window go, so the
    // caller never reads the planner while the worker still changes it.
    if (!m_abgebrochen || m_laeuft || m_fehlerOffen) {
        e->ignore();
        return;
    }
    Timer->stop();
    QDialog::closeEvent(e);
}

void TKWGeneralOptStatDlg::reject()
{
    // Escape closes only a cancelled run.
    if (m_abgebrochen && !m_laeuft && !m_fehlerOffen)
        QDialog::reject();
}

QLabel* TKWGeneralOptStatDlg::WertLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent ? parent : this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPlainTextEdit* TKWGeneralOptStatDlg::NeuesLogMemo()
{
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("memo"));
    m_memo->setReadOnly(true);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_memo, 1);
    resize(460, 320);
    return m_memo;
}

void TKWGeneralOptStatDlg::LogZeile(const QString& s, bool neueZeile)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_logOffen.append({s, neueZeile});
    // One queued call serves all lines that arrive before it runs: 100 quick lines cost one event.
    if (m_logGeplant)
        return;
    m_logGeplant = true;
    QMetaObject::invokeMethod(this, [this] { LogUebernehmen(); }, Qt::QueuedConnection);
}

void TKWGeneralOptStatDlg::LogUebernehmen()
{
    QList<std::pair<QString, bool>> zeilen;
    {
        std::lock_guard<std::mutex> g(m_lock);
        // Taking the lines and clearing m_logGeplant under one lock means a later line queues a
        // new call. The slow text work follows without the lock; without a memo the lines are
        // dropped.
        zeilen.swap(m_logOffen);
        m_logGeplant = false;
    }
    if (!m_memo)
        return;
    for (const auto& [s, neu] : zeilen) {
        // ("Runde 1", true) followed by (".", false) ends as the single line "Runde 1.". The
        // separate cursor leaves the user's own cursor and selection in the memo alone.
        if (neu || m_memo->document()->isEmpty()) {
            m_memo->appendPlainText(s);
        } else {
            QTextCursor c(m_memo->document());
            c.movePosition(QTextCursor::End);
            c.insertText(s);
        }
    }
}

} // namespace orvik
