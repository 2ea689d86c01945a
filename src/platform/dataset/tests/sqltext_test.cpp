/*
 * Checks the text functions of SqlText without a server: finding parameters and macros, quoting
 * identifiers, splitting scripts and recognising a single statement. They share one rule, that
 * markers and semicolons inside quotes or ordinary comments are plain text, and most cases probe
 * its edges.
 */
#include "platform/dataset/datasetexception.h"
#include "platform/dataset/sqltext.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace orvik;

TEST(SqlText, ParametersOutsideQuotesAndCommentsBecomePlaceholders)
{
    struct Case {
        QString in;
        QString sql;
        QStringList params;
    };
    // Doubled quotes and backslash escapes do not end a string, so the ":no" after them stays
    // text. Neither := nor :: starts a parameter. A name used twice gives two placeholders and is
    // listed twice, since values are bound by position.
    const std::vector<Case> cases{
        {"SELECT * FROM t WHERE a = :a AND b = :B", "SELECT * FROM t WHERE a = ? AND b = ?", {"a", "B"}},
        {"SELECT ':x', \":y\", `:z` FROM t WHERE c=:c", "SELECT ':x', \":y\", `:z` FROM t WHERE c=?", {"c"}},
        {"SELECT 'it''s :no', 'a\\':no' FROM t", "SELECT 'it''s :no', 'a\\':no' FROM t", {}},
        {"SELECT 1 -- :no\n, :yes # :no\n/* :no */", "SELECT 1 -- :no\n, ? # :no\n/* :no */", {"yes"}},
        {"SET @v := 1; SELECT a::int, :p", "SET @v := 1; SELECT a::int, ?", {"p"}},
        {"SELECT :n, :n", "SELECT ?, ?", {"n", "n"}},
    };
    for (const Case& c : cases) {
        const auto e = SqlText::expand(c.in);
        EXPECT_EQ(e.sql, c.sql) << c.in.toStdString();
        EXPECT_EQ(e.params, c.params) << c.in.toStdString();
    }
    // Here each name appears once, ignoring case, in the spelling met first: n and N are one
    // parameter.
    EXPECT_EQ(SqlText::paramNames("SELECT :n, :N, :m"), (QStringList{"n", "m"}));
}

TEST(SqlText, MacrosTakeOnlyIdentifiers)
{
    // An empty value drops the qualifier and its dot, so &kolvisdb.schueler becomes schueler.
    // &_Tab1 finds _tab1 regardless of case, and a&b stays as it is because no macro b is given.
    const QHash<QString, QString> macros{{"sevranodb", "jg_1612"}, {"kolvisdb", ""}, {"_tab1", "tmpTableab12cd3401"}};
    const auto e = SqlText::expand("UPDATE &sevranodb.schueler s JOIN &kolvisdb.schueler k SET x = a&b, y = '&sevranodb' "
                                   "FROM &_Tab1",
                                   macros);
    EXPECT_EQ(e.sql, "UPDATE `jg_1612`.schueler s JOIN schueler k SET x = a&b, y = '&sevranodb' FROM `tmpTableab12cd3401`");
    EXPECT_EQ(SqlText::macroNames("SELECT &a, '&b', &a FROM &c"), (QStringList{"a", "c"}));

    // The 65 letters are one more than the server's limit of 64 for a name. One dot is allowed, as
    // db.tab below shows; two are not.
    for (const QString& bad : QStringList{"x`; DROP TABLE t; --", "a b", "", "123", "a-b", "x'y", QString(65, u'a'), "a.b.c"})
        EXPECT_THROW(SqlText::quoteIdentifier(bad), DatasetError) << bad.toStdString();
    EXPECT_EQ(SqlText::quoteIdentifier("orvik_jg1612"), "`orvik_jg1612`");
    EXPECT_EQ(SqlText::quoteIdentifier("db.tab"), "`db`.`tab`");
    EXPECT_FALSE(SqlText::isValidIdentifier("Schüler"));
}

TEST(SqlText, ScriptsSplitAtDelimitersOutsideQuotesAndComments)
{
    const QString script =
        "-- header comment; not a statement\n"
        "CREATE TABLE a (s VARCHAR(10) DEFAULT ';');\n"
        "INSERT INTO a VALUES ('x;y'), (\"p;q\"), ('it''s;'), ('b\\';c');  /* c; d */\n"
        "\n"
        "DELIMITER $$\n"
        "CREATE PROCEDURE p() BEGIN SELECT 1; SELECT 2; END$$\n"
        "DELIMITER ;\n"
        "/*!40101 SET NAMES utf8mb4 */;\n"
        "# trailing comment only\n"
        ";;\n";
    const auto st = SqlText::splitStatements(script);
    ASSERT_EQ(st.size(), 4);
    EXPECT_EQ(st[0].text, "CREATE TABLE a (s VARCHAR(10) DEFAULT ';')");
    // Line of the statement itself, not of the comment before it.
    EXPECT_EQ(st[0].line, 2);
    EXPECT_EQ(st[1].text, "INSERT INTO a VALUES ('x;y'), (\"p;q\"), ('it''s;'), ('b\\';c')");
    EXPECT_EQ(st[1].line, 3);
    EXPECT_EQ(st[2].text, "CREATE PROCEDURE p() BEGIN SELECT 1; SELECT 2; END");
    EXPECT_EQ(st[2].line, 6);
    EXPECT_EQ(st[3].text, "/*!40101 SET NAMES utf8mb4 */");
    EXPECT_EQ(st[3].line, 8);
}

TEST(SqlText, OneStatementAllowsATrailingSemicolonAndComments)
{
    struct Case {
        QString in;
        bool single;
        QString statement;
    };
    const std::vector<Case> cases{
        {"SELECT 1", true, "SELECT 1"},
        {"SELECT 1;", true, "SELECT 1"},
        {"SELECT 1 ;; -- done\n # really\n /* yes */  ", true, "SELECT 1 "},
        {"SELECT ';', \";\", `a;b` FROM t -- ; DROP TABLE t", true, "SELECT ';', \";\", `a;b` FROM t -- ; DROP TABLE t"},
        {"SELECT 'it''s;' , 'a\\';b' FROM t", true, "SELECT 'it''s;' , 'a\\';b' FROM t"},
        {"SELECT 1; SELECT 2", false, {}},
        {"SELECT 1;DELETE FROM t", false, {}},
        {"SELECT 1; 'x'", false, {}},
        {"SELECT 1; `t`", false, {}},
        {"SELECT 1 /*! ; DROP TABLE t */", false, {}},
        {"SELECT 1; /*!50000 DROP TABLE t */", false, {}},
        {"SELECT 1 /*M! ; DROP TABLE t */", false, {}},
    };
    for (const Case& c : cases) {
        QString statement;
        EXPECT_EQ(SqlText::isSingleStatement(c.in, &statement), c.single) << c.in.toStdString();
        // The text is compared only for accepted input; the other cases have no expected
        // statement.
        if (c.single) {
            EXPECT_EQ(statement, c.statement) << c.in.toStdString();
        }
    }
}

TEST(SqlText, MacrosTakeRawTextOutsideQuotes)
{
    // Values go in as they are, without identifier check or quoting, so "7a" brings its own
    // quotes. An empty value just removes the macro: x&jahr becomes x.
    const QHash<QString, QString> values{{"klasse", "\"7a\""}, {"jahr", ""}};
    EXPECT_EQ(SqlText::substituteMacros("SELECT SchuelerNr FROM schueler WHERE Klasse = &Klasse AND '&klasse' <> x&jahr "
                                        "AND a&b -- &klasse",
                                        values),
              "SELECT SchuelerNr FROM schueler WHERE Klasse = \"7a\" AND '&klasse' <> x AND a&b -- &klasse");
}
