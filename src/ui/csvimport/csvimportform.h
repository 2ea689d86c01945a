/*
 * Declares the converter window, which is both the dialog the user sees and the interface through
 * which the import and the XML writer report back. The window owns the import object, and its
 * widgets only mirror that object's state. Callers may set the hooks and the export path, then
 * load a file with Lese() and check or write it with Validieren() or Konvertieren().
 */
#pragma once

// "CSV-Konverter": the columns of a CSV file dragged onto the target fields
// of the pupil import, the values mapped, the records checked and written
// as exchange file for the KolViS import dialog.

#include "exchange/csvimport/csvimport.h"
#include "exchange/csvimport/csvxmlmapper.h"
#include "platform/settings/options.h"

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;

namespace orvik {

class TfoCSVImport : public QDialog, public ICSVImportOberflaeche, public ICSVXMLOberflaeche {
    Q_OBJECT
public:
    explicit TfoCSVImport(QWidget* parent = nullptr);
    ~TfoCSVImport() override;

    bool StandAlone = false;
    bool XMLExport = true;
    // Together with the presence of the help file this decides whether the help button opens
    // anything.
    TZeqProgram ZeqProgramm = npSevrano;
    // Passed to the XML writer by Konvertieren(); the window does not fill it itself, so it has to
    // be set before converting.
    QString XMLExportFilePathAndName;

    void init();
    void Lese(const QString& fileName);
    void SelectCSVSchueler(TCSVSchueler* eintrag);
    void Validieren();
    void Konvertieren();

    TCSVImport& Import() { return m_import; }

    // Hooks of the boxes and dialogs (tests put their answers here).
    enum TBox { Info, Warnung, Fehlerbox };
    std::function<void(TBox, const QString&)> meldung;
    // Returns true for yes. As with the other hooks, an empty function means the built-in
    // behaviour.
    std::function<bool(const QString&)> frage;
    std::function<bool(TCSVWertZuordnung&)> wertDialog;
    // Without this hook Passwort() answers paAbbruch.
    std::function<TPasswortAntwort(QString&)> passwortDialog;
    std::function<QString()> zuordnungWaehlen;

    // ICSVImportOberflaeche, ICSVXMLOberflaeche
    void Hinweis(const QString& text) override;
    bool WertDialog(TCSVWertZuordnung& zuordnung) override;
    TPasswortAntwort Passwort(QString& passwort) override;
    void Information(const QString& text) override;
    void Fehler(const QString& text) override;

    // The looks of the CSV grid's columns.
    static QColor FarbeFrei() { return QColor(0xFF, 0xFF, 0xE1); }
    static QColor FarbeZugeordnet() { return QColor(0xFE, 0xD5, 0x47); }
    static QColor FarbeWertKopf() { return QColor(0x31, 0x6A, 0xC5); }

    QTableWidget* sg;
    QListWidget* lbCSVFields;
    QTableWidget* viewCSV;
    QLabel* lbLeer;
    QLabel* lbZuordnung;
    QLineEdit* edTrennzeichen;
    QCheckBox* cbVerantwAdresseKopieren;
    QPushButton* btnValidieren;
    QPushButton* btnKonvertieren;
    QPushButton* btnBeenden;
    QPushButton* btnHilfe;
    QAction* actAbbrechen;
    QAction* actZuordnungOeffnen;
    QAction* actZuordnungSpeichern;
    QAction* actZuordnungZuruecksetzen;
    QAction* actUTF8;
    QAction* actNeueOrte;
    QAction* actHilfe;
    QMenu* pmSg;
    QAction* actWertAnpassen;
    QAction* actWertLeeren;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aufbauen();
    void menueAufbauen();
    void FuelleZuordnung();
    void PrepareCSVView();
    void FillListBox();
    void zeigeZuordnungsdatei();
    void AuswahlGlyphe();
    void pruefe(bool konvertieren);
    // This and dragUeberListe() return true in every case, so the views' own drag handling does
    // not run.
    bool dragUeberSg(QEvent* event);
    bool dragUeberListe(QEvent* event);
    // vonPos is the source row of a drag within the table, or -1 for one from the column list.
    void ablegenAbschliessen(int pos, const QString& spalte, int vonPos, bool kopie);
    void kontextMenue(const QPoint& p);
    void box(TBox art, const QString& text);
    bool fehlerAbfangen(const std::function<void()>& f);

    TCSVImport m_import;
    // Row of the last right click, read later by the menu actions; -1 means none.
    int m_rechtsZeile = -1;
    bool m_alleJa = true;
    // True while PrepareCSVView() fills the grid, so that the check boxes do not report back.
    bool m_fuelle = false;
};

} // namespace orvik
