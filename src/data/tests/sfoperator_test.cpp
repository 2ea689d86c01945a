// The pupil filter's operator tree without a server: XML form, display
// texts, statements of comparisons, AND and OR over fixed lists.
#include "data/schuelerfilter.h"
#include "data/sfcomparison.h"
#include "data/sfjunction.h"
#include "data/sfquery.h"
#include "platform/util/exception.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// A leaf that yields fixed numbers and counts its evaluations.
class FixedOperator : public TSFOperator {
public:
    // The numbers are what the leaf yields. calls may be null; otherwise all leaves given the same
    // pointer count into one total, which the caller owns.
    explicit FixedOperator(QStringList numbers, int* calls = nullptr) : m_numbers(std::move(numbers)), m_calls(calls) {}
    void writeXML(QXmlStreamWriter&) const override {}
    void readXML(const SFXmlNode&) override {}
    QString getDisplayText() const override { return QStringLiteral("fest"); }
    void calcFilterResult(QStringList& list, const QSqlDatabase&) const override
    {
        if (m_calls)
            ++*m_calls;
        // Replaces the list, as the operators under test are expected to do with theirs.
        list = m_numbers;
    }
    QString className() const override { return QStringLiteral("Fixed"); }

private:
    QStringList m_numbers;
    int* m_calls;
};

// Adds one fixed leaf per list to op, which then owns them, and evaluates it. Calling this twice
// with the same op would add the children again, so each call needs a fresh one. The connection is
// invalid, as the leaves never touch it.
QStringList evaluate(TSFOperator& op, const std::vector<QStringList>& children, int* calls = nullptr)
{
    for (const QStringList& c : children)
        op.AddChild(new FixedOperator(c, calls));
    // Must not appear in any result; an operator that fails to clear the list would give itself
    // away.
    QStringList out{QStringLiteral("alt")};
    op.calcFilterResult(out, QSqlDatabase());
    return out;
}

// Runs fn and returns the message of the Exception it throws. Empty means that nothing was thrown,
// so tests for a refusal have to check for text.
QString messageOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

// OR(comparison, AND(query with two parameters, comparison IS NULL))
TSchuelerFilter sampleFilter()
{
    TSchuelerFilter f(QStringLiteral("F1"), QStringLiteral("Probe"));
    auto orOp = std::make_unique<TSFOR>();
    auto cmp = new TSFComparison;
    cmp->FieldName = QStringLiteral("Nachname");
    cmp->Relation = crGreaterEqual;
    // Markup characters and an umlaut, so the XML has to escape and encode them properly.
    cmp->Value = QStringLiteral("\"Mü<&>ller\"");
    orOp->AddChild(cmp);
    auto andOp = new TSFAND;
    auto q = new TSFQuery;
    q->QueryName = QStringLiteral("Klasse im Jahr");
    // The line breaks and the two macros have to survive writing and reading as well.
    q->QueryText = QStringLiteral("SELECT SchuelerNr\nFROM schueler\nWHERE Klasse = &Klasse AND Jahr = &Jahr");
    q->Parameters = {QStringLiteral("\"7a\""), QStringLiteral("2016")};
    andOp->AddChild(q);
    auto isNull = new TSFComparison;
    isNull->FieldName = QStringLiteral("Geburtsdatum");
    isNull->Relation = crIsNull;
    andOp->AddChild(isNull);
    orOp->AddChild(andOp);
    // The filter takes over the root, and with it the children that were added as plain pointers.
    f.setRoot(std::move(orOp));
    return f;
}

// class name, fields and children, depth first
QStringList describe(const TSFOperator* op)
{
    // Gives a tree as a flat list that tests can compare. Each node ends with "/", so an empty
    // TSFAND inside a TSFOR reads "TSFOR", "TSFAND", "/", "/", while two siblings would close one
    // after the other.
    QStringList out;
    if (auto c = dynamic_cast<const TSFComparison*>(op))
        out << QStringLiteral("C|%1|%2|%3").arg(c->FieldName).arg(c->Relation).arg(c->Value);
    else if (auto q = dynamic_cast<const TSFQuery*>(op))
        out << QStringLiteral("Q|%1|%2|%3").arg(q->QueryName, q->QueryText, q->Parameters.join(u'|'));
    else
        out << op->className();
    // Leaves simply have no children, so the same loop serves all kinds of nodes.
    for (int i = 0; i < op->childCount(); ++i)
        out << describe(op->getChild(i));
    out << QStringLiteral("/");
    return out;
}

} // namespace

TEST(PupilFilterTree, OrJoinsInOrderOfFirstAppearanceAndAndKeepsTheFirstOrder)
{
    struct Case {
        bool isAnd;
        std::vector<QStringList> children;
        QStringList expected;
    };
    // In the first case 3 and 1 stay in front and only 2 and 4 are added from the second list. In
    // the second case AND walks through 3, 1, 2 and drops 1, which the other list lacks. Without
    // children both give an empty list. In {"a", "B"} with {"b", "c"} the spelling of the first
    // child survives.
    const std::vector<Case> cases{
        {false, {{"3", "1"}, {"1", "2", "3", "4"}}, {"3", "1", "2", "4"}},
        {true, {{"3", "1", "2"}, {"2", "3"}}, {"3", "2"}},
        {false, {}, {}},
        {true, {}, {}},
        {false, {{"a", "a"}, {"A", "b"}}, {"a", "a", "b"}},  // repeats of the first child stay, case is ignored
        {true, {{"a", "B"}, {"b", "c"}}, {"B"}},
        {true, {{"1", "2"}, {"2"}, {"3"}}, {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TSFOperator> op;
        if (c.isAnd)
            op = std::make_unique<TSFAND>();
        else
            op = std::make_unique<TSFOR>();
        EXPECT_EQ(evaluate(*op, c.children), c.expected) << c.isAnd << " " << c.children.size();
    }
}

TEST(PupilFilterTree, AndEvaluatesEveryChildEvenAfterAnEmptyResult)
{
    int calls = 0;
    TSFAND op;
    // The result is settled after the first child, which is empty, yet the counter has to reach 3.
    // An early exit would also skip errors that later children might report.
    EXPECT_EQ(evaluate(op, {{}, {"1"}, {"2"}}, &calls), QStringList());
    EXPECT_EQ(calls, 3);
}

TEST(PupilFilterTree, DisplayTexts)
{
    TSFComparison c;
    EXPECT_EQ(c.getDisplayText(), QStringLiteral("SchuelerNr = \"95000\""));
    // The position in this array is the number stored in Relation, so the order must follow the
    // constants: 0 is =, 5 is >=.
    const char* const relations[] = {"=", "<>", "<", ">", "<=", ">="};
    for (int r = 0; r < 6; ++r) {
        c.Relation = r;
        EXPECT_EQ(c.getDisplayText(), QStringLiteral("SchuelerNr ") + QLatin1String(relations[r]) + QStringLiteral(" \"95000\""));
    }
    // The tests for null show no value, although the default one is still set.
    c.Relation = crIsNull;
    EXPECT_EQ(c.getDisplayText(), QStringLiteral("SchuelerNr isNull"));
    c.Relation = crIsNotNull;
    EXPECT_EQ(c.getDisplayText(), QStringLiteral("SchuelerNr isNotNull"));
    // An unknown relation still has to give some text and must not throw here; only evaluation
    // refuses it, as tested further down.
    c.Relation = 9;
    EXPECT_FALSE(c.getDisplayText().isEmpty());
    EXPECT_EQ(TSFAND().getDisplayText(), QStringLiteral("UND"));
    EXPECT_EQ(TSFOR().getDisplayText(), QStringLiteral("ODER"));
    TSFQuery q;
    EXPECT_EQ(q.getDisplayText(), QStringLiteral("Abfrage Alle Personen"));
    EXPECT_TRUE(TSFAND().canHaveChilds());
    EXPECT_TRUE(TSFOR().canHaveChilds());
    EXPECT_FALSE(q.canHaveChilds());
    EXPECT_FALSE(c.canHaveChilds());
}

TEST(PupilFilterTree, ComparisonsBindTheirValueToAWhitelistedColumn)
{
    // The columns a comparison may name. The statement uses the spelling from this list, not the
    // one typed in the filter.
    const QStringList columns{QStringLiteral("SchuelerNr"), QStringLiteral("Nachname"), QStringLiteral("Geschlecht"),
                              QStringLiteral("Ueberprueft")};
    struct Case {
        QString field;
        int relation;
        QString value;
        QString sql;
        QVariant bound;
    };
    const QString head = QStringLiteral("SELECT SchuelerNr FROM schueler WHERE \n");
    // The value never becomes part of the statement, which holds only :Wert. Quoted literals lose
    // their quotes and doubled ones collapse, so "O""Neil" binds O"Neil. Spaces around a number
    // are ignored, and " -1.5e2 " binds -150.0. The words true and false become 1 and 0 in any
    // case. For the null tests the value is ignored, even when it could not be read as a literal.
    const std::vector<Case> cases{
        {"Geschlecht", crEquals, "\"w\"", "Geschlecht=:Wert", QStringLiteral("w")},
        {"geschlecht", crNotEquals, "'m'", "Geschlecht<>:Wert", QStringLiteral("m")},
        {"Nachname", crLess, "\"O\"\"Neil\"", "Nachname<:Wert", QStringLiteral("O\"Neil")},
        {"Nachname", crGreater, "'d''Arc'", "Nachname>:Wert", QStringLiteral("d'Arc")},
        {"SchuelerNr", crLessEqual, "95000", "SchuelerNr<=:Wert", qlonglong(95000)},
        {"SchuelerNr", crGreaterEqual, " -1.5e2 ", "SchuelerNr>=:Wert", -150.0},
        {"Ueberprueft", crEquals, "true", "Ueberprueft=:Wert", 1},
        {"Ueberprueft", crEquals, "FALSE", "Ueberprueft=:Wert", 0},
        {"Nachname", crIsNull, "egal; DROP", "Nachname IS NULL", QVariant()},
        {"Nachname", crIsNotNull, "", "Nachname IS NOT NULL", QVariant()},
    };
    for (const Case& c : cases) {
        TSFComparison cmp;
        cmp.FieldName = c.field;
        cmp.Relation = c.relation;
        cmp.Value = c.value;
        const auto s = cmp.statement(columns);
        EXPECT_EQ(s.sql, head + c.sql) << c.value.toStdString();
        EXPECT_EQ(s.value, c.bound) << c.value.toStdString();
    }

    struct Bad {
        QString field;
        QString value;
    };
    // Refused is whatever is not exactly one literal: text after a closing quote, a bare word,
    // nothing at all, a missing closing quote, a single quote inside, hexadecimal numbers and the
    // word NULL.
    const std::vector<Bad> refused{
        {"Nachname", "\"a\" OR 1=1 OR \"\""}, {"Nachname", "Meier"}, {"Nachname", ""}, {"Nachname", "\"offen"},
        {"Nachname", "'a'b'"}, {"Nachname", "1; DROP TABLE schueler"}, {"Nachname", "0x41"}, {"Nachname", "NULL"},
    };
    for (const Bad& b : refused) {
        TSFComparison cmp;
        cmp.FieldName = b.field;
        cmp.Value = b.value;
        // Relation keeps its default, so the refusal can only come from the value. The message has
        // to name the column for the user to find it.
        const QString m = messageOf([&] { cmp.statement(columns); });
        EXPECT_TRUE(m.contains(QStringLiteral("\"Nachname\""))) << b.value.toStdString() << " " << m.toStdString();
    }
    TSFComparison unknown;
    // A name outside the list is refused before it can reach the statement, the empty one too; the
    // message quotes it as it was given.
    for (const QString& f : {QStringLiteral("Nachname=1 OR 1"), QStringLiteral("Passwort"), QString()}) {
        unknown.FieldName = f;
        const QString m = messageOf([&] { unknown.statement(columns); });
        EXPECT_TRUE(m.contains(u'"' + f + u'"')) << m.toStdString();
    }
    TSFComparison badRelation;
    badRelation.Relation = 8;
    EXPECT_EQ(messageOf([&] { badRelation.statement(columns); }),
              QStringLiteral("Ungültiger Operator in Schüler-Filter-Vergleich"));
    // The same message appears without a usable connection, so the relation is checked before the
    // database is needed.
    EXPECT_EQ(messageOf([&] {
                  QStringList l;
                  badRelation.calcFilterResult(l, QSqlDatabase());
              }),
              QStringLiteral("Ungültiger Operator in Schüler-Filter-Vergleich"));
}

TEST(PupilFilterTree, QueryMacrosTakeTheParametersByPosition)
{
    TSFQuery q;
    q.QueryText = QStringLiteral("SELECT SchuelerNr FROM schueler WHERE Klasse = &Klasse AND Jahr = &Jahr OR &klasse");
    QStringList names;
    q.getParameterNames(names);
    // &klasse is the same macro as &Klasse. It is listed once, in the spelling that comes first.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Klasse"), QStringLiteral("Jahr")}));
    q.Parameters = {QStringLiteral("\"7a\"")};
    // Only one value is given for two macros. It goes to both spellings of Klasse, while Jahr
    // becomes empty text and leaves the two spaces before OR.
    EXPECT_EQ(q.expandedText(), QStringLiteral("SELECT SchuelerNr FROM schueler WHERE Klasse = \"7a\" AND Jahr =  OR \"7a\""));
}

TEST(PupilFilterXml, AGeneratedFilterReadsBackIntoAnEqualTree)
{
    const TSchuelerFilter f = sampleFilter();
    const QString xml = f.generateXMLContent();
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<SchuelerFilter version=\"1\">")));
    // The element names count from 0, so the second parameter is Parameter1.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Parameter1>2016</Parameter1>")));
    // The relation is stored as its number, here crGreaterEqual. Renumbering the constants would
    // change the meaning of saved filters.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Relation>5</Relation>")));
    TSchuelerFilter back(QStringLiteral("X"), QString());
    back.setXMLContent(xml);
    EXPECT_EQ(describe(back.Root()), describe(f.Root()));
    // Writing the tree again has to give the same text. The second filter has another name, so the
    // name is not part of the XML.
    EXPECT_EQ(back.generateXMLContent(), xml);

    TSchuelerFilter empty(QStringLiteral("E"), QString());
    auto q = std::make_unique<TSFQuery>();
    q->Parameters.clear();
    empty.setRoot(std::move(q));
    // Without parameters the element is still written, but empty.
    EXPECT_TRUE(empty.generateXMLContent().contains(QStringLiteral("<Parameters/>")));
}

TEST(PupilFilterXml, ReadingChecksRootAndVersionAndKeepsTheOldTreeOnFailure)
{
    TSchuelerFilter f = sampleFilter();
    const QStringList before = describe(f.Root());
    const QString op = QStringLiteral("<TSFAND/>");
    struct Case {
        QString xml;
        QString message; // empty: contains no fixed text, only "not empty"
    };
    // Covers a wrong root, a newer version, no operator, an unknown operator, text that breaks off
    // and empty text. Only messages that do not depend on the XML parser are compared word for
    // word.
    const std::vector<Case> refused{
        {"<Filter version=\"1\">" + op + "</Filter>", "SchuelerFilter-Element erwartet"},
        {"<SchuelerFilter version=\"2\">" + op + "</SchuelerFilter>", "Schueler-Filter Version 2 gefunden.Version 1 erwartet."},
        {"<SchuelerFilter version=\"1\"></SchuelerFilter>", {}},
        {"<SchuelerFilter><!-- nur ein Kommentar --><Unbekannt/></SchuelerFilter>", {}},
        {"<SchuelerFilter><TSFAND>", {}},
        {"", "SchuelerFilter-Element erwartet"},
    };
    for (const Case& c : refused) {
        const QString m = messageOf([&] { f.setXMLContent(c.xml); });
        if (c.message.isEmpty()) {
            EXPECT_FALSE(m.isEmpty()) << c.xml.toStdString();
        } else {
            EXPECT_EQ(m, c.message) << c.xml.toStdString();
        }
        // The old tree has to survive each refusal, so a new one may replace it only after reading
        // has succeeded.
        EXPECT_EQ(describe(f.Root()), before) << c.xml.toStdString();
    }
    for (const QString& root : {QStringLiteral("<SchuelerFilter version=\"1\">"), QStringLiteral("<SchuelerFilter>")}) {
        // The unknown element Fremd is skipped together with the TSFAND inside it, so only the
        // TSFAND after it appears in the tree. A root without a version is read like version 1.
        f.setXMLContent(root + QStringLiteral("<TSFOR><TSFComparison><FieldName>Klasse</FieldName><Relation>1</Relation>"
                                              "<Value>'x'</Value></TSFComparison><Fremd><TSFAND/></Fremd><TSFAND/>"
                                              "</TSFOR></SchuelerFilter>"));
        EXPECT_EQ(describe(f.Root()), (QStringList{"TSFOR", "C|Klasse|1|'x'", "/", "TSFAND", "/", "/"}));
    }
    // an external entity is never loaded
    const QString external = QStringLiteral(
        "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><SchuelerFilter><TSFComparison><Value>&e;</Value>"
        "</TSFComparison></SchuelerFilter>");
    // Both outcomes are accepted: the reader may refuse the text or leave the entity out. What it
    // must not do is put the file's content into the value.
    if (messageOf([&] { f.setXMLContent(external); }).isEmpty()) {
        EXPECT_FALSE(describe(f.Root()).join(u' ').contains(QStringLiteral("root:")));
    }
    // missing children read as empty
    f.setXMLContent(QStringLiteral("<SchuelerFilter><TSFComparison/></SchuelerFilter>"));
    // Fields missing in the XML become empty or 0. They do not keep the defaults of a new
    // comparison, SchuelerNr and "95000".
    EXPECT_EQ(describe(f.Root()), (QStringList{"C||0|", "/"}));
    f.setXMLContent(QStringLiteral("<SchuelerFilter><TSFQuery><Parameters><A>1</A><B>2</B></Parameters></TSFQuery>"
                                   "</SchuelerFilter>"));
    // Parameters are taken in their order; the names of their elements do not matter.
    EXPECT_EQ(describe(f.Root()), (QStringList{"Q|||1|2", "/"}));
}

TEST(PupilFilterXml, ExportWritesTheAnsiCodePageWithCrLfAndImportReadsItBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("filter.xml"));
    TSchuelerFilter f(QStringLiteral("F"), QStringLiteral("D"));
    auto cmp = std::make_unique<TSFComparison>();
    QString all;
    // Collects the printable characters up to 0xFF. The double quote is left out because it would
    // end the literal, and the control characters from 0x7F to 0x9F because they are no text.
    for (int c = 0x20; c <= 0xFF; ++c)
        if (c != '"' && (c < 0x7F || c > 0x9F))
            all += QChar(c);
    // Characters beyond 0xFF that the Windows code page 1252 places in the range skipped above, so
    // each has one byte in the file.
    all += QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    cmp->Value = u'"' + all + u'"';
    cmp->FieldName = QStringLiteral("Bemerkung");
    f.setRoot(std::move(cmp));
    f.ExportXMLTo(file);

    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_TRUE(bytes.contains('\x80')); // the euro sign as one byte
    EXPECT_TRUE(bytes.contains("\xe4"));  // ä

    TSchuelerFilter back(QStringLiteral("F"), QStringLiteral("D"));
    back.ImportFromXML(file);
    EXPECT_EQ(describe(back.Root()), describe(f.Root()));

    // A missing file and a missing folder both have to be reported as an Exception, not passed
    // over silently.
    EXPECT_FALSE(messageOf([&] { back.ImportFromXML(dir.filePath(QStringLiteral("fehlt.xml"))); }).isEmpty());
    EXPECT_FALSE(messageOf([&] { f.ExportXMLTo(dir.filePath(QStringLiteral("kein/ordner/f.xml"))); }).isEmpty());
}

TEST(PupilFilterXml, MultiLineQueriesKeepTheirLineBreaksThroughAFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("q.xml"));
    TSchuelerFilter f(QStringLiteral("F"), QStringLiteral("D"));
    auto q = std::make_unique<TSFQuery>();
    q->QueryText = QStringLiteral("SELECT SchuelerNr\nFROM schueler\n  WHERE 1");
    f.setRoot(std::move(q));
    f.ExportXMLTo(file);
    TSchuelerFilter back(QStringLiteral("F"), QStringLiteral("D"));
    back.ImportFromXML(file);
    // The file has CR LF at the end of its lines, but the query has to come back with plain line
    // feeds and its indentation. The cast relies on the root having been written as a query.
    EXPECT_EQ(static_cast<TSFQuery*>(back.Root())->QueryText, QStringLiteral("SELECT SchuelerNr\nFROM schueler\n  WHERE 1"));
}

TEST(PupilFilterTree, ReplaceChildKeepsThePositionAndHandsTheOldOneBack)
{
    TSFOR op;
    auto* a = new TSFComparison;
    auto* b = new TSFAND;
    auto* c = new TSFComparison;
    op.AddChild(a);
    op.AddChild(b);
    op.AddChild(c);
    std::unique_ptr<TSFOperator> replacement = std::make_unique<TSFOR>();
    // From ReplaceChild() on the operator owns the new child, so the unique_ptr has to let go of
    // it first.
    TSFOperator* r = replacement.release();
    op.ReplaceChild(b, r);
    EXPECT_EQ(op.getChild(1), r);
    EXPECT_EQ(op.childCount(), 3);
    // The operator hands the replaced child back to the caller, who has to delete it.
    delete b; // no longer owned by the list
    op.RemoveChild(a);
    EXPECT_EQ(op.childCount(), 2);
    // With the first child gone, the replacement moves from place 1 to 0.
    EXPECT_EQ(op.getChild(0), r);
}

// The joins through hash sets against the literal rule: a search of the
// result (OR) or of each child's list (AND) for every entry, ignoring case.
TEST(PupilFilterTree, JoinsMatchTheLiteralRuleOnSeededLists)
{
    // The fixed seed repeats the same lists on each run, so a failing round can be reproduced from
    // its number.
    QRandomGenerator rng(2938);
    const auto enthaelt = [](const QStringList& l, const QString& v) { return l.contains(v, Qt::CaseInsensitive); };
    for (int runde = 0; runde < 40; ++runde) {
        // One to four children, each with 0 to 29 entries, so empty lists occur too.
        std::vector<QStringList> kinder(1 + rng.bounded(4));
        for (QStringList& k : kinder) {
            const int n = rng.bounded(30);
            for (int i = 0; i < n; ++i) {
                // Only 25 different values, a third of them in upper case, so that repeats and
                // pairs differing only in case are frequent.
                QString v = QStringLiteral("a%1").arg(rng.bounded(25));
                if (rng.bounded(3) == 0)
                    v = v.toUpper();
                k << v;
            }
        }
        // Both rules start from the first child as it is, repeats included.
        QStringList oder = kinder[0];
        QStringList und = kinder[0];
        for (std::size_t c = 1; c < kinder.size(); ++c) {
            // oder is searched while it grows, so a value repeated within a later child is also
            // added only once.
            for (const QString& v : kinder[c])
                if (!enthaelt(oder, v))
                    oder << v;
            // Filters what is left so far by the next child, which keeps the order and the
            // spelling of the first.
            QStringList rest;
            for (const QString& v : und)
                if (enthaelt(kinder[c], v))
                    rest << v;
            und = rest;
        }
        // New operators for each round, because evaluate() adds the children to the one it is
        // given.
        TSFOR o;
        TSFAND a;
        EXPECT_EQ(evaluate(o, kinder), oder) << runde;
        EXPECT_EQ(evaluate(a, kinder), und) << runde;
    }
}
