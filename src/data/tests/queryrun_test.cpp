// Query files run on the example year group: display and multi-step queries
// on the read-only account, changing ones on the account that may change
// rows, with their macros filled and pasted.
#include "data/markelopasswoerter.h"
#include "data/multiquery.h"
#include "data/queryrun.h"
#include "data/usersqlconnection.h"
#include "data/zeqrechte.h"
#include "lifecycle_fixture.h"
#include "platform/dataset/memorytable.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

// The rights cache of a user who may (or may not) run changing queries;
// the cache before is back at the end.
class ChangeRight {
public:
    // The catalogue entry ties the element to right 14. Without the grant the user holds only 13;
    // without the registration the user may hold 14, but no entry links it to the element.
    explicit ChangeRight(bool granted, bool registered = true)
        : m_saved(GetZeqRechte())
    {
        std::vector<TRechtItem> items;
        if (registered)
            items.push_back({1, TQueryRun::changeRightElement(), riFunktion, 14});
        GetZeqRechte().SetRechtItems(items);
        GetZeqRechte().SetRechte(granted ? std::vector<TBenutzerRecht>{{13}, {14}} : std::vector<TBenutzerRecht>{{13}});
    }
    ~ChangeRight() { GetZeqRechte() = m_saved; }

private:
    // A copy by value, taken before the constructor changes the cache.
    tZeqRechte m_saved;
};

// Opens the example year group 1612 with the right to run changing queries in place. The helpers
// run a query through TQueryRun and fetch the expected values separately through rootColumn, so a
// fault in the query path cannot hide in both.
class QueryRun : public LifecycleTest {
protected:
    // Optional so that a test can swap the right with emplace. That destroys the old guard first,
    // which puts the original cache back, and only then builds the new one, so the saved state is
    // always the original.
    std::optional<ChangeRight> right;
    void TearDown() override
    {
        // The cache is put back before the base class takes the rest down.
        right.reset();
        LifecycleTest::TearDown();
    }
    void SetUp() override
    {
        right.emplace(true);
        LifecycleTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(openExample(1612));
    }
    // A prompt that answers from the map and records what it was asked.
    TQueryMacros macros(QHash<QString, QString> answers = {})
    {
        // The answers are captured by value because the callback outlives this call. Returning
        // false stands for a cancelled prompt.
        return TQueryMacros(dm->getSchuelerFilterCond(QStringLiteral("Schueler")),
                            [this, answers](const QString& name, QString& value) {
                                // Recorded before the lookup, so that cancelled prompts count too.
                                asked << name;
                                if (!answers.contains(name))
                                    return false;
                                value = answers.value(name);
                                return true;
                            });
    }
    // Leaves the kind at its default and defines no columns.
    static TQueryFileContent display(const QString& sql)
    {
        TQueryFileContent c;
        c.sql = QStringList{sql};
        return c;
    }
    // Walks from the first record to the end, so the cursor is no longer on a record afterwards.
    QStringList column(TMultiQuery& q, const QString& name = QStringLiteral("SchuelerNr"))
    {
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(name).asString();
        return out;
    }
    // A cancelled prompt gives a marker that cannot be mistaken for an empty result. Since only
    // SchuelerNr is read, queries on other tables alias their column to that name.
    QStringList opened(const TQueryFileContent& c, QHash<QString, QString> answers = {})
    {
        TMultiQuery q;
        TQueryMacros m = macros(std::move(answers));
        if (!TQueryRun::open(q, c, dm->connectionJahrgangDB(), m))
            return {QStringLiteral("<abgebrochen>")};
        return column(q);
    }
    // An empty string means that nothing was thrown, so callers test for emptiness or compare the
    // exact message.
    QString failure(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    QString openFailure(const TQueryFileContent& c, QHash<QString, QString> answers = {})
    {
        return failure([&] { opened(c, answers); });
    }
    // Gives the number of rows changed, or no value when a prompt was cancelled.
    std::optional<int> change(const QString& sql, QHash<QString, QString> answers = {})
    {
        TQueryMacros m = macros(std::move(answers));
        return TQueryRun::execute({sql}, dm->connectionJahrgangDB(), m);
    }
    // Reads as the root user, without macros or the query account, and so supplies the expected
    // values.
    QStringList pupils(const QString& where)
    {
        return rootColumn(QStringLiteral("SELECT SchuelerNr FROM `%1`.schueler WHERE %2").arg(jgDb(1612), where));
    }
    QStringList asked;
};

} // namespace

TEST_F(QueryRun, MacrosFilterPromptOnceAndCancelSilently)
{
    const QStringList all = pupils(QStringLiteral("1=1"));
    ASSERT_FALSE(all.isEmpty());
    for (const QString& name : {QStringLiteral("SchuelerFilter"), QStringLiteral("SCHUELERFILTER"),
                                QStringLiteral("schuelerfilter")}) {
        EXPECT_EQ(opened(display(QStringLiteral("SELECT SchuelerNr FROM schueler Schueler WHERE (&%1)").arg(name))), all);
    }
    // The filter macro is filled by the program and must not reach the prompt in any of its
    // spellings.
    EXPECT_TRUE(asked.isEmpty());

    // Two spellings of one macro: the user is asked once, under the spelling that comes first.
    const TQueryFileContent jahr =
        display(QStringLiteral("SELECT SchuelerNr FROM schueler WHERE Geschlecht = &Jahr OR Geschlecht = &jahr"));
    // Without an answer the prompt counts as cancelled, and the query does not run.
    EXPECT_EQ(opened(jahr), QStringList{QStringLiteral("<abgebrochen>")});
    EXPECT_EQ(asked, QStringList{QStringLiteral("Jahr")});
    asked.clear();
    // The answer is pasted as SQL text and brings its own quotes, so both comparisons read
    // Geschlecht = 'w'.
    EXPECT_EQ(opened(jahr, {{QStringLiteral("Jahr"), QStringLiteral("'w'")}}), pupils(QStringLiteral("Geschlecht = 'w'")));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Jahr")}); // once per open

    // the filter's condition stands for the macro
    TQueryMacros filtered(QStringLiteral("(Schueler.SchuelerNr IN ('%1'))").arg(all.first()), {});
    TMultiQuery q;
    // No prompt function is supplied, which is enough here because the filter is the only macro in
    // the statement.
    ASSERT_TRUE(TQueryRun::open(q, display(QStringLiteral("SELECT SchuelerNr FROM schueler Schueler WHERE &SchuelerFilter")),
                                dm->connectionJahrgangDB(), filtered));
    EXPECT_EQ(column(q), QStringList{all.first()});
}

TEST_F(QueryRun, DisplayQueriesRunReadOnlyAndOneStatementAtATime)
{
    const QString second = QStringLiteral("Eine Abfrage darf nur eine SQL-Anweisung enthalten.");
    EXPECT_EQ(openFailure(display(QStringLiteral("SELECT SchuelerNr FROM schueler; DELETE FROM schueler"))), second);
    // The second statement arrives with the answer, so the check has to look at the text after the
    // macros are pasted.
    EXPECT_EQ(openFailure(display(QStringLiteral("SELECT SchuelerNr FROM schueler WHERE Klasse = &k")),
                          {{QStringLiteral("k"), QStringLiteral("'x'; DELETE FROM schueler")}}),
              second);
    // Only the fact of a failure is checked here, not its wording.
    for (const QString& write : {QStringLiteral("DELETE FROM schueler"), QStringLiteral("UPDATE schueler SET Nachname = 'x'"),
                                 QStringLiteral("DROP TABLE schueler")})
        EXPECT_FALSE(openFailure(display(write)).isEmpty()) << write.toStdString();
    EXPECT_EQ(pupils(QStringLiteral("Nachname = 'x'")), QStringList());

    // an empty list of columns shows every column; a defined one must be there
    TMultiQuery q;
    // A fresh set of macros; the statement uses none, so nothing is asked.
    TQueryMacros m = macros();
    TQueryFileContent c = display(QStringLiteral("SELECT SchuelerNr, Nachname FROM schueler"));
    ASSERT_TRUE(TQueryRun::open(q, c, dm->connectionJahrgangDB(), m));
    EXPECT_EQ(q.fieldCount(), 2);
    c.fields = {TQueryField::data(QStringLiteral("Vorname"), 24, 40)};
    // Vorname is defined as a column but missing from the SELECT, which fails by name instead of
    // showing an empty column.
    EXPECT_EQ(openFailure(c), QStringLiteral("Feld 'Vorname' nicht gefunden"));
    // opened() hands in no lookup tables, and in that case a lookup column does not keep the query
    // from opening.
    c.fields = {TQueryField::lookupColumn(QStringLiteral("Art"), QStringLiteral("SchuelerNr"), QStringLiteral("nationen")),
                TQueryField::data(QStringLiteral("Nachname"), 24, 40)};
    EXPECT_EQ(opened(c).size(), pupils(QStringLiteral("1=1")).size());
}

TEST_F(QueryRun, MultiStepQueriesFillTheirTemporaryTables)
{
    TQueryFileContent c;
    c.kind = qkMehrschritt;
    // Index 0 fills &_Tab1 and index 1 fills &_Tab2. Macros are replaced in the sub-queries as
    // well, the prompted one and the filter alike.
    c.subSql[0] = {QStringLiteral("SELECT SchuelerNr FROM schueler WHERE Geschlecht = &g")};
    c.subSql[1] = {QStringLiteral("SELECT SchuelerNr FROM schueler Schueler WHERE &SchuelerFilter")};
    c.total = {QStringLiteral("SELECT a.SchuelerNr FROM &_Tab1 a JOIN &_Tab2 b ON a.SchuelerNr = b.SchuelerNr")};
    // The filter lets all pupils through, so the join leaves just those with 'm'.
    EXPECT_EQ(opened(c, {{QStringLiteral("g"), QStringLiteral("'m'")}}), pupils(QStringLiteral("Geschlecht = 'm'")));
    EXPECT_EQ(asked, QStringList{QStringLiteral("g")});
    // The main statement does not use the third table, yet its sub-query must still be refused.
    c.subSql[2] = {QStringLiteral("DELETE FROM schueler")};
    EXPECT_FALSE(openFailure(c, {{QStringLiteral("g"), QStringLiteral("'m'")}}).isEmpty());
    EXPECT_FALSE(pupils(QStringLiteral("1=1")).isEmpty());
}

TEST_F(QueryRun, ChangingQueriesRunOnTheirOwnAccountInOneTransaction)
{
    const QStringList all = pupils(QStringLiteral("1=1"));
    // The first and the last pupil must be different people for the partial failure below.
    ASSERT_GE(all.size(), 2);
    // The condition on CURRENT_USER matches only under the account for changing queries, so one
    // changed row also proves which account ran it. The backslashes make the underscores literal,
    // as a bare one is a wildcard in LIKE.
    const std::optional<int> rows =
        change(QStringLiteral("UPDATE schueler SET Bemerkungen = &b WHERE SchuelerNr = '%1' AND CURRENT_USER() LIKE "
                              "'sevrano\\_%\\_aendern@%'")
                   .arg(all.first()),
               {{QStringLiteral("b"), QStringLiteral("'geändert'")}});
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(*rows, 1);
    EXPECT_EQ(pupils(QStringLiteral("Bemerkungen = 'geändert'")), QStringList{all.first()});
    // Cancelling yields no value rather than 0, which would mean that the statement ran and
    // changed nothing.
    EXPECT_EQ(change(QStringLiteral("UPDATE schueler SET Bemerkungen = &b")), std::nullopt);

    // a failure part-way keeps nothing
    const QString failing =
        QStringLiteral("UPDATE schueler SET Bemerkungen = IF(SchuelerNr = '%1', (SELECT 1 UNION SELECT 2), 'teil')")
            .arg(all.last());
    // For the last pupil the inner select yields two rows where one value is needed, so the
    // statement fails, while other pupils would have received 'teil'.
    EXPECT_FALSE(failure([&] { change(failing); }).isEmpty());
    // No row may keep the partial value.
    EXPECT_EQ(pupils(QStringLiteral("Bemerkungen = 'teil'")), QStringList());

    // Changes to the structure, to other databases and to rights are refused, and so is a
    // permitted update followed by a second statement.
    for (const QString& refused :
         {QStringLiteral("DROP TABLE schueler"), QStringLiteral("CREATE TABLE neu (a INT)"),
          QStringLiteral("ALTER TABLE schueler ADD COLUMN x INT"),
          QStringLiteral("DELETE FROM `sevrano_%1_basedata`.sfilter").arg(schoolNumber),
          QStringLiteral("UPDATE mysql.user SET Host = 'x'"),
          QStringLiteral("GRANT ALL ON *.* TO CURRENT_USER()"),
          QStringLiteral("UPDATE schueler SET Bemerkungen = 'x'; DROP TABLE schueler")})
        EXPECT_FALSE(failure([&] { change(refused); }).isEmpty()) << refused.toStdString();
    // Reading the pupils again shows that the table exists and lost no row.
    EXPECT_EQ(pupils(QStringLiteral("1=1")), all);

    // The login is shared state. failure() catches the exception, so the line that restores the
    // login is reached before the outcome is checked.
    const DbServer saved = UserSqlConnection::changeLogin();
    UserSqlConnection::setChangeLogin({});
    const QString none = failure([&] { change(QStringLiteral("UPDATE schueler SET Bemerkungen = NULL")); });
    UserSqlConnection::setChangeLogin(saved);
    EXPECT_TRUE(none.startsWith(QStringLiteral("Datenverändernde Abfragen sind nicht möglich"))) << none.toStdString();
    // The question shows the file name without folder and extension.
    EXPECT_EQ(TQueryRun::confirmText(QStringLiteral("/a/Klassen ändern.xml")),
              QStringLiteral("Die Abfrage \"Klassen ändern\" verändert Daten des Jahrgangs.\nSoll sie ausgeführt werden?"));
}

TEST_F(QueryRun, ChangingQueriesNeedTheirOwnRightBeforeAnythingIsAsked)
{
    const QStringList all = pupils(QStringLiteral("1=1"));
    const QString sql = QStringLiteral("UPDATE schueler SET Bemerkungen = &b");
    // In the second case the user holds the right, but no catalogue entry ties it to the element;
    // that must count as refused, not as unrestricted.
    const struct {
        const char* name;
        bool granted;
        bool registered;
    } cases[] = {{"the right is missing", false, true}, {"the element is not in the catalogue", true, false}};
    for (const auto& c : cases) {
        // Puts the original cache back before setting up the next case.
        right.emplace(c.granted, c.registered);
        asked.clear();
        EXPECT_EQ(failure([&] { change(sql, {{QStringLiteral("b"), QStringLiteral("'weg'")}}); }),
                  QStringLiteral("Sie haben nicht die nötigen Rechte, um Abfragen auszuführen, die Daten verändern."))
            << c.name;
        // An answer was available, so an empty list shows that the right is checked before the
        // first prompt.
        EXPECT_TRUE(asked.isEmpty()) << c.name;
        EXPECT_EQ(pupils(QStringLiteral("Bemerkungen = 'weg'")), QStringList()) << c.name;
    }
    right.emplace(true);
    // With the right in place the same statement changes all pupils, so the refusals above were
    // due to the right alone.
    EXPECT_EQ(change(sql, {{QStringLiteral("b"), QStringLiteral("'weg'")}}), all.size());
}

TEST_F(QueryRun, ADisplayQueryReadsNoGradeFilePassword)
{
    // A fixed key, so the test does not depend on the one stored in the base data.
    TMarkeloPasswoerter::setKey(QByteArray(32, 'q'));
    // Written directly as root, past the program, to leave an unsealed value in the table.
    rootColumn(QStringLiteral("UPDATE `%1`.lehrer SET markelo_passwort = 'KLARTEXT9' WHERE Kuerzel = 'BEC'").arg(jgDb(1612)));
    // an earlier version's clear text is sealed when the year group opens
    EXPECT_EQ(TMarkeloPasswoerter::sealClearTexts(dm->connectionJahrgangDB()), 1);
    const QStringList shown = opened(display(QStringLiteral("SELECT markelo_passwort AS SchuelerNr FROM lehrer "
                                                            "WHERE markelo_passwort IS NOT NULL")));
    // Without a row the loop below would pass without checking anything.
    ASSERT_FALSE(shown.isEmpty());
    for (const QString& v : shown) {
        EXPECT_FALSE(v.contains(QStringLiteral("KLARTEXT"))) << v.toStdString();
        // Sealed values carry this prefix.
        EXPECT_TRUE(v.startsWith(QStringLiteral("v1:"))) << v.toStdString();
    }
    // nor the key: the base data are out of the query account's reach
    EXPECT_FALSE(openFailure(display(QStringLiteral("SELECT Memo1 AS SchuelerNr FROM `sevrano_%1_basedata`.info")
                                         .arg(schoolNumber)))
                     .isEmpty());
    // the office still reads the password through the program
    EXPECT_EQ(TMarkeloPasswoerter::open(rootColumn(QStringLiteral("SELECT markelo_passwort FROM `%1`.lehrer WHERE "
                                                                  "Kuerzel = 'BEC'").arg(jgDb(1612))).value(0)),
              QStringLiteral("KLARTEXT9"));
}

TEST_F(QueryRun, ThePasswordKeyIsMadeOnceInTheBaseData)
{
    const QString base = QStringLiteral("sevrano_%1_basedata").arg(schoolNumber);
    // Removes the stored entry, so that the next call has to make a key.
    rootColumn(QStringLiteral("DELETE FROM `%1`.info WHERE KeyValue = 'MarkeloSchluessel'").arg(base));
    const QByteArray first = TMarkeloPasswoerter::loadOrCreateKey(dm->connectionBaseDataDB());
    EXPECT_EQ(first.size(), 32);
    // A second call must return the stored key; a new one would leave earlier sealed values
    // unreadable.
    EXPECT_EQ(TMarkeloPasswoerter::loadOrCreateKey(dm->connectionBaseDataDB()), first);
    // The 32 bytes are stored as 64 hexadecimal digits.
    EXPECT_EQ(rootColumn(QStringLiteral("SELECT Memo1 FROM `%1`.info WHERE KeyValue = 'MarkeloSchluessel'").arg(base)),
              QStringList{QString::fromLatin1(first.toHex())});
    // the module loads it on first use: what it seals opens under the stored key
    TMarkeloPasswoerter::setBaseData(dm->connectionBaseDataDB());
    const QString sealed = TMarkeloPasswoerter::seal(QStringLiteral("abc123"));
    // Sets the stored key by hand; that the value still opens proves it was sealed under this very
    // key.
    TMarkeloPasswoerter::setKey(first);
    // The text comes back in capitals, so the round trip does not keep the case.
    EXPECT_EQ(TMarkeloPasswoerter::open(sealed), QStringLiteral("ABC123"));
    // Under a different key opening must fail with a message naming the teacher, not return
    // garbled text.
    TMarkeloPasswoerter::setKey(QByteArray(32, 'z'));
    EXPECT_EQ(failure([&] { TMarkeloPasswoerter::open(sealed, QStringLiteral("BEC")); }),
              QStringLiteral("Das Notendatei-Passwort der Lehrkraft BEC lässt sich mit dem Schlüssel dieser "
                             "Installation nicht entschlüsseln."));
    // One character over the limit of 100.
    EXPECT_EQ(failure([&] { TMarkeloPasswoerter::seal(QString(101, u'A')); }),
              QStringLiteral("Das Notendatei-Passwort darf höchstens 100 Zeichen lang sein."));
    // Four hexadecimal digits are 2 bytes instead of 32. A damaged entry has to be reported and
    // not replaced, since a new key could not open what is already sealed.
    rootColumn(QStringLiteral("UPDATE `%1`.info SET Memo1 = 'abcd' WHERE KeyValue = 'MarkeloSchluessel'").arg(base));
    EXPECT_TRUE(failure([&] { TMarkeloPasswoerter::loadOrCreateKey(dm->connectionBaseDataDB()); })
                    .contains(QStringLiteral("beschädigt")));
}

TEST_F(QueryRun, DefinedColumnsAreTheResultAndLookupsShowTheirText)
{
    TMultiQuery q;
    // Lists the names in field order and skips hidden fields, which still belong to the query.
    const auto visible = [&q] {
        QStringList out;
        for (int i = 0; i < q.fieldCount(); ++i)
            if (q.field(i).isVisible())
                out << q.field(i).name();
        return out;
    };
    // Unlike opened(), this hands in the lookup tables, so lookup columns are resolved and
    // checked.
    const auto openWith = [&](const TQueryFileContent& c) {
        TQueryMacros m = macros();
        return TQueryRun::open(q, c, dm->connectionJahrgangDB(), m, TQueryRun::lookupTablesOf(*dm));
    };
    // The constant 1 serves as the key for the lookup column.
    TQueryFileContent c = display(QStringLiteral("SELECT SchuelerNr, Nachname, Vorname, 1 AS Art FROM schueler"));
    // The definitions set the order and the selection: Kursart comes first although the SELECT has
    // no such column, while Vorname and Art are not listed and must be hidden.
    c.fields = {TQueryField::lookupColumn(QStringLiteral("Kursart"), QStringLiteral("Art"), QStringLiteral("KursArtenTable")),
                TQueryField::data(QStringLiteral("Nachname"), 24, 40), TQueryField::data(QStringLiteral("SchuelerNr"), 24, 10)};
    ASSERT_TRUE(openWith(c));
    EXPECT_EQ(visible(), (QStringList{QStringLiteral("Kursart"), QStringLiteral("Nachname"), QStringLiteral("SchuelerNr")}));
    // The size comes from the definition.
    EXPECT_EQ(q.fieldByName(QStringLiteral("Nachname")).size(), 40);
    // The expected text is taken from the lookup table itself, so the test does not depend on its
    // wording.
    const QString text = dm->LookupTable(QStringLiteral("KursArtenTable"))
                             .lookup(QStringLiteral("ID"), {1}, QStringLiteral("Bezeichnung"))
                             .toString();
    ASSERT_FALSE(text.isEmpty());
    q.first();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Kursart")).asString(), text);
    // Kursart is the first visible column, so the display text of the first cell must be the
    // looked-up text too.
    EXPECT_EQ(q.displayTextAt(0, 0), text);

    struct Case {
        QString key, table, message;
    };
    const QString incomplete = QStringLiteral("Für die Klartext-Spalte 'Kursart' fehlen das Schlüsselfeld oder die Schlüsseltabelle.");
    // A table that was not handed in, a missing table name and a missing key all count as
    // incomplete. A key naming a column the SELECT lacks gets the message for an unknown field
    // instead.
    for (const Case& k : {Case{QStringLiteral("Art"), QStringLiteral("nationen"), incomplete},
                          Case{QStringLiteral("Art"), QString(), incomplete}, Case{QString(), QStringLiteral("KursArtenTable"), incomplete},
                          Case{QStringLiteral("Fehlt"), QStringLiteral("KursArtenTable"), QStringLiteral("Feld 'Fehlt' nicht gefunden")}}) {
        c.fields[0].keyFields = k.key;
        c.fields[0].lookupTable = k.table;
        EXPECT_EQ(failure([&] { openWith(c); }), k.message) << k.key.toStdString() << " " << k.table.toStdString();
        // q was open from before, so a failed opening must also close the earlier result.
        EXPECT_FALSE(q.isActive());
    }

    // without definitions every column shows again
    c.fields.clear();
    // The same object is used again, so the hidden fields and the changed order of the first
    // opening must not carry over.
    ASSERT_TRUE(openWith(c));
    EXPECT_EQ(visible(), (QStringList{QStringLiteral("SchuelerNr"), QStringLiteral("Nachname"), QStringLiteral("Vorname"),
                                      QStringLiteral("Art")}));
}
