/*
 * Joins pupils, course choices, courses, teachers and exam entries in one query and prints them
 * course by course, with a detail table of topics linked by course abbreviation. Vorbereiten
 * stores the selection, reopens the query and refills the topic table; DruckeListe does the same
 * and then shows the report. Half-years, course kinds, functions and exam kinds are not part of
 * the SQL but are tested row by row in zeileOk against the member sets, so these sets must be in
 * place before the query opens.
 */
#include "reports/kurslistereport.h"

#include "data/abiquery.h"
#include "domain/abitypes.h"
#include "platform/dataset/memorytable.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"

#include <array>

namespace orvik {

namespace {

// %1 takes the course condition, %2 the pupil filter on alias S, %3 an optional sort prefix that
// has to end in a comma. The outer joins keep choices without an exam entry and courses without a
// teacher; their columns are then null. K.Kuerzel stays in the sort even behind a teacher prefix,
// so that the rows of one course remain together.
const char* const kSql =
    "/* KursListe */ SELECT S.SchuelerNr, S.Vorname, S.Nachname, S.Geburtsdatum, "
    "sld.Leistung1, sld.Leistung2, sld.Leistung3, sld.Leistung4, sld.Von, sld.Bis, sld.Funktion, "
    "sld.PVFach1, sld.PVFach2, sld.PVFach3, sld.PVFach4, S.Tutor as SchuelerTutor, K.Kuerzel, K.Art, "
    "L.Vorname AS LehrerVorname, L.Nachname AS LehrerNachname, L.Anrede AS LehrerAnrede, P.Kennung "
    "FROM sld LEFT OUTER JOIN pkurse P ON ((P.SchuelerNr = sld.SchuelerNr) AND (sld.Fach = P.Fach) AND "
    "((P.Kurstyp = sld.Typ) OR ((P.Kurstyp = :ktGNiv2) AND (sld.Typ = :ktGNiv3)))), "
    "schueler S, kurse K LEFT OUTER JOIN lehrer L ON K.Lehrer=L.Kuerzel "
    "WHERE (sld.SchuelerNr = S.SchuelerNr) AND (K.Kuerzel = sld.Kurs) AND (sld.Elfer = false) "
    "AND (%1) AND (%2) "
    "ORDER BY %3 K.Kuerzel, S.Nachname, S.Vorname, S.Geburtsdatum";

// The order by course is a condition of themenFuellen, which only compares each row with the
// course before it.
const char* const kThemenSql =
    "SELECT K.Kuerzel, K.Anfang AS KAnfang, K.Ende AS KEnde, V.Anfang as VAnfang, V.Ende AS VEnde, "
    "V.ThemaText1 As Bez1, V.ThemaText2 As Bez2, V.ThemaText3 As Bez3, V.ThemaText4 As Bez4 "
    "FROM kurse K, valenzen V WHERE K.ID = V.KursID ORDER BY K.Kuerzel";

} // namespace

TKursListeReport::TKursListeReport(const QSqlDatabase& db, TFilterBedingung filter, QObject* owner)
    : TAbiFrxHelper(owner), m_db(db), m_filter(std::move(filter))
{
    m_abfrage = std::make_unique<TAbiQuery>(db, QString());
    m_abfrage->setObjectName(QStringLiteral("Abfrage"));
    m_abfrage->addCalcField(QStringLiteral("KennungsText")).setSize(20);
    kurslisten::HJFelder(*m_abfrage);
    // These flags let a layout tell a missing grade from a grade of 0, which toInt alone would
    // not.
    for (int h = 1; h <= 4; ++h)
        m_abfrage->addCalcField(QStringLiteral("Leistung%1Leer").arg(h), QMetaType::Bool);
    m_abfrage->afterOpen = [](Dataset& d) {
        kurslisten::Formate(d, {"Leistung1", "Leistung2", "Leistung3", "Leistung4"});
    };
    m_abfrage->onCalcFields = [](Dataset& d) {
        d.setValue(QStringLiteral("KennungsText"), kurslisten::KennungsText(d.value(QStringLiteral("Kennung"))));
        kurslisten::HJWerte(d);
        for (int h = 1; h <= 4; ++h)
            d.setValue(QStringLiteral("Leistung%1Leer").arg(h), d.value(QStringLiteral("Leistung%1").arg(h)).isNull());
    };
    // The filter reads the member sets at the time a row is tested, not copies taken here.
    m_abfrage->onFilterRecord = [this](Dataset& d) { return zeileOk(d); };
    m_abfrage->setFiltered(true);

    m_t = std::make_unique<MemoryTable>();
    m_t->setObjectName(QStringLiteral("T"));
    // themenFuellen appends by position, so the abbreviation must stay first and Thema1 to Thema4
    // must follow in this order.
    m_t->addField(QStringLiteral("Kuerzel"), QMetaType::QString, 10);
    for (int h = 1; h <= 4; ++h)
        m_t->addField(QStringLiteral("Thema%1").arg(h), QMetaType::QString, 255);
    // always on the current course of the list
    m_t->setMaster(m_abfrage.get(), QStringLiteral("Kuerzel"), QStringLiteral("Kuerzel"));

    new TfrxDBDataset(this, m_abfrage.get(), QStringLiteral("Abfrage"));
    new TfrxDBDataset(this, m_t.get(), QStringLiteral("T"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
    auto* titel = new TAbiFRReport(this);
    titel->setObjectName(QStringLiteral("Report"));
    titel->Title = QStringLiteral("Schülerliste - kursweise");
    SetReportID(QStringLiteral("SchuelerListeKursweise"));
    SetMainDataset(m_abfrage.get());
}

// the details go before their master
TKursListeReport::~TKursListeReport() = default;

// A row passes if at least one selected half-year lies in Von..Bis and its exam kind, course kind
// and function are all selected. With Von 1 and Bis 2, the selection {2,3} passes at h = 2, while
// {3,4} drops the row. An empty set for one of the four criteria drops every row.
bool TKursListeReport::zeileOk(Dataset& d) const
{
    const int von = d.value(QStringLiteral("Von")).toInt();
    const int bis = d.value(QStringLiteral("Bis")).toInt();
    bool sem = false;
    for (int h = 1; h <= 4 && !sem; ++h)
        sem = m_sem.contains(h) && von <= h && h <= bis;
    if (!sem)
        return false;
    const QVariant kennung = d.value(QStringLiteral("Kennung"));
    // A null Kennung would turn into 0 through toInt; a choice without an exam entry is tested as
    // PGK instead.
    const bool pk = kennung.isNull() ? m_kennung.contains(PGK) : m_kennung.contains(kennung.toInt());
    return pk && m_ka.contains(d.value(QStringLiteral("Art")).toInt())
        && m_wf.contains(d.value(QStringLiteral("Funktion")).toInt());
}

// One pass over the valences ordered by course: each course's topics per
// half-year, joined by " / " where two valences cover the same half-year.
void TKursListeReport::themenFuellen()
{
    TAbiQuery themen(m_db, QString::fromLatin1(kThemenSql));
    themen.open();
    QString kurs;
    std::array<QString, 4> thema;
    bool offen = false;
    // Writes the course collected so far; before the first row there is none, so an empty result
    // adds no record.
    auto schreiben = [&] {
        if (!offen)
            return;
        m_t->appendRecord({kurs, thema[0], thema[1], thema[2], thema[3]});
    };
    for (themen.first(); !themen.eof(); themen.next()) {
        const QString k = themen.value(QStringLiteral("Kuerzel")).toString();
        // offen is tested as well because kurs starts out empty and would equal a first course
        // with an empty abbreviation.
        if (!offen || k != kurs) {
            schreiben();
            kurs = k;
            thema = {};
            offen = true;
        }
        // The valence counts only where it overlaps the course, cut to 1..4. Course 1..4 with
        // valence 3..4 fills half-years 3 and 4; course 1..2 with valence 3..4 gives von 3 and bis
        // 2, so the loop does not run.
        const int von = std::max(themen.value(QStringLiteral("KAnfang")).toInt(), themen.value(QStringLiteral("VAnfang")).toInt());
        const int bis = std::min(themen.value(QStringLiteral("KEnde")).toInt(), themen.value(QStringLiteral("VEnde")).toInt());
        for (int h = std::max(von, 1); h <= std::min(bis, 4); ++h) {
            const QString text = themen.value(QStringLiteral("Bez%1").arg(h)).toString();
            QString& ziel = thema[size_t(h - 1)];
            ziel = ziel.isEmpty() ? text : ziel + QStringLiteral(" / ") + text;
        }
    }
    // The last course is followed by no change of course and has to be written here.
    schreiben();
}

TAbiQuery& TKursListeReport::Vorbereiten(const QString& kursfilter, const QSet<int>& asemfilter,
                                         const QString& infoText, bool kursthemen, Sortierung sortierung,
                                         const QSet<int>& awffilter, const QSet<int>& akafilter,
                                         const QSet<int>& akennungfilter)
{
    m_sem = asemfilter;
    m_wf = awffilter;
    m_ka = akafilter;
    m_kennung = akennungfilter;
    m_kursThemen = kursthemen;
    m_infoText = infoText;
    m_abfrage->close();
    // All three parts go in with one arg call, so a percent sign inside the pupil filter is not
    // taken for a further placeholder.
    m_abfrage->setSql(QString::fromLatin1(kSql).arg(
        kursfilter.isEmpty() ? QStringLiteral("0=0") : QStringLiteral("K.Kuerzel = :Kurs"),
        m_filter ? m_filter(QStringLiteral("S")) : QStringLiteral("0=0"),
        sortierung == nachLehrername ? QStringLiteral("LehrerNachname, LehrerVorname,") : QString()));
    // The placeholder :Kurs is in the SQL only when a course was given.
    if (!kursfilter.isEmpty())
        m_abfrage->setParam(QStringLiteral("Kurs"), kursfilter);
    m_abfrage->open();
    if (!m_t->isActive())
        m_t->open();
    // Topics of an earlier run must go first, or they would appear twice. Without kursthemen the
    // table stays open but empty; with it, topics of all courses are loaded and the master link
    // picks the current one.
    m_t->emptyTable();
    if (kursthemen)
        themenFuellen();
    return *m_abfrage;
}

// For other names value stays untouched and the result is false.
bool TKursListeReport::GetValue(const QString& name, QVariant& value) const
{
    if (kurslisten::Name(name, "InfoText")) {
        value = m_infoText;
        return true;
    }
    if (kurslisten::Name(name, "KursThemen")) {
        value = m_kursThemen;
        return true;
    }
    return false;
}

// Zeigen closes both datasets at the end, so the open query is available to a caller only through
// Vorbereiten.
void TKursListeReport::DruckeListe(const QString& kursfilter, const QSet<int>& asemfilter, const QString& infoText,
                                   bool kursthemen, Sortierung sortierung, const QSet<int>& awffilter,
                                   const QSet<int>& akafilter, const QSet<int>& akennungfilter)
{
    Vorbereiten(kursfilter, asemfilter, infoText, kursthemen, sortierung, awffilter, akafilter, akennungfilter);
    kurslisten::Zeigen(*this, [this](const QString& n, QVariant& v) { return GetValue(n, v); },
                       {m_abfrage.get(), m_t.get()});
}

} // namespace orvik
