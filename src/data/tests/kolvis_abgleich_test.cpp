// The difference queries of the reconciliation with KolViS and the GUID
// update, on a KolViS database beside the example year group.
#include "kolvisabgleich_fixture.h"
#include "kolvisabgleichliteral.h"
#include "kolvisabgleich_seed.h"

#include "data/kolvisabgleichsql.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

// Each guid goes to one KolViS person and one pupil of the year group: G1 links 501 with 12001, G2
// 502 with 12002, G5 505 with 12005.
const QString G1 = QStringLiteral("11111111-1111-1111-1111-111111111111");
const QString G2 = QStringLiteral("22222222-2222-2222-2222-222222222222");
const QString G5 = QStringLiteral("55555555-5555-5555-5555-555555555555");

// Runs the comparison's statements directly on ctx.db, beside the queries of the data module, and
// holds the edge cases that two tests share. The statements reach both databases through the
// macros kolvisdb and sevranodb, so kolvisAnlegen has to come first in a test: it creates the
// KolViS database and sets the ctx.kolvisName used here.
class KolvisAbgleich : public KolvisAbgleichTest {
protected:
    // All columns of every row, in order, of a statement on the year group.
    QStringList alleZeilen(const QString& sql)
    {
        // Database names stand in the statement's text and cannot be bound as values, so both
        // macros are filled before the dataset opens.
        SqlDataset d(ctx.db, sql);
        d.setMacro(QStringLiteral("kolvisdb"), ctx.kolvisName);
        d.setMacro(QStringLiteral("sevranodb"), ctx.db.databaseName());
        d.open();
        QStringList out;
        for (d.first(); !d.eof(); d.next()) {
            QStringList v;
            // A null gets a text of its own. Otherwise a null and an empty text would give the
            // same line, and two statements that differ just there would compare as equal.
            for (int i = 0; i < d.fieldCount(); ++i)
                v << (d.field(i).value().isNull() ? QStringLiteral("<null>") : d.field(i).value().toString());
            out << v.join(u'|');
        }
        return out;
    }
    int guidUpdate()
    {
        SqlDataset s(ctx.db, KolvisAbgleichSql::GUIDUpdate());
        s.setMacro(QStringLiteral("kolvisdb"), ctx.kolvisName);
        s.setMacro(QStringLiteral("sevranodb"), ctx.db.databaseName());
        // The tests read the result as the number of pupils that received a guid.
        return s.execSql();
    }
    QString guidVon(const QString& nr)
    {
        // COALESCE keeps a null guid apart from an empty one, since toString would turn both into
        // an empty text.
        return text(QStringLiteral("SELECT COALESCE(guid, '<null>') FROM schueler WHERE SchuelerNr = ?"), {nr});
    }

    // The rules' edge cases: linked and equal, linked with another street,
    // by ident, by birth data with two addresses, without address, a
    // non-pupil, empty idents and guids, nulls.
    void randfaelle()
    {
        // Has to run before the cases below: it overwrites birth data, ident and guid of all
        // pupils, and afterwards only the pupils set up here can match.
        jahrgangOhneTreffer();
        // The pair agrees in every compared value, the telephone number included, so its two rows
        // fall together and neither side is reported.
        kolvisSchueler(501, QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"),
                       QStringLiteral("Celle"), QStringLiteral("Weg 1"), G1, {}, {QStringLiteral("0511 1")});
        jahrgangSchueler(QStringLiteral("12001"), QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"),
                         QStringLiteral("Celle"), QStringLiteral("Weg 1"), G1, {}, QStringLiteral("0511 1"));
        // Only the street differs, "Weg 2" against "Weg 3", which is enough to report both rows.
        kolvisSchueler(502, QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2008-03-04"),
                       QStringLiteral("Peine"), QStringLiteral("Weg 2"), G2);
        jahrgangSchueler(QStringLiteral("12002"), QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2008-03-04"),
                         QStringLiteral("Peine"), QStringLiteral("Weg 3"), G2);
        // Birth date and birth place disagree and there is no guid, so the ident number alone
        // makes 503 and 12003 a pair.
        kolvisPerson(503, QStringLiteral("Cleo"), QStringLiteral("Cram"), QStringLiteral("2007-01-01"),
                     QStringLiteral("Goslar"), {}, QStringLiteral("12345678901234"));
        kolvisAdresse(503, QStringLiteral("Weg 3"));
        jahrgangSchueler(QStringLiteral("12003"), QStringLiteral("Cleo"), QStringLiteral("Krampe"), QStringLiteral("1990-01-01"),
                         QStringLiteral("Nirgendwo"), QStringLiteral("Weg 3"), {}, {}, {}, {}, {},
                         QStringLiteral("12345678901234"));
        kolvisPerson(504, QStringLiteral("Dora"), QStringLiteral("Dorn"), QStringLiteral("2007-05-06"),
                     QStringLiteral("Hameln"), {}, QStringLiteral(""));
        kolvisAdresse(504, QStringLiteral("Weg 4"));
        // The second address gives person 504 a second row on the KolViS side, while 12004 keeps
        // one row.
        kolvisAdresse(504, QStringLiteral("Zweitweg 4"));
        jahrgangSchueler(QStringLiteral("12004"), QStringLiteral("Dora"), QStringLiteral("Dorn"), QStringLiteral("2007-05-06"),
                         QStringLiteral("Hameln"), QStringLiteral("Weg 40"), {});
        // no address: never offered, its linked pupil has no counterpart
        kolvisPerson(505, QStringLiteral("Emil"), QStringLiteral("Ehlers"), QStringLiteral("2007-07-07"),
                     QStringLiteral("Celle"), G5);
        // The year-group half asks only whether a matching person exists, the KolViS half joins
        // the address as well. So 12005 is listed although 505 has no row to set against it.
        jahrgangSchueler(QStringLiteral("12005"), QStringLiteral("Emil"), QStringLiteral("Ehlers"), QStringLiteral("2007-07-07"),
                         QStringLiteral("Celle"), QStringLiteral("Weg 5"), G5);
        // not a KolViS pupil, matched by birth data
        kolvisPerson(506, QStringLiteral("Fritz"), QStringLiteral("Fuchs"), QStringLiteral("1970-02-02"),
                     QStringLiteral("Celle"), {}, {}, false);
        kolvisAdresse(506, QStringLiteral("Weg 6"));
        // Frida against Fritz: birth date and birth place decide the match, the first name has no
        // say. As 506 has no row in schueler, only the year-group side of the pair shows up.
        jahrgangSchueler(QStringLiteral("12006"), QStringLiteral("Frida"), QStringLiteral("Fuchs"), QStringLiteral("1970-02-02"),
                         QStringLiteral("Celle"), QStringLiteral("Weg 6"), {});
        // empty ident and empty guid on both sides: no match
        kolvisPerson(507, QStringLiteral("Gero"), QStringLiteral("Groß"), QStringLiteral("2006-06-06"),
                     QStringLiteral("Peine"), QStringLiteral(""), QStringLiteral(""));
        kolvisAdresse(507, QStringLiteral("Weg 7"));
        // The birth data differ on purpose, so that the empty ident and the empty guid are the
        // only values that could pair 12007 with 507.
        jahrgangSchueler(QStringLiteral("12007"), QStringLiteral("Gero"), QStringLiteral("Groß"), QStringLiteral("1990-01-01"),
                         QStringLiteral("Nirgendwo"), QStringLiteral("Weg 7"), QStringLiteral(""), {}, {}, {}, {},
                         QStringLiteral(""));
        // linked, with nulls where the other side has empty texts
        exec(QStringLiteral("UPDATE schueler SET Strasse = NULL WHERE SchuelerNr = '12005'"));
    }
};

// Checks how a pupil's list of contacts is reduced to the three columns Telefon, TelefonMobil and
// EMail. One KolViS pupil is created per case, and the opened query is then read back pupil by
// pupil.
TEST_F(KolvisAbgleich, ContactColumnsFollowTheirRules)
{
    kolvisAnlegen();
    jahrgangOhneTreffer();
    struct Fall {
        // In the order in which the contacts are inserted, which decides what counts as the first
        // number. A null entry becomes a contact with a null number.
        QVariantList telefone;
        const char* mails;
        const char* telefon;
        const char* mobil;
        const char* email;
    };
    const QVariant leer;
    // Telefon takes the first number not starting with "01", else the first whose numeric value is
    // not zero. TelefonMobil takes the first starting with "01", else the second with a non-zero
    // value. For "abc", "0511 1" Telefon is "abc"; "abc" counts as zero, so "0511 1" is the only
    // non-zero number, there is no second one, and TelefonMobil stays empty.
    const Fall faelle[] = {
        {{"0170 555"}, "", "0170 555", "0170 555", ""},                  // only a mobile: both columns
        {{"0511 12345", "0170 1"}, "", "0511 12345", "0170 1", ""},
        {{"0511 1", "0512 2"}, "", "0511 1", "0512 2", ""},               // leading number with blanks counts
        {{"0170 1", "0171 2", "0511 3"}, "", "0511 3", "0170 1", ""},
        {{"abc", "0511 1"}, "", "abc", "", ""},                           // a word is no number
        {{"0", "0000", "0511 7"}, "", "0", "", ""},                       // zeros are not counted
        {{"0170 1", "0"}, "", "0", "0170 1", ""},
        {{leer, "0170 1"}, "", "0170 1", "0170 1", ""},                   // a null number is none
        {{"+49 511 1", "4711"}, "", "+49 511 1", "4711", ""},
        {{}, "a@x.de;b@x.de", "", "", "a@x.de"},                           // the first e-mail
        {{}, "", "", "", ""},
    };
    // Both loops start at 600 and raise id before using it, so the first case is pupil 601 in
    // either of them. The cases must therefore be walked in the same order.
    int id = 600;
    for (const Fall& f : faelle) {
        ++id;
        kolvisPerson(id, QStringLiteral("K"), QStringLiteral("K%1").arg(id), QStringLiteral("2008-01-01"),
                     QStringLiteral("X"), {});
        kolvisAdresse(id, QStringLiteral("Weg"));
        for (const QVariant& t : f.telefone)
            kolvisKontakt(id, 0, t);
        // Each part between semicolons becomes a contact of its own. SkipEmptyParts makes the
        // empty text mean no e-mail contact instead of one with an empty address.
        for (const QString& m : QString::fromUtf8(f.mails).split(u';', Qt::SkipEmptyParts))
            kolvisKontakt(id, 1, m);
    }
    oeffnen();
    SqlDataset* kolvis = dm->DiffDataKolvisQuery();
    ASSERT_TRUE(kolvis->isActive()) << ctx.warnungen.join(u'\n').toStdString();
    // The query otherwise follows the current row of its master. No year-group pupil matches these
    // persons, so the link is switched off for locate to find them.
    kolvis->setMasterEnabled(false);
    id = 600;
    for (const Fall& f : faelle) {
        ASSERT_TRUE(kolvis->locate(QStringLiteral("SchuelerNr"), ++id)) << id;
        EXPECT_EQ(kolvis->value(QStringLiteral("Telefon")).toString(), QString::fromUtf8(f.telefon)) << id;
        EXPECT_EQ(kolvis->value(QStringLiteral("TelefonMobil")).toString(), QString::fromUtf8(f.mobil)) << id;
        EXPECT_EQ(kolvis->value(QStringLiteral("EMail")).toString(), QString::fromUtf8(f.email)) << id;
    }
}

// Opens the edge cases through the data module and checks the year-group query twice: with its
// filter, which shows the year-group half, and without it, where the KolViS rows of the same union
// appear.
TEST_F(KolvisAbgleich, MatchRuleUnionGroupingAndClientFilter)
{
    kolvisAnlegen();
    randfaelle();
    oeffnen();
    SqlDataset* sevrano = dm->DiffDataSevranoQuery();
    ASSERT_TRUE(sevrano->isActive()) << ctx.warnungen.join(u'\n').toStdString();
    // ordered by Nachname; 12001 equals its KolViS row, 12007 matches nobody
    EXPECT_EQ(rows(sevrano, QStringLiteral("SchuelerNr;Nachname;Strasse")),
              (QStringList{QStringLiteral("12002|Bork|Weg 3"), QStringLiteral("12004|Dorn|Weg 40"),
                           QStringLiteral("12005|Ehlers|"), QStringLiteral("12006|Fuchs|Weg 6"),
                           QStringLiteral("12003|Krampe|Weg 3")}));
    // nulls became empty texts, except the listed columns
    ASSERT_TRUE(sevrano->locate(QStringLiteral("SchuelerNr"), QStringLiteral("12005")));
    // Strasse was set to NULL at the end of randfaelle, and jahrgangSchueler stores a missing
    // telephone number as NULL. SibankIdent is one of the columns that stay null.
    EXPECT_FALSE(sevrano->value(QStringLiteral("Strasse")).isNull());
    EXPECT_FALSE(sevrano->value(QStringLiteral("Telefon")).isNull());
    EXPECT_TRUE(sevrano->value(QStringLiteral("SibankIdent")).isNull());

    // The hidden KolViS half: matched pupils with an address, one row per address.
    sevrano->setFiltered(false);
    QStringList kolvis;
    for (const QString& z : rows(sevrano, QStringLiteral("DB;SchuelerNr;Strasse")))
        if (z.startsWith(QLatin1String("Kolvis")))
            kolvis << z;
    // 501 is missing because it equals its pupil, 505 has no address, 506 is no KolViS pupil and
    // 507 matches nobody. 504 stands here twice, once per address.
    EXPECT_EQ(kolvis, (QStringList{QStringLiteral("Kolvis|502|Weg 2"), QStringLiteral("Kolvis|503|Weg 3"),
                                   QStringLiteral("Kolvis|504|Weg 4"), QStringLiteral("Kolvis|504|Zweitweg 4")}));
}

// Compares the statement in use with the literal form, which spells out the rules one by one and
// serves as the reference, first on the edge cases and then on seeded data. The lists are compared
// in order, so a different sorting fails as well.
TEST_F(KolvisAbgleich, RewriteGivesTheRowsOfTheLiteralFormWithKeysOnEveryJoin)
{
    kolvisAnlegen();
    randfaelle();
    const QString ours = KolvisAbgleichSql::DiffDataSevrano();
    const QStringList randZeilen = alleZeilen(DiffDataSevranoWoertlich());
    EXPECT_EQ(alleZeilen(ours), randZeilen);
    // Five rows of the year group and four of KolViS, the same ones the filter test lists.
    EXPECT_EQ(randZeilen.size(), 9);
    // before the correction an empty ident matched every person with one
    EXPECT_GT(alleZeilen(DiffDataSevranoWoertlich(true)).size(), randZeilen.size());

    // KolvisSaeen numbers its persons from 100000 for every seed, so the previous round has to go
    // first, the dependent tables before person. The year group needs no reset, because seeding
    // rewrites the compared data of each pupil.
    for (unsigned seed : {1u, 2u, 3u}) {
        exec(QStringLiteral("DELETE FROM kontakt"), {}, ctx.kolvisDb);
        exec(QStringLiteral("DELETE FROM adresse"), {}, ctx.kolvisDb);
        exec(QStringLiteral("DELETE FROM schueler"), {}, ctx.kolvisDb);
        exec(QStringLiteral("DELETE FROM person"), {}, ctx.kolvisDb);
        ASSERT_EQ(KolvisSaeen(ctx.kolvisDb, ctx.db, seed, 300), QString());
        const QStringList woertlich = alleZeilen(DiffDataSevranoWoertlich());
        // Two empty results would be equal too. The lower bound makes sure that the seed produced
        // differences to compare.
        EXPECT_GT(woertlich.size(), 10) << seed;
        EXPECT_EQ(alleZeilen(ours), woertlich) << "seed " << seed;
    }

    // Every join of ours is served by a key.
    SqlDataset explain(ctx.db, QStringLiteral("EXPLAIN ") + ours);
    // EXPLAIN is put before the same statement, so it needs the same macros. It sees the data of
    // the last seed.
    explain.setMacro(QStringLiteral("kolvisdb"), ctx.kolvisName);
    explain.setMacro(QStringLiteral("sevranodb"), ctx.db.databaseName());
    explain.open();
    for (explain.first(); !explain.eof(); explain.next()) {
        const QString table = explain.value(QStringLiteral("table")).toString();
        const QString extra = explain.value(QStringLiteral("Extra")).toString();
        // The server notes a join buffer in Extra when it collects rows for a join instead of
        // looking each one up by key.
        EXPECT_FALSE(extra.contains(QLatin1String("join buffer"))) << table.toStdString() << ": " << extra.toStdString();
    }
}

// A pupil receives a guid only if it has none and exactly one person fits. The table covers one
// candidate, two, none, a match by ident, an empty ident and a guid already set.
TEST_F(KolvisAbgleich, GuidUpdateLinksOnlyTheOneCandidate)
{
    kolvisAnlegen();
    jahrgangOhneTreffer();
    struct Fall {
        const char* nr;
        const char* guidVorher; // "" empty, nullptr null
        const char* ident;
        // The text guidVon returns, so a guid that stays null is written "<null>" here.
        const char* erwartet;
    };
    // 701: birth data and names of 12001; 702/703: two persons like 12002;
    // 704: ident of 12004; 705: empty ident
    kolvisPerson(701, QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"),
                 QStringLiteral("Celle"), QStringLiteral("70100000-0000-0000-0000-000000000000"));
    kolvisPerson(702, QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2008-03-04"),
                 QStringLiteral("Peine"), QStringLiteral("70200000-0000-0000-0000-000000000000"));
    kolvisPerson(703, QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2008-03-04"),
                 QStringLiteral("Peine"), QStringLiteral("70300000-0000-0000-0000-000000000000"));
    kolvisPerson(704, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("2000-01-01"), QStringLiteral("Z"),
                 QStringLiteral("70400000-0000-0000-0000-000000000000"), QStringLiteral("12345678901234"));
    kolvisPerson(705, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("2000-01-01"), QStringLiteral("Z"),
                 QStringLiteral("70500000-0000-0000-0000-000000000000"), QStringLiteral(""));
    const Fall faelle[] = {
        {"12001", nullptr, nullptr, "70100000-0000-0000-0000-000000000000"},
        {"12002", nullptr, nullptr, "<null>"},                                // two candidates: none
        {"12003", "", nullptr, ""},                                            // no candidate: stays empty
        {"12004", nullptr, "12345678901234", "70400000-0000-0000-0000-000000000000"},
        {"12005", nullptr, "", "<null>"},                                      // an empty ident matches nobody
        {"12006", "99999999-0000-0000-0000-000000000000", nullptr, "99999999-0000-0000-0000-000000000000"},
    };
    for (const Fall& f : faelle) {
        const QString nr = QString::fromLatin1(f.nr);
        // 12006 gets the same data as 12001 and would fit person 701 too. Its different guid must
        // survive, which shows that an existing link is not overwritten.
        const bool wie12001 = nr == QLatin1String("12001") || nr == QLatin1String("12006");
        const bool wie12002 = nr == QLatin1String("12002");
        jahrgangSchueler(nr, wie12002 ? QStringLiteral("Bea") : QStringLiteral("Anna"),
                         wie12002 ? QStringLiteral("Bork") : QStringLiteral("Abel"),
                         wie12001 ? QStringLiteral("2008-01-02") : wie12002 ? QStringLiteral("2008-03-04") : QStringLiteral("1991-01-01"),
                         wie12001 ? QStringLiteral("Celle") : QStringLiteral("Peine"), QStringLiteral("Weg"),
                         f.guidVorher ? QVariant(QString::fromLatin1(f.guidVorher)) : QVariant(), {}, {}, {}, {},
                         f.ident ? QVariant(QString::fromLatin1(f.ident)) : QVariant());
    }
    // Only 12001 and 12004 are linked. The other pupils of the year group were taken out of the
    // match beforehand and do not add to the count.
    EXPECT_EQ(guidUpdate(), 2);
    for (const Fall& f : faelle)
        EXPECT_EQ(guidVon(QString::fromLatin1(f.nr)), QString::fromLatin1(f.erwartet)) << f.nr;
}

// The database name is put into the statement as text, so a name with a backtick, blank or
// apostrophe has to be refused before anything is executed. Both ways are checked: opening the
// year group and setting the macro directly.
TEST_F(KolvisAbgleich, HostileDatabaseNamesNeverReachTheServer)
{
    kolvisAnlegen();
    exec(QStringLiteral("UPDATE schueler SET guid = NULL"));
    const QString echt = ctx.kolvisName;
    for (const QString& name : {QStringLiteral("kolvis`; DROP TABLE schueler; --"), QStringLiteral("a b"),
                                QStringLiteral("kolvis'x")}) {
        ctx.kolvisName = name;
        // The tables are closed first, so that OpenJahrgang has to build the queries again with
        // the new name.
        dm->CloseTables();
        EXPECT_THROW(dm->OpenJahrgang(), Exception) << name.toStdString();
        SqlDataset s(ctx.db, KolvisAbgleichSql::GUIDUpdate());
        // The exception is expected from setMacro itself; execSql is not called at all.
        EXPECT_THROW(s.setMacro(QStringLiteral("kolvisdb"), name), Exception) << name.toStdString();
    }
    ctx.kolvisName = echt;
    // The first name carries a DROP TABLE for schueler. That the table can still be read and has
    // rows shows that it was not executed.
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM schueler")), 0);
}

} // namespace
