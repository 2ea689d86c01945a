/*
 * Runs one update check at a time and turns its answer into a message, an offer or nothing.
 * CheckForUpdates stores the inputs in members and starts the request; answered reads them back
 * when the result arrives, lets TUpdateCheck::Decide choose the case and opens the update window
 * if the user agrees. Version, school number, counter and dialogs are reached through function
 * members, which the constructor fills with defaults.
 */
#include "ui/update/updatecheckrunner.h"

#include "data/infodm.h"
#include "platform/log/logger.h"
#include "platform/net/updatecheck.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/settings/versionstrings.h"
#include "ui/update/formupdater.h"

#include <QApplication>
#include <QMessageBox>
#include <QUrl>

namespace orvik {

namespace {

const QString kCounter = QStringLiteral("Updatehinweis");

void logFailure(const std::exception& e)
{
    TLogger(QStringLiteral("Update")).warn(QString::fromUtf8(e.what()));
}

} // namespace

TUpdateCheckRunner::TUpdateCheckRunner(QWidget* mainWindow)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_check(new TUpdateCheck(this))
{
    CurrentVersion = [] { return GetExeVersionAsString(true); };
    SchoolNumber = [] { return GetSevranoInfoData().GetSchulNummer(); };
    ZeqGlobalInstallation = [] { return GetSevranoInfoData().IsZeqGlobalInstallation(); };
    // Without a data module the counter reads as 1, the same value that is stored when no update
    // is found, and writes are dropped.
    ReadCounter = [] { return InfoDM() ? InfoDM()->GetAllgInfoInteger(kCounter, 1) : 1; };
    WriteCounter = [](int v) {
        if (InfoDM())
            InfoDM()->SetAllgInfoInteger(kCounter, v);
    };
    Inform = [this](const QString& caption, const QString& text) {
        QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, m_mainWindow);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
    };
    AskYesNo = [this](const QString& text) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Softwareupdate"), text,
                        QMessageBox::Yes | QMessageBox::No, m_mainWindow);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        // Closing the box without an answer counts as No.
        return box.exec() == QMessageBox::Yes;
    };
    connect(m_check, &TUpdateCheck::finished, this,
            [this](const QString& found, const QUrl& address) { answered(found, address.toString()); });
}

bool TUpdateCheckRunner::isRunning() const
{
    return m_check->isRunning();
}

void TUpdateCheckRunner::CheckForUpdates(bool manual)
{
    // A call during a running check is dropped without its own finished signal; the running check
    // keeps its stored inputs.
    if (m_check->isRunning())
        return;
    try {
        m_manual = manual;
        m_current = CurrentVersion();
        m_counter = ReadCounter();
        QString school;
        // The inner try keeps an unreadable school number from stopping the check, while a failure
        // to read the version or counter ends it in the outer handler.
        try {
            school = SchoolNumber();
        } catch (const std::exception&) {
            school = QString(); // "sn=" goes out empty
        }
        m_check->start(Addresses, m_current, school);
    } catch (const std::exception& e) {
        logFailure(e);
        // Emitted here as well, so that a listener waiting for the end of the check is also
        // released when it could not start.
        emit finished();
    }
}

void TUpdateCheckRunner::answered(const QString& found, const QString& downloadAddress)
{
    // Exceptions from the hooks are caught here because they must not pass through Qt's signal
    // delivery. After logging, control still reaches the finished signal below.
    try {
        const TUpdateDecision d = TUpdateCheck::Decide(found, m_current, m_manual, m_counter, ZeqGlobalInstallation());
        switch (d.kind) {
        case TUpdateDecision::KeineUpdates:
            // An automatic check stays silent here, but the counter goes back to 1 in both modes.
            if (m_manual)
                Inform(QStringLiteral("Softwareupdate"), QStringLiteral("Es wurden keine neuen Updates gefunden."));
            WriteCounter(1);
            break;
        case TUpdateDecision::ZeqInstaller:
            Inform(QString(), QStringLiteral("Es ist eine neue Sevrano Version vorhanden. Bitte starten Sie den "
                                             "Zeq-Installer, um das Update durchzuführen."));
            break;
        case TUpdateDecision::Angebot:
            if (AskYesNo(QStringLiteral("Es ist eine neue Sevrano Version vorhanden. \r\nAktuelle Version:  ") + m_current
                         + QStringLiteral("\r\n") + QStringLiteral("Neue Version:      ") + found + QStringLiteral("\r\n")
                         + QStringLiteral("Möchten Sie diese herunterladen und die Installation starten?"))) {
                m_form = new TFormUpdater(m_mainWindow, Addresses);
                // Closing the window destroys it, together with the downloader if this window
                // created that.
                m_form->setAttribute(Qt::WA_DeleteOnClose);
                // Must be set before control returns to the event loop for long: the window's
                // timer reads the address 1.5 seconds after construction.
                m_form->fDownloadURL = downloadAddress;
                m_form->show();
                WriteCounter(d.newCounter);
            }
            break;
        }
    } catch (const std::exception& e) {
        logFailure(e);
    }
    QCoreApplication::processEvents();
    // The dialogs above block, so this follows only after the user has answered them; the update
    // window itself may still be open.
    emit finished();
}

} // namespace orvik
