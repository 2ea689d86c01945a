/*
 * Brings the rows of a year-group database up to date, with SQL on the connection passed in. The
 * statistics step compares two built-in code tables with the stored ones through abgleichen, which
 * adds missing codes and asks before it overwrites. The other steps are fixed statements. Where
 * they go through execShown, a failure is reported and the step goes on; where they go through
 * exec, the exception reaches the caller. No step records that it has run, so order and repetition
 * are up to the caller.
 */
#include "data/jahrgangkonvertierung.h"

#include "data/usermessages.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

namespace orvik {

namespace {

// Values are bound as p0, p1 and so on, so the SQL must number its parameters in the order of the
// list.
void exec(QSqlDatabase db, const QString& sql, const QVariantList& values = {})
{
    SqlDataset q(db, sql);
    for (int k = 0; k < values.size(); ++k)
        q.setParam(QStringLiteral("p%1").arg(k), values[k]);
    q.execSql();
}

// One statement of a step: its failure is shown and the step goes on.
void execShown(QSqlDatabase db, const QString& sql)
{
    try {
        // Only Exception is turned into a message; other exception types still leave the step.
        exec(db, sql);
    } catch (const Exception& e) {
        userMessages().ShowError(e.message());
    }
}

// Missing codes are added; codes whose stored values differ are updated
// after one question for the whole table (codes already equal ask nothing).
void abgleichen(QSqlDatabase db, const QString& table, const QList<TJahrgangKonvertierung::Eintrag>& rows,
                const QString& tabelle, bool auchBez, const TJahrgangKonvertierung::Frage& frage)
{
    // Points into rows, so the list must outlive this call; both callers pass static lists.
    QList<const TJahrgangKonvertierung::Eintrag*> abweichend;
    for (const auto& r : rows) {
        const QString kuerzel = QString::fromUtf8(r.kuerzel);
        // A table name cannot be bound as a parameter, so it is put into the text. The callers
        // pass fixed names only.
        SqlDataset q(db, QStringLiteral("SELECT Schluessel, Bez FROM `%1` WHERE Kuerzel = :k").arg(table));
        q.setParam(QStringLiteral("k"), kuerzel);
        q.open();
        // Added at once and without a question, so new codes stay even when the later question is
        // answered with No.
        if (q.isEmpty()) {
            exec(db, QStringLiteral("INSERT INTO `%1` (Schluessel, Kuerzel, Bez) VALUES (:p0, :p1, :p2)").arg(table),
                 {r.schluessel, kuerzel, QString::fromUtf8(r.bez)});
            continue;
        }
        const QVariant schluessel = q.field(0).value();
        // A NULL key has to count as different: toInt would turn it into 0, which is the real key
        // of DE and OA. The name counts only with auchBez.
        const bool gleich = !schluessel.isNull() && schluessel.toInt() == r.schluessel
            && (!auchBez || q.field(1).value().toString() == QString::fromUtf8(r.bez));
        if (!gleich)
            abweichend << &r;
    }
    if (abweichend.isEmpty())
        return;
    QStringList kuerzel;
    for (const auto* r : abweichend)
        kuerzel << u'"' + QString::fromUtf8(r->kuerzel) + u'"';
    // With AL and BE differing the text names 2 codes, "AL", "BE"; with AL alone the singular form
    // is used. The count is filled in first, so the following call with two strings replaces %2
    // and %3.
    const QString text = kuerzel.size() == 1
        ? QStringLiteral("Wollen Sie den Bezeichner des Kürzels %1 für die %2 aktualisieren?").arg(kuerzel[0], tabelle)
        : QStringLiteral("Wollen Sie die Bezeichner der %1 Kürzel %2 für die %3 aktualisieren?")
              .arg(kuerzel.size())
              .arg(kuerzel.join(QStringLiteral(", ")), tabelle);
    // Without a callback the answer is No, and differing rows keep their stored values.
    const DlgAntwort a = frage ? frage(text) : DlgAntwort::Nein;
    if (a != DlgAntwort::Ja && a != DlgAntwort::JaAlle)
        return;
    for (const auto* r : abweichend) {
        const QString k = QString::fromUtf8(r->kuerzel);
        if (auchBez)
            exec(db, QStringLiteral("UPDATE `%1` SET schluessel = :p0, bez = :p1 WHERE Kuerzel = :p2").arg(table),
                 {r->schluessel, QString::fromUtf8(r->bez), k});
        else
            exec(db, QStringLiteral("UPDATE `%1` SET schluessel = :p0 WHERE Kuerzel = :p1").arg(table),
                 {r->schluessel, k});
    }
}

} // namespace

const QList<TJahrgangKonvertierung::Eintrag>& TJahrgangKonvertierung::Nationen()
{
    // The names here are used only when a missing nation is inserted, because Statistikschluessel
    // compares nations by key alone.
    static const QList<Eintrag> rows = {
        {121, "AL", "Albanien"}, {0, "DE", "Deutschland"}, {123, "AD", "Andorra"},
        {599, "AU", "Australien/Ozeanien"}, {124, "BE", "Belgien"}, {122, "BA", "Bosnien-Herzegowina"},
        {125, "BG", "Bulgarien"}, {126, "DK", "Dänemark"}, {127, "EE", "Estland"}, {128, "FI", "Finnland"},
        {129, "FR", "Frankreich"}, {134, "GR", "Griechenland"}, {168, "GB", "Großbritannien und Nordirland"},
        {439, "IR", "Iran, Islamische Republik"}, {135, "IE", "Irland"}, {136, "IS", "Island"},
        {137, "IT", "Italien "}, {442, "JP", "Japan"}, {348, "CA", "Kanada"}, {150, "KO", "Kosovo"},
        {130, "HR", "Kroatien"}, {139, "LV", "Lettland"}, {141, "LI", "Liechtenstein"}, {142, "LT", "Litauen"},
        {143, "LU", "Luxemburg"}, {145, "MT", "Malta"}, {252, "MA", "Marokko"}, {144, "MK", "Mazedonien"},
        {146, "MD", "Moldau, Republik"}, {147, "MC", "Monaco"}, {140, "ME", "Montenegro"},
        {148, "NL", "Niederlande"}, {149, "NO", "Norwegen"}, {151, "AT", "Österreich"}, {152, "PL", "Polen"},
        {153, "PT", "Portugal"}, {154, "RO", "Rumänien"}, {160, "RU", "Russische Föderation"},
        {156, "SM", "San Marino"}, {157, "SE", "Schweden"}, {158, "CH", "Schweiz"}, {133, "RS", "Serbien"},
        {155, "SK", "Slowakei"}, {131, "SI", "Slowenien"}, {299, "S1", "sonstige afrikanische Staaten"},
        {399, "S2", "sonstige amerikanische Staaten"}, {499, "S3", "sonstige asiatische Staaten"},
        {199, "S4", "sonstige europäische Staaten"}, {161, "ES", "Spanien"}, {997, "S0", "Staatenlos"},
        {164, "CZ", "Tschechische Republik"}, {285, "TN", "Tunesien"}, {163, "TR", "Türkei"},
        {166, "UA", "Ukraine"}, {165, "HU", "Ungarn"}, {998, "OO", "Ungeklärt / ohne Angabe"},
        {368, "US", "Vereinigte Staaten"}, {432, "VN", "Vietnam"}, {169, "BY", "Weißrussland"},
        {181, "CY", "Zypern"}};
    return rows;
}

const QList<TJahrgangKonvertierung::Eintrag>& TJahrgangKonvertierung::Religionen()
{
    static const QList<Eintrag> rows = {{0, "OA", "keine Angabe"}, {1, "EV", "evangelisch"}, {3, "RK", "katholisch"},
                                        {5, "IS", "islamisch"},    {6, "AL", "alevitisch"},  {7, "SO", "sonstige"},
                                        {8, "OH", "ohne"}};
    return rows;
}

void TJahrgangKonvertierung::Statistikschluessel(QSqlDatabase db, const Frage& frage)
{
    // A nation's name edited in the database survives, while a religion's name is brought back to
    // the list. Each table asks its own question, so No to the first does not skip the second.
    abgleichen(db, QStringLiteral("nationen"), Nationen(), QStringLiteral("Nationentabelle"), false, frage);
    abgleichen(db, QStringLiteral("religionen"), Religionen(), QStringLiteral("Religionstabelle"), true, frage);
}

void TJahrgangKonvertierung::AbgeschlosseneFaecher(QSqlDatabase db)
{
    // Shown before the work starts, because the program may not respond while the statements run.
    userMessages().ShowWarning(
        QString(),
        QStringLiteral("Die abgeschlossenen Fächer dieses Jahrgangs werden jetzt automatisch korrigiert. \r\nDieser "
                       "einmalige Prozess kann je nach Datenmenge und Rechnerkonfiguration sogar minutenlang dauern, "
                       "\r\nso dass das Programm ggf. zwischenzeitlich nicht mehr reagiert.  "
                       "\r\nBitte diesen Prozess dennoch nicht abbrechen.\r\nBitte rufen Sie auch die anderen derzeit "
                       "genutzten Jahrgänge auf, um die Korrektur durchführen zu lassen."));
    // The distinct rows go through a temporary table: with the unique key
    // on these columns a copy beside the old rows would be refused.
    Transaction t(db);
    // Rows without a subject go first, so that they do not reach the copy. A failure here is only
    // shown, and the removal of duplicates still runs.
    execShown(db, QStringLiteral("DELETE FROM abgeschlfaecher WHERE Fach IS NULL OR Fach = ''"));
    // A temporary table lives as long as its connection, so one left from an earlier run would
    // make the CREATE fail. TEMPORARY also matters for the transaction: in MySQL a plain CREATE or
    // DROP TABLE commits implicitly, and the DELETE could then not be undone.
    exec(db, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS tmp_abgeschlfaecher"));
    // DISTINCT looks at all five columns. The same subject and period twice with grade 10 becomes
    // one row, but with grades 10 and 11 both rows stay.
    exec(db, QStringLiteral("CREATE TEMPORARY TABLE tmp_abgeschlfaecher AS SELECT DISTINCT SchuelerNr, Fach, Von, "
                            "Bis, Note FROM abgeschlfaecher"));
    exec(db, QStringLiteral("DELETE FROM abgeschlfaecher"));
    // Only these five columns are written, so any other column of the table takes its default.
    exec(db, QStringLiteral("INSERT INTO abgeschlfaecher (SchuelerNr, Fach, Von, Bis, Note) SELECT SchuelerNr, Fach, "
                            "Von, Bis, Note FROM tmp_abgeschlfaecher"));
    exec(db, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS tmp_abgeschlfaecher"));
    t.commit();
}

void TJahrgangKonvertierung::DauerBildungsgang(QSqlDatabase db)
{
    // NULL and values up to 9 become 13, while 10 and above stay as they are. A second run finds
    // nothing more to change.
    execShown(db, QStringLiteral("UPDATE schueler SET DauerBildungsgang = 13 WHERE DauerBildungsgang IS NULL OR "
                                 "DauerBildungsgang <= 9"));
}

void TJahrgangKonvertierung::Lehrer(QSqlDatabase db)
{
    execShown(db, QStringLiteral("UPDATE lehrer SET Kuerzel = TRIM(Kuerzel)"));
    // The whole value must match, so other forms of address stay. The new value ends in a space as
    // the old one did.
    execShown(db, QStringLiteral("UPDATE lehrer SET Anrede = 'Herr ' WHERE Anrede = 'H. '"));
    execShown(db, QStringLiteral("UPDATE lehrer SET Anrede = 'Frau ' WHERE Anrede = 'F. '"));
}

void TJahrgangKonvertierung::Themen(QSqlDatabase db)
{
    // TRIM keeps NULL as NULL, so empty columns do not turn into empty strings.
    execShown(db, QStringLiteral("UPDATE themen SET Kuerzel = TRIM(Kuerzel), Fach = TRIM(Fach), Kennung = "
                                 "TRIM(Kennung), Sportart = TRIM(Sportart)"));
}

} // namespace orvik
