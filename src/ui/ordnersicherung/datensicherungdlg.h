#pragma once

#include "ui/ordnersicherung/ordnersicherungdlgbase.h"

class QCheckBox;

namespace orvik {

// "Datensicherung des akt. Jahrgangs": copies or packs the year-group
// directory into a chosen folder with "BackupInfo.ini".
class TDatensicherungDlg : public TOrdnerSicherungDlgBase {
    Q_OBJECT
public:
    struct Hooks {
        // Yes/No question with No as the default; no hook: a message box.
        std::function<bool(const QString&)> question;
    };

    // activeJg: a year group is open and is closed and reopened around the copy.
    TDatensicherungDlg(TGlobalDM& global, TInfoDM& info, bool activeJg = true, Hooks hooks = {},
                       QWidget* parent = nullptr);

    // Runs the dialog modally inside the exclusive lock of the base data.
    static int Ausfuehren(TGlobalDM& global, TInfoDM& info, QWidget* parent = nullptr);

    void OKButtonClick() override;

    QCheckBox* KomprimierenCB;

private:
    bool FActiveJg;
};

} // namespace orvik
