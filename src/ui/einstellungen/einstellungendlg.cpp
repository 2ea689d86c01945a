/*
 * Fills a settings dialog for the open year group, keeps dependent controls in step and writes the
 * values back on OK. The constructor builds the pages and connects the signals, then FormCreate
 * loads settings through m_info, fills the focus list and attaches the preset table to the grid.
 * OKButtonClick checks the minutes, stores the settings and, after a question, passes a changed
 * course length to all pupils. The focus list moves the position in the shared focus table, and
 * exec starts it on the first row. While the dialog lives it holds a hook on the preset table,
 * which the destructor takes off again.
 */
#include "ui/einstellungen/einstellungendlg.h"

#include "data/dm.h"
#include "data/globaldm.h"
#include "data/infodm.h"
#include "data/vorbereitungszeit.h"
#include "domain/abitypes.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqldataset.h"
#include "platform/settings/specialfolders.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/ui/fortschrittanzeige.h"
#include "ui/einstellungen/einstellungenlayout.h"
#include "ui/einstellungen/einstellungenmessages.h"
#include "ui/einstellungen/radiogruppe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace orvik {

// UTF-8 text, so it has to be decoded with QString::fromUtf8 before it is shown, as OKButtonClick
// does.
const char* const TEinstellungenDlg::BildungsgangFrage =
    "Sollen diese Einstellungen für den Bildungsgang auf alle Schülerinnen und Schüler übertragen  und die "
    "Eintragungen in der Personen-Karteikarte überschrieben werden?";

namespace {

using L = TEinstellungenLayout;

// Key of the course length in the year settings. FormCreate reads it, and OKButtonClick compares
// with it and writes it, so all three have to use the same key.
const QString kDauer = QStringLiteral("AlleSchuelerDauerBildungsgang");

// The proposals in the order of their radio items.
constexpr VorschlaegeVersKonferenz kVersKonferenz[] = {vvKein, vvKernFachMitKernFach};

// The hourglass while it lives.
class Sanduhr {
public:
    // Override cursors form a stack in Qt, so each push here needs exactly one pop in the
    // destructor. As a local object it also pops when an exception leaves the scope.
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    // A copy would pop a second time for a single push, so copying is ruled out.
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

} // namespace

// The controls are created without a parent. They get one when the build methods put them into
// layouts and the frame attaches the pages and buttons to the dialog, which then deletes them.
// PageControl is the exception to the initializer list: it is set in the body, before the first
// tab is added.
TEinstellungenDlg::TEinstellungenDlg(TInfoDM& info, TGlobalDM& global, TDM& dm, QWidget* parent)
    : QDialog(parent)
    , PKVorsitzLabel1(L::lineEdit(QStringLiteral("PKVorsitzLabel1")))
    , PKVorsitzLabel2(L::lineEdit(QStringLiteral("PKVorsitzLabel2")))
    , PKVorsitzLabel3(L::lineEdit(QStringLiteral("PKVorsitzLabel3")))
    , KoordinatorEdit(L::lineEdit(QStringLiteral("KoordinatorEdit")))
    , btnBildungsgang12(new QRadioButton(QStringLiteral("12-jährig")))
    , btnBildungsgang13(new QRadioButton(QStringLiteral("13-jährig")))
    , BelegungEPh(new TRadioGruppe(QStringLiteral("BelegungEPh"),
                                   QStringLiteral("Belegung von Fächern in der Einführungsphase"),
                                   {QStringLiteral("ignorieren"), QStringLiteral("aus separater Tabelle"),
                                    QStringLiteral("aus Kursbelegung der EPh.")}))
    , VierzehnFaecherCheck(
          L::checkBox(QStringLiteral("VierzehnFaecherCheck"), QStringLiteral("Keine Überprüfung auf 13 Fächer")))
    , VersKonferenz(new TRadioGruppe(QStringLiteral("VersKonferenz"),
                                     QStringLiteral("Vorschlag von Ausgleichsfächern (Versetzungkonferenz)"),
                                     {QStringLiteral("kein"), QStringLiteral("Kernfächer mit Kernfächern ausgleichen")}))
    , FehlenEPhCB(L::checkBox(QStringLiteral("FehlenEPhCB"),
                           QStringLiteral("Erfassung von versäumten (und entschuldigten) Unterrichtstagen in der "
                                          "Einführungsphase")))
    , Verhalten11CB(L::checkBox(QStringLiteral("Verhalten11CB"),
                             QStringLiteral("Erfassung von Arbeits- und Sozialverhalten in der Einführungsphase")))
    , SportEPhBefreitAnzeigenCB(L::checkBox(QStringLiteral("SportEPhBefreitAnzeigenCB"),
                                         QStringLiteral("Sport-Befreiung in Einführungsphasenzeugnissen anzeigen")))
    , VSStundenCheck(
          L::checkBox(QStringLiteral("VSStundenCheck"), QStringLiteral("Überprüfung der Stundenanzahlen von Kursen")))
    , Fremdsprache910CB(L::checkBox(QStringLiteral("Fremdsprache910CB"),
                                 QStringLiteral("Anzeige von nur in 9. und 10. Jgst. belegter Pflicht-Fremdsprachen im "
                                                "Abitur-Zeugnis")))
    , ZaehlBegonneneFSBelegungCB(L::checkBox(QStringLiteral("ZaehlBegonneneFSBelegungCB"),
                                          QStringLiteral("Fremdsprachen, die nur im 1. Halbjahr eines Schuljahres "
                                                         "belegt wurden, \r\nals in diesem Schuljahr belegt anzeigen")))
    , Fremdsprache9Wahl(new TRadioGruppe(QStringLiteral("Fremdsprache9Wahl"),
                                         QStringLiteral("Standard-Typ der später begonnenen Fremdsprache"),
                                         {QStringLiteral("Wahlsprache"), QStringLiteral("Wahlpflichtsprache")}))
    , SportBefreitAnzeigenCB(L::checkBox(QStringLiteral("SportBefreitAnzeigenCB"),
                                      QStringLiteral("Sport-Befreiung in Semesterzeugnissen anzeigen")))
    , AutomatischKWAktivierenCB(L::checkBox(QStringLiteral("AutomatischKWAktivierenCB"),
                                         QStringLiteral("automatisches Aktivieren des Kursplaners")))
    , KSStundenCheck(
          L::checkBox(QStringLiteral("KSStundenCheck"), QStringLiteral("Überprüfung der Stundenanzahlen von Kursen")))
    , mdlVZEdit(L::lineEdit(QStringLiteral("mdlVZEdit")))
    , VZAbgleichButton(L::button(QStringLiteral("VZAbgleichButton"), QStringLiteral("&Daten abgleichen")))
    , Spaete13Kurse(L::checkBox(QStringLiteral("Spaete13Kurse"),
                             QStringLiteral("Erfüllung von Q2-Wahlen erst nach dem 2. Halbjahr erforderlich")))
    , SchwerpunktLookupCombo(new QComboBox)
    , wwDBGrid1(new TAbiDBGrid)
    , OKButton(L::button(QStringLiteral("OKButton"), QStringLiteral("OK")))
    , CancelButton(L::button(QStringLiteral("CancelButton"), QStringLiteral("Abbrechen")))
    , btnHelp(L::button(QStringLiteral("btnHelp"), QStringLiteral("Hilfe aufrufen...")))
    , m_info(info)
    , m_global(global)
    , m_dm(dm)
    , m_pkKurz(std::make_unique<MemoryTable>())
{
    setObjectName(QStringLiteral("EinstellungenDlg"));
    setWindowTitle(QStringLiteral("Jahrgangsbezogene Einstellungen"));
    btnBildungsgang12->setObjectName(QStringLiteral("btnBildungsgang12"));
    btnBildungsgang13->setObjectName(QStringLiteral("btnBildungsgang13"));
    SchwerpunktLookupCombo->setObjectName(QStringLiteral("SchwerpunktLookupCombo"));
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    m_pkKurz->setObjectName(QStringLiteral("PKKurzTable"));
    // The fields are defined before FormCreate opens the table and appends rows, whose values
    // follow this order: ID first, then Bezeichnung.
    m_pkKurz->addField(QStringLiteral("ID"), QMetaType::Short);
    m_pkKurz->addField(QStringLiteral("Bezeichnung"), QMetaType::QString);

    PageControl = L::pageControl();
    PageControl->addTab(buildNamen(), QStringLiteral("Jahrgang-Namen"));
    PageControl->addTab(buildEPhase(), QStringLiteral("Einführungsphase"));
    PageControl->addTab(buildVarianten(), QStringLiteral("&Varianten"));
    PageControl->addTab(buildFachvorgaben(), QStringLiteral("Fachvorgaben"));

    // Cancel is connected to reject in here, which is why it is missing from the connections
    // below.
    L::rahmen(this, PageControl, OKButton, CancelButton, btnHelp);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(btnHelp, &QPushButton::clicked, this, &TEinstellungenDlg::btnHelpClick);
    // itemClicked and the check box's clicked signal link two views of the same choice. QCheckBox
    // emits clicked for user actions but not for setChecked, so ticking the box from
    // BelegungEPhClick does not call back into VierzehnFaecherCheckClick.
    connect(BelegungEPh, &TRadioGruppe::itemClicked, this, &TEinstellungenDlg::BelegungEPhClick);
    connect(VierzehnFaecherCheck, &QCheckBox::clicked, this, &TEinstellungenDlg::VierzehnFaecherCheckClick);
    connect(VZAbgleichButton, &QPushButton::clicked, this, &TEinstellungenDlg::VZAbgleichButtonClick);
    connect(SchwerpunktLookupCombo, &QComboBox::activated, this, &TEinstellungenDlg::SchwerpunktLookupComboChange);

    // Comes last because it needs the finished controls, the grid and the fields of m_pkKurz.
    FormCreate();
}

TEinstellungenDlg::~TEinstellungenDlg()
{
    // The hook is put back only if FormCreate replaced it. m_fachvorgaben is a QPointer and turns
    // null when the dataset is destroyed first, so a dead table is not touched.
    if (m_fachvorgaben)
        m_fachvorgaben->onNewRecord = m_altNewRecord;
}

QWidget* TEinstellungenDlg::buildNamen()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("TabSheet1"));
    auto* f = new QFormLayout(w);
    f->addRow(new QLabel(QStringLiteral("Unterschrift-Kennzeichnung (im Abi-Zeugnis)")));
    f->addRow(QStringLiteral("Vorsitz der Prüfungskommission:"), PKVorsitzLabel1);
    f->addRow(QString(), PKVorsitzLabel2);
    f->addRow(QString(), PKVorsitzLabel3);
    f->addRow(QStringLiteral("Koordination:"), KoordinatorEdit);
    return w;
}

QWidget* TEinstellungenDlg::buildEPhase()
{
    // The two course length buttons share a group box as parent. Qt makes radio buttons with the
    // same parent exclusive, so checking one clears the other, independent of the other radio
    // groups on the page.
    return L::seite(QStringLiteral("TabSheet5"),
                    {L::gruppe(QStringLiteral("Bildungsgang für alle Schüler und Schülerinnen"),
                               {btnBildungsgang12, btnBildungsgang13}, true),
                     BelegungEPh, VierzehnFaecherCheck, VersKonferenz, FehlenEPhCB, Verhalten11CB,
                     SportEPhBefreitAnzeigenCB, VSStundenCheck});
}

QWidget* TEinstellungenDlg::buildVarianten()
{
    auto* sonder = L::gruppe(QStringLiteral("Sonderregelungen"),
                             {Fremdsprache910CB, ZaehlBegonneneFSBelegungCB, Fremdsprache9Wahl, SportBefreitAnzeigenCB,
                              AutomatischKWAktivierenCB, KSStundenCheck, Spaete13Kurse});
    auto* vzLabel = new QLabel(QStringLiteral("Standard-&Vorbereitungszeit zu mdl. Prüfungen:"));
    // The buddy turns the ampersand in the label into a shortcut that moves the focus to the
    // minutes field.
    vzLabel->setBuddy(mdlVZEdit);
    return L::seite(QStringLiteral("TabSheet2"), {sonder, L::zeile({vzLabel, mdlVZEdit, VZAbgleichButton})});
}

QWidget* TEinstellungenDlg::buildFachvorgaben()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("Fachvorgaben"));
    auto* l = new QVBoxLayout(w);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Schwerpunkt:")));
    top->addWidget(SchwerpunktLookupCombo, 1);
    l->addLayout(top);
    l->addWidget(wwDBGrid1, 1);
    return w;
}

// Loads the stored settings into the controls, with a fallback given for many of them. Called once
// by the constructor. It also saves and replaces the record hook of the preset table, so a second
// call would save the dialog's own hook as the old one and the destructor could no longer restore
// the original.
void TEinstellungenDlg::FormCreate()
{
    PKVorsitzLabel1->setText(
        m_info.GetJahrgInfoString(QStringLiteral("PKVorsitzBez1"), QStringLiteral("Der Vorsitz der Prüfungskommission")));
    PKVorsitzLabel2->setText(m_info.GetJahrgInfoString(QStringLiteral("PKVorsitzBez2")));
    PKVorsitzLabel3->setText(m_info.GetJahrgInfoString(QStringLiteral("PKVorsitzBez3")));
    KoordinatorEdit->setText(m_info.GetJahrgInfoString(QStringLiteral("Koordinator"), QStringLiteral("Koordinator")));

    // A stored 13 selects the second button and any other number the first, so the group always
    // starts with a choice. The fallback of 12 must match the one in OKButtonClick.
    const int dauer = m_info.GetJahrgInfoInteger(kDauer, 12);
    (dauer == 13 ? btnBildungsgang13 : btnBildungsgang12)->setChecked(true);
    const int bel = m_info.GetBelBeruecksichtigung();
    // The stored value serves directly as the item index, and OKButtonClick stores the index the
    // same way. The order of the captions in the constructor therefore has to follow the values of
    // the setting.
    BelegungEPh->setItemIndex(bel);
    // The check box has no setting of its own; it is derived from the choice above.
    VierzehnFaecherCheck->setChecked(bel == belIgnorieren);
    // Here the item index is the position in kVersKonferenz, not the stored value:
    // vvKernFachMitKernFach stands at position 1 and selects the second item. A value outside the
    // list gives -1, no selection, and OKButtonClick then leaves the stored value as it is.
    const auto vorschlag = std::find(std::begin(kVersKonferenz), std::end(kVersKonferenz),
                                     m_info.GetVorschlagVersKonferenz());
    VersKonferenz->setItemIndex(vorschlag == std::end(kVersKonferenz) ? -1 : int(vorschlag - std::begin(kVersKonferenz)));
    FehlenEPhCB->setChecked(m_info.GetJahrgInfoBoolean(QStringLiteral("Fehlen11"), false));
    Verhalten11CB->setChecked(m_info.GetJahrgInfoBoolean(QStringLiteral("Verhalten11"), false));
    SportEPhBefreitAnzeigenCB->setChecked(m_info.GetJahrgInfoBoolean(QStringLiteral("Sport11BefreitAnzeigen"), true));
    VSStundenCheck->setChecked(m_info.GetVSCheckStunden());
    Fremdsprache910CB->setChecked(m_info.GetJahrgInfoBoolean(QStringLiteral("Fremdsprache910"), true));
    ZaehlBegonneneFSBelegungCB->setChecked(m_info.GetZaehlBegonneneFSBelegung());
    // A boolean shown as two items: true is item 0, Wahlsprache, and false is item 1,
    // Wahlpflichtsprache. OKButtonClick maps it back by testing for item 0.
    Fremdsprache9Wahl->setItemIndex(m_info.GetJahrgInfoBoolean(QStringLiteral("Fremdsprache9Wahl"), true) ? 0 : 1);
    SportBefreitAnzeigenCB->setChecked(m_info.GetJahrgInfoBoolean(QStringLiteral("SportBefreitAnzeigen"), false));
    AutomatischKWAktivierenCB->setChecked(m_info.GetJahrgInfoBoolean(QStringLiteral("AutomatischKWAktivieren"), false));
    KSStundenCheck->setChecked(m_info.GetKSCheckStunden());
    mdlVZEdit->setText(QString::number(m_info.GetJahrgInfoInteger(QStringLiteral("StandardMdlVZ"), 30)));
    Spaete13Kurse->setChecked(m_info.GetSpaete13Kurse());

    // the three exam codes of the presets
    m_pkKurz->open();
    // The enum value becomes the ID that the grid's code list offers, and it also indexes the
    // table of short texts.
    for (PKennungen k : {pkP1, pkP2, pkP3}) {
        try {
            // A code that cannot be appended is dropped and the loop goes on with the next one, so
            // a failure here does not stop the dialog from opening.
            m_pkKurz->appendRecord({int(k), abiText(PKennungenKurzText[size_t(k)])});
        } catch (const Exception&) {
            // The failed append may leave the table in edit state; cancelling discards the
            // half-filled row before the next append.
            if (m_pkKurz->isEditing())
                m_pkKurz->cancel();
        }
    }

    // the focus list navigates the focus table
    SchwerpunktLookupCombo->clear();
    // This is the table held by TGlobalDM, not a copy, so moving its position also affects other
    // users of the same table.
    MemoryTable& swp = m_global.LookupTable(QStringLiteral("SchwerpunktTable"));
    for (int row = 0; row < swp.recordCount(); ++row)
        swp.withRow(row, [&] {
            // The ID travels as item data, so SchwerpunktLookupComboChange can find the row by key
            // and does not depend on the order of the list.
            SchwerpunktLookupCombo->addItem(swp.value(QStringLiteral("Bezeichnung")).toString(),
                                            swp.value(QStringLiteral("ID")));
        });
    // Preselects the table's current row. findData returns -1 for an unknown ID, which leaves the
    // list without a selection. Setting the index from code does not emit activated, so the table
    // is not moved in response.
    SchwerpunktLookupCombo->setCurrentIndex(SchwerpunktLookupCombo->findData(swp.value(QStringLiteral("ID"))));

    // the presets of the chosen focus, codes edited through their lists
    Dataset* fv = m_dm.dataset(QStringLiteral("FachvorgabenTable"));
    // Without an open preset table the grid gets no data, no hook is installed and m_fachvorgaben
    // stays null, so the destructor has nothing to restore.
    if (fv && fv->isActive()) {
        wwDBGrid1->setDataset(fv, {QStringLiteral("Fach"), QStringLiteral("KursTyp"), QStringLiteral("PKennung")});
        wwDBGrid1->changeFieldCaption(QStringLiteral("Fach"), 0);
        wwDBGrid1->changeFieldCaption(QStringLiteral("Kurstyp"), 1);
        wwDBGrid1->changeFieldCaption(QStringLiteral("Prüfungsfach"), 2);
        // new presets: course type g-level 2 hours, no exam code (the
        // table's own column defaults stay as they are)
        m_altNewRecord = fv->onNewRecord;
        // The hook keeps its own copy of the previous handler and runs it first, so the dialog's
        // defaults are applied on top of it. It holds no pointer to the dialog.
        fv->onNewRecord = [prev = m_altNewRecord](Dataset& d) {
            if (prev)
                prev(d);
            // A course type already set, by the previous handler for example, is kept; ktGNiv2
            // only fills a null field.
            if (d.value(QStringLiteral("KursTyp")).isNull())
                d.setValue(QStringLiteral("KursTyp"), int(ktGNiv2));
            // Unlike the course type this is cleared unconditionally, so an exam code set by the
            // previous handler does not survive.
            d.setValue(QStringLiteral("PKennung"), QVariant());
        };
        // Marks the hook as installed; from here on the destructor puts m_altNewRecord back.
        m_fachvorgaben = fv;
        // Builds a hidden list for one grid column. anzeige takes no row: it reads the source's
        // current one and is therefore called inside withRow. With a null or closed source it is
        // not called at all and the list stays empty, which is why the lambdas below can use their
        // dataset pointers without a check.
        const auto lookup = [this](const QString& name, Dataset* source, const QString& key,
                                   const std::function<QString()>& anzeige) {
            auto* combo = new QComboBox(this);
            combo->setObjectName(name);
            combo->hide();
            if (source && source->isActive())
                for (int row = 0; row < source->recordCount(); ++row)
                    source->withRow(row, [&] { combo->addItem(anzeige(), source->value(key)); });
            return combo;
        };
        Dataset* faecher = m_dm.dataset(QStringLiteral("FaecherTable"));
        Dataset* kt = m_dm.dataset(QStringLiteral("KT2005QPhTable"));
        // The subject's Kuerzel is both the text shown and the value. The two lists after this one
        // show a Bezeichnung but carry the ID, since those columns hold numeric codes.
        wwDBGrid1->addControlType(QStringLiteral("Fach"), QStringLiteral("CustomEdit"),
                                  lookup(QStringLiteral("FaecherLookup"), faecher, QStringLiteral("Kuerzel"), [faecher] {
                                      return faecher->value(QStringLiteral("Kuerzel")).toString();
                                  }));
        wwDBGrid1->addControlType(QStringLiteral("KursTyp"), QStringLiteral("CustomEdit"),
                                  lookup(QStringLiteral("Kurstyp2005QPhLookup"), kt, QStringLiteral("ID"), [kt] {
                                      return kt->value(QStringLiteral("Bezeichnung")).toString();
                                  }));
        wwDBGrid1->addControlType(QStringLiteral("PKennung"), QStringLiteral("CustomEdit"),
                                  lookup(QStringLiteral("PKennungenLookup"), m_pkKurz.get(), QStringLiteral("ID"), [this] {
                                      return m_pkKurz->value(QStringLiteral("Bezeichnung")).toString();
                                  }));
        wwDBGrid1->Loaded();
        // the codes are drawn by their names ("LK", "P1"), as the lists show them
        wwDBGrid1->setAllowFieldHiding(true);
    }
}

// Resets the focus on each modal run, overriding the row FormCreate had preselected. Opening the
// dialog with show or open does not pass through here.
int TEinstellungenDlg::exec()
{
    SchwerpunktAufErstenSetzen();
    return QDialog::exec();
}

void TEinstellungenDlg::SchwerpunktAufErstenSetzen()
{
    MemoryTable& swp = m_global.LookupTable(QStringLiteral("SchwerpunktTable"));
    // A closed or empty table has no first row to read an ID from, so the list keeps its
    // selection.
    if (!swp.isActive() || swp.isEmpty())
        return;
    // The table is moved first and the list follows, because the ID to look for is read from the
    // new current row.
    swp.first();
    SchwerpunktLookupCombo->setCurrentIndex(SchwerpunktLookupCombo->findData(swp.value(QStringLiteral("ID"))));
}

// Connected to activated, which Qt emits for a choice by the user and not for setCurrentIndex. An
// index of -1 means no item and leaves the table where it is.
void TEinstellungenDlg::SchwerpunktLookupComboChange(int index)
{
    MemoryTable& swp = m_global.LookupTable(QStringLiteral("SchwerpunktTable"));
    if (index >= 0 && swp.isActive())
        swp.locate(QStringLiteral("ID"), SchwerpunktLookupCombo->itemData(index));
}

void TEinstellungenDlg::BelegungEPhClick(int index)
{
    // Only the tick follows. VSStundenCheck keeps its state on this path, because setChecked does
    // not trigger VierzehnFaecherCheckClick.
    VierzehnFaecherCheck->setChecked(index == belIgnorieren);
}

void TEinstellungenDlg::VierzehnFaecherCheckClick()
{
    // clicked arrives after the box has changed, so isChecked already gives the new state.
    if (VierzehnFaecherCheck->isChecked()) {
        BelegungEPh->setItemIndex(belIgnorieren);
        // Ticking the box also switches off the check of course hours. Unticking does not switch
        // it back on, as the earlier state is not remembered.
        VSStundenCheck->setChecked(false);
    } else {
        // Unticking needs a choice other than belIgnorieren, otherwise the two controls would
        // contradict each other. belAusElf is the fixed one, whatever was selected before.
        BelegungEPh->setItemIndex(belAusElf);
    }
}

bool TEinstellungenDlg::OKButtonClick()
{
    // checked before anything is stored
    int minuten = 0;
    // Text that Minuten refuses raises an exception. Its message is shown and the dialog stays
    // open with all entries intact. Parsing it after the first Set call would leave the settings
    // half stored.
    try {
        minuten = TVorbereitungszeit::Minuten(mdlVZEdit->text());
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
        return false;
    }

    m_info.SetJahrgInfoString(QStringLiteral("PKVorsitzBez1"), PKVorsitzLabel1->text());
    m_info.SetJahrgInfoString(QStringLiteral("PKVorsitzBez2"), PKVorsitzLabel2->text());
    m_info.SetJahrgInfoString(QStringLiteral("PKVorsitzBez3"), PKVorsitzLabel3->text());
    m_info.SetJahrgInfoString(QStringLiteral("Koordinator"), KoordinatorEdit->text());
    // An index of -1 means that no item is selected. It is no valid setting, so the stored value
    // stays.
    if (BelegungEPh->itemIndex() >= 0)
        m_info.SetBelBeruecksichtigung(BelegungEPh->itemIndex());
    if (const int v = VersKonferenz->itemIndex(); v >= 0 && v < int(std::size(kVersKonferenz)))
        m_info.SetVorschlagVersKonferenz(kVersKonferenz[v]);
    m_info.SetJahrgInfoBoolean(QStringLiteral("Fehlen11"), FehlenEPhCB->isChecked());
    m_info.SetJahrgInfoBoolean(QStringLiteral("Verhalten11"), Verhalten11CB->isChecked());
    m_info.SetJahrgInfoBoolean(QStringLiteral("Sport11BefreitAnzeigen"), SportEPhBefreitAnzeigenCB->isChecked());
    m_info.SetVSCheckStunden(VSStundenCheck->isChecked());
    m_info.SetJahrgInfoBoolean(QStringLiteral("Fremdsprache910"), Fremdsprache910CB->isChecked());
    // FormCreate reads this setting through GetZaehlBegonneneFSBelegung, so the key written here
    // has to be the one that getter reads.
    m_info.SetJahrgInfoBoolean(QStringLiteral("ZaehlBegonneneFSBelegung"), ZaehlBegonneneFSBelegungCB->isChecked());
    m_info.SetJahrgInfoBoolean(QStringLiteral("Fremdsprache9Wahl"), Fremdsprache9Wahl->itemIndex() == 0);
    m_info.SetJahrgInfoBoolean(QStringLiteral("AutomatischKWAktivieren"), AutomatischKWAktivierenCB->isChecked());
    m_info.SetJahrgInfoBoolean(QStringLiteral("SportBefreitAnzeigen"), SportBefreitAnzeigenCB->isChecked());
    m_info.SetKSCheckStunden(KSStundenCheck->isChecked());
    m_info.SetJahrgInfoInteger(QStringLiteral("StandardMdlVZ"), minuten);
    m_info.SetSpaete13Kurse(Spaete13Kurse->isChecked());

    // Stored 12 and button 13 chosen gives 13 != 12 and the question appears. With nothing stored
    // the fallback 12 equals the preselected button, so an untouched dialog asks nothing.
    // Answering no skips only the course length: the settings above are already stored and the
    // dialog still closes with OK.
    const int jahre = btnBildungsgang12->isChecked() ? 12 : 13;
    if (jahre != m_info.GetJahrgInfoInteger(kDauer, 12)
        && TEinstellungenMessages::question(this, QString::fromUtf8(BildungsgangFrage), false)) {
        // The pupils are changed before the setting. If this throws, the old length stays stored
        // and the next OK asks again.
        m_global.SetzeSchuelerDauerBildungsgang(jahre);
        m_info.SetJahrgInfoInteger(kDauer, jahre);
        // The pupils were changed through TGlobalDM, so an open pupil table is refreshed to pick
        // up the new values.
        if (SqlDataset* s = m_dm.SchuelerTable(); s && s->isActive())
            s->refresh();
        m_dm.context().RefreshCheckTable(QStringLiteral("SchuelerTable"));
    }
    accept();
    return true;
}

// Passes the minutes in the edit field to the preparation times at once, without waiting for OK.
// The number is not stored as the default here; OKButtonClick does that. Without an open year
// group nothing happens.
void TEinstellungenDlg::VZAbgleichButtonClick()
{
    if (!m_global.isJahrgOffen())
        return;
    int minuten = 0;
    try {
        minuten = TVorbereitungszeit::Minuten(mdlVZEdit->text());
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
        return;
    }
    // Owns a collector only when none was set through setFehlerSammler. It is declared outside the
    // try block because the refused rows are read from it after the run.
    std::unique_ptr<TFehlerSammler> liste;
    TFehlerSammler* fehler = m_fehler;
    if (!fehler) {
        // With the error list window present the collector is tied to it; otherwise a plain one
        // gathers the rows for the box at the end.
        liste = FehlerBericht() ? std::make_unique<TFehlerBerichtSammler>(FehlerBericht())
                                : std::make_unique<TFehlerSammler>();
        fehler = liste.get();
    }
    try {
        // The hourglass ends with the try block, also on an exception, so the error box in the
        // handler appears with the normal cursor.
        Sanduhr sanduhr;
        TVorbereitungszeit(m_dm, fehler).Abgleichen(minuten);
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
        return;
    }
    // without the error list window the refused rows go into a box
    if (liste && !FehlerBericht() && !liste->zeilen.isEmpty()) {
        QStringList zeilen;
        // One line per refused row: the columns "a" and "b" become "a | b".
        for (const QStringList& z : liste->zeilen)
            zeilen << z.join(QStringLiteral(" | "));
        ShowErrorBox(this, QString::fromUtf8(TVorbereitungszeit::Operation) + QStringLiteral(":\n") + zeilen.join(u'\n'));
    }
}

void TEinstellungenDlg::btnHelpClick()
{
    // the help file beside the program; its topics are not addressable here
    QDesktopServices::openUrl(QUrl::fromLocalFile(TSpecialFolders::ProgramDir() + QStringLiteral("/Sevrano.chm")));
}

} // namespace orvik
