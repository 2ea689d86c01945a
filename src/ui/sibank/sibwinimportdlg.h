#pragma once

// The pupil import from SIBANK's dBase pupil table: choose the file, pick
// the pupils (the marked one or by class), translate nations, religions
// and languages into the year group's codes, and write the pupils.

#include "exchange/sibank/sibankimport.h"
#include "exchange/sibank/sibankuebersetzung.h"
#include "ui/sibank/sibankdienste.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;

namespace orvik {

class DatasetModel;
class MemoryTable;
class TAbiDBGrid;
class TDM;
class TSearchEdit;

class TSibWinImportDlg : public QDialog, public TSibankRueckfragen {
    Q_OBJECT
public:
    TSibWinImportDlg(TDM& dm, TSibankDienste dienste, QWidget* parent = nullptr);
    ~TSibWinImportDlg() override;

    // The preview: the table's columns ordered by Klasse, Name, Vorname.
    MemoryTable& Vorschau() const { return *m_vorschau; }
    TSibankUebersetzung& Uebersetzung() const { return *m_uebers; }
    TSibankSprachTabelle& Sprachen() const { return *m_sprachen; }
    QString Datei() const { return m_datei; }

    QLabel* InfoLabel;
    QPushButton* DateiAuswahl;
    QLabel* DateiLabel;
    QRadioButton* NurMarkierter;
    QRadioButton* KlassenAuswahl;
    TSearchEdit* KlasseEdit;
    TSearchEdit* NameSuche;
    TAbiDBGrid* VorschauGrid;
    QPushButton* GenerateUebersTabellenButton;
    QTableView* NatGrid;
    QTableView* ReliGrid;
    QTableView* SprachenGrid;
    QPushButton* NationBearbeiten;
    QPushButton* ReligionBearbeiten;
    QPushButton* FaecherBearbeiten;
    QComboBox* ErsteFS;
    QComboBox* ZweiteFS;
    QComboBox* DritteFS;
    QComboBox* WahlFS;
    QLineEdit* BisEdit;
    QRadioButton* Anfuegen;
    QRadioButton* Ersetzen;
    QRadioButton* NummerErsetzen;
    QPushButton* ImportStart;
    QPushButton* SchliessenButton;
    QStatusBar* SibWinStatusBar;
    QProgressBar* Fortschritt;

    // Opens a SIBANK file into the preview; false (and an error box) when
    // it is no dBase table: the preview is then empty.
    bool OeffneDatei(const QString& datei);
    void DateiAuswahlClick();
    void GenerateUebersTabellenButtonClick();
    void ImportStartClick();

private:
    void aufbauen();
    QWidget* schritte12();
    QWidget* schritte34();
    QWidget* schritt5();
    QTableView* uebersGrid(MemoryTable& t, const QString& katalog, std::unique_ptr<DatasetModel>& model);
    void katalog(int k, const QString& tabelle);
    TSibankAuswahl auswahl() const;
    void steuerelemente(bool an);

    TDM& m_dm;
    TSibankDienste m_dienste;
    std::unique_ptr<MemoryTable> m_vorschau;
    std::unique_ptr<TSibankUebersetzung> m_uebers;
    std::unique_ptr<TSibankSprachTabelle> m_sprachen;
    std::unique_ptr<DatasetModel> m_natModel, m_reliModel, m_sprModel;
    std::unique_ptr<TSibankTabelle> m_tabelle;
    QString m_datei;
};

} // namespace orvik
