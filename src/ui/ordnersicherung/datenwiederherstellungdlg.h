#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace orvik {

class TGlobalDM;
class TInfoDM;
class TVerzeichnisListe;

// "Zurückspielen von einer Datensicherung": replaces the year-group
// directory by a folder backup described by its "BackupInfo.ini".
class TDatenWiederherstellungDlg : public QDialog {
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
    void OKButtonClick();

    bool verfuegbar = false;
    int storedJahrgang = 0;
    bool komprimiert = true;

    QLabel* lblInfo;
    QLabel* lblWarnung;
    QComboBox* LaufwerkComboBox;
    TVerzeichnisListe* VerzeichnisListBox;
    QLabel* lblVerzeichnis;
    QLabel* JahrgangLabel;
    QLabel* SicherungsZeitpunktLabel;
    QLabel* SicherungKomprimiertLabel;
    QPushButton* AktualisierenButton;
    QLabel* WaitLabel;
    QPushButton* OKButton;
    QPushButton* AbbrechenButton;

private:
    bool ask(const QString& text);

    TGlobalDM& m_global;
    TInfoDM& m_info;
    Hooks m_hooks;
};

} // namespace orvik
