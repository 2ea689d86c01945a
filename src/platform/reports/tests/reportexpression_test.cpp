/*
 * Expressions are parsed and evaluated against a small scope held in memory, without a report or a
 * database. The scope answers the evaluator's requests for fields, variables and functions, and a
 * false from it turns into an "unknown" message. One table pairs expressions with results, another
 * pairs faulty ones with their exact messages, and the last test covers the conversion of values
 * to conditions and texts.
 */
#include "platform/reports/reportexpression.h"

#include <QDate>
#include <QHash>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Field lookups lower both names, so the keys in fields have to be written in lower case.
// Variables are matched exactly, and the function name ignores case.
class MapScope : public ReportScope {
public:
    bool fieldValue(const QString& ds, const QString& f, QVariant& v) override
    {
        auto it = fields.constFind(ds.toLower() + u'.' + f.toLower());
        if (it == fields.constEnd())
            return false;
        v = *it;
        return true;
    }
    bool variable(const QString& n, QVariant& v) override
    {
        auto it = vars.constFind(n);
        if (it == vars.constEnd())
            return false;
        v = *it;
        return true;
    }
    bool call(const QString& fn, const QVariantList& args, QVariant& v) override
    {
        if (fn.compare(QLatin1String("Zwei"), Qt::CaseInsensitive) != 0)
            return false;
        // QVariantList::value yields an invalid QVariant when the argument is missing, so a call
        // without arguments gives an empty text instead of reading past the end.
        v = args.value(0).toString() + args.value(0).toString();
        return true;
    }
    // The field "leer" exists with a null value, which is a different case from a missing field:
    // the lookup succeeds and the null enters the calculation. The key with two points stands for
    // a dataset whose own name contains a point.
    QHash<QString, QVariant> fields{{QStringLiteral("abfrage.nachname"), QStringLiteral("Weber")},
                                    {QStringLiteral("abfrage.punkte"), 12},
                                    {QStringLiteral("abfrage.leer"), QVariant()},
                                    {QStringLiteral("zeugndm.tb.f01"), QStringLiteral("Deutsch")}};
    QHash<QString, QVariant> vars{{QStringLiteral("Page#"), 3}, {QStringLiteral("Titel"), QStringLiteral("Liste")}};
};

TEST(ReportExpression, EvaluatesTheTemplateLanguage)
{
    // A null operand makes the result null, for a comparison as well as for a sum, so
    // Abfrage."Leer" = '' is not true. IIF evaluates just the chosen branch; otherwise the 1 / 0
    // in the other one would raise an error.
    const struct {
        const char* expr;
        QVariant expected;
    } cases[] = {
        {"1 + 2 * 3", 7LL},
        {"(1 + 2) * 3", 9LL},
        {"7 div 2", 3LL},
        {"7 mod 2", 1LL},
        {"7 / 2", 3.5},
        {"-Abfrage.\"Punkte\" + 2", -10LL},
        {"'Herr ' + Abfrage.\"Nachname\"", QStringLiteral("Herr Weber")},
        {"'It''s'", QStringLiteral("It's")},
        {"ZeugnDM.TB.\"F01\" + '!'", QStringLiteral("Deutsch!")}, // a dotted dataset name
        {"ABFRAGE.\"nachname\" = 'Weber'", true},
        {"Abfrage.\"Punkte\" >= 12 and Abfrage.\"Punkte\" < 13", true},
        {"Abfrage.\"Punkte\" <> 12 or not (1 = 2)", true},
        {"Page# + 1", 4LL},
        {"Titel + ' ' + Page#", QStringLiteral("Liste 3")},
        {"IIF(Abfrage.\"Punkte\" > 10, 'gut', 1 / 0)", QStringLiteral("gut")},
        {"zwei('ab')", QStringLiteral("abab")},
        {"Abfrage.\"Leer\" = ''", QVariant()},
        {"Abfrage.\"Leer\" + 1", QVariant()},
        {"true and false", false},
        {"1.5 * 2", 3.0},
    };
    MapScope scope;
    for (const auto& c : cases) {
        const QVariant v = ReportExpression::parse(QString::fromUtf8(c.expr))->evaluate(scope);
        EXPECT_EQ(v, c.expected) << c.expr << " gave " << v.toString().toStdString();
    }
}

TEST(ReportExpression, ReportsFaultsInGerman)
{
    // Syntax faults carry a position counted from 1: "1 +" has three characters, so the missing
    // operand is reported at 4. The faults found in evaluation, such as an unknown name or a
    // division by zero, give no position. Messages are compared in full, so any change of wording
    // has to be made here too.
    const struct {
        const char* expr;
        const char* message;
    } bad[] = {
        {"1 +", "Fehler im Ausdruck \"1 +\" an Stelle 4: Ausdruck fehlt"},
        {"(1", "Fehler im Ausdruck \"(1\" an Stelle 3: \")\" fehlt"},
        {"'offen", "Fehler im Ausdruck \"'offen\" an Stelle 7: Text ohne Ende"},
        {"Abfrage.\"Fehlt\"", "Unbekanntes Feld Abfrage.\"Fehlt\""},
        {"Unbekannt", "Unbekannter Name Unbekannt"},
        {"Keine(1)", "Unbekannte Funktion Keine"},
        {"1 / 0", "Division durch Null"},
        {"1 $ 2", "Fehler im Ausdruck \"1 $ 2\" an Stelle 3: unerwarteter Rest"},
        {"'a' * 2", "Keine Zahl in \"*\""},
    };
    MapScope scope;
    for (const auto& c : bad) {
        try {
            // Parsing and evaluating share one try block because the table mixes faults of both
            // stages.
            ReportExpression::parse(QString::fromUtf8(c.expr))->evaluate(scope);
            ADD_FAILURE() << c.expr << " did not fail";
        } catch (const ReportError& err) {
            EXPECT_EQ(err.message().toStdString(), c.message) << c.expr;
        }
    }
}

TEST(ReportExpression, ConditionsAndTexts)
{
    EXPECT_TRUE(ReportExpression::isTrue(QStringLiteral("WAHR")));
    EXPECT_TRUE(ReportExpression::isTrue(2));
    EXPECT_FALSE(ReportExpression::isTrue(QVariant()));
    EXPECT_FALSE(ReportExpression::isTrue(QStringLiteral("FALSCH")));
    // Without a format the number keeps a decimal point and drops its trailing zero, while a date
    // is written day first.
    EXPECT_EQ(ReportExpression::toText(2.50), QStringLiteral("2.5"));
    EXPECT_EQ(ReportExpression::toText(QDate(2026, 6, 5)), QStringLiteral("05.06.2026"));
}

} // namespace
} // namespace orvik::testing
