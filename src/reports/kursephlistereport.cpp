/*
 * Builds and prints pupil lists either per course or per class and subject. Each mode has its own
 * query and SQL template, but both share one report dataset, which Vorbereiten points at the query
 * in use. Vorbereiten also stores the filter sets that the record filters read, then opens the
 * query. DruckeListe adds a value handler for names outside the query, shows the report and undoes
 * both afterwards.
 */
#include "reports/kursephlistereport.h"

#include "data/abiquery.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"

namespace orvik {

namespace {

// %1 takes the course condition and %2 an optional sort prefix that must bring its own trailing
// comma. The outer joins keep pupils whose class has no teacher entry and courses without a
// teacher, while a course whose subject is not in faecher drops out.
const char* const kKursSql =
    "/* KursListe (für EPhase)*/ SELECT S.SchuelerNr, S.Vorname, S.Nachname, S.Geburtsdatum, S.VOGO, "
    "sld.Leistung1, sld.Leistung2, sld.Von, sld.Bis, sld.Funktion, sld.PVFach1, sld.PVFach2, "
    "K.Fach AS KursFach, K.Kuerzel, K.Art, L.Vorname AS LehrerVorname, L.Nachname AS LehrerNachname, "
    "L.Anrede AS LehrerAnrede, F.Aufgabenfeld, F.ZeugnisPos, S.Klasse11, KLL.Kuerzel AS KlassenLehrer, "
    "KLL.Anrede AS KLAnrede, KLL.Nachname AS KLNachname, KLL.Vorname AS KLVorname "
    "FROM sld, (schueler S LEFT OUTER JOIN klassenlehrer KL ON S.Klasse11=KL.Klasse) "
    "LEFT OUTER JOIN lehrer KLL ON KLL.Kuerzel = KL.Lehrer, "
    "kurse K LEFT OUTER JOIN lehrer L ON K.Lehrer=L.Kuerzel, faecher F "
    "WHERE (sld.SchuelerNr = S.SchuelerNr) AND (sld.Elfer = true) AND (K.Kuerzel = sld.Kurs) AND (%1) "
    "AND (K.Fach = F.Kuerzel) "
    "ORDER BY %2 F.Aufgabenfeld, F.ZeugnisPos, K.Kuerzel, S.Nachname, S.Vorname, S.Geburtsdatum";

// One statement in place of the temporary table and its join.
const char* const kKlasseSql =
    "SELECT S.SchuelerNr, S.Vorname, S.Nachname, S.Geburtsdatum, S.Klasse11, S.VOGO, "
    "L.Leistung1, L.Leistung2, L.Von, L.Bis, L.Fach, "
    "LE1.Kuerzel AS Lehrer1, LE1.Anrede AS Lehrer1Anrede, LE1.Nachname AS Lehrer1Nachname, "
    "LE1.Vorname AS Lehrer1Vorname, LE2.Kuerzel AS Lehrer2, LE2.Anrede AS Lehrer2Anrede, "
    "LE2.Nachname AS Lehrer2Nachname, LE2.Vorname AS Lehrer2Vorname, F.Aufgabenfeld, F.ZeugnisPos, "
    "KLL.Kuerzel AS KlassenLehrer, KLL.Anrede AS KLAnrede, KLL.Nachname AS KLNachname, KLL.Vorname AS KLVorname "
    "FROM schueler S JOIN leistg11 L ON L.SchuelerNr = S.SchuelerNr "
    "LEFT OUTER JOIN leistg11lehrer LL ON ((S.Klasse11 = LL.Klasse) AND (L.Fach = LL.Fach)) "
    "LEFT OUTER JOIN lehrer LE1 ON LL.Lehrer1 = LE1.Kuerzel "
    "LEFT OUTER JOIN lehrer LE2 ON LL.Lehrer2 = LE2.Kuerzel "
    "LEFT OUTER JOIN klassenlehrer KL ON S.Klasse11 = KL.Klasse "
    "LEFT OUTER JOIN lehrer KLL ON KLL.Kuerzel = KL.Lehrer "
    "JOIN faecher F ON F.Kuerzel = L.Fach "
    "WHERE (%1) AND (%2) "
    "ORDER BY %3 S.Klasse11, F.Aufgabenfeld, F.ZeugnisPos, L.Fach, S.Nachname, S.Vorname, S.Geburtsdatum";

void leerFelder(TAbiQuery& q)
{
    q.addCalcField(QStringLiteral("Leistung1Leer"), QMetaType::Bool);
    q.addCalcField(QStringLiteral("Leistung2Leer"), QMetaType::Bool);
}

// Lets a template tell a missing grade from a zero: a null Leistung1 gives true, a 0 gives false.
void leerWerte(Dataset& d)
{
    d.setValue(QStringLiteral("Leistung1Leer"), d.value(QStringLiteral("Leistung1")).isNull());
    d.setValue(QStringLiteral("Leistung2Leer"), d.value(QStringLiteral("Leistung2")).isNull());
}

} // namespace

TKursEPhListeReport::TKursEPhListeReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter,
                                         QObject* owner)
    : TAbiFrxHelper(owner), m_db(db), m_inFilter(std::move(inFilter))
{
    // Created without a statement; Vorbereiten sets one before each open.
    m_kurs = std::make_unique<TAbiQuery>(db, QString());
    m_kurs->setObjectName(QStringLiteral("KursAbfrage"));
    leerFelder(*m_kurs);
    m_kurs->onCalcFields = leerWerte;
    // Reads the sets as they stand when a record is tested, so Vorbereiten fills them before
    // opening. An empty m_ka or m_wf lets no record through.
    m_kurs->onFilterRecord = [this](Dataset& d) {
        return semOk(d.value(QStringLiteral("Von")), d.value(QStringLiteral("Bis")))
            && m_ka.contains(d.value(QStringLiteral("Art")).toInt())
            && m_wf.contains(d.value(QStringLiteral("Funktion")).toInt())
            && m_inFilter(d.value(QStringLiteral("SchuelerNr")).toString());
    };
    m_kurs->setFiltered(true);

    m_klasse = std::make_unique<TAbiQuery>(db, QString());
    m_klasse->setObjectName(QStringLiteral("KlasseAbfrage"));
    m_klasse->addCalcField(QStringLiteral("Kuerzel"));
    leerFelder(*m_klasse);
    // This query has no course, so Kuerzel is put together from class and subject: "11a" and "Ma"
    // give "11a-Ma". Templates thus find a field of that name in both modes.
    m_klasse->onCalcFields = [](Dataset& d) {
        d.setValue(QStringLiteral("Kuerzel"),
                   d.value(QStringLiteral("Klasse11")).toString() + u'-' + d.value(QStringLiteral("Fach")).toString());
        leerWerte(d);
    };
    // Course type and Funktion are not tested, as kKlasseSql selects neither column.
    m_klasse->onFilterRecord = [this](Dataset& d) {
        return semOk(d.value(QStringLiteral("Von")), d.value(QStringLiteral("Bis")))
            && m_inFilter(d.value(QStringLiteral("SchuelerNr")).toString());
    };
    m_klasse->setFiltered(true);

    m_quelle = new TfrxDBDataset(this, nullptr, QStringLiteral("Datenquelle"));
    auto* titel = new TAbiFRReport(this);
    titel->setObjectName(QStringLiteral("Report"));
    titel->Title = QStringLiteral("Schülerliste - kursweise");
    SetReportID(QStringLiteral("KursEPhListeReport"));
}

TKursEPhListeReport::~TKursEPhListeReport()
{
    // Both queries are members and are destroyed before the child object m_quelle, which must not
    // refer to them by then.
    m_quelle->SetDataSet(nullptr);
}

bool TKursEPhListeReport::semOk(const QVariant& von, const QVariant& bis) const
{
    // Half-year 1 needs Von = 1 and half-year 2 needs Bis = 2. A record from 1 to 2 passes for
    // either choice, one from 2 to 2 fails when just 1 is chosen, and an empty set passes nothing.
    return (m_sem.contains(1) && von.toInt() == 1) || (m_sem.contains(2) && bis.toInt() == 2);
}

TAbiQuery& TKursEPhListeReport::Vorbereiten(bool aklasse, const QString& filter1, const QString& InfoText,
                                            Sortierung sortierung, const QSet<int>& awffilter,
                                            const QSet<int>& akafilter, const QSet<int>& asemfilter,
                                            const QString& filter2)
{
    m_sem = asemfilter;
    m_kursListe = !aklasse;
    TAbiQuery* q = nullptr;
    if (aklasse) {
        q = m_klasse.get();
        // May still be open from an earlier call, so it is closed before its statement changes.
        q->close();
        // Class and subject are restricted together: without a class, filter2 is ignored and the
        // list covers all classes and subjects.
        const bool mitKlasse = !filter1.isEmpty();
        // "0=0" keeps the WHERE clause valid when nothing is restricted. The names themselves are
        // bound as parameters and never pasted into the text, and one arg() call fills all the
        // places in a single pass.
        q->setSql(QString::fromLatin1(kKlasseSql)
                      .arg(mitKlasse ? QStringLiteral("S.Klasse11 = :klasse") : QStringLiteral("0=0"),
                           mitKlasse ? QStringLiteral("L.Fach = :fach") : QStringLiteral("0=0"),
                           sortierung == nachLehrername ? QStringLiteral("Lehrer1Nachname, Lehrer1Vorname,") : QString()));
        if (mitKlasse) {
            q->setParam(QStringLiteral("klasse"), filter1);
            q->setParam(QStringLiteral("fach"), filter2);
        }
    } else {
        // Stored in course mode alone; class mode leaves the old sets in place, which its filter
        // does not read.
        m_wf = awffilter;
        m_ka = akafilter;
        q = m_kurs.get();
        q->close();
        q->setSql(QString::fromLatin1(kKursSql)
                      .arg(filter1.isEmpty() ? QStringLiteral("0=0") : QStringLiteral("K.Kuerzel = :kurs"),
                           sortierung == nachLehrername ? QStringLiteral("LehrerNachname, LehrerVorname,") : QString()));
        // Bound under the same condition that put :kurs into the statement; the two must stay in
        // step.
        if (!filter1.isEmpty())
            q->setParam(QStringLiteral("kurs"), filter1);
    }
    // Text of nothing but blanks becomes empty; any other text keeps its outer blanks.
    m_infoText = InfoText.trimmed().isEmpty() ? QString() : InfoText;
    m_quelle->SetDataSet(q);
    q->open();
    return *q;
}

// Names match in any case. False means the name is not known here, and value is then left as it
// was.
bool TKursEPhListeReport::GetValue(const QString& name, QVariant& value) const
{
    if (name.compare(QLatin1String("InfoText"), Qt::CaseInsensitive) == 0) {
        value = m_infoText;
        return true;
    }
    if (name.compare(QLatin1String("IstKursListe"), Qt::CaseInsensitive) == 0) {
        value = m_kursListe;
        return true;
    }
    return false;
}

void TKursEPhListeReport::DruckeListe(bool aklasse, const QString& filter1, const QString& InfoText,
                                      Sortierung sortierung, const QSet<int>& awffilter, const QSet<int>& akafilter,
                                      const QSet<int>& asemfilter, const QString& filter2)
{
    TAbiQuery& q = Vorbereiten(aklasse, filter1, InfoText, sortierung, awffilter, akafilter, asemfilter, filter2);
    TAbiFRReport* report = GetReport();
    auto vorher = report->onGetValue;
    // Replaces the earlier handler without calling it, so names that one would answer get false
    // during this run.
    report->onGetValue = [this](const QString& n, QVariant& v) { return GetValue(n, v); };
    // Runs on a throw from ShowReport too, so the report does not keep a handler that captures
    // this object.
    struct Zurueck {
        TAbiFRReport* r;
        decltype(vorher) v;
        TAbiQuery& q;
        ~Zurueck()
        {
            r->onGetValue = v;
            q.close();
        }
    } zurueck{report, vorher, q};
    ShowReport(false);
}

} // namespace orvik
