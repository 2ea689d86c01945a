#include "ui/kursplaner/kwgeneraloptstatdlg.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik {

TKWGeneralOptStatDlg::TKWGeneralOptStatDlg(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("allgemeiner Optimierungs-Status-Dialog"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    auto* l = new QVBoxLayout(this);
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    l->addStretch();
    l->addWidget(CancelButton, 0, Qt::AlignHCenter);
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        CancelButton->setEnabled(false);
        m_abgebrochen = true;
    });
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, [this] { Aktualisieren(); });
}

TKWGeneralOptStatDlg::~TKWGeneralOptStatDlg()
{
    m_abgebrochen = true;
    WarteAufWorker(-1);
}

bool TKWGeneralOptStatDlg::WarteAufWorker(int ms)
{
    if (!m_thread)
        return true;
    return ms < 0 ? m_thread->wait() : m_thread->wait(QDeadlineTimer(ms));
}

void TKWGeneralOptStatDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (procaufgerufen || !CallBackProc)
        return;
    procaufgerufen = true;
    Timer->start();
    m_thread = QThread::create([this] { CallBackProc(*this); });
    m_thread->setParent(this);
    m_thread->start();
}

void TKWGeneralOptStatDlg::Finished()
{
    QMetaObject::invokeMethod(this, [this] { FinishedImFenster(); }, Qt::QueuedConnection);
}

void TKWGeneralOptStatDlg::FinishedImFenster()
{
    m_abgebrochen = true;
    close();
}

void TKWGeneralOptStatDlg::closeEvent(QCloseEvent* e)
{
    if (!m_abgebrochen) {
        e->ignore();
        return;
    }
    Timer->stop();
    QDialog::closeEvent(e);
}

void TKWGeneralOptStatDlg::reject()
{
    // Escape closes only a cancelled run.
    if (m_abgebrochen)
        QDialog::reject();
}

} // namespace orvik
