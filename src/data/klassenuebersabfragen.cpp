/*
 * Runs the queries behind a half-year grade overview of one class. Two return the column headings,
 * one the pupils and two the grades; the constructor creates and names them without opening them,
 * and Oeffnen fills in class and half-year and opens them. The grades come ordered by SchuelerNr
 * but the pupils by name, so a reader has to match them by SchuelerNr and cannot walk both in
 * step. Heading and grade queries share one half-year condition, so a subject gets a column when
 * some pupil of the class has a grade in it.
 */
#include "data/klassenuebersabfragen.h"

#include "data/abiquery.h"
#include "platform/util/exception.h"

namespace orvik {

namespace {

// A grade for the half-year: its grade column set and the row's range
// starting (half-year 1) or ending (half-year 2) there.
#define HJ_FILTER(t) t ".&LeistFeld IS NOT NULL AND " t ".&HJFeld = :HJ"

// DISTINCT works on the pair (SortKey, Fach), so a subject stored under two sort keys yields two
// rows.
const char* const kKlSpalten =
    "SELECT DISTINCT L.SortKey, L.Fach FROM leistg11 L JOIN schueler S ON S.SchuelerNr = L.SchuelerNr "
    "WHERE S.Klasse11 = :Klasse AND " HJ_FILTER("L") " ORDER BY L.SortKey";

const char* const kKursSpalten =
    "SELECT DISTINCT D.Fach, D.Art, D.SortKey FROM sld D JOIN schueler S ON S.SchuelerNr = D.SchuelerNr "
    "WHERE D.Elfer = 1 AND S.Klasse11 = :Klasse AND " HJ_FILTER("D") " ORDER BY D.SortKey";

const char* const kPers =
    "SELECT SchuelerNr, Vorname, Nachname, VOGO, ArbeitsV111KF, SozialV111KF, ArbeitsV112KF, SozialV112KF, "
    "Versaeumt111, Entschuldigt111, Versaeumt112, Entschuldigt112 FROM schueler "
    "WHERE Klasse11 = :Klasse ORDER BY Nachname, Vorname, Geburtsdatum";

const char* const kKlasse =
    "SELECT L.SchuelerNr, L.Fach, L.&LeistFeld AS Leistung FROM leistg11 L JOIN schueler S ON S.SchuelerNr = L.SchuelerNr "
    "WHERE S.Klasse11 = :Klasse AND " HJ_FILTER("L") " ORDER BY L.SchuelerNr, L.SortKey, L.ID";

const char* const kKurs =
    "SELECT D.SchuelerNr, D.Fach, D.Art, D.&LeistFeld AS Leistung FROM sld D JOIN schueler S ON S.SchuelerNr = D.SchuelerNr "
    "WHERE D.Elfer = 1 AND S.Klasse11 = :Klasse AND " HJ_FILTER("D") " ORDER BY D.SchuelerNr, D.SortKey, D.ID";

#undef HJ_FILTER

} // namespace

TKlassenUebersAbfragen::TKlassenUebersAbfragen(const QSqlDatabase& db, QObject* parent)
    : QObject(parent)
    , KlSpalten(new TAbiQuery(db, QString::fromLatin1(kKlSpalten), this))
    , KursSpalten(new TAbiQuery(db, QString::fromLatin1(kKursSpalten), this))
    , Pers(new TAbiQuery(db, QString::fromLatin1(kPers), this))
    , Klasse(new TAbiQuery(db, QString::fromLatin1(kKlasse), this))
    , Kurs(new TAbiQuery(db, QString::fromLatin1(kKurs), this))
{
    KlSpalten->setObjectName(QStringLiteral("KlSpalten"));
    KursSpalten->setObjectName(QStringLiteral("KursSpalten"));
    Pers->setObjectName(QStringLiteral("Pers"));
    Klasse->setObjectName(QStringLiteral("Klasse"));
    Kurs->setObjectName(QStringLiteral("Kurs"));
}

void TKlassenUebersAbfragen::Oeffnen(const QString& klasse, int hj)
{
    if (hj != 1 && hj != 2)
        throw Exception(QStringLiteral("Ungültiges Halbjahr %1").arg(hj));
    // Comes after the half-year check, so an invalid half-year leaves queries that are already
    // open as they were.
    Schliessen();
    // For half-year 1 the shared condition becomes Leistung1 IS NOT NULL AND Von = 1, for
    // half-year 2 Leistung2 IS NOT NULL AND Bis = 2.
    const QString leistFeld = hj == 1 ? QStringLiteral("Leistung1") : QStringLiteral("Leistung2");
    const QString hjFeld = hj == 1 ? QStringLiteral("Von") : QStringLiteral("Bis");
    for (TAbiQuery* q : {KlSpalten, KursSpalten, Pers, Klasse, Kurs}) {
        q->setParam(QStringLiteral("Klasse"), klasse);
        // The pupil query has neither the macros nor the HJ parameter; it lists the whole class
        // whatever the half-year.
        if (q != Pers) {
            q->setMacro(QStringLiteral("LeistFeld"), leistFeld);
            q->setMacro(QStringLiteral("HJFeld"), hjFeld);
            q->setParam(QStringLiteral("HJ"), hj);
        }
        q->open();
    }
}

void TKlassenUebersAbfragen::Schliessen()
{
    for (TAbiQuery* q : {KlSpalten, KursSpalten, Pers, Klasse, Kurs})
        q->close();
}

} // namespace orvik
