// The promotion conference on the example year group at time point 9: the
// grid of both half-years, the proposal of the promotion check with its
// colours, the remarks about epochal subjects and the Latinum, and the
// stored decision.
#include "konferenz_fixture.h"
#include "rules/versfach.h"
#include "ui/konferenz/verskonfleistungen.h"
#include "ui/konferenz/verskonftexte.h"
#include "ui/konferenz/versetzungskonfdlg.h"

#include <QDate>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Checks how marks become a promotion proposal and how the decision is stored. Where a test needs
// other marks, SQL rewrites them, neuLesen() refreshes the open datasets, and auf12001() or
// neuGezaehlt() then opens a window on pupil 12001. Results are read from the grid cells, the
// proposal label and its reasons, and, after a click on Versetzen or NichtVersetzen, from the
// pupil's row. The closing test checks the sentence builders alone, without window or database.
const QColor Fuchsia(255, 0, 255), Rot(255, 0, 0), Lime(0, 255, 0), Silber(192, 192, 192);

class KonferenzVersetzungTest : public KonferenzTest {
protected:
    void SetUp() override
    {
        KonferenzTest::SetUp();
        // Has to come after the base SetUp(), which sets the time point to 4.
        ctx.zeitpunkt = 9;
    }
    TVersetzungsKonfDlg* auf12001(TKlassenKonfEinstellungen e = {})
    {
        auto* w = oeffnen<TVersetzungsKonfDlg>(e);
        nurImFilter({QStringLiteral("12001")});
        beginnen(QStringLiteral("11a"));
        // A non-fatal check, because the ASSERT macros of GoogleTest return without a value and
        // cannot be used in a function that returns a pointer.
        EXPECT_EQ(aktuell(), QStringLiteral("12001"));
        return w;
    }
    TVersetzungsKonfDlg* neuGezaehlt()
    {
        TKlassenKonfEinstellungen e;
        // Sets the flag in e and the global rule settings together, so that window and rule engine
        // count alike. A test that wants the other counting calls auf12001() directly.
        neueZaehlung(e);
        return auf12001(e);
    }
    // The subjects whose mark of half-year 2 has the colour.
    static QStringList farbe(const TVersetzungsKonfDlg* w, const QColor& c)
    {
        QStringList out;
        // The style is tested as well as the colour, because an item without a background still
        // reports a colour from its default brush. The names come out in grid order, and the
        // expected lists must follow it.
        for (int r = 0; r < w->LeistGrid->rowCount(); ++r)
            if (w->LeistGrid->item(r, 2)->background().color() == c && w->LeistGrid->item(r, 2)->background().style() != Qt::NoBrush)
                out << w->LeistGrid->item(r, 0)->text();
        return out;
    }
    // The standard decision texts contain the current date, so the expected texts are put together
    // at run time.
    QString heute() const { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }
    QString schueler(const char* f)
    {
        return text(QStringLiteral("SELECT %1 FROM schueler WHERE SchuelerNr = '12001'").arg(QLatin1String(f)));
    }
};

TEST_F(KonferenzVersetzungTest, BothHalfYearsTheProposalAndTheStandardTexts)
{
    auto* w = neuGezaehlt();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Versetzung in die Qualifikationsphase - Klassenkonferenz"));
    EXPECT_EQ(w->VersetztText->toPlainText(),
              QStringLiteral("Auf Beschluss der Klassenkonferenz vom %1 versetzt in die Qualifikationsphase.").arg(heute()));
    EXPECT_EQ(w->NichtversetztText->toPlainText(),
              QStringLiteral("Auf Beschluss der Klassenkonferenz vom %1 nicht versetzt in die Qualifikationsphase.").arg(heute()));
    // Three columns are compared: subject, first half-year, second half-year. The order of the
    // rows is part of the expectation, and row 0 being Deutsch is used further down.
    EXPECT_EQ(zeilen(w->LeistGrid, 3),
              (QStringList{"Deutsch;11;10", "Englisch;11;10", "Latein;10;10", "Kunst;12;14", "Erdkunde;12;10",
                           "Geschichte;12;12", "Politik-Wirtschaft;9;11", "Werte und Normen;9;9", "Mathematik;10;12",
                           "Physik;8;9", "Chemie;9;12", "Biologie;10;11", "Sport;13;10"}));
    // a class lesson of both half-years: one mark, that of half-year 2
    ASSERT_TRUE(w->vus());
    // The grid still shows the 11 points of half-year 1 for Deutsch, but there is no mark object
    // behind them; the 10 points of half-year 2 are what the subject has to offer.
    EXPECT_EQ(w->vus()->Marke(0, 1), nullptr);
    ASSERT_NE(w->vus()->Marke(0, 2), nullptr);
    EXPECT_EQ(w->vus()->Marke(0, 2)->punkte, 10);
    EXPECT_EQ(w->VorschlagLabel->text(), QStringLiteral("Versetzung"));
    EXPECT_EQ(w->Begruendung->toPlainText(),
              QStringLiteral("Alle versetzungsrelevanten Fächer sind mit mindestens 5 Punkten bewertet.\n"
                             "Dieses Zeugnis schließt den Nachweis über das Latinum ein."));
    // Bold type marks the column that counts for the decision, half-year 2, in every row; the
    // first half-year of row 0 is checked to be plain.
    for (int r = 0; r < w->LeistGrid->rowCount(); ++r)
        EXPECT_TRUE(w->LeistGrid->item(r, 2)->font().bold()) << r;
    EXPECT_FALSE(w->LeistGrid->item(0, 1)->font().bold());
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    screenshot(QStringLiteral("konferenz_versetzung"));
}

TEST_F(KonferenzVersetzungTest, TheProposalsColours)
{
    struct Fall {
        const char* name;
        const char* sql; // on the class lessons of 12001
        const char* vorschlag;
        const char* grund;
        QStringList fuchsia, rot, lime;
    };
    // Fuchsia marks a zero that needs compensation, lime the subject that provides it, red a mark
    // from 1 to 4 points. DE at 0 is balanced by the 12 points in MA, so promotion is still
    // proposed. A single 3 in EN is tolerated, while 3 points in PO, PH and CH exceed the two
    // deficits named in the reason and turn the proposal round.
    const Fall faelle[] = {
        {"a zero mark compensated by a core subject", "UPDATE leistg11 SET Leistung2 = 0 WHERE Fach = 'DE'", "Versetzung",
         "Die Bewertung von 0 Punkten im Fach DE könnte mit 12 Punkten im Fach MA ausgeglichen werden.", {"Deutsch"}, {},
         {"Mathematik"}},
        {"one deficit", "UPDATE leistg11 SET Leistung2 = 3 WHERE Fach = 'EN'", "Versetzung",
         "Es wurde nur ein Fach mit weniger als 5 Punkten bewertet.", {}, {"Englisch"}, {}},
        {"three deficits", "UPDATE leistg11 SET Leistung2 = 3 WHERE Fach IN ('PO', 'PH', 'CH')",
         "Nicht-Versetzung", "Mehr als zwei Fächer wurde mit weniger als 5 Punkte bewertet.", {},
         {"Politik-Wirtschaft", "Physik", "Chemie"}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // the example's marks again, then the case's
        exec(QStringLiteral("UPDATE leistg11 SET Leistung2 = CASE Fach WHEN 'DE' THEN 10 WHEN 'EN' THEN 10 WHEN 'PO' THEN 11 "
                            "WHEN 'PH' THEN 9 WHEN 'CH' THEN 12 ELSE Leistung2 END WHERE SchuelerNr = '12001'"));
        // The pupil is added with AND, so a case's statement must end in its WHERE condition. AND
        // binds tighter than OR, so a condition with OR would need parentheses, or it would change
        // other pupils too.
        exec(QString::fromUtf8(f.sql) + QStringLiteral(" AND SchuelerNr = '12001'"));
        // The reset before this covers the five subjects the cases touch. A case on another
        // subject has to be added there, or its mark would carry over into the next round.
        neuLesen();
        auto* w = neuGezaehlt();
        EXPECT_EQ(w->VorschlagLabel->text(), QString::fromUtf8(f.vorschlag));
        // Just the beginning is compared, because remarks such as the Latinum sentence may follow
        // the reason.
        EXPECT_TRUE(w->Begruendung->toPlainText().startsWith(QString::fromUtf8(f.grund)))
            << w->Begruendung->toPlainText().toStdString();
        EXPECT_EQ(farbe(w, Fuchsia), f.fuchsia);
        EXPECT_EQ(farbe(w, Rot), f.rot);
        EXPECT_EQ(farbe(w, Lime), f.lime);
        if (f.fuchsia.size())
            screenshot(QStringLiteral("konferenz_versetzung_ausgleich"));
        delete w;
    }
}

TEST_F(KonferenzVersetzungTest, ACourseWithoutMarksAnExemptionAndTheErrorsOfThePromotionCheck)
{
    TKlassenKonfEinstellungen e;
    neueZaehlung(e);
    auto* w = oeffnen<TVersetzungsKonfDlg>(e);
    // A second pupil is needed so that the buttons can leave 12001 and come back, which runs the
    // promotion check again in the same window.
    nurImFilter({QStringLiteral("12001"), QStringLiteral("12040")});
    beginnen(QStringLiteral("11a"));
    ASSERT_EQ(aktuell(), QStringLiteral("12001"));
    ASSERT_EQ(w->VorschlagLabel->text(), QStringLiteral("Versetzung"));
    // to the next pupil and back: the pupil is shown again through the buttons
    auto wiederZeigen = [&] {
        w->NextSchuelerButton->click();
        // Drops whatever the step to the next pupil reported, so that the list afterwards holds
        // the errors of the return to 12001 alone.
        fehler.clear();
        // Read while the next pupil is on display. The failing check on the way back must leave
        // this label as it is.
        const QString label = w->VorschlagLabel->text();
        w->BeforeSchuelerButton->click();
        EXPECT_EQ(aktuell(), QStringLiteral("12001"));
        EXPECT_EQ(w->VorschlagLabel->text(), label); // kept from before the error
    };
    // a course of function 2 gives no mark; an exemption without a Sport row
    exec(QStringLiteral("UPDATE sld SET Funktion = 2 WHERE SchuelerNr = '12001' AND Elfer = 1 AND Fach = 'WN'"));
    exec(QStringLiteral("DELETE FROM sld WHERE SchuelerNr = '12001' AND Elfer = 1 AND Fach = 'SP'"));
    exec(QStringLiteral("UPDATE schueler SET SP11Befreit1 = 1 WHERE SchuelerNr = '12001'"));
    neuLesen();
    wiederZeigen();
    // The grid starts with 13 subjects. Without marks for Werte und Normen and Sport 11 remain,
    // one short of the 12 named in the message.
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Es konnten keine 12 versetzungsrelevanten Fächer gefunden werden")});
    const QStringList z = zeilen(w->LeistGrid, 3);
    EXPECT_TRUE(z.contains(QStringLiteral("Werte und Normen;---;---"))) << z.join(u'|').toStdString();
    // Sport has no course row any more; the line comes from the exemption, which is set for
    // half-year 1, so half-year 2 stays at "---".
    EXPECT_EQ(z.last(), QStringLiteral("Sport;befr.;---"));
    const int wn = zeileMit(w->LeistGrid, QStringLiteral("Werte und Normen"));
    EXPECT_EQ(w->vus()->Marke(wn, 2), nullptr);
    EXPECT_EQ(w->LeistGrid->item(wn, 1)->background().color(), Silber);

    exec(QStringLiteral("DELETE FROM leistg11 WHERE SchuelerNr = '12001' AND Fach = 'DE'"));
    neuLesen();
    wiederZeigen();
    // The earlier changes still apply, so there are now even fewer than 11 marks. Yet the missing
    // Deutsch is the one error reported, not the count of subjects.
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Deutsch konnte nicht gefunden werden")});
    EXPECT_GE(w->LeistGrid->rowCount(), 10); // the grid keeps what was filled
    screenshot(QStringLiteral("konferenz_versetzung_fehler"));
}

TEST_F(KonferenzVersetzungTest, EpochalSubjectsOfTheFirstHalfYearInOneSentence)
{
    exec(QStringLiteral("UPDATE faecher SET EpochalEPh = 1 WHERE Kuerzel = 'KU'"));
    exec(QStringLiteral("UPDATE leistg11 SET Bis = 1 WHERE SchuelerNr = '12001' AND Fach IN ('KU', 'GE', 'EK')"));
    neuLesen();
    auto* w = neuGezaehlt();
    // The sentence does not follow the grid, where Erdkunde stands before Geschichte. It is
    // compared exactly, so the order of the names matters.
    const QString satz = QStringLiteral("Unterricht in den Fächern Kunst, Geschichte und Erdkunde wurde nur im 1. Halbjahr erteilt.");
    EXPECT_EQ(w->epochalKommentar, satz);
    EXPECT_EQ(w->Begruendung->toPlainText(),
              QStringLiteral("Alle versetzungsrelevanten Fächer sind mit mindestens 5 Punkten bewertet.\n\n") + satz
                  + QStringLiteral("\nDieses Zeugnis schließt den Nachweis über das Latinum ein."));
    EXPECT_TRUE(zeilen(w->LeistGrid, 3).contains(QStringLiteral("Kunst;12;---")));
    w->Versetzen->click();
    // The stored remark leaves out the reason for the proposal. It consists of the epochal
    // sentence, the Latinum sentence and the decision text, each on its own line.
    EXPECT_EQ(schueler("VSZeugn2BemAuto"), satz + QStringLiteral("\nDieses Zeugnis schließt den Nachweis über das Latinum ein.\n")
                                                + w->VersetztText->toPlainText());
    EXPECT_EQ(schueler("Latinum"), QString::number(lanormal));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

// Latin begun in year 8: the small Latinum comes only with the promotion.
TEST_F(KonferenzVersetzungTest, ALatinumEarnedOnlyOnPromotion)
{
    // The remark "manuell" is a marker: the click writes VSZeugn2BemAuto, and the check at the end
    // shows that the remark in VSZeugn2Bem survives.
    exec(QStringLiteral("UPDATE schueler SET VOGO = 'VOGO2008', VSZeugn2Bem = 'manuell' WHERE SchuelerNr = '12001'"));
    exec(QStringLiteral("UPDATE leistg11 SET Leistung1 = 2, Leistung2 = 2 WHERE SchuelerNr = '12001'"));
    // The pupil's marks are spread over two tables, class lessons in leistg11 and courses in sld,
    // so both have to be lowered.
    exec(QStringLiteral("UPDATE sld SET Leistung1 = 2, Leistung2 = 2 WHERE SchuelerNr = '12001' AND Elfer = 1"));
    exec(QStringLiteral("UPDATE sprachen SET Von = 8, Typ = 1, Note10 = NULL, Note111 = 3, Note112 = 3 "
                        "WHERE SchuelerNr = '12001' AND Fach = 'LA'"));
    neuLesen();
    struct Fall {
        VorschlaegeVersKonferenz vorschlag;
        bool versetzen;
        LatinumArten latinum;
        bool satz;
    };
    // The cases run on the same pupil row without a reset. The second therefore also shows that a
    // refusal replaces the laklein stored by the first with lakein, and the third that it can be
    // set again.
    const Fall faelle[] = {
        {vvKernFachMitKernFach, true, laklein, true},
        {vvKernFachMitKernFach, false, lakein, false},
        {vvKein, true, laklein, true}, // proposals off: the Latinum is still computed
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.vorschlag) * 10 + int(f.versetzen));
        TKlassenKonfEinstellungen e;
        e.vorschlag = f.vorschlag;
        auto* w = auf12001(e);
        // Visibility is asked relative to the window, so the answer does not depend on whether the
        // window itself is on screen.
        EXPECT_EQ(w->Begruendung->isVisibleTo(w), f.vorschlag != vvKein);
        EXPECT_EQ(w->VorschlagLabel->isVisibleTo(w), f.vorschlag != vvKein);
        if (f.vorschlag != vvKein) {
            const QString grund = w->Begruendung->toPlainText();
            // Before the decision the sentence carries the condition "bei Versetzung". The stored
            // text checked below no longer has it, because the decision has then been made.
            EXPECT_TRUE(grund.contains(QStringLiteral("Dieses Zeugnis schließt bei Versetzung den Nachweis über das Kleine Latinum ein.")))
                << grund.toStdString();
            EXPECT_FALSE(grund.contains(QStringLiteral("Nicht-Versetzung den Nachweis")));
        }
        (f.versetzen ? w->Versetzen : w->NichtVersetzen)->click();
        const QString standard = (f.versetzen ? w->VersetztText : w->NichtversetztText)->toPlainText();
        EXPECT_EQ(schueler("VSZeugn2BemAuto"),
                  f.satz ? QStringLiteral("Dieses Zeugnis schließt den Nachweis über das Kleine Latinum ein.\n") + standard
                         : standard);
        // The column holds the numeric value of the enum, so renumbering LatinumArten would change
        // the meaning of stored rows.
        EXPECT_EQ(schueler("Latinum"), QString::number(f.latinum));
        EXPECT_EQ(schueler("Versetzt11"), f.versetzen ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(schueler("VSZeugn2Bem"), QStringLiteral("manuell"));
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
        delete w;
    }
}

TEST(KonferenzTexte, LatinumSentences)
{
    struct Fall {
        LatinumArten plus, minus;
        QStringList saetze;
    };
    // plus is the Latinum reached with promotion, minus the one without it. Equal values give one
    // sentence without a condition, different values one sentence per side, promotion first, and
    // lakein adds none. So lanormal and laklein give two sentences, laklein and lakein one.
    const Fall faelle[] = {
        {lakein, lakein, {}},
        {lanormal, lanormal, {"Dieses Zeugnis schließt den Nachweis über das Latinum ein."}},
        {laklein, lakein, {"Dieses Zeugnis schließt bei Versetzung den Nachweis über das Kleine Latinum ein."}},
        {lanormal, laklein,
         {"Dieses Zeugnis schließt bei Versetzung den Nachweis über das Latinum ein.",
          "Dieses Zeugnis schließt bei Nicht-Versetzung den Nachweis über das Kleine Latinum ein."}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TVersKonfTexte::LatinumSaetze(f.plus, f.minus), f.saetze) << int(f.plus) << int(f.minus);
    EXPECT_EQ(TVersKonfTexte::EpochalSatz({QStringLiteral("Kunst")}),
              QStringLiteral("Unterricht im Fach Kunst wurde nur im 1. Halbjahr erteilt."));
    // Unlike EpochalSatz(), which joins several subjects into one plural sentence, this builder
    // writes a singular sentence per subject, separated by line breaks with none at the end.
    EXPECT_EQ(TVersKonfTexte::EpochalZeilen({QStringLiteral("Geschichte"), QStringLiteral("Erdkunde")}),
              QStringLiteral("Unterricht im Fach Geschichte wurde nur im 1. Halbjahr erteilt.\n"
                             "Unterricht im Fach Erdkunde wurde nur im 1. Halbjahr erteilt."));
}

} // namespace
} // namespace orvik::testing
