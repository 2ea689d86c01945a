#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvik {

// "MySQL Einstellungen": server address, port, school number and the
// program's database account, with connection tests; the root account
// typed here serves the test only and is not stored.
class TMySQLEinstellungenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMySQLEinstellungenDlg(QWidget* parent = nullptr);
    ~TMySQLEinstellungenDlg() override;

    // Closes the open year group (set by the year-group lifecycle; called on
    // creation) and ends the program (default: the application quits).
    static void SetCloseJahrgang(std::function<void()> close);
    static void SetTerminate(std::function<void()> terminate);

    void applySchulnummerRule();
    void testRoot();
    void testSevrano();
    void speichernUndBeenden();

    QLineEdit* edSevranoUser;
    QLineEdit* edSevranoPassword;
    QLineEdit* edSevranoPasswordRepeat;
    QLineEdit* edRootServer;
    QLineEdit* edRootPort;
    QLineEdit* edSchulNr;
    QLineEdit* edRootUsername;
    QLineEdit* edRootPassword;
    QLabel* lblSchulNr;
    QLabel* lblPasswortNichtIdentisch;
    QLabel* lblRootVerbindung;
    QLabel* lblSevranoVerbindung;
    QPushButton* btnTestRoot;
    QPushButton* btnTestSevrano;
    QPushButton* btnSpeichern;

private:
    void portChanged();
    void passwordChanged();
};

} // namespace orvik
