#pragma once

#include "exchange/scanner/tscanschueler.h"
#include "platform/ui/generaldlg.h"

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvik {

class TDM;
class TInfoDM;

// "Scanner-Import": a barcode scanner types a pupil's choice sheet into the
// box; "#" ends the scan, which is confirmed and written.
class TScannerImportDlg : public TGeneralDlg {
    Q_OBJECT
public:
    static constexpr int HilfeThema = 70;

    TScannerImportDlg(TDM& dm, TInfoDM* info, QWidget* parent = nullptr);
    ~TScannerImportDlg() override;

    void setFormVar(TFormBase* window) override;
    static TScannerImportDlg* Instance();


    void ImportScan(const TScanSchueler& scan);
    bool ConfirmReplace(const TScanSchueler& scan, const QString& what);
    void btnHelpClick();

    // Replaceable for tests: the confirmation of a scan (true: write), the
    // replace question, the error box and the help file.
    std::function<bool(TScanSchueler& scan)> Bestaetigen;
    std::function<bool(const QString& text)> Frage;
    std::function<void(const QString& text)> Fehler;
    std::function<void(const QString& file, int topic)> Hilfe;

    QLabel* lblHinweis;
    QPlainTextEdit* InputMemo;
    QPushButton* btnHelp;
    QPushButton* btnClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key was swallowed.
    bool InputMemoKeyPress(QChar key);

    TDM& m_dm;
    TInfoDM* m_info;
};

} // namespace orvik
