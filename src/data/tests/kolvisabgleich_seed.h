#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <random>

namespace orvik::testing {

// Seeded KolViS pupils beside the pupils of a year group: each person has
// one or two addresses and zero to four contacts (numbers with and without
// "01", with blanks, zeros, words; e-mails); some persons are no pupils.
// Each year-group pupil is the twin of one person, matched by guid, by
// ident number or by birth data, or of nobody; some twins differ in a
// value, some idents are empty. Returns an error text, empty on success.
inline QString KolvisSaeen(const QSqlDatabase& kolvis, const QSqlDatabase& jahrgang, unsigned seed, int personen)
{
    std::mt19937 rng(seed);
    const auto zufall = [&rng](int n) { return int(rng() % unsigned(n)); };
    const QStringList vornamen = {"Anna", "Ben", "Cem", "Dana", "Eva", "Finn", "Gül", "Hanna", "Ida", "Jonas"};
    const QStringList nachnamen = {"Abel", "Bork", "Cramer", "Dorn", "Ehlers", "Fuchs", "Groß", "Haas", "Imhof", "Jung"};
    const QStringList orte = {"Celle", "Peine", "Goslar", "Hameln", ""};
    const QStringList strassen = {"Weg 1", "Weg 2", "Ring 3", "Allee 4", "Platz 5"};
    const QStringList nummern = {"0511 12345", "0170 5551", "0171-22", "4711", "0", "0000", "abc", "+49 511 1", "01", ""};

    QString fehler;
    const auto run = [&fehler](const QSqlDatabase& db, const QString& sql, const QVariantList& v = {}) {
        if (!fehler.isEmpty())
            return;
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant& x : v)
            q.addBindValue(x);
        if (!q.exec())
            fehler = q.lastError().text() + QStringLiteral(" in ") + sql;
    };
    run(kolvis, QStringLiteral("INSERT IGNORE INTO ort (id, plz, name) VALUES (1, '30159', 'Hannover'), "
                               "(2, '29221', 'Celle'), (3, '31224', 'Peine')"));

    struct Person {
        int id;
        QString rufname, nachname, geburtsdatum, geburtsort, guid, ident, strasse;
    };
    QList<Person> liste;
    for (int i = 0; i < personen && fehler.isEmpty(); ++i) {
        Person p;
        p.id = 100000 + i;
        p.rufname = vornamen[zufall(vornamen.size())];
        p.nachname = nachnamen[zufall(nachnamen.size())] + QString::number(zufall(40));
        // few birth days, so that birth data are shared now and then
        p.geburtsdatum = QStringLiteral("2008-%1-%2").arg(1 + zufall(12), 2, 10, QLatin1Char('0')).arg(1 + zufall(28), 2, 10, QLatin1Char('0'));
        p.geburtsort = orte[zufall(orte.size())];
        p.guid = zufall(10) == 0 ? QString() : QStringLiteral("00000000-0000-0000-%1-%2").arg(seed % 10000, 4, 10, QLatin1Char('0')).arg(i, 12, 10, QLatin1Char('0'));
        p.ident = zufall(8) == 0 ? QStringLiteral("") : QStringLiteral("2008%1").arg(i + int(seed) * 100000, 10, 10, QLatin1Char('0'));
        p.strasse = strassen[zufall(strassen.size())];
        const bool schueler = zufall(10) != 0;
        run(kolvis, QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geburtsdatum, Geschlecht, Geburtsort, "
                                   "IdentNummer, guid) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {p.id, p.rufname, p.nachname, p.geburtsdatum, zufall(2) ? QStringLiteral("w") : QStringLiteral("M"),
             p.geburtsort, p.ident, p.guid.isEmpty() ? QVariant() : QVariant(p.guid)});
        if (schueler)
            run(kolvis, QStringLiteral("INSERT INTO schueler (id) VALUES (?)"), {p.id});
        const int adressen = zufall(10) == 0 ? 0 : 1 + zufall(2);
        for (int a = 0; a < adressen; ++a)
            run(kolvis, QStringLiteral("INSERT INTO adresse (personId, Strasse, ortid) VALUES (?, ?, ?)"),
                {p.id, a == 0 ? p.strasse : strassen[zufall(strassen.size())], 1 + zufall(3)});
        const int kontakte = zufall(5);
        for (int k = 0; k < kontakte; ++k) {
            const bool mail = zufall(4) == 0;
            run(kolvis, QStringLiteral("INSERT INTO kontakt (personId, Art, Adresse) VALUES (?, ?, ?)"),
                {p.id, mail ? 1 : 0, mail ? p.rufname.toLower() + QStringLiteral("@example.org") : nummern[zufall(nummern.size())]});
        }
        liste << p;
    }

    QSqlQuery q(jahrgang);
    if (!q.exec(QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr")))
        return q.lastError().text();
    QStringList nummernJg;
    while (q.next())
        nummernJg << q.value(0).toString();
    for (int i = 0; i < nummernJg.size() && fehler.isEmpty() && !liste.isEmpty(); ++i) {
        const Person& p = liste[zufall(liste.size())];
        const int art = zufall(5); // 0 guid, 1 ident, 2 birth data, 3 empty ident, 4 nobody
        const bool anders = zufall(3) == 0;
        // the twin's values, one of them changed now and then
        QString strasse = p.strasse, vorname = p.rufname;
        if (anders)
            zufall(2) ? strasse += QStringLiteral("a") : vorname += QStringLiteral("e");
        const QVariant guid = art == 0 && !p.guid.isEmpty() ? QVariant(p.guid) : art == 3 ? QVariant(QStringLiteral("")) : QVariant();
        const QVariant ident = art == 1 ? QVariant(p.ident) : art == 3 ? QVariant(QStringLiteral("")) : QVariant();
        const bool geburt = art <= 2;
        run(jahrgang,
            QStringLiteral("UPDATE schueler SET Vorname = ?, Nachname = ?, Geburtsdatum = ?, Geburtsort = ?, Geschlecht = 'W', "
                           "Strasse = ?, PLZ = '30159', Wohnort = 'Hannover', Telefon = ?, TelefonMobil = NULL, EMail = NULL, "
                           "SibankIdent = ?, guid = ? WHERE SchuelerNr = ?"),
            {vorname, p.nachname, geburt ? p.geburtsdatum : QStringLiteral("1990-01-01"),
             geburt ? p.geburtsort : QStringLiteral("Nirgendwo"), strasse,
             zufall(2) ? QVariant(nummern[zufall(nummern.size())]) : QVariant(), ident, guid, nummernJg[i]});
    }
    return fehler;
}

} // namespace orvik::testing
