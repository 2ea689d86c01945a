#pragma once

#include "platform/tables/languageconvert.h"
#include "platform/ui/modalresult.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;
class QTableWidget;
class QVBoxLayout;

namespace orvik {

class DatasetModel;
class Field;
class MemoryTable;
class SettingsStreamReader;
class SettingsStreamWriter;
class TDM;
class TFehlerSammler;
class TTextImportDlg;

// The frame of the field-mapping imports: loads a dBase, Paradox or text
// table into an in-memory working copy, maps its fields to the dialog's
// targets, filters its rows, chooses its character set, remembers all of
// it in "<form name>Import.cfg" in the data folder and runs the import as
// one unit of work on the year group. Each dialog adds its targets, its
// settings and the import (WriteDlgSettings, ReadDlgSettings, DoImport).
class TGeneralImportDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int GridRows = 50;

    TGeneralImportDlg(TDM* dm, const QString& datenVerzeichnis, const QString& formName, const QStringList& targets,
                      QWidget* parent = nullptr);
    ~TGeneralImportDlg() override;

    // ---- replaceable for tests
    // The open dialog: the chosen file and filter position (0 dBase,
    // 1 Paradox, 2 text); false when cancelled.
    using QuellAuswahl = std::function<bool(QWidget* parent, QString& file, int& filter)>;
    void setQuellAuswahl(QuellAuswahl f) { m_quellAuswahl = std::move(f); }
    // Shows the text dialog modally.
    using TextDialog = std::function<void(TTextImportDlg& dlg)>;
    void setTextDialog(TextDialog f) { m_textDialog = std::move(f); }
    // The question before settings are read (Ja, Nein, Abbrechen).
    using Frage = std::function<TModalResult(QWidget* parent, const QString& text)>;
    void setFrage(Frage f) { m_frage = std::move(f); }
    // Where error lists go (default: the program's error list).
    void setFehlerBericht(TFehlerSammler* bericht) { m_bericht = bericht; }

    // ---- actions
    void NeueTabelleLadenClick();
    void EinstellungenLesenClick();
    void OKClick();
    void ZielListeClick(int row);
    void QuellListeClick(int row);
    // Applies a position of the character-set list as the user's choice.
    void SprachtreiberChange(int position);

    // ---- services for the dialogs
    bool PassesFilter();
    MemoryTable& workingCopy() const { return *m_working; }
    // The source field assigned to target position i ("" when none).
    QString mapping(int i) const { return i < transferlist.size() ? transferlist[i] : QString(); }
    QString settingsFile() const;
    TDM* dm() const { return m_dm; }
    TFehlerSammler& bericht();
    static QTableWidget* createGrid(const QString& targetHeading, QWidget* parent);
    static void WriteGrid(SettingsStreamWriter& w, QTableWidget* grid);
    static void ReadGrid(SettingsStreamReader& r, QTableWidget* grid);
    static QString TranslateValue(const QString& value, QTableWidget* grid);
    // A source value as text; dates in the short date format.
    static QString SourceText(const Field& f);
    // A yes/no text: false for a beginning of "Falsch", true for one of
    // "Wahr" (without regard to case), null when empty; else it fails.
    static QVariant JaNeinWert(const QString& text, const QString& spalte);
    // The working copy's field assigned to target position i (null when none).
    const Field* SourceField(int i) const;
    // Asks the replace question (Ja, Nein, Abbrechen; Nein the default).
    virtual TModalResult ErsetzenFrage(const QString& text);

    // State of the form.
    TableKinds STableKind = tkdBase;
    QChar STableString = QChar(0);
    QChar STableDelim = QChar(0);
    int textBeginn = 0;
    QStringList transferlist;
    QString sourceFile;

    QListWidget* ZielListe;
    QListWidget* QuellListe;
    QPushButton* EinstellungenLesenBtn;
    QPushButton* NeueTabelleBtn;
    QComboBox* FilterFeldCombo;
    QLineEdit* FilterInhaltEdit;
    QTableView* KontrollGrid;
    QComboBox* Sprachtreiber;
    QProgressBar* ProgressBar;
    QPushButton* OKBtn;
    QPushButton* AbbrechenBtn;

protected:
    virtual void WriteDlgSettings(SettingsStreamWriter&) {}
    virtual void ReadDlgSettings(SettingsStreamReader&) {}
    virtual void DoImport() {}
    // Where a dialog puts its own controls.
    QVBoxLayout* dialogArea() const { return m_dialogArea; }

private:
    bool openSource();
    void readSource(int language);
    void writeSettings();
    void convertText(bool toAnsi);
    int currentLanguage() const { return m_language; }

    TDM* m_dm;
    QString m_datenVerzeichnis;
    QString m_formName;
    std::unique_ptr<MemoryTable> m_working;
    DatasetModel* m_model = nullptr;
    int m_language = 0;
    QuellAuswahl m_quellAuswahl;
    TextDialog m_textDialog;
    Frage m_frage;
    TFehlerSammler* m_bericht = nullptr;
    std::unique_ptr<TFehlerSammler> m_eigenerBericht;
    QVBoxLayout* m_dialogArea;
};

} // namespace orvik
