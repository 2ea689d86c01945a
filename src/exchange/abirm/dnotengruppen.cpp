/*
 * Defines the course-group table and fills it from the database. GruppenSql combines three
 * selections, one each for P1 to P3, P4 and P5, and leaves grouping and averaging to the server.
 * BerechneGruppen walks the sorted result, numbers the groups within each subject and posts them
 * one by one. Each post passes the checks that ErzeugeTabelle installed, so that method has to run
 * on the table first.
 */
#include "exchange/abirm/dnotengruppen.h"

#include "data/abiquery.h"
#include "platform/dataset/memorytable.h"

namespace orvik {

EGruppeNichtEindeutig::EGruppeNichtEindeutig()
    : DatasetError(QString::fromUtf8("Die Kombination aus Name und Fach muss eindeutig sein."))
{
}

namespace {

// Runs before a post and compares the current row with the others, ignoring case: "Gruppe 1" in
// "M" collides with "gruppe 1" in "m", but not with "Gruppe 1" in "D".
void pruefeEindeutig(Dataset& t)
{
    const QString name = t.value(QStringLiteral("name")).toString();
    const QString fach = t.value(QStringLiteral("fach")).toString();
    const int iName = t.fieldByName(QStringLiteral("name")).index();
    const int iFach = t.fieldByName(QStringLiteral("fach")).index();
    // recNo() counts from 1, the rows of valueAt() from 0. The loop leaves this row out, otherwise
    // it could collide with itself.
    const int aktuell = t.recNo() - 1;
    for (int row = 0; row < t.recordCount(); ++row) {
        if (row == aktuell)
            continue;
        if (t.valueAt(row, iName).toString().compare(name, Qt::CaseInsensitive) == 0 &&
            t.valueAt(row, iFach).toString().compare(fach, Qt::CaseInsensitive) == 0)
            throw EGruppeNichtEindeutig();
    }
}

// One selection of the union: exam rows `kennungen`, course kind `kennung`,
// the qualification average from `quali`, the exam points from `abi`.
QString auswahl(const QString& kennungen, const QString& kennung, const QString& quali, const QString& abi,
                bool mitArt, bool kennungGruppiert)
{
    const QString p = QStringLiteral("p.");
    // The LEFT JOIN keeps pupils without a matching course; their gruppe is null. A course matches
    // only when its span Von to Bis includes 4. AVG skips nulls, so anz_vorabi and anz_quali
    // report how many values went in. The EXISTS part admits pupils with at least one exam result,
    // oral in P5 or written in P1 to P4. NULLIF yields null for a group without boys or girls
    // instead of dividing by 0. A single arg() call fills in all six texts.
    return QStringLiteral(
               "SELECT p.Fach AS fach, l.Kurs AS gruppe, CAST(%2 AS SIGNED) AS kennung, COUNT(*) AS schueler, "
               "SUM(s.Geschlecht = 'M') AS schueler_m, SUM(s.Geschlecht = 'W') AS schueler_w, "
               "AVG(p.KlausurAbiBed) AS punkte_vorabi, COUNT(p.KlausurAbiBed) AS anz_vorabi, "
               "AVG(%3) AS punkte_quali, COUNT(%3) AS anz_quali, AVG(%4) AS punkte_abi, "
               "SUM(IF(s.Geschlecht = 'M', COALESCE(%4, 0), 0)) / NULLIF(SUM(s.Geschlecht = 'M'), 0) AS punkte_abi_m, "
               "SUM(IF(s.Geschlecht = 'W', COALESCE(%4, 0), 0)) / NULLIF(SUM(s.Geschlecht = 'W'), 0) AS punkte_abi_w "
               "FROM pkurse p JOIN schueler s ON s.SchuelerNr = p.SchuelerNr "
               "LEFT JOIN sld l ON l.SchuelerNr = p.SchuelerNr AND l.Fach = p.Fach "
               "AND (l.Typ = p.KursTyp OR (p.KursTyp = :ktGNiv2 AND l.Typ = :ktGNiv3)) "
               "AND l.Von <= 4 AND l.Bis >= 4 AND l.Funktion IN (:wfNormal, :wfWahlpflichtfach)%5 "
               "WHERE p.Kennung IN (%1) AND EXISTS (SELECT 1 FROM pkurse t WHERE t.SchuelerNr = p.SchuelerNr "
               "AND ((t.Kennung = :pkP5 AND t.Mdl IS NOT NULL) "
               "OR (t.Kennung BETWEEN :pkP1 AND :pkP4 AND t.Klausur IS NOT NULL))) "
               "GROUP BY p.Fach, l.Kurs%6")
        .arg(kennungen, kennung, p + quali, p + abi,
             mitArt ? QStringLiteral(" AND l.Art = :kaNormal") : QString(),
             kennungGruppiert ? QStringLiteral(", p.Kennung") : QString());
}

QVariant punkte(const Dataset& q, const char* spalte)
{
    const QVariant v = q.value(QString::fromLatin1(spalte));
    return v.isNull() ? QVariant() : QVariant(v.toDouble());
}

} // namespace

// Same order as the addField() calls in ErzeugeTabelle; a new column has to be added in both
// places.
const QStringList& TDNotenGruppen::Spalten()
{
    static const QStringList spalten{
        QStringLiteral("gruppe"),        QStringLiteral("name"),          QStringLiteral("fach"),
        QStringLiteral("kurs"),          QStringLiteral("schueler"),      QStringLiteral("schueler_w"),
        QStringLiteral("schueler_m"),    QStringLiteral("punkte_quali"),  QStringLiteral("punkte_vorabi"),
        QStringLiteral("punkte_abi"),    QStringLiteral("punkte_abi_w"),  QStringLiteral("punkte_abi_m")};
    return spalten;
}

bool TDNotenGruppen::IstPunkteSpalte(const QString& spalte) { return spalte.startsWith(QLatin1String("punkte_")); }

void TDNotenGruppen::ErzeugeTabelle(MemoryTable& t)
{
    t.close();
    t.clearFields();
    t.addField(QStringLiteral("gruppe"), QMetaType::QString, 16);
    t.addField(QStringLiteral("name"), QMetaType::QString, 16).setRequired(true);
    Field& fach = t.addField(QStringLiteral("fach"), QMetaType::QString, 2);
    fach.setRequired(true);
    // Blanks count as empty here, so a subject made of two spaces is refused too.
    fach.onValidate = [](Field& f) {
        if (f.value().toString().trimmed().isEmpty())
            throw DatasetError(QStringLiteral("Feld 'Fach' muss einen Wert haben."));
    };
    Field& kurs = t.addField(QStringLiteral("kurs"), QMetaType::QString, 10);
    kurs.setRequired(true);
    // Compared exactly, case included, with the texts KennungToKurs returns; a new course kind has
    // to be added in both.
    kurs.onValidate = [](Field& f) {
        const QString k = f.value().toString();
        if (k != QLatin1String(KursP1bisP3) && k != QLatin1String("P4") && k != QLatin1String("P5"))
            throw DatasetError(QStringLiteral("Als Kursart sind nur P1/P2/P3, P4 oder P5 erlaubt."));
    };
    // Only the total is required; the counts of girls and boys may stay empty.
    for (const char* n : {"schueler", "schueler_w", "schueler_m"}) {
        Field& f = t.addField(QString::fromLatin1(n), QMetaType::Int);
        f.setRange(0, 9999);
        f.setRequired(QLatin1String(n) == QLatin1String("schueler"));
    }
    for (const char* n : {"punkte_quali", "punkte_vorabi", "punkte_abi", "punkte_abi_w", "punkte_abi_m"}) {
        Field& f = t.addField(QString::fromLatin1(n), QMetaType::Double);
        f.setRange(0, 15);
        f.setDisplayFormat(QStringLiteral("0.0"));
    }
    // Fires on every post, so rows typed in, computed or loaded from a file all meet the same
    // uniqueness rule.
    t.beforePost = pruefeEindeutig;
    t.open();
}

QString TDNotenGruppen::KennungToKurs(int kennung)
{
    switch (kennung) {
    case 6:
    case 7:
    case 8:
        return QString::fromLatin1(KursP1bisP3);
    case 9:
        return QStringLiteral("P4");
    default:
        return QStringLiteral("P5");
    }
}

QString TDNotenGruppen::GruppenSql()
{
    // P1 to P3 share one selection, so their exam rows fall into one group per subject and course
    // and carry the code of P1. Only P4 and P5 restrict the course by Art, and P5 averages the
    // oral result and SemDurchschnitt instead of the written columns. The final ORDER BY sorts the
    // whole union and keeps the groups of a subject adjacent, which the numbering in
    // BerechneGruppen relies on.
    return auswahl(QStringLiteral(":pkP1, :pkP2, :pkP3"), QStringLiteral(":pkP1"), QStringLiteral("KlausurDurchschnitt"),
                   QStringLiteral("Klausur"), false, false) +
           QStringLiteral(" UNION ALL ") +
           auswahl(QStringLiteral(":pkP4"), QStringLiteral(":pkP4"), QStringLiteral("KlausurDurchschnitt"),
                   QStringLiteral("Klausur"), true, true) +
           QStringLiteral(" UNION ALL ") +
           auswahl(QStringLiteral(":pkP5"), QStringLiteral(":pkP5"), QStringLiteral("SemDurchschnitt"),
                   QStringLiteral("Mdl"), true, false) +
           QStringLiteral(" ORDER BY fach, kennung, gruppe");
}

void TDNotenGruppen::BerechneGruppen(const QSqlDatabase& db, MemoryTable& t)
{
    t.disableControls();
    struct Freigabe {
        MemoryTable& t;
        ~Freigabe() { t.enableControls(); }
    } freigabe{t};
    t.emptyTable();
    TAbiQuery q(db, GruppenSql());
    q.open();
    QString letztesFach;
    int nummer = 0;
    for (q.first(); !q.eof(); q.next()) {
        const QString fach = q.value(QStringLiteral("fach")).toString();
        // Restarts at 1 with each new subject: rows for D, D, M become "Gruppe 1", "Gruppe 2",
        // "Gruppe 1". Case is ignored as in pruefeEindeutig, so the generated names stay unique
        // within a subject.
        nummer = fach.compare(letztesFach, Qt::CaseInsensitive) == 0 && nummer > 0 ? nummer + 1 : 1;
        letztesFach = fach;
        const int schueler = q.value(QStringLiteral("schueler")).toInt();
        t.append();
        try {
            t.setValue(QStringLiteral("gruppe"), q.value(QStringLiteral("gruppe")));
            t.setValue(QStringLiteral("name"), QStringLiteral("Gruppe %1").arg(nummer));
            t.setValue(QStringLiteral("fach"), fach);
            t.setValue(QStringLiteral("kurs"), KennungToKurs(q.value(QStringLiteral("kennung")).toInt()));
            t.setValue(QStringLiteral("schueler"), schueler);
            t.setValue(QStringLiteral("schueler_w"), q.value(QStringLiteral("schueler_w")).toInt());
            t.setValue(QStringLiteral("schueler_m"), q.value(QStringLiteral("schueler_m")).toInt());
            // An average is stored only when every pupil of the group has a value: with 12 pupils
            // and 11 values the column stays unassigned. The same holds for punkte_quali below.
            if (q.value(QStringLiteral("anz_vorabi")).toInt() == schueler)
                t.setValue(QStringLiteral("punkte_vorabi"), punkte(q, "punkte_vorabi"));
            if (q.value(QStringLiteral("anz_quali")).toInt() == schueler)
                t.setValue(QStringLiteral("punkte_quali"), punkte(q, "punkte_quali"));
            // Unlike the two averages above, a null becomes 0 here, for instance punkte_abi_m in a
            // group without boys.
            for (const char* n : {"punkte_abi", "punkte_abi_w", "punkte_abi_m"}) {
                const QVariant v = punkte(q, n);
                t.setValue(QString::fromLatin1(n), v.isNull() ? 0.0 : v.toDouble());
            }
            t.post();
        } catch (...) {
            // Takes back the unfinished row and ends the whole computation; rows posted before it
            // stay in the table.
            t.cancel();
            throw;
        }
    }
    q.close();
    t.first();
}

} // namespace orvik
