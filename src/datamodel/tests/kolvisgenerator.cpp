/*
 * Fills a database with an artificial school population that depends on a seed and two head
 * counts. One engine supplies the random draws, and a small batching helper per table collects
 * rows and sends them as multi-row inserts. Places and attribute types go in first; guardians are
 * then drawn in pairs and their surnames, streets and places are kept by index, and pupils take
 * these over from a pair. Adding, dropping or moving a draw changes what the same seed yields from
 * there on. Database errors stay in the helpers until the final pass, which returns the first one
 * it meets.
 */
#include "kolvisgenerator.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <random>
#include <vector>

namespace orvik::test {

namespace {

const char* const kNachnamen[] = {"Aldermann", "Borke", "Cremmel", "Dastig", "Elwers", "Fennrich", "Gollup", "Harlander",
                                  "Ibbeken", "Jortzig", "Kallweit", "Lommatsch", "Marbeck", "Nettelrod", "Osterkamp", "Pries",
                                  "Quandel", "Rottmann", "Sellhorn", "Tewes", "Ulbrecht", "Vormbaum", "Wessling", "Zander"};
const char* const kMaedchen[] = {"Ava", "Britta", "Carla", "Dana", "Elin", "Frida", "Greta", "Hanna", "Ida", "Jule", "Klara", "Lotta"};
const char* const kJungen[] = {"Anton", "Bent", "Carlo", "Davin", "Emil", "Fiete", "Gustav", "Hinnerk", "Ilja", "Jasper", "Kolja", "Lenno"};
const char* const kStrassen[] = {"Am Kreienbusch", "Birkenhang", "Dornbreite", "Eulenweg", "Feldstieg", "Ginsterkamp",
                                 "Heckenrain", "Immenhof", "Kiebitzweg", "Lindenkamp", "Moorstraße", "Nesselgrund"};

// Multi-row inserts of bound values, flushed every few hundred rows.
class Einfueger {
public:
    // spalten must equal both the number of columns named in kopf and the number of values per row
    // given to zeile(), because flush() builds its placeholders from it and binds the values
    // purely by position.
    Einfueger(QSqlDatabase db, QString kopf, int spalten) : m_db(std::move(db)), m_kopf(std::move(kopf)), m_spalten(spalten) {}
    void zeile(const QVariantList& werte)
    {
        m_werte << werte;
        if (++m_zeilen == 200)
            flush();
    }
    void flush()
    {
        // After a first error further flushes do nothing, so m_fehler keeps the first cause
        // instead of a follow-up failure.
        if (m_zeilen == 0 || !m_fehler.isEmpty())
            return;
        QStringList platz;
        const QString eine = QStringLiteral("(") + QStringList(m_spalten, QStringLiteral("?")).join(QLatin1Char(',')) + QStringLiteral(")");
        for (int i = 0; i < m_zeilen; ++i)
            platz << eine;
        QSqlQuery q(m_db);
        // Two rows of three columns give VALUES (?,?,?),(?,?,?). A full batch of persons, 200 rows
        // of 10 columns, binds 2000 values.
        q.prepare(m_kopf + QStringLiteral(" VALUES ") + platz.join(QLatin1Char(',')));
        for (const QVariant& v : std::as_const(m_werte))
            q.addBindValue(v);
        if (!q.exec())
            m_fehler = q.lastError().text();
        m_werte.clear();
        m_zeilen = 0;
    }
    QString fehler() const { return m_fehler; }

private:
    QSqlDatabase m_db;
    QString m_kopf;
    int m_spalten;
    QVariantList m_werte;
    int m_zeilen = 0;
    QString m_fehler;
};

} // namespace

QString SeedKolvisPopulation(QSqlDatabase db, int schueler, int verantwortliche, unsigned seed)
{
    std::mt19937 rng(seed);
    // Draws from 0 to n - 1, so n must be at least 1.
    const auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    const auto aus = [&](const auto& feld) { return QString::fromUtf8(feld[pick(int(std::size(feld)))]); };

    Einfueger orte(db, QStringLiteral("INSERT INTO ort (id, plz, name)"), 3);
    constexpr int kOrte = 40;
    for (int i = 0; i < kOrte; ++i)
        orte.zeile({9000 + i, QString::number(30000 + 37 * i), QStringLiteral("Ortschaft %1").arg(i + 1)});
    orte.flush();
    Einfueger typen(db, QStringLiteral("INSERT INTO attributtyp (Id, Bezeichnung, Typ, Vorgabewert)"), 4);
    typen.zeile({9100, QStringLiteral("Busfahrkarte"), 0, QStringLiteral("nein")});
    typen.zeile({9101, QStringLiteral("Schließfach"), 0, QString()});
    typen.flush();

    Einfueger personen(db, QStringLiteral("INSERT INTO person (id, UpdateCount, Rufname, Vornamen, Nachname, Geburtsdatum, Geschlecht, "
                                          "Geburtsort, IdentNummer, guid)"),
                       10);
    Einfueger schuelerRows(db, QStringLiteral("INSERT INTO schueler (id, Aufnahmedatum, VonSchule, Empfehlung, ErstEinschulJahr, "
                                              "Fahrschueler, Bemerkungen, Wiederholer)"),
                           8);
    Einfueger verant(db, QStringLiteral("INSERT INTO verantwortlicher (Id, Erziehungsberechtigt, Umgangsberechtigt, Art)"), 4);
    Einfueger links(db, QStringLiteral("INSERT INTO schuelerverantwortlicher (Id, SchuelerId, VerantwortlicherId)"), 3);
    Einfueger adressen(db, QStringLiteral("INSERT INTO adresse (id, UpdateCount, personId, Strasse, Hauptwohnsitz, OPNV, ortid)"), 7);
    Einfueger kontakte(db, QStringLiteral("INSERT INTO kontakt (id, UpdateCount, personId, Art, Adresse, Berichtsstufe, NurIntern, "
                                          "Hauptkontakt)"),
                       8);
    Einfueger werte(db, QStringLiteral("INSERT INTO attributwert (Id, UpdateCount, Wert, TypId, SchuelerId)"), 5);

    int adressId = 100000, kontaktId = 200000, wertId = 300000, linkId = 400000;
    const auto person = [&](int id, const QString& nachname, bool weiblich, int jahr) {
        const QString ruf = weiblich ? aus(kMaedchen) : aus(kJungen);
        personen.zeile({id, pick(4), ruf, ruf + QStringLiteral(" ") + aus(kMaedchen), nachname,
                        QDate(jahr, 1 + pick(12), 1 + pick(28)), weiblich ? QStringLiteral("w") : QStringLiteral("m"),
                        QStringLiteral("Ortschaft %1").arg(1 + pick(kOrte)), QString(), QStringLiteral("g-%1").arg(id)});
    };
    // ort is an index from 0 to 39 and turns into the id given to that place above: index 5 is
    // stored as 9005.
    const auto adresse = [&](int personId, const QString& strasse, int ort, int wohnsitz) {
        adressen.zeile({adressId++, pick(3), personId, strasse, wohnsitz, pick(2) ? QStringLiteral("Bus %1").arg(pick(90)) : QString(),
                        9000 + ort});
    };
    // The first contact, k = 0, becomes the main one, and anzahl = 0 writes nothing. Kind 2 for
    // person 5 yields DE10000005; kinds 0 and 3 share the telephone-like form.
    const auto kontaktListe = [&](int personId, int anzahl) {
        for (int k = 0; k < anzahl; ++k) {
            const int art = pick(4);
            const QString text = art == 1 ? QStringLiteral("p%1@beispiel.test").arg(personId)
                                 : art == 2 ? QStringLiteral("DE%1").arg(10000000 + personId)
                                            : QStringLiteral("0%1 %2").arg(4000 + pick(900)).arg(100000 + pick(800000));
            kontakte.zeile({kontaktId++, pick(3), personId, art, text, k, pick(2), k == 0});
        }
    };

    // Guardians first: ids from 1 + schueler on, in pairs per family.
    const int ersterV = schueler + 1;
    std::vector<QString> familienName(static_cast<size_t>(verantwortliche));
    std::vector<QString> familienStrasse(static_cast<size_t>(verantwortliche));
    std::vector<int> familienOrt(static_cast<size_t>(verantwortliche));
    for (int v = 0; v < verantwortliche; ++v) {
        const int id = ersterV + v;
        const bool mutter = v % 2 == 0;
        // Even v opens a family and odd v copies from v - 1, which exists because v = 0 is even.
        // The second guardian keeps the surname in about four of five cases and the street in five
        // of six, but the place without exception.
        familienName[size_t(v)] = mutter ? aus(kNachnamen) : (pick(5) ? familienName[size_t(v - 1)] : aus(kNachnamen));
        familienStrasse[size_t(v)] = mutter || pick(6) == 0 ? QStringLiteral("%1 %2").arg(aus(kStrassen)).arg(1 + pick(120))
                                                             : familienStrasse[size_t(v - 1)];
        familienOrt[size_t(v)] = mutter ? pick(kOrte) : familienOrt[size_t(v - 1)];
        person(id, familienName[size_t(v)], mutter, 1965 + pick(20));
        verant.zeile({id, pick(10) != 0, pick(3) == 0, mutter ? 0 : 1 + (pick(8) == 0 ? 1 : 0)});
        adresse(id, familienStrasse[size_t(v)], familienOrt[size_t(v)], 1);
        kontaktListe(id, 1 + pick(2));
    }
    for (int s = 0; s < schueler; ++s) {
        const int id = 1 + s;
        // Rounds the guardian count down to an even number, so that familie is the index of a
        // first guardian and familie + 1 exists. With 5 guardians the modulus is 4: s = 0, 1, 2
        // give families 0, 2, 0, which makes the first and third pupil siblings. A single guardian
        // passes on name and address but gets no link below.
        const int familie = verantwortliche > 1 ? (2 * s) % (verantwortliche - verantwortliche % 2) : 0;
        const QString name = verantwortliche > 0 ? familienName[size_t(familie)] : aus(kNachnamen);
        person(id, name, pick(2) == 0, 2006 + pick(6));
        schuelerRows.zeile({id, QDate(2016 + pick(6), 8, 1), QStringLiteral("Grundschule %1").arg(1 + pick(12)), pick(5),
                            2012 + pick(6), pick(3) == 0, pick(4) == 0 ? QStringLiteral("Bemerkung %1").arg(id) : QString(),
                            pick(7) == 0 ? QStringLiteral("7") : QString()});
        adresse(id, verantwortliche > 0 ? familienStrasse[size_t(familie)] : aus(kStrassen), verantwortliche > 0 ? familienOrt[size_t(familie)] : 0, 1);
        if (pick(8) == 0)
            adresse(id, QStringLiteral("%1 %2").arg(aus(kStrassen)).arg(1 + pick(60)), pick(kOrte), 2);
        kontaktListe(id, pick(4));
        if (pick(2) == 0)
            werte.zeile({wertId++, pick(3), pick(2) ? QStringLiteral("ja") : QStringLiteral("nein"), 9100, id});
        if (verantwortliche > 1) {
            links.zeile({linkId++, id, ersterV + familie});
            links.zeile({linkId++, id, ersterV + familie + 1});
            // Some pupils are also in the care of another family's mother.
            const int andere = 2 * pick(verantwortliche / 2);
            if (pick(10) == 0 && andere != familie)
                links.zeile({linkId++, id, ersterV + andere});
        }
    }
    // Sends the incomplete last batches, persons before the tables that refer to them. orte and
    // typen were flushed long ago but take part because their errors are looked at here for the
    // first time.
    for (Einfueger* e : {&orte, &typen, &personen, &schuelerRows, &verant, &links, &adressen, &kontakte, &werte}) {
        e->flush();
        if (!e->fehler().isEmpty())
            return e->fehler();
    }
    return {};
}

} // namespace orvik::test
