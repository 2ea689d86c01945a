/*
 * Recomputes the SortKey column of a fixed list of tables from the subject catalogue. Ausfuehren
 * loads the catalogue once, then passes each table to tabelle, which reads its rows, forms the new
 * keys and collects those that differ; schreiben sends these in batches. The exam-group keys found
 * in pgr are kept in m_pgrKeys for mfp, so the table order matters. Rows without a usable subject
 * or group end up in m_fehler, which FehlerMelden passes on afterwards.
 */
#include "data/sortkeyangleichung.h"

#include "domain/abitypes.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/transaction.h"
#include "platform/util/fehlersammler.h"

#include <QSqlRecord>

namespace orvik {

namespace {

// Limits the size of one UPDATE: for sld, with two key columns and the new key, 200 rows bind 600
// values.
constexpr int BatchZeilen = 200;

// Decides how a row's key is formed. Kurs and Wahl use the same function but find the
// advanced-course flag in different columns; Mfp computes nothing and takes the key of its group.
enum class Form { Kurs, Wahl, Pgr, Mfp, Fach };

struct TabellenDef {
    const char* name;
    const char* schluessel; // primary key, ";"-separated
    const char* spalten;    // further columns read
    Form form;
};

// The run follows this order. pgr must stay before mfp, whose rows look up keys that only the pgr
// pass collects.
const TabellenDef Defs[] = {
    {"kurse", "Kuerzel", "Fach;Leistungskurs;Art;Elfer", Form::Kurs},
    {"sld", "SchuelerNr;ID", "Fach;Typ;Art;Elfer", Form::Wahl},
    {"pgr", "Kuerzel", "Fach;Leistungskurs", Form::Pgr},
    {"mfp", "ID", "Pruefungsgruppe", Form::Mfp},
    {"valenzen", "KursID;Fach;Anfang", "", Form::Fach},
    {"themen", "Kuerzel", "Fach", Form::Fach},
    {"leistg11", "ID", "Fach", Form::Fach},
    {"leistvorkurse", "ID", "Fach", Form::Fach},
    {"leistg11lehrer", "Klasse;Fach", "", Form::Fach},
    {"leistvorkurselehrer", "Klasse;Fach", "", Form::Fach},
    {"belfaecher", "SchuelerNr;Fach", "", Form::Fach},
};

const TabellenDef& def(const QString& name)
{
    for (const TabellenDef& d : Defs)
        if (name == QLatin1String(d.name))
            return d;
    // Not reached in the run, since tabelle gets its names from Tabellen(), which is built from
    // Defs itself.
    return Defs[0];
}

QStringList teile(const char* s)
{
    // Skipping empty parts turns "" into an empty list; otherwise the SELECT would ask for a
    // column without a name.
    return QString::fromLatin1(s).split(u';', Qt::SkipEmptyParts);
}

QString quoted(const QString& ident)
{
    return u'`' + ident + u'`';
}

} // namespace

const QStringList& TSortKeyAngleichung::Tabellen()
{
    static const QStringList t = [] {
        QStringList l;
        for (const TabellenDef& d : Defs)
            l << QString::fromLatin1(d.name);
        return l;
    }();
    return t;
}

TSortKeyAngleichung::TSortKeyAngleichung(QSqlDatabase db) : m_db(std::move(db)) {}

QHash<QString, TFachPosition> TSortKeyAngleichung::LeseFaecher(const QSqlDatabase& db)
{
    QHash<QString, TFachPosition> out;
    QSqlQuery q = execBound(db, QStringLiteral("SELECT Kuerzel, Aufgabenfeld, ZeugnisPos FROM faecher"));
    while (q.next())
        out.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toInt()});
    return out;
}

bool TSortKeyAngleichung::fachPos(const QString& fach, TFachPosition& pos) const
{
    // The lookup is exact, so a subject code that differs in case counts as missing; pos is then
    // left untouched.
    auto it = m_faecher.constFind(fach);
    if (it == m_faecher.constEnd())
        return false;
    pos = *it;
    return true;
}

void TSortKeyAngleichung::Ausfuehren(TFortschritt* fortschritt)
{
    // Results of an earlier run are dropped, so the same object can run again.
    m_fehler.clear();
    m_pgrKeys.clear();
    m_geaendert = 0;
    // Opened before the catalogue is read and committed after the last table; an exception on the
    // way skips the commit.
    Transaction tx(m_db);
    m_faecher = LeseFaecher(m_db);
    if (fortschritt)
        fortschritt->start(int(Tabellen().size()));
    for (const QString& t : Tabellen()) {
        if (fortschritt)
            fortschritt->setInfo(t);
        tabelle(t);
        if (fortschritt)
            fortschritt->step();
    }
    tx.commit();
}

void TSortKeyAngleichung::tabelle(const QString& name)
{
    const TabellenDef& d = def(name);
    const QStringList keys = teile(d.schluessel);
    QStringList cols = keys;
    for (const QString& c : teile(d.spalten))
        if (!cols.contains(c))
            cols << c;
    QStringList select;
    for (const QString& c : cols)
        select << quoted(c);
    select << QStringLiteral("`SortKey`");
    QSqlQuery q = execBound(m_db, QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), quoted(name)));
    const QSqlRecord rec = q.record();
    auto v = [&](const char* c) { return q.value(rec.indexOf(QString::fromLatin1(c))); };
    // Changed rows are only collected here and written once the result has been read to its end.
    QList<Zeile> geaendert;
    while (q.next()) {
        QVariantList schluessel;
        for (const QString& k : keys)
            schluessel << q.value(rec.indexOf(k));
        const QString alt = v("SortKey").toString();
        QString neu;
        bool ok = true;
        if (d.form == Form::Mfp) {
            const QString gruppe = v("Pruefungsgruppe").toString();
            auto it = m_pgrKeys.constFind(gruppe);
            // A group without a pgr row is an error, and the mfp row keeps its key.
            ok = it != m_pgrKeys.constEnd();
            if (ok)
                neu = *it;
            else
                m_fehler.append({name, schluessel.value(0).toString(),
                                 QStringLiteral("Prüfungsgruppe \"%1\" ist nicht vorhanden.").arg(gruppe)});
        } else {
            const QString fach = v("Fach").toString();
            TFachPosition p;
            ok = fachPos(fach, p);
            if (!ok) {
                QStringList zeile;
                for (const QVariant& s : schluessel)
                    zeile << s.toString();
                m_fehler.append({name, zeile.join(QStringLiteral(", ")),
                                 QStringLiteral("Fach \"%1\" ist nicht im Fächer-Katalog.").arg(fach)});
            } else if (d.form == Form::Kurs || d.form == Form::Wahl) {
                // In sld the flag is derived from Typ; a null Typ is tested first and counts as no
                // advanced course.
                const bool lk = d.form == Form::Kurs ? v("Leistungskurs").toBool() : (!v("Typ").isNull() && v("Typ").toInt() == ktLK);
                neu = SemesterKennungLang(v("Elfer").toBool(), v("Art").toInt(), p.aufgabenfeld, lk, fach, p.zeugnisPos);
            } else if (d.form == Form::Pgr) {
                neu = SemesterKennung(p.aufgabenfeld, p.zeugnisPos, fach, v("Leistungskurs").toBool());
            } else {
                neu = SemesterKennungKurz(p.aufgabenfeld, p.zeugnisPos, fach);
            }
        }
        // Every pgr row is entered, changed or not. One whose subject is missing passes on its old
        // key, so its mfp rows follow the stored value and are not listed as errors.
        if (d.form == Form::Pgr)
            m_pgrKeys.insert(schluessel.value(0).toString(), ok ? neu : alt);
        // A null SortKey reads as an empty text, so an empty new key would look unchanged; the
        // null test makes sure it is written.
        if (ok && (neu != alt || v("SortKey").isNull()))
            geaendert.append({schluessel, neu});
    }
    schreiben(name, keys, geaendert);
}

void TSortKeyAngleichung::schreiben(const QString& tabelle, const QStringList& schluesselSpalten, const QList<Zeile>& zeilen)
{
    // 450 rows give the batches 0 to 199, 200 to 399 and 400 to 449; without changed rows no
    // statement is sent.
    for (qsizetype start = 0; start < zeilen.size(); start += BatchZeilen) {
        const qsizetype ende = std::min<qsizetype>(zeilen.size(), start + BatchZeilen);
        QStringList werte;
        QVariantList binds;
        for (qsizetype i = start; i < ende; ++i) {
            QStringList platz;
            for (int k = 0; k < schluesselSpalten.size(); ++k) {
                // In a UNION the first SELECT names the columns, so only the first row carries
                // aliases. Two rows of sld become SELECT ? AS k0, ? AS k1, ? AS s UNION ALL SELECT
                // ?, ?, ?.
                platz << (i == start ? QStringLiteral("? AS k%1").arg(k) : QStringLiteral("?"));
                binds << zeilen[i].schluessel.value(k);
            }
            platz << (i == start ? QStringLiteral("? AS s") : QStringLiteral("?"));
            // The values are bound by position, so the new key must follow the key columns just as
            // its placeholder does.
            binds << zeilen[i].neu;
            werte << QStringLiteral("SELECT ") + platz.join(QStringLiteral(", "));
        }
        QStringList on;
        // All key columns take part in the join; with only part of the key, a new value would
        // reach other rows as well.
        for (int k = 0; k < schluesselSpalten.size(); ++k)
            on << QStringLiteral("t.%1 = v.k%2").arg(quoted(schluesselSpalten[k])).arg(k);
        const QString sql = QStringLiteral("UPDATE %1 AS t JOIN (%2) AS v ON %3 SET t.SortKey = v.s")
                                .arg(quoted(tabelle), werte.join(QStringLiteral(" UNION ALL ")), on.join(QStringLiteral(" AND ")));
        execBound(m_db, sql, binds);
        // Counts the rows sent, not what the server reports as affected.
        m_geaendert += int(ende - start);
    }
}

void TSortKeyAngleichung::FehlerMelden(TFehlerSammler& bericht) const
{
    // The three columns match the three texts of each entry in m_fehler.
    bericht.NewBericht(QStringLiteral("Angleichung der Kurs-Sortierung"),
                       {QStringLiteral("Tabelle"), QStringLiteral("Datensatz"), QStringLiteral("Fehler")});
    for (const QStringList& z : m_fehler)
        bericht.AddFehler(z);
    bericht.AktiviereBeiFehler();
}

} // namespace orvik
