#pragma once

#include "ui/backup/abiarchivedialogbase.h"

namespace orvik {

// Choosing the file a backup is written to; asks before overwriting.
class TAbiSaveArchiveDialog : public TAbiArchiveDialogBase {
    Q_OBJECT
public:
    explicit TAbiSaveArchiveDialog(QWidget* parent = nullptr);
};

} // namespace orvik
