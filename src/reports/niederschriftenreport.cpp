/*
 * Prints the pupil lists for three conferences from five queries, each with its own fixed
 * statement. The constructor creates the queries through neu without a statement. Each public
 * print method pairs the queries it needs with a sort order from SortText and hands them to
 * drucke, which sets the statements, opens the queries, shows the report for that conference and
 * closes them again.
 */
#include "reports/niederschriftenreport.h"

#include "data/abiquery.h"
#include "reports/frxdbdataset.h"

namespace orvik {

namespace {

// The lists' statements; %1 takes one of the fixed orders of SortText.
const char* const kNiederschriftenSql[] = {
    "SELECT S.SchuelerNr, S.Geburtsdatum, S.Vorname, S.Nachname FROM schueler S WHERE S.Ueberprueft = TRUE "
    "ORDER BY %1",
    "SELECT S.SchuelerNr, S.Geburtsdatum, S.Vorname, S.Nachname, S.Fehlertext FROM schueler S "
    "WHERE S.Ueberprueft = FALSE AND S.Fehlercode = :fcKeineZulassung ORDER BY %1",
    "SELECT S.SchuelerNr, S.Geburtsdatum, S.Vorname, S.Nachname, S.Fehlertext FROM schueler S "
    "WHERE S.Ueberprueft = FALSE AND S.Fehlercode = :fcAbiBedNichtErfuellbar AND S.Zugelassen = TRUE ORDER BY %1",
    "SELECT S.SchuelerNr, CONCAT_WS(' ', S.Vorname, S.Nachname) AS Name, S.Geburtsdatum, S.Durchschnitt, S.Vorname, "
    "S.Nachname FROM schueler S WHERE S.Ueberprueft = TRUE ORDER BY %1",
    "SELECT S.SchuelerNr, S.Geburtsdatum, S.Fehlertext, S.Vorname, S.Nachname FROM schueler S "
    "WHERE S.Ueberprueft = FALSE AND S.Fehlercode IN (:fcAbiBedNichtErfuellbar, :fcAbiBedNichtErfuellt) ORDER BY %1",
};
// The names, the statements above and the list in drucke share one order. A new list has to go in
// at the same position in all three.
const char* const kNamen[] = {"PK1Zugelassen", "PK1NichtZugelassen", "PK2NichtBestanden", "PK3Bestanden",
                              "PK3NichtBestanden"};

} // namespace

TNiederschriftenReport::TNiederschriftenReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner)
    : TPruefungsListe(db, std::move(inFilter), owner)
{
    PK1Zugelassen = neu(kNamen[0]);
    PK1NichtZugelassen = neu(kNamen[1]);
    PK2NichtBestanden = neu(kNamen[2]);
    PK3Bestanden = neu(kNamen[3]);
    PK3NichtBestanden = neu(kNamen[4]);
    PK3NichtBestanden->addCalcField(QStringLiteral("Begruendung"));
}

// Creates a query with the pupil filter attached and a report dataset of the same name. Its
// statement is set later by drucke, which alone knows the sort order.
TAbiQuery* TNiederschriftenReport::neu(const char* name)
{
    auto* q = new TAbiQuery(this);
    q->setDatabase(m_db);
    q->setObjectName(QLatin1String(name));
    FilterAufSchueler(*q);
    new TfrxDBDataset(this, q, QLatin1String(name));
    return q;
}

QString TNiederschriftenReport::SortText(int choice, bool bestanden)
{
    switch (choice) {
    case nachName: return QStringLiteral("S.Nachname, S.Vorname, S.Geburtsdatum");
    // Equal averages are ordered by name and then by birth date.
    case nachDurchschnitt:
        return bestanden ? QStringLiteral("S.Durchschnitt, S.Nachname, S.Vorname, S.Geburtsdatum")
                         : QStringLiteral("S.Nachname, S.Vorname, S.Geburtsdatum");
    default: return QStringLiteral("S.SchuelerNr");
    }
}

// Every query in listen must be one of the five members, because its position among them selects
// the statement. Queries not passed in stay untouched.
void TNiederschriftenReport::drucke(int konferenz, const QList<std::pair<TAbiQuery*, QString>>& listen)
{
    // Closes the listed queries even if opening or showing throws. It keeps only a reference to
    // the list, which the caller's argument keeps alive until drucke returns.
    struct Schliessen {
        const QList<std::pair<TAbiQuery*, QString>>& l;
        ~Schliessen()
        {
            for (const auto& [q, s] : l)
                q->close();
        }
    } schliessen{listen};
    const QList<TAbiQuery*> alle{PK1Zugelassen, PK1NichtZugelassen, PK2NichtBestanden, PK3Bestanden, PK3NichtBestanden};
    // PK3Bestanden, for example, has index 3 and so gets the fourth statement; its sort text
    // replaces %1.
    for (const auto& [q, sort] : listen)
        q->setSql(QString::fromLatin1(kNiederschriftenSql[alle.indexOf(q)]).arg(sort));
    for (const auto& [q, sort] : listen)
        q->open();
    // Conference 2 gives the report name NiederschriftenPK2.
    Zeige(QStringLiteral("NiederschriftenPK%1").arg(konferenz), true);
}

void TNiederschriftenReport::Drucke1KonferenzListe(int sort)
{
    drucke(1, {{PK1Zugelassen, SortText(sort, true)}, {PK1NichtZugelassen, SortText(sort, false)}});
}

void TNiederschriftenReport::Drucke2KonferenzListe(int sort) { drucke(2, {{PK2NichtBestanden, SortText(sort, false)}}); }

// The two lists are sorted independently. Choosing the average for sortNichtBestanden still yields
// the order by name.
void TNiederschriftenReport::Drucke3KonferenzListe(int sort, int sortNichtBestanden)
{
    drucke(3, {{PK3Bestanden, SortText(sort, true)}, {PK3NichtBestanden, SortText(sortNichtBestanden, false)}});
}

} // namespace orvik
