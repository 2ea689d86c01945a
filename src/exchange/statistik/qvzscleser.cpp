// Class and year-group records: counts, origins, nationalities, birth years
// and languages of the pupils of each record.

#include "qvzleser.h"

#include "platform/util/exception.h"

#include <QHash>

namespace orvik {

// Shared by the passes that fill one stage. GenerateSC sets the expressions and the index once;
// each pass then builds its query from them and uses record() to find the TSCData a result row
// belongs to. That works because every such query returns the designation k and the duration d as
// its first two columns.
struct TQVZLeser::SCKontext {
    TJGData* jg = nullptr;
    QString kAusdruck; // the record's designation column (introductory phase)
    QString dAusdruck = QStringLiteral("COALESCE(s.DauerBildungsgang, 0)");
    QString basis;     // the pupils of the stage's records
    // Holds positions rather than pointers, because SCDataList still grows while the index is
    // being filled.
    QHash<QString, int> index;
    // Trimming and lower case let spellings such as "11a" and "11A " meet in one record. The
    // separator keeps name and duration apart: without it "a1" with 2 and "a" with 12 would both
    // read "a12".
    static QString schluessel(const QString& k, int d) { return k.trimmed().toLower() + u'\x1f' + QString::number(d); }
    // The pointer leads into SCDataList and stays good only while no record is appended; the
    // counting passes append none. A row without a record gives nullptr, and the callers skip it.
    TSCData* record(const QVariantList& z) const
    {
        const auto it = index.constFind(schluessel(z.value(0).toString(), z.value(1).toInt()));
        return it == index.cend() ? nullptr : &jg->SCDataList[size_t(*it)];
    }
};

namespace {

bool scWeiblich(const QVariant& g) { return g.toString().compare(QLatin1String("w"), Qt::CaseInsensitive) == 0; }
// An empty or null entry is neither female nor male, so callers that test both can recognise an
// unusable value.
bool maennlich(const QVariant& g) { return g.toString().compare(QLatin1String("m"), Qt::CaseInsensitive) == 0; }

} // namespace

// Builds one query from the parts its caller passes and returns rows of k, d and then the columns
// of select, so the caller's own columns start at index 2. The order by k, d and the group columns
// is part of the contract, since scSchluessel and scGeburtsjahre merge neighbouring rows.
TQVZLeser::Zeilen TQVZLeser::scAbfrage(const SCKontext& c, const QString& select, const QString& from,
                                       const QString& where, const QVariantList& binds, const QString& gruppe,
                                       const QString& einzelSpalte, const QVariantList& einzelWerte)
{
    const QString kopf = QStringLiteral("SELECT %1 AS k, %2 AS d, %3 FROM schueler s %4 WHERE %5%6")
                             .arg(c.kAusdruck, c.dAusdruck, select, from, c.basis,
                                  where.isEmpty() ? QString() : QStringLiteral(" AND ") + where);
    const QString folge = gruppe.isEmpty() ? QString() : QStringLiteral(", ") + gruppe;
    if (!m_einzeln)
        return abfrage(kopf + QStringLiteral(" GROUP BY k, d%1 ORDER BY k, d%1").arg(folge), binds);
    Zeilen alle;
    for (const TSCData& r : c.jg->SCDataList) {
        const QString eigen = QStringLiteral(" AND %1 = ? AND %2 = ?").arg(c.kAusdruck, c.dAusdruck);
        // Values are bound by position: those of the join and the caller's condition come first in
        // the text, then designation and duration, and last the single value.
        QVariantList b = binds;
        // Outside the introductory phase Bezeichnung holds the year-group number, while the k
        // column is a constant, so that constant is bound instead of the name.
        b << (c.jg->Stufe == jgsEPh ? r.Bezeichnung : QStringLiteral("")) << r.DauerBildungsgang;
        const QString group = QStringLiteral(" GROUP BY k, d%1 ORDER BY k, d%1").arg(folge);
        if (einzelSpalte.isEmpty()) {
            for (QVariantList& z : abfrage(kopf + eigen + group, b))
                alle.push_back(std::move(z));
            continue;
        }
        // Walking the values one by one returns rows in the order of einzelWerte, not sorted as in
        // the grouped form. Callers that pass such a list must therefore add up their counts
        // without relying on row order.
        for (const QVariant& w : einzelWerte) {
            QVariantList bw = b;
            bw << w;
            for (QVariantList& z : abfrage(kopf + eigen + QStringLiteral(" AND %1 = ?").arg(einzelSpalte) + group, bw))
                alle.push_back(std::move(z));
        }
    }
    return alle;
}

// Creates the records first, then lets each pass fill its part, and settles duplicate names last.
// The introductory phase gets one record per class and course duration from the pupils who took
// part in it; the other stages get one record per duration covering all pupils.
void TQVZLeser::GenerateSC(TJGData& jg)
{
    SCKontext c;
    c.jg = &jg;
    const bool eph = jg.Stufe == jgsEPh;
    c.kAusdruck = eph ? QStringLiteral("COALESCE(s.Klasse11, '')") : QStringLiteral("''");
    c.basis = eph ? QStringLiteral("s.Jahrgang11Teilgenommen <> 0") : QStringLiteral("1 = 1");
    const Zeilen keys = abfrage(QStringLiteral("SELECT DISTINCT %1 AS k, %2 AS d FROM schueler s WHERE %3 ORDER BY k, d")
                                    .arg(c.kAusdruck, c.dAusdruck, c.basis));
    for (const QVariantList& z : keys) {
        TSCData r;
        r.Stufe = jg.Stufe;
        r.DauerBildungsgang = z.value(1).toInt();
        // The number is padded to four digits, so 12 becomes "0012". All durations of a stage
        // share this name, which is why two of them need the renaming at the end.
        r.Bezeichnung = eph ? z.value(0).toString() : QString::asprintf("%.4d", jg.Schuljahr);
        const QString s = SCKontext::schluessel(z.value(0).toString(), r.DauerBildungsgang);
        // A second spelling of a class already indexed adds no record; the first spelling in query
        // order stays as the name.
        if (c.index.contains(s))
            continue;
        c.index.insert(s, int(jg.SCDataList.size()));
        jg.SCDataList.push_back(std::move(r));
    }
    if (eph)
        for (const TSCData& r : jg.SCDataList)
            info(QStringLiteral("Erzeuge SC-Daten für Klasse %1.").arg(r.Bezeichnung));
    scAnzahlen(c);
    scSchluessel(c, false);
    scSchluessel(c, true);
    scSprachen(c);
    scGeburtsjahre(c);
    if (!eph)
        for (const TSCData& r : jg.SCDataList)
            info(QStringLiteral("Erzeuge SC-Daten für Jahrgang %1.").arg(r.Bezeichnung));
    // Must follow the counting: in the introductory phase the single queries bind Bezeichnung as
    // the class name, and a renamed class would match no pupil.
    pruefeDoppelteBezeichnungen(jg.SCDataList, m_log);
}

void TQVZLeser::scAnzahlen(const SCKontext& c)
{
    // all pupils and girls
    for (const QVariantList& z : scAbfrage(c, QStringLiteral("LOWER(s.Geschlecht) AS g, COUNT(*)"), {}, {}, {},
                                           QStringLiteral("g"))) {
        if (TSCData* r = c.record(z)) {
            // Every row goes into the total whatever the sex entry, so pupils with an empty one
            // are counted here, though not among the girls.
            r->Anzahlen[TSCData::AnzahlInsgesamt] += z.value(3).toInt();
            if (scWeiblich(z.value(2)))
                r->Anzahlen[TSCData::AnzahlInsgesamtWeibl] += z.value(3).toInt();
        }
    }
    // denominations
    const QVariantList bekenntnisse{1, 3, 4, 7, 8, 0};
    // The inner join leaves out pupils whose Religion has no entry in religionen or has another
    // key, so the denominations need not add up to the total.
    for (const QVariantList& z :
         scAbfrage(c, QStringLiteral("r.Schluessel AS rs, COUNT(*)"),
                   QStringLiteral("JOIN religionen r ON r.Kuerzel = s.Religion"),
                   QStringLiteral("r.Schluessel IN (1, 3, 4, 7, 8, 0)"), {}, QStringLiteral("rs"),
                   QStringLiteral("r.Schluessel"), bekenntnisse)) {
        TSCData* r = c.record(z);
        if (!r)
            continue;
        const int n = z.value(3).toInt();
        switch (z.value(2).toInt()) {
        case 1: r->Anzahlen[TSCData::EvRelZug] += n; break;
        case 3: r->Anzahlen[TSCData::KathRelZug] += n; break;
        case 4: r->Anzahlen[TSCData::IslamRelZug] += n; break;
        case 7: r->Anzahlen[TSCData::SonstRelZug] += n; break;
        // Keys 8 and 0 both end here and arrive as separate rows, so they must be added: 3 pupils
        // with key 8 and 5 with key 0 give 8.
        default: r->Anzahlen[TSCData::OhneRelZug] += n; break;
        }
    }
    // attendance of religion and ethics lessons
    const bool eph = c.jg->Stufe == jgsEPh;
    // The half-year a course must cover to count, with both ends of Von to Bis included. A course
    // from 1 to 2 counts for h = 1 but not for jgsQPh2, where h is 3.
    const int h = c.jg->Stufe == jgsQPh2 ? 3 : 1;
    // The introductory phase takes its lessons from two tables: sld rows marked with Elfer that
    // cover half-year 1, and all rows of leistg11. The other stages use only the unmarked sld
    // rows.
    const QString teilnahme =
        eph ? QStringLiteral("JOIN (SELECT l.SchuelerNr, f.Kategorie FROM sld l JOIN faecher f ON f.Kuerzel = l.Fach "
                             "WHERE l.Elfer <> 0 AND l.Von <= 1 AND l.Bis >= 1 UNION SELECT l.SchuelerNr, f.Kategorie "
                             "FROM leistg11 l JOIN faecher f ON f.Kuerzel = l.Fach) t ON t.SchuelerNr = s.SchuelerNr")
            : QStringLiteral("JOIN (SELECT l.SchuelerNr, f.Kategorie FROM sld l JOIN faecher f ON f.Kuerzel = l.Fach "
                             "WHERE l.Elfer = 0 AND l.Von <= ? AND l.Bis >= ?) t ON t.SchuelerNr = s.SchuelerNr");
    const QVariantList kategorien{int(fkPhilosophie), int(fkKathReligion), int(fkEvReligion), int(fkWerteNormen),
                                  int(fkIslam)};
    QVariantList binds;
    // Only the join of the later stages contains placeholders, and they stand before the IN list,
    // so h must be bound twice ahead of the categories.
    if (!eph)
        binds << h << h;
    binds << kategorien;
    // DISTINCT counts a pupil once per category even when several courses or both source tables
    // match. A pupil with courses in two categories counts in both, so the sums can exceed the
    // number of pupils.
    for (const QVariantList& z :
         scAbfrage(c, QStringLiteral("t.Kategorie AS kat, COUNT(DISTINCT s.SchuelerNr)"), teilnahme,
                   QStringLiteral("t.Kategorie IN (?, ?, ?, ?, ?)"), binds, QStringLiteral("kat"),
                   QStringLiteral("t.Kategorie"), kategorien)) {
        TSCData* r = c.record(z);
        if (!r)
            continue;
        const int n = z.value(3).toInt();
        switch (FachKategorien(z.value(2).toInt())) {
        case fkPhilosophie: r->Anzahlen[TSCData::TeilnPhilUnt] += n; break;
        case fkKathReligion: r->Anzahlen[TSCData::TeilnKathRelUnt] += n; break;
        case fkEvReligion: r->Anzahlen[TSCData::TeilnEvRelUnt] += n; break;
        case fkWerteNormen: r->Anzahlen[TSCData::TeilnWuNUnt] += n; break;
        case fkIslam: r->Anzahlen[TSCData::TeilnIslamUnt] += n; break;
        default: break;
        }
    }
    // foreign nationality
    for (const QVariantList& z : scAbfrage(c, QStringLiteral("LOWER(s.Geschlecht) AS g, COUNT(*)"),
                                           QStringLiteral("JOIN nationen n ON n.Kuerzel = s.Nation"),
                                           QStringLiteral("n.Schluessel <> 0"), {}, QStringLiteral("g"))) {
        if (TSCData* r = c.record(z)) {
            r->Anzahlen[TSCData::AnzahlNichtDEHerkSpr] += z.value(3).toInt();
            if (scWeiblich(z.value(2)))
                r->Anzahlen[TSCData::AnzahlNichtDEHerkSprWeibl] += z.value(3).toInt();
        }
    }
}

// Fills STAListe with foreign nationalities or ZBSListe with origins, one entry per key with the
// two sexes side by side. Pupils without a matching row in the joined table do not appear.
void TQVZLeser::scSchluessel(const SCKontext& c, bool nationen)
{
    const Zeilen zeilen =
        nationen ? scAbfrage(c, QStringLiteral("n.Schluessel AS ks, s.Geschlecht AS g, COUNT(*)"),
                             QStringLiteral("JOIN nationen n ON n.Kuerzel = s.Nation"),
                             QStringLiteral("n.Schluessel <> 0"), {}, QStringLiteral("ks, g"))
                 : scAbfrage(c, QStringLiteral("h.Schluessel AS ks, s.Geschlecht AS g, COUNT(*)"),
                             QStringLiteral("JOIN herkunft h ON h.Schluessel = s.Herkunft"), {}, {},
                             QStringLiteral("ks, g"));
    for (const QVariantList& z : zeilen) {
        TSCData* r = c.record(z);
        const int n = z.value(4).toInt();
        if (!r || n <= 0)
            continue;
        std::vector<TSchluesselAnzahl>& liste = nationen ? r->STAListe : r->ZBSListe;
        const int key = z.value(2).toInt();
        // Rows come sorted by key within a record, so comparing with the last entry is enough. Key
        // 5 with rows m = 3 and w = 4 becomes one entry 5, 3, 4; unsorted rows would create
        // repeated entries.
        if (liste.empty() || liste.back().Schluessel != key)
            liste.push_back(TSchluesselAnzahl{key, 0, 0});
        if (scWeiblich(z.value(3)))
            liste.back().AnzWeiblich = n;
        else if (maennlich(z.value(3)))
            liste.back().AnzMaennlich = n;
        else
            throw Exception(QStringLiteral("Fehlerhafte Angabe \"%1\" für das Geschlecht").arg(z.value(3).toString()));
    }
}

// Builds the birth-year list per record, in ascending years. Pupils without a date of birth are
// left out, so these counts can stay below the total of the record.
void TQVZLeser::scGeburtsjahre(const SCKontext& c)
{
    Zeilen zeilen;
    const QString sel = QStringLiteral("YEAR(s.Geburtsdatum) AS y, s.Geschlecht AS g, COUNT(*)");
    const QString mitDatum = QStringLiteral("s.Geburtsdatum IS NOT NULL");
    if (!m_einzeln) {
        zeilen = scAbfrage(c, sel, {}, mitDatum, {}, QStringLiteral("y, g"));
    } else {
        // per record the distinct years, then one count per year
        for (const TSCData& r : c.jg->SCDataList) {
            const QVariantList b{c.jg->Stufe == jgsEPh ? r.Bezeichnung : QStringLiteral(""), r.DauerBildungsgang};
            const Zeilen jahre = abfrage(QStringLiteral("SELECT DISTINCT YEAR(s.Geburtsdatum) AS y FROM schueler s "
                                                        "WHERE %1 AND %2 = ? AND %3 = ? AND %4 ORDER BY y")
                                             .arg(c.basis, c.kAusdruck, c.dAusdruck, mitDatum),
                                         b);
            for (const QVariantList& j : jahre) {
                QVariantList bj = b;
                bj << j.value(0);
                // No test for a missing date is needed here, because comparing the year of a null
                // date with a value never holds.
                for (QVariantList& z :
                     abfrage(QStringLiteral("SELECT %1 AS k, %2 AS d, %3 FROM schueler s WHERE %4 AND %1 = ? AND "
                                            "%2 = ? AND YEAR(s.Geburtsdatum) = ? GROUP BY k, d, y, g ORDER BY g")
                                 .arg(c.kAusdruck, c.dAusdruck, sel, c.basis),
                             bj))
                    zeilen.push_back(std::move(z));
            }
        }
    }
    for (const QVariantList& z : zeilen) {
        TSCData* r = c.record(z);
        const int n = z.value(4).toInt();
        if (!r)
            continue;
        const int jahr = z.value(2).toInt();
        // Relies on the ascending years within a record: a new entry starts only when the year
        // changes, so both sexes of a year share one.
        if (r->GEBListe.empty() || r->GEBListe.back().Schluessel != jahr)
            r->GEBListe.push_back(TGEBData{jahr, 0, 0});
        if (n == 0)
            continue;
        // Unlike scSchluessel this raises no exception; whatever is not w is put with the male
        // pupils.
        if (scWeiblich(z.value(3)))
            r->GEBListe.back().AnzWeiblich = n;
        else
            r->GEBListe.back().AnzMaennlich = n;
    }
}

// Reads the language rows of all pupils, collects them pupil by pupil, and then counts the
// languages each one is learning at the record's grade level. The languages of a pupil are needed
// together because the key depends on the place among the compulsory ones and two counts depend on
// the pupil's other languages.
void TQVZLeser::scSprachen(const SCKontext& c)
{
    struct Sprache { FachKategorien kat; int von; int bis; bool pflicht; int nr; };
    const Zeilen zeilen = [&] {
        const QString sql = QStringLiteral("SELECT DISTINCT %1 AS k, %2 AS d, s.SchuelerNr, f.Kategorie, sp.Von, sp.Bis, "
                                           "sp.Typ FROM sprachen sp JOIN schueler s ON s.SchuelerNr = sp.SchuelerNr "
                                           "JOIN faecher f ON f.Kuerzel = sp.Fach WHERE %3")
                                .arg(c.kAusdruck, c.dAusdruck, c.basis);
        // Sorting by record and pupil keeps the rows of one pupil together for the loop below, and
        // sorting by Von and Bis makes the numbering follow the start of each language.
        const QString folge = QStringLiteral(" ORDER BY k, d, s.SchuelerNr, sp.Von, sp.Bis");
        if (!m_einzeln)
            return abfrage(sql + folge);
        Zeilen alle;
        for (const TSCData& r : c.jg->SCDataList)
            for (QVariantList& z : abfrage(sql + QStringLiteral(" AND %1 = ? AND %2 = ?").arg(c.kAusdruck, c.dAusdruck) + folge,
                                           {c.jg->Stufe == jgsEPh ? r.Bezeichnung : QStringLiteral(""), r.DauerBildungsgang}))
                alle.push_back(std::move(z));
        return alle;
    }();
    size_t i = 0;
    while (i < zeilen.size()) {
        TSCData* r = c.record(zeilen[i]);
        const QString nr = zeilen[i].value(2).toString();
        std::vector<Sprache> liste;
        size_t j = i;
        int pflichtNr = 0;
        // The first pass compares row i with itself and so always succeeds, which moves j on and
        // lets the outer loop end.
        for (; j < zeilen.size() && zeilen[j].value(2).toString() == nr && c.record(zeilen[j]) == r; ++j) {
            const int typ = zeilen[j].value(6).toInt();
            const bool pflicht = typ == spWahlpflicht || typ == spPflicht;
            // Only compulsory languages take a number; an elective one between them keeps 0 and
            // does not push the next one back.
            liste.push_back({FachKategorien(zeilen[j].value(3).toInt()), zeilen[j].value(4).toInt(),
                             zeilen[j].value(5).toInt(), pflicht, pflicht ? ++pflichtNr : 0});
        }
        i = j;
        if (!r)
            continue;
        const int g = r->Jahrgang();
        const int ephJahrgang = BestimmeJahrgang(r->DauerBildungsgang, jgsEPh);
        // Looks at the whole list, including languages no longer taken. When it holds, every
        // language the pupil is learning now raises AnzNeuBegFS2EPh, not just the second one.
        const bool zweiteInEPh = std::any_of(liste.begin(), liste.end(), [&](const Sprache& s) {
            return s.pflicht && s.nr == 2 && s.von == ephJahrgang;
        });
        for (const Sprache& s : liste) {
            // The filter comes after the numbering, so a dropped language still keeps its place.
            // With compulsory English 5 to 13, Latin 6 to 10 and Spanish 11 to 13, level 11 skips
            // Latin, yet Spanish stays third and gets key 35.
            if (s.von > g || g > s.bis)
                continue;
            // compulsory languages by their place among the compulsory ones
            const int key = FSPSchluessel(s.kat, s.nr, !s.pflicht);
            // Key 0 is shared by all languages without a place in the key table, so there the
            // category must match too, or different languages would merge into one entry.
            auto it = std::find_if(r->FSPListe.begin(), r->FSPListe.end(), [&](const TFSPData& f) {
                return f.Schluessel == key && (key != 0 || f.Kategorie == s.kat);
            });
            if (it == r->FSPListe.end()) {
                r->FSPListe.push_back(TFSPData{key, s.kat, 0, 0, 0});
                // Appending may move the elements and invalidate the iterator, so it is taken
                // anew.
                it = r->FSPListe.end() - 1;
            }
            ++it->Anzahl;
            // Counted for this language when the pupil begins one of another category at this
            // level; its own start does not count. A pupil with English since 5 who begins Spanish
            // at 11 raises the count of the English entry.
            if (std::any_of(liste.begin(), liste.end(), [&](const Sprache& o) { return o.kat != s.kat && o.von == g; }))
                ++it->AnzNeuBeginnFS;
            if (zweiteInEPh)
                ++it->AnzNeuBegFS2EPh;
        }
    }
}

void TQVZLeser::pruefeDoppelteBezeichnungen(std::vector<TSCData>& liste, const TQVZLog& log)
{
    for (size_t i = 0; i < liste.size(); ++i) {
        // A copy, because the loop below renames entry i as well and would otherwise lose the name
        // it compares with.
        const QString bez = liste[i].Bezeichnung;
        bool doppelt = false;
        for (size_t j = 0; j < liste.size(); ++j)
            doppelt = doppelt || (j != i && liste[j].Bezeichnung == bez);
        if (!doppelt)
            continue;
        for (size_t j = 0; j < liste.size(); ++j) {
            if (liste[j].Bezeichnung != bez)
                continue;
            // The suffix is the position in the whole list, not a running number: equal names at
            // the first and third place get /1 and /3. Only the last ten characters are kept, so
            // the suffix survives and the front is cut: "Oberstufe11" in second place becomes
            // "rstufe11/2".
            const QString neu = QStringLiteral("%1/%2").arg(bez).arg(j + 1).right(10);
            liste[j].Bezeichnung = neu;
            if (log)
                log(eltWarn, QStringLiteral("Wegen doppelter Bezeichnungen wird die Klasse / der Jahrgang %1 als %2 "
                                            "exportiert. ")
                                 .arg(bez, neu));
        }
    }
}

} // namespace orvik
