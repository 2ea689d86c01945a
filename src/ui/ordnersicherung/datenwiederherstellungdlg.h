#pragma once

#include "ui/ordnersicherung/ordnersicherungdlgbase.h"

namespace orvik {

// "Zurückspielen von einer Datensicherung": replaces the year-group
// directory by a folder backup described by its "BackupInfo.ini".
class TDatenWiederherstellungDlg : public TOrdnerSicherungDlgBase {
    Q_OBJECT
public:
    struct Hooks {
        // Yes/No question with No as the default; no hook: a message box.
        std::function<bool(const QString&)> question;
        // No hook: the application's beep.
        std::function<void()> beep;
    };

    TDatenWiederherstellungDlg(TGlobalDM& global, TInfoDM& info, Hooks hooks = {}, QWidget* parent = nullptr);

    // Runs the dialog modally inside the exclusive lock of the base data.
    static int Ausfuehren(TGlobalDM& global, TInfoDM& info, QWidget* parent = nullptr);

    void VerzeichnisListBoxChange();
    void AktualisierenButtonClick();
    void OKButtonClick() override;

    bool verfuegbar = false;
    int storedJahrgang = 0;
    bool komprimiert = true;

    QLabel* lblWarnung;
    QLabel* JahrgangLabel;
    QLabel* SicherungsZeitpunktLabel;
    QLabel* SicherungKomprimiertLabel;
    QPushButton* AktualisierenButton;

private:
    Hooks m_hooks;
};

} // namespace orvik
