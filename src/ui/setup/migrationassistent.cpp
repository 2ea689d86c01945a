/*
 * Leads the user through setting up the MySQL side of the program and then carries it out. The
 * buttons change the tab, and pageChanged reacts: entering the fourth page freezes the inputs in
 * takeValues and builds m_tools, entering the last one schedules runSetup. That calls runSteps,
 * which connects as root, prepares the program's account, creates the databases and imports the
 * ticked year groups. m_running locks navigation and closing meanwhile, because the steps let
 * events through. The root password held by the dialog is wiped by releaseRootAccess at the end of
 * a run and on destruction.
 */
#include "ui/setup/migrationassistent.h"

#include "data/mysqldbtoolssevrano.h"
#include "data/sevranodatabasenames.h"
#include "data/usersqlconnection.h"
#include "platform/db/dberror.h"
#include "platform/settings/options.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Milliseconds to wait after each finished step, shared by all instances; zero or less means no
// wait.
int& stepPause()
{
    static int ms = 1000;
    return ms;
}

// While this is empty, chooseFolder falls back to the Qt folder dialog.
TfoMigrationAssistent::FolderChooser& folderChooser()
{
    static TfoMigrationAssistent::FolderChooser chooser;
    return chooser;
}

// Counts the dialogs created, so that each has its own connection name: MigrationConnection1,
// MigrationConnection2 and so on.
int g_connections = 0;

// The leading space matters: runSteps cuts the list text at the first space to get the year back.
const QString kVorhanden = QStringLiteral(" (bereits vorhanden, wird überschrieben)");

// Wrapping is off because the page texts carry their own line breaks.
QLabel* textLabel(const QString& text)
{
    auto* l = new QLabel(text);
    l->setWordWrap(false);
    return l;
}

// Sets the object name by which the field can be found, and hides the input if masked is true.
QLineEdit* edit(const QString& name, bool masked = false)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    if (masked)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

} // namespace

void TfoMigrationAssistent::SetStepPause(int ms)
{
    stepPause() = ms;
}

void TfoMigrationAssistent::SetFolderChooser(FolderChooser chooser)
{
    folderChooser() = std::move(chooser);
}

// The order of work here matters: pages first, then the buttons, then the signal for page changes,
// and only then the stored values, since filling them in triggers updateNavigation, which needs
// both m_tabs and btnWeiter.
TfoMigrationAssistent::TfoMigrationAssistent(QWidget* parent)
    : QDialog(parent)
    , m_connectionName(QStringLiteral("MigrationConnection%1").arg(++g_connections))
{
    setObjectName(QStringLiteral("foMigrationAssistent"));
    setWindowTitle(QStringLiteral("Sevrano9 Einrichtungsassistent"));
    setModal(true);

    m_tabs = new QTabWidget;
    m_tabs->setTabPosition(QTabWidget::South);
    // the buttons navigate; the tabs only show where the user is
    m_tabs->tabBar()->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without focus the tab bar cannot be moved with the arrow keys either.
    m_tabs->setFocusPolicy(Qt::NoFocus);
    // The order of the tabs has to match the pg constants, because currentPage() returns the bare
    // tab index and is compared with them.
    m_tabs->addTab(buildWillkommen(), QStringLiteral("1. Willkommen"));
    m_tabs->addTab(buildRoot(), QStringLiteral("2. MySQL Root Einrichtung"));
    m_tabs->addTab(buildSevranoUser(), QStringLiteral("3. MySQL Sevrano User Einrichtung"));
    m_tabs->addTab(buildEinrichten(), QStringLiteral("4. Einrichten"));
    m_tabs->addTab(buildFertigstellen(), QStringLiteral("5. Fertigstellen"));

    btnZurueck = new QPushButton(QStringLiteral("zurück"));
    btnZurueck->setObjectName(QStringLiteral("btnZurueck"));
    btnWeiter = new QPushButton(QStringLiteral("weiter"));
    btnWeiter->setObjectName(QStringLiteral("btnWeiter"));
    btnWeiter->setDefault(true);
    connect(btnZurueck, &QPushButton::clicked, this, &TfoMigrationAssistent::zurueck);
    connect(btnWeiter, &QPushButton::clicked, this, &TfoMigrationAssistent::weiter);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnZurueck);
    buttons->addWidget(btnWeiter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    // Connected only now because adding the first tab already emits currentChanged, at a time when
    // the buttons do not exist.
    connect(m_tabs, &QTabWidget::currentChanged, this, &TfoMigrationAssistent::pageChanged);

    fillFromInstallation();
    m_tabs->setCurrentIndex(pgWillkommen);
    // The first tab is already current, so setCurrentIndex emits nothing and pageChanged does not
    // run; the state of the first page is set by hand.
    btnZurueck->hide();
    updateNavigation();
    resize(780, 480);
}

// The wizard can be left before any run, with a root password typed and a connection open, so both
// are released here as well. After a finished run this finds little or nothing to do.
TfoMigrationAssistent::~TfoMigrationAssistent()
{
    releaseRootAccess();
}

// ---------------------------------------------------------------- pages

QWidget* TfoMigrationAssistent::buildWillkommen()
{
    auto* page = new QWidget;
    auto* title = new QLabel(QStringLiteral("Willkommen beim Einrichtungsassistenten\r\nfür Sevrano9"));
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    title->setFont(f);
    auto* l = new QVBoxLayout(page);
    l->addWidget(title);
    l->addSpacing(12);
    l->addWidget(textLabel(QStringLiteral("Der Einrichtungsassistent hilft Ihnen beim Einrichten\r\nder neuen Version 4 "
                                          "sowie der Übernahme \r\nIhrer vorhandenen Jahrgänge in die MySQL-Datenbank")));
    l->addStretch();
    return page;
}

// Builds the page for the root account and the server. The preset values stand unless
// fillFromInstallation finds stored ones.
QWidget* TfoMigrationAssistent::buildRoot()
{
    auto* page = new QWidget;
    edRootUsername = edit(QStringLiteral("edRootUsername"));
    edRootUsername->setText(QStringLiteral("root"));
    edRootPassword = edit(QStringLiteral("edRootPassword"), true);
    edRootServer = edit(QStringLiteral("edRootServer"));
    edRootServer->setText(QStringLiteral("localhost"));
    edRootPort = edit(QStringLiteral("edRootPort"));
    // Up to five digits, which is enough for the highest port, 65535. An empty field is allowed
    // and becomes 0 through toInt(). The field owns the validator.
    edRootPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edRootPort));
    edRootPort->setText(QStringLiteral("3306"));
    btnVerbindungTesten = new QPushButton(QStringLiteral("Verbindung testen"));
    btnVerbindungTesten->setObjectName(QStringLiteral("btnVerbindungTesten"));
    lblVerbindung = new QLabel;
    lblVerbindung->setObjectName(QStringLiteral("lblVerbindung"));
    connect(btnVerbindungTesten, &QPushButton::clicked, this, &TfoMigrationAssistent::testConnection);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("MySQL Root-Username"), edRootUsername);
    form->addRow(QStringLiteral("MySQL Root-Passwort"), edRootPassword);
    form->addRow(QStringLiteral("MySQL Server"), edRootServer);
    form->addRow(QStringLiteral("MySQL Port"), edRootPort);
    auto* test = new QHBoxLayout;
    test->addWidget(btnVerbindungTesten);
    test->addWidget(lblVerbindung);
    test->addStretch();
    form->addRow(QString(), test);

    auto* l = new QVBoxLayout(page);
    l->addWidget(textLabel(QStringLiteral(
        "Tragen Sie hier das für die Schulverwaltungssoftware festgelegte MySQL-Root-Kennwort ein. \r\nIm nächsten "
        "Schritt wird dieses dazu verwendet, um sich mit der Datenbank zu verbinden \r\nund das Einrichten der "
        "Jahrgänge möglich zu machen. (sog. Sevrano-Benutzer erstellen)")));
    l->addLayout(form);
    l->addStretch();
    return page;
}

// Builds the page for the program's account. The user name is read-only because
// applySchulnummerRule derives it from the school number; only the number and the password pair
// are typed.
QWidget* TfoMigrationAssistent::buildSevranoUser()
{
    auto* page = new QWidget;
    edSevranoUser = edit(QStringLiteral("edSevranoUser"));
    edSevranoUser->setReadOnly(true);
    edSevranoUser->setPlaceholderText(QStringLiteral("Wird automatisch ermittelt"));
    edSchulNr = edit(QStringLiteral("edSchulNr"));
    // a school number is digits only
    edSchulNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edSchulNr));
    lblSchulNr = new QLabel(QStringLiteral("Bitte ausfüllen!"));
    lblSchulNr->setObjectName(QStringLiteral("lblSchulNr"));
    lblSchulNr->setStyleSheet(QStringLiteral("color: red"));
    edSevranoPassword = edit(QStringLiteral("edSevranoPassword"), true);
    edSevranoPasswordRepeat = edit(QStringLiteral("edSevranoPasswordRepeat"), true);
    lblPasswortNichtIdentisch = new QLabel(QStringLiteral("Passwort nicht identisch"));
    lblPasswortNichtIdentisch->setObjectName(QStringLiteral("lblPasswortNichtIdentisch"));
    lblPasswortNichtIdentisch->setStyleSheet(QStringLiteral("color: red"));
    // The name is derived when editing ends, not with every digit, so that half-typed numbers do
    // not reach the installation data. The textChanged handler below updates just the hint and the
    // button.
    connect(edSchulNr, &QLineEdit::editingFinished, this, &TfoMigrationAssistent::applySchulnummerRule);
    connect(edSchulNr, &QLineEdit::textChanged, this, [this](const QString& text) {
        lblSchulNr->setVisible(text.trimmed().isEmpty());
        updateNavigation();
    });
    // Both fields report to the same slot, since a change in either can make the pair match or
    // differ.
    connect(edSevranoPassword, &QLineEdit::textChanged, this, &TfoMigrationAssistent::updatePasswordLabel);
    connect(edSevranoPasswordRepeat, &QLineEdit::textChanged, this, &TfoMigrationAssistent::updatePasswordLabel);

    auto* art = new QGroupBox(QStringLiteral("Installationsart"));
    rbAlleBenutzer = new QRadioButton(QStringLiteral("alle Linux-Benutzer"));
    rbAlleBenutzer->setObjectName(QStringLiteral("rbAlleBenutzer"));
    rbLokalerBenutzer = new QRadioButton(QStringLiteral("lokaler Linux-Benutzer"));
    rbLokalerBenutzer->setObjectName(QStringLiteral("rbLokalerBenutzer"));
    auto* artLayout = new QVBoxLayout(art);
    artLayout->addWidget(rbAlleBenutzer);
    artLayout->addWidget(rbLokalerBenutzer);
    // clicked, unlike toggled, is not emitted by setChecked(), so presetting the choice in
    // fillFromInstallation neither stores it again nor creates a file.
    connect(rbAlleBenutzer, &QRadioButton::clicked, this, [this] { setInstallationsArt(iaGlobal); });
    connect(rbLokalerBenutzer, &QRadioButton::clicked, this, [this] { setInstallationsArt(iaBenutzer); });

    auto* nr = new QHBoxLayout;
    nr->addWidget(edSchulNr);
    nr->addWidget(lblSchulNr);
    auto* pw = new QHBoxLayout;
    pw->addWidget(edSevranoPasswordRepeat);
    pw->addWidget(lblPasswortNichtIdentisch);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("MySQL Sevrano-Username"), edSevranoUser);
    form->addRow(QStringLiteral("Schulnummer"), nr);
    form->addRow(QStringLiteral("MySQL Sevrano-Passwort"), edSevranoPassword);
    form->addRow(QStringLiteral("MySQL Sevrano-Passwort wiederholen"), pw);

    auto* l = new QVBoxLayout(page);
    l->addWidget(textLabel(QStringLiteral("Tragen Sie ein neues Kennwort und die Schulnummer ein. \r\nNotieren Sie sich das Kennwort.")));
    l->addLayout(form);
    l->addWidget(art);
    l->addStretch();
    return page;
}

// Builds the page with the list of things to import. The list stays empty here; fillImportList
// fills it each time the page is entered or another folder is chosen.
QWidget* TfoMigrationAssistent::buildEinrichten()
{
    auto* page = new QWidget;
    lblDatenverzeichnis = new QLabel;
    lblDatenverzeichnis->setObjectName(QStringLiteral("lblDatenverzeichnis"));
    lblPruefungFehler = new QLabel;
    lblPruefungFehler->setObjectName(QStringLiteral("lblPruefungFehler"));
    lblPruefungFehler->setWordWrap(true);
    lstImport = new QListWidget;
    lstImport->setObjectName(QStringLiteral("lstImport"));
    cbAlleJahrgaenge = new QCheckBox(QStringLiteral("Alle Jahrgänge"));
    cbAlleJahrgaenge->setObjectName(QStringLiteral("cbAlleJahrgaenge"));
    btnVerzeichnis = new QPushButton(QStringLiteral("Jahrgangsverzeichnis selbst auswählen..."));
    btnVerzeichnis->setObjectName(QStringLiteral("btnVerzeichnis"));
    // clicked fires on user action only and passes the new state on to toggleAlleJahrgaenge.
    connect(cbAlleJahrgaenge, &QCheckBox::clicked, this, &TfoMigrationAssistent::toggleAlleJahrgaenge);
    connect(btnVerzeichnis, &QPushButton::clicked, this, &TfoMigrationAssistent::chooseFolder);

    auto* row = new QHBoxLayout;
    row->addWidget(cbAlleJahrgaenge);
    row->addStretch();
    row->addWidget(btnVerzeichnis);
    auto* l = new QVBoxLayout(page);
    l->addWidget(textLabel(QStringLiteral("Wählen Sie die zu importierenden Jahrgänge aus.")));
    l->addWidget(lblDatenverzeichnis);
    l->addWidget(lstImport);
    l->addWidget(lblPruefungFehler);
    l->addLayout(row);
    return page;
}

// Builds the progress page. The step rows start without picture and text; markStep fills them one
// by one as the run gets there.
QWidget* TfoMigrationAssistent::buildFertigstellen()
{
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->addWidget(textLabel(QStringLiteral("Die Konvertierung und der Import werden nun durchgeführt. ")));
    auto* grid = new QFormLayout;
    for (int i = 0; i < StepCount; ++i) {
        m_stepPicture[i] = new QLabel;
        // Object names count from 1 while the arrays count from 0: index 0 is imgSchritt1 and
        // lblSchritt1.
        m_stepPicture[i]->setObjectName(QStringLiteral("imgSchritt%1").arg(i + 1));
        m_stepPicture[i]->setFixedSize(20, 20);
        m_stepText[i] = new QLabel;
        m_stepText[i]->setObjectName(QStringLiteral("lblSchritt%1").arg(i + 1));
        grid->addRow(m_stepPicture[i], m_stepText[i]);
    }
    l->addLayout(grid);
    lblFehler = new QLabel(QStringLiteral("Keine Fehlermeldung"));
    lblFehler->setObjectName(QStringLiteral("lblFehler"));
    lblFehler->setWordWrap(true);
    lblStatus = new QLabel;
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    pbDatenbanken = new QProgressBar;
    pbTabellen = new QProgressBar;
    pbZeilen = new QProgressBar;
    l->addWidget(lblFehler);
    l->addWidget(lblStatus);
    for (QProgressBar* bar : {pbDatenbanken, pbTabellen, pbZeilen}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        l->addWidget(bar);
    }
    l->addStretch();
    return page;
}

// ---------------------------------------------------------------- behaviour

void TfoMigrationAssistent::fillFromInstallation()
{
    tSevranoInfoData& info = GetSevranoInfoData();
    edSevranoUser->setText(info.GetMySQLSevranoRootUsername());
    edSevranoPassword->setText(info.GetMySQLSevranoRootPassword());
    // The stored password goes into both fields, so a complete installation passes the comparison
    // without retyping.
    edSevranoPasswordRepeat->setText(info.GetMySQLSevranoRootPassword());
    // An empty server keeps "localhost", and a port of 0 or less keeps 3306.
    if (!info.GetMySQLServer().isEmpty())
        edRootServer->setText(info.GetMySQLServer());
    if (info.GetMySQLPort() > 0)
        edRootPort->setText(QString::number(info.GetMySQLPort()));
    edSchulNr->setText(info.GetSchulNummer());
    (tSevranoInfoData::GetInstallationsArt() == iaBenutzer ? rbLokalerBenutzer : rbAlleBenutzer)->setChecked(true);
    // setText() does not emit editingFinished, so the user name has to be derived by an explicit
    // call.
    applySchulnummerRule();
    // textChanged stays silent if a text does not change, for instance with no stored password;
    // the call sets the label in that case too.
    updatePasswordLabel();
}

// Derives the account name from the school number: the prefix for dbRootUserSevrano followed by
// the digits, so 12345 gives the prefix plus "12345". An empty number only shows the hint and
// leaves both the name and the stored number as they are.
void TfoMigrationAssistent::applySchulnummerRule()
{
    const QString nr = edSchulNr->text().trimmed();
    if (nr.isEmpty()) {
        lblSchulNr->show();
        return;
    }
    lblSchulNr->hide();
    edSevranoUser->setText(tDBBasicData::SubRootUserPrefix(dbRootUserSevrano) + nr);
    // The number is passed on at once, not at the end of the wizard, because runSteps and the
    // database names read it from the installation data.
    if (GetSevranoInfoData().GetSchulNummer() != nr)
        GetSevranoInfoData().SetSchulNummer(nr);
    updateNavigation();
}

void TfoMigrationAssistent::updatePasswordLabel()
{
    lblPasswortNichtIdentisch->setVisible(edSevranoPassword->text() != edSevranoPasswordRepeat->text());
    updateNavigation();
}

void TfoMigrationAssistent::updateNavigation()
{
    // The text signals can arrive while the constructor is still building, before btnWeiter
    // exists. During a run the button must stay disabled whatever the fields say.
    if (!btnWeiter || m_running)
        return;
    // no account without school number or with an empty or mistyped password
    const bool accountComplete = !edSchulNr->text().trimmed().isEmpty() && !edSevranoPassword->text().isEmpty() &&
                                 edSevranoPassword->text() == edSevranoPasswordRepeat->text();
    // The account is checked only on its own page; everywhere else the button is enabled.
    btnWeiter->setEnabled(currentPage() != pgSevranoUser || accountComplete);
}

// Stores the kind of installation and makes sure the main ini file exists, empty if it has to be
// created. An existing file is left untouched.
void TfoMigrationAssistent::setInstallationsArt(int kind)
{
    tSevranoInfoData::SetInstallationsArt(kind);
    const QString ini = tSevranoInfoData::getSevranoMainIniFile();
    if (!QFileInfo::exists(ini)) {
        // QFile creates a file but no folders, so a missing path has to be made first.
        QDir().mkpath(QFileInfo(ini).path());
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly))
            ShowErrorBox(this, QStringLiteral("Die Datei \"%1\" konnte nicht angelegt werden: %2").arg(ini, f.errorString()));
    }
}

// Tries the root account with the values now in the fields, independent of m_tools and of what
// takeValues has stored. The "_test" suffix keeps this connection apart from the one used for the
// setup.
void TfoMigrationAssistent::testConnection()
{
    TSevranoInfoDatabaseNames names(GetSevranoInfoData());
    const QString connection = m_connectionName + QStringLiteral("_test");
    bool ok = false;
    {
        tMySQLDBToolsSevrano tools(names, connection, false, edRootPort->text().toInt(), edRootServer->text(),
                                   QString(), QString());
        ok = tools.checkConnection(edRootUsername->text(), edRootPassword->text(), edRootPort->text().toInt(),
                                   edRootServer->text());
    }
    // The block above has ended the life of tools, so nothing uses the connection any more when Qt
    // removes it.
    QSqlDatabase::removeDatabase(connection);
    lblVerbindung->setText(ok ? QStringLiteral("Verbindung OK") : QStringLiteral("Verbindung nicht OK"));
}

int TfoMigrationAssistent::currentPage() const
{
    return m_tabs->currentIndex();
}

// The caption decides what a click does: runSetup sets "beenden" after a run, and the click then
// closes the wizard. Otherwise it goes one page on, and on the last page it does nothing.
void TfoMigrationAssistent::weiter()
{
    if (btnWeiter->text() == QStringLiteral("beenden")) {
        accept();
        return;
    }
    if (currentPage() < pgFertigstellen)
        m_tabs->setCurrentIndex(currentPage() + 1);
}

void TfoMigrationAssistent::zurueck()
{
    if (currentPage() > pgWillkommen)
        m_tabs->setCurrentIndex(currentPage() - 1);
}

// Runs after each change of tab, forwards or backwards, and resets the step display and the
// captions before the page's own action. This also turns "beenden" back into "weiter" when the
// user goes back after a run.
void TfoMigrationAssistent::pageChanged(int page)
{
    for (int i = 0; i < StepCount; ++i) {
        m_stepState[i] = stNone;
        m_stepPicture[i]->setPixmap(QPixmap());
        m_stepText[i]->setEnabled(false);
    }
    btnWeiter->setText(QStringLiteral("weiter"));
    btnZurueck->setText(QStringLiteral("zurück"));
    btnZurueck->setVisible(page != pgWillkommen);
    updateNavigation();
    switch (page) {
    case pgEinrichten:
        // Taken anew on each entry, so that going back, changing a field and returning works with
        // the new values.
        takeValues();
        btnWeiter->setText(QStringLiteral("Einrichtung beginnen"));
        break;
    case pgFertigstellen:
        // after the page is shown
        QTimer::singleShot(0, this, &TfoMigrationAssistent::runSetup);
        break;
    default:
        break;
    }
}

// Copies the fields into members, which the run uses from then on, and builds a new m_tools for
// them. fillImportList comes last because it asks m_tools which databases exist and masks errors
// with the passwords stored here.
void TfoMigrationAssistent::takeValues()
{
    // Makes sure that the user name read next belongs to the number in the field now.
    applySchulnummerRule();
    m_user = edSevranoUser->text();
    m_password = edSevranoPassword->text();
    m_rootUser = edRootUsername->text();
    m_rootPassword = edRootPassword->text();
    m_server = edRootServer->text();
    m_port = edRootPort->text().toInt();
    // A former m_tools has to go before its connection is removed, and the name has to be free
    // before the new object takes it.
    m_tools.reset();
    QSqlDatabase::removeDatabase(m_connectionName);
    // Created before m_tools, which is built from it.
    m_names = std::make_unique<TSevranoInfoDatabaseNames>(GetSevranoInfoData());
    m_tools = std::make_unique<tMySQLDBToolsSevrano>(*m_names, m_connectionName, false, m_port, m_server,
                                                     m_rootPassword, m_rootUser);
    fillImportList();
}

// Rebuilds the list in a fixed layout that toggleAlleJahrgaenge and runSteps rely on: row 0 is the
// base tables, row 1 the archive, and from row 2 on come the year groups. It needs m_tools, so
// takeValues must have run. Ticks set by the user are lost on a rebuild.
void TfoMigrationAssistent::fillImportList()
{
    tSevranoInfoData& info = GetSevranoInfoData();
    const QString dataDir = info.GetBDEDataDir();
    lblDatenverzeichnis->setText(dataDir);
    lstImport->clear();
    lblPruefungFehler->clear();
    // a failed check is shown, not taken for a missing database
    const auto exists = [this](const auto& check) {
        // Only the first error is kept, so several failed checks in a row do not overwrite its
        // cause. The entry is then listed without the note that it exists.
        try {
            return check();
        } catch (const EDBError& e) {
            if (lblPruefungFehler->text().isEmpty())
                lblPruefungFehler->setText(
                    QStringLiteral("Es konnte nicht geprüft werden, ob die Datenbanken schon vorhanden sind: %1")
                        .arg(masked(e.message())));
            return false;
        }
    };
    const bool baseExists = exists([this] { return m_tools->existsSevranoBaseData(); });
    const bool ablageExists = exists([this] { return m_tools->existsSevranoAblageData(); });
    const auto addItem = [this](const QString& text, bool ticked) {
        auto* item = new QListWidgetItem(text, lstImport);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    };
    // Base tables and archive start ticked, year groups do not, so importing a year is a
    // deliberate choice.
    addItem(QStringLiteral("Grundtabellen") + (baseExists ? kVorhanden : QString()), true);
    addItem(QStringLiteral("Ablage") + (ablageExists ? kVorhanden : QString()), true);
    QStringList folders;
    tSevranoInfoData::getBDEDatabases(dataDir, folders);
    for (const QString& folder : folders) {
        bool isNumber = false;
        // Drops the first two characters and reads the rest as a number: "jg2023" gives 2023,
        // while "jgalt" is no number and is skipped.
        const int n = folder.mid(2).toInt(&isNumber);
        if (!isNumber)
            continue;
        const bool jahrgangExists = exists([this, n] { return m_tools->existJahrgang(n); });
        addItem(QString::number(n) + (jahrgangExists ? kVorhanden : QString()), false);
    }
}

void TfoMigrationAssistent::toggleAlleJahrgaenge(bool on)
{
    // Starts at 2 to leave the base tables and the archive in rows 0 and 1 as the user set them.
    for (int i = 2; i < lstImport->count(); ++i) {
        QListWidgetItem* item = lstImport->item(i);
        if (item->flags() & Qt::ItemIsEnabled)
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void TfoMigrationAssistent::chooseFolder()
{
    tSevranoInfoData& info = GetSevranoInfoData();
    const QString start = info.GetBDEDataDir();
    const QString dir = folderChooser() ? folderChooser()(this, start)
                                        : QFileDialog::getExistingDirectory(this, QString(), start);
    // An empty path means the selection was cancelled; folder and list then stay as they are.
    if (dir.isEmpty())
        return;
    // The new folder has to be stored first, because fillImportList reads it from the installation
    // data.
    info.SetBDEDataDir(dir);
    fillImportList();
}

// Records the outcome of one step, shows it, and then waits through pause() so the user can
// follow. Events are handled during that wait, so callers must expect slots to run before this
// returns.
void TfoMigrationAssistent::markStep(int step, bool ok, const QString& text)
{
    m_stepState[step] = ok ? stOk : stFailed;
    m_stepPicture[step]->setPixmap(
        style()->standardIcon(ok ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxCritical).pixmap(16, 16));
    m_stepText[step]->setEnabled(true);
    m_stepText[step]->setText(text);
    pause();
}

// Waits without freezing the window. With a pause of 1000 a local event loop runs for one second;
// with 0 or less the pending events are handled once and the method returns.
void TfoMigrationAssistent::pause()
{
    if (stepPause() <= 0) {
        QApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(stepPause(), &loop, &QEventLoop::quit);
    loop.exec();
}

QString TfoMigrationAssistent::stepText(int step) const
{
    return m_stepText[step]->text();
}

TfoMigrationAssistent::StepState TfoMigrationAssistent::stepState(int step) const
{
    return m_stepState[step];
}

QString TfoMigrationAssistent::statusText() const
{
    return lblStatus->text();
}

// Frames a run: locks the navigation, calls runSteps, reports an exception and unlocks again.
// Errors are masked before they are shown.
void TfoMigrationAssistent::runSetup()
{
    // Being called through a timer, this may find that the page has changed meanwhile. It also
    // refuses a second run inside the first and a run without m_tools.
    if (m_running || currentPage() != pgFertigstellen || !m_tools)
        return;
    // Set before the first step, since each markStep lets events through; updateNavigation and
    // closeEvent both look at this flag.
    m_running = true;
    btnWeiter->setEnabled(false);
    btnZurueck->setEnabled(false);
    bool store = false;
    try {
        runSteps();
        store = true;
    } catch (const Exception& e) {
        ShowErrorBox(this, masked(e.message()));
    }
    if (store) {
        tSevranoInfoData& info = GetSevranoInfoData();
        info.saveRootAccessData(m_server, m_port);
        info.saveSevranoAccessData(m_user, m_password);
    }
    // Drops the root password and the connection after success and failure alike. Another run
    // needs a new pass through the fourth page, where takeValues builds m_tools again, and the
    // root password has to be typed again.
    releaseRootAccess();
    m_running = false;
    btnWeiter->setEnabled(true);
    btnZurueck->setEnabled(true);
    // The caption makes the next click in weiter() close the wizard.
    btnWeiter->setText(QStringLiteral("beenden"));
}

// A server message may quote a statement; no password is shown.
QString TfoMigrationAssistent::masked(const QString& message) const
{
    QString m = message;
    // An empty secret has to be skipped: QString::replace with an empty search text would put the
    // stars between all characters. With the password "abc", a message containing 'abc' is shown
    // with '***' instead.
    for (const QString& secret : {m_password, m_rootPassword})
        if (!secret.isEmpty())
            m.replace(secret, QStringLiteral("***"));
    return m;
}

// Carries out the setup in order and ends at the first step it cannot do without, returning false
// once that step is marked as failed. Some errors leave as exceptions instead and are left to the
// caller. The numbers in the comments are not the rows on screen: connecting as the program's
// account has no row, so base data, number 4 here, is marked as row index 2.
bool TfoMigrationAssistent::runSteps()
{
    tMySQLDBToolsSevrano& tools = *m_tools;
    tSevranoInfoData& info = GetSevranoInfoData();

    // 1. root
    const bool rootOk = tools.switchUser(m_rootUser, m_rootPassword);
    markStep(0, rootOk, rootOk ? QStringLiteral("Verbindung mit MySQL-Root erfolgreich aufgebaut.")
                               : QStringLiteral("Verbindung fehlgeschlagen."));
    if (!rootOk)
        return false;

    // 2. the program's account, with rights on this school's databases only
    const QString schulNr = info.GetSchulNummer();
    bool accountOk = false;
    QString text;
    try {
        // An account that is already there gets the new password, otherwise it is created; setting
        // up a second time therefore reuses the account.
        if (tools.existMySQLUser(m_rootUser, m_rootPassword, m_user)) {
            if (schulNr.size() != 5) {
                markStep(1, false, QStringLiteral("Keine oder falsche Schulnummer eingetragen."));
                return false;
            }
            accountOk = tools.changeMySQLUserPassword(m_rootUser, m_rootPassword, m_password, m_user);
            text = accountOk ? QStringLiteral("Sevrano-MySQL-Benutzer vorhanden, Passwort geändert.")
                             : QStringLiteral("Sevrano-MySQL-Benutzer vorhanden, Passwort ändern fehlerhaft.");
        } else {
            accountOk = tools.createMySQLUser(m_rootUser, m_rootPassword, info.getDBPrefix(dbRootUserSevrano) + u'_',
                                              m_password, m_user);
            text = accountOk ? QStringLiteral("Sevrano-MySQL-Benutzer erfolgreich angelegt.")
                             : QStringLiteral("Sevrano-MySQL-Benutzer anlegen fehlerhaft.");
        }
    } catch (const EDBError& e) {
        // The server's message goes to lblFehler and the short text to the step row, so a failure
        // shows both.
        lblFehler->setText(masked(e.message()));
        text = QStringLiteral("Sevrano-MySQL-Benutzer anlegen fehlerhaft.");
        accountOk = false;
    }
    // The grants below need an existing account. Each has its own try block, so an error in the
    // first does not prevent the second, and neither changes accountOk.
    if (accountOk) {
        // read access to the administration system's database; its outcome does not count
        try {
            tools.addGrantToMySQLUser(m_rootUser, m_rootPassword, info.getDBPrefix(dbRootUserKolvis), m_user);
        } catch (const EDBError& e) {
            lblFehler->setText(masked(e.message()));
        }
        // the accounts for SQL that users write (read-only, changing rows); without them such SQL is refused
        try {
            UserSqlConnection::createAccount(tools, m_rootUser, m_rootPassword, info.getDBPrefix(dbRootUserSevrano),
                                             info.getJahrgangDBPrefix(), m_password);
        } catch (const EDBError& e) {
            lblFehler->setText(masked(e.message()));
        }
    }
    markStep(1, accountOk, text);
    if (!accountOk)
        return false;

    // 3. as the program's account from here on
    if (!tools.switchUser(m_user, m_password))
        throw EDBError(QStringLiteral("Verbinden mit Sevrano-User nicht möglich."));
    // the root access stays in memory for this run only (never written): the
    // year group's first open grants its read right with it instead of asking
    info.SetMySQLRootUsername(m_rootUser);
    info.SetMySQLRootPassword(m_rootPassword);
    // Overwrites and empties the dialog's own member. QString detaches on writing, so the value
    // just handed to the installation data stays intact.
    m_rootPassword.fill(u'\0');
    m_rootPassword.clear();
    edRootPassword->clear();

    // 4. base data and archive
    bool dbOk = false;
    try {
        // The archive database is attempted only if the base database succeeded.
        dbOk = tools.createSevranoBaseDB() && tools.createSevranoAblageDB();
    } catch (const EDBError& e) {
        lblFehler->setText(masked(e.message()));
    }
    markStep(2, dbOk, dbOk ? QStringLiteral("Sevrano-Grunddatenbank angelegt")
                           : QStringLiteral("Sevrano-Grunddatenbank anlegen fehlgeschlagen"));
    if (!dbOk)
        return false;

    // 5. take-over of the earlier table storage: only what is there and ticked
    const QString dataDir = info.GetBDEDataDir();
    const auto hasTables = [](const QString& dir) {
        // The check for an empty path is needed because QDir("") stands for the current directory,
        // whose files would otherwise be counted.
        return !dir.isEmpty() && !QDir(dir).entryList({QStringLiteral("*.db"), QStringLiteral("*.DB")}, QDir::Files).isEmpty();
    };
    // A row beyond the end of the list counts as not ticked, so item() is never asked for an entry
    // that does not exist.
    const auto ticked = [this](int row) { return row < lstImport->count() && lstImport->item(row)->checkState() == Qt::Checked; };
    // An error here is shown in lblFehler and the run goes on with the year groups.
    try {
        if (ticked(0) && hasTables(dataDir))
            tools.migrateBDEToMySQL(dataDir, info.GetBaseMySQLTabellenName());
        if (ticked(1) && hasTables(info.GetBDEAblageDir()))
            tools.migrateBDEToMySQL(info.GetBDEAblageDir(), info.GetAblageMySQLTabellenName());
    } catch (const EDBError& e) {
        lblFehler->setText(masked(e.message()));
    }
    // The years are collected before the import starts. The text up to the first space is the
    // number, so "2023" and "2023 (bereits vorhanden, wird überschrieben)" both give 2023.
    QList<int> jahrgaenge;
    for (int row = 2; row < lstImport->count(); ++row)
        if (ticked(row))
            jahrgaenge << lstImport->item(row)->text().section(u' ', 0, 0).toInt();
    for (int i = 0; i < jahrgaenge.size(); ++i) {
        // Each imported year becomes the current one, so the last one in the list remains current
        // after the run.
        info.SetAktuellerJahrgangNr(jahrgaenge[i]);
        // Shows the share finished before this year: with three years the bar reads 0, 33 and 66,
        // and 100 after the loop.
        pbDatenbanken->setValue(100 * i / int(jahrgaenge.size()));
        lblStatus->setText(QStringLiteral("Jahrgang %1 wird importiert.").arg(jahrgaenge[i]));
        // Rebuilds the folder name that fillImportList took apart, 2023 becoming "jg2023" below
        // the data folder. No try block surrounds this loop, so a database error ends the run and
        // skips the remaining years.
        tools.migrateBDEToMySQL(QDir(dataDir).filePath(QStringLiteral("jg%1").arg(jahrgaenge[i])),
                                info.getMySQLDBNameFromJahrgangID(jahrgaenge[i]));
        // Lets the window repaint between two years, as the import runs in the same thread.
        QApplication::processEvents();
    }
    pbDatenbanken->setValue(100);
    markStep(3, true, QStringLiteral("Import der Jahrgänge abgeschlossen."));

    // 6.
    markStep(4, true, QStringLiteral("Einrichtung erfolgreich abgeschlossen"));
    return true;
}

// Can be called repeatedly: it runs after each setup and once more from the destructor.
void TfoMigrationAssistent::releaseRootAccess()
{
    m_rootPassword.fill(u'\0');
    m_rootPassword.clear();
    if (edRootPassword)
        edRootPassword->clear();
    // As in takeValues, the object using the connection has to be gone before Qt removes the
    // connection.
    m_tools.reset();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

void TfoMigrationAssistent::closeEvent(QCloseEvent* event)
{
    // The waits inside a run let a close request through. Accepting it could take the dialog away
    // while runSteps is still working with its members.
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace orvik
