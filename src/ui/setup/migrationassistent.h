#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace orvik {

class TSevranoInfoDatabaseNames;
class tMySQLDBToolsSevrano;

// The setup wizard "Sevrano9 Einrichtungsassistent": tests the server's root
// account, creates (or re-passwords) the program's MySQL account, creates the
// base-data and archive databases and stores the connection data. The root
// password lives in its field and the wizard's tools object only until the
// setup has run.
class TfoMigrationAssistent : public QDialog {
    Q_OBJECT
public:
    enum Page { pgWillkommen, pgRoot, pgSevranoUser, pgEinrichten, pgFertigstellen, PageCount };
    enum StepState { stNone, stOk, stFailed };
    static constexpr int StepCount = 5;

    explicit TfoMigrationAssistent(QWidget* parent = nullptr);
    ~TfoMigrationAssistent() override;

    // Pause after each setup step (1000 ms; tests set 0).
    static void SetStepPause(int ms);
    // Picks the folder of the earlier table storage (default: a folder dialog).
    using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;
    static void SetFolderChooser(FolderChooser chooser);

    int currentPage() const;
    // "weiter" / "zurück" as the buttons do.
    void weiter();
    void zurueck();

    QString stepText(int step) const;
    StepState stepState(int step) const;
    QString statusText() const;

    // The widgets, for the tests and the screenshots.
    QTabWidget* pages() const { return m_tabs; }
    QLineEdit* edRootUsername = nullptr;
    QLineEdit* edRootPassword = nullptr;
    QLineEdit* edRootServer = nullptr;
    QLineEdit* edRootPort = nullptr;
    QPushButton* btnVerbindungTesten = nullptr;
    QLabel* lblVerbindung = nullptr;
    QLineEdit* edSevranoUser = nullptr;
    QLineEdit* edSchulNr = nullptr;
    QLabel* lblSchulNr = nullptr;
    QLineEdit* edSevranoPassword = nullptr;
    QLineEdit* edSevranoPasswordRepeat = nullptr;
    QLabel* lblPasswortNichtIdentisch = nullptr;
    QRadioButton* rbAlleBenutzer = nullptr;
    QRadioButton* rbLokalerBenutzer = nullptr;
    QLabel* lblDatenverzeichnis = nullptr;
    QLabel* lblPruefungFehler = nullptr; // a failed check whether a database exists
    QListWidget* lstImport = nullptr;
    QCheckBox* cbAlleJahrgaenge = nullptr;
    QPushButton* btnVerzeichnis = nullptr;
    QLabel* lblFehler = nullptr;
    QLabel* lblStatus = nullptr;
    QProgressBar* pbDatenbanken = nullptr;
    QProgressBar* pbTabellen = nullptr;
    QProgressBar* pbZeilen = nullptr;
    QPushButton* btnWeiter = nullptr;
    QPushButton* btnZurueck = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildWillkommen();
    QWidget* buildRoot();
    QWidget* buildSevranoUser();
    QWidget* buildEinrichten();
    QWidget* buildFertigstellen();

    void fillFromInstallation();
    void applySchulnummerRule();
    void updatePasswordLabel();
    void updateNavigation();
    void setInstallationsArt(int kind);
    void testConnection();
    void pageChanged(int page);
    void takeValues();
    void fillImportList();
    void chooseFolder();
    void toggleAlleJahrgaenge(bool on);
    void runSetup();
    bool runSteps();
    void markStep(int step, bool ok, const QString& text);
    void pause();
    QString masked(const QString& message) const;
    void releaseRootAccess();

    QTabWidget* m_tabs = nullptr;
    QLabel* m_stepPicture[StepCount] = {};
    QLabel* m_stepText[StepCount] = {};
    StepState m_stepState[StepCount] = {};
    bool m_running = false;
    bool m_changingPage = false;

    // taken when page 4 is entered
    QString m_user, m_password, m_rootUser, m_rootPassword, m_server;
    int m_port = 3306;
    std::unique_ptr<TSevranoInfoDatabaseNames> m_names;
    std::unique_ptr<tMySQLDBToolsSevrano> m_tools;
    QString m_connectionName;
};

} // namespace orvik
