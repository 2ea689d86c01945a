#pragma once

#include "platform/net/updateaddresses.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace orvik {

class TFormUpdater;
class TUpdateCheck;

// The main window's update check: asks the maker's web server for the
// newest version without blocking the window, then offers the update as
// the general setting "Updatehinweis" allows and opens the update window
// on acceptance. No error is ever shown.
class TUpdateCheckRunner : public QObject {
    Q_OBJECT
public:
    explicit TUpdateCheckRunner(QWidget* mainWindow);

    // A check already running is not started twice.
    void CheckForUpdates(bool manual);
    bool isRunning() const;

    // The form variable of the update window (the last one made).
    TFormUpdater* FormUpdater() const { return m_form; }

    // Defaults: the program ini's addresses, the running program's version,
    // the installation's school number and kind, "Updatehinweis" of the
    // base-data store (default 1) and top-most message boxes.
    TUpdateAddresses Addresses = TUpdateAddresses::FromInstallation();
    std::function<QString()> CurrentVersion;
    std::function<QString()> SchoolNumber;
    std::function<bool()> ZeqGlobalInstallation;
    std::function<int()> ReadCounter;
    std::function<void(int)> WriteCounter;
    std::function<void(const QString& caption, const QString& text)> Inform;
    std::function<bool(const QString& text)> AskYesNo;

signals:
    void finished();

private:
    void answered(const QString& found, const QString& downloadAddress);

    QWidget* m_mainWindow;
    TUpdateCheck* m_check;
    QPointer<TFormUpdater> m_form;
    bool m_manual = false;
    int m_counter = 1;
    QString m_current;
};

} // namespace orvik
