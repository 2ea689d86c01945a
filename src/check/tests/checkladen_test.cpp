// The loads of the check tables against a plain read of every value: a reload
// with the whole numbers packed reads what a plain one reads, also at the
// ends of the number ranges and after a change of the columns.
#include "checkdm_fixture.h"

#include "check/checkgepacktespalten.h"
#include "check/checkladehelfer.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"

#include <QSqlField>
#include <QSqlRecord>

#include <limits>

namespace orvik::testing {
namespace {

// the value as the check wants it, made step by step from the driver's value
QVariant referenzWert(const QSqlField& f, const QVariant& v)
{
    const int typ = v.typeId();
    // CHAR and VARCHAR of a binary collation come as bytes
    if (typ == QMetaType::QByteArray && (f.typeID() == 253 || f.typeID() == 254))
        return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(QString::fromUtf8(v.toByteArray()));
    // Int is missing here because it needs no conversion; it falls through to the plain return
    // below. Char is missing too, so a value or NULL of that kind keeps its kind.
    const bool ganz = typ == QMetaType::Short || typ == QMetaType::UShort || typ == QMetaType::UInt ||
                      typ == QMetaType::LongLong || typ == QMetaType::ULongLong;
    // A NULL still carries a type, and wieGelesen compares types: a NULL Short must come out as a
    // NULL int, while a NULL text or date keeps the type the driver gave it.
    if (v.isNull())
        return ganz ? QVariant(QMetaType::fromType<int>()) : v;
    if (ganz) {
        const qlonglong n = v.toLongLong();
        const bool passt = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() &&
                           (typ != QMetaType::ULongLong || v.toULongLong() == qulonglong(n));
        // A LongLong of 2147483647 becomes an int; 2147483648 lies one past the range and stays a
        // LongLong as the driver gave it.
        return passt ? QVariant(int(n)) : v;
    }
    if (typ != QMetaType::QString)
        return v;
    QString s = v.toString();
    // Only blanks at the end go: ' 7 ' becomes ' 7'. Text that came as bytes has returned above
    // and keeps its blanks.
    while (!s.isEmpty() && s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    // Text of nothing but blanks ends as a QVariant without type, unlike a NULL text, which
    // returned earlier and is still typed as QString.
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Compares tables held by the data module with a fresh SELECT over the test's own connection. Rows
// are matched by position and not by key, so the comparison holds only while ordnung() names the
// same order as the load.
class CheckLadenTest : public CheckDMTest {
protected:
    // every row and value of the table as loaded equals a plain read's
    void wieGelesen(const TCheckTabelle& t)
    {
        QSqlQuery q(ctx.db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM `%1` ORDER BY %2").arg(t.name(), ordnung(t))));
        const QSqlRecord rec = q.record();
        // The column list counts lastmodified although the rows do not hold it, so the two sizes
        // agree before that column is skipped below.
        ASSERT_EQ(t.spalten().size(), rec.count()) << t.name().toStdString();
        int i = 0;
        while (q.next()) {
            // Stops before zeile(i) runs past the end when the plain read has more rows than were
            // loaded; the count after the loop catches the opposite case. A failed ASSERT leaves
            // only this method, so the calling test goes on.
            ASSERT_LT(i, t.anzahl()) << t.name().toStdString();
            const TCheckZeile& z = t.zeile(i);
            for (int c = 0; c < rec.count(); ++c) {
                const QString spalte = rec.fieldName(c);
                const QString wo = t.name() + QLatin1Char('.') + spalte + QStringLiteral(" row %1").arg(i);
                if (spalte == QLatin1String("lastmodified")) {
                    EXPECT_FALSE(z.contains(spalte)) << wo.toStdString();
                    continue;
                }
                const QVariant soll = referenzWert(rec.field(c), q.value(c));
                const QVariant* ist = z.wert(spalte);
                // wert() gives a pointer that is null if the row lacks the column, so this has to
                // stop the method before the pointer is used.
                ASSERT_NE(ist, nullptr) << wo.toStdString();
                // Type and NULL are compared on their own because QVariant's == is too lenient: a
                // Short 5 equals an int 5, and a NULL string equals an empty one.
                EXPECT_EQ(ist->typeId(), soll.typeId()) << wo.toStdString();
                EXPECT_EQ(ist->isNull(), soll.isNull()) << wo.toStdString();
                EXPECT_EQ(*ist, soll) << wo.toStdString();
            }
            ++i;
        }
        EXPECT_EQ(i, t.anzahl()) << t.name().toStdString();
    }
    // the ORDER BY of the table, as the check loads it
    static QString ordnung(const TCheckTabelle& t)
    {
        static const QHash<QString, QString> o{
            {QStringLiteral("schueler"), QStringLiteral("`SchuelerNr`")},
            {QStringLiteral("schueler_punkte"), QStringLiteral("`SchuelerNr`, `KurseEingebracht`, `id`")},
            {QStringLiteral("pkurse"), QStringLiteral("`SchuelerNr`, `Kennung`, `id`")},
            {QStringLiteral("sprachen"), QStringLiteral("`SchuelerNr`, `id`")},
            {QStringLiteral("sld"), QStringLiteral("`SchuelerNr`, `SortKey`, `ID`")},
            {QStringLiteral("wahlinfo"), QStringLiteral("`SchuelerNr`")},
            {QStringLiteral("valenzen"), QStringLiteral("`KursID`, `SortKey`, `Anfang`")},
            {QStringLiteral("belfaecher"), QStringLiteral("`SchuelerNr`, `SortKey`")},
            {QStringLiteral("tzr"), QStringLiteral("`TagZeitRaum`")},
            {QStringLiteral("leistg11"), QStringLiteral("`SchuelerNr`, `ID`")},
            {QStringLiteral("leistvorkurse"), QStringLiteral("`SchuelerNr`, `ID`")},
        };
        // A table not listed above is sorted by `Kuerzel`. A new table without that column needs
        // its own entry, or the plain read fails.
        return o.value(t.name(), QStringLiteral("`Kuerzel`"));
    }
    void alleWieGelesen()
    {
        for (TCheckTabelle* t : dm->Daten().alleTabellen())
            wieGelesen(*t);
    }
    int gepackte()
    {
        // Each table adds 1 if its last load was packed and 0 if it was read plainly.
        int n = 0;
        for (TCheckTabelle* t : dm->Daten().alleTabellen())
            n += t->zuletztGepackt();
        return n;
    }
    void neuLaden() { dm->RefreshAllTables(); }
};

TEST_F(CheckLadenTest, PackedReloadReadsWhatAPlainReadReads)
{
    // the ends of the ranges and NULLs in whole-number columns of several kinds
    const QString nr = wert(QStringLiteral("SELECT MIN(SchuelerNr) FROM sld")).toString();
    // -32768 and 32767 are the ends of a signed 16-bit number. They are written before the module
    // is opened, so the same values go first through the plain load and then through the packed
    // one.
    sql(QStringLiteral("UPDATE sld SET Von = -32768, Bis = 32767, Eingebracht1 = NULL WHERE SchuelerNr = ?"), {nr});
    sql(QStringLiteral("UPDATE schueler SET Latinum = -128, Graecum = -128, Hebraicum = NULL, Block1 = -1, kurse_eingebracht = 2147483647 WHERE SchuelerNr = ?"), {nr});
    oeffnen(zpSem1);
    alleWieGelesen();
    // The load on opening packs nothing; only a reload does. The comparison just before it
    // therefore tests the plain path, the one after neuLaden() the packed path.
    EXPECT_EQ(gepackte(), 0);
    neuLaden();
    EXPECT_TRUE(dm->Daten().sld.zuletztGepackt());
    EXPECT_TRUE(dm->Daten().schueler.zuletztGepackt());
    alleWieGelesen();
    // a change between two reloads is read
    sql(QStringLiteral("UPDATE sld SET Von = 3, Bis = NULL WHERE SchuelerNr = ?"), {nr});
    neuLaden();
    EXPECT_TRUE(dm->Daten().sld.zuletztGepackt());
    alleWieGelesen();
}

TEST_F(CheckLadenTest, ChangedColumnsAreReadPlainlyAndPackedAgainLater)
{
    oeffnen(zpSem1);
    neuLaden();
    // The table must be packed before its columns change, otherwise the plain read expected below
    // would prove nothing.
    ASSERT_TRUE(dm->Daten().sld.zuletztGepackt());
    // The default fills the existing rows with 7, so the new column has a value to compare in each
    // of them.
    sql(QStringLiteral("ALTER TABLE sld ADD COLUMN Zusatz SMALLINT NULL DEFAULT 7"));
    neuLaden();
    EXPECT_FALSE(dm->Daten().sld.zuletztGepackt());
    EXPECT_TRUE(dm->Daten().sld.spalten().contains(QStringLiteral("Zusatz")));
    alleWieGelesen();
    // The plain read in between has taken in the new column, so this reload can pack again with
    // the columns unchanged.
    neuLaden();
    EXPECT_TRUE(dm->Daten().sld.zuletztGepackt());
    alleWieGelesen();
    // a whole-number column that becomes text
    sql(QStringLiteral("ALTER TABLE sld MODIFY COLUMN Zusatz VARCHAR(10) NULL DEFAULT ' 7 '"));
    // The blank at the end shows that the column is now treated as text: '12 ' has to arrive as
    // the string '12', not as a number.
    sql(QStringLiteral("UPDATE sld SET Zusatz = '12 '"));
    neuLaden();
    EXPECT_FALSE(dm->Daten().sld.zuletztGepackt());
    alleWieGelesen();
    EXPECT_EQ(dm->Daten().sld.zeile(0).value(QStringLiteral("Zusatz")), QVariant(QStringLiteral("12")));
    // a packed column that is gone
    neuLaden();
    ASSERT_TRUE(dm->Daten().sld.zuletztGepackt());
    sql(QStringLiteral("ALTER TABLE sld DROP COLUMN FHREingebr4"));
    neuLaden();
    EXPECT_FALSE(dm->Daten().sld.zuletztGepackt());
    EXPECT_FALSE(dm->Daten().sld.spalten().contains(QStringLiteral("FHREingebr4")));
    alleWieGelesen();
}

TEST_F(CheckLadenTest, ReloadSeesWhatOthersCommitted)
{
    oeffnen(zpSem1);
    neuLaden();
    const QString nr = wert(QStringLiteral("SELECT MIN(SchuelerNr) FROM sld")).toString();
    sql(QStringLiteral("UPDATE sld SET Typ = 5 WHERE SchuelerNr = ?"), {nr});
    // Reset after the UPDATE and directly before the reload, so that the counter holds the
    // statements of the reload alone.
    dm->ZaehlerZuruecksetzen();
    neuLaden();
    ASSERT_TRUE(dm->Daten().sld.zuletztGepackt());
    // one statement per table or part of one
    EXPECT_EQ(dm->AnzahlStatements(), (long long)dm->Daten().ladeHelfer().zuletztStuecke());
    // A table may be read in several parts, so the pieces can outnumber the tables but not fall
    // below them.
    EXPECT_GE(dm->Daten().ladeHelfer().zuletztStuecke(), int(dm->Daten().alleTabellen().size()));
    for (int i : dm->Daten().sld.zeilenVon(nr))
        EXPECT_EQ(dm->Daten().sld.zeile(i).value(QStringLiteral("Typ")), QVariant(5));
}

TEST_F(CheckLadenTest, EmptiedTableReadsEmpty)
{
    oeffnen(zpSem1);
    neuLaden();
    ASSERT_TRUE(dm->Daten().pkurse.zuletztGepackt());
    sql(QStringLiteral("DELETE FROM pkurse"));
    neuLaden();
    // Rows and the look-up by pupil must both be emptied; an index left from the load before would
    // still name rows that are gone.
    EXPECT_EQ(dm->Daten().pkurse.anzahl(), 0);
    EXPECT_TRUE(dm->Daten().pkurse.zeilenVon(wert(QStringLiteral("SELECT MIN(SchuelerNr) FROM schueler")).toString()).isEmpty());
    alleWieGelesen();
}

// ---- loads side by side

TEST_F(CheckLadenTest, LoadSideBySideReadsWhatAPlainReadReads)
{
    oeffnen(zpSem1);
    TCheckDaten& d = dm->Daten();
    TCheckLadeHelfer helfer(3);
    long long eigene = 0;
    // Counts only what runs through the caller. Statements run by helpers are reported in the
    // result of laden(), and the two together must give the number of pieces.
    const TCheckTabelle::Ausfuehren exec = [&](QSqlQuery& q) {
        ++eigene;
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    };
    const QString nr = wert(QStringLiteral("SELECT MIN(SchuelerNr) FROM sld")).toString();
    long long nebenher = 0;
    for (int runde = 0; runde < 3; ++runde) {
        // Typ becomes 3, 4 and 5 in turn, so a table left over from the round before would differ
        // from the plain read.
        sql(QStringLiteral("UPDATE sld SET Typ = ? WHERE SchuelerNr = ?"), {runde + 3, nr});
        eigene = 0;
        const TCheckLadeHelfer::Zaehler z = helfer.laden(ctx.db, d.alleTabellen(), exec);
        // one statement per table or part (packed from the second load on), some on helpers
        EXPECT_EQ(eigene + z.statements, (long long)helfer.zuletztStuecke());
        EXPECT_EQ(helfer.zuletztNebenher(), z.statements);
        nebenher += z.statements;
        alleWieGelesen();
    }
    // Summed over the rounds, since a single round is not required to have used a helper.
    EXPECT_GT(nebenher, 0);
}

TEST_F(CheckLadenTest, PartsByPupilReadWhatTheWholeReads)
{
    oeffnen(zpSem1);
    neuLaden();
    TCheckTabelle& t = dm->Daten().leistg11;
    ASSERT_TRUE(t.zuletztGepackt());
    // a row without pupil comes first in the order
    sql(QStringLiteral("INSERT INTO leistg11 (SchuelerNr) VALUES (NULL)"));
    neuLaden();
    // NULL sorts first in MySQL, and a comparison with NULL is never true. This row therefore
    // shows whether a part bounded by pupil numbers loses it.
    ASSERT_TRUE(t.zeile(0).value(QStringLiteral("SchuelerNr")).isNull());
    ASSERT_TRUE(t.grenzen(3).has_value());
    EXPECT_FALSE(dm->Daten().kurse.grenzen(2).has_value()); // no pupil column
    const std::vector<QVariant> drei = *t.grenzen(3);
    const std::vector<std::vector<QVariant>> faelle{
        *t.grenzen(2),
        drei,
        *t.grenzen(4),
        {drei[1], drei[0]},                   // not in order
        {drei[0], drei[0], drei[1]},          // twice the same
        {QVariant(QStringLiteral(""))},      // below every pupil
        {QVariant(QStringLiteral("zzzzz"))}, // above every pupil
    };
    const TCheckTabelle::Ausfuehren exec = [](QSqlQuery& q) { ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString(); };
    for (const auto& g : faelle) {
        // n borders cut the table into n + 1 parts: the two of drei give parts 0, 1 and 2. Each is
        // read into its own slot, and together they must hold each row once and in order, even for
        // borders that are unsorted or repeated.
        std::vector<std::vector<TCheckZeile>> teile(g.size() + 1);
        for (int k = 0; k <= int(g.size()); ++k)
            ASSERT_TRUE(t.gepacktLesen(ctx.db, exec, g, k, teile[std::size_t(k)]));
        t.gepacktUebernehmen(std::move(teile));
        wieGelesen(t);
    }
}

TEST_F(CheckLadenTest, OpenUnitOfWorkIsReadOnItsOwnConnection)
{
    oeffnen(zpSem1);
    TCheckDaten& d = dm->Daten();
    TCheckLadeHelfer helfer(3);
    const TCheckTabelle::Ausfuehren exec = [](QSqlQuery& q) { ASSERT_TRUE(q.exec()); };
    const QString nr = wert(QStringLiteral("SELECT MIN(SchuelerNr) FROM sld")).toString();
    Transaction tr(ctx.db);
    sql(QStringLiteral("UPDATE sld SET Typ = 9 WHERE SchuelerNr = ?"), {nr});
    helfer.laden(ctx.db, d.alleTabellen(), exec);
    // The UPDATE is not committed, so another connection would read the former Typ. With a
    // transaction open, no piece may go to a helper.
    EXPECT_EQ(helfer.zuletztNebenher(), 0);
    for (int i : d.sld.zeilenVon(nr))
        EXPECT_EQ(d.sld.zeile(i).value(QStringLiteral("Typ")), QVariant(9));
    alleWieGelesen();
}

TEST_F(CheckLadenTest, WhatHelpersCannotReadTheCallerReads)
{
    oeffnen(zpSem1);
    TCheckDaten& d = dm->Daten();
    TCheckLadeHelfer helfer(3);
    QString fehler;
    // Keeps the server's text before throwing, so an empty fehler later means that no statement on
    // the caller's connection failed.
    const TCheckTabelle::Ausfuehren exec = [&](QSqlQuery& q) {
        if (!q.exec())
            throw Exception(fehler = q.lastError().databaseText());
    };
    // helpers that cannot connect: the caller reads every table
    const QString name = ctx.db.databaseName();
    // The open connection stays on its database; the changed name only affects connections opened
    // from these settings afterwards. It is put back right after the load.
    ctx.db.setDatabaseName(name + QStringLiteral("_fehlt"));
    helfer.laden(ctx.db, d.alleTabellen(), exec);
    ctx.db.setDatabaseName(name);
    EXPECT_EQ(helfer.zuletztNebenher(), 0);
    alleWieGelesen();
    // tables only the caller's connection sees (temporary ones in place of
    // the stored): a helper that takes one fails, the caller reads it again
    for (const char* t : {"themen", "sportarten", "leisten", "faecher"}) {
        // After the rename the stored table is gone under its usual name, and the temporary copy
        // exists for this connection alone.
        sql(QStringLiteral("RENAME TABLE `%1` TO `%1_weg`").arg(QLatin1String(t)));
        sql(QStringLiteral("CREATE TEMPORARY TABLE `%1` SELECT * FROM `%1_weg`").arg(QLatin1String(t)));
    }
    // Which table a helper gets hold of may differ from round to round, so the load is repeated.
    for (int runde = 0; runde < 5; ++runde) {
        helfer.laden(ctx.db, {&d.sld, &d.themen, &d.sportarten, &d.leisten, &d.faecher}, exec);
        EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        for (TCheckTabelle* t : {&d.sld, &d.themen, &d.sportarten, &d.leisten, &d.faecher})
            wieGelesen(*t);
    }
    // a table nobody can read fails as in a plain load
    sql(QStringLiteral("DROP TEMPORARY TABLE `themen`"));
    EXPECT_THROW(helfer.laden(ctx.db, {&d.sld, &d.themen, &d.leisten}, exec), Exception);
    EXPECT_FALSE(fehler.isEmpty());
    // The temporary tables go first, because they would hide the stored ones of the same name on
    // this connection.
    for (const char* t : {"sportarten", "leisten", "faecher"})
        sql(QStringLiteral("DROP TEMPORARY TABLE `%1`").arg(QLatin1String(t)));
    for (const char* t : {"themen", "sportarten", "leisten", "faecher"})
        sql(QStringLiteral("RENAME TABLE `%1_weg` TO `%1`").arg(QLatin1String(t)));
}

// ---- the packed text alone

struct Fall {
    // One entry per packed column, separated by commas, with N for NULL.
    const char* text;
    bool gut;
};

QVariant nurAlsInt(QVariant v)
{
    // Only a NULL Short turns into a NULL int; a NULL Char passes unchanged, which the type check
    // for column b below relies on.
    return v.isNull() && v.typeId() == QMetaType::Short ? QVariant(QMetaType::fromType<int>()) : v;
}

TEST(CheckGepackteSpalten, TextOfAnotherFormIsRefused)
{
    QSqlRecord rec;
    rec.append(QSqlField(QStringLiteral("a"), QMetaType(QMetaType::Short)));
    rec.append(QSqlField(QStringLiteral("t"), QMetaType(QMetaType::QString)));
    rec.append(QSqlField(QStringLiteral("b"), QMetaType(QMetaType::Char)));
    rec.append(QSqlField(QStringLiteral("c"), QMetaType(QMetaType::Int)));
    TCheckGepackteSpalten p;
    p.planen(rec, -1, 1000, &nurAlsInt);
    EXPECT_TRUE(p.lohnt());
    // Position 1 in the record is the text column t, which is selected by itself beside the packed
    // text.
    EXPECT_EQ(p.einzelne(), std::vector<int>{1});
    // CONCAT_WS skips NULL arguments, so without IFNULL the values 1, NULL, 3 would arrive as
    // '1,3' and no longer match their columns. The N keeps the place.
    EXPECT_EQ(p.auswahl({QStringLiteral("a"), QStringLiteral("t"), QStringLiteral("b"), QStringLiteral("c")}),
              QStringLiteral("t.`t`,CONCAT_WS(',', IFNULL(t.`a`, 'N'),IFNULL(t.`b`, 'N'),IFNULL(t.`c`, 'N'))"));
    const Fall faelle[] = {
        {"1,2,3", true},         {"-32768,N,2147483647", true}, {"N,N,N", true},   {"0,-0,-2147483648", true},
        {"1,2", false},          {"1,2,3,", false},             {"1,2,3,4", false}, {"1,,3", false},
        {"", false},             {"1, 2,3", false},             {"1,2,x", false},  {"1,2,2147483648", false},
        {"1,2,-2147483649", false}, {"NN,1,2", false},          {"-,1,2", false},  {"1,2,123456789012345", false},
    };
    for (const Fall& f : faelle) {
        auto index = std::make_shared<TSpaltenIndex>();
        index->insert(QStringLiteral("a"), 0);
        index->insert(QStringLiteral("t"), 1);
        index->insert(QStringLiteral("b"), 2);
        index->insert(QStringLiteral("c"), 3);
        TCheckZeile z(index);
        const QString text = QString::fromLatin1(f.text);
        EXPECT_EQ(p.auspacken(QVariant(text), z), f.gut) << f.text;
        TCheckZeile zb(index);
        // The same text as bytes must be accepted or refused alike, into a fresh row so that
        // nothing from the first call remains.
        EXPECT_EQ(p.auspacken(QVariant(text.toUtf8()), zb), f.gut) << f.text;
        if (!f.gut)
            continue;
        const QStringList teile = text.split(u',');
        // k counts the packed columns a, b and c, not the positions in the record, where t lies
        // between a and b.
        for (int k = 0; k < 3; ++k) {
            const QString spalte = QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}[k];
            const QVariant v = z.value(spalte);
            if (teile[k] == QLatin1String("N")) {
                EXPECT_TRUE(v.isNull()) << f.text;
                // a NULL keeps the kind the plain read gives it
                EXPECT_EQ(v.typeId(), k == 1 ? int(QMetaType::Char) : int(QMetaType::Int)) << f.text;
            } else {
                // A value that is not NULL comes out as int whatever the column's kind, also for
                // the Char column b.
                EXPECT_EQ(v.typeId(), int(QMetaType::Int)) << f.text;
                EXPECT_EQ(v.toInt(), teile[k].toInt()) << f.text;
            }
        }
        EXPECT_FALSE(z.contains(QStringLiteral("t")));
    }
    // too few rows or whole-number columns: read plainly
    p.planen(rec, -1, 10, &nurAlsInt);
    // The same columns were worth packing with 1000 rows above; with 10 they are not, and planning
    // anew replaces the earlier answer.
    EXPECT_FALSE(p.lohnt());
}

} // namespace
} // namespace orvik::testing
