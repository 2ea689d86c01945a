/*
 * Fills the record lists of a TJGData with the figures of a school statistic, counted from the
 * pupil, course and subject tables. Generate picks the parts by stage, and the parts fetch their
 * rows through abfrage, find or append the matching record in a list of the TJGData and add to it.
 * For the QS records the row loops also collect pupil numbers by group, and zaehleGruppen turns
 * these sets into group counts once the loop is done. Nothing here empties the lists, so a second
 * run on the same TJGData adds to the first.
 */
#include "qvzleser.h"

#include "platform/dataset/boundquery.h"

#include <QSqlRecord>

#include <cmath>

namespace orvik {

namespace {

// Everything but "w" or "W" gives false, a null value included, so pupils without an entry are
// counted on the other side.
bool weiblich(const QVariant& g) { return g.toString().compare(QLatin1String("w"), Qt::CaseInsensitive) == 0; }

// An average as a fixed-point amount with four decimals.
qint64 festkomma(const QVariant& v) { return v.isNull() ? 0 : std::llround(v.toDouble() * 10000.0); }

// the subject record of a stage, duration and category, made when missing
TQSData& qsEintrag(TJGData& jg, int dauer, FachKategorien kat)
{
    // The search goes by the year derived from duration and stage, not by the duration itself. A
    // new record leaves Schwerpunkt at its default.
    const int g = BestimmeJahrgang(dauer, jg.Stufe);
    for (TQSData& r : jg.QSDataList)
        if (r.Jahrgang() == g && r.FachKategorie == kat && r.Schwerpunkt == 0)
            return r;
    TQSData r;
    r.Stufe = jg.Stufe;
    r.DauerBildungsgang = dauer;
    r.FachKategorie = kat;
    jg.QSDataList.push_back(std::move(r));
    // The reference points into the vector and is good only until the next push_back, which is why
    // callers fetch it anew for each row.
    return jg.QSDataList.back();
}

// A null Funktion reads as 0 through toInt and therefore passes. Callers also require Art to be 0.
bool istPflichtwahl(int funktion) { return funktion == 0 || funktion == 2 || funktion == 5; }

} // namespace

TQVZLeser::TQVZLeser(QSqlDatabase db, int schulart, TQVZLog log, bool einzeln)
    : m_db(std::move(db)), m_schulart(schulart), m_log(std::move(log)), m_einzeln(einzeln)
{
}

// Copies the whole result into memory, so callers may run further statements while they loop. Rows
// are read by column position, and QVariantList::value gives an empty QVariant for an index out of
// range: a changed SELECT list shifts the figures without an error unless the indices change too.
TQVZLeser::Zeilen TQVZLeser::abfrage(const QString& sql, const QVariantList& binds)
{
    // Counted before the statement runs.
    ++m_anweisungen;
    QSqlQuery q = execBound(m_db, sql, binds);
    Zeilen out;
    const int n = q.record().count();
    while (q.next()) {
        QVariantList z;
        z.reserve(n);
        for (int i = 0; i < n; ++i)
            z << q.value(i);
        out.push_back(std::move(z));
    }
    return out;
}

// The log callback is optional; without it the text is dropped.
void TQVZLeser::info(const QString& text) const
{
    if (m_log)
        m_log(eltInfo, text);
}

void TQVZLeser::warnung(const QString& text) const
{
    if (m_log)
        m_log(eltWarn, text);
}

// Appends six values to binds and returns a condition with six placeholders. The two must stay
// equal in number, and calls must follow the order in which the conditions stand in the SQL. The
// text expects the pupil table under the alias s.
QString TQVZLeser::vogoFilter(QVariantList& binds) const
{
    for (GeltendeVOGO v : {VOGO2005, VOGO2007, VOGO2008, VOGO2012, VOGO2014, VOGO2016})
        binds << VOGOBezeichnung(v, SchulArten(m_schulart));
    return QStringLiteral("s.VOGO IN (?, ?, ?, ?, ?, ?)");
}

void TQVZLeser::Generate(TJGData& jg)
{
    // The optional callback runs between the parts, at a time when jg is only partly filled.
    const auto schritt = [this] {
        if (processEvents)
            processEvents();
    };
    if (jg.Stufe == jgsAbi) {
        GenerateAA(jg);
    } else {
        GenerateSC(jg);
        schritt();
        GenerateQS(jg);
        schritt();
        GenerateBS(jg);
        schritt();
        // GenerateRE computes its year with jgsEPh whatever the stage of jg is, so it belongs to
        // this stage alone.
        if (jg.Stufe == jgsEPh) {
            GenerateRE(jg);
            schritt();
        }
    }
    schritt();
}

void TQVZLeser::GenerateQS(TJGData& jg)
{
    info(QStringLiteral("Erzeuge QS-Daten."));
    if (jg.Stufe == jgsEPh)
        generateQSEPh(jg);
    else
        generateQSQPh(jg);
}

// Subjects of the introductory phase: compulsory or elective by subject and
// the first two compulsory languages, from the year-11 and the E-phase rows.
void TQVZLeser::generateQSEPh(TJGData& jg)
{
    // The bind order follows the SQL: first the two constants selected as fn and art, then six
    // values for each half of the union, 14 in all. Both filter texts are equal, but each call has
    // to add its own six values.
    QVariantList alle{int(wfNormal), int(kaNormal)};
    const QString vogo1 = vogoFilter(alle);
    const QString vogo2 = vogoFilter(alle);
    // Year-11 rows bring the class as group and the constants as function and kind; the sld rows
    // bring their course and their own values. The LEFT JOIN keeps subjects without a language
    // entry. The loop depends on the sort order: nr keeps a pupil's rows together, and sv puts the
    // languages in order of their start.
    const QString sql =
        QStringLiteral(
            "SELECT * FROM ("
            "SELECT s.Klasse11 AS grp, COALESCE(s.DauerBildungsgang, 0) AS d, s.SchuelerNr AS nr, sp.Von AS sv, "
            "sp.Bis AS sb, sp.Typ AS st, f.Kategorie AS kat, s.Geschlecht AS g, ? AS fn, ? AS art, l.ID AS lid, 0 AS quelle "
            "FROM leistg11 l JOIN faecher f ON f.Kuerzel = l.Fach JOIN schueler s ON s.SchuelerNr = l.SchuelerNr "
            "LEFT JOIN sprachen sp ON sp.SchuelerNr = l.SchuelerNr AND sp.Fach = l.Fach "
            "WHERE l.Von <= 1 AND l.Bis >= 1 AND s.Jahrgang11Teilgenommen <> 0 AND %1 "
            "UNION ALL "
            "SELECT CAST(l.Kurs AS CHAR(12)), COALESCE(s.DauerBildungsgang, 0), s.SchuelerNr, sp.Von, sp.Bis, sp.Typ, "
            "f.Kategorie, s.Geschlecht, l.Funktion, l.Art, l.ID, 1 "
            "FROM sld l JOIN faecher f ON f.Kuerzel = l.Fach JOIN schueler s ON s.SchuelerNr = l.SchuelerNr "
            "LEFT JOIN sprachen sp ON sp.SchuelerNr = l.SchuelerNr AND sp.Fach = l.Fach "
            "WHERE l.Elfer <> 0 AND l.Von <= 1 AND l.Bis >= 1 AND s.Jahrgang11Teilgenommen <> 0 AND %2"
            ") u ORDER BY nr, sv, sb, quelle, lid")
            .arg(vogo1, vogo2);
    // Languages are missing here on purpose of the branch below, which limits them to two per
    // pupil.
    static const FachKategorienSet pflichtFaecher{
        fkDeutsch, fkKunst, fkMusik, fkPolitik, fkGeschichte, fkErdkunde, fkPhilosophie, fkKathReligion,
        fkEvReligion, fkWerteNormen, fkMathematik, fkPhysik, fkChemie, fkBiologie, fkSport};
    QString letzter;
    int sprachen = 0;
    for (const QVariantList& z : abfrage(sql, alle)) {
        const QString nr = z.value(2).toString();
        // A change of number starts a new pupil; this works because the rows are sorted by nr.
        if (nr != letzter) {
            letzter = nr;
            sprachen = 0;
        }
        const FachKategorien kat = FachKategorien(z.value(6).toInt());
        bool pflicht = false;
        // Tested first, so that a language taken as an elective does not use up one of the two
        // compulsory places.
        if (z.value(9).toInt() != 0 || !istPflichtwahl(z.value(8).toInt())) {
            pflicht = false;
        } else if (pflichtFaecher.contains(kat)) {
            pflicht = true;
        } else if (kat >= fkEnglisch && kat <= fkSonstFremdsprache &&
                   (z.value(5).toInt() == spWahlpflicht || z.value(5).toInt() == spPflicht) &&
                   !z.value(5).isNull()) {
            // With languages starting at 5, 7 and 10 the counter reaches 1, 2 and 3, so the third
            // is an elective. The null test in the condition is needed because a missing type
            // would read as 0, which could equal one of the constants.
            pflicht = ++sprachen <= 2;
        }
        TQSData& r = qsEintrag(jg, z.value(1).toInt(), kat);
        const bool w = weiblich(z.value(7));
        if (pflicht) {
            // In this stage the P3 figure holds the compulsory pupils; in the qualification phase
            // the same slot holds the third exam subject.
            r.Zaehle(TQSData::AnzSchuelerP3, w);
            r.Gruppen[TQSData::Pflicht].AddEntry(z.value(0).toString(), nr);
        } else {
            r.Zaehle(TQSData::AnzSchuelerWahlfach, w);
            r.Gruppen[TQSData::Wahl].AddEntry(z.value(0).toString(), nr);
        }
    }
    // Must wait for the end of the loop, as the comparison between durations needs complete pupil
    // sets.
    zaehleGruppen(jg.QSDataList, TQSData::Pflicht);
    zaehleGruppen(jg.QSDataList, TQSData::Wahl);
}

// Subjects of the qualification phase by level, with the exam subjects.
void TQVZLeser::generateQSQPh(TJGData& jg)
{
    // The half-year looked at. A course entry counts when it spans it: Von 2 and Bis 4 counts for
    // 3, but not for 1.
    const int h = jg.Stufe == jgsQPh2 ? 3 : 1;
    // h stands twice, for Von and Bis, and must come before the values vogoFilter appends.
    QVariantList binds{h, h};
    const QString vogo = vogoFilter(binds);
    const QString sql =
        QStringLiteral("SELECT f.Kategorie, s.SchuelerNr, COALESCE(s.DauerBildungsgang, 0), s.Geschlecht, l.Typ, l.Art, "
                       "l.Funktion, k.Kuerzel, p.Kennung FROM sld l "
                       "JOIN kurse k ON k.Kuerzel = l.Kurs AND k.ZaehlInStat <> 0 "
                       "JOIN faecher f ON f.Kuerzel = l.Fach JOIN schueler s ON s.SchuelerNr = l.SchuelerNr "
                       "LEFT JOIN pkurse p ON p.SchuelerNr = l.SchuelerNr AND p.Fach = l.Fach "
                       "WHERE l.Elfer = 0 AND l.Von <= ? AND l.Bis >= ? AND %1 "
                       "ORDER BY f.Kategorie, s.Schwerpunkt, s.SchuelerNr, l.ID")
            .arg(vogo);
    for (const QVariantList& z : abfrage(sql, binds)) {
        TQSData& r = qsEintrag(jg, z.value(2).toInt(), FachKategorien(z.value(0).toInt()));
        const bool w = weiblich(z.value(3));
        const QString nr = z.value(1).toString();
        const QString kurs = z.value(7).toString();
        // A missing exam entry becomes -1, since toInt would turn null into 0 and the next line
        // accepts 0 as an exam.
        const int kennung = z.value(8).isNull() ? -1 : z.value(8).toInt();
        const bool pruefung = kennung >= 0 && kennung != pkPErsatz;
        if (z.value(5).toInt() != 0 || !istPflichtwahl(z.value(6).toInt())) {
            r.Zaehle(TQSData::AnzSchuelerWahlfach, w);
            r.Gruppen[TQSData::Wahl].AddEntry(kurs, nr);
        } else {
            switch (z.value(4).toInt()) {
            case 4:
                // Just the first two exam subjects raise the pupil figure, while the pupil joins
                // the course group in any case.
                if (pruefung && (kennung == pkP1 || kennung == pkP2))
                    r.Zaehle(TQSData::AnzSchuelerSwpFach, w);
                r.Gruppen[TQSData::ENiv].AddEntry(kurs, nr);
                break;
            case 5:
                // Exam pupils are left out of this figure but stay in the group. Of 12 pupils with
                // 3 having pkP4, 9 are counted here and 3 under P4, and the group still holds 12.
                if (!pruefung)
                    r.Zaehle(TQSData::AnzSchuelerGNiv4, w);
                r.Gruppen[TQSData::GNiv4].AddEntry(kurs, nr);
                break;
            case 6:
                // No exam test here: a pupil with pkP4 raises this figure and P4 as well.
                r.Zaehle(TQSData::AnzSchuelerGNiv2, w);
                r.Gruppen[TQSData::GNiv2].AddEntry(kurs, nr);
                break;
            default: break;
            }
        }
        // Stands outside the branches above, so an exam subject is also counted when its row was
        // taken as an elective.
        if (pruefung) {
            if (kennung == pkP3)
                r.Zaehle(TQSData::AnzSchuelerP3, w);
            else if (kennung == pkP4)
                r.Zaehle(TQSData::AnzSchuelerP4, w);
            else if (kennung == pkP5)
                r.Zaehle(TQSData::AnzSchuelerP5, w);
        }
    }
    zaehleGruppen(jg.QSDataList, TQSData::ENiv);
    zaehleGruppen(jg.QSDataList, TQSData::GNiv4);
    // GNiv2 must come before Wahl, because both write AnzGrpWahlfach. With two GNiv2 groups and
    // one elective group the first call stores 2 and the second replaces it with 2 + 1 = 3; in
    // reverse order 2 would remain.
    zaehleGruppen(jg.QSDataList, TQSData::GNiv2);
    zaehleGruppen(jg.QSDataList, TQSData::Wahl);
}

// A group shared by two durations of one category counts once: for the
// record holding more of its pupils, on a tie for the shorter duration.
void TQVZLeser::zaehleGruppen(std::vector<TQSData>& liste, TQSData::Gruppenart art)
{
    for (int kat = 0; kat < FachKategorienCount; ++kat) {
        // The last record of this category met so far; the current one is compared with it alone.
        TQSData* prev = nullptr;
        for (TQSData& cur : liste) {
            if (cur.FachKategorie != kat)
                continue;
            if (prev)
                for (auto& [name, g] : prev->Gruppen[art].Gruppen()) {
                    // Groups are matched by name. The losing set is emptied, not removed, so the
                    // loop over the groups stays valid and GetNotEmptyCount passes over it later.
                    QSet<QString>* h = cur.Gruppen[art].Find(name);
                    if (!h)
                        continue;
                    // With 9 pupils in prev and 14 in cur, the set in prev is cleared and the
                    // group counts for cur. At 10 and 10 with durations 8 and 9, the record with 8
                    // keeps it.
                    if (g.size() > h->size())
                        h->clear();
                    else if (g.size() < h->size())
                        g.clear();
                    else if (prev->DauerBildungsgang < cur.DauerBildungsgang)
                        h->clear();
                    else
                        g.clear();
                }
            prev = &cur;
        }
    }
    // A second pass, since a set may still be cleared until the comparisons are finished.
    for (TQSData& r : liste) {
        const int n = r.Gruppen[art].GetNotEmptyCount();
        switch (art) {
        case TQSData::ENiv:
        // ENiv and Pflicht can share this slot because they are filled in different stages.
        case TQSData::Pflicht: r.Anzahlen[TQSData::AnzGrpENiv] = n; break;
        case TQSData::GNiv4: r.Anzahlen[TQSData::AnzGrpGNiv] = n; break;
        case TQSData::GNiv2: r.Anzahlen[TQSData::AnzGrpWahlfach] = n; break;
        case TQSData::Wahl:
            // Adds the GNiv2 groups left after their own comparison. The introductory phase has no
            // such share.
            r.Anzahlen[TQSData::AnzGrpWahlfach] = (r.Stufe == jgsEPh ? 0 : r.Gruppen[TQSData::GNiv2].GetNotEmptyCount()) + n;
            break;
        default: break;
        }
    }
}

void TQVZLeser::GenerateBS(TJGData& jg)
{
    const int h = jg.Stufe == jgsQPh2 ? 3 : 1;
    // DISTINCT makes a row one pupil per duration, category and language, so two bilingual courses
    // of the same kind count once. The subject is taken from the course, not from the pupil's
    // entry.
    const Zeilen zeilen = abfrage(
        QStringLiteral("SELECT DISTINCT COALESCE(s.DauerBildungsgang, 0) AS d, f.Kategorie AS kat, k.Bilingual AS bil, "
                       "s.SchuelerNr AS nr FROM sld l JOIN kurse k ON k.Kuerzel = l.Kurs "
                       "JOIN faecher f ON f.Kuerzel = k.Fach JOIN schueler s ON s.SchuelerNr = l.SchuelerNr "
                       "WHERE k.Bilingual IN ('EN', 'FR', 'SN', 'NL', 'IT') AND l.Elfer = ? AND l.Typ IN (4, 6, 5) "
                       "AND l.Von <= ? AND l.Bis >= ? ORDER BY kat, bil, nr"),
        {jg.Stufe == jgsEPh ? 1 : 0, h, h});
    for (const QVariantList& z : zeilen) {
        const int g = BestimmeJahrgang(z.value(0).toInt(), jg.Stufe);
        const FachKategorien kat = FachKategorien(z.value(1).toInt());
        auto it = std::find_if(jg.BSDataList.begin(), jg.BSDataList.end(),
                               [&](const TBSData& r) { return r.Jahrgang == g && r.FachKategorie == kat; });
        if (it == jg.BSDataList.end()) {
            // push_back may move the vector and invalidate the iterator, hence it is set again
            // from the end. The message appears once per new record for the same reason that this
            // branch is entered once.
            jg.BSDataList.push_back(TBSData{g, kat});
            it = jg.BSDataList.end() - 1;
            info(QStringLiteral("Erzeuge BS-Daten für Fach %1.").arg(abiText(FachKategorienText[kat])));
        }
        it->SummiereBilingual(z.value(2).toString());
    }
}

void TQVZLeser::GenerateRE(TJGData& jg)
{
    info(QStringLiteral("Erzeuge RE-Daten."));
    const QVariantList kat{int(fkEvReligion), int(fkKathReligion), int(fkWerteNormen), int(fkPhilosophie), int(fkIslam)};
    // Shared by both queries below, so courses and year-11 classes add to the same record of a
    // year.
    auto summiere = [&](int dauer, FachKategorien k) {
        const int g = BestimmeJahrgang(dauer, jgsEPh);
        auto it = std::find_if(jg.REDataList.begin(), jg.REDataList.end(), [g](const TREData& r) { return r.Jahrgang == g; });
        if (it == jg.REDataList.end()) {
            jg.REDataList.push_back(TREData{g});
            it = jg.REDataList.end() - 1;
            info(QStringLiteral("Erzeuge RE-Daten für Jahrgang %1.").arg(g));
        }
        it->SummiereReligionen(k, 20000);
    };
    // Counts courses, not pupils: DISTINCT leaves one row per duration, category and course. A
    // course attended by pupils of two durations gives a row for each.
    for (const QVariantList& z : abfrage(
             QStringLiteral("SELECT DISTINCT COALESCE(s.DauerBildungsgang, 0) AS d, f.Kategorie AS kat, l.Kurs "
                            "FROM sld l JOIN kurse k ON k.Kuerzel = l.Kurs AND k.ZaehlInStat <> 0 "
                            "JOIN faecher f ON f.Kuerzel = k.Fach JOIN schueler s ON s.SchuelerNr = l.SchuelerNr "
                            "WHERE f.Kategorie IN (?, ?, ?, ?, ?) AND l.Elfer <> 0 AND (l.Von IN (1, 2) OR l.Bis IN (1, 2)) "
                            "ORDER BY d, kat, l.Kurs"),
             kat))
        summiere(z.value(0).toInt(), FachKategorien(z.value(1).toInt()));
    // The same for whole classes of year 11. The class stands in column 1 here, so the category is
    // read from column 2, not 1 as above.
    for (const QVariantList& z : abfrage(
             QStringLiteral("SELECT DISTINCT COALESCE(s.DauerBildungsgang, 0) AS d, s.Klasse11, f.Kategorie AS kat "
                            "FROM leistg11 l JOIN faecher f ON f.Kuerzel = l.Fach JOIN schueler s ON s.SchuelerNr = l.SchuelerNr "
                            "WHERE f.Kategorie IN (?, ?, ?, ?, ?) AND s.Jahrgang11Teilgenommen <> 0 "
                            "ORDER BY d, s.Klasse11, kat"),
             kat))
        summiere(z.value(0).toInt(), FachKategorien(z.value(2).toInt()));
}

void TQVZLeser::GenerateAA(TJGData& jg)
{
    // A new record on each call; the reference stays good because nothing more is appended to
    // AADataList here.
    jg.AADataList.emplace_back();
    TAAData& aa = jg.AADataList.back();
    info(QStringLiteral("Erzeuge AA-Daten."));
    // One text for both results: %1 takes the comparison for Ueberprueft. Pupils whose nation has
    // no match get the key 0.
    const QString gruppen = QStringLiteral(
        "SELECT s.Geschlecht, COALESCE(n.Schluessel, 0) AS ns, COUNT(*) FROM schueler s "
        "LEFT JOIN nationen n ON n.Kuerzel = s.Nation WHERE s.Zugelassen <> 0 AND s.Ueberprueft %1 "
        "GROUP BY s.Geschlecht, ns ORDER BY s.Geschlecht, ns");
    for (const QVariantList& z : abfrage(gruppen.arg(QStringLiteral("<> 0"))))
        aa.SummiereAnzahlen(z.value(0).toString(), z.value(1).toInt(), z.value(2).toInt());
    // birth years and averages of those who passed
    for (const QVariantList& z :
         abfrage(QStringLiteral("SELECT COALESCE(YEAR(s.Geburtsdatum), 0), s.Geschlecht, s.Durchschnitt FROM schueler s "
                                "WHERE s.Zugelassen <> 0 AND s.Ueberprueft <> 0 ORDER BY s.Durchschnitt, s.SchuelerNr"))) {
        // Pupils without a birth date gather under the year 0.
        const int jahr = z.value(0).toInt();
        const bool w = weiblich(z.value(1));
        auto geb = std::find_if(aa.GEBListe.begin(), aa.GEBListe.end(), [jahr](const TGEBData& g) { return g.Schluessel == jahr; });
        if (geb == aa.GEBListe.end()) {
            aa.GEBListe.push_back(TGEBData{jahr, 0, 0});
            geb = aa.GEBListe.end() - 1;
        }
        (w ? geb->AnzWeiblich : geb->AnzMaennlich) += 1;
        // In units of 1/10000 a tenth is 1000, so the product is a whole number of tenths and
        // pupils on the same tenth share an entry. The integer also makes the comparison in the
        // search exact. A null average gives 0.
        const qint64 wert = RundeGerade(festkomma(z.value(2)), 1000) * 1000;
        auto dno = std::find_if(aa.DNOListe.begin(), aa.DNOListe.end(), [wert](const TDNOData& d) { return d.Durchschnitt == wert; });
        if (dno == aa.DNOListe.end()) {
            // The rows come sorted by average, so this list grows in that order, while the birth
            // years stand in the order they first occur.
            aa.DNOListe.push_back(TDNOData{wert, 0, 0});
            dno = aa.DNOListe.end() - 1;
        }
        (w ? dno->AnzWeiblich : dno->AnzMaennlich) += 1;
    }
    // Added even when the query below returns nothing.
    aa.SASListe.emplace_back();
    TSASData& sas = aa.SASListe.back();
    for (const QVariantList& z : abfrage(gruppen.arg(QStringLiteral("= 0")))) {
        // A row stands for a group of n pupils, not for one. Sex "w", key 5 and count 3 add 3 to
        // all three figures; with key 0 the last one stays as it is.
        const int n = z.value(2).toInt();
        sas.Anzahlen[TSASData::AnzNichtBestanden] += n;
        if (weiblich(z.value(0)))
            sas.Anzahlen[TSASData::AnzNichtBestandenWeibl] += n;
        if (z.value(1).toInt() != 0)
            sas.Anzahlen[TSASData::AnzNichtBestandenAusl] += n;
    }
}

} // namespace orvik
