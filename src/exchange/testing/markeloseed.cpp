/*
 * Seeds a year-group database with generated teachers, courses, pupils and marks, writes one
 * teacher's grade file from it row by row, and turns a grade file into text lines. The three
 * functions form a chain: markeloSeed() fills the tables, markeloReferenzExport() reads them and
 * writes the file, and markeloDateiInhalt() opens such a file with its password and lists the
 * rows. markeloSeed() reports a failure as text, while the other two let exceptions through.
 */
#include "exchange/testing/markeloseed.h"

#include "platform/dataset/boundquery.h"
#include "platform/dataset/datasetexception.h"
#include "platform/gradefile/gradefile.h"
#include "platform/gradefile/gradefileschema.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include <random>

namespace orvik::testing {

namespace {

// Values of a multi-row INSERT in chunks of `chunk` rows.
void insertMany(const QSqlDatabase& db, const QString& head, int columns, const QList<QVariantList>& rows)
{
    // Limits the placeholders per statement: the widest table here has 10 columns, so one INSERT
    // binds at most 2000 values. 450 rows go out as 200, 200 and 50; an empty list sends nothing.
    const int chunk = 200;
    QString one = QStringLiteral("(") + QStringList(columns, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    for (int start = 0; start < rows.size(); start += chunk) {
        const int n = std::min<int>(chunk, int(rows.size()) - start);
        QVariantList binds;
        for (int i = 0; i < n; ++i)
            binds += rows[start + i];
        // The binds are the rows laid end to end, so a row must hold as many values as there are
        // columns, in the order named in head.
        execBound(db, head + QStringList(n, one).join(QLatin1Char(',')), binds);
    }
}

} // namespace

// Expects a faecher table that is already filled, and at least one teacher, since teacher numbers
// are drawn as a remainder by lehrer. It opens no transaction itself, so whether earlier rows stay
// after an error is up to the caller.
QString markeloSeed(const QSqlDatabase& db, int schueler, int kurszeilen, int lehrer, unsigned seed)
{
    try {
        // The standard fixes the output of mt19937, and taking remainders avoids the library's
        // distributions, whose results may differ between implementations.
        std::mt19937 rnd(seed);
        QStringList faecher;
        // Sorted, because the code below refers to subjects by their position in this list.
        QSqlQuery f = execBound(db, QStringLiteral("SELECT Kuerzel FROM faecher ORDER BY Kuerzel LIMIT 12"));
        while (f.next())
            faecher << f.value(0).toString();
        // The class teaching below indexes the first four subjects directly.
        if (faecher.size() < 4)
            return QStringLiteral("zu wenige Fächer");
        QList<QVariantList> rows;
        for (int t = 1; t <= lehrer; ++t)
            rows << QVariantList{QStringLiteral("T%1").arg(t, 3, 10, QLatin1Char('0')), QStringLiteral("Lehrkraft %1").arg(t), QStringLiteral("W")};
        insertMany(db, QStringLiteral("INSERT INTO lehrer (Kuerzel, Nachname, Geschlecht) VALUES "), 3, rows);
        rows.clear();
        const int kurse = 2 * lehrer;
        // Course k takes subject k modulo the list size and teacher k / 2 + 1. With 12 subjects,
        // course 13 is sk013 in the second subject, taught by T007, with ID 9013.
        for (int k = 0; k < kurse; ++k)
            rows << QVariantList{QStringLiteral("sk%1").arg(k, 3, 10, QLatin1Char('0')), faecher[k % faecher.size()],
                                 QStringLiteral("T%1").arg(k / 2 + 1, 3, 10, QLatin1Char('0')), 9000 + k};
        insertMany(db, QStringLiteral("INSERT INTO kurse (Kuerzel, Fach, Lehrer, ID) VALUES "), 4, rows);
        rows.clear();
        const QStringList klassen{QStringLiteral("S11a"), QStringLiteral("S11b"), QStringLiteral("S11c"), QStringLiteral("S11d"),
                                  QStringLiteral("S11e"), QStringLiteral("S11f"), QStringLiteral("S11g"), QStringLiteral("S11h"),
                                  QStringLiteral("S11i"), QStringLiteral("S11j")};
        auto teacher = [&] { return QStringLiteral("T%1").arg(int(rnd() % unsigned(lehrer)) + 1, 3, 10, QLatin1Char('0')); };
        QList<QVariantList> kl, vk;
        for (const QString& k : klassen)
            for (int i = 0; i < 4; ++i) {
                // The braces evaluate left to right, so the draws happen in a fixed order. About
                // one row in three gets a second teacher, who may be the same as the first.
                kl << QVariantList{k, faecher[i], teacher(), (rnd() % 3 == 0) ? QVariant(teacher()) : QVariant()};
                vk << QVariantList{k, faecher[i], teacher(), QVariant()};
            }
        insertMany(db, QStringLiteral("INSERT INTO leistg11lehrer (Klasse, Fach, Lehrer1, Lehrer2) VALUES "), 4, kl);
        insertMany(db, QStringLiteral("INSERT INTO leistvorkurselehrer (Klasse, Fach, Lehrer1, Lehrer2) VALUES "), 4, vk);
        QList<QVariantList> sld, l11, lvk;
        // Marks from lo to hi, both included; about one in five is null. A null costs one draw, a
        // mark two.
        auto grade = [&](int lo, int hi) { return rnd() % 5 == 0 ? QVariant() : QVariant(lo + int(rnd() % unsigned(hi - lo + 1))); };
        for (int s = 1; s <= schueler; ++s) {
            const QString nr = QStringLiteral("S%1").arg(s, 4, 10, QLatin1Char('0'));
            const QString klasse = klassen[s % klassen.size()];
            rows << QVariantList{nr, QStringLiteral("Nachname%1").arg(s), QStringLiteral("Vorname%1").arg(s),
                                 s % 2 ? QStringLiteral("M") : QStringLiteral("W"), klasse, klasse};
            for (int r = 0; r < kurszeilen; ++r) {
                const int k = int(rnd() % unsigned(kurse));
                const int von = 1 + int(rnd() % 4);
                // The end lies between von and 4: from von 3 the remainder by 2 gives 3 or 4, and
                // from von 4 it gives 4.
                const int bis = von + int(rnd() % unsigned(5 - von));
                // The subject formula is the one used for the courses, so the row's subject is
                // that of its course. A pupil can draw the same course twice.
                sld << QVariantList{nr, faecher[k % faecher.size()], QStringLiteral("sk%1").arg(k, 3, 10, QLatin1Char('0')),
                                    von, bis, int(rnd() % 2), grade(0, 15), grade(0, 15), grade(0, 15), grade(0, 15)};
            }
            // Subjects come from the first four, the ones that were given class teachers. The two
            // rows may share a subject.
            for (int i = 0; i < 2; ++i)
                l11 << QVariantList{nr, faecher[int(rnd() % 4)], 1, 2, grade(0, 15), grade(0, 15)};
            lvk << QVariantList{nr, faecher[int(rnd() % 4)], 1, 2, grade(1, 6), grade(1, 6)};
        }
        insertMany(db, QStringLiteral("INSERT INTO schueler (SchuelerNr, Nachname, Vorname, Geschlecht, Klasse11, KlasseVorkurs) VALUES "),
                   6, rows);
        insertMany(db, QStringLiteral("INSERT INTO sld (SchuelerNr, Fach, Kurs, Von, Bis, Elfer, Leistung1, Leistung2, "
                                      "Leistung3, Leistung4) VALUES "),
                   10, sld);
        insertMany(db, QStringLiteral("INSERT INTO leistg11 (SchuelerNr, Fach, Von, Bis, Leistung1, Leistung2) VALUES "), 6, l11);
        insertMany(db, QStringLiteral("INSERT INTO leistvorkurse (SchuelerNr, Fach, Von, Bis, Leistung1, Leistung2) VALUES "), 6, lvk);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

void markeloReferenzExport(const QSqlDatabase& db, const QString& lehrer, const QString& path, const QString& password)
{
    GradeFile file;
    file.setDatabase(path);
    file.setKey(password);
    file.setCreateMissing(true);
    file.connect();
    file.runCreateScript();
    // the local time of the column defaults
    auto local = [](const QVariant& epoch) {
        // Null stays null; otherwise epoch seconds become text in the machine's time zone.
        return epoch.isNull() ? QVariant()
                              : QVariant(QDateTime::fromSecsSinceEpoch(epoch.toLongLong(), Qt::LocalTime)
                                             .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    };
    QSqlQuery p = execBound(db, QStringLiteral("SELECT SchuelerNr, Nachname, Vorname, Geschlecht, Klasse11, KlasseVorkurs "
                                               "FROM schueler ORDER BY SchuelerNr"));
    while (p.next()) {
        const QString nr = p.value(0).toString();
        // every pupil of the year group
        file.exec(QStringLiteral("INSERT INTO schueler (SchuelerNr, Nachname, Vorname, Geschlecht) VALUES (?,?,?,?)"),
                  {nr, p.value(1), p.value(2), p.value(3)});
        QSqlQuery s = execBound(db,
                                QStringLiteral("SELECT SchuelerNr, ID, SortKey, Fach, Von, Bis, Kurs, Elfer, Leistung1, "
                                               "Leistung2, Leistung3, Leistung4, Eingebracht1, Eingebracht2, Eingebracht3, "
                                               "Eingebracht4, UNIX_TIMESTAMP(lastmodified) FROM sld WHERE SchuelerNr = ? AND "
                                               "Kurs IN (SELECT Kuerzel FROM kurse WHERE Lehrer = ?)"),
                                {nr, lehrer});
        while (s.next()) {
            // lastmodified is left to its default: the time of writing
            QVariantList v;
            // Stops before index 16, the timestamp, so the 16 values match the 16 placeholders.
            for (int i = 0; i < 16; ++i)
                v << s.value(i);
            file.exec(QStringLiteral("INSERT INTO sld (SchuelerNr, ID, SortKey, Fach, Von, Bis, Kurs, Elfer, Leistung1, "
                                     "Leistung2, Leistung3, Leistung4, Eingebracht1, Eingebracht2, Eingebracht3, "
                                     "Eingebracht4) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                      v);
        }
        // What differs between the two mark tables; klasse is the index in p of the class column,
        // 4 for Klasse11 and 5 for KlasseVorkurs.
        const struct {
            const char* table;
            const char* lehrerTable;
            const char* extra;
            int klasse;
        } klassen[] = {{"leistg11", "leistg11lehrer", "", 4}, {"leistvorkurse", "leistvorkurselehrer", ", wiederholung, fachart, abschluss", 5}};
        for (const auto& k : klassen) {
            // One column list serves both the SELECT and the INSERT, so values and columns stay in
            // step.
            const QString cols = QStringLiteral("SchuelerNr, ID, Fach, SortKey, Von, Bis, Leistung1, Leistung2") + QLatin1String(k.extra);
            // These rows name no course, so the teacher is matched through the pupil's class and
            // the subject, as first or second teacher. A null class matches nothing.
            QSqlQuery l = execBound(db,
                                    QStringLiteral("SELECT %1, UNIX_TIMESTAMP(lastmodified) FROM %2 WHERE SchuelerNr = ? AND Fach IN "
                                                   "(SELECT Fach FROM %3 WHERE Klasse = ? AND (Lehrer1 = ? OR Lehrer2 = ?))")
                                        .arg(cols, QLatin1String(k.table), QLatin1String(k.lehrerTable)),
                                    {nr, p.value(k.klasse), lehrer, lehrer});
            while (l.next()) {
                QVariantList v;
                // Counts the timestamp: 8 + 1 = 9 for leistg11 and 11 + 1 = 12 for leistvorkurse.
                // It is also the number of placeholders, as lastmodified is written here too.
                const int n = l.record().count();
                for (int i = 0; i < n - 1; ++i)
                    v << l.value(i);
                v << local(l.value(n - 1));
                file.exec(QStringLiteral("INSERT INTO %1 (%2, lastmodified) VALUES (%3)")
                              .arg(QLatin1String(k.table), cols, QStringList(n, QStringLiteral("?")).join(QLatin1Char(','))),
                          v);
            }
        }
    }
}

QStringList markeloDateiInhalt(const QString& path, const QString& password)
{
    GradeFile file;
    file.setDatabase(path);
    file.setKey(password);
    file.connect();
    QStringList out;
    for (const QString& t : GradeFileTables()) {
        auto q = file.prepare(QStringLiteral("SELECT * FROM %1").arg(t));
        QStringList rows;
        while (q->next()) {
            QStringList cells;
            // lastmodified is left out for schueler and sld but kept for other tables, since the
            // export copies it for leistg11 and leistvorkurse. Null shows as NULL, so it differs
            // from an empty text.
            for (int i = 0; i < q->columnCount(); ++i)
                // the time of writing differs from file to file
                if (q->columnName(i) != QLatin1String("lastmodified")
                    || (t != QLatin1String("schueler") && t != QLatin1String("sld")))
                    cells << (q->value(i).isNull() ? QStringLiteral("NULL") : q->value(i).toString());
            rows << cells.join(QLatin1Char('|'));
        }
        // Sorting makes the result independent of the order in which the rows were written.
        rows.sort();
        // The count line comes before the rows, so an empty table still shows up, for example as
        // sld:0.
        out << t + QLatin1Char(':') + QString::number(rows.size());
        out += rows;
    }
    return out;
}

} // namespace orvik::testing
