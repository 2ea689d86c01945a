#pragma once

#include "exchange/markelo/markeloimport.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace orvik {

class TDM;
class TGlobalDM;
class TInfoDM;
class TVbxHeader;

// "Markelo Import/Export": one grade file per teacher for Telvar, and the
// edited files read back into the open year group. Without an open year
// group both buttons stay disabled.
class TMarkeloDlg : public QDialog {
    Q_OBJECT
public:
    TMarkeloDlg(TGlobalDM& global, TInfoDM& info, TDM& dm, QWidget* parent = nullptr);

    void directoryEditExportAfterDialog();
    void directoryEditImportAfterDialog();
    void btnExportClick();
    void btnImportClick();

    // Information and warning boxes (topmost, empty title); tests replace it.
    using Message = std::function<void(QWidget*, bool warning, const QString&)>;
    static Message& message();

    TVbxHeader* header;
    QLabel* lblInfo;
    QLineEdit* directoryEditExport;
    QLineEdit* directoryEditImport;
    QPushButton* btnExport;
    QPushButton* btnImport;
    QProgressBar* progressBar;

private:
    // The error list of the import; false when there is no error-list window.
    bool showFehler(const TMarkeloImport::Result& r);
    void runGuarded(const std::function<void()>& work);

    TGlobalDM& m_global;
    TInfoDM& m_info;
    TDM& m_dm;
    bool m_running = false;
};

} // namespace orvik
