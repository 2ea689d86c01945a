/*
 * Loads a CSV file of pupils and keeps the assignment of its columns to the target fields. Lese
 * writes a working copy with added selection and value columns, reads that copy into m_spalten and
 * m_zeilen and then offers the unassigned columns. Ablegen and Zuruecknehmen change m_zuordnung,
 * rebuild the mapping from it through FillMapping and save the assignment. Cells are reached
 * through SpaltenIndex and Zelle, so a missing column or record reads as empty text.
 */
#include "exchange/csvimport/csvimport.h"

#include "exchange/csvimport/csvfelder.h"
#include "platform/files/filehelpers.h"
#include "platform/settings/options.h"
#include "platform/util/exception.h"
#include "platform/util/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace orvik {

namespace {

const QString ja = QStringLiteral("ja");
const QString nein = QStringLiteral("nein");
const QString checkBox = QStringLiteral("CheckBox_");

// Reads the whole file into memory and throws with the system's error text if it cannot be opened.
QByteArray leseDatei(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(name, f.errorString()));
    return f.readAll();
}

} // namespace

TCSVImport::TCSVImport(ICSVImportOberflaeche& oberflaeche) : m_ui(oberflaeche)
{
    init();
}

TCSVImport::~TCSVImport()
{
    KopieLoeschen();
}

void TCSVImport::init()
{
    m_sameAdress = true;
    m_filename.clear();
    m_mappingFilename.clear();
    m_mapping.clear();
    m_mappingQuoted.clear();
    for (TCSVWertePaare& w : m_werte)
        w.clear();
    // An empty string marks a target field without a column; the later checks for a free or used
    // field rely on this.
    m_zuordnung.fill(QString());
    m_meldungen = std::make_unique<TCSVSchuelerListe>();
    m_schuelerTemp = std::make_unique<TCSVSchuelerObjekte>();
    m_abgelehnt = std::make_unique<TCSVSchuelerObjekte>();
}

QString TCSVImport::ZuordnungsdateiName(const QString& csvDatei)
{
    // Only the last extension is dropped: "klasse.5a.csv" gives "klasse.5a Zuordnung.txt".
    return QFileInfo(csvDatei).completeBaseName() + QStringLiteral(" Zuordnung.txt");
}

QString TCSVImport::VorhandeneZuordnung() const
{
    if (m_filename.isEmpty())
        return {};
    // An assignment file beside the CSV file takes precedence over one in the local configuration
    // folder.
    const QString neben = QFileInfo(m_filename).absoluteDir().filePath(ZuordnungsdateiName(m_filename));
    if (QFileInfo::exists(neben))
        return neben;
    const QString lokal = QDir(GetOptions().GetLocalConfigPath()).filePath(ZuordnungsdateiName(m_filename));
    return QFileInfo::exists(lokal) ? lokal : QString();
}

void TCSVImport::AddCalcFields(QStringList& zeilen, const QString& trenner)
{
    // An empty file still gets a header line, so that front() is valid below.
    if (zeilen.isEmpty())
        zeilen << QString();
    // The header is copied before the loop puts "ja" in front of each line, the header included;
    // the copy then replaces that line. "Name;Ort" and "Meier;Ulm" become "CheckBox_;Name;Ort;..."
    // and "ja;Meier;Ulm", so each pupil starts out selected.
    QString h = zeilen.front();
    if (!h.contains(checkBox)) {
        for (QString& z : zeilen)
            z = ja + trenner + z;
        h = checkBox + trenner + h;
    }
    // Only the header grows here. The data lines get their matching empty cells when Lese pads
    // them.
    for (const QString& name : CSVWertSpalten())
        if (!h.contains(name))
            h += trenner + name;
    zeilen.front() = h;
}

void TCSVImport::KopieLoeschen()
{
    // The file is overwritten and deleted before the folder is released, because releasing the
    // folder would remove the file by an ordinary delete.
    if (!m_fileKopie.isEmpty() && QFile::exists(m_fileKopie))
        SecureDeleteFile(m_fileKopie, 1);
    m_fileKopie.clear();
    m_kopieOrdner.reset();
}

void TCSVImport::PrepareKopie()
{
    // A private folder of its own: the copy holds every pupil of the file.
    KopieLoeschen();
    m_kopieOrdner = std::make_unique<QTemporaryDir>(PrivateFolder::pattern(QStringLiteral("csvimport")));
    if (!m_kopieOrdner->isValid())
        throw Exception(QStringLiteral("Der temporäre Ordner für die CSV-Datei kann nicht angelegt werden."));
    m_fileKopie = QDir(m_kopieOrdner->path()).filePath(QStringLiteral("Kopie ") + QFileInfo(m_filename).fileName());
    m_trenner = TCSVLeser::ErkenneTrennzeichen(m_filename);
    // Decoding also sets m_kodierung, with which the copy is written below, so the copy keeps the
    // encoding of the source.
    QStringList zeilen = TCSVLeser::Zeilen(TCSVLeser::Dekodiere(leseDatei(m_filename), m_utf8Import, m_kodierung));
    AddCalcFields(zeilen, m_trenner);
    QFile kopie(m_fileKopie);
    if (!kopie.open(QIODevice::WriteOnly)
        || kopie.write(TCSVLeser::Kodiere(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), m_kodierung)) < 0)
        throw Exception(QStringLiteral("Die Kopie \"%1\" kann nicht geschrieben werden: %2").arg(m_fileKopie, kopie.errorString()));
}

void TCSVImport::Lese(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    // PrepareKopie takes its source from m_filename, so the name has to be set first.
    m_filename = fileName;
    PrepareKopie();
    // A local variable takes the encoding of the copy, so m_kodierung stays as determined from the
    // source file.
    TCSVKodierung k;
    const QStringList zeilen = TCSVLeser::Zeilen(TCSVLeser::Dekodiere(leseDatei(m_fileKopie), m_utf8Import, k));
    const QChar trenner = m_trenner.front();
    m_spalten = TCSVLeser::Felder(zeilen.front(), trenner);
    m_zeilen.clear();
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        QStringList felder = TCSVLeser::Felder(zeilen[i], trenner);
        // Short rows are filled up to the header's width, as SetZelle ignores cells that do not
        // exist. With two source columns the header has 1 + 2 + 12 = 15 cells, and a row of three
        // gets twelve empty ones.
        while (felder.size() < m_spalten.size())
            felder << QString();
        m_zeilen << felder;
    }
    FillListBox();
}

void TCSVImport::FillListBox()
{
    // Value columns, the selection column and columns already assigned to a field are left out, so
    // the list offers only what is still free.
    m_spaltenListe.clear();
    for (const QString& s : m_spalten)
        if (!IstWertSpalte(s) && s != checkBox && std::find(m_zuordnung.begin(), m_zuordnung.end(), s) == m_zuordnung.end())
            m_spaltenListe << s;
}

bool TCSVImport::IstWertSpalte(const QString& name)
{
    return CSVWertSpalten().contains(name);
}

QString TCSVImport::Zelle(int record, int spalte) const
{
    if (record < 0 || record >= m_zeilen.size() || spalte < 0 || spalte >= m_zeilen[record].size())
        return {};
    return m_zeilen[record][spalte];
}

void TCSVImport::SetZelle(int record, int spalte, const QString& text)
{
    if (record >= 0 && record < m_zeilen.size() && spalte >= 0 && spalte < m_zeilen[record].size())
        m_zeilen[record][spalte] = text;
}

int TCSVImport::SpaltenIndex(const QString& name) const
{
    // The bare name is tried first, then the name in double and in single quotes, so a header cell
    // that still carries its quotes is found too.
    for (const QString& n : {name, u'"' + name + u'"', u'\'' + name + u'\''}) {
        const qsizetype i = m_spalten.indexOf(n);
        if (i >= 0)
            return int(i);
    }
    return -1;
}

bool TCSVImport::Ausgewaehlt(int record) const
{
    // Only the exact text "ja" counts as selected; an empty or other value does not.
    return Zelle(record, SpaltenIndex(checkBox)) == ja;
}

void TCSVImport::SetAusgewaehlt(int record, bool wert)
{
    SetZelle(record, SpaltenIndex(checkBox), wert ? ja : nein);
}

void TCSVImport::AlleAuswaehlen(bool wert)
{
    for (int r = 0; r < RecordCount(); ++r)
        SetAusgewaehlt(r, wert);
}

// Returns 0 for none, 1 for some and 2 for all records selected, and writes "nein" into empty
// selection cells on the way. The cells "ja", empty, "ja" give n = 2 of 3 and so 1. Without
// records the result is 0, as n == 0 is tested first.
int TCSVImport::AuswahlZustand()
{
    const int spalte = SpaltenIndex(checkBox);
    int n = 0;
    for (int r = 0; r < RecordCount(); ++r) {
        if (Zelle(r, spalte).isEmpty())
            SetZelle(r, spalte, nein);
        n += Zelle(r, spalte) == ja;
    }
    return n == 0 ? 0 : (n == RecordCount() ? 2 : 1);
}

QString TCSVImport::Quote(const QString& spalte)
{
    // The length check keeps a single quote character from counting as both the opening and the
    // closing one.
    const bool doppelt = spalte.size() >= 2 && spalte.startsWith(u'"') && spalte.endsWith(u'"');
    const bool einfach = spalte.size() >= 2 && spalte.startsWith(u'\'') && spalte.endsWith(u'\'');
    if (!doppelt && !einfach)
        return spalte;
    // Only names that already carry quotes are wrapped: "Name" in double quotes gets single quotes
    // around it, and 'Ort' becomes '''Ort'''. Unquote turns both back.
    QString t = spalte;
    t.replace(QStringLiteral("'"), QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

QString TCSVImport::Unquote(const QString& spalte)
{
    if (spalte.size() < 2 || !spalte.startsWith(u'\'') || !spalte.endsWith(u'\''))
        return spalte;
    QString t = spalte.mid(1, spalte.size() - 2);
    t.replace(QStringLiteral("''"), QStringLiteral("'"));
    return t;
}

void TCSVImport::FillMapping()
{
    // Both mappings are rebuilt completely from m_zuordnung, so call this after each change to it.
    m_mapping.clear();
    m_mappingQuoted.clear();
    for (int pos = 0; pos < CSVFeldAnzahl; ++pos) {
        if (m_zuordnung[pos].isEmpty())
            continue;
        m_mapping << qMakePair(CSVFeldName(pos), m_zuordnung[pos]);
        m_mappingQuoted << qMakePair(CSVFeldName(pos), Quote(m_zuordnung[pos]));
    }
    for (int pos : CSVWertFeldReihenfolge()) {
        // A value list is emptied only when none of the fields sharing it is assigned. If position
        // 36 loses its column while 50 still has one, the guardian types are kept.
        bool belegt = false;
        for (int p : CSVGeteiltePositionen(pos))
            belegt = belegt || CSVHatFeld(p);
        if (!belegt)
            m_werte[CSVWerteListeVon(pos)].clear();
    }
}

void TCSVImport::SpalteInListe(const QString& spalte)
{
    if (!m_spalten.contains(spalte) || m_spaltenListe.contains(spalte))
        return;
    // Puts the column back at its place in the file's order. With columns A, B, C, D and a list of
    // A and D, C has index 2 and goes before D with index 3.
    const qsizetype index = m_spalten.indexOf(spalte);
    for (qsizetype i = 0; i < m_spaltenListe.size(); ++i)
        if (m_spalten.indexOf(m_spaltenListe[i]) > index) {
            m_spaltenListe.insert(i, spalte);
            return;
        }
    m_spaltenListe << spalte;
}

// Assigns a column to a free field. A vonPos within the field range means the column comes from
// another field, which loses it unless kopie is set; any other value means it comes from the
// column list. An occupied target is refused without a change.
bool TCSVImport::Ablegen(int pos, const QString& spalte, int vonPos, bool kopie)
{
    if (pos < 0 || pos >= CSVFeldAnzahl || !m_zuordnung[pos].isEmpty() || spalte.isEmpty())
        return false;
    const bool ausGrid = vonPos >= 0 && vonPos < CSVFeldAnzahl;
    if (ausGrid && !kopie)
        m_zuordnung[vonPos].clear();
    m_zuordnung[pos] = spalte;
    FillMapping();
    bool ok = true;
    // When CalcFields returns false for a value field, the target is cleared, a moved column goes
    // back to its old field and the mapping is rebuilt.
    if (CSVIstWertFeld(pos) && !CalcFields(pos)) {
        m_zuordnung[pos].clear();
        if (ausGrid && !kopie)
            m_zuordnung[vonPos] = spalte;
        FillMapping();
        ok = false;
    } else if (!ausGrid) {
        // A column that came from another field had already left the list, so only this case
        // removes it.
        m_spaltenListe.removeAll(spalte);
    }
    ZuordnungSpeichern();
    return ok;
}

void TCSVImport::Zuruecknehmen(int pos)
{
    if (pos < 0 || pos >= CSVFeldAnzahl || m_zuordnung[pos].isEmpty())
        return;
    // The name is copied because the entry is cleared next.
    const QString spalte = m_zuordnung[pos];
    m_zuordnung[pos].clear();
    // A column copied to several fields returns to the list only when the last of them gives it
    // up.
    bool nochBelegt = false;
    for (const QString& z : m_zuordnung)
        nochBelegt = nochBelegt || z == spalte;
    if (!nochBelegt)
        SpalteInListe(spalte);
    FillMapping();
    if (CSVIstWertFeld(pos))
        CalcFields(pos);
    ZuordnungSpeichern();
}

QString TCSVImport::GetFeld(int pos, int record, bool konvertiert) const
{
    if (pos < 0 || pos >= CSVFeldAnzahl)
        return {};
    // A converted value comes from the field's value column, the raw one from the assigned column:
    // position 3 reads "SchuelerGeschlecht_" or whatever column was assigned. Asking for a
    // converted plain field, or one without an assignment, gives empty text and no message.
    const QString spalte = konvertiert ? CSVWertSpalte(pos) : m_zuordnung[pos];
    if (spalte.isEmpty() || (konvertiert && !CSVHatFeld(pos)))
        return {};
    const int index = SpaltenIndex(spalte);
    // An assignment may name a column that this CSV file lacks; the user is told and the field
    // reads as empty.
    if (index < 0) {
        m_ui.Hinweis(QStringLiteral("Das Feld \"%1\" existiert in der CSV-Datei nicht. Evtl. passt die Zuordnung nicht.")
                         .arg(spalte));
        return {};
    }
    return Zelle(record, index);
}

} // namespace orvik
