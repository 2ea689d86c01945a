#pragma once

#include "data/backupdatenmodul.h"

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace orvik {

class TBackupErfolgtForm;
class TProgressDialog;

// The windows of the administration-database backup: file dialogs, the
// additional warning, message boxes, the progress dialog and the waiting
// window, as the hooks of TBackupDatenModul. The password dialogs are handed
// in (the zip password forms).
class TBackupDatenFenster {
public:
    using PasswortDialog = std::function<int(QString& password)>;

    TBackupDatenFenster(QWidget* owner, PasswortDialog zipPassword, PasswortDialog unzipPassword);
    ~TBackupDatenFenster();

    TBackupDatenModul::Hooks hooks();

    // The windows while they are shown (null otherwise).
    TProgressDialog* progressDialog() const { return m_progress; }
    TBackupErfolgtForm* waitWindow() const { return m_wait; }

    // The file dialogs (exposed so that tests can drive them).
    bool saveDialog(const QString& startDir, const QString& name, QString& file, bool& zipFilter);
    bool openDialog(const QString& startDir, QString& file);
    void showPhase(TBackupDatenModul::Phase phase);
    void showWait(bool visible);

    static const char* const SaveFilter;
    static const char* const OpenFilter;

private:
    QWidget* m_owner;
    PasswortDialog m_zipPassword;
    PasswortDialog m_unzipPassword;
    QPointer<TProgressDialog> m_progress;
    QPointer<TBackupErfolgtForm> m_wait;
};

} // namespace orvik
