/*
 * Stores a plan in the database in a fixed sequence: pupils and their pkurse rows are read into
 * memory, old slots are cleared, the tzr rows are replaced, and the placed exams go into pkurse
 * rows that already exist. The plan types share both tables; the first character of TagZeitRaum
 * separates them in tzr, Kennung in pkurse. Changes are sent in groups of rows to keep the number
 * of statements low. No transaction is started here, and a failure halfway would otherwise leave
 * slots cleared but not rewritten.
 */
#include "exams/dm/pprueckschreiber.h"

#include "domain/mapfieldsource.h"
#include "exams/pplan.h"
#include "exams/tagzeitraumtabelle.h"
#include "platform/dataset/boundquery.h"
#include "platform/util/fehlersammler.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QTime>

#include <functional>

namespace orvik {

namespace {

// Both statements built from rows bind four values a row, so a full group has 2000 placeholders.
constexpr int ZeilenJeInsert = 500;
// Pupil numbers in one IN list; together with Kennung a full statement binds 1001 values.
constexpr int WerteJeIn = 1000;

QChar codeZeichen(PPlanTypen typ) { return typ == ptP4 ? QLatin1Char('4') : QLatin1Char('Z'); }

// platzhalter(3) gives "?,?,?". For 0 the result is empty, and IN () is a syntax error in MySQL,
// so callers need at least one value.
QString platzhalter(int n)
{
    QString s;
    s.reserve(2 * n);
    for (int i = 0; i < n; ++i)
        s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

// Clears TagZeitRaum of the rows of the pupils whose Kennung is (or is not) k.
void leereSlots(const QSqlDatabase& db, const QStringList& nummern, int k, bool nurDiese)
{
    // 2500 numbers give three statements with 1000, 1000 and 500 marks; an empty list sends
    // nothing.
    for (qsizetype i = 0; i < nummern.size(); i += WerteJeIn) {
        const QStringList teil = nummern.mid(i, WerteJeIn);
        // k is bound first because its mark stands before the IN list in the text.
        QVariantList binds{k};
        for (const QString& n : teil)
            binds << n;
        execBound(db,
                  QStringLiteral("UPDATE pkurse SET TagZeitRaum = NULL WHERE Kennung %1 ? AND SchuelerNr IN (%2)")
                      .arg(nurDiese ? QStringLiteral("=") : QStringLiteral("<>"), platzhalter(int(teil.size()))),
                  binds);
    }
}

// Rows of one statement collected and sent ZeilenJeInsert at a time; the
// statement text is built from the number of rows.
class Stapel {
public:
    Stapel(const QSqlDatabase& db, std::function<QString(int)> text) : m_db(db), m_text(std::move(text)) {}
    void add(const QVariantList& werte)
    {
        m_binds << werte;
        if (++m_zeilen == ZeilenJeInsert)
            senden();
    }
    // add() sends only full groups, so the owner must call this after the last row; no destructor
    // does it. With 1200 rows, add() sends at 500 and 1000 and this call sends the remaining 200.
    // The early return matters because the statement texts cannot be built for zero rows.
    void senden()
    {
        if (m_zeilen == 0)
            return;
        execBound(m_db, m_text(m_zeilen), m_binds);
        m_binds.clear();
        m_zeilen = 0;
    }

private:
    // Kept by reference, so the connection object must outlive the Stapel.
    const QSqlDatabase& m_db;
    std::function<QString(int)> m_text;
    QVariantList m_binds;
    int m_zeilen = 0;
};

struct Schuelerzeile {
    QString nr;
    QString name;
    bool zugelassen;
    // The two columns that GeltendeVOGOVonSchueler gets through TMapFieldSource.
    QVariantMap felder;
};

} // namespace

QString TPPRueckschreiber::SlotText(PPlanTypen typ, int t, int z, int r)
{
    return codeZeichen(typ) + TTagZeitRaumTabelle::StringCode(t, z, r);
}

void TPPRueckschreiber::SchreibeGrunddaten(const TPPlan& plan, PPlanTypen typ, const QSqlDatabase& db,
                                           TFehlerSammler& fehler)
{
    const bool p4 = typ == ptP4;
    const QString code = codeZeichen(typ);

    QList<Schuelerzeile> schueler;
    {
        // The surrounding block destroys the query, and with it the result set, before the next
        // statement runs on this connection.
        QSqlQuery q = execBound(db, QStringLiteral("SELECT SchuelerNr, VOGO, Zugelassen, Vorname, Nachname FROM schueler"));
        while (q.next()) {
            Schuelerzeile s{q.value(0).toString(), q.value(3).toString() + QLatin1Char(' ') + q.value(4).toString(),
                            q.value(2).toBool(), {}};
            s.felder.insert(QStringLiteral("SchuelerNr"), q.value(0));
            s.felder.insert(QStringLiteral("VOGO"), q.value(1));
            schueler << s;
        }
    }
    QHash<QString, QList<int>> kennungen;  // pkurse rows of each pupil
    {
        QSqlQuery q = execBound(db, QStringLiteral("SELECT SchuelerNr, Kennung FROM pkurse ORDER BY SchuelerNr, Kennung"));
        while (q.next())
            kennungen[q.value(0).toString()] << q.value(1).toInt();
    }

    // 1. the old slots of the plan type
    QStringList nummern2002, nummernAndere;
    for (const Schuelerzeile& s : schueler) {
        // If the regulation cannot be determined, the exception comes before the append, so the
        // pupil lands in neither list and the old slots are not cleared. The handler then reports
        // one error for each pkurse row of the pupil.
        try {
            (GeltendeVOGOVonSchueler(TMapFieldSource(s.felder)) == VOGO2002 ? nummern2002 : nummernAndere) << s.nr;
        } catch (const std::exception&) {
            for (int k : kennungen.value(s.nr))
                fehler.AddFehler({s.nr, s.name,
                                  (k >= 0 && k < PKennungenCount ? QString::fromUtf8(PKennungenKurzText[k])
                                                                 : QString::number(k))
                                      + QStringLiteral(": Fehler beim Löschen des alten Prüfungsplatzes")});
        }
    }
    // The P4 row is the one with PP4 under VOGO2002 and with pkP5 otherwise. For ptP4 just that
    // row is cleared, for the other type the pupil's remaining rows, so writing one plan type
    // leaves the slots of the other alone.
    leereSlots(db, nummern2002, PP4, p4);
    leereSlots(db, nummernAndere, pkP5, p4);

    // 2. + 3. the slot table of the plan type
    execBound(db, QStringLiteral("DELETE FROM tzr WHERE LEFT(TagZeitRaum, 1) = ?"), {code});
    const auto& eintraege = plan.TagZeitRaumTabelle.Eintraege();
    // For n = 2 the text ends its VALUES with (?,?,?,?),(?,?,?,?). A key that already exists gets
    // the new day, time and room instead of raising an error.
    Stapel tzr(db, [](int n) {
        return QStringLiteral("INSERT INTO tzr (TagZeitRaum, Tag, Zeit, Raum) VALUES %1 ON DUPLICATE KEY UPDATE "
                              "Tag = VALUES(Tag), Zeit = VALUES(Zeit), Raum = VALUES(Raum)")
            .arg(QStringList(n, QStringLiteral("(?,?,?,?)")).join(QLatin1Char(',')));
    });
    for (const auto& [schluessel, e] : eintraege) {
        // a cell never edited carries the date-time value 0
        const QDate tag = e->Tag().isValid() ? e->Tag() : QDate(1899, 12, 30);
        // An invalid QTime would become empty text in the row below, hence midnight.
        const QTime zeit = e->Zeit().isValid() ? e->Zeit() : QTime(0, 0);
        // The code character in front assigns the row to its plan type; the DELETE above finds it
        // by that character on the next write. An empty room is stored as NULL.
        tzr.add({code + schluessel, tag, zeit.toString(QStringLiteral("HH:mm:ss")),
                 e->Raum().isEmpty() ? QVariant() : QVariant(e->Raum())});
    }
    tzr.senden();

    // 4. the exams of the admitted pupils, each into the row of its own kind
    Stapel pruefungen(db, [](int n) {
        // The new values form a derived table joined to pkurse, so one statement can give many
        // rows different slots. A UNION takes its column names from the first SELECT, which is why
        // only that one has aliases; n must be at least 1 for werte[0] to exist.
        QStringList werte(n, QStringLiteral("SELECT ?, ?, ?, ?"));
        werte[0] = QStringLiteral("SELECT ? AS nr, ? AS k, ? AS tzr, ? AS arr");
        return QStringLiteral("UPDATE pkurse p JOIN (%1) v ON p.SchuelerNr = v.nr AND p.Kennung = v.k "
                              "SET p.TagZeitRaum = v.tzr, p.PPArretiert = v.arr")
            .arg(werte.join(QStringLiteral(" UNION ALL ")));
    });
    for (const Schuelerzeile& zeile : schueler) {
        // The clearing above did not look at admission, so a pupil skipped here normally ends up
        // without a slot of this plan type.
        if (!zeile.zugelassen && !plan.ForceZugelassen)
            continue;
        const TPPSchueler* s = plan.SucheSchueler(zeile.nr);
        if (!s)
            continue;
        const QList<int> vorhanden = kennungen.value(s->schuelernr);
        for (int art = s->ErsteZaehlArt(); art <= s->LetzteZaehlArt(); ++art) {
            const TPPPruefung* e = s->pruefungen[art];
            if (!e || !e->IstGesetzt())
                continue;
            // The joined UPDATE would simply match nothing for a missing row and report no
            // failure. Checking against the rows read at the start is what brings the exam into
            // the error list.
            if (!vorhanden.contains(art)) {
                fehler.AddFehler({s->schuelernr, s->vorname + QLatin1Char(' ') + s->nachname,
                                  QStringLiteral("Prüfungszeitpunkt konnte nicht eingetragen werden")});
                continue;
            }
            // An exam without a bundle is stored with lock 0.
            pruefungen.add({s->schuelernr, art, SlotText(typ, e->aktpos.t, e->aktpos.z, e->aktpos.r),
                            int(e->verbund && e->verbund->arretiert)});
        }
    }
    pruefungen.senden();
}

} // namespace orvik
