// The certificate conference of the first half-year on the example year
// group at time point 4: its grid, the highlighting of weak marks and the
// promotion warnings.
#include "konferenz_fixture.h"
#include "ui/konferenz/zeugniskonfdlg.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Each test works on pupil 12001: it changes the example data with SQL, calls neuLesen() and only
// then opens the conference window through auf12001().
class KonferenzZeugnisTest : public KonferenzTest {
protected:
    // Narrows the filter to 12001 before class 11a is begun, so the class starts on that pupil.
    // The window comes back still open, and a caller that opens several deletes each one itself.
    TZeugnisKonfDlg* auf12001(TKlassenKonfEinstellungen e = {})
    {
        auto* w = oeffnen<TZeugnisKonfDlg>(e);
        nurImFilter({QStringLiteral("12001")});
        beginnen(QStringLiteral("11a"));
        // This has to be an EXPECT, because gtest's fatal ASSERT macros only compile in functions
        // returning void.
        EXPECT_EQ(aktuell(), QStringLiteral("12001"));
        return w;
    }
    // The rows whose mark is drawn bold and red.
    static QStringList hervorgehoben(const TZeugnisKonfDlg* w)
    {
        QStringList out;
        for (int r = 0; r < w->LeistGrid->rowCount(); ++r) {
            const QTableWidgetItem* it = w->LeistGrid->item(r, 1);
            // Both marks of emphasis are required, so a mark that is only bold or only red does
            // not count. Every row needs an item in column 0 (subject) and column 1 (mark).
            if (it->font().bold() && it->foreground().color() == QColor(Qt::red))
                out << w->LeistGrid->item(r, 0)->text();
        }
        return out;
    }
};

TEST_F(KonferenzZeugnisTest, TheFirstHalfYearsRowsBySortKey)
{
    // a course of half-year 2 only, a silent course and an exemption from Sport
    exec(QStringLiteral("UPDATE sld SET Von = 2 WHERE SchuelerNr = '12001' AND Elfer = 1 AND Fach = 'WN'"));
    // Funktion = 1 makes the course silent: its row stays in the grid, with "---" for the mark and
    // "still" in column 3.
    exec(QStringLiteral("UPDATE sld SET Funktion = 1 WHERE SchuelerNr = '12001' AND Elfer = 1 AND Fach = 'LA'"));
    // The exemption does not replace the Sport mark. It adds a second row, so "Sport;13" is
    // followed by "Sport;befr.".
    exec(QStringLiteral("UPDATE schueler SET SP11Befreit1 = 1 WHERE SchuelerNr = '12001'"));
    neuLesen();
    auto* w = auf12001();
    EXPECT_EQ(w->Halbjahr(), 1);
    // The whole list is compared, so order counts as well as content. WN is absent because its
    // course now starts in half-year 2 while the window shows half-year 1.
    EXPECT_EQ(zeilen(w->LeistGrid, 2), (QStringList{
                                           "Deutsch;11", "Englisch;11", "Latein;---", "Kunst;12", "Erdkunde;12",
                                           "Geschichte;12", "Politik-Wirtschaft;9", "Mathematik;10", "Physik;8",
                                           "Chemie;9", "Biologie;10", "Sport;13", "Sport;befr.",
                                       }));
    const int la = zeileMit(w->LeistGrid, QStringLiteral("Latein"));
    EXPECT_EQ(w->LeistGrid->item(la, 2)->text(), QStringLiteral("PET"));
    EXPECT_EQ(w->LeistGrid->item(la, 3)->text(), QStringLiteral("still"));
    EXPECT_EQ(w->LeistGrid->item(0, 2)->text(), QStringLiteral("ABR"));
    EXPECT_EQ(w->NameLabel->text(), QStringLiteral("Ida Harms"));
    EXPECT_EQ(w->KlasseLabel->text(), QStringLiteral("11a"));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    screenshot(QStringLiteral("konferenz_zeugnis"));
}

TEST_F(KonferenzZeugnisTest, WeakMarksBoldAndRedByTheScaleOfThePupil)
{
    // marks of Deutsch, Englisch, Mathematik and of every other row
    const QList<int> punkte{3, 5, 10, 10}, zensuren{5, 6, 4, 2};
    struct Fall {
        const char* vogo;
        bool neueZaehlung;
        bool punkte; // the points box is shown, else the grades box
    };
    // VOGO2016 appears with both counting values and changes scale between them, while VOGO2002
    // shows points without the new counting. Neither column decides the scale alone.
    const Fall faelle[] = {
        {"VOGO2008", false, false},
        {"VOGO2016", true, true},
        {"VOGO2016", false, false},
        {"VOGO2002", false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.vogo) + (f.neueZaehlung ? " new counting" : ""));
        const QList<int>& n = f.punkte ? punkte : zensuren;
        exec(QStringLiteral("UPDATE schueler SET VOGO = ? WHERE SchuelerNr = '12001'"), {QString::fromLatin1(f.vogo)});
        // The first three values go to DE, EN and MA and the fourth to the rest. On the points
        // scale that gives Deutsch 3, Englisch 5 and 10 elsewhere.
        exec(QStringLiteral("UPDATE leistg11 SET Leistung1 = CASE Fach WHEN 'DE' THEN ? WHEN 'EN' THEN ? WHEN 'MA' THEN ? "
                            "ELSE ? END WHERE SchuelerNr = '12001'"),
             {n[0], n[1], n[2], n[3]});
        // The courses in sld get the harmless fourth value too, so none of them can add a
        // highlighted row.
        exec(QStringLiteral("UPDATE sld SET Leistung1 = ? WHERE SchuelerNr = '12001' AND Elfer = 1"), {n[3]});
        neuLesen();
        TKlassenKonfEinstellungen e;
        e.jahrgang2019Ab2018 = f.neueZaehlung;
        auto* w = auf12001(e);
        // isVisibleTo() asks whether the box would show along with its window, so the check does
        // not depend on the window being on screen.
        EXPECT_EQ(w->NotenfettCB->isVisibleTo(w), f.punkte);
        EXPECT_EQ(w->NotenLimit->isVisibleTo(w), f.punkte);
        EXPECT_EQ(w->ZensfettCB->isVisibleTo(w), !f.punkte);
        EXPECT_EQ(w->ZensLimit->isVisibleTo(w), !f.punkte);
        // Points are weak when low and grades when high. At the preset limits 3 points are marked
        // and 5 are not, while grades 5 and 6 are marked and 4 is not.
        EXPECT_EQ(hervorgehoben(w), f.punkte ? QStringList{"Deutsch"} : (QStringList{"Deutsch", "Englisch"}));
        if (!f.punkte && QLatin1String(f.vogo) == QLatin1String("VOGO2008"))
            screenshot(QStringLiteral("konferenz_zeugnis_zensuren"));
        // clearing the box or changing the limit repaints at once
        QCheckBox* box = f.punkte ? w->NotenfettCB : w->ZensfettCB;
        box->setChecked(false);
        EXPECT_TRUE(hervorgehoben(w).isEmpty());
        box->setChecked(true);
        (f.punkte ? w->NotenLimit : w->ZensLimit)->setValue(f.punkte ? 6 : 5);
        // A points limit of 6 now takes in the 5 of Englisch. A grades limit of 5 drops the 5 of
        // Deutsch and keeps the 6, so a grade equal to the limit is not weak.
        EXPECT_EQ(hervorgehoben(w), f.punkte ? (QStringList{"Deutsch", "Englisch"}) : QStringList{"Englisch"});
        // The window goes before the next pass changes the scale and the marks and opens a new
        // one.
        delete w;
    }
}

TEST_F(KonferenzZeugnisTest, AWarningReplacesTheAutomaticRemarkOnly)
{
    exec(QStringLiteral("UPDATE schueler SET VSZeugn1Bem = 'manuell', VSZeugn1BemAuto = 'alt' WHERE SchuelerNr = '12001'"));
    neuLesen();
    auto* w = auf12001();
    EXPECT_EQ(w->BemerkungAuto->toPlainText(), QStringLiteral("alt"));
    struct Fall {
        QPushButton* knopf;
        const char* text;
    };
    // The second text begins with the first and its button is clicked second, so the exact
    // comparison also shows that a warning replaces the previous one instead of being appended.
    const Fall faelle[] = {
        {w->Button1, "Die Versetzung ist gefährdet."},
        {w->Button2, "Die Versetzung ist gefährdet. Im Falle einer Nicht-Versetzung muss die Schule verlassen werden."},
    };
    for (const Fall& f : faelle) {
        f.knopf->click();
        // The database is read straight after the click, so the button itself must have saved the
        // remark.
        EXPECT_EQ(text(QStringLiteral("SELECT VSZeugn1BemAuto FROM schueler WHERE SchuelerNr = '12001'")),
                  QString::fromUtf8(f.text));
        EXPECT_EQ(text(QStringLiteral("SELECT VSZeugn1Bem FROM schueler WHERE SchuelerNr = '12001'")), QStringLiteral("manuell"));
        EXPECT_EQ(w->BemerkungAuto->toPlainText(), QString::fromUtf8(f.text));
        // Qt gives a widget focus only in the active window. Where the test platform does not
        // activate the window, the check passes without looking at the focus.
        EXPECT_TRUE(w->NextSchuelerButton->hasFocus() || !w->isActiveWindow());
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

} // namespace
} // namespace orvik::testing
