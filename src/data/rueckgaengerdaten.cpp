/*
 * Copies one pupil, with the rows that belong to the pupil, from the previous year group's
 * database into the open one. Verbinden opens the source connection and the list of old pupils;
 * Uebernehmen takes the current row of that list and runs the copying steps in one transaction.
 * The steps read through alt() and write through the tables of TDM, sharing m_nr and
 * m_altJahrgang. Their order matters: the pupil row comes first, and the courses must exist before
 * the SLD rows can point to them. Apart from finished subjects, where a failing row is skipped, an
 * exception in a step ends the take-over.
 */
#include "data/rueckgaengerdaten.h"

#include "data/dm.h"
#include "data/mysqldbtoolssevrano.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/db/dbconnection.h"
#include "platform/log/logger.h"
#include "platform/util/exception.h"

#include <QHash>

namespace orvik {

namespace {

// Empty parts are dropped, so a list may be broken over several string literals as long as a blank
// stays at each break. "SchuelerNr Fach" gives two names.
QStringList spalten(const char* text)
{
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

// Like the lists below, built at the first call and then kept. A list serves both the SELECT on
// the old table and the copy, so a name added here must exist in the old table and, unless the
// copy leaves it out, in the target too.
const QStringList& pkurseSpalten()
{
    static const QStringList s = spalten("SchuelerNr Kennung KursTyp Fach SemDurchschnitt Sem4Punkte Zuhoerer");
    return s;
}
const QStringList& sprachenSpalten()
{
    static const QStringList s = spalten("SchuelerNr Von Bis Fach Note10 Note111 Note112 Typ AnzeigeImZeugnis");
    return s;
}
const QStringList& belfaecherSpalten()
{
    static const QStringList s = spalten("SchuelerNr Fach");
    return s;
}
const QStringList& leistg11Spalten()
{
    static const QStringList s = spalten("SchuelerNr Fach Von Bis Leistung1 Leistung2");
    return s;
}
const QStringList& wahlinfoSpalten()
{
    static const QStringList s = spalten("SchuelerNr SA1 SA2 SA3 SA4");
    return s;
}
const QStringList& sldSpalten()
{
    static const QStringList s = spalten(
        "SchuelerNr Elfer Fach Typ Von Bis Funktion Kennz Art Kurs Leistung1 Leistung2 Leistung3 Leistung4 Eingebracht1 "
        "Eingebracht2 Eingebracht3 Eingebracht4 PVFach1 PVFach2 PVFach3 PVFach4 FHREingebr1 FHREingebr2 FHREingebr3 FHREingebr4");
    return s;
}
// Kuerzel, Nummer and ID are selected but not copied, because the new course gets its own; the old
// ID is needed to find the old valences.
const QStringList& kurseSpalten()
{
    static const QStringList s = spalten("Kuerzel Fach Nummer Elfer Anfang Ende Leistungskurs P3Kurs P4Kurs GK ENKurs GN2Kurs "
                                         "GN4Kurs Art Stunden12 Stunden13 Kennz Bilingual Zeugnis11Kategorie "
                                         "JahrgUebergrKennung ID");
    return s;
}
const QStringList& valenzenSpalten()
{
    static const QStringList s = spalten("Fach Anfang Ende Verwend1 Verwend2 Verwend3 Verwend4 KursID");
    return s;
}
const QStringList& abgeschlSpalten()
{
    static const QStringList s = spalten("SchuelerNr Kennung Fach Von Bis Note");
    return s;
}

// Puts each name in backticks, MySQL's quoting for identifiers: Von and Fach become `Von`, `Fach`.
// The result goes into the SQL text unbound, so pass only fixed column lists, not input.
QString liste(const QStringList& s)
{
    QStringList q;
    for (const QString& c : s)
        q << u'`' + c + u'`';
    return q.join(QStringLiteral(", "));
}

// Copies the named columns (empty values too); a column missing in the
// target raises.
void kopiere(const Dataset& von, Dataset& nach, const QStringList& spalten, const QStringList& ausser = {})
{
    // Callers have already put `nach` into edit or append and post it themselves; `von` must stand
    // on the row to be copied.
    for (const QString& c : spalten)
        if (!ausser.contains(c))
            nach.setValue(c, von.value(c));
}

// Runs `fn` at the end of the scope.
class AmEnde {
public:
    explicit AmEnde(std::function<void()> fn) : m_fn(std::move(fn)) {}
    // Runs during stack unwinding too. A destructor is noexcept by default, so an exception
    // leaving the function would end the program.
    ~AmEnde() { m_fn(); }
    AmEnde(const AmEnde&) = delete;
    AmEnde& operator=(const AmEnde&) = delete;

private:
    std::function<void()> m_fn;
};

// Does nothing for null or for a table that is not being edited, so error handlers can call it
// without knowing which step failed.
void abbrechen(Dataset* d)
{
    if (d && d->isEditing())
        d->cancel();
}

// A real cancel of the course table (with the planner on, a cancel posts).
void kursAbbrechen(TDM& dm)
{
    if (!dm.KurseTable()->isEditing())
        return;
    const bool merk = dm.KurseImmediateCancel;
    dm.KurseImmediateCancel = true;
    // Declared after merk, so it is destroyed first and can still read it. The flag stays set
    // during the cancel below and gets its former value back even if the cancel throws.
    AmEnde zurueck([&] { dm.KurseImmediateCancel = merk; });
    dm.KurseTable()->cancel();
}

} // namespace

const char* const TRueckgaengerDaten::VorhandenMessage = "Es ist bereits ein Schüler mit der Nr. %s vorhanden.";

// SchuelerNr is in the list because Uebernehmen reads the key from the old row; UebertrageSchueler
// leaves it out when copying.
const QStringList& TRueckgaengerDaten::SchuelerSpalten()
{
    static const QStringList s = spalten(
        "SchuelerNr Vorname Nachname Geburtsdatum Eintrittsjahr Geschlecht ZeugnisVorname Strasse PLZ Wohnort Telefon "
        "Geburtsort Religion Religionsunterricht Nation Bemerkungen SportPraktisch SportAttest Jahrgang11Teilgenommen "
        "Klasse11 SP11Befreit1 SP11Befreit2 SPBefreit1 SPBefreit2 SPBefreit3 SPBefreit4 Zugelassen AutomatikBloecke "
        "Latinum Graecum Hebraicum Block1 Block2 Block3 ErfuellteBedingungen Fehlercode Fehlertext DatenKomplett BesondLL "
        "BLLFach BLLSchriftl BLLKolloqium BLLKollTermin BLLMehrfach AbiZusatzBemerkungen InfoText OWPErfuellteBedingungen "
        "DatenStarr SemZeugn1Bem SemZeugn2Bem SemZeugn3Bem SemZeugn4Bem VSZeugn1Bem VSZeugn2Bem LehrerKind Attribut "
        "Erziehungsberechtigt VollJaehrig ErwerbSchule ErwerbKlasse EintrittSchule EintrittDatum Versaeumt111 Versaeumt112 "
        "Entschuldigt111 Entschuldigt112 ArbeitsV111 ArbeitsV112 SozialV111 SozialV112 SozialV111KF ArbeitsV111KF "
        "SozialV112KF ArbeitsV112KF Versetzt11 VOGO Schwerpunkt VSZeugn1BemAuto VSZeugn2BemAuto FacharbeitSem FArbeitThema "
        "FArbeitLeistung DauerBildungsgang Herkunft FHRErgBlock1 FHRErgBlock2 FHRErgGesamt FHRDNote FHRStatus FHRFehler "
        "TelefonMobil EMail SportGesamt SprachVerpfErf");
    return s;
}

TRueckgaengerDaten::TRueckgaengerDaten(TDM& dm, Meldung meldung) : m_dm(dm), m_meldung(std::move(meldung))
{
    // Qt keeps connections in a process-wide list by name. The object's address in hex keeps two
    // living objects apart, for example "rueckgaenger_1a2b" for address 0x1a2b.
    m_connName = QStringLiteral("rueckgaenger_%1").arg(quintptr(this), 0, 16);
}

TRueckgaengerDaten::~TRueckgaengerDaten()
{
    // The dataset and the m_db handle must go before removeDatabase, since Qt expects no open
    // query or handle on a connection that is being removed.
    m_alt.reset();
    m_db = QSqlDatabase();
    // The `false` keeps database() from opening the connection again just to close it.
    QSqlDatabase::database(m_connName, false).close();
    QSqlDatabase::removeDatabase(m_connName);
}

void TRueckgaengerDaten::Verbinden(const QSqlDatabase& vorlage, const SevranoDatabaseNames& namen, int aktJahrgang)
{
    // Same teardown order as in the destructor, so that the connection name is free again when
    // Verbinden is called a second time.
    m_alt.reset();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connName);
    // Kept as a member because the course search later needs it together with the old course name;
    // 2024 as the open year group gives 2023 here.
    m_altJahrgang = aktJahrgang - 1;
    // The clone takes over the connection settings of the open year group but is not open yet, so
    // the database name can still be replaced.
    m_db = QSqlDatabase::cloneDatabase(vorlage, m_connName);
    m_db.setDatabaseName(namen.jahrgangDBName(m_altJahrgang));
    QString error;
    if (!DbConnection::open(m_db, &error)) {
        m_meldung(error, true);
        return;
    }
    try {
        m_alt = alt(QStringLiteral("SELECT %1 FROM schueler ORDER BY SchuelerNr").arg(liste(SchuelerSpalten())));
        // The pupils are read by number but presented in this order, so the current row follows
        // the name list the user picks from.
        m_alt->setIndexFieldNames(QStringLiteral("Nachname;Vorname;Geburtsdatum"));
    } catch (const Exception& e) {
        // The connection may still be open here; without the list Verbunden() returns false all
        // the same.
        m_alt.reset();
        m_meldung(e.message(), true);
    }
}

bool TRueckgaengerDaten::Verbunden() const
{
    return m_db.isOpen() && m_alt;
}

QString TRueckgaengerDaten::DatenbankName() const
{
    return m_db.databaseName();
}

// Runs a query on the old database and returns the opened, read-only dataset, which the caller
// owns. The values fill :p0, :p1 and so on by position, so {m_nr} fills :p0.
std::unique_ptr<SqlDataset> TRueckgaengerDaten::alt(const QString& sql, const QVariantList& werte) const
{
    auto d = std::make_unique<SqlDataset>(m_db, sql);
    for (int i = 0; i < werte.size(); ++i)
        d->setParam(QStringLiteral("p%1").arg(i), werte[i]);
    d->setReadOnly(true);
    d->open();
    return d;
}

void TRueckgaengerDaten::Uebernehmen()
{
    // Covers both a failed or missing Verbinden (null) and an old year group without pupils.
    if (!m_alt || m_alt->isEmpty())
        throw Exception(QStringLiteral("Es ist kein Schüler bzw. keine Schülerin des vorigen Jahrgangs gewählt."));
    const QString nr = m_alt->value(QStringLiteral("SchuelerNr")).toString();
    // Asked of the open year group before anything is changed: a number already in use ends the
    // take-over with a message and leaves filter and tables alone.
    QSqlQuery q = execBound(m_dm.context().connectionJahrgangDB(), QStringLiteral("SELECT 1 FROM schueler WHERE SchuelerNr = ?"), {nr});
    if (q.next()) {
        m_meldung(QString::fromUtf8(VorhandenMessage).replace(QStringLiteral("%s"), nr), true);
        return;
    }
    TNdcScope ndc(nr);
    const bool merkInsert = m_dm.AutomaticInsert();
    const bool merkCheck = m_dm.AllowDirectCheck();
    m_dm.DeactivateSchuelerFilter();
    m_dm.setAutomaticInsert(true);
    m_dm.setAllowDirectCheck(false);
    // Lives to the end of the function, so the error handling and the transfer to the Ablage still
    // run with the changed settings, and they are restored on each path out.
    AmEnde zurueck([&] {
        m_dm.ReactivateSchuelerFilter();
        m_dm.setAutomaticInsert(merkInsert);
        m_dm.setAllowDirectCheck(merkCheck);
    });
    try {
        {
            // When uebernehmen throws, commit is skipped and tx is destroyed before the handler
            // below starts, so the refresh there reads the tables after the transaction has ended.
            Transaction tx(m_dm.context().connectionJahrgangDB());
            uebernehmen(nr);
            tx.commit();
        }
        m_meldung(QString(), false);
        m_meldung(QStringLiteral("Übertragung des Schülers bzw. der Schülerin vollständig."), false);
    } catch (const Exception& e) {
        // The course table needs its own cancel and is therefore missing from the list below. Open
        // edits are dropped before the refresh so that no half-filled row is left in a table.
        kursAbbrechen(m_dm);
        for (const char* t : {"SchuelerTable", "ValenzenTable", "SLDTable", "PKurseTable", "SprachenTable",
                              "BelFaecherTable", "Leistg11Table", "WahlInfoTable", "AbgeschlFaecherTable"})
            abbrechen(m_dm.table(QString::fromLatin1(t)));
        m_dm.RefreshAllTables();
        m_meldung(e.message(), true);
        return;
    }
    // Runs after the commit. A failure here is only reported; the pupil stays in the open year
    // group.
    try {
        m_dm.context().SchuelerToAblage(nr);
    } catch (const Exception& e) {
        m_meldung(QStringLiteral("Ablage: ") + e.message(), true);
    }
}

void TRueckgaengerDaten::uebernehmen(const QString& nr)
{
    // The steps called below take the pupil number from this member, so it must be set first.
    m_nr = nr;
    SqlDataset* s = m_dm.SchuelerTable();
    s->append(); // the module posts the new pupil with its exam rows and wishes
    // The append may already have posted the row; only a row still in editing needs the post. The
    // real number is then written in a second edit, replacing whatever the new row got.
    if (s->isEditing())
        s->post();
    s->edit();
    s->setValue(QStringLiteral("SchuelerNr"), nr);
    s->post();
    // Reread after the change of number, because UebertragePKurse and UebertrageWahlInfo look for
    // their rows under the new one.
    m_dm.PKurseTable()->refresh();
    m_dm.WahlInfoTable()->refresh();
    // Makes the new pupil the current row, on which UebertrageSchueler then writes without
    // searching again.
    if (!m_dm.GotoSchueler(nr))
        throw Exception(QStringLiteral("Der neue Datensatz ") + nr + QStringLiteral(" wurde nicht gefunden."));
    UebertrageSchueler();
    m_meldung(QStringLiteral("Schülerdaten erfolgreich transferiert."), false);
    // Must come before UebertrageSLD, which throws when an old course has no counterpart.
    RichteKurseEin();
    m_meldung(QStringLiteral("Notwendige Kurse erfolgreich eingerichtet."), false);
    UebertrageSLD();
    m_meldung(QStringLiteral("Kursinformationen des Schülers bzw. der Schülerin erfolgreich übertragen."), false);
    UebertragePKurse();
    m_meldung(QStringLiteral("Prüfungsfach-Informationen erfolgreich transferiert."), false);
    UebertrageSprachen();
    m_meldung(QStringLiteral("Sprach-Informationen erfolgreich transferiert."), false);
    UebertrageBelFaecher();
    m_meldung(QStringLiteral("Belegte Fächer in der EPhase erfolgreich transferiert."), false);
    UebertrageLeistg11();
    m_meldung(QStringLiteral("Leistungen im Klassenverband (EPh.) erfolgreich transferiert."), false);
    UebertrageWahlInfo();
    m_meldung(QStringLiteral("Sportthemen-Wahlen erfolgreich transferiert."), false);
    UebertrageAbgeschlFaecher();
    m_meldung(QStringLiteral("Informationen über bereits vor der EPhase abgeschlossene Fächer erfolgreich übertragen."), false);
    // Writing the dependent rows can leave the pupil in editing; the post here still falls inside
    // the transaction, before the commit.
    if (s->isEditing())
        s->post();
}

void TRueckgaengerDaten::UebertrageSchueler()
{
    SqlDataset* s = m_dm.SchuelerTable();
    s->edit();
    kopiere(*m_alt, *s, SchuelerSpalten(), {QStringLiteral("SchuelerNr")});
    // the taken-over pupil is unchecked
    s->setValue(QStringLiteral("Ueberprueft"), QVariant());
    s->post();
}

// Goes through the old course choices of the pupil. A course that occurs twice is created once,
// since RichteKursEin finds it the second time.
void TRueckgaengerDaten::RichteKurseEin()
{
    auto sld = alt(QStringLiteral("SELECT Kurs FROM sld WHERE SchuelerNr = :p0 ORDER BY SortKey, ID"), {m_nr});
    for (sld->first(); !sld->eof(); sld->next())
        RichteKursEin(sld->value(QStringLiteral("Kurs")).toString());
}

// Makes sure the open year group has a course standing for the old one. It is searched by old year
// group and old name, so a second pupil from the same course reuses the one made for the first. An
// empty name, meaning a choice without a course, is skipped.
void TRueckgaengerDaten::RichteKursEin(const QString& altKurs)
{
    TNdcScope ndc(altKurs);
    kursAbbrechen(m_dm);
    if (altKurs.isEmpty() || m_dm.KursTableGotoAltKurs(m_altJahrgang, altKurs))
        return;
    try {
        kursAnlegen(altKurs);
    } catch (const Exception& e) {
        // The valence is cancelled before its course, because editing a valence puts the course
        // into editing as well. The exception is passed on with the course name in front, which
        // ends the whole take-over.
        abbrechen(m_dm.table(QStringLiteral("ValenzenTable")));
        kursAbbrechen(m_dm);
        throw Exception(QStringLiteral("Kurs (") + altKurs + QStringLiteral("): ") + e.message());
    }
}

// Creates the course in two rounds: a first post with the basic columns, after which its new
// Kuerzel can be read, then an edit that adds the other columns and the link to the old course.
// The valences come last, as they need the finished course as the current one.
void TRueckgaengerDaten::kursAnlegen(const QString& altKurs)
{
    auto k = alt(QStringLiteral("SELECT %1 FROM kurse WHERE Kuerzel = :p0").arg(liste(kurseSpalten())), {altKurs});
    if (k->isEmpty())
        throw Exception(QStringLiteral("Der Kurs ist im vorigen Jahrgang nicht vorhanden."));
    SqlDataset* kurse = m_dm.KurseTable();
    // Either flag alone is enough: a course with only ENKurs set also gets its number as a
    // Leistungskurs.
    const bool lk = k->value(QStringLiteral("Leistungskurs")).toBool() || k->value(QStringLiteral("ENKurs")).toBool();
    const int nummer = m_dm.FindNummerForAltKurs(k->value(QStringLiteral("Elfer")).toBool(), k->value(QStringLiteral("Fach")).toString(), lk);
    kurse->append();
    kopiere(*k, *kurse, spalten("Fach Anfang Ende Leistungskurs P3Kurs P4Kurs GK ENKurs GN4Kurs GN2Kurs"));
    // The old number is not reused; FindNummerForAltKurs supplies one from Elfer, Fach and the
    // flag above.
    kurse->setValue(QStringLiteral("Nummer"), nummer);
    kurse->setValue(QStringLiteral("Elfer"), k->value(QStringLiteral("Elfer")));
    kurse->setValue(QStringLiteral("ZaehlInStat"), false);
    kurse->post();
    // Read after the post, and used to return to this course before each of the next two steps.
    const QString neu = kurse->value(QStringLiteral("Kuerzel")).toString();
    m_dm.GotoKurs(neu);
    kurse->edit();
    // Kuerzel, ID and Nummer stay those of the new course; the old values belong to the other
    // database.
    kopiere(*k, *kurse, kurseSpalten(), {QStringLiteral("Kuerzel"), QStringLiteral("ID"), QStringLiteral("Nummer")});
    // These two fields record the same pair, old year group and old name, that RichteKursEin and
    // UebertrageSLD pass to KursTableGotoAltKurs.
    kurse->setValue(QStringLiteral("AltKursJahrg"), m_altJahrgang);
    kurse->setValue(QStringLiteral("AltKursKuerzel"), altKurs);
    kurse->post();
    m_dm.GotoKurs(neu);
    valenzenKopieren(k->value(QStringLiteral("ID")));
    // editing a valence puts its course into editing
    if (kurse->isEditing())
        kurse->post();
    m_meldung(QStringLiteral("Neuen Repräsentationskurs ") + neu + QStringLiteral(" angelegt."), false);
}

// Writes the old valences to the current course, so the caller must have gone to it first. Without
// old valences the target stays as it is.
void TRueckgaengerDaten::valenzenKopieren(const QVariant& altKursID)
{
    TNdcScope ndc(QStringLiteral("Valenzen"));
    auto v = alt(QStringLiteral("SELECT %1 FROM valenzen WHERE KursID = :p0 ORDER BY SortKey, Anfang").arg(liste(valenzenSpalten())),
                 {altKursID});
    SqlDataset* ziel = m_dm.table(QStringLiteral("ValenzenTable"));
    bool erste = true;
    for (v->first(); !v->eof(); v->next()) {
        // A new course may already have a valence; the first old row overwrites it and the others
        // are appended. Three old rows thus give three in the end, whether the target began with
        // one row or none.
        if (erste && !ziel->isEmpty()) {
            ziel->first();
            ziel->edit();
        } else {
            ziel->append();
        }
        erste = false;
        kopiere(*v, *ziel, valenzenSpalten(), {QStringLiteral("KursID")});
        ziel->post();
    }
}

// Works in two passes over the same dataset: the first appends the rows without their course and
// notes the new IDs, the second goes back to each row and enters the course. The passes are
// matched by position alone.
void TRueckgaengerDaten::UebertrageSLD()
{
    auto alte = alt(QStringLiteral("SELECT %1 FROM sld WHERE SchuelerNr = :p0 ORDER BY SortKey, ID").arg(liste(sldSpalten())), {m_nr});
    SqlDataset* sld = m_dm.SLDTable();
    QList<int> ids;
    for (alte->first(); !alte->eof(); alte->next()) {
        try {
            sld->append();
            kopiere(*alte, *sld, sldSpalten(), {QStringLiteral("SchuelerNr"), QStringLiteral("Kurs")});
            sld->setValue(QStringLiteral("SchuelerNr"), m_nr);
            sld->post();
            // Read after the post, when the new row has its ID. Each old row adds exactly one
            // entry, since a failure leaves the function.
            ids << sld->value(QStringLiteral("ID")).toInt();
        } catch (const Exception& e) {
            abbrechen(sld);
            throw Exception(QStringLiteral("Belegung (") + alte->value(QStringLiteral("Kurs")).toString() + QStringLiteral("): ")
                            + e.message());
        }
    }
    int i = 0;
    // `i` advances in the loop header, so a row skipped for lack of a course still counts. With
    // new IDs 11, 12, 13 and no course in the second row, the third still finds 13.
    for (alte->first(); !alte->eof(); alte->next(), ++i) {
        const QString kurs = alte->value(QStringLiteral("Kurs")).toString();
        if (kurs.isEmpty())
            continue;
        try {
            m_meldung(QStringLiteral("...Übertrage Kurs ") + kurs, false);
            if (!sld->locate(QStringLiteral("SchuelerNr;ID"), {m_nr, ids.value(i)}))
                throw Exception(QStringLiteral("Die neue Kurswahl wurde nicht gefunden."));
            // Also makes the found course the current one in KurseTable; its new Kuerzel is read
            // from there below.
            if (!m_dm.KursTableGotoAltKurs(m_altJahrgang, kurs))
                throw Exception(QStringLiteral("Der Repräsentationskurs fehlt."));
            sld->edit();
            sld->setValue(QStringLiteral("Kurs"), m_dm.KurseTable()->value(QStringLiteral("Kuerzel")));
            sld->post();
        } catch (const Exception& e) {
            abbrechen(sld);
            throw Exception(QStringLiteral("Belegung (") + kurs + QStringLiteral("): ") + e.message());
        }
    }
}

// New pupils already have exam rows, so the old values go into the row with the same Kennung
// instead of creating a second one. Exceptions are not caught here; Uebernehmen cancels the open
// edit.
void TRueckgaengerDaten::UebertragePKurse()
{
    auto alte = alt(QStringLiteral("SELECT %1 FROM pkurse WHERE SchuelerNr = :p0 ORDER BY Kennung").arg(liste(pkurseSpalten())), {m_nr});
    SqlDataset* pk = m_dm.PKurseTable();
    // paired by Kennung; an old row without a partner is appended
    for (alte->first(); !alte->eof(); alte->next()) {
        if (pk->locate(QStringLiteral("SchuelerNr;Kennung"), {m_nr, alte->value(QStringLiteral("Kennung"))}))
            pk->edit();
        else
            pk->append();
        kopiere(*alte, *pk, pkurseSpalten(), {QStringLiteral("SchuelerNr")});
        pk->setValue(QStringLiteral("SchuelerNr"), m_nr);
        pk->post();
    }
}

// Adds each old row as a new one without looking for a match, so it suits tables in which a new
// pupil has no rows yet. `tabelle` and `order` go into the SQL text as they are and must be fixed
// names.
void TRueckgaengerDaten::anhaengen(Dataset& ziel, const QString& tabelle, const QStringList& spalten, const QString& order)
{
    auto alte = alt(QStringLiteral("SELECT %1 FROM %2 WHERE SchuelerNr = :p0 ORDER BY %3").arg(liste(spalten), tabelle, order), {m_nr});
    for (alte->first(); !alte->eof(); alte->next()) {
        ziel.append();
        kopiere(*alte, ziel, spalten);
        ziel.setValue(QStringLiteral("SchuelerNr"), m_nr);
        ziel.post();
    }
}

void TRueckgaengerDaten::UebertrageSprachen()
{
    anhaengen(*m_dm.table(QStringLiteral("SprachenTable")), QStringLiteral("sprachen"), sprachenSpalten(), QStringLiteral("Von, Fach"));
}

void TRueckgaengerDaten::UebertrageBelFaecher()
{
    anhaengen(*m_dm.table(QStringLiteral("BelFaecherTable")), QStringLiteral("belfaecher"), belfaecherSpalten(), QStringLiteral("Fach"));
}

void TRueckgaengerDaten::UebertrageLeistg11()
{
    anhaengen(*m_dm.table(QStringLiteral("Leistg11Table")), QStringLiteral("leistg11"), leistg11Spalten(), QStringLiteral("ID"));
}

void TRueckgaengerDaten::UebertrageWahlInfo()
{
    auto alte = alt(QStringLiteral("SELECT %1 FROM wahlinfo WHERE SchuelerNr = :p0").arg(liste(wahlinfoSpalten())), {m_nr});
    // Without old wishes, the row created with the pupil is kept.
    if (alte->isEmpty())
        return;
    SqlDataset* w = m_dm.WahlInfoTable();
    try {
        // Normally the pupil's row is there already and is filled; the append covers its absence.
        if (w->locate(QStringLiteral("SchuelerNr"), m_nr))
            w->edit();
        else
            w->append();
        kopiere(*alte, *w, wahlinfoSpalten(), {QStringLiteral("SchuelerNr")});
        w->setValue(QStringLiteral("SchuelerNr"), m_nr);
        w->post();
    } catch (const Exception& e) {
        abbrechen(w);
        throw Exception(QStringLiteral("WahlInfo: ") + e.message());
    }
}

void TRueckgaengerDaten::UebertrageAbgeschlFaecher()
{
    auto alte = alt(QStringLiteral("SELECT %1 FROM abgeschlfaecher WHERE SchuelerNr = :p0 ORDER BY Kennung").arg(liste(abgeschlSpalten())),
                    {m_nr});
    SqlDataset* a = m_dm.table(QStringLiteral("AbgeschlFaecherTable"));
    for (alte->first(); !alte->eof(); alte->next()) {
        // Each row has a transaction of its own within the one of Uebernehmen, so that one failing
        // row can be dropped. The other steps give up on the first error instead.
        Transaction zeile(m_dm.context().connectionJahrgangDB());
        try {
            a->append();
            // Kennung only sets the reading order and is not copied.
            kopiere(*alte, *a, abgeschlSpalten(), {QStringLiteral("SchuelerNr"), QStringLiteral("Kennung")});
            a->setValue(QStringLiteral("SchuelerNr"), m_nr);
            a->post();
            zeile.commit();
        } catch (const Exception& e) {
            // the row is discarded and the copy goes on
            abbrechen(a);
            zeile.rollback();
            // Reported with `fehler` false: the line informs, and the take-over still counts as
            // successful.
            m_meldung(QStringLiteral("Abgeschlossenes Fach ") + alte->value(QStringLiteral("Fach")).toString()
                          + QStringLiteral(" nicht übernommen: ") + e.message(),
                      false);
        }
    }
}

} // namespace orvik
