/*
 * Prints the placed oral exams as lists by tutor, by teacher and by day. A list method first
 * stores its title and options as report values, then fills the placeholders of its SQL text and
 * hands it to erstelle, which opens the shared query and shows the report while that query is
 * open. Calc fields set up in the constructors add joined names to the rows, and the pupil filter
 * decides which rows are kept. The report values have to be set before erstelle is called, because
 * the report is shown inside that call.
 */
#include "reports/pplistenreport.h"

#include "data/abiquery.h"
#include "platform/dataset/field.h"
#include "reports/frxdbdataset.h"
#include "reports/frxuserdataset.h"

namespace orvik {

namespace {

// %1 the teacher condition, %2 the plan type's
const char* const kTutorSql =
    "SELECT S.SchuelerNr, S.Vorname, S.Nachname, S.Geburtsdatum, P.PGR, L.Kuerzel AS LehrerKuerzel, "
    "L.Vorname AS LehrerVorname, L.Nachname AS LehrerNachname, L.Titel AS LehrerTitel, L.Anrede AS LehrerAnrede, "
    "L.Geschlecht AS LehrerGeschlecht, tzr.TagZeitRaum, tzr.Tag, TIME_FORMAT(tzr.Zeit, '%H:%i') AS Zeit, tzr.Raum, R.Kuerzel AS RaumKuerzel, "
    "R.Bezeichnung FROM schueler S JOIN pkurse P ON S.SchuelerNr = P.SchuelerNr JOIN lehrer L ON L.Kuerzel = S.Tutor "
    "JOIN tzr ON tzr.TagZeitRaum = P.TagZeitRaum JOIN raeume R ON tzr.Raum = R.Kuerzel "
    "WHERE (S.Ueberprueft = TRUE) AND (%1) AND (%2) "
    "AND ((COALESCE(L.Vorname, '') <> '') OR (COALESCE(L.Nachname, '') <> '')) "
    "ORDER BY L.Nachname, L.Vorname, tzr.Tag, tzr.Zeit, S.Nachname, S.Vorname";

// One row per exam and teacher of its group (examiner, recorder or chair);
// a teacher in two roles of one group gives one row.
const char* const kLehrerSql =
    "SELECT S.SchuelerNr, S.Vorname AS SchuelerVorname, S.Nachname AS SchuelerNachname, PK.Kennung, pgr.Kuerzel, "
    "L.Vorname, L.Nachname, L.Anrede, L.Kuerzel AS LehrerKuerzel, tzr.Tag, TIME_FORMAT(tzr.Zeit, '%H:%i') AS Zeit, "
    "R.Bezeichnung, pgr.Pruefer, "
    "pgr.Protokollant, pgr.FPL, LP.Nachname AS PrueferNachname, LR.Nachname AS ProtoNachname, "
    "LF.Nachname AS FPLNachname "
    "FROM schueler S JOIN pkurse PK ON S.SchuelerNr = PK.SchuelerNr JOIN pgr ON pgr.Kuerzel = PK.PGR "
    "JOIN lehrer L ON L.Kuerzel IN (pgr.Pruefer, pgr.Protokollant, pgr.FPL) "
    "JOIN tzr ON tzr.TagZeitRaum = PK.TagZeitRaum JOIN raeume R ON tzr.Raum = R.Kuerzel "
    "JOIN lehrer LP ON LP.Kuerzel = pgr.Pruefer LEFT JOIN lehrer LR ON LR.Kuerzel = pgr.Protokollant "
    "LEFT JOIN lehrer LF ON LF.Kuerzel = pgr.FPL "
    "WHERE (S.Zugelassen = TRUE) AND (%1) AND %2 "
    "AND ((COALESCE(L.Vorname, '') <> '') OR (COALESCE(L.Nachname, '') <> '')) "
    "ORDER BY L.Nachname, L.Vorname, tzr.Tag, tzr.Zeit, S.Nachname, S.Vorname";

// %1 is the plan type's condition and must bring its own outer brackets, since the text puts none
// round it. The examiner is an inner join, so an exam whose group has no known examiner is left
// out; a missing subject, recorder or chair keeps the exam and leaves just that column empty or
// null.
const char* const kTagesSql =
    "SELECT CONCAT_WS(' ', S.Vorname, S.Nachname) AS SchuelerName, S.SchuelerNr, pgr.Kuerzel, F.Name, "
    "CONCAT_WS(' ', LP.Anrede, LP.Nachname) AS Pruefer, CONCAT_WS(' ', LR.Anrede, LR.Nachname) AS Protoko, "
    "CONCAT_WS(' ', LF.Anrede, LF.Nachname) AS FPL, tzr.Tag, TIME_FORMAT(tzr.Zeit, '%H:%i') AS Zeit, tzr.Raum, "
    "R.Bezeichnung "
    "FROM schueler S JOIN pkurse P ON S.SchuelerNr = P.SchuelerNr JOIN pgr ON pgr.Kuerzel = P.PGR "
    "LEFT JOIN faecher F ON F.Kuerzel = pgr.Fach JOIN tzr ON tzr.TagZeitRaum = P.TagZeitRaum "
    "JOIN raeume R ON tzr.Raum = R.Kuerzel JOIN lehrer LP ON LP.Kuerzel = pgr.Pruefer "
    "LEFT JOIN lehrer LR ON LR.Kuerzel = pgr.Protokollant LEFT JOIN lehrer LF ON LF.Kuerzel = pgr.FPL "
    "WHERE (S.Zugelassen = TRUE) AND %1 ORDER BY tzr.Tag, tzr.Zeit, tzr.Raum, S.Nachname, S.Vorname";

} // namespace

TPPListeReport::TPPListeReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner)
    : TPruefungsListe(db, std::move(inFilter), owner)
{
    // No SQL is set here. Each printing puts its own text into this one query, while the filter
    // and the calc fields stay in place from construction on.
    Abfrage = new TAbiQuery(this);
    Abfrage->setDatabase(m_db);
    Abfrage->setObjectName(QStringLiteral("Abfrage"));
    // The filter reads the field SchuelerNr, so a statement run through this query has to select
    // that column even if the list does not print it.
    FilterAufSchueler(*Abfrage);
    new TfrxDBDataset(this, Abfrage, QStringLiteral("Abfrage"));
    new TfrxUserDataSet(this, QStringLiteral("Bericht"));
}

// Plan 0 takes the rows with one of two exam codes, any other number the remaining rows that have
// an oral exam kind. The codes stay in the text as named placeholders; erstelle itself binds just
// the teacher. A row with a null Kennung meets neither condition, because an SQL comparison with
// null is not true.
QString TPPListeReport::PlanTypFilter(int planTyp, const QString& p, bool aeussereKlammern)
{
    if (planTyp == 0) {
        // AND binds tighter than OR, so without outer brackets the second half would stand alone
        // in the WHERE clause and let rows past the other conditions. The tutor statement has
        // brackets round its %2 and can therefore ask for the bare form.
        const QString c = QStringLiteral("(%1.Kennung = :PP4) OR (%1.Kennung = :pkP5)").arg(p);
        return aeussereKlammern ? u'(' + c + u')' : c;
    }
    // Joined by AND throughout, this text fits into the statements with or without brackets, so
    // aeussereKlammern has no effect here.
    return QStringLiteral("(%1.Kennung <> :PP4) AND (%1.Kennung <> :pkP5) AND (%1.mdlPruefungsArt <> :mpaKeine)").arg(p);
}

QString TPPListeReport::ListenTitel(int planTyp)
{
    return planTyp == 0 ? QStringLiteral("P5-Prüfungen - Lehrerliste")
                        : QStringLiteral("mündliche Zusatzprüfungen - Lehrerliste");
}

QString TPPListeReport::TageslistenTitel(int planTyp)
{
    return planTyp == 0 ? QStringLiteral("Tagesliste mdl. Prüfungsplan (P5)")
                        : QStringLiteral("Tagesliste mdl. Prüfungsplan (Zusatzprüfungen)");
}

// An empty lehrer binds nothing. This fits the callers, which in that case write 0=0 for the
// teacher condition or have no such condition, so the text then holds no :lehrer.
void TPPListeReport::erstelle(const QString& sql, const QString& lehrer, const QString& id)
{
    Abfrage->close();
    Abfrage->setSql(sql);
    if (!lehrer.isEmpty())
        Abfrage->setParam(QStringLiteral("lehrer"), lehrer);
    // Set up before open, so that the query is closed on each way out, also when opening or
    // showing throws.
    struct Schliessen {
        TAbiQuery* q;
        ~Schliessen() { q->close(); }
    } schliessen{Abfrage};
    Abfrage->open();
    Zeige(id);
}

TPPTutorReport::TPPTutorReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner)
    : TPPListeReport(db, std::move(inFilter), owner)
{
    Abfrage->addCalcField(QStringLiteral("KomplettName"));
    Abfrage->addCalcField(QStringLiteral("TutorKomplettBezeichnung"));
    // Verbunden skips empty parts, so a tutor without a first name gives form of address and
    // surname with a single blank between them.
    Abfrage->onCalcFields = [](Dataset& d) {
        d.setValue(QStringLiteral("KomplettName"), Verbunden({d.value(QStringLiteral("Vorname")), d.value(QStringLiteral("Nachname"))}));
        d.setValue(QStringLiteral("TutorKomplettBezeichnung"),
                   Verbunden({d.value(QStringLiteral("LehrerAnrede")), d.value(QStringLiteral("LehrerVorname")),
                              d.value(QStringLiteral("LehrerNachname"))}));
    };
}

void TPPTutorReport::ErstelleListe(const QString& lehrer, int planTyp, bool einzelSeiten)
{
    SetWert(QStringLiteral("EinzelSeiten"), einzelSeiten);
    SetWert(QStringLiteral("Titel"), ListenTitel(planTyp));
    // 0=0 is true for each row and so lists all tutors. A given teacher code is bound as a
    // parameter and not pasted into the text.
    const QString l = lehrer.isEmpty() ? QStringLiteral("0=0") : QStringLiteral("L.Kuerzel = :lehrer");
    // Both conditions go in with one arg call, so the inserted texts are not searched for
    // placeholders again. The '%H:%i' of TIME_FORMAT survives, because arg replaces only a %
    // followed by digits.
    erstelle(QString::fromLatin1(kTutorSql).arg(l, PlanTypFilter(planTyp, QStringLiteral("P"), false)), lehrer,
             QStringLiteral("PPTutorReport"));
}

TPPLehrerReport::TPPLehrerReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner)
    : TPPListeReport(db, std::move(inFilter), owner)
{
    Abfrage->addCalcField(QStringLiteral("SchuelerKomplett"));
    Abfrage->addCalcField(QStringLiteral("LehrerKomplett"));
    Abfrage->onCalcFields = [](Dataset& d) {
        d.setValue(QStringLiteral("SchuelerKomplett"),
                   Verbunden({d.value(QStringLiteral("SchuelerVorname")), d.value(QStringLiteral("SchuelerNachname"))}));
        d.setValue(QStringLiteral("LehrerKomplett"), Verbunden({d.value(QStringLiteral("Anrede")), d.value(QStringLiteral("Vorname")),
                                                                d.value(QStringLiteral("Nachname"))}));
    };
}

void TPPLehrerReport::ErstelleListe(const QString& lehrer, int planTyp, bool einzelSeiten)
{
    SetWert(QStringLiteral("EinzelSeiten"), einzelSeiten);
    SetWert(QStringLiteral("Titel"), ListenTitel(planTyp));
    const QString l = lehrer.isEmpty() ? QStringLiteral("0=0") : QStringLiteral("L.Kuerzel = :lehrer");
    // The alias must be PK, the name kLehrerSql gives to pkurse, and the default outer brackets
    // are needed because %2 stands bare in that statement.
    erstelle(QString::fromLatin1(kLehrerSql).arg(l, PlanTypFilter(planTyp, QStringLiteral("PK"))), lehrer,
             QStringLiteral("PPLehrerReport"));
}

TPPTagesListeReport::TPPTagesListeReport(const QSqlDatabase& db, SchuelerFilter inFilter, QObject* owner)
    : TPPListeReport(db, std::move(inFilter), owner)
{
}

void TPPTagesListeReport::ErstelleListe(bool abhaken, int planTyp)
{
    SetWert(QStringLiteral("Abhaken"), abhaken);
    SetWert(QStringLiteral("Titel"), TageslistenTitel(planTyp));
    // The daily statement has no teacher condition, hence the empty name.
    erstelle(QString::fromLatin1(kTagesSql).arg(PlanTypFilter(planTyp, QStringLiteral("P"))), QString(),
             QStringLiteral("PPTagesListeReport"));
}

} // namespace orvik
