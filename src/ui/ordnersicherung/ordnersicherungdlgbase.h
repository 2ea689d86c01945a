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

// What the folder backup and its restore share: drive and directory choice,
// the wait notice, OK and Cancel, the confirmation and the copy run with the
// year group closed.
class TOrdnerSicherungDlgBase : public QDialog {
    Q_OBJECT
public:
    // Yes/No question with No as the default; empty: a message box.
    using Frage = std::function<bool(const QString&)>;

    virtual void OKButtonClick() = 0;

    QLabel* lblInfo = nullptr;
    QComboBox* LaufwerkComboBox = nullptr;
    TVerzeichnisListe* VerzeichnisListBox = nullptr;
    QLabel* lblVerzeichnis = nullptr;
    QLabel* WaitLabel = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* AbbrechenButton = nullptr;

protected:
    TOrdnerSicherungDlgBase(TGlobalDM& global, TInfoDM& info, Frage frage, QWidget* parent);

    // Runs `dialog` (a modal run) inside the exclusive lock of the base data.
    static int imExklusivZugriff(TInfoDM& info, const std::function<int()>& dialog);

    // Drive box, directory list and the label of the chosen directory.
    void erzeugeVerzeichnisWahl();
    // The hidden wait notice, OK (the default) and Cancel.
    void erzeugeKnoepfe(const QString& warteText);
    // Top down: the info, `warnung` (when given), drive and directory, the
    // list, `details`, the wait notice and the buttons.
    void baueLayout(QWidget* warnung, QWidget* details);
    // OK runs OKButtonClick and closes; the list starts at the backup path.
    void verbindeUndStarte();

    bool ask(const QString& text);
    // Runs `kopie` under the wait notice with the year group closed around
    // it (when `schliessen`); the first failure, empty when none. The year
    // group is reopened even after a failed copy.
    QString mitGeschlossenemJahrgang(bool schliessen, const std::function<void()>& kopie);

    TGlobalDM& m_global;
    TInfoDM& m_info;

private:
    Frage m_frage;
};

} // namespace orvik
