#pragma once

#include "ui/backup/abiarchivedialogbase.h"

namespace orvik {

// Choosing the archive a restore reads, of the current or the earlier kind.
class TAbiOpenArchiveDialog : public TAbiArchiveDialogBase {
    Q_OBJECT
public:
    explicit TAbiOpenArchiveDialog(QWidget* parent = nullptr);
};

} // namespace orvik
