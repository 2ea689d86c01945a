/*
 * Sets the archive dialog to choose one existing file, with a separate filter for each of the two
 * archive extensions.
 */
#include "ui/backup/abiopenarchivedialog.h"

namespace orvik {

TAbiOpenArchiveDialog::TAbiOpenArchiveDialog(QWidget* parent) : TAbiArchiveDialogBase(parent)
{
    setObjectName(QStringLiteral("OpenArchiveDialog"));
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters({QStringLiteral("Sevrano9-Sicherung 4 (*.sv9m)"), QStringLiteral("Sevrano9-Sicherung (*.sv9)")});
}

} // namespace orvik
