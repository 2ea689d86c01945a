/*
 * Reads a SIBANK pupil file into a sorted preview, lets the user narrow down the pupils and
 * translate codes, and runs the import. The path in m_datei links the steps: the preview, the
 * translation tables and the import each open that file anew instead of sharing loaded records.
 * auswahl() turns the controls into one selection that both the translation step and the import
 * use. The translations are checked before the run starts, and the controls are locked while it
 * lasts.
 */
#include "ui/sibank/sibwinimportdlg.h"

#include "data/dm.h"
#include "exchange/kolvisimport/kolvisschuelerschreiber.h"
#include "exchange/sibank/sibanktabelle.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorytable.h"
#include "platform/tables/tablereader.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fortschrittanzeige.h"
#include "platform/ui/searchedit.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"

#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>

namespace orvik {

namespace {

QString SSibwinimportdlg(const char* s) { return QString::fromUtf8(s); }

const char* const VorschauSpalten[] = {"Vorname", "Name", "Klasse", "Geboren", "Geb_ort", "Geschlecht", "Konfession",
                                       "Staat", "Strasse", "PLZ", "Ort", "Telefon", "Ident", "Fremdspr"};

std::unique_ptr<MemoryTable> vorschauTabelle()
{
    auto t = std::make_unique<MemoryTable>();
    for (const char* f : VorschauSpalten)
        t->addField(SSibwinimportdlg(f), qstrcmp(f, "Geboren") == 0 ? QMetaType::QDate : QMetaType::QString);
    t->open();
    return t;
}

// The values are positional and must keep the order of VorschauSpalten. An invalid birth date
// becomes a null value, so the date column stays empty.
QVariantList vorschauZeile(const TSibankSatz& s)
{
    return {s.Vorname, s.Name, s.Klasse, s.Geboren.isValid() ? QVariant(s.Geboren) : QVariant(), s.GebOrt,
            s.Geschlecht, s.Konfession, s.Staat, s.Strasse, s.PLZ, s.Ort, s.Telefon, s.Ident, s.Fremdspr};
}

int jahr(const QComboBox* c) { return c->currentText().toInt(); }

} // namespace

TSibWinImportDlg::TSibWinImportDlg(TDM& dm, TSibankDienste dienste, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_dienste(std::move(dienste)), m_vorschau(vorschauTabelle()),
      m_uebers(std::make_unique<TSibankUebersetzung>()), m_sprachen(std::make_unique<TSibankSprachTabelle>())
{
    setObjectName(SSibwinimportdlg("SibWinImportDlg"));
    setWindowTitle(SSibwinimportdlg("Schüler-Kartei-Import aus SIBANK (für Windows)"));
    QStringList codes;
    for (const auto& [kuerzel, name] : SibankFremdsprachen(m_dm))
        codes << kuerzel;
    m_sprachen->Fuellen(codes);
    aufbauen();
    // The callback is optional; without it the dialog starts with no file. A remembered path whose
    // file is gone stays in m_datei and in the label, but is not opened.
    const QString letzte = m_dienste.letzterImport ? m_dienste.letzterImport() : QString();
    m_datei = letzte;
    DateiLabel->setText(QDir::toNativeSeparators(letzte));
    if (!letzte.isEmpty() && QFileInfo::exists(letzte))
        OeffneDatei(letzte);
}

TSibWinImportDlg::~TSibWinImportDlg()
{
    // The models are members and are destroyed before the base class deletes the child grids, so
    // the views let go of them first.
    for (QTableView* g : {NatGrid, ReliGrid, SprachenGrid})
        g->setModel(nullptr);
}

bool TSibWinImportDlg::OeffneDatei(const QString& datei)
{
    m_datei = datei;
    DateiLabel->setText(QDir::toNativeSeparators(datei));
    m_vorschau->disableControls();
    while (!m_vorschau->isEmpty()) {
        m_vorschau->first();
        m_vorschau->remove();
    }
    bool ok = true;
    try {
        // The sorted pointers refer to records held by t, so sorting and copying into the preview
        // both happen while t is alive.
        const TSibankTabelle t(datei);
        std::vector<const TSibankSatz*> saetze;
        for (const TSibankSatz& s : t.Saetze())
            saetze.push_back(&s);
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        // The first differing column decides: Klasse, then Name, then Vorname. Pupils equal in all
        // three keep their file order. Digits compare as characters here, so 10a comes before 9b.
        std::stable_sort(saetze.begin(), saetze.end(), [&c](const TSibankSatz* a, const TSibankSatz* b) {
            for (const auto& [x, y] : {std::pair{&a->Klasse, &b->Klasse}, std::pair{&a->Name, &b->Name},
                                       std::pair{&a->Vorname, &b->Vorname}})
                if (const int r = c.compare(*x, *y); r != 0)
                    return r < 0;
            return false;
        });
        for (const TSibankSatz* s : saetze)
            m_vorschau->appendRecord(vorschauZeile(*s));
    } catch (const Exception& e) {
        ok = false;
        ShowErrorBox(this, e.message());
    }
    // Reached after a failed read too, so the disableControls() above is matched on both paths.
    m_vorschau->first();
    m_vorschau->enableControls();
    return ok;
}

void TSibWinImportDlg::DateiAuswahlClick()
{
    const QString datei = dateiWahl(this, m_datei);
    if (datei.isEmpty())
        return;
    OeffneDatei(datei);
    KlasseEdit->setText(SSibwinimportdlg("10"));
}

// Fills in both kinds of selection and lets nurMarkierter say which one counts. The marked pupil
// is the preview's current record; with an empty preview its ident stays unset.
TSibankAuswahl TSibWinImportDlg::auswahl() const
{
    TSibankAuswahl a;
    a.nurMarkierter = NurMarkierter->isChecked();
    if (!m_vorschau->isEmpty())
        a.markierterIdent = m_vorschau->value(SSibwinimportdlg("Ident")).toString();
    a.klassenText = KlasseEdit->text();
    return a;
}

// Collects from the pupils that pass the current selection. A later change of selection does not
// reach the tables until this runs again.
void TSibWinImportDlg::GenerateUebersTabellenButtonClick()
{
    if (m_datei.isEmpty()) {
        ShowErrorBox(this, SSibwinimportdlg("Bitte wählen Sie zuerst eine SIBANK-Datei aus."));
        return;
    }
    try {
        const TSibankTabelle t(m_datei);
        const TSibankAuswahl a = auswahl();
        std::vector<const TSibankSatz*> saetze;
        for (const TSibankSatz& s : t.Saetze())
            if (a.Passt(s))
                saetze.push_back(&s);
        m_uebers->Zusammenstellen(saetze);
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

void TSibWinImportDlg::steuerelemente(bool an)
{
    for (QTableView* g : {NatGrid, ReliGrid, SprachenGrid})
        g->setEnabled(an);
    ImportStart->setEnabled(an);
    Fortschritt->setVisible(!an);
}

void TSibWinImportDlg::ImportStartClick()
{
    if (m_datei.isEmpty()) {
        ShowErrorBox(this, SSibwinimportdlg("Bitte wählen Sie zuerst eine SIBANK-Datei aus."));
        return;
    }
    TFortschrittBalken balken(nullptr, Fortschritt);
    TSibankSchuelerImport w(m_dm, *m_uebers, *m_sprachen, fehler(), &balken);
    w.Frage = [this](const QString& t) { return frage(this, t, t == TKolViSSchuelerSchreiber::LoeschFrage()) == mrYes; };
    // Checked while the controls are still enabled, so this return needs no ende().
    if (!w.PruefeUebersetzungen())
        return;
    bool begonnen = false;
    w.Begonnen = [&begonnen] { begonnen = true; };
    // remembered outside the run's unit of work, which the key's own writer does not share
    const auto ende = [this, &begonnen] {
        steuerelemente(true);
        if (begonnen && m_dienste.setzeLetzterImport)
            m_dienste.setzeLetzterImport(m_datei);
        if (begonnen)
            fehler().AktiviereBeiFehler();
    };
    TSibankSprachJahre jahre;
    // With the preset controls this gives start years 5, 7, 9 and 9, and 10 as the last year.
    jahre.von = {jahr(ErsteFS), jahr(ZweiteFS), jahr(DritteFS), jahr(WahlFS)};
    jahre.bis = BisEdit->text().toInt();
    TSibankImportModus modus = Ersetzen->isChecked() ? simErsetzen : NummerErsetzen->isChecked() ? simNummerErsetzen
                                                                                                : simAnfuegen;
    steuerelemente(false);
    std::optional<int> anzahl;
    try {
        const TSibankTabelle t(m_datei);
        anzahl = w.Lauf(t, auswahl(), modus, jahre);
    } catch (const Exception& e) {
        ende();
        ShowErrorBox(this, e.message());
        return;
    }
    ende();
    // No count means the run ended without a result: no success message appears and the dialog
    // stays open.
    if (!anzahl)
        return;
    meldung(this, SSibwinimportdlg("%1 Datensätze wurden erfolgreich importiert.").arg(*anzahl));
    accept();
}

// The refresh follows the editing so that the code choices in the translation grids, which read
// the same dataset, include the changes.
void TSibWinImportDlg::katalog(int k, const QString& tabelle)
{
    if (m_dienste.katalogBearbeiten)
        m_dienste.katalogBearbeiten(this, k);
    if (Dataset* d = m_dm.dataset(tabelle); d && d->isActive())
        d->refresh();
}

} // namespace orvik
