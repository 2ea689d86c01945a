/*
 * Lists the pupils of one or all exam groups with half-year grades, written result and oral exam
 * data. Vorbereiten turns its options into SQL conditions and opens the teacher lookup before the
 * main query. For each record berechne then derives the display texts, asking sportP5 where a
 * replacement exam needs the pupil's sport subject. sportP5 remembers its answers until the next
 * Vorbereiten. DruckeListe shows the result, and GetValue supplies the info text and the choice of
 * columns.
 */
#include "reports/pgrlistereport.h"

#include "data/abiquery.h"
#include "domain/abitypes.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"

namespace orvik {

namespace {

// %1 to %4 take the group, the restriction to certain exam subjects, the exclusion of replacement
// exams and the pupil filter. Grades must match the exam's subject and course type, except that an
// exam of type ktGNiv2 also accepts grades of type ktGNiv3. All joins are inner ones, so a pupil
// without a matching grade row does not appear.
const char* const kPgrlisteSql =
    "/* Schülerliste (nach Prüfungsgruppen) */ SELECT S.SchuelerNr, S.Vorname, S.Nachname, S.Geburtsdatum, sld.Kurs, "
    "sld.Leistung1, sld.Leistung2, sld.Leistung3, sld.Leistung4, sld.PVFach1, sld.PVFach2, sld.PVFach3, sld.PVFach4, "
    "sld.Von, sld.Bis, P.Kennung, P.PGR, P.Klausur, P.mdlPruefungsArt, P.mdl, pgr.Pruefer, pgr.Protokollant, pgr.FPL, "
    "pgr.SortKey, F.Kategorie, S.SportPraktisch, S.SportAttest FROM sld, pkurse P, pgr, schueler S, faecher F "
    "WHERE (sld.SchuelerNr = S.SchuelerNr) AND (P.SchuelerNr = sld.SchuelerNr) AND (P.Fach = sld.Fach) AND "
    "((P.Kurstyp = sld.Typ) OR ((P.Kurstyp = :ktGNiv2) AND (sld.Typ = :ktGNiv3))) AND (pgr.Kuerzel = P.PGR) AND "
    "(F.Kuerzel = sld.Fach) AND ((sld.Funktion = :wfNormal) OR (sld.Funktion = :wfWahlfach) OR "
    "(sld.Funktion = :wfWahlpflichtfach) ) AND (sld.Art = :kaNormal) AND (sld.Elfer = false) AND (%1) AND (%2) AND "
    "(%3) AND (%4) ORDER BY pgr.SortKey, P.PGR, S.Nachname, S.Vorname, S.Geburtsdatum";

const char* const kSportSql =
    "SELECT p.Kennung FROM pkurse p, faecher f WHERE (p.Fach = f.Kuerzel) AND (f.Kategorie = :Kategorie) AND "
    "(p.SchuelerNr = :SchuelerNr)";

// Indexed by mdlPruefungsArt 0 to 2; berechne checks the range first.
const char* const kMdlArtText[] = {"-", "A", "F"};

} // namespace

TPGRListeReport::TPGRListeReport(const QSqlDatabase& db, TFilterBedingung filter, QObject* owner)
    : TAbiFrxHelper(owner), m_filter(std::move(filter))
{
    // One teacher dataset serves all three lookups below.
    m_lehrer = std::make_unique<SqlDataset>(
        db, QStringLiteral("SELECT Kuerzel, CONCAT_WS(' ', Anrede, Nachname) AS AnredeNachname FROM lehrer"));
    m_sport = std::make_unique<TAbiQuery>(db, QString::fromLatin1(kSportSql));
    m_abfrage = std::make_unique<TAbiQuery>(db, QString());
    m_abfrage->setObjectName(QStringLiteral("Abfrage"));
    // Creates PrueferName, ProtokollantName and FPLName, each finding a teacher's form of address
    // and surname by the abbreviation in the field it is named after.
    for (const char* f : {"Pruefer", "Protokollant", "FPL"})
        m_abfrage->addLookupField(QLatin1String(f) + QStringLiteral("Name"), m_lehrer.get(), QStringLiteral("Kuerzel"),
                                  QStringLiteral("AnredeNachname"), QLatin1String(f));
    kurslisten::HJFelder(*m_abfrage);
    const std::pair<const char*, int> felder[] = {
        {"KennungsText", 20}, {"KomplettName", 50}, {"MdlText", 10}, {"MdlPruefungsArtText", 10}, {"KlausurText", 10}};
    for (const auto& [name, laenge] : felder)
        m_abfrage->addCalcField(QLatin1String(name)).setSize(laenge);
    m_abfrage->afterOpen = [](Dataset& d) {
        kurslisten::Formate(d, {"Leistung1", "Leistung2", "Leistung3", "Leistung4", "Klausur", "mdl", "SportPraktisch"});
    };
    // The handler captures this because berechne uses the cache and the sport query of the object.
    m_abfrage->onCalcFields = [this](Dataset& d) { berechne(d); };

    new TfrxDBDataset(this, m_abfrage.get(), QStringLiteral("Abfrage"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
    auto* report = new TAbiFRReport(this);
    report->setObjectName(QStringLiteral("Report"));
    report->Title = QStringLiteral("Tagesübersicht mündliche Prüfungen");
    SetReportID(QStringLiteral("PGRListeReport"));
    SetMainDataset(m_abfrage.get());
}

TPGRListeReport::~TPGRListeReport() = default;

// Whether the pupil's sport exam subject is the fifth exam subject.
bool TPGRListeReport::sportP5(const QString& schuelerNr)
{
    // A pupil can occur in several rows, so the answer is cached and the query runs once per
    // pupil.
    const auto it = m_sportP5.constFind(schuelerNr);
    if (it != m_sportP5.constEnd())
        return *it;
    m_sport->close();
    m_sport->setParam(QStringLiteral("Kategorie"), int(fkSport));
    m_sport->setParam(QStringLiteral("SchuelerNr"), schuelerNr);
    m_sport->open();
    m_sport->first();
    // Only the first row counts. A pupil without a sport exam gives false, and that answer is
    // cached as well.
    const bool p5 = !m_sport->eof() && m_sport->value(QStringLiteral("Kennung")).toInt() == pkP5;
    m_sport->close();
    m_sportP5.insert(schuelerNr, p5);
    return p5;
}

// Fills the calculated fields of one record. Exams that are purely oral show "-" for the written
// result and "JA" for the oral one; the others show the written result and a letter for the kind
// of oral exam.
void TPGRListeReport::berechne(Dataset& d)
{
    const int kennung = d.value(QStringLiteral("Kennung")).toInt();
    d.setValue(QStringLiteral("KennungsText"), kurslisten::KennungsText(d.value(QStringLiteral("Kennung"))));
    // The comparison comes first, so the extra query runs only for records with pkPErsatz.
    const bool sportErsatz = kennung == pkPErsatz && sportP5(d.value(QStringLiteral("SchuelerNr")).toString());
    const bool nurMuendlich = kennung == PP4 || kennung == PP4Ersatz || kennung == pkP5 || sportErsatz;
    const int mdlArt = d.value(QStringLiteral("mdlPruefungsArt")).toInt();
    QString klausur;
    if (nurMuendlich) {
        klausur = QStringLiteral("-");
        d.setValue(QStringLiteral("MdlPruefungsArtText"), QStringLiteral("JA"));
    } else {
        klausur = kurslisten::Zweistellig(d.value(QStringLiteral("Klausur")));
        // A value outside 0 to 2 gives an empty text instead of reading past the array. NULL reads
        // as 0 and shows "-".
        d.setValue(QStringLiteral("MdlPruefungsArtText"),
                   mdlArt >= 0 && mdlArt <= 2 ? QLatin1String(kMdlArtText[mdlArt]) : QString());
    }
    // A dash means that no oral exam was set. In a purely oral exam mdlArt 0 does not mean that,
    // so the result is shown there.
    d.setValue(QStringLiteral("MdlText"), mdlArt == 0 && !nurMuendlich ? QStringLiteral("-")
                                                                      : kurslisten::Zweistellig(d.value(QStringLiteral("mdl"))));
    // Sport adds the practical part after a slash, or "/AT" with a certificate, so a purely oral
    // sport exam with one reads "-/AT". NULL would read as category 0 and is therefore ruled out
    // separately.
    if (d.value(QStringLiteral("Kategorie")).toInt() == fkSport && !d.value(QStringLiteral("Kategorie")).isNull())
        klausur += d.value(QStringLiteral("SportAttest")).toBool()
            ? QStringLiteral("/AT")
            : u'/' + kurslisten::Zweistellig(d.value(QStringLiteral("SportPraktisch")));
    d.setValue(QStringLiteral("KlausurText"), klausur);
    d.setValue(QStringLiteral("KomplettName"),
               d.value(QStringLiteral("Vorname")).toString() + u' ' + d.value(QStringLiteral("Nachname")).toString());
    kurslisten::HJWerte(d);
}

// Stores what GetValue and berechne need, then rebuilds and reopens the main query. The returned
// query stays open and belongs to the report.
TAbiQuery& TPGRListeReport::Vorbereiten(const QString& gruppe, bool nurLKP3, TPGRLRechteSpalten spalten,
                                        const QString& info, bool mitErsatz)
{
    m_klausur = spalten == pgrlKlausurSpalten;
    // Splitting an empty string would give a list with one empty entry, so that case is handled
    // apart.
    m_info = info.isEmpty() ? QStringList() : info.split(u'\n');
    // Exam data may have changed since the last run, so the cached answers are dropped before the
    // query opens and berechne runs.
    m_sportP5.clear();
    // the group goes in as a bound value
    const QString pgr = gruppe.isEmpty() ? QStringLiteral("0=0") : QStringLiteral("P.PGR = :PGR");
    // Each arg() call fills the lowest marker left, so the seven values land in order. They are
    // enum numbers and need no quoting.
    const QString lkp3 = nurLKP3 ? QStringLiteral("Kennung in (%1,%2,%3,%4,%5,%6,%7)")
                                       .arg(int(PLK1)).arg(int(PLK2)).arg(int(PP3)).arg(int(pkP1))
                                       .arg(int(pkP2)).arg(int(pkP3)).arg(int(pkP4))
                                 : QStringLiteral("0=0");
    const QString ersatz = mitErsatz ? QStringLiteral("0=0")
                                     : QStringLiteral("not (Kennung in (%1,%2))").arg(int(PP4Ersatz)).arg(int(pkPErsatz));
    m_abfrage->close();
    // All four texts go in at once, so nothing inside one of them is replaced by the next.
    m_abfrage->setSql(QString::fromLatin1(kPgrlisteSql).arg(pgr, lkp3, ersatz,
                                                    m_filter ? m_filter(QStringLiteral("S")) : QStringLiteral("0=0")));
    if (!gruppe.isEmpty())
        m_abfrage->setParam(QStringLiteral("PGR"), gruppe);
    // Reopening reads the teachers afresh, and it comes before the main query, whose lookup fields
    // draw on them.
    m_lehrer->close();
    m_lehrer->open();
    m_abfrage->open();
    return *m_abfrage;
}

bool TPGRListeReport::GetValue(const QString& name, QVariant& value) const
{
    if (kurslisten::Name(name, "Klausurergebnisse"))
        value = m_klausur;
    else if (kurslisten::Name(name, "Info"))
        value = m_info.join(u'\n');
    else
        return false;
    return true;
}

// Takes the same arguments as Vorbereiten, so what is printed matches what a caller gets from
// there.
void TPGRListeReport::DruckeListe(const QString& gruppe, bool nurLKP3, TPGRLRechteSpalten spalten,
                                  const QString& info, bool mitErsatz)
{
    Vorbereiten(gruppe, nurLKP3, spalten, info, mitErsatz);
    UseOnlyPagesIntern.clear();
    kurslisten::Zeigen(*this, [this](const QString& n, QVariant& v) { return GetValue(n, v); },
                       {m_abfrage.get(), m_lehrer.get()});
}

} // namespace orvik
