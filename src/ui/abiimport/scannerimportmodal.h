#pragma once

#include <QDialog>

namespace orvik {

class TDM;
class TInfoDM;
class TScannerImportDlg;

// The modal frame of the scanner dialog as the main menu opens it;
// "Beenden" closes it with OK.
class TScannerImportModal : public QDialog {
    Q_OBJECT
public:
    TScannerImportModal(TDM& dm, TInfoDM* info, QWidget* owner);
    TScannerImportDlg* Dlg() const { return m_dlg; }

private:
    TScannerImportDlg* m_dlg;
};

} // namespace orvik
