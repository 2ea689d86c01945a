/*
 * Sets the archive dialog to accept a new or existing name and keeps Qt's question before
 * overwriting switched on.
 */
#include "ui/backup/abisavearchivedialog.h"

namespace orvik {

TAbiSaveArchiveDialog::TAbiSaveArchiveDialog(QWidget* parent) : TAbiArchiveDialogBase(parent)
{
    setObjectName(QStringLiteral("SaveArchiveDialog"));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, false);
    setNameFilters({QStringLiteral("Sevrano9-Sicherung 4 (*.sv9m)")});
}

} // namespace orvik
