#pragma once

// The CSV pupil import without its windows: the prepared copy of the CSV
// file and its records, the column assignment with its value lists and its
// assignment file, the field values of a record and the check that builds
// the pupils. The windows reach the user through ICSVImportOberflaeche.

#include "exchange/csvimport/csvleser.h"
#include "exchange/csvimport/csvschueler.h"
#include "exchange/csvimport/csvwertepaare.h"
#include "exchange/csvimport/csvwertzuordnung.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <array>
#include <memory>

class QTemporaryDir;

namespace orvik {

class TFaecherListe;

class ICSVImportOberflaeche {
public:
    virtual ~ICSVImportOberflaeche() = default;
    // An information or warning the user has to read.
    virtual void Hinweis(const QString& text) = 0;
    // The value dialog, modal; true for "Übernehmen".
    virtual bool WertDialog(TCSVWertZuordnung& zuordnung) = 0;
};

enum TCSVImportOption { cioSameAdress, cioNeuOrtAuto };

class TCSVImport {
public:
    using Paare = QList<QPair<QString, QString>>;

    explicit TCSVImport(ICSVImportOberflaeche& oberflaeche);
    ~TCSVImport();
    TCSVImport(const TCSVImport&) = delete;
    TCSVImport& operator=(const TCSVImport&) = delete;

    void init();

    // Loads a CSV file; an empty name loads nothing. Raises orvik::Exception
    // when the file cannot be read or copied.
    void Lese(const QString& fileName);
    bool Geladen() const { return !m_spalten.isEmpty(); }
    // The assignment file beside the CSV file, else in the local
    // configuration folder, when one exists; else empty.
    QString VorhandeneZuordnung() const;
    static QString ZuordnungsdateiName(const QString& csvDatei);
    // Adds the selection column and the value columns to the lines.
    static void AddCalcFields(QStringList& zeilen, const QString& trenner);

    QString Filename() const { return m_filename; }
    QString FileKopie() const { return m_fileKopie; }
    QString MappingFilename() const { return m_mappingFilename; }
    void SetMappingFilename(const QString& f) { m_mappingFilename = f; }
    QString Trennzeichen() const { return m_trenner; }

    bool SameAdress() const { return m_sameAdress; }
    void SetSameAdress(bool v) { m_sameAdress = v; }
    bool Utf8Import() const { return m_utf8Import; }
    void SetUtf8Import(bool v) { m_utf8Import = v; }
    bool NeueOrteOhneRueckfrage() const { return m_neueOrte; }
    void SetNeueOrteOhneRueckfrage(bool v) { m_neueOrte = v; }

    // The copy's columns ("CheckBox_", the file's, the value columns) and records.
    const QStringList& Spalten() const { return m_spalten; }
    int RecordCount() const { return int(m_zeilen.size()); }
    QString Zelle(int record, int spalte) const;
    void SetZelle(int record, int spalte, const QString& text);
    // By name, else the name in double quotes, else in single quotes; -1.
    int SpaltenIndex(const QString& name) const;
    static bool IstWertSpalte(const QString& name);
    // The CSV columns not assigned, in file order.
    const QStringList& SpaltenListe() const { return m_spaltenListe; }

    // Selection column: "ja" or "nein" per record.
    bool Ausgewaehlt(int record) const;
    void SetAusgewaehlt(int record, bool ja);
    void AlleAuswaehlen(bool ja);
    // 0 none, 1 some, 2 all selected (rows without value become "nein").
    int AuswahlZustand();

    // The CSV column of a target field ("" when none).
    QString Zuordnung(int pos) const { return m_zuordnung[pos]; }
    bool CSVHatFeld(int pos) const { return !m_zuordnung[pos].isEmpty(); }
    const Paare& mapping() const { return m_mapping; }
    const Paare& mappingQuoted() const { return m_mappingQuoted; }
    TCSVWertePaare& WerteListe(int liste) { return m_werte[liste]; }
    const TCSVWertePaare& WerteListe(int liste) const { return m_werte[liste]; }

    // A drop of a column onto a target row (from the list, or from the row
    // vonPos, kept there when kopie). Refused on a filled row; a value
    // field whose conversion fails is undone. Saves the assignment file.
    bool Ablegen(int pos, const QString& spalte, int vonPos = -1, bool kopie = false);
    // The column of a row back into the list.
    void Zuruecknehmen(int pos);

    void FillMapping();
    // Converts all value fields, or one; the second reports success.
    void CalcFields();
    bool CalcFields(int pos);
    // The target values a value field offers.
    QStringList KolvisWerte(int pos) const;
    // The school's foreign-language subjects (its subjects read first).
    static TFaecherListe& Fremdsprachen();
    // The distinct values of a column in record order ("LEERES__FELD" once for empty cells).
    QStringList CSVWerte(int spalte) const;

    void ZuordnungSpeichern();
    void ZuordnungLaden(const QString& datei);
    void ZuordnungZuruecksetzen();

    QString GetFeld(int pos, int record, bool konvertiert) const;

    // Steps of "Validieren" and "Konvertieren...": raises for unassigned
    // required fields and incomplete address assignments, else builds one
    // pupil per selected record.
    void Pruefen();
    TCSVSchuelerListe& Meldungen() { return *m_meldungen; }
    TCSVSchuelerObjekte& SchuelerListeTemp() { return *m_schuelerTemp; }
    TCSVSchuelerObjekte& SchuelerOhneZuordnung() { return *m_abgelehnt; }

private:
    void PrepareKopie();
    void KopieLoeschen();
    void FillListBox();
    void SpalteInListe(const QString& spalte);
    void LoadMapping();
    int RecordZeile(int record) const { return record; }
    static QString Quote(const QString& spalte);
    static QString Unquote(const QString& spalte);
    bool CalcFeld(int pos);
    bool Nachschlagen(int pos, const QString& v, QString& ziel) const;
    void PruefeAdresse(int von, int bis, int strasse, const QString& meldung) const;

    ICSVImportOberflaeche& m_ui;
    QString m_filename;
    QString m_fileKopie;
    QString m_mappingFilename;
    QString m_trenner = QStringLiteral(";");
    TCSVKodierung m_kodierung = TCSVKodierung::Ansi;
    bool m_sameAdress = true;
    bool m_utf8Import = true;
    bool m_neueOrte = true;
    std::unique_ptr<QTemporaryDir> m_kopieOrdner;
    QStringList m_spalten;
    QList<QStringList> m_zeilen;
    QStringList m_spaltenListe;
    std::array<QString, 55> m_zuordnung;
    Paare m_mapping;
    Paare m_mappingQuoted;
    std::array<TCSVWertePaare, 7> m_werte;
    std::unique_ptr<TCSVSchuelerListe> m_meldungen;
    std::unique_ptr<TCSVSchuelerObjekte> m_schuelerTemp;
    std::unique_ptr<TCSVSchuelerObjekte> m_abgelehnt;
};

} // namespace orvik
