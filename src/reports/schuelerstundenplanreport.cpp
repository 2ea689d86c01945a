/*
 * Turns one pupil's course choices into a weekly grid and prints it, and prints a school
 * certificate from the current row of a pupil dataset. For the timetable, a half-year is chosen
 * first, which sets the query's macros and phase. The calculation then runs the query for one
 * pupil and fills the grid, and printing sizes the user datasets to that grid. While it runs, the
 * report asks for values by name through a callback, which reads the grid at the current rows of
 * those datasets. Both printouts answer school year, stage and end date through one shared helper,
 * from date and number fields that nothing here fills.
 */
#include "reports/schuelerstundenplanreport.h"

#include "data/abiquery.h"
#include "platform/dataset/dataset.h"
#include "reports/abifrreport.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"
#include "reports/kurslistentexte.h"

#include <QCoreApplication>

namespace orvik {

const char* const TSchuelerStundenplanReport::Wochentage[6] = {"Montag",  "Dienstag", "Mittwoch",
                                                               "Donnerstag", "Freitag", "Samstag"};

namespace {

// The chosen courses of the pupil in the half-year with their bar's slots;
// a bar without slots gives one row without day and lesson. The bar and
// hours fields come in as identifiers, everything else as bound values.
const char* const kStuPla =
    "SELECT sld.Kurs, st.Tag, st.Stunde, st.Zusatz "
    "FROM sld JOIN schueler S ON S.SchuelerNr = sld.SchuelerNr "
    "JOIN kurse K ON K.Kuerzel = sld.Kurs "
    "JOIN leisten L ON L.Kuerzel = &Leiste12 "
    "LEFT JOIN stunden st ON st.Leiste = L.Kuerzel "
    "WHERE sld.SchuelerNr = :SchuelerNr AND sld.Von <= :Sem AND sld.Bis >= :Sem AND sld.Elfer = :Elfer "
    "AND (st.Kernstunde = 1 OR &Stunden1213 = L.Stunden) "
    "ORDER BY st.Tag, st.Stunde";

// The rows of one pupil record only: the dataset's current row.
class AktuelleZeile : public ReportDataSource {
public:
    AktuelleZeile(Dataset* d, QString name) : ReportDataSource(std::move(name)), m_d(d) {}
    // The source has one row or none. It is at its end at once without a dataset or with an empty
    // one, and a single next() ends it without moving the dataset, so the caller's current row
    // stays in place.
    void first() override { m_nach = !m_d || m_d->isEmpty(); }
    void next() override { m_nach = true; }
    void prior() override {}
    bool eof() const override { return m_nach; }
    bool value(const QString& field, QVariant& value, QMetaType::Type& type) const override
    {
        const Field* f = m_d ? m_d->findField(field) : nullptr;
        if (!f)
            return false;
        value = f->value();
        type = f->type();
        return true;
    }
    Dataset* dataset() const override { return m_d; }

private:
    Dataset* m_d;
    bool m_nach = false;
};

class TfrxAktuelleZeile : public TfrxReportDataset {
public:
    TfrxAktuelleZeile(QObject* owner, Dataset* d, const QString& name) : TfrxReportDataset(owner), m_d(d)
    {
        UserName = name;
    }
    // Each call gives a new source with its own end flag. The dataset behind it is shared and not
    // owned, so it has to outlive the report.
    std::shared_ptr<ReportDataSource> Source() const override { return std::make_shared<AktuelleZeile>(m_d, UserName); }

private:
    Dataset* m_d;
};

int zeileDes(TAbiFRReport* r, const char* ds)
{
    // The cast gives null when the dataset is missing or of another kind. Row 0 is then used,
    // which in the grid means the day names or the lesson labels.
    const auto* src = dynamic_cast<const UserReportSource*>(r->findDataset(QLatin1String(ds)));
    return src ? src->row() : 0;
}

} // namespace

QString TSchuelerDruckWerte::Schuljahr(const QDate& heute)
{
    // The year turns on 1 August: 31 July 2025 gives "2024/2025", 1 August 2025 gives "2025/2026".
    const int y = heute.month() <= 7 ? heute.year() - 1 : heute.year();
    return QStringLiteral("%1/%2").arg(y, 4, 10, QLatin1Char('0')).arg(y + 1, 4, 10, QLatin1Char('0'));
}

int TSchuelerDruckWerte::Jahrgang(int zeitpunkt) { return zeitpunkt <= 9 ? 0 : zeitpunkt <= 12 ? 1 : 2; }

QDate TSchuelerDruckWerte::Enddatum(int jahrgang) { return QDate(jahrgang + 2, 7, 31); }

bool TSchuelerDruckWerte::Wert(const QString& name, const QDate& heute, int zeitpunkt, int jahrgang, QVariant& value)
{
    using kurslisten::Name;
    if (Name(name, "Schuljahr"))
        value = Schuljahr(heute);
    else if (Name(name, "Jahrgang"))
        value = Jahrgang(zeitpunkt);
    else if (Name(name, "Enddatum"))
        value = Enddatum(jahrgang);
    else
        return false;
    return true;
}

TSchuelerStundenplanReport::TSchuelerStundenplanReport(const QSqlDatabase& db, QObject* owner)
    : TAbiFrxHelper(owner), m_stuPla(std::make_unique<TAbiQuery>(db, QString::fromLatin1(kStuPla)))
{
    m_stuPla->setObjectName(QStringLiteral("StuPla"));
    // placeholders until a half-year is chosen
    m_stuPla->setMacro(QStringLiteral("Leiste12"), QStringLiteral("K.Leiste1"));
    m_stuPla->setMacro(QStringLiteral("Stunden1213"), QStringLiteral("K.Stunden12"));
    new TfrxUserDataSet(this, QStringLiteral("frTageU"), Spalten);
    // The number of lesson rows is known only after Berechnen, so the range starts at 0 and
    // Drucken sets it, finding the dataset again by this name.
    new TfrxUserDataSet(this, QStringLiteral("frStundenU"), 0);
    new TfrxUserDataSet(this, QStringLiteral("frSchuelerU"), 1);
    auto* report = new TAbiFRReport(this);
    report->setObjectName(QStringLiteral("Report"));
    report->Title = QStringLiteral("Stundenplan");
    SetReportID(QStringLiteral("StundenPlan"));
}

TSchuelerStundenplanReport::~TSchuelerStundenplanReport() = default;

void TSchuelerStundenplanReport::HalbjahrWaehlen(int index)
{
    if (index < 0 || index > 5)
        return;
    // Indices 0 to 3 read the first bar with the hours of K.Stunden12, 4 and 5 the second bar with
    // K.Stunden13.
    const bool ersterJahrg = index < 4;
    m_stuPla->close();
    m_stuPla->setMacro(QStringLiteral("Leiste12"), ersterJahrg ? QStringLiteral("K.Leiste1") : QStringLiteral("K.Leiste2"));
    m_stuPla->setMacro(QStringLiteral("Stunden1213"),
                       ersterJahrg ? QStringLiteral("K.Stunden12") : QStringLiteral("K.Stunden13"));
    // The numbering starts again after the first two entries: indices 0 and 1 give Sem 1 and 2
    // with Elfer 1, indices 2 to 5 give Sem 1 to 4 with Elfer 0. Index 4, for example, gives Sem
    // 3.
    m_stuPla->setParam(QStringLiteral("Sem"), index < 2 ? index + 1 : index - 1);
    m_stuPla->setParam(QStringLiteral("Elfer"), index < 2 ? 1 : 0);
    m_gewaehlt = true;
}

bool TSchuelerStundenplanReport::Berechnen(const QString& schuelerNr)
{
    // Until a half-year is chosen, Sem and Elfer have no value and the macros hold only their
    // placeholders.
    if (!m_gewaehlt)
        return false;
    // Closes the query on each way out, also when an exception leaves the method.
    struct Schliessen {
        TAbiQuery* q;
        ~Schliessen() { q->close(); }
    } schliessen{m_stuPla.get()};
    m_stuPla->close();
    m_stuPla->setParam(QStringLiteral("SchuelerNr"), schuelerNr);
    m_stuPla->open();
    // Neither the grid nor NichtDatierteKurse has been touched yet, so both still belong to the
    // previous pupil; callers have to check the result before printing.
    if (m_stuPla->isEmpty())
        return false;
    Dataset& q = *m_stuPla;
    int m = 0;
    // A first pass finds the highest lesson. A null lesson counts as 0 and does not enlarge the
    // grid.
    for (q.first(); !q.eof(); q.next())
        m = std::max(m, q.value(QStringLiteral("Stunde")).toInt());
    // Row 0 holds the day names, so a highest lesson of 8 needs 9 rows. Without any lesson one
    // blank lesson row remains below the heading.
    const int zeilen = m == 0 ? 2 : m + 1;
    Zellen = QVector<QStringList>(zeilen, QStringList(Spalten, QString()));
    // Column 0 is kept for the lesson labels, so day 0, Monday, stands in column 1.
    for (int t = 0; t < 6; ++t)
        Zellen[0][t + 1] = QString::fromUtf8(Wochentage[t]);
    for (int r = 1; r < zeilen; ++r)
        Zellen[r][0] = QStringLiteral("%1. Stunde").arg(r);
    NichtDatierteKurse.clear();
    for (q.first(); !q.eof(); q.next()) {
        const QString kurs = q.value(QStringLiteral("Kurs")).toString();
        const QVariant stunde = q.value(QStringLiteral("Stunde"));
        const QVariant tag = q.value(QStringLiteral("Tag"));
        const int st = stunde.toInt();
        const int t = tag.toInt();
        // a slot outside the grid's lessons and days is not dated either
        if (stunde.isNull() || st < 1 || tag.isNull() || t < 0 || t > 5) {
            // The list grows by one entry per query row, so a course with two such rows is named
            // twice.
            if (!NichtDatierteKurse.isEmpty())
                NichtDatierteKurse += QStringLiteral(", ");
            NichtDatierteKurse += kurs;
            continue;
        }
        // The row index stays inside the grid because st cannot exceed the maximum found in the
        // first pass.
        QString& zelle = Zellen[st][t + 1];
        // Courses sharing a slot are stacked in one cell, separated by a carriage return. The
        // addition follows its own course in brackets: course X with addition Y gives "X(Y)".
        if (!zelle.isEmpty())
            zelle += QChar(13);
        zelle += kurs;
        const QString zusatz = q.value(QStringLiteral("Zusatz")).toString();
        if (!zusatz.isEmpty())
            zelle += QLatin1Char('(') + zusatz + QLatin1Char(')');
    }
    return true;
}

QString TSchuelerStundenplanReport::Zelle(int spalte, int zeile) const
{
    // Before the first successful calculation Zellen is empty, so even cell (0, 0) takes this way
    // out.
    if (zeile < 0 || zeile >= Zellen.size() || spalte < 0 || spalte >= Spalten)
        return {};
    return Zellen[zeile][spalte];
}

bool TSchuelerStundenplanReport::Wert(const QString& name, int spalte, int zeile, QVariant& value) const
{
    using kurslisten::Name;
    if (Name(name, "Vorname"))
        value = Vorname;
    else if (Name(name, "Nachname"))
        value = Nachname;
    else if (Name(name, "Kurs"))
        value = HalbjahrText;
    else if (Name(name, "Stunde"))
        value = Zelle(spalte, zeile);
    else if (Name(name, "NichtDatKurse"))
        value = NichtDatierteKurse;
    else
        return TSchuelerDruckWerte::Wert(name, Heute, Zeitpunkt, Jahrgang, value);
    return true;
}

void TSchuelerStundenplanReport::Drucken()
{
    // The row count is read from the grid at this moment, so Berechnen has to come first.
    // "frSchuelerU" keeps its single row.
    for (auto* d : findChildren<TfrxUserDataSet*>()) {
        if (d->UserName == QLatin1String("frStundenU"))
            d->RangeEndCount = Zeilen();
        else if (d->UserName == QLatin1String("frTageU"))
            d->RangeEndCount = Spalten;
    }
    TAbiFRReport* report = GetReport();
    kurslisten::Zeigen(
        *this,
        [this, report](const QString& n, QVariant& v) {
            // Called back while the report runs: the current row of "frTageU" is the grid column,
            // that of "frStundenU" the grid row.
            return Wert(n, zeileDes(report, "frTageU"), zeileDes(report, "frStundenU"), v);
        },
        {});
}

TSchulbescheinigungReport::TSchulbescheinigungReport(Dataset* schueler, QObject* owner) : TAbiFrxHelper(owner)
{
    new TfrxAktuelleZeile(this, schueler, QStringLiteral("frSchulbeschDB"));
    auto* report = new TAbiFRReport(this);
    report->setObjectName(QStringLiteral("Report"));
    report->Title = QStringLiteral("Schulbescheinigung");
    SetReportID(QStringLiteral("Schulbescheinigung"));
}

void TSchulbescheinigungReport::Drucken()
{
    // Only the shared values are answered here; the pupil's own fields reach the report through
    // "frSchulbeschDB".
    kurslisten::Zeigen(
        *this, [this](const QString& n, QVariant& v) { return TSchuelerDruckWerte::Wert(n, Heute, Zeitpunkt, Jahrgang, v); },
        {});
}

} // namespace orvik
