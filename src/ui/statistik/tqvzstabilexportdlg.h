#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvik {

class TGlobalDM;
class TQVZStabilExport;
struct TQVZKnoten;

// "Export nach qvz-Stabil": the school year, which of its four year groups
// exist, the export's coloured log and the preview of its records.
class TQVZStabilExportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TQVZStabilExportDlg(TGlobalDM& dm, QWidget* owner = nullptr);
    ~TQVZStabilExportDlg() override;

    // The folder below which "EXC" + school number is proposed (the user's
    // home folder).
    std::function<QString()> basisOrdner;
    // Sets up an export before it runs (tests: clock, school kind).
    std::function<void(TQVZStabilExport&)> vorbereiten;
    // Opens the help file beside the program at a context.
    std::function<void(const QString&, int)> hilfe;
    static constexpr int HilfeKontext = 141;

    QSpinBox* edtSchuljahr;
    QCheckBox* cbEPh;
    QCheckBox* cbQPh1;
    QCheckBox* cbQPh2;
    QCheckBox* cbAbitur;
    QTabWidget* pcSeiten;
    QTextEdit* reMessages;
    QTreeWidget* ElXTree;
    QPushButton* ExportButton;
    QPushButton* btnHelp;
    QPushButton* CloseButton;
    QLabel* pnlWarten;

    void Log(int typ, const QString& text);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void edtSchuljahrChange();
    // true when a year group of one of the school year's stages exists
    bool hatJahrgaenge();
    void ExportButtonClick();
    void btnHelpClick();
    QString zielOrdner();
    void zeigeVorschau(const TQVZKnoten& wurzel);
    void fuelle(QTreeWidgetItem* item, const TQVZKnoten& k);

    TGlobalDM& m_dm;
    bool m_laeuft = false;
    bool m_gezeigt = false;
};

} // namespace orvik
