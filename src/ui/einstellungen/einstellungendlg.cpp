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

namespace orvik {

const char* const TEinstellungenDlg::BildungsgangFrage =
    "Sollen diese Einstellungen für den Bildungsgang auf alle Schülerinnen und Schüler übertragen  und die "
    "Eintragungen in der Personen-Karteikarte überschrieben werden?";

namespace {

QLineEdit* lineEdit(const QString& name)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    return e;
}

QCheckBox* checkBox(const QString& name, const QString& text)
{
    auto* c = new QCheckBox(text);
    c->setObjectName(name);
    return c;
}

QPushButton* button(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

const QString kDauer = QStringLiteral("AlleSchuelerDauerBildungsgang");

// The hourglass while it lives.
class Sanduhr {
public:
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

} // namespace

TEinstellungenDlg::TEinstellungenDlg(TInfoDM& info, TGlobalDM& global, TDM& dm, QWidget* parent)
    : QDialog(parent)
    , PKVorsitzLabel1(lineEdit(QStringLiteral("PKVorsitzLabel1")))
    , PKVorsitzLabel2(lineEdit(QStringLiteral("PKVorsitzLabel2")))
    , PKVorsitzLabel3(lineEdit(QStringLiteral("PKVorsitzLabel3")))
    , KoordinatorEdit(lineEdit(QStringLiteral("KoordinatorEdit")))
    , btnBildungsgang12(new QRadioButton(QStringLiteral("12-jährig")))
    , btnBildungsgang13(new QRadioButton(QStringLiteral("13-jährig")))
    , BelegungEPh(new TRadioGruppe(QStringLiteral("BelegungEPh"),
                                   QStringLiteral("Belegung von Fächern in der Einführungsphase"),
                                   {QStringLiteral("ignorieren"), QStringLiteral("aus separater Tabelle"),
                                    QStringLiteral("aus Kursbelegung der EPh.")}))
    , VierzehnFaecherCheck(
          checkBox(QStringLiteral("VierzehnFaecherCheck"), QStringLiteral("Keine Überprüfung auf 13 Fächer")))
    , VersKonferenz(new TRadioGruppe(QStringLiteral("VersKonferenz"),
                                     QStringLiteral("Vorschlag von Ausgleichsfächern (Versetzungkonferenz)"),
                                     {QStringLiteral("kein"), QStringLiteral("Kernfächer mit Kernfächern ausgleichen")}))
    , FehlenEPhCB(checkBox(QStringLiteral("FehlenEPhCB"),
                           QStringLiteral("Erfassung von versäumten (und entschuldigten) Unterrichtstagen in der "
                                          "Einführungsphase")))
    , Verhalten11CB(checkBox(QStringLiteral("Verhalten11CB"),
                             QStringLiteral("Erfassung von Arbeits- und Sozialverhalten in der Einführungsphase")))
    , SportEPhBefreitAnzeigenCB(checkBox(QStringLiteral("SportEPhBefreitAnzeigenCB"),
                                         QStringLiteral("Sport-Befreiung in Einführungsphasenzeugnissen anzeigen")))
    , VSStundenCheck(
          checkBox(QStringLiteral("VSStundenCheck"), QStringLiteral("Überprüfung der Stundenanzahlen von Kursen")))
    , Fremdsprache910CB(checkBox(QStringLiteral("Fremdsprache910CB"),
                                 QStringLiteral("Anzeige von nur in 9. und 10. Jgst. belegter Pflicht-Fremdsprachen im "
                                                "Abitur-Zeugnis")))
    , ZaehlBegonneneFSBelegungCB(checkBox(QStringLiteral("ZaehlBegonneneFSBelegungCB"),
                                          QStringLiteral("Fremdsprachen, die nur im 1. Halbjahr eines Schuljahres "
                                                         "belegt wurden, \r\nals in diesem Schuljahr belegt anzeigen")))
    , Fremdsprache9Wahl(new TRadioGruppe(QStringLiteral("Fremdsprache9Wahl"),
                                         QStringLiteral("Standard-Typ der später begonnenen Fremdsprache"),
                                         {QStringLiteral("Wahlsprache"), QStringLiteral("Wahlpflichtsprache")}))
    , SportBefreitAnzeigenCB(checkBox(QStringLiteral("SportBefreitAnzeigenCB"),
                                      QStringLiteral("Sport-Befreiung in Semesterzeugnissen anzeigen")))
    , AutomatischKWAktivierenCB(checkBox(QStringLiteral("AutomatischKWAktivierenCB"),
                                         QStringLiteral("automatisches Aktivieren des Kursplaners")))
    , KSStundenCheck(
          checkBox(QStringLiteral("KSStundenCheck"), QStringLiteral("Überprüfung der Stundenanzahlen von Kursen")))
    , mdlVZEdit(lineEdit(QStringLiteral("mdlVZEdit")))
    , VZAbgleichButton(button(QStringLiteral("VZAbgleichButton"), QStringLiteral("&Daten abgleichen")))
    , Spaete13Kurse(checkBox(QStringLiteral("Spaete13Kurse"),
                             QStringLiteral("Erfüllung von Q2-Wahlen erst nach dem 2. Halbjahr erforderlich")))
    , SchwerpunktLookupCombo(new QComboBox)
    , wwDBGrid1(new TAbiDBGrid)
    , OKButton(button(QStringLiteral("OKButton"), QStringLiteral("OK")))
    , CancelButton(button(QStringLiteral("CancelButton"), QStringLiteral("Abbrechen")))
    , btnHelp(button(QStringLiteral("btnHelp"), QStringLiteral("Hilfe aufrufen...")))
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
    m_pkKurz->addField(QStringLiteral("ID"), QMetaType::Short);
    m_pkKurz->addField(QStringLiteral("Bezeichnung"), QMetaType::QString);

    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(buildNamen(), QStringLiteral("Jahrgang-Namen"));
    PageControl->addTab(buildEPhase(), QStringLiteral("Einführungsphase"));
    PageControl->addTab(buildVarianten(), QStringLiteral("&Varianten"));
    PageControl->addTab(buildFachvorgaben(), QStringLiteral("Fachvorgaben"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* l = new QVBoxLayout(this);
    l->addWidget(PageControl);
    l->addLayout(buttons);
    OKButton->setDefault(true);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, &TEinstellungenDlg::btnHelpClick);
    connect(BelegungEPh, &TRadioGruppe::itemClicked, this, &TEinstellungenDlg::BelegungEPhClick);
    connect(VierzehnFaecherCheck, &QCheckBox::clicked, this, &TEinstellungenDlg::VierzehnFaecherCheckClick);
    connect(VZAbgleichButton, &QPushButton::clicked, this, &TEinstellungenDlg::VZAbgleichButtonClick);
    connect(SchwerpunktLookupCombo, &QComboBox::activated, this, &TEinstellungenDlg::SchwerpunktLookupComboChange);

    FormCreate();
}

TEinstellungenDlg::~TEinstellungenDlg()
{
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
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("TabSheet5"));
    auto* dauer = new QGroupBox(QStringLiteral("Bildungsgang für alle Schüler und Schülerinnen"));
    auto* dl = new QHBoxLayout(dauer);
    dl->addWidget(btnBildungsgang12);
    dl->addWidget(btnBildungsgang13);
    auto* l = new QVBoxLayout(w);
    l->addWidget(dauer);
    l->addWidget(BelegungEPh);
    l->addWidget(VierzehnFaecherCheck);
    l->addWidget(VersKonferenz);
    for (QCheckBox* c : {FehlenEPhCB, Verhalten11CB, SportEPhBefreitAnzeigenCB, VSStundenCheck})
        l->addWidget(c);
    l->addStretch();
    return w;
}

QWidget* TEinstellungenDlg::buildVarianten()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("TabSheet2"));
    auto* sonder = new QGroupBox(QStringLiteral("Sonderregelungen"));
    auto* sl = new QVBoxLayout(sonder);
    sl->addWidget(Fremdsprache910CB);
    sl->addWidget(ZaehlBegonneneFSBelegungCB);
    sl->addWidget(Fremdsprache9Wahl);
    for (QCheckBox* c : {SportBefreitAnzeigenCB, AutomatischKWAktivierenCB, KSStundenCheck, Spaete13Kurse})
        sl->addWidget(c);
    auto* vz = new QHBoxLayout;
    auto* vzLabel = new QLabel(QStringLiteral("Standard-&Vorbereitungszeit zu mdl. Prüfungen:"));
    vzLabel->setBuddy(mdlVZEdit);
    vz->addWidget(vzLabel);
    vz->addWidget(mdlVZEdit);
    vz->addWidget(VZAbgleichButton);
    auto* l = new QVBoxLayout(w);
    l->addWidget(sonder);
    l->addLayout(vz);
    l->addStretch();
    return w;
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

void TEinstellungenDlg::FormCreate()
{
    PKVorsitzLabel1->setText(
        m_info.GetJahrgInfoString(QStringLiteral("PKVorsitzBez1"), QStringLiteral("Der Vorsitz der Prüfungskommission")));
    PKVorsitzLabel2->setText(m_info.GetJahrgInfoString(QStringLiteral("PKVorsitzBez2")));
    PKVorsitzLabel3->setText(m_info.GetJahrgInfoString(QStringLiteral("PKVorsitzBez3")));
    KoordinatorEdit->setText(m_info.GetJahrgInfoString(QStringLiteral("Koordinator"), QStringLiteral("Koordinator")));

    const int dauer = m_info.GetJahrgInfoInteger(kDauer, 12);
    (dauer == 13 ? btnBildungsgang13 : btnBildungsgang12)->setChecked(true);
    const int bel = m_info.GetBelBeruecksichtigung();
    BelegungEPh->setItemIndex(bel);
    VierzehnFaecherCheck->setChecked(bel == belIgnorieren);
    switch (m_info.GetVorschlagVersKonferenz()) {
    case vvKein:
        VersKonferenz->setItemIndex(0);
        break;
    case vvKernFachMitKernFach:
        VersKonferenz->setItemIndex(1);
        break;
    default:
        VersKonferenz->setItemIndex(-1);
        break;
    }
    FehlenEPhCB->setChecked(m_info.GetJahrgInfoBoolean(QStringLiteral("Fehlen11"), false));
    Verhalten11CB->setChecked(m_info.GetJahrgInfoBoolean(QStringLiteral("Verhalten11"), false));
    SportEPhBefreitAnzeigenCB->setChecked(m_info.GetJahrgInfoBoolean(QStringLiteral("Sport11BefreitAnzeigen"), true));
    VSStundenCheck->setChecked(m_info.GetVSCheckStunden());
    Fremdsprache910CB->setChecked(m_info.GetJahrgInfoBoolean(QStringLiteral("Fremdsprache910"), true));
    ZaehlBegonneneFSBelegungCB->setChecked(m_info.GetZaehlBegonneneFSBelegung());
    Fremdsprache9Wahl->setItemIndex(m_info.GetJahrgInfoBoolean(QStringLiteral("Fremdsprache9Wahl"), true) ? 0 : 1);
    SportBefreitAnzeigenCB->setChecked(m_info.GetJahrgInfoBoolean(QStringLiteral("SportBefreitAnzeigen"), false));
    AutomatischKWAktivierenCB->setChecked(m_info.GetJahrgInfoBoolean(QStringLiteral("AutomatischKWAktivieren"), false));
    KSStundenCheck->setChecked(m_info.GetKSCheckStunden());
    mdlVZEdit->setText(QString::number(m_info.GetJahrgInfoInteger(QStringLiteral("StandardMdlVZ"), 30)));
    Spaete13Kurse->setChecked(m_info.GetSpaete13Kurse());

    // the three exam codes of the presets
    m_pkKurz->open();
    for (PKennungen k : {pkP1, pkP2, pkP3}) {
        try {
            m_pkKurz->appendRecord({int(k), abiText(PKennungenKurzText[size_t(k)])});
        } catch (const Exception&) {
            if (m_pkKurz->isEditing())
                m_pkKurz->cancel();
        }
    }

    // the focus list navigates the focus table
    SchwerpunktLookupCombo->clear();
    MemoryTable& swp = m_global.LookupTable(QStringLiteral("SchwerpunktTable"));
    for (int row = 0; row < swp.recordCount(); ++row)
        swp.withRow(row, [&] {
            SchwerpunktLookupCombo->addItem(swp.value(QStringLiteral("Bezeichnung")).toString(),
                                            swp.value(QStringLiteral("ID")));
        });
    SchwerpunktLookupCombo->setCurrentIndex(SchwerpunktLookupCombo->findData(swp.value(QStringLiteral("ID"))));

    // the presets of the chosen focus, codes edited through their lists
    Dataset* fv = m_dm.dataset(QStringLiteral("FachvorgabenTable"));
    if (fv && fv->isActive()) {
        wwDBGrid1->setDataset(fv, {QStringLiteral("Fach"), QStringLiteral("KursTyp"), QStringLiteral("PKennung")});
        wwDBGrid1->changeFieldCaption(QStringLiteral("Fach"), 0);
        wwDBGrid1->changeFieldCaption(QStringLiteral("Kurstyp"), 1);
        wwDBGrid1->changeFieldCaption(QStringLiteral("Prüfungsfach"), 2);
        // new presets: course type g-level 2 hours, no exam code (the
        // table's own column defaults stay as they are)
        m_altNewRecord = fv->onNewRecord;
        fv->onNewRecord = [prev = m_altNewRecord](Dataset& d) {
            if (prev)
                prev(d);
            if (d.value(QStringLiteral("KursTyp")).isNull())
                d.setValue(QStringLiteral("KursTyp"), int(ktGNiv2));
            d.setValue(QStringLiteral("PKennung"), QVariant());
        };
        m_fachvorgaben = fv;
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
    }
}

int TEinstellungenDlg::exec()
{
    SchwerpunktAufErstenSetzen();
    return QDialog::exec();
}

void TEinstellungenDlg::SchwerpunktAufErstenSetzen()
{
    MemoryTable& swp = m_global.LookupTable(QStringLiteral("SchwerpunktTable"));
    if (!swp.isActive() || swp.isEmpty())
        return;
    swp.first();
    SchwerpunktLookupCombo->setCurrentIndex(SchwerpunktLookupCombo->findData(swp.value(QStringLiteral("ID"))));
}

void TEinstellungenDlg::SchwerpunktLookupComboChange(int index)
{
    MemoryTable& swp = m_global.LookupTable(QStringLiteral("SchwerpunktTable"));
    if (index >= 0 && swp.isActive())
        swp.locate(QStringLiteral("ID"), SchwerpunktLookupCombo->itemData(index));
}

void TEinstellungenDlg::BelegungEPhClick(int index)
{
    VierzehnFaecherCheck->setChecked(index == belIgnorieren);
}

void TEinstellungenDlg::VierzehnFaecherCheckClick()
{
    if (VierzehnFaecherCheck->isChecked()) {
        BelegungEPh->setItemIndex(belIgnorieren);
        VSStundenCheck->setChecked(false);
    } else {
        BelegungEPh->setItemIndex(belAusElf);
    }
}

bool TEinstellungenDlg::OKButtonClick()
{
    // checked before anything is stored
    int minuten = 0;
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
    if (BelegungEPh->itemIndex() >= 0)
        m_info.SetBelBeruecksichtigung(BelegungEPh->itemIndex());
    if (VersKonferenz->itemIndex() == 0)
        m_info.SetVorschlagVersKonferenz(vvKein);
    else if (VersKonferenz->itemIndex() == 1)
        m_info.SetVorschlagVersKonferenz(vvKernFachMitKernFach);
    m_info.SetJahrgInfoBoolean(QStringLiteral("Fehlen11"), FehlenEPhCB->isChecked());
    m_info.SetJahrgInfoBoolean(QStringLiteral("Verhalten11"), Verhalten11CB->isChecked());
    m_info.SetJahrgInfoBoolean(QStringLiteral("Sport11BefreitAnzeigen"), SportEPhBefreitAnzeigenCB->isChecked());
    m_info.SetVSCheckStunden(VSStundenCheck->isChecked());
    m_info.SetJahrgInfoBoolean(QStringLiteral("Fremdsprache910"), Fremdsprache910CB->isChecked());
    m_info.SetJahrgInfoBoolean(QStringLiteral("ZaehlBegonneneFSBelegung"), ZaehlBegonneneFSBelegungCB->isChecked());
    m_info.SetJahrgInfoBoolean(QStringLiteral("Fremdsprache9Wahl"), Fremdsprache9Wahl->itemIndex() == 0);
    m_info.SetJahrgInfoBoolean(QStringLiteral("AutomatischKWAktivieren"), AutomatischKWAktivierenCB->isChecked());
    m_info.SetJahrgInfoBoolean(QStringLiteral("SportBefreitAnzeigen"), SportBefreitAnzeigenCB->isChecked());
    m_info.SetKSCheckStunden(KSStundenCheck->isChecked());
    m_info.SetJahrgInfoInteger(QStringLiteral("StandardMdlVZ"), minuten);
    m_info.SetSpaete13Kurse(Spaete13Kurse->isChecked());

    const int jahre = btnBildungsgang12->isChecked() ? 12 : 13;
    if (jahre != m_info.GetJahrgInfoInteger(kDauer, 12)
        && TEinstellungenMessages::question(this, QString::fromUtf8(BildungsgangFrage), false)) {
        m_global.SetzeSchuelerDauerBildungsgang(jahre);
        m_info.SetJahrgInfoInteger(kDauer, jahre);
        if (SqlDataset* s = m_dm.SchuelerTable(); s && s->isActive())
            s->refresh();
        m_dm.context().RefreshCheckTable(QStringLiteral("SchuelerTable"));
    }
    accept();
    return true;
}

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
    std::unique_ptr<TFehlerSammler> liste;
    TFehlerSammler* fehler = m_fehler;
    if (!fehler) {
        liste = FehlerBericht() ? std::make_unique<TFehlerBerichtSammler>(FehlerBericht())
                                : std::make_unique<TFehlerSammler>();
        fehler = liste.get();
    }
    try {
        Sanduhr sanduhr;
        TVorbereitungszeit(m_dm, fehler).Abgleichen(minuten);
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
        return;
    }
    // without the error list window the refused rows go into a box
    if (liste && !FehlerBericht() && !liste->zeilen.isEmpty()) {
        QStringList zeilen;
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
