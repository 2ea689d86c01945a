/*
 * Supplies the editable grade lists for a class subject, a course or an exam group and keeps track
 * of what the user changed. The mode given to the constructor selects the SQL and the calculated
 * fields. Eingrenzen binds the selection before opening; afterOpen then sets the display formats
 * and records the values of each row by bookmark. Geaendert and Gelesen compare against that
 * record, and Uebernehmen renews it once the changes have been stored elsewhere. DarfEditieren
 * decides per row and field what may be changed.
 */
#include "data/kursnotenabfrage.h"

#include "domain/abitypes.h"
#include "platform/dataset/datasetexception.h"

namespace orvik {

namespace {

// The left join keeps course members without a pkurse row; their Kennung and other P columns are
// null, which berechnen and DarfEditieren rely on. An exam row of type ktGNiv2 also matches a
// course row of type ktGNiv3. K.Elfer is read for the number format, and sld.ID lets the
// write-back find the row again.
const char* const kNotenKurs =
    "SELECT S.SchuelerNr, S.Vorname, S.Nachname, S.Geburtsdatum, sld.Leistung1, sld.Leistung2, sld.Leistung3, "
    "sld.Leistung4, sld.PVFach1, sld.PVFach2, sld.PVFach3, sld.PVFach4, sld.Von, sld.Bis, K.Kuerzel AS Kurs, "
    "P.Kennung, P.Klausur, P.mdlPruefungsArt, P.mdl, P.PGR, F.Kategorie, S.SportAttest, S.SportPraktisch, sld.ID, "
    "K.Elfer, sld.Typ "
    "FROM sld LEFT JOIN pkurse P ON (P.SchuelerNr = sld.SchuelerNr AND P.Fach = sld.Fach "
    "AND (P.Kurstyp = sld.Typ OR (P.Kurstyp = :ktGNiv2 AND sld.Typ = :ktGNiv3))), schueler S, faecher F, kurse K "
    "WHERE sld.SchuelerNr = S.SchuelerNr AND K.Kuerzel = sld.Kurs AND sld.Kurs = :Eingrenzung "
    "AND sld.Funktion IN (:wfNormal, :wfWahlpflichtfach, :wfSportTheorie, :wfWahlfach) "
    "AND K.Art IN (:kaNormal, :kaFachpraxis) AND sld.Fach = F.Kuerzel "
    "ORDER BY S.Nachname, S.Vorname, S.Geburtsdatum";

// Here pkurse is an inner condition, because the exam group itself is stored there; a pupil
// without an exam row in the subject does not appear. There is no Elfer column in this list.
const char* const kNotenPGR =
    "SELECT S.SchuelerNr, S.Vorname, S.Nachname, S.Geburtsdatum, sld.Leistung1, sld.Leistung2, sld.Leistung3, "
    "sld.Leistung4, sld.PVFach1, sld.PVFach2, sld.PVFach3, sld.PVFach4, sld.Von, sld.Bis, sld.Kurs, "
    "P.Kennung, P.Klausur, P.mdlPruefungsArt, P.mdl, P.PGR, F.Kategorie, S.SportAttest, S.SportPraktisch, sld.ID, "
    "sld.Typ "
    "FROM sld, pkurse P, schueler S, faecher F "
    "WHERE sld.SchuelerNr = S.SchuelerNr AND P.SchuelerNr = sld.SchuelerNr AND P.Fach = sld.Fach "
    "AND (P.Kurstyp = sld.Typ OR (P.Kurstyp = :ktGNiv2 AND sld.Typ = :ktGNiv3)) AND P.Kennung <> :PP4Ersatz "
    "AND F.Kuerzel = sld.Fach AND sld.Art = :kaNormal AND sld.Funktion IN (:wfNormal, :wfWahlpflichtfach) "
    "AND P.PGR = :Eingrenzung "
    "ORDER BY S.Nachname, S.Vorname, S.Geburtsdatum";

// Von and Bis are read although they are not compared for changes: DarfEditieren needs them to
// limit the grade fields.
const char* const kNotenKlasse =
    "SELECT S.SchuelerNr, S.Vorname, S.Nachname, S.Geburtsdatum, L.Fach, L.Leistung1, L.Leistung2, L.Von, L.Bis, L.ID "
    "FROM schueler S, leistg11 L "
    "WHERE (S.SchuelerNr = L.SchuelerNr) AND (S.Klasse11 = :Eingrenzung) AND (L.Fach = :Fach) "
    "ORDER BY S.Nachname, S.Vorname, S.Geburtsdatum";

const char* sqlVon(TKursNotenModus m)
{
    return m == knKlasse ? kNotenKlasse : m == knKurs ? kNotenKurs : kNotenPGR;
}

// Sport: the subject category of sport.
constexpr int kSport = 33;

// Null is tested first because toInt would turn it into 0, which berechnen accepts as a Kennung.
bool istMdlFach(const QVariant& kennung)
{
    return !kennung.isNull() && (kennung.toInt() == PP4 || kennung.toInt() == pkP5);
}

} // namespace

TKursNotenAbfrage::TKursNotenAbfrage(const QSqlDatabase& db, TKursNotenModus modus, bool ab2018, QObject* parent)
    : TAbiQuery(db, QString::fromLatin1(sqlVon(modus)), parent), m_modus(modus), m_ab2018(ab2018)
{
    setObjectName(modus == knKlasse ? QStringLiteral("KlasseAbfrage")
                                    : modus == knKurs ? QStringLiteral("KurseAbfrage") : QStringLiteral("PGRAbfrage"));
    addCalcField(QStringLiteral("Name"));
    // The class query has no Kennung, Typ, mdlPruefungsArt or PVFach columns from which these
    // three could be calculated.
    if (modus != knKlasse) {
        addCalcField(QStringLiteral("KennungText"));
        addCalcField(QStringLiteral("MPAKurzText"));
        addCalcField(QStringLiteral("PVInfo"));
    }
    onCalcFields = [this](Dataset& d) { berechnen(d); };
    beforeInsert = [](Dataset&) { throw AbortOperation(); };
    beforeDelete = [](Dataset&) { throw AbortOperation(); };
    // Evaluated per record, so inFilter may be assigned after construction; while it is empty,
    // every pupil is shown.
    onFilterRecord = [this](Dataset& d) {
        return !inFilter || inFilter(d.value(QStringLiteral("SchuelerNr")).toString());
    };
    setFiltered(true);
    afterOpen = [this](Dataset&) {
        // points of the qualification phase with two digits, of a year-11 course with one
        const bool elfer = m_modus == knKurs && !isEmpty() && value(QStringLiteral("Elfer")).toBool();
        // Elfer exists only in the course query and is taken from the first row, hence the test of
        // the mode and for an empty list above.
        if (m_modus != knKlasse)
            for (const char* f : {"Leistung1", "Leistung2", "Leistung3", "Leistung4"})
                fieldByName(QLatin1String(f)).setDisplayFormat(elfer ? QStringLiteral("0") : QStringLiteral("00"));
        // Looked up with findField because the class query has no such column.
        if (Field* sp = findField(QStringLiteral("SportPraktisch")))
            sp->setDisplayFormat(QStringLiteral("00"));
        // Has to run on each opening, before any edit, or changed values would be recorded as
        // read.
        merken();
    };
}

const QStringList& TKursNotenAbfrage::Spalten()
{
    static const QStringList s = {"SchuelerNr", "Name",      "KennungText", "Kurs",        "PGR",
                                  "Leistung1",  "Leistung2", "Leistung3",   "Leistung4",   "Klausur",
                                  "MPAKurzText", "mdl",      "SportPraktisch", "SportAttest", "PVInfo"};
    return s;
}

// Gelesen, Geaendert, merken and Uebernehmen address the recorded values by their position in this
// list, so the order must not change while a query is open.
QStringList TKursNotenAbfrage::Vergleichsfelder() const
{
    if (m_modus == knKlasse)
        return {"Leistung1", "Leistung2"};
    return {"Leistung1", "Leistung2", "Leistung3", "Leistung4", "PGR", "Klausur", "mdlPruefungsArt", "mdl",
            "SportPraktisch", "SportAttest"};
}

void TKursNotenAbfrage::Eingrenzen(const QString& kuerzel, const QString& fach)
{
    setParam(QStringLiteral("Eingrenzung"), kuerzel);
    // Only the class query contains the Fach parameter. Neither binding opens the query again.
    if (m_modus == knKlasse)
        setParam(QStringLiteral("Fach"), fach);
}

// Works on the record passed in and fills the display texts. An index outside a text table gives
// an empty text, and the range is checked before the cast to size_t, which would turn a negative
// number into a huge index.
void TKursNotenAbfrage::berechnen(Dataset& d)
{
    d.setValue(QStringLiteral("Name"),
               d.value(QStringLiteral("Vorname")).toString() + u' ' + d.value(QStringLiteral("Nachname")).toString());
    if (m_modus == knKlasse)
        return;
    const QVariant kennung = d.value(QStringLiteral("Kennung"));
    QString kt;
    // With an exam entry the text names the exam subject; without one it falls back to the course
    // type, whose wording depends on m_ab2018.
    if (!kennung.isNull()) {
        const int k = kennung.toInt();
        kt = k >= 0 && k < PKennungenCount ? abiText(PKennungenKurzText[std::size_t(k)]) : QString();
    } else {
        const int t = d.value(QStringLiteral("Typ")).toInt();
        if (t >= 0 && t < KursTypenCount)
            kt = abiText(m_ab2018 ? KursTypenKurzText[std::size_t(t)] : KursTypenKurzText2[std::size_t(t)]);
    }
    d.setValue(QStringLiteral("KennungText"), kt);
    const QVariant art = d.value(QStringLiteral("mdlPruefungsArt"));
    QString mpa;
    if (!art.isNull() && art.toInt() >= 0 && art.toInt() < mdlPruefungsArtenCount)
        mpa = abiText(mdlPruefungsArtenKurzText[std::size_t(art.toInt())]);
    d.setValue(QStringLiteral("MPAKurzText"), mpa);
    QStringList pv;
    for (const char* f : {"PVFach1", "PVFach2", "PVFach3", "PVFach4"})
        pv << d.value(QLatin1String(f)).toString();
    // Platzhalter is read at the moment of calculation, so it has to be set before the rows are
    // calculated.
    d.setValue(QStringLiteral("PVInfo"), ListeMitKomma(d.value(QStringLiteral("Von")).toInt(),
                                                      d.value(QStringLiteral("Bis")).toInt(), Platzhalter, pv));
}

void TKursNotenAbfrage::merken()
{
    // Drops the record of the previous opening, whose bookmarks belong to other rows.
    m_gelesen.clear();
    const QStringList felder = Vergleichsfelder();
    for (first(); !eof(); next()) {
        QVariantList werte;
        for (const QString& f : felder)
            werte << value(f);
        m_gelesen.insert(bookmark(), werte);
    }
    // The pass above ends behind the last row; the list should start on its first.
    first();
}

QVariant TKursNotenAbfrage::Gelesen(const QString& field) const
{
    const int i = Vergleichsfelder().indexOf(field);
    if (i < 0)
        return value(field); // not editable: as read
    // A row without a record yields an invalid value, which Gleich treats as null.
    return m_gelesen.value(bookmark()).value(i);
}

// Nulls are settled first, since as text a null would equal an empty string and clearing a text
// field would go unnoticed. The comparison as text lets the number 7 and the entry "7" count as
// equal.
bool TKursNotenAbfrage::Gleich(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b || a.toString() == b.toString();
}

bool TKursNotenAbfrage::Geaendert() const
{
    const QStringList felder = Vergleichsfelder();
    const QVariantList werte = m_gelesen.value(bookmark());
    for (int i = 0; i < felder.size(); ++i)
        if (!Gleich(value(felder[i]), werte.value(i)))
            return true;
    return false;
}

void TKursNotenAbfrage::Uebernehmen()
{
    QVariantList werte;
    for (const QString& f : Vergleichsfelder())
        werte << value(f);
    // Replaces the record of the current row only; the caller moves through the rows.
    m_gelesen.insert(bookmark(), werte);
}

// The tests run from general to specific: fields that are never editable, grades by half-year
// range, class mode, then the fields that depend on the exam entry.
bool TKursNotenAbfrage::DarfEditieren(const QString& field) const
{
    static const QStringList nie = {"SchuelerNr", "Name", "KennungText", "Kurs", "PVInfo"};
    if (nie.contains(field, Qt::CaseInsensitive))
        return false;
    if (field.startsWith(QLatin1String("Leistung"), Qt::CaseInsensitive)) {
        // "Leistung" has eight letters, so mid(8) leaves the half-year number. With Von = 2 and
        // Bis = 4, Leistung1 is locked and Leistung2 to Leistung4 are open. The class query has
        // both columns as well, so this can precede the mode test.
        const int n = field.mid(8).toInt();
        return value(QStringLiteral("Von")).toInt() <= n && n <= value(QStringLiteral("Bis")).toInt();
    }
    // Must return before Kennung is read, a column the class query lacks.
    if (m_modus == knKlasse)
        return true;
    const QVariant kennung = value(QStringLiteral("Kennung"));
    const auto ist = [&](const char* f) { return field.compare(QLatin1String(f), Qt::CaseInsensitive) == 0; };
    if (ist("Klausur") || ist("MPAKurzText") || ist("mdl") || ist("PGR") || ist("SportPraktisch") || ist("SportAttest")) {
        // Without a pkurse row there is no Kennung, and the exam-dependent fields stay locked.
        if (kennung.isNull())
            return false;
    }
    if (ist("MPAKurzText") || ist("Klausur"))
        return !istMdlFach(kennung);
    // Open for the oral subjects PP4 and pkP5, and for others once a kind of oral exam is chosen;
    // a null kind converts to 0 and keeps it locked.
    if (ist("mdl"))
        return istMdlFach(kennung) || value(QStringLiteral("mdlPruefungsArt")).toInt() != 0;
    if (ist("SportPraktisch") || ist("SportAttest"))
        return value(QStringLiteral("Kategorie")).toInt() == kSport;
    return true;
}

// Refuses the insert at the storage step too, in addition to beforeInsert.
void TKursNotenAbfrage::doInsertRow(std::vector<QVariant>&, const std::vector<bool>&) { throw AbortOperation(); }

// Does nothing on purpose: posting an edit then succeeds without any SQL, and the new values stay
// in the row for Geaendert to find.
void TKursNotenAbfrage::doUpdateRow(const std::vector<QVariant>&, std::vector<QVariant>&, const std::vector<bool>&)
{
    // kept in the query's rows until the write-back
}

void TKursNotenAbfrage::doDeleteRow(const std::vector<QVariant>&) { throw AbortOperation(); }

} // namespace orvik
