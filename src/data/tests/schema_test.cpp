/*
 * Creates a year group database for 2019 through the program's tools, runs the schema update steps
 * and compares what the server reports with the tables described in expectedschema.h. Descriptions
 * and information_schema rows are both reduced to the same plain values, columns as Column and
 * keys as sets of strings, so that they can be compared directly. The tests share one pattern: the
 * fixture creates the database, useYearGroup() selects it on the connection, and only then come
 * the steps and the unqualified table names. Further tests cover a failing step, the foreign keys'
 * behaviour on real rows, and the archive database, whose columns are measured against the updated
 * year group.
 */
#include "data/mysqldbtoolssevrano.h"
#include "expectedschema.h"
#include "platform/db/dberror.h"
#include "testnames.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

using namespace orvik;
using namespace orvik::testing;

namespace {

// The common form of a column: parseColumn() fills it from the description, actualColumns() from
// the server. A new field has to be filled in both, because the comparison covers all fields.
struct Column {
    QString name, type;
    bool nullable = true;
    // Unset means no default. Text defaults carry their quotes, so an empty string default is the
    // two characters '' and differs from unset.
    std::optional<QString> defaultValue; // as the server shows it
    QString collation;                   // empty for non-text types
    QString extra;

    bool operator==(const Column&) const = default;
};

// gtest uses this to print both columns when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Column& c)
{
    return os << c.name.toStdString() << " " << c.type.toStdString() << (c.nullable ? " NULL" : " NOT NULL")
              << " default=" << (c.defaultValue ? c.defaultValue->toStdString() : "(none)") << " "
              << c.collation.toStdString() << " " << c.extra.toStdString();
}

// The length is part of the type, as in varchar(10), hence the prefix tests; only text is compared
// whole.
bool isText(const QString& type)
{
    return type.startsWith(QLatin1String("varchar")) || type.startsWith(QLatin1String("char"))
        || type == QLatin1String("text");
}

// Turns one description into a Column. For example "`a` varchar(10) bin NOT NULL default ''" gives
// name a, type varchar(10), not nullable, collation utf8mb3_bin and the default ''. Text that does
// not fit throws, so a typing error in the description ends the test instead of passing as a
// difference.
Column parseColumn(const QString& table, QString text)
{
    // Anchored at both ends, so an unknown word or another order of the optional parts makes the
    // match fail. The groups are 1 name, 2 type, 3 unsigned, 4 bin, 5 NOT NULL, 6 default, 7
    // auto_increment, 8 timestamp behaviour.
    static const QRegularExpression re(QStringLiteral(
        "^`([^`]+)` ([a-z]+(?:\\(\\d+\\))?)( unsigned)?( bin)?( NOT NULL)?(?: default '([^']*)')?( auto_increment)?"
        "(, set on insert and update|, set on update)?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        throw std::runtime_error(("unreadable column " + table + ": " + text).toStdString());
    Column c;
    c.name = m.captured(1);
    // Group 3 includes its leading space, so int(10) and unsigned join to "int(10) unsigned", the
    // spelling of COLUMN_TYPE.
    c.type = m.captured(2) + m.captured(3);
    c.nullable = m.captured(5).isEmpty();
    const bool bin = !m.captured(4).isEmpty();
    // Other types keep the empty collation, which equals the null that the server reports for
    // them.
    if (isText(c.type))
        c.collation = bin ? QStringLiteral("utf8mb3_bin") : QStringLiteral("utf8mb3_general_ci");
    // An empty default captures nothing, just like a missing one. Searching the whole match for
    // default '' tells the two apart.
    if (m.capturedLength(6) > 0 || m.captured(0).contains(QLatin1String("default ''"))) {
        const QString v = m.captured(6);
        // Text is compared in quotes, other values bare: default '0' on an int column becomes 0.
        c.defaultValue = isText(c.type) ? QLatin1Char('\'') + v + QLatin1Char('\'') : v;
    }
    if (!m.captured(7).isEmpty())
        c.extra = QStringLiteral("auto_increment");
    // Set on insert means that the default is the current time, so this replaces whatever default
    // was parsed above. With update only, the parsed default stays.
    if (m.captured(8) == QLatin1String(", set on insert and update")) {
        c.defaultValue = QStringLiteral("current_timestamp()");
        c.extra = QStringLiteral("on update current_timestamp()");
    } else if (m.captured(8) == QLatin1String(", set on update")) {
        c.extra = QStringLiteral("on update current_timestamp()");
    }
    return c;
}

// "primary key (a,b)" -> "PRIMARY:a,b"; "unique a,b" -> "UNIQUE:a,b".
std::set<QString> parseKeys(const QString& text)
{
    // A set, because the order in which a table's keys are listed has no meaning. Empty text gives
    // an empty set.
    std::set<QString> keys;
    for (QString k : text.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        k = k.trimmed();
        // The prefix "primary key (" has 13 characters and chopped(1) drops the closing bracket.
        // Spaces are removed so that "a, b" equals the "a,b" joined from the server's rows.
        if (k.startsWith(QLatin1String("primary key (")))
            keys.insert(QStringLiteral("PRIMARY:") + k.mid(13).chopped(1).remove(QLatin1Char(' ')));
        else if (k.startsWith(QLatin1String("unique ")))
            keys.insert(QStringLiteral("UNIQUE:") + k.mid(7).remove(QLatin1Char(' ')));
        else
            throw std::runtime_error(("unreadable key " + k).toStdString());
    }
    return keys;
}

// Every test starts with its own fixture and a newly created year group 2019, so dropped tables
// and inserted rows do not reach the next test.
class Schema : public ::testing::Test {
protected:
    // The fixture has to exist before its names can be asked. If the year group cannot be created,
    // the fatal failure makes gtest skip the test body, while TearDown() still runs.
    void SetUp() override
    {
        f = std::make_unique<ToolsFixture>();
        db = f->names.jahrgangDBName(2019);
        ASSERT_TRUE(f->tools->createNewJahrgang(2019));
    }
    void TearDown() override { f.reset(); }

    // Binds the values to the ? marks in their order. An SQL error is recorded as a non-fatal
    // failure and the test goes on with a query that has no rows; a statement that is meant to
    // fail must therefore not go through here.
    QSqlQuery query(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(f->tools->connection());
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
        return q;
    }
    // Returns the first column of the first row. -1 stands for no row at all, which a COUNT(*)
    // cannot yield, so a failed statement is not taken for a count of 0.
    int scalar(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q = query(sql, values);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Reads the columns of a table in the database named by the member db, not in the one selected
    // on the connection. The order is that of the table, since the callers may compare by
    // position.
    std::vector<Column> actualColumns(const QString& table)
    {
        QSqlQuery q = query(QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, COLLATION_NAME, "
                                           "EXTRA FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? AND "
                                           "TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
                            {db, table});
        std::vector<Column> cols;
        while (q.next()) {
            Column c;
            c.name = q.value(0).toString();
            c.type = q.value(1).toString();
            c.nullable = q.value(2).toString() == QLatin1String("YES");
            // Both an SQL null and the bare word NULL count as no default, matching parseColumn(),
            // which leaves the default unset when the description has none.
            if (!q.value(3).isNull() && q.value(3).toString() != QLatin1String("NULL"))
                c.defaultValue = q.value(3).toString();
            c.collation = q.value(4).toString();
            c.extra = q.value(5).toString();
            cols.push_back(c);
        }
        return cols;
    }
    // Needed before statements that name a table without its database.
    void useYearGroup() { ASSERT_TRUE(f->tools->useDatabase(db)); }

    std::unique_ptr<ToolsFixture> f;
    // The database that the information_schema queries look into. The archive test points it at
    // the archive for a while.
    QString db;
};

// The starting point of the update steps: a new year group is at version 17, already has its 37
// tables and 38 rows in faecher, and has no column Abgangsdatum in schueler.
TEST_F(Schema, NewYearGroupHasTheTablesAtVersion17)
{
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"), {db}), 37);
    useYearGroup();
    EXPECT_EQ(f->tools->schemaVersion(SchemaTrack::Jahrgang), 17);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM faecher")), 38);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? AND "
                                    "TABLE_NAME = 'schueler' AND COLUMN_NAME = 'Abgangsdatum'"),
                     {db}),
              0);
}

TEST_F(Schema, UpdateStepsBringTheDescribedTablesAtVersion24)
{
    useYearGroup();
    // Runs the seven steps from 17 to 23 one at a time; step v has to leave version v + 1. The
    // version is read after each one, so a failure points at its step.
    for (int v = 17; v < 24; ++v) {
        f->tools->runUpdateStep(SchemaTrack::Jahrgang, v);
        EXPECT_EQ(f->tools->schemaVersion(SchemaTrack::Jahrgang), v + 1);
    }
    // updateSchema() returns the number of steps it ran, so 0 means that version 24 is the last.
    EXPECT_EQ(f->tools->updateSchema(SchemaTrack::Jahrgang), 0);

    std::set<QString> expectedNames;
    for (const ExpectedTable& t : kExpectedTables) {
        const QString table = QString::fromLatin1(t.name);
        expectedNames.insert(table);
        std::vector<Column> want;
        // A description lists its columns separated by "; ", in table order.
        for (const QString& c : QString::fromUtf8(t.columns).split(QStringLiteral("; ")))
            want.push_back(parseColumn(table, c));
        // Columns listed as table.column in kBinaryAsReference are expected with the binary
        // collation, whatever parseColumn() derived from their text.
        for (Column& c : want) {
            for (const char* b : kBinaryAsReference) {
                if (table + QLatin1Char('.') + c.name == QLatin1String(b))
                    c.collation = QStringLiteral("utf8mb3_bin");
            }
        }
        const std::vector<Column> got = actualColumns(table);
        // Has to be fatal: the loop below indexes want by the size of got.
        ASSERT_EQ(got.size(), want.size()) << table.toStdString();
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], want[i]) << table.toStdString();

        std::set<QString> gotKeys;
        // Collects the columns per index. Sorting by SEQ_IN_INDEX keeps their order within the
        // key, so a key over a,b differs from one over b,a. NON_UNIQUE = 0 leaves ordinary indexes
        // out of the comparison.
        std::map<QString, QStringList> byIndex;
        QSqlQuery q = query(QStringLiteral("SELECT INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS WHERE "
                                           "TABLE_SCHEMA = ? AND TABLE_NAME = ? AND NON_UNIQUE = 0 "
                                           "ORDER BY INDEX_NAME, SEQ_IN_INDEX"),
                            {db, table});
        while (q.next())
            byIndex[q.value(0).toString()] << q.value(1).toString();
        // The names of unique indexes are dropped; only the kind and the columns count.
        for (const auto& [index, cols] : byIndex)
            gotKeys.insert((index == QLatin1String("PRIMARY") ? QStringLiteral("PRIMARY:") : QStringLiteral("UNIQUE:"))
                           + cols.join(QLatin1Char(',')));
        EXPECT_EQ(gotKeys, parseKeys(QString::fromUtf8(t.keys))) << table.toStdString();

        q = query(QStringLiteral("SELECT ENGINE, TABLE_COLLATION FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                 "AND TABLE_NAME = ?"),
                  {db, table});
        ASSERT_TRUE(q.next()) << table.toStdString();
        // These two tables are expected as MyISAM, all others as InnoDB.
        const bool myisam = table == QLatin1String("schueler_punkte") || table == QLatin1String("sessions");
        EXPECT_EQ(q.value(0).toString(), myisam ? QStringLiteral("MyISAM") : QStringLiteral("InnoDB")) << table.toStdString();
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("utf8mb3_general_ci")) << table.toStdString();
    }
    // A table described twice would shrink the set and show up here.
    EXPECT_EQ(expectedNames.size(), 37u);
    QSqlQuery q = query(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"), {db});
    std::set<QString> gotNames;
    while (q.next())
        gotNames.insert(q.value(0).toString());
    // Compares in both directions, so a table without a description fails too, which the loop
    // above could not notice.
    EXPECT_EQ(gotNames, expectedNames);

    // foreign keys
    std::set<QString> want;
    // Expands each entry, one referenced column with a list of referencing ones, into a line per
    // pair such as "a.b -> c.d delete SET NULL update CASCADE".
    for (const ExpectedForeignKeys& k : kExpectedForeignKeys) {
        for (const QString& from : QString::fromLatin1(k.referencing).split(QStringLiteral(", "))) {
            QString rule = QString::fromLatin1(k.onDelete);
            // A referencing column listed in kNotNullRuleChanges gets its own delete rule instead
            // of the one for its group.
            for (const ForeignKeyRuleChange& c : kNotNullRuleChanges) {
                if (from == QLatin1String(c.referencing))
                    rule = QString::fromLatin1(c.onDelete);
            }
            want.insert(from + QStringLiteral(" -> ") + QString::fromLatin1(k.referenced) + QStringLiteral(" delete ")
                        + rule + QStringLiteral(" update CASCADE"));
        }
    }
    std::set<QString> got;
    // KEY_COLUMN_USAGE knows the columns and REFERENTIAL_CONSTRAINTS the rules, so both are joined
    // by schema, constraint and table. Entries without a referenced table are primary and unique
    // keys and are left out.
    q = query(QStringLiteral(
                  "SELECT k.TABLE_NAME, k.COLUMN_NAME, k.REFERENCED_TABLE_NAME, k.REFERENCED_COLUMN_NAME, r.DELETE_RULE, "
                  "r.UPDATE_RULE FROM information_schema.KEY_COLUMN_USAGE k JOIN "
                  "information_schema.REFERENTIAL_CONSTRAINTS r ON r.CONSTRAINT_SCHEMA = k.CONSTRAINT_SCHEMA AND "
                  "r.CONSTRAINT_NAME = k.CONSTRAINT_NAME AND r.TABLE_NAME = k.TABLE_NAME WHERE k.TABLE_SCHEMA = ? "
                  "AND k.REFERENCED_TABLE_NAME IS NOT NULL"),
              {db});
    while (q.next())
        got.insert(QStringLiteral("%1.%2 -> %3.%4 delete %5 update %6")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString(), q.value(5).toString()));
    // Two loops instead of one comparison of the sets, so that each missing or unexpected key is
    // named in the output.
    for (const QString& k : want)
        EXPECT_TRUE(got.count(k)) << "missing " << k.toStdString();
    for (const QString& k : got)
        EXPECT_TRUE(want.count(k)) << "unexpected " << k.toStdString();
    // the open of a year group drops and re-creates this one by name
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE "
                                    "CONSTRAINT_SCHEMA = ? AND CONSTRAINT_NAME = 'ref_tzr_Raeume'"),
                     {db}),
              1);
}

TEST_F(Schema, AtVersion23OnlyTheLastStepRuns)
{
    useYearGroup();
    // Steps 17 to 22 lead to version 23, so that exactly one step is left for updateSchema().
    for (int v = 17; v < 23; ++v)
        f->tools->runUpdateStep(SchemaTrack::Jahrgang, v);
    EXPECT_EQ(f->tools->updateSchema(SchemaTrack::Jahrgang), 1);
    EXPECT_EQ(f->tools->schemaVersion(SchemaTrack::Jahrgang), 24);
}

TEST_F(Schema, FailingStepKeepsItsVersionAndReportsTheError)
{
    useYearGroup();
    f->tools->runUpdateStep(SchemaTrack::Jahrgang, 17);
    // Step 18 needs this table; without it the step fails in a way the test controls.
    query(QStringLiteral("DROP TABLE schueler_punkte"));
    try {
        f->tools->runUpdateStep(SchemaTrack::Jahrgang, 18);
        FAIL() << "no error";
    } catch (const EDBError& e) {
        // The message has to name both the step and the table that the server complained about.
        EXPECT_TRUE(e.message().contains(QStringLiteral("update_jahrgang_db_18to19"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("schueler_punkte"))) << e.message().toStdString();
    }
    // The version stays at 18, so the next update starts again with the step that failed.
    // updateSchema() does so below, passes the error on and leaves the version alone as well.
    EXPECT_EQ(f->tools->schemaVersion(SchemaTrack::Jahrgang), 18);
    EXPECT_THROW(f->tools->updateSchema(SchemaTrack::Jahrgang), EDBError);
    EXPECT_EQ(f->tools->schemaVersion(SchemaTrack::Jahrgang), 18);
}

// Checks the foreign keys by what they do to rows. The updates run first, because the rules are
// tested at the last version.
TEST_F(Schema, DeleteRulesFollowThePupilTeacherAndBar)
{
    useYearGroup();
    f->tools->updateSchema(SchemaTrack::Jahrgang);
    // Referenced rows come before the rows that point at them, otherwise the inserts fail. 'Mü'
    // and 'mü' are two teachers and 'de1' and 'DE1' two courses, which works only with keys that
    // respect case.
    const char* setup[] = {
        "INSERT INTO lehrer (Kuerzel, Nachname, Geschlecht) VALUES ('Mü', 'Müller', 'W'), ('mü', 'Mütze', 'M')",
        "INSERT INTO leisten (Kuerzel, Jahrg) VALUES ('L1', 1)",
        "INSERT INTO stunden (Leiste, Tag, Stunde) VALUES ('L1', 1, 1), ('L1', 2, 3)",
        "INSERT INTO lehrersperren (Lehrer, Leiste) VALUES ('Mü', 'L1')",
        "INSERT INTO kurse (Kuerzel, Fach, Lehrer, Leiste1) VALUES ('de1', 'DE', 'Mü', 'L1'), ('DE1', 'DE', 'mü', NULL)",
        "INSERT INTO klassenlehrer (Klasse, Lehrer) VALUES ('10a', 'Mü')",
        "INSERT INTO schueler (SchuelerNr, Nachname, Tutor) VALUES ('19001', 'Albers', 'Mü'), ('19002', 'Brandt', NULL)",
        "INSERT INTO sld (SchuelerNr, Fach, Kurs) VALUES ('19001', 'DE', 'de1'), ('19002', 'DE', 'DE1')",
        "INSERT INTO sprachen (SchuelerNr, Fach) VALUES ('19001', 'EN')",
        "INSERT INTO pgr (Kuerzel, Fach) VALUES ('P1', 'DE')",
        "INSERT INTO mfp (Pruefungsgruppe, SchuelerNr1, SchuelerNr2) VALUES ('P1', '19001', '19002')",
    };
    for (const char* s : setup)
        query(QString::fromUtf8(s));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM kurse")), 2); // case makes two courses

    // The new code has to reach every table that refers to the teacher. The course of 'mü' must
    // stay untouched, hence 1 and not 2.
    query(QStringLiteral("UPDATE lehrer SET Kuerzel = 'Mr' WHERE Kuerzel = 'Mü'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE Lehrer = 'Mr'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM klassenlehrer WHERE Lehrer = 'Mr'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM lehrersperren WHERE Lehrer = 'Mr'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Tutor = 'Mr'")), 1);

    // Lessons and blocked times of a bar go with it, and no course may still point at it.
    query(QStringLiteral("DELETE FROM leisten WHERE Kuerzel = 'L1'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stunden")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM lehrersperren")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE Leiste1 IS NOT NULL")), 0);

    // The pupil's own rows in sld and sprachen disappear, while the pair in mfp stays with an
    // empty first place because the second pupil still exists.
    query(QStringLiteral("DELETE FROM schueler WHERE SchuelerNr = '19001'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sld WHERE SchuelerNr = '19001'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sprachen")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM mfp WHERE SchuelerNr1 IS NULL AND SchuelerNr2 = '19002'")), 1);

    // a subject still in use cannot go
    QSqlQuery q(f->tools->connection());
    // Run directly, since query() would record the expected error as a failure. Courses and other
    // rows with the subject DE are still there at this point.
    EXPECT_FALSE(q.exec(QStringLiteral("DELETE FROM faecher WHERE Kuerzel = 'DE'")));
}

} // namespace

namespace {

// Compares the archive with a year group at its last version, so the year group is updated before
// the archive is created.
TEST_F(Schema, ArchiveStepsKeepThePupilTablesOfTheYearGroup)
{
    useYearGroup();
    f->tools->updateSchema(SchemaTrack::Jahrgang);
    ASSERT_TRUE(f->tools->createSevranoAblageDB());
    const QString ablage = f->names.ablageDBName();
    ASSERT_TRUE(f->tools->useDatabase(ablage));
    EXPECT_EQ(f->tools->schemaVersion(SchemaTrack::Ablage), 1);
    // From version 1 to 14 makes 13 steps; the second call finds nothing left to do.
    EXPECT_EQ(f->tools->updateSchema(SchemaTrack::Ablage), 13);
    EXPECT_EQ(f->tools->schemaVersion(SchemaTrack::Ablage), 14);
    EXPECT_EQ(f->tools->updateSchema(SchemaTrack::Ablage), 0);

    QSqlQuery q = query(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"),
                        {ablage});
    std::set<QString> tables;
    while (q.next())
        tables.insert(q.value(0).toString());
    const std::set<QString> want = {"abgeschlfaecher", "belfaecher", "info", "leistg11", "leistvorkurse",
                                    "leistvorkurselehrer", "pkurse", "schueler", "schueler_punkte", "sessions",
                                    "sld", "sprachen", "wahlinfo"};
    EXPECT_EQ(tables, want);
    // The archive is expected to have no foreign keys at all.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE "
                                    "CONSTRAINT_SCHEMA = ?"),
                     {ablage}),
              0);

    // every table has the year group's columns; the pupils have two more
    const QString yearGroup = db;
    // Columns are matched by name, because their order may differ between the two databases.
    // actualColumns() reads db, which is therefore switched before each call.
    for (const QString& table : want) {
        db = yearGroup;
        std::map<QString, Column> ofYearGroup;
        for (const Column& c : actualColumns(table))
            ofYearGroup[c.name] = c;
        db = ablage;
        std::map<QString, Column> ofArchive;
        for (const Column& c : actualColumns(table))
            ofArchive[c.name] = c;
        if (table == QLatin1String("schueler")) {
            Column deleted;
            deleted.name = QStringLiteral("deleted");
            deleted.type = QStringLiteral("tinyint(1)");
            deleted.defaultValue = QStringLiteral("0");
            // Copied from deleted, so jahrgang is expected to be nullable with default 0 as well;
            // only name and type differ.
            Column jahrgang = deleted;
            jahrgang.name = QStringLiteral("jahrgang");
            jahrgang.type = QStringLiteral("int(11)");
            // If the column is missing, operator[] supplies an empty Column and the comparison
            // fails. Erasing both afterwards leaves the columns shared with the year group.
            EXPECT_EQ(ofArchive[QStringLiteral("deleted")], deleted);
            EXPECT_EQ(ofArchive[QStringLiteral("jahrgang")], jahrgang);
            ofArchive.erase(QStringLiteral("deleted"));
            ofArchive.erase(QStringLiteral("jahrgang"));
        }
        // The sizes have to be compared before the loop, where operator[] adds an empty entry for
        // each name the archive lacks.
        EXPECT_EQ(ofArchive.size(), ofYearGroup.size()) << table.toStdString();
        for (const auto& [name, c] : ofYearGroup)
            EXPECT_EQ(ofArchive[name], c) << table.toStdString();
    }
    db = yearGroup;
}

} // namespace
