/*
 * Lets the user choose pupils from a KolViS XML file, or from a direct export out of KolViS, and
 * imports the ticked ones. A file goes through SetImportDatei and LadeDatei, which parse and check
 * it and hand its entries to the tree model. The criteria or the all-or-none choice set the ticks
 * in that model. The translation tables are built from the ticked pupils, and ImportStartClick
 * gives both to the writer. The member fDirektKolvisImport has to be set before loading, since it
 * decides whether the filter lists are filled.
 */
#include "ui/kolvisimport/kolvisimportdlg.h"

#include "platform/ui/scrollbarerinhalt.h"

#include "data/dm.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "platform/util/exception.h"
#include "platform/xml/validatexmlerror.h"
#include "ui/kolvisimport/kolvisschuelermodell.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTreeView>

namespace orvik {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QStringList markierteEintraege(const QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked)
            r << l->item(i)->text();
    return r;
}

void eintragOhneDoppel(QListWidget* l, const QString& text)
{
    // Compared by exact text, so many pupils with the same value give a single entry, which starts
    // unticked.
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == text)
            return;
    auto* item = new QListWidgetItem(text, l);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

} // namespace

TKolViSImportDlg::TKolViSImportDlg(TDM& dm, TKolViSImportDienste dienste, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_dienste(std::move(dienste)),
      m_modell(std::make_unique<TKolViSSchuelerModell>()), m_uebers(std::make_unique<TKolViSUebersetzung>())
{
    setObjectName(S("KolViSImportDlg"));
    setWindowTitle(S("Schülerkartei-Import aus KolViS"));
    aufbauen();
    // taller than a 1366 x 768 screen: the content scrolls
    ScrollbarerInhalt(this);
    init(QString());
}

TKolViSImportDlg::~TKolViSImportDlg()
{
    // The view lets go of the model first; then the entries go before the document that supplied
    // them, in the same order as in FuelleSchuelerBaum.
    SchuelerTree->setModel(nullptr);
    m_modell->leeren();
    m_dokument.Leeren();
}

QString TKolViSImportDlg::KennzahlAsSQLList(const QString& sek)
{
    // Only the exact text "SEK II" selects the first list; any other text, even an empty one, gets
    // the second. The parentheses belong to the result.
    return sek == S("SEK II") ? S("(23,24,28,29,30,31,43,90)") : S("(14,13,18,19)");
}

QString TKolViSImportDlg::JahrgangsstufeAsSQLList(const QString& sek)
{
    return sek == S("SEK II") ? S("(9,10,11)") : S("(10,11,12)");
}

int TKolViSImportDlg::JahrAusListe(const QComboBox* liste)
{
    // Index 0 and -1 both mean that nothing was chosen and give -1, as does a text that is not a
    // number. An entry "2015" at index 3 gives 2015.
    if (!liste || liste->currentIndex() <= 0)
        return -1;
    bool ok = false;
    const int n = liste->currentText().toInt(&ok);
    return ok ? n : -1;
}

void TKolViSImportDlg::init(const QString& cFilename)
{
    OderLabel->setVisible(false);
    // With a connection the direct import controls appear and the last imported file is not looked
    // up. Without one, that file is offered again.
    const bool aktiv = m_dienste.kolvisVerbindung && m_dienste.kolvisVerbindung();
    if (aktiv)
        OderLabel->setVisible(true);
    else
        fImportFilePath = m_dienste.letzterImport ? m_dienste.letzterImport() : QString();
    BLabel->setVisible(aktiv);
    btnKolvisImportDirekt->setVisible(aktiv);
    cmbSek1Sek2->setVisible(aktiv);
    // A file name that was passed in wins over the remembered one.
    if (!cFilename.isEmpty())
        fImportFilePath = cFilename;
    SetImportDatei(fImportFilePath);
    resize(width(), 900);
}

void TKolViSImportDlg::SetImportDatei(const QString& datei)
{
    DateiLabel->setText(datei);
    // DateiAuswahlClick reads the name back from this property.
    DateiLabel->setProperty("dateiName", datei);
    LadeDatei(datei);
}

void TKolViSImportDlg::LadeDatei(const QString& datei)
{
    // An empty path or a missing file leaves the loaded document and the tree untouched.
    if (datei.isEmpty() || !QFileInfo::exists(datei))
        return;
    // Empties tree and document before parsing, so a failed load cannot leave pupils of the
    // previous file on display.
    FuelleSchuelerBaum(false);
    try {
        m_dokument.Lade(datei, m_dienste.schemaDatei);
        const QString version = m_dokument.Root().Version();
        // The version can be checked only after parsing. If it is rejected, the root is released
        // and the tree stays empty.
        if (TKolViSImportDokument::VersionAkzeptiert(version)) {
            FuelleSchuelerBaum(true);
        } else {
            ShowErrorBox(this, TKolViSImportDokument::VersionsMeldung(version));
            m_dokument.RootFreigeben();
        }
        // Reset only now because FuelleSchuelerBaum reads the flag above; the next file then
        // counts as an ordinary one.
        fDirektKolvisImport = false;
    } catch (const EValidateXMLError& e) {
        m_dokument.Leeren();
        ShowErrorBox(this, TKolViSImportDokument::ValidierungsMeldung(e));
    }
    if (KlasseEdit->text() != S("10"))
        KlasseEdit->setText(S("10"));
}

void TKolViSImportDlg::FuelleSchuelerBaum(bool mitRoot)
{
    for (QListWidget* l : {chkSchulgliederung, chkStatus, chkJahrgangsstufe})
        l->clear();
    if (!mitRoot) {
        m_modell->leeren();
        m_dokument.Leeren();
        ZaehleAuswahl();
        return;
    }
    auto items = m_dokument.Eintraege();
    if (fDirektKolvisImport) {
        // Setting flags and check state of a new entry emits itemChanged, so the three lists stay
        // silent until this block ends.
        const QSignalBlocker b1(chkSchulgliederung), b2(chkStatus), b3(chkJahrgangsstufe);
        for (const auto& i : items) {
            // Pupils without these data add nothing to the filter lists, but they still reach the
            // tree below.
            if (!i->hatJahrgangsdaten())
                continue;
            eintragOhneDoppel(chkSchulgliederung, i->text(ksSchulgliederung));
            eintragOhneDoppel(chkJahrgangsstufe, i->text(ksJahrgangsstufe));
            eintragOhneDoppel(chkStatus, i->text(ksStatus));
        }
    }
    SchuelerTree->setUpdatesEnabled(false);
    // The entries are moved into the model, so the lists above must be filled before this and
    // items must not be used after it.
    m_modell->setEintraege(std::move(items));
    SchuelerTree->sortByColumn(ksJahrgangsstufe, Qt::AscendingOrder);
    SchuelerTree->setUpdatesEnabled(true);
    ZaehleAuswahl();
}

void TKolViSImportDlg::WendeKriterienAn()
{
    // alleOderKeine sets this flag while it changes ticks and input fields itself.
    if (m_kriterienAus)
        return;
    SchuelerWithKlasse->setChecked(true);
    TKolvisKriterien k;
    k.klasse = KlasseEdit->text();
    k.schulgliederungen = markierteEintraege(chkSchulgliederung);
    k.jahrgangsstufen = markierteEintraege(chkJahrgangsstufe);
    k.status = markierteEintraege(chkStatus);
    SchuelerTree->setUpdatesEnabled(false);
    m_modell->setzeMarkierung([&k](const TElXSchuelerTreeItem& i) { return k.erfuellt(i); });
    SchuelerTree->setUpdatesEnabled(true);
    ZaehleAuswahl();
}

void TKolViSImportDlg::alleOderKeine(bool alle)
{
    // Keeps WendeKriterienAn out until the class field is cleared; otherwise the criteria could
    // replace the ticks just set.
    m_kriterienAus = true;
    m_modell->setzeMarkierung([alle](const TElXSchuelerTreeItem&) { return alle; });
    // The translation tables are built from the ticked pupils, so this has to follow the marking.
    // Choosing none leaves the tables as they are.
    if (alle)
        GenerateUebersTabellenButtonClick();
    KlasseEdit->clear();
    m_kriterienAus = false;
    ZaehleAuswahl();
}

void TKolViSImportDlg::ZaehleAuswahl()
{
    const int n = m_modell->markierteAnzahl();
    lblCountSchueler->setText(S("%1 Schüler ausgewählt").arg(n));
    // The tables come from the ticked pupils, so without a tick there is nothing to build.
    GenerateUebersTabellenButton->setEnabled(n > 0);
}

void TKolViSImportDlg::GenerateUebersTabellenButtonClick()
{
    // The tables have to exist before the second call can work on them with the nation, religion
    // and subject datasets.
    m_uebers->ErstelleUebersetzungstabellen(m_modell->markierte(), m_dm.dataset(S("NationenTable")));
    m_uebers->OrdneKuerzelZu(m_dm.dataset(S("NationenTable")), m_dm.dataset(S("ReligionenTable")),
                             m_dm.dataset(S("FaecherTable")), fehler());
}

void TKolViSImportDlg::DateiAuswahlClick()
{
    QString datei;
    if (m_dateiWahl) {
        datei = m_dateiWahl(this);
    } else {
        QFileDialog d(this, S("KolViS-Datei öffnen"), QString(), S("KolViS-Daten (XML-Format) (*.xml)"));
        d.setDefaultSuffix(S("xml"));
        d.setFileMode(QFileDialog::ExistingFile);
        d.selectFile(DateiLabel->property("dateiName").toString());
        d.exec();
        datei = d.selectedFiles().value(0);
    }
    // An empty choice falls back to the file shown so far, which is then remembered and loaded
    // again.
    if (datei.isEmpty())
        datei = DateiLabel->property("dateiName").toString();
    if (m_dienste.setzeLetzterImport)
        m_dienste.setzeLetzterImport(datei);
    SetImportDatei(datei);
}

void TKolViSImportDlg::btnKolvisImportDirektClick()
{
    try {
        if (m_dienste.kolvisVerbindung)
            m_dienste.kolvisVerbindung();
        // Thrown so that the handler below shows it in the same error box as a failure of the
        // export itself.
        if (!m_dienste.direktExport)
            throw Exception(S("Der Direktimport aus KolViS ist nicht verfügbar."));
        const QString datei = KolvisImportDateiPfad();
        m_dienste.direktExport(KennzahlAsSQLList(cmbSek1Sek2->currentText()),
                               JahrgangsstufeAsSQLList(cmbSek1Sek2->currentText()), datei);
        fDirektKolvisImport = false;
        if (QFileInfo::exists(datei)) {
            fImportFilePath = datei;
            // Set before SetImportDatei, so that loading fills the filter lists from the exported
            // pupils.
            fDirektKolvisImport = true;
        } else {
            meldung(TKolViSImportDokument::SchreibFehlerMeldung());
        }
        // If no file was written, the path is unchanged and the earlier file is loaded again.
        SetImportDatei(fImportFilePath);
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

void TKolViSImportDlg::ImportStartClick()
{
    if (!m_dokument.geladen())
        return;
    TKolViSImportOptionen o;
    // Ersetzen is asked first, then NummerErsetzen; with neither checked the pupils are appended.
    o.modus = Ersetzen->isChecked() ? kimErsetzen : NummerErsetzen->isChecked() ? kimNummerErsetzen : kimAnfuegen;
    o.ersteFS = JahrAusListe(ErsteFSComboBox);
    o.zweiteFS = JahrAusListe(ZweiteFSComboBox);
    o.dritteFS = JahrAusListe(DritteFSComboBox);
    o.sonstFS = JahrAusListe(SonstFSComboBox);
    o.bildungsgang = comboBildungsgang->currentText().toInt();
    o.mobilTelefon = MobilTelefonCheckBox->isChecked();
    const QVariant h = HerkunftComboBox->currentData();
    // The blank first entry carries -1, so o.herkunft is set only for a real choice from the
    // table.
    if (HerkunftComboBox->currentIndex() > 0 && h.isValid() && h.toInt() != -1)
        o.herkunft = h;
    TFortschrittBalken balken(nullptr, Fortschritt);
    TKolViSSchuelerSchreiber schreiber(m_dm, *m_uebers, o, fehler(), &balken);
    // Only Yes lets the writer go on; No and Cancel both answer false.
    schreiber.Frage = [this](const QString& t) { return frage(t) == mrYes; };
    // Asked before the bar appears and before Lauf, so a refusal ends here with the dialog still
    // open.
    if (!schreiber.PruefeUebersetzungen())
        return;
    Fortschritt->setVisible(true);
    std::optional<int> anzahl;
    try {
        anzahl = schreiber.Lauf(m_modell->markierte());
    } catch (const Exception& e) {
        Fortschritt->setVisible(false);
        ShowErrorBox(this, e.message());
        return;
    }
    Fortschritt->setVisible(false);
    // An empty result means that the run gave no count; the dialog stays open and reports no
    // success.
    if (!anzahl)
        return;
    // Closes the dialog through done, which also deletes the direct import's file, before the
    // message appears.
    accept();
    meldung(S("%1 Datensätze wurden erfolgreich importiert.").arg(*anzahl));
}

void TKolViSImportDlg::katalog(int k, const QString& tabelle)
{
    if (m_dienste.katalogBearbeiten)
        m_dienste.katalogBearbeiten(this, k);
    // Reloads the table after editing so that changed catalogue entries are seen; an inactive one
    // is left alone.
    if (Dataset* d = m_dm.dataset(tabelle); d && d->isActive())
        d->refresh();
}

void TKolViSImportDlg::showEvent(QShowEvent* e)
{
    // Rebuilt at each showing, so the list follows the current table and entries do not pile up.
    // The blank entry with -1 stays first, since ImportStartClick treats index 0 as no choice.
    HerkunftComboBox->clear();
    HerkunftComboBox->addItem(QString(), -1);
    if (Dataset* h = m_dm.dataset(S("HerkunftTable")); h && h->isActive()) {
        const int b = h->fieldByName(S("Bezeichnung")).index();
        const int s = h->fieldByName(S("Schluessel")).index();
        for (int i = 0; i < h->recordCount(); ++i)
            HerkunftComboBox->addItem(h->valueAt(i, b).toString(), h->valueAt(i, s));
    }
    HerkunftComboBox->setCurrentIndex(0);
    QDialog::showEvent(e);
}

void TKolViSImportDlg::hideEvent(QHideEvent* e)
{
    HerkunftComboBox->clear();
    QDialog::hideEvent(e);
}

void TKolViSImportDlg::done(int r)
{
    // If the file cannot be deleted the error is shown, but the dialog still closes with its
    // result.
    try {
        KolvisImportDateiLoeschen();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
    QDialog::done(r);
}

TFehlerSammler& TKolViSImportDlg::fehler()
{
    // A collector supplied from outside has priority. Otherwise an own one is created at first use
    // and kept, so later calls add to the same report.
    if (m_fehler)
        return *m_fehler;
    if (!m_eigenerBericht)
        m_eigenerBericht = std::make_unique<TFehlerBerichtSammler>();
    return *m_eigenerBericht;
}

void TKolViSImportDlg::meldung(const QString& text)
{
    // A handler that has been set takes the place of the message box, as in frage.
    if (m_meldung)
        m_meldung(this, text);
    else
        QMessageBox::information(parentWidget(), QString(), text);
}

TModalResult TKolViSImportDlg::frage(const QString& text)
{
    if (m_frage)
        return m_frage(this, text);
    return MessageDlgDefaultButton(text, mtWarning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, 2, 0, this);
}

} // namespace orvik
