/*
 * Holds a made-up year group in plain row vectors and turns it into SQL text. Zufall() draws the
 * rows from a seeded generator, and Anweisungen() lists the statements that clear the tables and
 * insert catalogues and rows. Nothing here runs them: the caller has to execute them in the given
 * order on one connection. The codes that Zufall() draws for subject, religion, nation and origin
 * must be among the catalogue rows that Anweisungen() writes.
 */
#include "qvzjahrgang.h"

#include <random>

namespace orvik::testing {

namespace {

// Indexed by the numeric value of FachKategorien, so the order must follow the enum. Too many
// entries do not compile; too few leave null pointers at the end.
constexpr const char* Kuerzel[FachKategorienCount] = {
    "DE", "EN", "FR", "SN", "LA", "GR", "HE", "SO", "KU", "MU", "DS", "PO", "GE", "EK", "RL", "PL", "PA", "PS",
    "WI", "BW", "RK", "RE", "WN", "MA", "PH", "CH", "BI", "IF", "AG", "EL", "TE", "RW", "EC", "SP", "SF", "IS"};

// A null string becomes the keyword NULL, an empty one a pair of quotes. Quotes inside are
// doubled: O'Neil becomes 'O''Neil'.
QString q(const QString& s) { return s.isNull() ? QStringLiteral("NULL") : u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; }
QString b(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

QString QvzJahrgang::FachKuerzel(FachKategorien k) { return QString::fromLatin1(Kuerzel[k]); }

QStringList QvzJahrgang::Anweisungen(const QString& db) const
{
    // Foreign key checks are a session setting in MySQL. With them off, the tables can be emptied
    // and refilled without regard to the order of references; the last statement turns them on
    // again.
    QStringList out{QStringLiteral("SET FOREIGN_KEY_CHECKS = 0")};
    for (const char* t : {"sld", "leistg11", "sprachen", "pkurse", "kurse", "schueler", "faecher", "religionen",
                          "nationen", "herkunft"})
        out << QStringLiteral("DELETE FROM `%1`.%2").arg(db, QLatin1String(t));
    QStringList werte;
    // Kategorie is the index itself, so the first row is ('DE', 'DE', 0, 'A').
    for (int k = 0; k < FachKategorienCount; ++k)
        werte << QStringLiteral("('%1', '%1', %2, 'A')").arg(QLatin1String(Kuerzel[k])).arg(k);
    out << QStringLiteral("INSERT INTO `%1`.faecher (Kuerzel, Name, Kategorie, Aufgabenfeld) VALUES %2").arg(db, werte.join(u','));
    out << QStringLiteral("INSERT INTO `%1`.religionen (Kuerzel, Bez, Schluessel) VALUES ('ev', 'ev', 1), ('rk', 'rk', 3), "
                          "('is', 'is', 4), ('so', 'so', 7), ('oh', 'oh', 8), ('kr', 'kr', 0), ('xx', 'xx', 2)").arg(db);
    out << QStringLiteral("INSERT INTO `%1`.nationen (Kuerzel, Bez, Schluessel) VALUES ('D', 'D', 0), ('TR', 'TR', 163), "
                          "('PL', 'PL', 152)").arg(db);
    out << QStringLiteral("INSERT INTO `%1`.herkunft (Schluessel, Bezeichnung) VALUES (1, 'a'), (2, 'b'), (3, 'c')").arg(db);
    // Splits at 500 rows per statement: 1200 rows give 500, 500 and 200. An empty list adds no
    // statement, which avoids a VALUES with nothing after it.
    auto bulk = [&out, &db](const QString& kopf, const QStringList& zeilen) {
        for (int i = 0; i < zeilen.size(); i += 500)
            out << QStringLiteral("INSERT INTO `%1`.%2 VALUES %3").arg(db, kopf, zeilen.mid(i, 500).join(u','));
    };
    QStringList z;
    // An arg() call fills the lowest markers still open, so the values must come in the order of
    // the column list below. An empty birth date, origin 0 and a null average turn into NULL; the
    // surname is N plus the number, such as N0001.
    for (const Schueler& s : schueler)
        z << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14)")
                 .arg(q(s.nr), q(s.klasse))
                 .arg(s.dauer)
                 .arg(q(s.geschlecht), s.geburt.isEmpty() ? QStringLiteral("NULL") : q(s.geburt), q(s.religion), q(s.nation),
                      s.herkunft ? QString::number(s.herkunft) : QStringLiteral("NULL"), b(s.teilgenommen))
                 .arg(q(s.vogo), b(s.zugelassen), b(s.ueberprueft),
                      s.durchschnitt.isNull() ? QStringLiteral("NULL") : QString::number(s.durchschnitt.toDouble()),
                      q(QStringLiteral("N") + s.nr));
    bulk(QStringLiteral("schueler (SchuelerNr, Klasse11, DauerBildungsgang, Geschlecht, Geburtsdatum, Religion, Nation, "
                        "Herkunft, Jahrgang11Teilgenommen, VOGO, Zugelassen, Ueberprueft, Durchschnitt, Nachname)"),
         z);
    z.clear();
    for (const Kurs& k : kurse)
        z << QStringLiteral("(%1, %2, %3, %4)").arg(q(k.kuerzel), q(k.fach), b(k.zaehl), k.bilingual.isEmpty() ? QStringLiteral("NULL") : q(k.bilingual));
    bulk(QStringLiteral("kurse (Kuerzel, Fach, ZaehlInStat, Bilingual)"), z);
    z.clear();
    for (const Sld& s : sld)
        z << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                 .arg(q(s.nr), q(s.fach), s.kurs.isEmpty() ? QStringLiteral("NULL") : q(s.kurs))
                 .arg(s.typ)
                 .arg(s.von)
                 .arg(s.bis)
                 .arg(b(s.elfer))
                 .arg(s.art)
                 .arg(s.funktion);
    bulk(QStringLiteral("sld (SchuelerNr, Fach, Kurs, Typ, Von, Bis, Elfer, Art, Funktion)"), z);
    z.clear();
    for (const Leistg11& l : leistg11)
        z << QStringLiteral("(%1, %2, %3, %4)").arg(q(l.nr), q(l.fach)).arg(l.von).arg(l.bis);
    bulk(QStringLiteral("leistg11 (SchuelerNr, Fach, Von, Bis)"), z);
    z.clear();
    for (const Sprache& s : sprachen)
        z << QStringLiteral("(%1, %2, %3, %4, %5)").arg(q(s.nr), q(s.fach)).arg(s.von).arg(s.bis).arg(s.typ);
    bulk(QStringLiteral("sprachen (SchuelerNr, Fach, Von, Bis, Typ)"), z);
    z.clear();
    for (const PKurs& p : pkurse)
        z << QStringLiteral("(%1, %2, %3)").arg(q(p.nr), q(p.fach)).arg(p.kennung);
    bulk(QStringLiteral("pkurse (SchuelerNr, Fach, Kennung)"), z);
    out << QStringLiteral("SET FOREIGN_KEY_CHECKS = 1");
    return out;
}

QvzJahrgang QvzJahrgang::Zufall(int n, unsigned seed, TJahrgangsstufe stufe)
{
    std::mt19937 rng(seed);
    auto wahl = [&rng](int k) { return int(rng() % unsigned(k)); };
    QvzJahrgang j;
    static const char* religion[] = {"ev", "rk", "is", "so", "oh", "kr", "xx"};
    static const char* nation[] = {"D", "D", "D", "TR", "PL"};
    // The draws below use wahl(20), which must stay equal to the length of this list.
    const FachKategorien faecher[] = {fkDeutsch, fkEnglisch, fkFranzoesisch, fkLatein, fkMathematik, fkPhysik,
                                      fkChemie, fkBiologie, fkGeschichte, fkPolitik, fkKunst, fkMusik,
                                      fkEvReligion, fkKathReligion, fkWerteNormen, fkPhilosophie, fkSport,
                                      fkInformatik, fkSeminar, fkIslam};
    // A subject coded DE gets the courses DE1 to DE3. The third has zaehl false, and the first
    // history course is marked EN as bilingual.
    for (FachKategorien f : faecher)
        for (int k = 1; k <= 3; ++k)
            j.kurse.push_back({FachKuerzel(f) + QString::number(k), FachKuerzel(f), k != 3,
                               (f == fkGeschichte && k == 1) ? QStringLiteral("EN") : QString()});
    for (int i = 0; i < n; ++i) {
        Schueler s;
        s.nr = QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        s.klasse = QStringLiteral("11") + QChar(u'a' + wahl(5));
        s.dauer = wahl(4) == 0 ? 12 : 13;
        s.geschlecht = wahl(2) ? QStringLiteral("W") : QStringLiteral("M");
        // The 0 before the month is literal, so the month has to stay within 1 to 9. About one
        // pupil in twenty has no birth date.
        s.geburt = wahl(20) == 0 ? QString() : QStringLiteral("%1-0%2-15").arg(2000 + wahl(4)).arg(1 + wahl(9));
        s.religion = QString::fromLatin1(religion[wahl(7)]);
        s.nation = QString::fromLatin1(nation[wahl(5)]);
        s.herkunft = wahl(4);
        s.teilgenommen = wahl(10) != 0;
        // The short circuit skips the draw unless the stage is jgsAbi, so the same seed gives
        // different data from here on at that stage.
        s.zugelassen = stufe == jgsAbi && wahl(8) != 0;
        s.ueberprueft = wahl(6) != 0;
        // Averages run from 1.0 to 3.9 in tenths, with 0.05 added for about a quarter: a draw of
        // 13 gives 2.3 or 2.35. About one in ten stays null.
        if (wahl(10))
            s.durchschnitt = 1.0 + wahl(30) / 10.0 + (wahl(4) == 0 ? 0.05 : 0.0);
        j.schueler.push_back(s);
        // languages: English compulsory from 5, a second compulsory, perhaps an elective
        j.sprachen.push_back({s.nr, QStringLiteral("EN"), 5, 13, spPflicht});
        j.sprachen.push_back({s.nr, wahl(2) ? QStringLiteral("FR") : QStringLiteral("LA"), wahl(3) ? 7 : 11, 13, spWahlpflicht});
        if (wahl(3) == 0)
            j.sprachen.push_back({s.nr, QStringLiteral("SN"), 11, 13, spWahl});
        const bool eph = stufe == jgsEPh;
        for (int c = 0; c < 8; ++c) {
            const FachKategorien f = faecher[wahl(20)];
            Sld r;
            r.nr = s.nr;
            r.fach = FachKuerzel(f);
            // The numbers 1 to 3 match the courses made above, so the course exists in kurse.
            r.kurs = r.fach + QString::number(1 + wahl(3));
            r.typ = 4 + wahl(3);
            // Outside jgsEPh, von is 1 or 2 and bis is 2 to 4, so von cannot exceed bis.
            r.von = eph ? 1 : 1 + wahl(2);
            r.bis = eph ? 2 : 2 + wahl(3);
            r.elfer = eph;
            r.art = wahl(10) == 0 ? 1 : 0;
            r.funktion = wahl(6);
            j.sld.push_back(r);
        }
        if (stufe == jgsEPh)
            for (const char* f : {"DE", "MA", "RE", "PL"})
                if (wahl(2))
                    j.leistg11.push_back({s.nr, QString::fromLatin1(f), 1, 2});
        // Six rows with Kennung 6 to 11 whatever the stage, drawn without regard to the pupil's
        // courses; a subject may repeat.
        for (int k = 6; k <= 11; ++k)
            j.pkurse.push_back({s.nr, FachKuerzel(faecher[wahl(20)]), k});
    }
    return j;
}

} // namespace orvik::testing
