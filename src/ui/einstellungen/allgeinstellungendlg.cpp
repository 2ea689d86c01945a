/*
 * Builds the dialog for the general settings, fills it from the base store and the global data
 * module, and writes it back on OK. The constructor creates the widgets, has the build functions
 * place them on five tabs, connects the buttons and calls FormCreate last, because loading needs
 * all widgets and colour boxes. Edits then stay in the widgets until OKButtonClick has had the
 * directories accepted. Copying or creating folders is different: it changes the disk at once, and
 * Cancel does not undo it. Options and colours are loaded and stored through shared tables, so
 * both directions cover the same widgets.
 */
#include "ui/einstellungen/allgeinstellungendlg.h"

#include "data/globaldm.h"
#include "data/infodm.h"
#include "platform/files/filehelpers.h"
#include "platform/settings/sevranoinfodata.h"
#include "platform/ui/blankwindow.h"
#include "platform/ui/errorbox.h"
#include "ui/einstellungen/einstellungenlayout.h"
#include "ui/einstellungen/einstellungenmessages.h"
#include "ui/einstellungen/farbbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <utility>

namespace orvik {

const char* const TAllgEinstellungenDlg::VerzeichnisFehler =
    "Die angegebenen Verzeichnisse sind nicht korrekt.\n\rEntweder die Pfade existieren nicht oder \n\res befinden "
    "sich in den Verzeichnissen nicht die erwarteten Daten";
const char* const TAllgEinstellungenDlg::ResetFrage =
    "Durch das Zurücksetzen werden alle Inhalte aus den aktuellen Verzeichnissen in die vorgegebenen Verzeichnisse "
    "kopiert. Möchten Sie nun fortfahren?";

namespace {

// The order here is the order in the combo box. The first entry is also what FormCreate selects
// when the stored kind is not in the list.
constexpr std::array<SchulArten, 6> kSchularten = {saGymnasium, saIGS, saKGS_SZ, saKGS_JG, saAbendGymnasium, saKolleg};

// UTF-8 texts, in the order of the combo box. The table below refers to them by position, so a new
// text belongs at the end; inserting one earlier would shift the preselection. Entries 5 to 8 have
// no school kind assigned and are reached only by choosing them in the box.
constexpr std::array<const char*, 9> kSchulformTexte = {
    "des Gymnasiums",
    "des Kollegs",
    "des Abendgymnasiums",
    "der gymnasialen Zedozerud bei einer Integrierten Gesamtschule",
    "der gymnasialen Zedozerud bei einer Kooperativen Gesamtschule",
    "des Fachgymnasiums Argarwirtschaft",
    "des Fachgymnasiums Ernährung und Hauswirtschaft",
    "des Fachgymnasiums Wirtschaft",
    "des Fachgymnasiums Technik"};

// The school-form text (its index above) a school kind preselects.
constexpr std::pair<SchulArten, int> kSchulformZuArt[] = {{saGymnasium, 0}, {saIGS, 3},           {saKGS_SZ, 4},
                                                          {saKGS_JG, 4},    {saAbendGymnasium, 2}, {saKolleg, 1}};

using L = TEinstellungenLayout;

// The start and check options: their box and their entry in the base store.
struct Schalter {
    // Pointers to members instead of widgets keep the table constant and independent of a dialog
    // instance. They are applied to this and m_info when loading and storing.
    QCheckBox* TAllgEinstellungenDlg::*box;
    bool (TInfoDM::*lies)();
    void (TInfoDM::*schreib)(bool);
};
// One row is enough to have an option loaded and stored. The check box itself must still be
// created in the constructor and placed in buildSonstiges. Getter and setter of a row must belong
// to the same option, otherwise OK would write one option's state into another.
constexpr Schalter kSchalter[] = {
    {&TAllgEinstellungenDlg::cbAbiDatenLoeschen, &TInfoDM::AbiDatenLoeschen, &TInfoDM::SetAbiDatenLoeschen},
    {&TAllgEinstellungenDlg::cbJGBeimStartLaden, &TInfoDM::JahrgangBeimStartOeffnen,
     &TInfoDM::SetJahrgangBeimStartOeffnen},
    {&TAllgEinstellungenDlg::cbKWFuerPKurseErzeugen, &TInfoDM::KWFuerPKurseErzeugen, &TInfoDM::SetKWFuerPKurseErzeugen},
    {&TAllgEinstellungenDlg::cbUeberpNachUpdate, &TInfoDM::UeberpNachUpdate, &TInfoDM::SetUeberpNachUpdate},
    {&TAllgEinstellungenDlg::cbAbiturMenue, &TInfoDM::AbiturMenueEinblenden, &TInfoDM::SetAbiturMenueEinblenden},
};

// Index into m_farben with two neighbouring places per role. It relies on the two kinds having the
// values 0 and 1: role 3 with kind 1 gives 3 * 2 + 1 = 7.
int slot(TAbiColors role, TAbiColorKind kind)
{
    return int(role) * 2 + int(kind);
}

// The target lies inside the source: a copy would copy into itself.
bool liegtIn(const QString& target, const QString& source)
{
    // Both paths are made absolute and cleaned, so that relative parts, ".." or a trailing slash
    // do not hide a match.
    const QString s = QDir::cleanPath(QDir(source).absolutePath());
    const QString t = QDir::cleanPath(QDir(target).absolutePath());
    // The slash is appended so that only whole folder names match: "/a/data/x" lies in "/a/data",
    // but "/a/data2" does not. Equal paths count as inside as well.
    return t == s || t.startsWith(s + QLatin1Char('/'));
}

} // namespace

// The widgets are created without a parent and get one when they are put into the layout of a
// page. A widget that is created here but not placed would therefore not be deleted with the
// dialog.
TAllgEinstellungenDlg::TAllgEinstellungenDlg(TInfoDM& info, TGlobalDM& global, QWidget* parent)
    : QDialog(parent)
    , SchulLabel1(L::lineEdit(QStringLiteral("SchulLabel1")))
    , SchulLabel2(L::lineEdit(QStringLiteral("SchulLabel2")))
    , SchulleiterLabel1(L::lineEdit(QStringLiteral("SchulleiterLabel1")))
    , SchulleiterLabel2(L::lineEdit(QStringLiteral("SchulleiterLabel2")))
    , SchulleiterLabel3(L::lineEdit(QStringLiteral("SchulleiterLabel3")))
    , AnSchulleiterEdit(L::lineEdit(QStringLiteral("AnSchulleiterEdit")))
    , ZeugnUnterschriftOrtEdit(L::lineEdit(QStringLiteral("ZeugnUnterschriftOrtEdit")))
    , ZeugnSchulformComboBox(new QComboBox)
    , SchulArtCombo(new QComboBox)
    , DatenSicherungsZeitRaumUpDown(new QSpinBox)
    , AbfrageVerzEdit(L::lineEdit(QStringLiteral("AbfrageVerzEdit")))
    , LayoutVerzEdit(L::lineEdit(QStringLiteral("LayoutVerzEdit")))
    , TextVerzEdit(L::lineEdit(QStringLiteral("TextVerzEdit")))
    , AnwendungsdatenVerzEdit(L::lineEdit(QStringLiteral("AnwendungsdatenVerzEdit")))
    , DatenverzEdit(L::lineEdit(QStringLiteral("DatenverzEdit")))
    , SetAbfrage(L::button(QStringLiteral("SetAbfrage"), QStringLiteral("...")))
    , SetBerichtLayouts(L::button(QStringLiteral("SetBerichtLayouts"), QStringLiteral("...")))
    , SetTexteDir(L::button(QStringLiteral("SetTexteDir"), QStringLiteral("...")))
    , btnSelectTextAnwendungsdaten(L::button(QStringLiteral("btnSelectTextAnwendungsdaten"), QStringLiteral("...")))
    , SetBDE(L::button(QStringLiteral("SetBDE"), QStringLiteral("...")))
    , cxAbfrageOpenDir(L::button(QStringLiteral("cxAbfrageOpenDir"), QStringLiteral("Öffnen")))
    , cxBerichtOpenDir(L::button(QStringLiteral("cxBerichtOpenDir"), QStringLiteral("Öffnen")))
    , cxTexteOpenDir(L::button(QStringLiteral("cxTexteOpenDir"), QStringLiteral("Öffnen")))
    , cxAnwendungsdatenOpenDir(L::button(QStringLiteral("cxAnwendungsdatenOpenDir"), QStringLiteral("Öffnen")))
    , btnresetDirs(L::button(QStringLiteral("btnresetDirs"),
                          QStringLiteral("Vorgabe-Verzeichnisse einstellen (empfohlen: Inhalte aus alten Verzeichnissen "
                                         "werden kopiert)")))
    , VerzAenderungLabel(new QLabel(QStringLiteral("Die Änderungen werden erst beim nächsten Start von Sevrano aktiv!")))
    , WallPaperCB(L::checkBox(QStringLiteral("WallPaperCB"), QStringLiteral("Windows-Arbeitsbereich verdecken")))
    , cbAbiDatenLoeschen(
          L::checkBox(QStringLiteral("cbAbiDatenLoeschen"), QStringLiteral("Abiturdaten vor der Neuberechnung löschen")))
    , cbJGBeimStartLaden(
          L::checkBox(QStringLiteral("cbJGBeimStartLaden"), QStringLiteral("Letzten Jahrgang beim Start öffnen")))
    , cbKWFuerPKurseErzeugen(
          L::checkBox(QStringLiteral("cbKWFuerPKurseErzeugen"), QStringLiteral("Kurswahlen für Prüfungskurse erzeugen")))
    , cbUeberpNachUpdate(
          L::checkBox(QStringLiteral("cbUeberpNachUpdate"), QStringLiteral("Schüler nach Daten-Update prüfen")))
    , cbAbiturMenue(
          L::checkBox(QStringLiteral("cbAbiturMenue"), QStringLiteral("Abitur-Menüpunkt dauerhaft einblenden")))
    , lblP3(new QLabel)
    , lblP4(new QLabel)
    , lblP5(new QLabel)
    , lblPErsatz(new QLabel)
    , OKButton(L::button(QStringLiteral("OKButton"), QStringLiteral("OK")))
    , CancelButton(L::button(QStringLiteral("CancelButton"), QStringLiteral("Abbrechen")))
    , m_info(info)
    , m_global(global)
{
    setObjectName(QStringLiteral("AllgEinstellungenDlg"));
    setWindowTitle(QStringLiteral("Allgemeine Einstellungen"));
    ZeugnSchulformComboBox->setObjectName(QStringLiteral("ZeugnSchulformComboBox"));
    ZeugnSchulformComboBox->setEditable(true);
    // Typed text is allowed but must not become a list entry, because the positions in the list
    // have to keep matching kSchulformTexte.
    ZeugnSchulformComboBox->setInsertPolicy(QComboBox::NoInsert);
    SchulArtCombo->setObjectName(QStringLiteral("SchulArtCombo"));
    DatenSicherungsZeitRaumUpDown->setObjectName(QStringLiteral("DatenSicherungsZeitRaumUpDown"));
    // The spin box clamps what FormCreate loads: a stored 0 appears as 1 and 400 as 360, and OK
    // then stores the clamped value.
    DatenSicherungsZeitRaumUpDown->setRange(1, 360);
    VerzAenderungLabel->setObjectName(QStringLiteral("VerzAenderungLabel"));
    VerzAenderungLabel->setStyleSheet(QStringLiteral("color: red"));
    VerzAenderungLabel->hide();
    // The box only displays the stored state; OKButtonClick switches the option off whatever it
    // shows.
    WallPaperCB->setEnabled(false);

    PageControl = L::pageControl();
    TabAllgemein = buildAllgemein();
    TabListenEinstellungen = buildListen();
    TabVerzeichnisse = buildVerzeichnisse();
    TabSonstiges = buildSonstiges();
    tsFarbeinstellungen = buildFarben();
    PageControl->addTab(TabAllgemein, QStringLiteral("Allgemein"));
    PageControl->addTab(TabListenEinstellungen, QStringLiteral("Listengenerator"));
    PageControl->addTab(TabVerzeichnisse, QStringLiteral("Verzeichnisse"));
    PageControl->addTab(TabSonstiges, QStringLiteral("Sonstiges"));
    PageControl->addTab(tsFarbeinstellungen, QStringLiteral("Farbeinstellungen"));

    L::rahmen(this, PageControl, OKButton, CancelButton);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    // Qt emits activated only for a choice made by the user. Setting the index in FormCreate
    // therefore does not replace the stored school form text with the preselected one.
    connect(SchulArtCombo, &QComboBox::activated, this, [this] { SchulArtComboChange(); });
    connect(btnresetDirs, &QPushButton::clicked, this, &TAllgEinstellungenDlg::btnresetDirsClick);
    const std::pair<QPushButton*, QLineEdit*> waehlen[] = {{SetAbfrage, AbfrageVerzEdit},
                                                           {SetBerichtLayouts, LayoutVerzEdit},
                                                           {SetTexteDir, TextVerzEdit},
                                                           {btnSelectTextAnwendungsdaten, AnwendungsdatenVerzEdit},
                                                           {SetBDE, DatenverzEdit}};
    // The edit is copied into the lambda by an init capture: the loop's binding is gone when the
    // button is clicked, and a structured binding cannot be captured by its plain name before
    // C++20.
    for (const auto& [b, e] : waehlen)
        connect(b, &QPushButton::clicked, this, [this, e = e] { VerzeichnisWaehlen(e); });
    const std::pair<QPushButton*, QLineEdit*> oeffnen[] = {{cxAbfrageOpenDir, AbfrageVerzEdit},
                                                           {cxBerichtOpenDir, LayoutVerzEdit},
                                                           {cxTexteOpenDir, TextVerzEdit},
                                                           {cxAnwendungsdatenOpenDir, AnwendungsdatenVerzEdit}};
    for (const auto& [b, e] : oeffnen)
        connect(b, &QPushButton::clicked, this, [this, e = e] { VerzeichnisOeffnen(e); });

    FormCreate();
}

TAllgEinstellungenDlg::~TAllgEinstellungenDlg() = default;

QWidget* TAllgEinstellungenDlg::buildAllgemein()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("TabAllgemein"));
    auto* f = new QFormLayout(w);
    f->addRow(QStringLiteral("Bezeichnung des Schulleiters:"), SchulleiterLabel1);
    // The empty label keeps the second and third line aligned under the first edit.
    f->addRow(QString(), SchulleiterLabel2);
    f->addRow(QString(), SchulleiterLabel3);
    f->addRow(QStringLiteral("Anschrift an den Schulleiter:"), AnSchulleiterEdit);
    f->addRow(QStringLiteral("Ort der Unterschrift:"), ZeugnUnterschriftOrtEdit);
    f->addRow(QStringLiteral("Schulart:"), SchulArtCombo);
    // The two labels and the combo box between them read as one sentence, which is why the texts
    // in kSchulformTexte stand in the genitive.
    f->addRow(new QLabel(QStringLiteral("... hat sich nach dem Besuch")));
    f->addRow(ZeugnSchulformComboBox);
    f->addRow(new QLabel(QStringLiteral("der Abiturprüfung  unterzogen...")));
    return w;
}

QWidget* TAllgEinstellungenDlg::buildListen()
{
    return L::seite(QStringLiteral("TabListenEinstellungen"),
                    {L::gruppe(QStringLiteral("Bezeichnung der Schule:"), {SchulLabel1, SchulLabel2})});
}

QWidget* TAllgEinstellungenDlg::buildVerzeichnisse()
{
    auto* g = new QGridLayout;
    auto* datenLabel = new QLabel(QStringLiteral("Datenverzeichnis:"));
    const struct {
        QLabel* label;
        QLineEdit* edit;
        QPushButton* waehlen;
        QPushButton* oeffnen;
    } rows[] = {
        {new QLabel(QStringLiteral("Abfragen:")), AbfrageVerzEdit, SetAbfrage, cxAbfrageOpenDir},
        {new QLabel(QStringLiteral("Berichtslayouts:")), LayoutVerzEdit, SetBerichtLayouts, cxBerichtOpenDir},
        {new QLabel(QStringLiteral("Texte:")), TextVerzEdit, SetTexteDir, cxTexteOpenDir},
        {new QLabel(QStringLiteral("Anwendungsdaten:")), AnwendungsdatenVerzEdit, btnSelectTextAnwendungsdaten,
         cxAnwendungsdatenOpenDir},
        {datenLabel, DatenverzEdit, SetBDE, nullptr},
    };
    int r = 0;
    for (const auto& row : rows) {
        g->addWidget(row.label, r, 0);
        g->addWidget(row.edit, r, 1);
        g->addWidget(row.waehlen, r, 2);
        // The row of the data directory has no open button and carries a null pointer here.
        if (row.oeffnen)
            g->addWidget(row.oeffnen, r, 3);
        ++r;
    }
    // the data directory is edited as application data; this row stays hidden
    datenLabel->hide();
    DatenverzEdit->hide();
    SetBDE->hide();
    return L::seite(QStringLiteral("TabVerzeichnisse"), {g, VerzAenderungLabel, btnresetDirs});
}

QWidget* TAllgEinstellungenDlg::buildSonstiges()
{
    auto* period = L::zeile({new QLabel(QStringLiteral("Erinnerung an die Datensicherung nach (Tagen):")),
                             DatenSicherungsZeitRaumUpDown});
    // The stretch takes up the spare width, so the spin box stays next to its label.
    period->addStretch();
    return L::seite(QStringLiteral("TabSonstiges"), {period, WallPaperCB, cbAbiDatenLoeschen, cbJGBeimStartLaden,
                                                     cbKWFuerPKurseErzeugen, cbUeberpNachUpdate, cbAbiturMenue});
}

// Row 0 holds the headings, column 1 the foreground and column 2 the background boxes. The labels
// for P3 to PErsatz are still empty here and get their texts in FormCreate.
QWidget* TAllgEinstellungenDlg::buildFarben()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("tsFarbeinstellungen"));
    auto* g = new QGridLayout(w);
    g->addWidget(new QLabel(QStringLiteral("Schriftfarbe")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hintergrundfarbe")), 0, 2);
    const struct {
        TAbiColors role;
        QLabel* label;
        const char* name;
    } rows[] = {
        {aclUnimportant, new QLabel(QStringLiteral("unwichtige Kurse")), "Unwichtig"},
        {aclP12, new QLabel(QStringLiteral("1./2. Prüfungsfach")), "P12"},
        {aclP3, lblP3, "P3"},
        {aclP4, lblP4, "P4"},
        {aclP5, lblP5, "P5"},
        {aclPErsatz, lblPErsatz, "PErsatz"},
    };
    int r = 1;
    for (const auto& row : rows) {
        g->addWidget(row.label, r, 0);
        const QString n = QString::fromLatin1(row.name);
        // The row name completes the name: "P3" gives clbVGP3 and, below, clbHGP3.
        auto* vg = new TFarbBox(QStringLiteral("clbVG") + n);
        m_farben[size_t(slot(row.role, ackVG))] = vg;
        g->addWidget(vg, r, 1);
        // Unimportant courses have no background colour. Their second place in m_farben stays
        // null, and jedeFarbBox passes over it.
        if (row.role != aclUnimportant) {
            auto* hg = new TFarbBox(QStringLiteral("clbHG") + n);
            m_farben[size_t(slot(row.role, ackHG))] = hg;
            g->addWidget(hg, r, 2);
        }
        ++r;
    }
    // After the six rows r is 7, an empty row that absorbs the spare height and keeps the boxes
    // together at the top.
    g->setRowStretch(r, 1);
    return w;
}

// The role must be below TAbiColorsCount, since the array access is not checked.
TFarbBox* TAllgEinstellungenDlg::farbBox(TAbiColors role, TAbiColorKind kind) const
{
    return m_farben[size_t(slot(role, kind))];
}

// Visits the boxes by role, foreground before background, and skips places without a box, so f
// never receives null. FormCreate and OKButtonClick both use it, which keeps loading and storing
// in step.
void TAllgEinstellungenDlg::jedeFarbBox(const std::function<void(TAbiColors, TAbiColorKind, TFarbBox*)>& f) const
{
    for (int role = 0; role < TAbiColorsCount; ++role)
        for (TAbiColorKind kind : {ackVG, ackHG})
            if (TFarbBox* b = farbBox(TAbiColors(role), kind))
                f(TAbiColors(role), kind, b);
}

// The other tabs are hidden, not removed, so their widgets stay loaded. OK in this mode still
// checks the directories and stores all settings, not just the colours.
void TAllgEinstellungenDlg::NurFarbeinstellungen()
{
    for (QWidget* t : {TabAllgemein, TabListenEinstellungen, TabVerzeichnisse, TabSonstiges})
        PageControl->setTabVisible(PageControl->indexOf(t), false);
    PageControl->setCurrentWidget(tsFarbeinstellungen);
    setWindowTitle(QStringLiteral("Farbeinstellungen"));
}

// Clears both combo boxes before filling them, so a second call adds no duplicate entries. The
// connections at the directory edits use UniqueConnection for the same reason; Qt supports that
// for member functions but not for lambdas.
void TAllgEinstellungenDlg::FormCreate()
{
    SchulLabel1->setText(m_info.GetAllgInfoString(QStringLiteral("SchulBez1")));
    SchulLabel2->setText(m_info.GetAllgInfoString(QStringLiteral("SchulBez2")));
    SchulleiterLabel1->setText(m_info.GetAllgInfoString(QStringLiteral("SchulleiterBez1"), QStringLiteral("Der Schulleiter")));
    SchulleiterLabel2->setText(m_info.GetAllgInfoString(QStringLiteral("SchulleiterBez2")));
    SchulleiterLabel3->setText(m_info.GetAllgInfoString(QStringLiteral("SchulleiterBez3")));
    AnSchulleiterEdit->setText(m_info.GetAllgInfoString(QStringLiteral("AnSchulleiter"), QStringLiteral("den Schulleiter")));
    ZeugnUnterschriftOrtEdit->setText(m_info.GetAllgInfoString(QStringLiteral("ZeugnUnterschriftOrt")));
    ZeugnSchulformComboBox->clear();
    for (const char* t : kSchulformTexte)
        ZeugnSchulformComboBox->addItem(QString::fromUtf8(t));
    // Must follow the filling, because the first item added to an empty combo box becomes its
    // current text. As the box is editable, a stored text that is not in the list is displayed
    // too.
    ZeugnSchulformComboBox->setCurrentText(m_info.GetAllgInfoString(QStringLiteral("ZeugnSchulFormText")));

    SchulArtCombo->clear();
    // The enum value travels as item data, so the position in the list need not equal the value.
    // Loading searches for it with findData, and storing reads it with currentData.
    for (SchulArten a : kSchularten)
        SchulArtCombo->addItem(abiText(SchulArtenText[size_t(a)]), int(a));
    SchulArtCombo->setCurrentIndex(0);
    const int art = SchulArtCombo->findData(m_info.GetSchulart());
    // findData returns -1 for a kind that is not listed. Passing that on would clear the
    // selection, so the first entry stays selected instead.
    if (art >= 0)
        SchulArtCombo->setCurrentIndex(art);

    DatenSicherungsZeitRaumUpDown->setValue(m_global.DatenSicherungsZeitraum());
    AbfrageVerzEdit->setText(m_global.AbfrageVerzeichnis());
    LayoutVerzEdit->setText(m_global.LayoutVerzeichnis());
    TextVerzEdit->setText(m_global.TextVerzeichnis());
    DatenverzEdit->setText(m_global.DatenVerzeichnis());
    // This visible edit and the hidden DatenverzEdit start with the same directory.
    AnwendungsdatenVerzEdit->setText(m_global.DatenVerzeichnis());
    // bound only now, so that loading shows no restart notice
    for (QLineEdit* e : {AbfrageVerzEdit, LayoutVerzEdit, TextVerzEdit, DatenverzEdit, AnwendungsdatenVerzEdit})
        connect(e, &QLineEdit::textChanged, this, &TAllgEinstellungenDlg::VerzEditChange, Qt::UniqueConnection);

    WallPaperCB->setChecked(m_info.ShowWallpaper());
    // Calls the row's getter on m_info and passes the result to the row's check box in this
    // dialog.
    for (const Schalter& s : kSchalter)
        (this->*s.box)->setChecked((m_info.*s.lies)());
    jedeFarbBox([this](TAbiColors role, TAbiColorKind kind, TFarbBox* b) { b->setFarbe(m_info.GetFarben(role, kind)); });
    lblP3->setText(abiText(PKennungenText[pkP3]));
    lblP4->setText(abiText(PKennungenText[pkP4]));
    lblP5->setText(abiText(PKennungenText[pkP5]));
    lblPErsatz->setText(abiText(PKennungenText[pkPErsatz]));
}

// Looks up the chosen kind in kSchulformZuArt and selects the matching text. For example, saKGS_JG
// leads to index 4, the text for the Kooperative Gesamtschule, just as saKGS_SZ does. A kind
// without an entry would leave the text as it is.
void TAllgEinstellungenDlg::SchulArtComboChange()
{
    const int art = SchulArtCombo->currentData().toInt();
    for (const auto& [a, text] : kSchulformZuArt)
        if (a == art) {
            ZeugnSchulformComboBox->setCurrentIndex(text);
            return;
        }
}

// Runs on each text change, whether typed, chosen in the directory dialog or set by the reset.
// Once visible, the notice stays, even if the old path is entered again.
void TAllgEinstellungenDlg::VerzEditChange()
{
    VerzAenderungLabel->show();
}

// Starts the selection at the current path. An empty result leaves the edit unchanged, and a
// chosen path is stored only with OK.
void TAllgEinstellungenDlg::VerzeichnisWaehlen(QLineEdit* edit)
{
    const QString dir = TEinstellungenMessages::chooseDirectory(this, edit->text());
    if (!dir.isEmpty())
        edit->setText(dir);
}

// Uses the path in the edit at that moment, even if it has not been saved yet.
void TAllgEinstellungenDlg::VerzeichnisOeffnen(const QLineEdit* edit)
{
    TEinstellungenMessages::openDirectory(edit->text());
}

// Works in two passes after the question: first the contents of the current directories are
// copied, then the edits are pointed at the default ones. The new paths still need OK to be
// stored.
void TAllgEinstellungenDlg::btnresetDirsClick()
{
    if (!TEinstellungenMessages::question(this, QString::fromUtf8(ResetFrage), true))
        return;
    const QString app = tSevranoInfoData::getApplicationDir();
    // The folder names are appended without a separator, so the application directory has to end
    // with one.
    const std::pair<QLineEdit*, QString> ziele[] = {
        {AbfrageVerzEdit, app + QStringLiteral("MySQLAbfragen")},
        {LayoutVerzEdit, app + QStringLiteral("Layouts")},
        {TextVerzEdit, app + QStringLiteral("Texte")},
        {AnwendungsdatenVerzEdit, app + QStringLiteral("data")},
    };
    for (const auto& [edit, ziel] : ziele) {
        const QString quelle = edit->text();
        // Nothing is copied from an empty or missing source, nor when the target is the source or
        // lies below it. With "/app" as source and "/app/Layouts" as target, the copy would keep
        // meeting its own output.
        if (quelle.isEmpty() || !QDir(quelle).exists() || liegtIn(ziel, quelle))
            continue;
        try {
            VerzeichnisKopieren(quelle, ziel);
        } catch (const std::exception&) {
            // a failed copy leaves the next one to run
        }
    }
    // Applies to all four edits, including those whose copy was skipped or failed. An edit whose
    // text really changes also brings up the restart notice.
    for (const auto& [edit, ziel] : ziele)
        edit->setText(ziel);
}

bool TAllgEinstellungenDlg::fehlendeVerzeichnisseAnlegen()
{
    QStringList fehlend;
    // An empty edit is not counted and is left to NewDirsOK. A path that names a file counts as
    // missing, because isDir is false for it.
    for (const QLineEdit* e : {AbfrageVerzEdit, LayoutVerzEdit, TextVerzEdit})
        if (!e->text().isEmpty() && !QFileInfo(e->text()).isDir())
            fehlend << e->text();
    // one missing folder is asked about by the validation itself
    if (fehlend.size() < 2)
        return true;
    QString text = QStringLiteral("Die folgenden Verzeichnisse existieren nicht:\n");
    for (const QString& d : fehlend)
        text += QStringLiteral("\"%1\"\n").arg(QDir::toNativeSeparators(d));
    if (!TEinstellungenMessages::question(this, text + QStringLiteral("Sollen sie erstellt werden?"), false))
        return false;
    // mkpath also creates missing parent folders. Its result is not evaluated here; NewDirsOK,
    // which the caller runs next, judges the directories.
    for (const QString& d : fehlend)
        QDir().mkpath(d);
    return true;
}

// The order of the condition matters: missing folders are created before NewDirsOK looks at them,
// and if the user declines, the short circuit skips NewDirsOK. Both refusals end in the same error
// box.
bool TAllgEinstellungenDlg::OKButtonClick()
{
    // validated before anything is stored; several missing folders are
    // asked about once
    if (!fehlendeVerzeichnisseAnlegen()
        || !m_global.NewDirsOK(DatenverzEdit->text(), AbfrageVerzEdit->text(), TextVerzEdit->text(),
                            LayoutVerzEdit->text())) {
        ShowErrorBox(this, QString::fromUtf8(VerzeichnisFehler));
        return false;
    }

    // The keys here must be the ones FormCreate reads, otherwise a text would be saved but not
    // appear the next time.
    m_info.SetAllgInfoString(QStringLiteral("SchulBez1"), SchulLabel1->text());
    m_info.SetAllgInfoString(QStringLiteral("SchulBez2"), SchulLabel2->text());
    // Stores the text and not the index, so that typed wording is kept as well.
    m_info.SetAllgInfoString(QStringLiteral("ZeugnSchulFormText"), ZeugnSchulformComboBox->currentText());
    m_info.SetSchulart(SchulArtCombo->currentData().toInt());
    m_info.SetAllgInfoString(QStringLiteral("AnSchulleiter"), AnSchulleiterEdit->text());
    m_info.SetAllgInfoString(QStringLiteral("SchulleiterBez1"), SchulleiterLabel1->text());
    m_info.SetAllgInfoString(QStringLiteral("SchulleiterBez2"), SchulleiterLabel2->text());
    m_info.SetAllgInfoString(QStringLiteral("SchulleiterBez3"), SchulleiterLabel3->text());
    m_info.SetAllgInfoString(QStringLiteral("ZeugnUnterschriftOrt"), ZeugnUnterschriftOrtEdit->text());
    m_global.setDatenSicherungsZeitraum(DatenSicherungsZeitRaumUpDown->value());

    m_global.ChangeDirs(AnwendungsdatenVerzEdit->text(), AbfrageVerzEdit->text(), TextVerzEdit->text(),
                        LayoutVerzEdit->text());

    // the desktop cover is always switched off
    WallPaperCB->setChecked(false);
    // The stored option and the cover window are handled separately: this saves the state, and the
    // next call applies it immediately.
    m_info.SetShowWallpaper(false);
    TBlankWindow::NewShow(false);

    // Writes the state of each box, changed or not, through the setter in its row.
    for (const Schalter& s : kSchalter)
        (m_info.*s.schreib)((this->*s.box)->isChecked());

    jedeFarbBox([this](TAbiColors role, TAbiColorKind kind, TFarbBox* b) { m_info.SetFarben(role, kind, b->farbe()); });

    // Comes after the reminder interval and the directories have been handed to m_global, so that
    // the new values are in place when it writes.
    m_global.WriteRegistry();
    accept();
    // The result is for direct callers; the lambda connected to the OK button ignores it.
    return true;
}

} // namespace orvik
