/*
 * Fills a KolViS database with a large, repeatable amount of school-year data. Rows are buffered
 * per table and sent as multi-row INSERT statements, which saves a round trip per row. An SQL
 * error does not interrupt the generation: it stays in the buffer object of its table and is
 * looked at only at the end, after the remaining rows have been sent.
 */
#include "kolvisexportseed.h"

#include "platform/image/jpegcodec.h"
#include "platform/image/rgbimage.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <random>

namespace orvik::testing {

namespace {

// Rows of bound values, sent some hundred at a time.
class TZeilen {
public:
    // kopf is the INSERT up to its column list, and spalten must equal both the columns named
    // there and the values passed to each add, since the placeholders are built from it.
    TZeilen(QSqlDatabase db, QString kopf, int spalten) : m_db(std::move(db)), m_kopf(std::move(kopf)), m_spalten(spalten) {}
    // Appends the values flat, without row boundaries. A full batch goes out by itself; for the 13
    // columns of belegung that is 250 * 13 = 3250 bound values.
    void add(const QVariantList& werte)
    {
        m_werte << werte;
        if (++m_anzahl == 250)
            senden();
    }
    // Does nothing without waiting rows, as an INSERT with an empty VALUES list would be invalid.
    // After an error nothing more is sent, so fehler keeps the text of the first failure.
    void senden()
    {
        if (m_anzahl == 0 || !fehler.isEmpty())
            return;
        // With 4 columns and 2 rows the statement ends in VALUES (?,?,?,?),(?,?,?,?).
        const QString zeile = QStringLiteral("(") + QStringList(m_spalten, QStringLiteral("?")).join(QLatin1Char(',')) + QStringLiteral(")");
        QSqlQuery q(m_db);
        q.prepare(m_kopf + QStringLiteral(" VALUES ") + QStringList(m_anzahl, zeile).join(QLatin1Char(',')));
        for (const QVariant& v : std::as_const(m_werte))
            q.addBindValue(v);
        if (!q.exec())
            fehler = q.lastError().text();
        m_werte.clear();
        m_anzahl = 0;
    }
    QString fehler;

private:
    QSqlDatabase m_db;
    QString m_kopf;
    int m_spalten;
    QVariantList m_werte;
    int m_anzahl = 0;
};

const char* const kFaecher[] = {"Deutsch", "Englisch", "Französisch", "Latein", "Mathematik", "Biologie",
                                "Chemie", "Physik", "Geschichte", "Erdkunde", "Musik", "Sport"};

} // namespace

QString SeedKolvisSchuljahre(QSqlDatabase db, int schueler, unsigned seed)
{
    // The picks are drawn inside braced lists, which C++ evaluates from left to right, so a seed
    // gives the same rows again. Adding or moving a pick changes the values that follow it.
    std::mt19937 rng(seed);
    const auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    TZeilen faecher(db, QStringLiteral("INSERT INTO fach (Id, Bezeichnung, Kennzahl, Kategorie)"), 4);
    for (int f = 0; f < 12; ++f)
        faecher.add({9500 + f, QString::fromUtf8(kFaecher[f]), QStringLiteral("F%1").arg(f), f >= 1 && f <= 3 ? 1 : 0});
    // Subjects and school form go out at once, before the rows that refer to their ids 9500 to
    // 9511 and 9600.
    faecher.senden();
    TZeilen formen(db, QStringLiteral("INSERT INTO schulform (Id, Bezeichnung, Kennzahl, Kuerzel)"), 4);
    formen.add({9600, QStringLiteral("Gymnasium"), 7, QStringLiteral("GY")});
    formen.senden();
    TZeilen bilder(db, QStringLiteral("INSERT INTO bild (Id, Data)"), 2);
    TZeilen jahre(db, QStringLiteral("INSERT INTO jahrgangsdaten (Id, SchuelerId, Jahrgangsstufe, Schulname, Gruppenbezeichnung, "
                                     "Schulform, EndDatum, Status, Klassensprecher, LehrmittelausleiheId, FoerderungId)"),
                  11);
    TZeilen belegungen(db, QStringLiteral("INSERT INTO belegung (Id, JahrgangsdatenId, Von, Bis, Art, BewertungsArt1, "
                                          "BewertungsWert1, BewertungsArt2, BewertungsWert2, FremdsprachenTyp, Niveau, FachId, "
                                          "KursBezeichnung)"),
                      13);
    const QByteArray foto = EncodeJpeg(RgbImage(24, 32), 70);
    int jahrId = 500000;
    int belegungId = 600000;
    for (int s = 1; s <= schueler; ++s) {
        if (s % 3 == 0)
            bilder.add({s, foto});
        for (int stufe = 5; stufe <= 10; ++stufe) {
            const int jahr = jahrId++;
            // Year 5 ends on 2019-07-01 and year 10 on 2024-07-01. About one record in eight has a
            // class speaker.
            jahre.add({jahr, s, stufe, QStringLiteral("Gymnasium am Wall"), QStringLiteral("%1%2").arg(stufe).arg(QChar(u'a' + pick(3))),
                       9600, QDate(2014 + stufe, 7, 1), pick(3), pick(8) == 0 ? 1 : 0, pick(2) ? 504 : 500, 300});
            for (int b = 0; b < 12; ++b) {
                // Englisch (b = 1) has type 1 in each year, Französisch (b = 2) type 2 from year 6
                // on, the others 0.
                const int typ = b == 1 ? 1 : (b == 2 && stufe >= 6) ? 2 : 0;
                belegungen.add({belegungId++, jahr, 1, 2, pick(3), 1, 1 + pick(6), 1, 1 + pick(6), typ, pick(2),
                                9500 + b, QStringLiteral("%1-%2").arg(QString::fromUtf8(kFaecher[b]).left(2)).arg(stufe)});
            }
        }
    }
    // Sends the incomplete last batches and returns the first error in this order of tables.
    for (TZeilen* z : {&faecher, &formen, &bilder, &jahre, &belegungen}) {
        z->senden();
        if (!z->fehler.isEmpty())
            return z->fehler;
    }
    return {};
}

} // namespace orvik::testing
