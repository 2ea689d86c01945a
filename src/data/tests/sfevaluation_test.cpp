// The pupil filter's operators on the example year group: comparisons with
// bound values on the program's connection, user SQL on the restricted one.
#include "data/schuelerfilter.h"
#include "data/sfcomparison.h"
#include "data/sfjunction.h"
#include "data/sfquery.h"
#include "data/usersqlconnection.h"
#include "lifecycle_fixture.h"

using namespace orvik;
using namespace orvik::testing;

namespace {

// Opens the example year group 1612 for each test. run() evaluates an operator as the program
// does, while expected() asks the server directly as root, which gives an independent answer to
// compare with.
class FilterEvaluation : public LifecycleTest {
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // A fatal failure in the base class only leaves its own SetUp(), so it has to be asked for
        // here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(openExample(1612));
    }
    QStringList run(const TSFOperator& op)
    {
        // The leftover entry "alt" shows whether the operator replaces the list or merely appends
        // to it.
        QStringList out{QStringLiteral("alt")};
        op.calcFilterResult(out, dm->connectionJahrgangDB());
        return out;
    }
    // Returns the message of the Exception thrown, or an empty string if the operator ran through.
    // Exceptions of other types are not caught.
    QString failure(const TSFOperator& op)
    {
        try {
            run(op);
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }
    // The condition is pasted into the statement, so it may also carry ORDER BY and LIMIT.
    QStringList expected(const QString& where)
    {
        return rootColumn(QStringLiteral("SELECT SchuelerNr FROM `%1`.schueler WHERE %2").arg(jgDb(1612), where));
    }
    static std::unique_ptr<TSFQuery> query(const QString& sql, const QStringList& parameters = {})
    {
        auto q = std::make_unique<TSFQuery>();
        q->QueryText = sql;
        q->Parameters = parameters;
        return q;
    }
};

} // namespace

TEST_F(FilterEvaluation, ComparisonsSelectWithTheBoundValue)
{
    TSFComparison c;
    // Written in lower case on purpose: column names are found regardless of case.
    c.FieldName = QStringLiteral("geschlecht");
    c.Value = QStringLiteral("\"w\"");
    const QStringList women = expected(QStringLiteral("Geschlecht = 'w'"));
    ASSERT_FALSE(women.isEmpty());
    EXPECT_EQ(run(c), women);
    c.Relation = crNotEquals;
    EXPECT_EQ(run(c), expected(QStringLiteral("Geschlecht <> 'w'")));
    // Value still holds "w" here; a test for null must not use it.
    c.Relation = crIsNotNull;
    EXPECT_EQ(run(c), expected(QStringLiteral("Geschlecht IS NOT NULL")));

    TSFComparison byDefault; // the string 95000
    EXPECT_EQ(run(byDefault), expected(QStringLiteral("SchuelerNr = '95000'")));

    // a value that would widen the statement as pasted text is refused
    TSFComparison pasted;
    pasted.FieldName = QStringLiteral("Nachname");
    pasted.Value = QStringLiteral("\"x\" OR 1=1 OR \"\"");
    EXPECT_TRUE(failure(pasted).contains(QStringLiteral("\"Nachname\"")));
    // quotes inside a literal stay text
    pasted.Value = QStringLiteral("'x'' OR ''1''=''1'");
    // Doubled quotes collapse, so the bound value is x' OR '1'='1. No pupil has that name, and the
    // empty list also shows that "alt" was removed.
    EXPECT_EQ(run(pasted), QStringList());
    TSFComparison unknown;
    unknown.FieldName = QStringLiteral("Nachname FROM schueler --");
    EXPECT_TRUE(failure(unknown).contains(QStringLiteral("keine Spalte")));
}

TEST_F(FilterEvaluation, QueriesRunWithConstantsAndMacrosOnTheRestrictedAccount)
{
    const QStringList all = expected(QStringLiteral("1=1"));
    ASSERT_FALSE(all.isEmpty());
    // The constants are replaced whatever their case, and a single closing semicolon is allowed.
    // If either had another value, the condition would be false and the list empty.
    EXPECT_EQ(run(*query(QStringLiteral("SELECT SchuelerNr FROM schueler WHERE :ktLK = 0 AND :KTGK = 3;"))), all);
    // &g takes the first parameter. &rest has none left and becomes empty text, which leaves "AND
    // 1" as a valid end.
    EXPECT_EQ(run(*query(QStringLiteral("SELECT SchuelerNr FROM schueler WHERE Geschlecht = &g AND 1 &rest"),
                         {QStringLiteral("\"w\"")})),
              expected(QStringLiteral("Geschlecht = 'w'")));
    // The condition holds only for the account that is meant to run user SQL, so getting all
    // pupils proves which login was used. The backslashes make the underscores literal in LIKE.
    EXPECT_EQ(run(*query(QStringLiteral("SELECT SchuelerNr FROM schueler WHERE CURRENT_USER() LIKE 'sevrano\\_%\\_abfrage@%'"))),
              all);
    // The result has to contain a column SchuelerNr, whatever else is selected.
    EXPECT_EQ(failure(*query(QStringLiteral("SELECT Nachname FROM schueler"))),
              QStringLiteral("Feld 'SchuelerNr' nicht gefunden"));
}

TEST_F(FilterEvaluation, TheRestrictedAccountRefusesWritesSecondStatementsAndOtherDatabases)
{
    const QStringList before = expected(QStringLiteral("1=1"));
    const QString second = QStringLiteral("Eine Abfrage darf nur eine SQL-Anweisung enthalten.");
    EXPECT_EQ(failure(*query(QStringLiteral("SELECT SchuelerNr FROM schueler; DELETE FROM schueler"))), second);
    // The semicolon arrives through a parameter here, so the check has to look at the text after
    // the macros are filled in.
    EXPECT_EQ(failure(*query(QStringLiteral("SELECT SchuelerNr FROM schueler WHERE Klasse = &k"),
                             {QStringLiteral("'x'; DELETE FROM schueler")})),
              second);
    // The two SELECTs on foreign tables name their column SchuelerNr, so they cannot fail merely
    // because that column is missing.
    for (const QString& write :
         {QStringLiteral("DELETE FROM schueler"), QStringLiteral("UPDATE schueler SET Nachname = 'x'"),
          QStringLiteral("DROP TABLE sfilter"), QStringLiteral("SELECT SchuelerNr FROM schueler INTO OUTFILE '/tmp/x'"),
          QStringLiteral("SELECT ID AS SchuelerNr FROM `sevrano_%1_basedata`.sfilter").arg(schoolNumber),
          QStringLiteral("SELECT User AS SchuelerNr FROM mysql.user")}) {
        EXPECT_FALSE(failure(*query(write)).isEmpty()) << write.toStdString();
    }
    EXPECT_EQ(expected(QStringLiteral("1=1")), before);
    // Looks for the value the UPDATE would have written, since the list of numbers alone would not
    // show it.
    EXPECT_EQ(rootColumn(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE Nachname = 'x'").arg(jgDb(1612))),
              QStringList{QStringLiteral("0")});
    // the session keeps its pinned mode whatever a statement asks
    EXPECT_FALSE(failure(*query(QStringLiteral("SET SESSION sql_mode = ''"))).isEmpty());
    EXPECT_EQ(run(*query(QStringLiteral("SELECT SchuelerNr FROM schueler WHERE @@SESSION.sql_mode = '%1'")
                             .arg(QString::fromLatin1(DbConnection::SqlMode)))),
              before);
}

TEST_F(FilterEvaluation, WithoutTheAccountUserSqlIsRefusedButComparisonsWork)
{
    // The login is shared by the whole process, so it is saved here and put back before the test
    // ends.
    const DbServer saved = UserSqlConnection::login();
    UserSqlConnection::setLogin({});
    const QString m = failure(*query(QStringLiteral("SELECT SchuelerNr FROM schueler")));
    DbServer wrong = saved;
    wrong.password = QStringLiteral("falsch");
    UserSqlConnection::setLogin(wrong);
    const QString m2 = failure(*query(QStringLiteral("SELECT SchuelerNr FROM schueler")));
    UserSqlConnection::setLogin(saved);
    // No login and a wrong password have to lead to the same explanation for the user.
    EXPECT_TRUE(m.startsWith(QStringLiteral("Benutzerdefinierte Abfragen sind nicht möglich"))) << m.toStdString();
    EXPECT_TRUE(m2.startsWith(QStringLiteral("Benutzerdefinierte Abfragen sind nicht möglich"))) << m2.toStdString();

    UserSqlConnection::setLogin({});
    TSFOR both;
    auto* c = new TSFComparison;
    c->FieldName = QStringLiteral("Geschlecht");
    c->Value = QStringLiteral("'m'");
    both.AddChild(c);
    QStringList men;
    // An exception is caught here, so the login below is restored in any case.
    EXPECT_NO_THROW(men = run(both));
    UserSqlConnection::setLogin(saved);
    EXPECT_EQ(men, expected(QStringLiteral("Geschlecht = 'm'")));
}

TEST_F(FilterEvaluation, ATreeOfComparisonsAndAQuery)
{
    TSchuelerFilter f(QStringLiteral("F"), QStringLiteral("D"));
    auto andOp = std::make_unique<TSFAND>();
    auto* women = new TSFComparison;
    women->FieldName = QStringLiteral("Geschlecht");
    women->Value = QStringLiteral("\"w\"");
    andOp->AddChild(women);
    // AddChild() takes ownership, so the query is released from its unique_ptr.
    andOp->AddChild(query(QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr DESC LIMIT 5")).release());
    f.setRoot(std::move(andOp));
    QStringList out;
    f.calcFilterResult(out, dm->connectionJahrgangDB());
    const QStringList last5 = expected(QStringLiteral("1=1 ORDER BY SchuelerNr DESC LIMIT 5"));
    // AND keeps the order of its first child, so the expected list is the women in their own
    // order, reduced to those among the last five numbers.
    QStringList want;
    for (const QString& w : expected(QStringLiteral("Geschlecht = 'w'")))
        if (last5.contains(w))
            want << w;
    EXPECT_EQ(out, want);
}
