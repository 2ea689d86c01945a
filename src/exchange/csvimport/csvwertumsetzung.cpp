// The value conversion of the CSV import and its assignment file.

#include "exchange/csvimport/csvfelder.h"
#include "exchange/csvimport/csvimport.h"

#include "datamodel/applicationdata.h"
#include "datamodel/faecherliste.h"
#include "datamodel/konfessionenliste.h"
#include "datamodel/laenderliste.h"
#include "datamodel/schule.h"
#include "platform/settings/inifile.h"
#include "platform/settings/options.h"

#include <QDir>
#include <QFileInfo>

namespace orvik {

namespace {

const QString spaltenAbschnitt = QStringLiteral("Zuordnung_KolViS_CSV");
const QString optionen = QStringLiteral("Optionen");
const QString adresseIdentisch = QStringLiteral("Verantw.AdresseIdentisch");

// Targets of these lists are names of enumeration members, so Nachschlagen can check them against
// the type. The targets of the other lists are captions and pass unchecked.
bool istAufzaehlung(int liste)
{
    return liste == wlGeschlecht || liste == wlVerantwGeschlecht || liste == wlVerantwArt;
}

template <class Liste>
QStringList beschriftungen(const Liste& liste)
{
    QStringList l;
    for (int i = 0; i < liste.Count(); ++i)
        l << liste.GetItems(i)->Caption();
    return l;
}

} // namespace

// The limits 3 and 16 are the highest indices still offered, counted before AufzaehlungsWerte
// takes out its two excluded names. A field without a value list gets an empty result.
QStringList TCSVImport::KolvisWerte(int pos) const
{
    switch (CSVWerteListeVon(pos)) {
    case wlGeschlecht:
    case wlVerantwGeschlecht:
        return TCSVWertZuordnung::AufzaehlungsWerte(kolvisEnumInfo<TGeschlecht>(), 3);
    case wlVerantwArt:
        return TCSVWertZuordnung::AufzaehlungsWerte(kolvisEnumInfo<TVerantwortlichenArt>(), 16);
    case wlStaat:
        return beschriftungen(*ApplicationData().Laender());
    case wlKonfession:
        return beschriftungen(*ApplicationData().Konfessionen());
    case wlSprachen:
        return beschriftungen(Fremdsprachen());
    }
    return {};
}

// The subjects are read here on demand, as long as their state is still posEmpty, before the
// foreign languages are taken from the school.
TFaecherListe& TCSVImport::Fremdsprachen()
{
    TSchule& schule = *ApplicationData().Schule();
    if (schule.Faecher().ObjectState() == posEmpty)
        schule.Faecher().Read();
    return schule.FremdsprachenFaecher();
}

// Distinct values in order of first appearance. An empty cell becomes CSVLeeresFeld, so it gets a
// row and a pair of its own: cells "m", "", "m" give two entries. CalcFeld makes the same
// substitution; if the two differed, its lookup would miss the pair.
QStringList TCSVImport::CSVWerte(int spalte) const
{
    QStringList werte;
    for (int r = 0; r < RecordCount(); ++r) {
        const QString v = Zelle(r, spalte).isEmpty() ? QString::fromLatin1(CSVLeeresFeld) : Zelle(r, spalte);
        if (!werte.contains(v))
            werte << v;
    }
    return werte;
}

bool TCSVImport::Nachschlagen(int pos, const QString& v, QString& ziel) const
{
    const int liste = CSVWerteListeVon(pos);
    ziel = m_werte[liste].Wert(v);
    if (ziel.isEmpty())
        return false;
    if (istAufzaehlung(liste)) {
        const KolvisEnumInfo& info =
            liste == wlVerantwArt ? kolvisEnumInfo<TVerantwortlichenArt>() : kolvisEnumInfo<TGeschlecht>();
        // A name read from an assignment file need not be a member. The result is then false
        // although ziel is filled, so the caller has to discard ziel.
        return info.names.contains(ziel);
    }
    return true;
}

void TCSVImport::CalcFields()
{
    // The result is ignored on purpose of the loop: a cancelled dialog for one field does not keep
    // the later fields from being calculated.
    for (int pos : CSVWertFeldReihenfolge())
        CalcFeld(pos);
}

bool TCSVImport::CalcFields(int pos)
{
    return CSVIstWertFeld(pos) && CalcFeld(pos);
}

// Writes the target of each record into the value column and asks through the dialog when a value
// has none. Returns true once a dialog was confirmed or a target was found.
bool TCSVImport::CalcFeld(int pos)
{
    const int wertSpalte = SpaltenIndex(CSVWertSpalte(pos));
    if (wertSpalte < 0 || !CSVHatFeld(pos))
        return false;
    const int spalte = SpaltenIndex(m_zuordnung[pos]);
    if (spalte < 0) {
        m_ui.Hinweis(QStringLiteral("Das Feld \"%1\" existiert in der CSV-Datei nicht. Evtl. passt die Zuordnung nicht.")
                         .arg(m_zuordnung[pos]));
        return false;
    }
    const int liste = CSVWerteListeVon(pos);
    bool erfolg = false;
    for (int r = 0; r < RecordCount(); ++r) {
        const QString v = Zelle(r, spalte).isEmpty() ? QString::fromLatin1(CSVLeeresFeld) : Zelle(r, spalte);
        QString ziel;
        if (!Nachschlagen(pos, v, ziel)) {
            // The dialog gets all distinct values of the column, not just the one that failed, and
            // starts with the known pairs. One confirmation can therefore serve the remaining
            // records too.
            TCSVWertZuordnung dialog;
            dialog.Init(KolvisWerte(pos), CSVWerte(spalte), m_zuordnung[pos], CSVFeldName(pos));
            dialog.SetColMapping(m_werte[liste]);
            // Cancelling ends this field with false; targets already written for earlier records
            // stay in their cells.
            if (!m_ui.WertDialog(dialog))
                return false;
            m_werte[liste] = dialog.ColMapping();
            // Saved at once, so this choice is kept even if the dialog of a later field is
            // cancelled.
            ZuordnungSpeichern();
            erfolg = true;
            if (!Nachschlagen(pos, v, ziel))
                ziel.clear();
        }
        SetZelle(r, wertSpalte, ziel);
        erfolg = erfolg || !ziel.isEmpty();
    }
    return erfolg;
}

void TCSVImport::ZuordnungSpeichern()
{
    FillMapping();
    // The name is derived from the CSV file only while none is set; after ZuordnungLaden, saving
    // goes back to the loaded file.
    if (m_mappingFilename.isEmpty())
        m_mappingFilename = QDir(GetOptions().GetLocalConfigPath()).filePath(ZuordnungsdateiName(m_filename));
    TIniFile ini(m_mappingFilename);
    // Sections are erased before writing, otherwise pairs dropped in memory would survive in the
    // file.
    ini.EraseSection(spaltenAbschnitt);
    for (const auto& p : m_mappingQuoted)
        if (!p.second.isEmpty())
            ini.WriteString(spaltenAbschnitt, p.first, p.second);
    for (int liste : CSVWerteListenSpeicherfolge()) {
        const QString abschnitt = CSVWerteListeAbschnitt(liste);
        ini.EraseSection(abschnitt);
        for (const auto& p : m_werte[liste].Paare())
            if (!p.second.isEmpty())
                ini.WriteString(abschnitt, p.first, p.second);
    }
    ini.WriteBool(optionen, adresseIdentisch, m_sameAdress);
    ini.UpdateFile();
}

// An empty name or missing file changes nothing. A section that exists replaces its list
// completely, a missing one leaves the list as it is, but a missing address flag becomes false.
void TCSVImport::ZuordnungLaden(const QString& datei)
{
    if (datei.isEmpty() || !QFileInfo::exists(datei))
        return;
    const TIniFile ini(datei);
    if (ini.SectionExists(spaltenAbschnitt)) {
        m_mapping.clear();
        for (const QString& key : ini.ReadSection(spaltenAbschnitt))
            m_mapping << qMakePair(key, Unquote(ini.ReadString(spaltenAbschnitt, key, QString())));
    }
    for (int liste : CSVWerteListenSpeicherfolge()) {
        const QString abschnitt = CSVWerteListeAbschnitt(liste);
        if (!ini.SectionExists(abschnitt))
            continue;
        m_werte[liste].clear();
        for (const QString& key : ini.ReadSection(abschnitt))
            m_werte[liste].Setze(key, ini.ReadString(abschnitt, key, QString()));
    }
    // File name and address flag must be set before CalcFields, because a dialog opened there
    // saves the assignment, and that save uses both.
    m_mappingFilename = datei;
    m_sameAdress = ini.ReadBool(optionen, adresseIdentisch, false);
    LoadMapping();
    FillMapping();
    CalcFields();
}

void TCSVImport::LoadMapping()
{
    m_zuordnung.fill(QString());
    // The column list is filled first and then loses each assigned column, which leaves those
    // still free. Entries whose field name is unknown are skipped.
    FillListBox();
    for (const auto& p : m_mapping) {
        const int pos = CSVFeldPosition(p.first);
        if (pos < 0)
            continue;
        m_zuordnung[pos] = p.second;
        m_spaltenListe.removeAll(p.second);
    }
}

// The reset reaches the file as well: saving erases each value section and finds no pairs to write
// back. The address flag keeps its value.
void TCSVImport::ZuordnungZuruecksetzen()
{
    for (TCSVWertePaare& w : m_werte)
        w.clear();
    m_zuordnung.fill(QString());
    FillListBox();
    ZuordnungSpeichern();
}

} // namespace orvik
