#pragma once

#include "platform/files/zipmasterhandler.h"

#include <QFileDialog>

class QLabel;
class QWidget;

namespace orvik {

// A file dialog for backup archives with an info panel below the standard
// controls that shows year group and time of the file selected.
class TAbiArchiveDialogBase : public QFileDialog {
    Q_OBJECT
public:
    explicit TAbiArchiveDialogBase(QWidget* parent);

    // The year group against which the archive's year group is compared.
    int AktuellerJahrgang = 0;
    // The information of the file selected last.
    const TArchiveInfo& ArchiveInfo() const { return m_info; }

    // Runs the dialog; true when a file was confirmed, whose folder becomes
    // the start folder of the next archive dialog (per-user settings).
    bool Execute();
    // The folder the dialogs start in: the one used last while it exists,
    // else the user's documents folder, else the home folder.
    static QString StartOrdner();
    // The file confirmed.
    QString FileName() const;

    // Reads the information of the file and shows it on the panel.
    void DoSelectionChange(const QString& file);

    QWidget* InfoPanel;
    QLabel* InfoJahrgangLabel;
    QLabel* InfoJahrgangWertLabel;
    QLabel* InfoZeitpunktLabel;
    QLabel* InfoZeitpunktWertLabel;

private:
    TZipMasterHandler m_handler;
    TArchiveInfo m_info;
};

} // namespace orvik
