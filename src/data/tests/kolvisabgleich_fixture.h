/*
 * Creates a KolViS database beside the year group and fills both sides with matching or differing
 * pupils. A test first calls kolvisAnlegen, then usually jahrgangOhneTreffer to clear chance
 * matches, then writes its pairs with the kolvis and jahrgang helpers, and finally calls oeffnen,
 * since the difference queries read the data when they open. Both sides use the same postcode and
 * town by default, so a pair differs only where the test says so.
 */
#pragma once

#include "dm_fixture.h"

#include "platform/dataset/sqltext.h"

#include <QFile>

namespace orvik::testing {

// Builds the project's KolViS schema with the comparison's keys in the
// database of db (resources of data_tests.qrc); false with the error.
inline bool KolvisSchemaAnlegen(const QSqlDatabase& db, QString* fehler)
{
    // The schema comes first, as the second script builds on it. The first error ends the run and
    // leaves the statements before it in effect; fehler must point to a string.
    for (const char* datei : {":/data_tests/kolvis_schema.sql", ":/data_tests/kolvis_fixture.sql"}) {
        QFile f(QString::fromLatin1(datei));
        if (!f.open(QIODevice::ReadOnly)) {
            *fehler = QStringLiteral("missing resource ") + f.fileName();
            return false;
        }
        for (const SqlText::Statement& st : SqlText::splitStatements(QString::fromUtf8(f.readAll()))) {
            QSqlQuery q(db);
            if (!q.exec(st.text)) {
                *fehler = q.lastError().text() + QStringLiteral(" in ") + st.text;
                return false;
            }
        }
    }
    return true;
}

// The year group beside a KolViS database of the project's schema, on a
// connection of its own, with the KolViS link switched on.
class KolvisAbgleichTest : public DMTest {
protected:
    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test goes
    // on. The values are bound by position, so binds must follow the order of the question marks.
    void exec(const QString& sql, const QVariantList& binds = {}, QSqlDatabase db = {})
    {
        // An invalid connection means the year group. KolViS statements therefore need
        // kolvisAnlegen before them: without a valid ctx.kolvisDb they would run on ctx.db, which
        // has a table schueler as well.
        QSqlQuery q(db.isValid() ? db : ctx.db);
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& b : binds)
            q.addBindValue(b);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    }

    void kolvisAnlegen()
    {
        ctx.kolvisName = tools->names.stem() + QStringLiteral("_kolvis");
        // Created over the year group's connection, because the comparison reads both databases in
        // one statement and needs them on the same server.
        exec(QStringLiteral("CREATE DATABASE `%1`").arg(ctx.kolvisName));
        const DbServer s = rootDbServer(tools->server);
        const QString name = tools->names.stem() + QStringLiteral("_kolvisconn");
        ctx.kolvisDb = DbConnection::add(name, s, ctx.kolvisName);
        QString error;
        ASSERT_TRUE(DbConnection::open(ctx.kolvisDb, &error)) << error.toStdString();
        conns << name;
        ASSERT_TRUE(KolvisSchemaAnlegen(ctx.kolvisDb, &error)) << error.toStdString();
        // Town 1 is the one kolvisAdresse refers to. Postcode and name equal those written by
        // jahrgangSchueler, so addresses differ in the street alone.
        exec(QStringLiteral("INSERT INTO ort (id, plz, name) VALUES (1, '30159', 'Hannover')"), {}, ctx.kolvisDb);
        ctx.allg.insert(QStringLiteral("KolvisDataConnectionIsActive"), true);
    }

    // A KolViS person (a pupil unless told) without address or contacts.
    void kolvisPerson(int id, const QString& rufname, const QString& nachname, const QString& geburtsdatum,
                      const QString& geburtsort, const QVariant& guid, const QVariant& ident = {}, bool schueler = true,
                      const QVariant& abgang = {})
    {
        // The sex is lower case here and 'W' in the year group; the comparison upper-cases the
        // KolViS value, so this is no difference.
        exec(QStringLiteral("INSERT INTO person (id, Rufname, Nachname, Geburtsdatum, Geschlecht, Geburtsort, guid, "
                            "IdentNummer) VALUES (?, ?, ?, ?, 'w', ?, ?, ?)"),
             {id, rufname, nachname, geburtsdatum, geburtsort, guid, ident}, ctx.kolvisDb);
        // The pupil row shares the person's id. Without it the person can still be matched but has
        // no row on the KolViS side.
        if (schueler)
            exec(QStringLiteral("INSERT INTO schueler (id, Abgangsdatum) VALUES (?, ?)"), {id, abgang}, ctx.kolvisDb);
    }
    void kolvisAdresse(int id, const QString& strasse)
    {
        exec(QStringLiteral("INSERT INTO adresse (personId, Strasse, ortid) VALUES (?, ?, 1)"), {id, strasse}, ctx.kolvisDb);
    }
    // Contacts in the order given (ids ascending): Art 0 telephone, 1 e-mail.
    void kolvisKontakt(int id, int art, const QVariant& adresse)
    {
        exec(QStringLiteral("INSERT INTO kontakt (personId, Art, Adresse) VALUES (?, ?, ?)"), {id, art, adresse},
             ctx.kolvisDb);
    }

    // A KolViS pupil with one address in Hannover and its contacts.
    void kolvisSchueler(int id, const QString& rufname, const QString& nachname, const QString& geburtsdatum,
                        const QString& geburtsort, const QString& strasse, const QVariant& guid,
                        const QVariant& abgang = {}, const QStringList& telefone = {}, const QString& email = {})
    {
        // The ident stays null, so such a pupil can be matched by guid or birth data only.
        kolvisPerson(id, rufname, nachname, geburtsdatum, geburtsort, guid, {}, true, abgang);
        kolvisAdresse(id, strasse);
        for (const QString& t : telefone)
            kolvisKontakt(id, 0, t);
        if (!email.isEmpty())
            kolvisKontakt(id, 1, email);
    }

    // The year-group pupil nr with these data, sex "W", in Hannover.
    void jahrgangSchueler(const QString& nr, const QString& vorname, const QString& nachname, const QString& geburtsdatum,
                          const QString& geburtsort, const QString& strasse, const QVariant& guid, const QVariant& abgang = {},
                          const QString& telefon = {}, const QString& mobil = {}, const QString& email = {},
                          const QVariant& ident = {})
    {
        // Empty contact texts are stored as NULL, while KolViS yields an empty text for a missing
        // contact, so equal pairs rely on the comparison levelling the two. Guid and ident are
        // bound as given: there "" and null are different cases.
        const auto leer = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
        // Changes an existing pupil and inserts none; with an unknown nr the statement succeeds
        // without effect.
        exec(QStringLiteral("UPDATE schueler SET Vorname = ?, Nachname = ?, Geburtsdatum = ?, Geschlecht = 'W', "
                            "Geburtsort = ?, Strasse = ?, PLZ = '30159', Wohnort = 'Hannover', Telefon = ?, "
                            "TelefonMobil = ?, EMail = ?, SibankIdent = ?, guid = ?, Abgangsdatum = ? WHERE SchuelerNr = ?"),
             {vorname, nachname, geburtsdatum, geburtsort, strasse, leer(telefon), leer(mobil), leer(email), ident, guid,
              abgang, nr});
    }
    // Every pupil of the year group matches nobody.
    void jahrgangOhneTreffer()
    {
        // Has no WHERE and so undoes the match data of earlier jahrgangSchueler calls; call it
        // before them.
        exec(QStringLiteral("UPDATE schueler SET Geburtsdatum = '1990-01-01', Geburtsort = 'Nirgendwo', "
                            "SibankIdent = NULL, guid = NULL"));
    }
    // Reopens the year group, which opens the difference queries.
    void oeffnen()
    {
        dm->CloseTables();
        dm->OpenJahrgang();
    }

    // Respects the dataset's filter and leaves it at its end. A null appears as an empty text
    // here.
    static QStringList rows(Dataset* d, const QString& fields)
    {
        QStringList out;
        for (d->first(); !d->eof(); d->next()) {
            QStringList v;
            for (const QString& f : fields.split(u';'))
                v << d->value(f).toString();
            out << v.join(u'|');
        }
        return out;
    }
};

} // namespace orvik::testing
