#pragma once

// The pupil import from KolViS: choose an exchange file (or write one from
// the KolViS database), pick pupils in a tree, translate nations, religions
// and languages into the year group's codes, and write the pupils.

#include "exchange/kolvisimport/kolvisimportdatei.h"
#include "exchange/kolvisimport/kolvisschuelerschreiber.h"
#include "exchange/kolvisimport/kolvisuebersetzung.h"
#include "platform/ui/modalresult.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTreeView;

namespace orvik {

class DatasetModel;
class TDM;
class TFehlerSammler;
class TKolViSSchuelerModell;

// What the dialog asks of the program around it.
struct TKolViSImportDienste
{
    // Checks the link to the KolViS database; whether it is active.
    std::function<bool()> kolvisVerbindung;
    std::function<QString()> letzterImport;
    std::function<void(const QString&)> setzeLetzterImport;
    std::function<void()> hilfe;
    // Writes the pupils of those school forms and year levels to the file
    // (the direct import); unset while the export is not available.
    std::function<void(const QString& kennzahlen, const QString& jahrgangsstufen, const QString& datei)> direktExport;
    // Opens a catalogue window modally: 0 nations, 1 religions, 2 subjects.
    std::function<void(QWidget* owner, int katalog)> katalogBearbeiten;
    QString schemaDatei;
};

class TKolViSImportDlg : public QDialog {
    Q_OBJECT
public:
    TKolViSImportDlg(TDM& dm, TKolViSImportDienste dienste, QWidget* parent = nullptr);
    ~TKolViSImportDlg() override;

    void init(const QString& cFilename);

    // Test and caller hooks: the questions (Yes, No, Cancel; No default),
    // the information and warning boxes, the open dialog, the error list.
    using Frage = std::function<TModalResult(QWidget*, const QString&)>;
    void setFrage(Frage f) { m_frage = std::move(f); }
    using Meldung = std::function<void(QWidget*, const QString&)>;
    void setMeldung(Meldung m) { m_meldung = std::move(m); }
    using DateiWahl = std::function<QString(QWidget*)>;
    void setDateiWahl(DateiWahl w) { m_dateiWahl = std::move(w); }
    void setFehlerBericht(TFehlerSammler* f) { m_fehler = f; }

    // The SEK I / SEK II lists of the direct import, by the chosen entry.
    static QString KennzahlAsSQLList(const QString& sek);
    static QString JahrgangsstufeAsSQLList(const QString& sek);

    TKolViSSchuelerModell& Modell() const { return *m_modell; }
    TKolViSUebersetzung& Uebersetzung() const { return *m_uebers; }
    bool DirektKolvisImport() const { return fDirektKolvisImport; }

    // controls
    QLabel* InfoLabel;
    QPushButton* DateiAuswahl;
    QLabel* DateiLabel;
    QLabel* OderLabel;
    QLabel* BLabel;
    QPushButton* btnKolvisImportDirekt;
    QComboBox* cmbSek1Sek2;
    QTreeView* SchuelerTree;
    QRadioButton* SchuelerWithKlasse;
    QLineEdit* KlasseEdit;
    QRadioButton* AllSchueler;
    QRadioButton* KeinSchueler;
    QListWidget* chkSchulgliederung;
    QListWidget* chkJahrgangsstufe;
    QListWidget* chkStatus;
    QLabel* lblCountSchueler;
    QPushButton* GenerateUebersTabellenButton;
    QTableView* NatGrid;
    QTableView* ReliGrid;
    QTableView* SprachenGrid;
    QPushButton* NationenButton;
    QPushButton* ReligionenButton;
    QPushButton* FaecherButton;
    QComboBox* HerkunftComboBox;
    QRadioButton* Anfuegen;
    QRadioButton* Ersetzen;
    QRadioButton* NummerErsetzen;
    QComboBox* ErsteFSComboBox;
    QComboBox* ZweiteFSComboBox;
    QComboBox* DritteFSComboBox;
    QComboBox* SonstFSComboBox;
    QComboBox* LetzterJahrgangComboBox;
    QComboBox* comboBildungsgang;
    QCheckBox* MobilTelefonCheckBox;
    QPushButton* ImportStart;
    QPushButton* HilfeButton;
    QPushButton* SchliessenButton;
    QProgressBar* Fortschritt;

    // actions
    void DateiAuswahlClick();
    void btnKolvisImportDirektClick();
    void GenerateUebersTabellenButtonClick();
    void ImportStartClick();
    void WendeKriterienAn();

    static int JahrAusListe(const QComboBox* liste);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void done(int r) override;

private:
    void aufbauen();
    QWidget* schritt1();
    QWidget* schritt2();
    QWidget* schritt3();
    QWidget* schritt4();
    QTableView* uebersGrid(MemoryTable& t, const QString& katalog, const QString& namensSpalte,
                           std::unique_ptr<DatasetModel>& model);
    void SetImportDatei(const QString& datei);
    void LadeDatei(const QString& datei);
    void FuelleSchuelerBaum(bool mitRoot);
    void ZaehleAuswahl();
    void alleOderKeine(bool alle);
    void katalog(int k, const QString& tabelle);
    TFehlerSammler& fehler();
    void meldung(const QString& text);
    TModalResult frage(const QString& text);

    TDM& m_dm;
    TKolViSImportDienste m_dienste;
    TKolViSImportDokument m_dokument;
    std::unique_ptr<TKolViSSchuelerModell> m_modell;
    std::unique_ptr<TKolViSUebersetzung> m_uebers;
    std::unique_ptr<DatasetModel> m_natModel, m_reliModel, m_sprModel;
    std::unique_ptr<TFehlerSammler> m_eigenerBericht;
    TFehlerSammler* m_fehler = nullptr;
    Frage m_frage;
    Meldung m_meldung;
    DateiWahl m_dateiWahl;
    QString fImportFilePath;
    bool fDirektKolvisImport = false;
    bool m_kriterienAus = false;
};

} // namespace orvik
