/*
 * Supplies TBackupDatenModul with its user interface by packing file dialogs, message boxes and
 * two status windows into a set of callbacks. hooks() builds that set; most of the callbacks lead
 * back into this object, so it must outlive their use. The progress and waiting windows are
 * created on first showing, then only hidden and shown again until the destructor deletes them.
 */
#include "ui/ordnersicherung/backupdatenfenster.h"

#include "platform/ui/modalresult.h"
#include "platform/ui/progressdialog.h"
#include "platform/ui/zusatzwarnungform.h"
#include "ui/ordnersicherung/backuperfolgtform.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace orvik {

// saveDialog recognises the zip choice by the leading "ZIP-Datei", so a change to this text must
// be made there too.
const char* const TBackupDatenFenster::SaveFilter = "ZIP-Datei (*.zip);;SQL-Datei (*.sql)";
// The combined entry comes first and is therefore preselected, so both kinds of backup are visible
// at once.
const char* const TBackupDatenFenster::OpenFilter =
    "KolViS-Sicherungen (*.zip *.sql);;ZIP-Datei (*.zip);;SQL-Datei (*.sql)";

TBackupDatenFenster::TBackupDatenFenster(QWidget* owner, PasswortDialog zipPassword, PasswortDialog unzipPassword)
    : m_owner(owner)
    , m_zipPassword(std::move(zipPassword))
    , m_unzipPassword(std::move(unzipPassword))
{
}

TBackupDatenFenster::~TBackupDatenFenster()
{
    // The QPointers turn null if a window was already destroyed, for instance with its parent, and
    // deleting null does nothing.
    delete m_progress;
    delete m_wait;
}

// file and zipFilter are written only when the result is true; a cancelled dialog leaves them
// untouched.
bool TBackupDatenFenster::saveDialog(const QString& startDir, const QString& name, QString& file, bool& zipFilter)
{
    QFileDialog dlg(m_owner, QStringLiteral("Sicherungsdatei speichern unter"), startDir,
                    QString::fromUtf8(SaveFilter));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(QStringLiteral("zip"));
    dlg.selectFile(name);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    file = dlg.selectedFiles().constFirst();
    // The selected filter decides, not the file name: "a.sql" entered under the ZIP filter still
    // gives true.
    zipFilter = dlg.selectedNameFilter().startsWith(QStringLiteral("ZIP-Datei"));
    return true;
}

bool TBackupDatenFenster::openDialog(const QString& startDir, QString& file)
{
    QFileDialog dlg(m_owner, QStringLiteral("Sicherungsdatei öffnen"), startDir, QString::fromUtf8(OpenFilter));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(QStringLiteral("zip"));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    file = dlg.selectedFiles().constFirst();
    return true;
}

void TBackupDatenFenster::showPhase(TBackupDatenModul::Phase phase)
{
    using P = TBackupDatenModul::Phase;
    if (phase == P::Keine) {
        if (m_progress)
            m_progress->hide();
        return;
    }
    if (!m_progress)
        m_progress = new TProgressDialog(m_owner);
    // The last branch takes every phase not named before it, so a new phase would appear as a
    // restore unless it gets its own case.
    m_progress->setModus(phase == P::Dump    ? pmMySQLDump
                         : phase == P::Zip   ? pmZip
                         : phase == P::Unzip ? pmUnzip
                                             : pmMySQLRestore);
    m_progress->show();
    // Lets the dialog paint before the caller goes on with its work. Other pending events,
    // including user input, are delivered here as well.
    QApplication::processEvents();
}

void TBackupDatenFenster::showWait(bool visible)
{
    if (!visible) {
        // Hiding keeps the object, so waitWindow() stays non-null and the next showing reuses the
        // same window.
        if (m_wait)
            m_wait->hide();
        return;
    }
    if (!m_wait)
        m_wait = new TBackupErfolgtForm(m_owner);
    m_wait->show();
    QApplication::processEvents();
}

TBackupDatenModul::Hooks TBackupDatenFenster::hooks()
{
    TBackupDatenModul::Hooks h;
    h.saveDialog = [this](const QString& d, const QString& n, QString& f, bool& z) { return saveDialog(d, n, f, z); };
    h.openDialog = [this](const QString& d, QString& f) { return openDialog(d, f); };
    h.zipPassword = m_zipPassword;
    h.unzipPassword = m_unzipPassword;
    h.zusatzWarnung = [](const QString& caption, const QString& text) {
        return TZusatzWarnungForm::ZeigeZusatzWarnung(caption, text) == mrOk;
    };
    // Cancel is the default button, and closing the box with Escape also counts as Cancel, so only
    // an explicit OK gives true.
    h.warningOkCancel = [this](const QString& text) {
        return QMessageBox::warning(m_owner, QStringLiteral("Warnung"), text, QMessageBox::Ok | QMessageBox::Cancel,
                                    QMessageBox::Cancel)
               == QMessageBox::Ok;
    };
    h.warning = [this](const QString& text) { QMessageBox::warning(m_owner, QStringLiteral("Warnung"), text); };
    h.error = [this](const QString& text) { QMessageBox::critical(m_owner, QStringLiteral("Fehler"), text); };
    h.waitWindow = [this](bool v) { showWait(v); };
    h.progress = [this](TBackupDatenModul::Phase p) { showPhase(p); };
    return h;
}

} // namespace orvik
