/*
 * Gathers the lessons of the chosen pupils in one temporary table and their courses without a
 * period in a second one, then shows both as a report. vorbereiten sets up the queries and opens
 * the tables, a fill routine passes query rows one by one to zeile, and nachher links the tables
 * to the pupil query again. Both fill routines share zeile, which relies on rows arriving sorted
 * by pupil and then by period. ErzeugeReport wraps filling, showing and closing, so its tables
 * stay open only until ShowReport returns.
 */
#include "reports/stundenplanreport.h"

#include "data/abiquery.h"
#include "data/tmptable.h"
#include "platform/util/exception.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"

#include <QSet>

namespace orvik {

// Shared by StufeVonHalbjahr and spalten, so a bad half-year and a bad stage raise the same text.
const char* const TStundenplanReport::StufenFehler = "Fehlerhafte Angabe der Jahrgangsstufe.";

namespace {

// The lessons of the chosen courses of the half-year; the stage's columns
// come in as macros, everything else as bound values.
const char* const kStundenKern =
    "SELECT sld.SchuelerNr, sld.Kurs, K.Lehrer, st.Tag, st.Stunde, st.Zusatz "
    "FROM sld, kurse K, leisten L LEFT JOIN stunden st ON st.Leiste = L.Kuerzel "
    "WHERE sld.Kurs = K.Kuerzel AND &Leiste12 = L.Kuerzel AND sld.Von <= :Sem AND sld.Bis >= :Sem "
    "AND sld.Elfer = :Elfer AND (st.Kernstunde = 1 OR &Stunden1213 = L.Stunden) ";

// What differs between the stages in the lesson queries; vorbereiten turns it into macros and
// parameters.
struct Stufenspalten {
    // Column of kurse that is compared with L.Stunden.
    const char* stunden;
    // Column of kurse that holds the key into leisten.
    const char* leiste;
    // Added to the half-year index to get the number that must lie within sld.Von and sld.Bis.
    int semAbstand;
    // Value demanded of sld.Elfer.
    bool elfer;
};

// The index runs through all stages, but the number in sld starts again after jgsEPh, hence the
// different offsets. Index 0 in jgsEPh gives 0 + 1 = 1, and index 2 in jgsQPh1 gives 2 - 1 = 1 as
// well; the Elfer flag keeps the two apart. Index 5 in jgsQPh2 gives 4.
Stufenspalten spalten(TJahrgangsstufe stufe, int halbjahr)
{
    switch (stufe) {
    case jgsEPh:
        return {"K.Stunden12", "K.Leiste1", 1, true};
    case jgsQPh1:
        return {"K.Stunden12", "K.Leiste1", -1, false};
    case jgsQPh2:
        return {"K.Stunden13", "K.Leiste2", -1, false};
    default:
        break;
    }
    (void)halbjahr;
    // Reached by a stage outside the three cases. vorbereiten calls this first, so the exception
    // leaves its queries and tables as they were.
    throw Exception(QString::fromUtf8(TStundenplanReport::StufenFehler));
}

// Name of a numbered day column: "Kurs" with 2 gives "Kurs2". The constructor and zeile both build
// names here, so the fields created and the fields written agree.
QString tag(const char* feld, int i) { return QLatin1String(feld) + QString::number(i); }

} // namespace

TStundenplanReport::TStundenplanReport(const QSqlDatabase& db, std::function<bool(const QString&)> inFilter,
                                       QObject* owner)
    : TAbiFrxHelper(owner), m_inFilter(std::move(inFilter))
{
    // With EinSchueler at 0 the number is ignored and every pupil passes the SQL condition;
    // otherwise just the given one does.
    m_schueler = std::make_unique<TAbiQuery>(
        db, QStringLiteral("SELECT S.SchuelerNr, S.Nachname, S.Vorname, S.Tutor, S.Klasse11, S.Jahrgang11Teilgenommen "
                           "FROM schueler S WHERE (:EinSchueler = 0 OR S.SchuelerNr = :SchuelerNr) "
                           "ORDER BY S.Nachname, S.Vorname"));
    m_schueler->setObjectName(QStringLiteral("SchuelerAbf"));
    // Applied on top of the SQL condition. Without a filter function each pupil passes.
    m_schueler->onFilterRecord = [this](Dataset& d) {
        return !m_inFilter || m_inFilter(d.value(QStringLiteral("SchuelerNr")).toString());
    };
    m_schueler->setFiltered(true);
    // Detail query for one pupil at a time; FuellenProSchueler sets the number anew for each
    // pupil.
    m_stunden = std::make_unique<TAbiQuery>(
        db, QString::fromLatin1(kStundenKern) + QStringLiteral("AND sld.SchuelerNr = :SchuelerNr "
                                                               "ORDER BY st.Stunde, st.Tag, sld.Kurs"));
    m_stunden->setObjectName(QStringLiteral("StundenAbf"));
    // The same lessons in one pass. SchuelerNr must lead the sort order, because Fuellen
    // recognises the next pupil by a change of number.
    m_alleStunden = std::make_unique<TAbiQuery>(
        db, QString::fromLatin1(kStundenKern) + QStringLiteral("AND (:EinSchueler = 0 OR sld.SchuelerNr = :SchuelerNr) "
                                                               "ORDER BY sld.SchuelerNr, st.Stunde, st.Tag, sld.Kurs"));
    m_alleStunden->setObjectName(QStringLiteral("AlleStundenAbf"));

    m_stundenTbl = new TTmpTable(this);
    m_stundenTbl->setObjectName(QStringLiteral("StundenTbl"));
    m_stundenTbl->addField(QStringLiteral("SchuelerNr"), QMetaType::QString, 10);
    m_stundenTbl->addField(QStringLiteral("Stunde"), QMetaType::Int);
    // Three columns per day, numbered 0 to 6; zeile writes to them by the day number of the
    // lesson.
    for (int i = 0; i < Wochentage; ++i) {
        m_stundenTbl->addField(tag("Kurs", i), QMetaType::QString, 40);
        m_stundenTbl->addField(tag("Zusatz", i), QMetaType::QString, 40);
        m_stundenTbl->addField(tag("Lehrkraft", i), QMetaType::QString, 6);
    }
    m_stundenTbl->addIndex(QStringLiteral("SchuelerNrStunde"), QStringLiteral("SchuelerNr;Stunde"));
    m_stundenTbl->setIndexName(QStringLiteral("SchuelerNrStunde"));
    m_nichtDatTbl = new TTmpTable(this);
    m_nichtDatTbl->setObjectName(QStringLiteral("NichtDatTbl"));
    m_nichtDatTbl->addField(QStringLiteral("SchuelerNr"), QMetaType::QString, 10);
    m_nichtDatTbl->addField(QStringLiteral("Kurs"), QMetaType::QString, 1024);
    m_nichtDatTbl->addIndex(QStringLiteral("SchuelerNrKurs"), QStringLiteral("SchuelerNr;Kurs"));
    m_nichtDatTbl->setIndexName(QStringLiteral("SchuelerNrKurs"));
    // the report shows the rows of the current pupil
    m_stundenTbl->setMaster(m_schueler.get(), QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"));
    m_nichtDatTbl->setMaster(m_schueler.get(), QStringLiteral("SchuelerNr"), QStringLiteral("SchuelerNr"));

    // These names are how the data is offered to the report. NichtDatTbl appears there as
    // "NichtDatKurse", unlike its object name.
    new TfrxDBDataset(this, m_schueler.get(), QStringLiteral("SchuelerAbf"));
    new TfrxDBDataset(this, m_stundenTbl, QStringLiteral("StundenTbl"));
    new TfrxDBDataset(this, m_nichtDatTbl, QStringLiteral("NichtDatKurse"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
    auto* titel = new TAbiFRReport(this);
    titel->setObjectName(QStringLiteral("Report"));
    titel->Title = QStringLiteral("Stundenpläne");
    SetReportID(QStringLiteral("StundenplanReport"));
}

TStundenplanReport::~TStundenplanReport()
{
    // The query members are destroyed before the QObject base class deletes its children.
    // Detaching the datasets here keeps them from holding a pointer to a query that is already
    // gone.
    for (auto* d : findChildren<TfrxDBDataset*>())
        d->SetDataSet(nullptr);
}

TJahrgangsstufe TStundenplanReport::StufeVonHalbjahr(int halbjahr)
{
    if (halbjahr == 0 || halbjahr == 1)
        return jgsEPh;
    if (halbjahr == 2 || halbjahr == 3)
        return jgsQPh1;
    if (halbjahr == 4 || halbjahr == 5)
        return jgsQPh2;
    throw Exception(QString::fromUtf8(StufenFehler));
}

// For an unknown name value stays untouched and the result is false.
bool TStundenplanReport::GetValue(const QString& name, QVariant& value) const
{
    if (name == QLatin1String("Tag5Kurse"))
        value = Tag5Kurse;
    else if (name == QLatin1String("Tag6Kurse"))
        value = Tag6Kurse;
    else if (name == QLatin1String("InfotextAnzeigen"))
        value = InfotextAnzeigen;
    else if (name == QLatin1String("Infotext"))
        value = Infotext;
    else
        return false;
    return true;
}

// Common start of both fills. halbjahr has to belong to stufe, since the stage's offset is applied
// to it unchecked.
void TStundenplanReport::vorbereiten(const QString& schuelerNr, TJahrgangsstufe stufe, int halbjahr)
{
    const Stufenspalten s = spalten(stufe, halbjahr);
    // Both lesson queries are set up, whichever fill follows. They are closed first because the
    // macros change their SQL text, and a column name cannot be passed as a bound value.
    for (TAbiQuery* q : {m_stunden.get(), m_alleStunden.get()}) {
        q->close();
        q->setMacro(QStringLiteral("Stunden1213"), QLatin1String(s.stunden));
        q->setMacro(QStringLiteral("Leiste12"), QLatin1String(s.leiste));
        q->setParam(QStringLiteral("Sem"), halbjahr + s.semAbstand);
        q->setParam(QStringLiteral("Elfer"), s.elfer ? 1 : 0);
        q->setParam(QStringLiteral("EinSchueler"), schuelerNr.isEmpty() ? 0 : 1);
        q->setParam(QStringLiteral("SchuelerNr"), schuelerNr);
    }
    m_schueler->close();
    m_schueler->setParam(QStringLiteral("EinSchueler"), schuelerNr.isEmpty() ? 0 : 1);
    m_schueler->setParam(QStringLiteral("SchuelerNr"), schuelerNr);
    m_schueler->open();
    // zeile only ever sets these flags, so a fill without such lessons needs them cleared here.
    Tag5Kurse = false;
    Tag6Kurse = false;
    // The link to the pupil query must be off while filling: Fuellen writes its rows after
    // m_schueler has already run to its end. nachher turns it on again.
    m_stundenTbl->setMasterEnabled(false);
    m_nichtDatTbl->setMasterEnabled(false);
    m_stundenTbl->close();
    m_nichtDatTbl->close();
    m_stundenTbl->CreateTmpTable();
    m_nichtDatTbl->CreateTmpTable();
    m_stundenTbl->open();
    m_nichtDatTbl->open();
}

// One lesson row of the current query row.
void TStundenplanReport::zeile(Dataset& q, const QString& nr, int& letzteStunde)
{
    const QVariant stunde = q.value(QStringLiteral("Stunde"));
    const QString kurs = q.value(QStringLiteral("Kurs")).toString();
    const QString lehrer = q.value(QStringLiteral("Lehrer")).toString();
    // The LEFT JOIN yields a row without a period when leisten has no match in stunden. Such a row
    // passes the WHERE clause only through the comparison of the hours, as its Kernstunde is null
    // too.
    if (stunde.isNull()) {
        QString eintrag = kurs;
        if (!lehrer.isEmpty())
            eintrag += QStringLiteral(" (") + lehrer + u')';
        // a pupil's rows without a period come first, so the current row is his
        if (!m_nichtDatTbl->isEmpty() && m_nichtDatTbl->value(QStringLiteral("SchuelerNr")).toString() == nr) {
            // Further courses extend the pupil's single row, for example "M1 (Ab), D2 (Cd)".
            m_nichtDatTbl->edit();
            m_nichtDatTbl->setValue(QStringLiteral("Kurs"),
                                    m_nichtDatTbl->value(QStringLiteral("Kurs")).toString() + QStringLiteral(", ") + eintrag);
        } else {
            m_nichtDatTbl->append();
            m_nichtDatTbl->setValue(QStringLiteral("SchuelerNr"), nr);
            m_nichtDatTbl->setValue(QStringLiteral("Kurs"), eintrag);
        }
        m_nichtDatTbl->post();
        return;
    }
    const int st = stunde.toInt();
    // Rows are sorted by period, so a changed number means a new table row. The callers start each
    // pupil with -1; otherwise a pupil whose first period equals the last one of the pupil before
    // would be written into that pupil's row.
    if (st != letzteStunde) {
        m_stundenTbl->append();
        m_stundenTbl->setValue(QStringLiteral("SchuelerNr"), nr);
        m_stundenTbl->setValue(QStringLiteral("Stunde"), st);
        letzteStunde = st;
    } else {
        // the row of this period was posted last and is current
        m_stundenTbl->edit();
    }
    const QVariant t = q.value(QStringLiteral("Tag"));
    // A lesson without a day becomes -1: its period still gets a row, but no day column is filled.
    const int d = t.isNull() ? -1 : t.toInt();
    if (d == 5)
        Tag5Kurse = true;
    if (d == 6)
        Tag6Kurse = true;
    // Day numbers outside 0 to 6 have no columns. If two courses share a day and period, the later
    // one in query order stays in the cell.
    if (d >= 0 && d < Wochentage) {
        m_stundenTbl->setValue(tag("Kurs", d), kurs);
        m_stundenTbl->setValue(tag("Zusatz", d), q.value(QStringLiteral("Zusatz")));
        m_stundenTbl->setValue(tag("Lehrkraft", d), lehrer);
    }
    m_stundenTbl->post();
}

// Reads pupils first and lessons second, matching them by number in memory.
void TStundenplanReport::Fuellen(const QString& schuelerNr, TJahrgangsstufe stufe, int halbjahr)
{
    vorbereiten(schuelerNr, stufe, halbjahr);
    // m_alleStunden does not know the filter function, so the numbers that passed it are collected
    // here and lessons of other pupils are skipped below.
    QSet<QString> imBericht;
    for (m_schueler->first(); !m_schueler->eof(); m_schueler->next())
        imBericht.insert(m_schueler->value(QStringLiteral("SchuelerNr")).toString());
    m_alleStunden->open();
    QString aktuell;
    int letzte = -1;
    for (m_alleStunden->first(); !m_alleStunden->eof(); m_alleStunden->next()) {
        const QString nr = m_alleStunden->value(QStringLiteral("SchuelerNr")).toString();
        if (!imBericht.contains(nr))
            continue;
        // Starts the period count afresh for the next pupil.
        if (nr != aktuell) {
            aktuell = nr;
            letzte = -1;
        }
        zeile(*m_alleStunden, nr, letzte);
    }
    m_alleStunden->close();
    nachher();
}

// Needs no set of numbers, because only pupils who passed the filter are visited; the price is one
// query run per pupil.
void TStundenplanReport::FuellenProSchueler(const QString& schuelerNr, TJahrgangsstufe stufe, int halbjahr)
{
    vorbereiten(schuelerNr, stufe, halbjahr);
    for (m_schueler->first(); !m_schueler->eof(); m_schueler->next()) {
        const QString nr = m_schueler->value(QStringLiteral("SchuelerNr")).toString();
        m_stunden->close();
        m_stunden->setParam(QStringLiteral("SchuelerNr"), nr);
        m_stunden->open();
        int letzte = -1;
        for (m_stunden->first(); !m_stunden->eof(); m_stunden->next())
            zeile(*m_stunden, nr, letzte);
    }
    m_stunden->close();
    nachher();
}

// Has to follow the last zeile call, since from here on the tables are tied to the current pupil.
void TStundenplanReport::nachher()
{
    m_stundenTbl->setMasterEnabled(true);
    m_nichtDatTbl->setMasterEnabled(true);
    m_schueler->first();
}

void TStundenplanReport::Schliessen()
{
    m_stundenTbl->close();
    m_nichtDatTbl->close();
    m_stunden->close();
    m_alleStunden->close();
    m_schueler->close();
}

void TStundenplanReport::ErzeugeReport(const QString& schuelerNr, TJahrgangsstufe stufe, int halbjahr)
{
    // The destructor runs after ShowReport and also when Fuellen raises and the exception is
    // caught further up, so the tables do not stay open.
    struct Zu {
        TStundenplanReport& r;
        std::function<bool(const QString&, QVariant&)> vorher;
        ~Zu()
        {
            if (TAbiFRReport* rep = r.GetReport())
                rep->onGetValue = vorher;
            r.Schliessen();
        }
    } zu{*this, {}};
    Fuellen(schuelerNr, stufe, halbjahr);
    if (TAbiFRReport* rep = GetReport()) {
        // Kept before the handler is replaced, so that zu can put it back once the report has been
        // shown.
        zu.vorher = rep->onGetValue;
        rep->onGetValue = [this](const QString& n, QVariant& v) { return GetValue(n, v); };
        // An empty list lifts a page selection left from earlier use.
        rep->SetUseOnlyPages({});
    }
    ShowReport(false);
}

} // namespace orvik
