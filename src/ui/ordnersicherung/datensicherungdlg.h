#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace orvik {

class TGlobalDM;
class TInfoDM;
class TVerzeichnisListe;

// "Datensicherung des akt. Jahrgangs": copies or packs the year-group
// directory into a chosen folder with "BackupInfo.ini".
class TDatensicherungDlg : public QDialog {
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

    void OKButtonClick();

    QLabel* lblInfo;
    QComboBox* LaufwerkComboBox;
    TVerzeichnisListe* VerzeichnisListBox;
    QLabel* lblVerzeichnis;
    QCheckBox* KomprimierenCB;
    QLabel* WaitLabel;
    QPushButton* OKButton;
    QPushButton* AbbrechenButton;

private:
    bool ask(const QString& text);

    TGlobalDM& m_global;
    TInfoDM& m_info;
    bool FActiveJg;
    Hooks m_hooks;
};

} // namespace orvik
