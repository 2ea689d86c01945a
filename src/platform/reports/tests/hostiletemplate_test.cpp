// Templates and expressions from outside: arithmetic at the edge of the
// range, nesting, huge literals and lengths are refused in German.
#include "platform/reports/report.h"
#include "platform/reports/reportxml.h"
#include "reporttestdata.h"
#include "testsupport/tempfoldertest.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>

namespace orvik::testing {
namespace {

// The two ends of qint64 are not symmetric: the magnitude of kMin is one more than kMax, so
// negating kMin or dividing it by -1 has no qint64 result. Several cases below rest on this.
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// Supplies the extreme operands to the expressions. Just the dataset Z resolves; variables and
// functions are reported as unknown, so a case can draw its values from Z and from literals alone.
class EdgeScope : public ReportScope {
public:
    bool fieldValue(const QString& ds, const QString& f, QVariant& v) override
    {
        // The dataset name is matched without regard to case, but the field lookup in the hash
        // below is exact: Z."min" would count as unknown while z."Min" is found.
        if (ds.compare(QLatin1String("Z"), Qt::CaseInsensitive) != 0)
            return false;
        // UMax fits quint64 but not qint64, and Riesig is a double far beyond both, so the
        // evaluator meets operands that it cannot take as signed 64-bit integers.
        const QHash<QString, QVariant> fields{{QStringLiteral("Min"), kMin},
                                              {QStringLiteral("Max"), kMax},
                                              {QStringLiteral("UMax"), std::numeric_limits<quint64>::max()},
                                              {QStringLiteral("Riesig"), 1e300}};
        // For an unknown field this stores an invalid QVariant in v. The return value below is
        // what tells an unknown field from a known one.
        v = fields.value(f);
        return fields.contains(f);
    }
    bool variable(const QString&, QVariant&) override { return false; }
    bool call(const QString&, const QVariantList&, QVariant&) override { return false; }
};

// A fragment shared by the expression cases and the memo test further down; both search for it
// with contains, so the wording around it may change without breaking them.
const QString kOutOfRange = QStringLiteral("außerhalb des Zahlenbereichs");

// The operators are driven to the point where plain C++ arithmetic would overflow. kMin div -1
// would be 9223372036854775808, one above kMax, and is refused. kMin mod -1 has the valid answer
// 0, yet the C++ operator % is undefined for that pair, so it needs handling of its own.
TEST(HostileExpression, IntegerArithmeticNeverTrapsOrWraps)
{
    // An empty pair of braces gives a null QVariant, which marks a refusal, so a case whose
    // legitimate result is null cannot be put in this table. For UMax + 1 the operand becomes the
    // double 2^64, and adding 1 is lost in rounding, which leaves 18446744073709551616.0. The
    // operator "/" yields a double even for two integers, here 4611686018427387904.0.
    const struct {
        const char* expr;
        QVariant expected; // null: refused with kOutOfRange
    } cases[] = {
        {"Z.\"Min\" div -1", {}},
        {"Z.\"Min\" mod -1", qint64(0)},
        {"Z.\"Min\" div 2", kMin / 2},
        {"7 mod -1", qint64(0)},
        {"7 div -1", qint64(-7)},
        {"-Z.\"Min\"", {}},
        {"Z.\"Max\" + 1", {}},
        {"Z.\"Min\" - 1", {}},
        {"Z.\"Max\" * 2", {}},
        {"Z.\"Min\" * -1", {}},
        {"Z.\"Max\" + 0", kMax},
        {"9223372036854775807 - 9223372036854775807", qint64(0)},
        {"Z.\"Riesig\" div 3", {}},
        {"Z.\"Riesig\" mod 3", {}},
        {"Z.\"UMax\" + 1", 18446744073709551616.0}, // beyond 64 bits with a sign: a double
        {"Z.\"Max\" / 2", double(kMax) / 2},
    };
    EdgeScope scope;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expr);
        // Parsing stands outside the try block on purpose: these texts are valid, and the refusal
        // has to come from evaluate. A ReportError thrown here would escape and fail the test.
        const auto e = ReportExpression::parse(QString::fromUtf8(c.expr));
        if (c.expected.isNull()) {
            try {
                e->evaluate(scope);
                ADD_FAILURE() << "not refused";
            } catch (const ReportError& err) {
                EXPECT_TRUE(err.message().contains(kOutOfRange)) << err.message().toStdString();
            }
        } else {
            const QVariant v = e->evaluate(scope);
            EXPECT_EQ(v, c.expected) << v.toString().toStdString();
        }
    }
}

// Unlike the arithmetic cases, these texts must be refused by parse itself, before anything is
// evaluated. The nested ones would cost a recursive parser one or more stack frames per level, so
// a limit has to stop it long before level 100000.
TEST(HostileExpression, TooLargeLiteralsAndDeepNestingAreRefused)
{
    const int n = 100000;
    const struct {
        const char* what;
        // The integer literal has twenty digits where kMax has nineteen. The decimal one is a 1
        // with 400 zeros before the point, beyond the largest double of about 1.8e308.
        QString text;
        const char* message;
    } cases[] = {
        {"integer literal", QStringLiteral("99999999999999999999 + 1"), "zu groß"},
        {"decimal literal", QStringLiteral("1") + QString(400, u'0') + QStringLiteral(".5"), "zu groß"},
        {"parentheses", QString(n, u'(') + QStringLiteral("1") + QString(n, u')'), "zu tief verschachtelt"},
        {"signs", QString(n, u'-') + QStringLiteral("1"), "zu tief verschachtelt"},
        {"not", QStringLiteral("not ").repeated(n) + QStringLiteral("true"), "zu tief verschachtelt"},
        {"calls", QStringLiteral("F(").repeated(n) + QString(n, u')'), "zu tief verschachtelt"},
        {"long chain", QStringLiteral("1") + QStringLiteral(" + 1").repeated(n), "zu lang"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReportExpression::parse(c.text);
            ADD_FAILURE() << "not refused";
        } catch (const ReportError& err) {
            EXPECT_TRUE(err.message().contains(QString::fromUtf8(c.message))) << err.message().toStdString();
            // The longest text here, the chain of "not ", has 400004 characters, so a message that
            // quoted the whole expression would fail this bound.
            EXPECT_LT(err.message().size(), 400) << "the message quotes only the start of the expression";
        }
    }
    // what templates write stays legal
    EdgeScope scope;
    // The lower side of the limits: 60 levels of parentheses must still parse, and (2) * 3 gives
    // 6. Lowering the nesting limit to 60 or less would break this.
    const QString nested = QString(60, u'(') + QStringLiteral("2") + QString(60, u')');
    EXPECT_EQ(ReportExpression::parse(nested + QStringLiteral(" * 3"))->evaluate(scope), QVariant(qint64(6)));
    // A 1 followed by 500 additions gives 501, so a chain of this length has to stay legal while
    // the one with 100000 additions is too long.
    EXPECT_EQ(ReportExpression::parse(QStringLiteral("1") + QStringLiteral(" + 1").repeated(500))->evaluate(scope),
              QVariant(qint64(501)));
    EXPECT_EQ(ReportExpression::parse(QStringLiteral("9223372036854775807"))->evaluate(scope), QVariant(kMax));
}

class HostileTemplate : public TempFolderTest {};

// A memo whose expression overflows names the template and the memo; the
// report can be prepared again once the value is mended.
TEST_F(HostileTemplate, AFailingExpressionNamesTemplateAndMemo)
{
    // The template takes a round trip through a file because the message has to name the file it
    // was loaded from. The expression itself is one step past kMax and fails while the report is
    // prepared, not while it is loaded.
    Report report;
    ReportObject* band = freshBand(report, 1000);
    auto memo = std::make_unique<ReportObject>(RObjKind::Memo, QStringLiteral("Summe"));
    memo->width = 4000;
    memo->height = 500;
    memo->text = QStringLiteral("[9223372036854775807 + 1]");
    ReportObject* m = band->add(std::move(memo));
    const QString file = path(QStringLiteral("Ueberlauf.fr3"));
    ASSERT_TRUE(report.document().saveToFile(file));
    ASSERT_TRUE(report.loadFromFile(file));
    try {
        report.prepare();
        FAIL() << "not refused";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.object(), QStringLiteral("Summe"));
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Fehler in der Berichtsvorlage \"%1\", Objekt \"Summe\": ").arg(file)))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(kOutOfRange));
    }
    // A failed run must not leave a half-built layout that passes for a finished one.
    EXPECT_FALSE(report.isPrepared());
    // The memo is looked up again by name, since loading has read the template anew and the
    // pointer returned by add dates from before that.
    m = report.document().findObject(QStringLiteral("Summe"));
    ASSERT_TRUE(m);
    // 9223372036854775806 + 1 is exactly kMax, the largest result that is not refused.
    m->text = QStringLiteral("[9223372036854775806 + 1]");
    report.clearPrepared();
    ASSERT_EQ(report.prepare().pages.size(), 1u);
}

// Brackets without their partner: a text of many of them is refused instead
// of scanned again from each one; a single one stays text.
TEST_F(HostileTemplate, UnmatchedBracketsInAMemo)
{
    Report report;
    ReportObject* band = freshBand(report, 1000);
    auto memo = std::make_unique<ReportObject>(RObjKind::Memo, QStringLiteral("Klammern"));
    memo->width = 19000;
    memo->height = 500;
    // The first bracket finds no partner of its own and stays as text, while the inner pair is
    // evaluated: [1 + 1] becomes 2.
    memo->text = QStringLiteral("Klammer [ offen und [1 + 1]");
    ReportObject* m = band->add(std::move(memo));
    const ReportLayoutResult& r = report.prepare();
    ASSERT_EQ(r.pages.size(), 1u);
    ASSERT_FALSE(r.pages[0].items.empty());
    ASSERT_FALSE(r.pages[0].items[0].lines.empty());
    EXPECT_EQ(r.pages[0].items[0].lines.at(0).text, QStringLiteral("Klammer [ offen und 2"));

    // With 200000 opening brackets and no closing one, a search to the end from each bracket would
    // take some 20 billion steps. The refusal must name the memo, as it does for a failing
    // expression.
    m->text = QString(200000, u'[');
    report.clearPrepared();
    try {
        report.prepare();
        FAIL() << "not refused";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.object(), QStringLiteral("Klammern"));
        EXPECT_TRUE(e.reason().contains(QStringLiteral("zu viele \"[\" ohne passendes \"]\""))) << e.message().toStdString();
    }
}

// Each body breaks one limit of ReportXml. A failed load must report the place and leave the
// template loaded before it unchanged.
TEST_F(HostileTemplate, ValuesOutsideTheirRangeAreRefusedWithTheirPlace)
{
    // The head and the bodies contain no line break, so the whole XML is one line and the expected
    // message can say "Zeile 1" for each case.
    const QByteArray head = "<report xmlns=\"urn:orvik:report-template:1\" version=\"1\"><datapage name=\"D\"/>";
    // Lengths are given in millimetres and kept in hundredths: 5000.01 becomes 500001, one above
    // MaxUnits, and 30000000.00 would become 3000000000, which does not even fit an int. A
    // rowCount of 2000000000 does fit an int, so MaxRowCount has to stop it, just as MaxFontSize
    // stops 1e300, a valid double.
    const struct {
        const char* what;
        QByteArray body;
        const char* message;
    } cases[] = {
        {"left", "<page name=\"P\"><band kind=\"masterData\" name=\"B\" top=\"0\" height=\"10\">"
                 "<memo name=\"M\" left=\"30000000.00\" top=\"0\" width=\"10\" height=\"5\"/></band></page>",
         "Ungültige Länge in left: \"30000000.00\""},
        {"beyond int", "<page name=\"P\" marginTop=\"99999999999999\"/>", "Ungültige Länge in marginTop"},
        {"just too long", "<page name=\"P\" marginLeft=\"5000.01\"/>", "Ungültige Länge in marginLeft"},
        {"row count", "<page name=\"P\"><band kind=\"masterData\" name=\"B\" top=\"0\" height=\"10\" "
                      "rowCount=\"2000000000\"/></page>",
         "Ungültige Zeilenzahl \"2000000000\" im Band B"},
        {"negative rows", "<page name=\"P\"><band kind=\"masterData\" name=\"B\" top=\"0\" height=\"10\" "
                          "rowCount=\"-1\"/></page>",
         "Ungültige Zeilenzahl"},
        {"font", "<page name=\"P\"><band kind=\"masterData\" name=\"B\" top=\"0\" height=\"10\">"
                 "<memo name=\"M\" left=\"0\" top=\"0\" width=\"10\" height=\"5\"><font name=\"Arial\" "
                 "size=\"1e300\"/></memo></band></page>",
         "Ungültige Schriftgröße \"1e300\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(QStringLiteral("feindlich.fr3"));
        writeFile(file, head + c.body + "</report>");
        Report report;
        // A good template is loaded first so that the comparison after the failed load has
        // something to lose; with an empty report it would prove little.
        ASSERT_TRUE(report.loadFromFile(reportTestData(QStringLiteral("list.fr3"))));
        const QByteArray before = report.saveToData();
        QString error;
        EXPECT_FALSE(report.loadFromFile(file, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Die Berichtsvorlage %1 kann nicht gelesen werden: Zeile 1: ")
                                         .arg(file)))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
        EXPECT_EQ(report.saveToData(), before) << "the report keeps its template";
    }
    // the edge of the range is legal
    writeFile(path(QStringLiteral("rand.fr3")),
              head + "<page name=\"P\" marginLeft=\"5000.00\" marginRight=\"-5000\"/></report>");
    Report report;
    QString error;
    EXPECT_TRUE(report.loadFromFile(path(QStringLiteral("rand.fr3")), &error)) << error.toStdString();
}

} // namespace
} // namespace orvik::testing
