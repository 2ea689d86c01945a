// The grade overview of a class of the introductory phase on the example
// year group: columns, rows, grades, colours, following the pupil table,
// the extra columns, failures, fonts and the printout.
#include "data/dm.h"
#include "druck_fixture.h"
#include "reports/abifrxhelper.h"
#include "platform/dataset/dataset.h"
#include "ui/klassenuebers/klassenuebersdlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Opens the class overview on the current pupil of the example year group and reads its grid back
// as plain text. Row 0 of the grid holds the headers and the pupils start at row 1; column 0 is
// the number, column 1 the name, and the subjects follow. Tests change the database through sql(),
// kurs() or klassenNote() first and then open the window or click its refresh button, since a
// window already shown does not notice such writes by itself.
class KlassenUebersTest : public DruckTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because jdm is created there. If bereit() fails, the
        // assertion leaves before SetDM(), and the test body is not run.
        DruckTest::SetUp();
        ASSERT_TRUE(bereit());
        SetDM(jdm.get());
    }
    void TearDown() override
    {
        // The window goes while the data module is still set. A test that has deleted its window
        // leaves Instanz() null, and deleting null does nothing, so both kinds of test can end
        // here.
        delete TKlassenUebersDlg::Instanz();
        SetDM(nullptr);
        DruckTest::TearDown();
    }
    // The text must contain %1, which is replaced by the name of the year group's database, as in
    // "UPDATE `%1`.schueler ...".
    void sql(const QString& text) { root(text.arg(jgDb(1612))); }
    // Moves to the pupil before the window is created, because the window takes its class from the
    // current pupil. The check is an EXPECT since ASSERT cannot be used in a function that returns
    // a value. The caller may delete the window; otherwise TearDown() does.
    TKlassenUebersDlg* oeffnen(const QString& nr, int hj)
    {
        EXPECT_TRUE(jdm->GotoSchueler(nr));
        TKlassenUebersDlg* w = TKlassenUebersDlg::CreateFuerHalbjahr(nullptr, hj);
        w->show();
        return w;
    }
    static QString zelle(const TKlassenUebersDlg& w, int r, int c)
    {
        // item() gives null for a cell without an item and for a position outside the grid, so a
        // column of -1 from spalteVon() reads as empty text instead of crashing.
        const QTableWidgetItem* it = w.Grid->item(r, c);
        return it ? it->text() : QString();
    }
    static QStringList zeile(const TKlassenUebersDlg& w, int r, int ab = 0)
    {
        QStringList out;
        for (int c = ab; c < w.Grid->columnCount(); ++c)
            out << zelle(w, r, c);
        return out;
    }
    // Leaves out the header, so index 0 of the result is grid row 1.
    static QStringList spalte(const TKlassenUebersDlg& w, int c)
    {
        QStringList out;
        for (int r = 1; r < w.Grid->rowCount(); ++r)
            out << zelle(w, r, c);
        return out;
    }
    // Compares whole headers, so "DE" does not find "DE(PJ)". A missing header gives -1.
    static int spalteVon(const TKlassenUebersDlg& w, const QString& kopf) { return zeile(w, 0).indexOf(kopf); }
    // The + 1 makes up for the header row that spalte() skips: the first pupil has index 0 and
    // stands in row 1. An unknown number gives -1 + 1 = 0, the header row, which tests use as "not
    // in the grid".
    static int zeileVon(const TKlassenUebersDlg& w, const QString& nr) { return spalte(w, 0).indexOf(nr) + 1; }
    static bool rot(const TKlassenUebersDlg& w, int r, int c)
    {
        const QTableWidgetItem* it = w.Grid->item(r, c);
        return it && it->background().color() == QColor(Qt::red);
    }
    // A course of the introductory phase for a pupil.
    void kurs(const QString& nr, const QString& fach, const QString& sortKey, int art, int l1, int l2)
    {
        // The numbers are turned into strings so that one arg() call fills all seven places at
        // once; text inserted for one place is then not searched for further markers.
        root(QStringLiteral("INSERT INTO `%1`.sld (SchuelerNr, SortKey, Elfer, Fach, Von, Bis, Art, Funktion, Leistung1, "
                            "Leistung2) VALUES ('%2', '%3', 1, '%4', 1, 2, %5, 0, %6, %7)")
                 .arg(jgDb(1612), nr, sortKey, fach, QString::number(art), QString::number(l1), QString::number(l2)));
    }
    // The class grade of a pupil in a subject, both half-years.
    void klassenNote(const QString& nr, const QString& fach, int wert)
    {
        // %2 occurs twice and both places get the same value, so a test sees the grade whichever
        // half-year its window shows.
        root(QStringLiteral("UPDATE `%1`.leistg11 SET Leistung1 = %2, Leistung2 = %2 WHERE SchuelerNr = '%3' AND Fach = '%4'")
                 .arg(jgDb(1612), QString::number(wert), nr, fach));
    }
};

} // namespace

TEST_F(KlassenUebersTest, ShowsTheClassOfTheCurrentPupilForEitherHalfYear)
{
    const QStringList koepfe{QStringLiteral("Schüler-Nr."), QStringLiteral("Name"), "DE", "EN", "FR", "LA", "SN", "KU", "MU",
                             "EK", "GE", "PO", "RE", "RK", "WN", "MA", "PH", "CH", "IF", "BI", "SP"};
    // The expected order comes from the database itself, with first name and birth date deciding
    // between equal surnames. The count of 14 checked below keeps an empty result from agreeing
    // with an empty grid.
    const QStringList nummern = rootColumn(QStringLiteral("SELECT SchuelerNr FROM `%1`.schueler WHERE Klasse11 = '11a' "
                                                          "ORDER BY Nachname, Vorname, Geburtsdatum")
                                               .arg(jgDb(1612)));
    ASSERT_EQ(nummern.size(), 14);
    struct Fall {
        ZeitPunkte zp;
        int hj;
    };
    for (const Fall f : {Fall{zp111, 1}, Fall{zp112, 2}}) {
        // The point in time in the context and the half-year given to the window are changed
        // together, zp111 with 1 and zp112 with 2.
        jctx.zeitpunkt = f.zp;
        TKlassenUebersDlg* w = oeffnen(QStringLiteral("12001"), f.hj);
        EXPECT_EQ(TKlassenUebersDlg::Instanz(), w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Notenübersicht einer Klasse"));
        EXPECT_EQ(w->KlasseLabel->text(), QStringLiteral("11a"));
        EXPECT_EQ(w->aktKlasse(), QStringLiteral("11a"));
        EXPECT_EQ(w->HJLabel->text(), QStringLiteral("%1. Halbjahr").arg(f.hj));
        // subjects merged by sort key, the pupils by name
        EXPECT_EQ(zeile(*w, 0), koepfe) << f.hj;
        EXPECT_EQ(spalte(*w, 0), nummern);
        const int ida = zeileVon(*w, QStringLiteral("12001"));
        EXPECT_EQ(zelle(*w, ida, 1), QStringLiteral("Ida Harms"));
        // The regulation is kept for each row, not for the class: Ida has VOGO2016 while 12040, in
        // the same grid, has VOGO2014.
        EXPECT_EQ(w->ZeilenVOGO(ida), int(VOGO2016));
        EXPECT_EQ(w->ZeilenVOGO(zeileVon(*w, QStringLiteral("12040"))), int(VOGO2014));
        // the grades of the half-year, from the class and from the courses
        for (const QString& fach : {QStringLiteral("DE"), QStringLiteral("MA")})
            EXPECT_EQ(zelle(*w, ida, spalteVon(*w, fach)),
                      rootColumn(QStringLiteral("SELECT Leistung%1 FROM `%2`.leistg11 WHERE SchuelerNr = '12001' AND Fach = '%3'")
                                     .arg(f.hj)
                                     .arg(jgDb(1612), fach))
                          .value(0));
        // SP is looked up among the courses in sld, whereas DE and MA above come from leistg11.
        // Together they show that one row is filled from both tables.
        EXPECT_EQ(zelle(*w, ida, spalteVon(*w, QStringLiteral("SP"))),
                  rootColumn(QStringLiteral("SELECT Leistung%1 FROM `%2`.sld WHERE SchuelerNr = '12001' AND Fach = 'SP' AND Elfer")
                                 .arg(f.hj)
                                 .arg(jgDb(1612)))
                      .value(0));
        bild(*w, QStringLiteral("klassenuebers_hj%1").arg(f.hj));
        delete w;
        // Deleting the window must also clear the instance pointer, or the next round and
        // TearDown() would meet a dangling one.
        EXPECT_EQ(TKlassenUebersDlg::Instanz(), nullptr);
    }
}

TEST_F(KlassenUebersTest, EqualHeadersShareAColumnCourseFirstAndTwoGradesAreJoined)
{
    // a course on the class subject's sort key
    struct Fall {
        int art;
        QStringList koepfe; // from column 2 on
        // kursZelle is expected in column 2, klassenZelle under the plain header "DE". For
        // kaNormal both are the same cell, because the two headers are equal.
        QString kursZelle, klassenZelle;
    };
    const Fall faelle[] = {
        {kaNormal, {"DE", "EN"}, "5/6", "5/6"},
        {kaProjekt, {"DE(PJ)", "DE", "EN"}, "6", "5"},
        {kaFachpraxis, {"DE(FP)", "DE", "EN"}, "6", "5"},
    };
    // Set once before the loop, since the loop only replaces rows of sld. The class grade 5 and
    // the course grade 6 differ, so "5/6" shows which of them is written first.
    klassenNote(QStringLiteral("12001"), QStringLiteral("DE"), 5);
    for (const Fall& f : faelle) {
        // Removes the course of the previous case, and DE courses of other pupils too, so that
        // only the course added next can influence the leading columns.
        sql(QStringLiteral("DELETE FROM `%1`.sld WHERE Fach = 'DE' AND Elfer"));
        kurs(QStringLiteral("12001"), QStringLiteral("DE"), QStringLiteral("10A 1DE1"), f.art, 6, 6);
        TKlassenUebersDlg* w = oeffnen(QStringLiteral("12001"), 1);
        EXPECT_EQ(zeile(*w, 0, 2).mid(0, f.koepfe.size()), f.koepfe) << f.art;
        const int ida = zeileVon(*w, QStringLiteral("12001"));
        EXPECT_EQ(zelle(*w, ida, 2), f.kursZelle) << f.art;
        EXPECT_EQ(zelle(*w, ida, spalteVon(*w, QStringLiteral("DE"))), f.klassenZelle) << f.art;
        // two grades are never red; a course header is no plain subject
        EXPECT_FALSE(rot(*w, ida, 2)) << f.art;
        // For kaNormal this is the joined "5/6" again and stays uncoloured. In the other two cases
        // the cell holds the class grade 5 alone, which is red.
        EXPECT_EQ(rot(*w, ida, spalteVon(*w, QStringLiteral("DE"))), f.art != kaNormal) << f.art;
        if (f.art == kaProjekt)
            bild(*w, QStringLiteral("klassenuebers_projektkurs"));
        delete w;
    }
}

TEST_F(KlassenUebersTest, GradeTextAndRedCellsFollowRegulationAndCounting)
{
    struct Fall {
        const char* vogo;
        bool ab2019;
        int wert;
        const char* text;
        bool rot;
    };
    // The text and the colour are decided separately. Under VOGO2016 a 4 is "4" and plain before
    // ab2019 but "04" and red with it; under VOGO2014 with ab2019 it is red too, yet keeps one
    // digit. With ab2019 a 0 is "00" and not red, while 1 and 4 are.
    const Fall faelle[] = {
        {"VOGO2016", false, 4, "4", false},  {"VOGO2016", false, 5, "5", true},  {"VOGO2016", false, 6, "6", true},
        {"VOGO2016", false, 7, "7", false},  {"VOGO2016", true, 0, "00", false}, {"VOGO2016", true, 1, "01", true},
        {"VOGO2016", true, 4, "04", true},   {"VOGO2016", true, 5, "05", false}, {"VOGO2014", true, 4, "4", true},
        {"VOGO2002", false, 7, "07", false}, {"VOGO2002", false, 5, "05", true},
    };
    // One window serves all cases, so each click on refresh has to pick up the changed regulation
    // and ab2019 as well as the new grade.
    TKlassenUebersDlg* w = oeffnen(QStringLiteral("12001"), 2);
    for (const Fall& f : faelle) {
        jctx.ab2019 = f.ab2019;
        // The regulation is joined on instead of being passed through arg(), because arg() would
        // fill %1, which sql() still needs for the database name.
        sql(QStringLiteral("UPDATE `%1`.schueler SET VOGO = '") + QLatin1String(f.vogo) + QStringLiteral("' WHERE SchuelerNr = '12001'"));
        klassenNote(QStringLiteral("12001"), QStringLiteral("EN"), f.wert);
        w->AktualisierenButton->click();
        // Row and column are looked up again after each refill rather than kept from the previous
        // case.
        const int r = zeileVon(*w, QStringLiteral("12001"));
        const int c = spalteVon(*w, QStringLiteral("EN"));
        EXPECT_EQ(zelle(*w, r, c), QLatin1String(f.text)) << f.vogo << ' ' << f.wert;
        EXPECT_EQ(rot(*w, r, c), f.rot) << f.vogo << ' ' << f.ab2019 << ' ' << f.wert;
        // names and numbers are never coloured
        EXPECT_FALSE(rot(*w, r, 0));
    }
}

TEST_F(KlassenUebersTest, RefillsOnlyWhenTheCurrentPupilsClassChanges)
{
    TKlassenUebersDlg* w = oeffnen(QStringLiteral("12001"), 1);
    const int vorher = w->Grid->rowCount();
    // Written behind the window's back. The 13 serves as a marker: it can appear in the grid only
    // after the class has been read again.
    klassenNote(QStringLiteral("12001"), QStringLiteral("DE"), 13);
    // another pupil of 11a: the grid stays as it was
    ASSERT_TRUE(jdm->GotoSchueler(QStringLiteral("12004")));
    const int ida = zeileVon(*w, QStringLiteral("12001"));
    EXPECT_NE(zelle(*w, ida, spalteVon(*w, QStringLiteral("DE"))), QStringLiteral("13"));
    // a pupil of 11c: that class
    ASSERT_TRUE(jdm->GotoSchueler(QStringLiteral("12003")));
    EXPECT_EQ(w->KlasseLabel->text(), QStringLiteral("11c"));
    // The header row counts too, so 17 rows mean 16 pupils.
    EXPECT_EQ(w->Grid->rowCount(), 17);
    EXPECT_NE(zeileVon(*w, QStringLiteral("12003")), 0);
    EXPECT_EQ(zeileVon(*w, QStringLiteral("12001")), 0);
    // back in 11a, the new grade
    ASSERT_TRUE(jdm->GotoSchueler(QStringLiteral("12001")));
    EXPECT_EQ(w->Grid->rowCount(), vorher);
    EXPECT_EQ(zelle(*w, zeileVon(*w, QStringLiteral("12001")), spalteVon(*w, QStringLiteral("DE"))), QStringLiteral("13"));
    // "aktualisieren" reads again for the same class
    klassenNote(QStringLiteral("12001"), QStringLiteral("DE"), 11);
    // The current pupil is still 12001, so no change of class can cause the refill. If the click
    // read nothing, the cell would keep its 13.
    w->AktualisierenButton->click();
    EXPECT_EQ(zelle(*w, zeileVon(*w, QStringLiteral("12001")), spalteVon(*w, QStringLiteral("DE"))), QStringLiteral("11"));
}

TEST_F(KlassenUebersTest, BehaviourAndAbsenceColumnsFollowTheSettings)
{
    // All eight values differ, so a wrong half-year or swapped columns would show: 11 and 10
    // belong to the first half-year, 21 and 20 to the second.
    sql(QStringLiteral("UPDATE `%1`.schueler SET ArbeitsV111KF = 'A1', SozialV111KF = 'S1', ArbeitsV112KF = 'A2', "
                       "SozialV112KF = 'S2', Versaeumt111 = 11, Entschuldigt111 = 10, Versaeumt112 = 21, "
                       "Entschuldigt112 = 20 WHERE SchuelerNr = '12001'"));
    struct Fall {
        bool verhalten, fehlen;
        int hj;
        QStringList koepfe, werte; // the last columns
    };
    const Fall faelle[] = {
        {false, false, 1, {"BI", "SP"}, {}},
        {true, false, 1, {"ArbeitsV", "SozialV"}, {"A1", "S1"}},
        {false, true, 2, {QStringLiteral("versäumt"), "entsch."}, {"21", "20"}},
        {true, true, 2, {"ArbeitsV", "SozialV", QStringLiteral("versäumt"), "entsch."}, {"A2", "S2", "21", "20"}},
    };
    for (const Fall& f : faelle) {
        // Both settings are written before the window is opened, and each case opens its own
        // window.
        info->SetJahrgInfoBoolean(QStringLiteral("Verhalten11"), f.verhalten);
        info->SetJahrgInfoBoolean(QStringLiteral("Fehlen11"), f.fehlen);
        TKlassenUebersDlg* w = oeffnen(QStringLiteral("12001"), f.hj);
        const QStringList kopf = zeile(*w, 0);
        // Compares only the end of the header row. With the 21 columns of the first test and all
        // four extra ones, mid(25 - 4) starts at "ArbeitsV". With both settings off the row has to
        // end in the subjects BI and SP.
        EXPECT_EQ(kopf.mid(kopf.size() - f.koepfe.size()), f.koepfe) << f.verhalten << f.fehlen;
        if (!f.werte.isEmpty()) {
            const QStringList z = zeile(*w, zeileVon(*w, QStringLiteral("12001")));
            EXPECT_EQ(z.mid(z.size() - f.werte.size()), f.werte) << f.verhalten << f.fehlen;
        }
        if (f.verhalten && f.fehlen)
            bild(*w, QStringLiteral("klassenuebers_verhalten_fehlen"));
        delete w;
    }
}

TEST_F(KlassenUebersTest, AnUnknownPupilOrAMissingRegulationStopsTheFill)
{
    // aenderung damages the data and meldung is the one message expected from it. The first
    // message has two blanks after 12001: the one stored in the number and the one of the
    // sentence.
    struct Fall {
        QString aenderung, meldung;
    };
    const Fall faelle[] = {
        // a grade row whose number matches the pupil only by the server's comparison
        {QStringLiteral("UPDATE `%1`.leistg11 SET SchuelerNr = '12001 ' WHERE SchuelerNr = '12001' AND Fach = 'MA'"),
         QStringLiteral("Schüler mit Nummer 12001  konnte nicht gefunden werden")},
        {QStringLiteral("UPDATE `%1`.schueler SET VOGO = NULL WHERE SchuelerNr = '12004'"),
         QStringLiteral("Der Schüler hat keine für ihn geltende VOGO")},
    };
    for (const Fall& f : faelle) {
        sql(f.aenderung);
        // Drops what earlier steps reported, because the comparison below expects exactly one
        // message. More than one would mean that the fill went on after the failure.
        errors.clear();
        TKlassenUebersDlg* w = oeffnen(QStringLiteral("12001"), 1);
        EXPECT_EQ(errors, QStringList{f.meldung});
        // what was filled stays
        EXPECT_EQ(zelle(*w, 0, 2), QStringLiteral("DE"));
        delete w;
        // Both repairs run after either case, so the next case starts with only its own damage.
        // The one that is not needed leaves the values as they are.
        sql(QStringLiteral("UPDATE `%1`.leistg11 SET SchuelerNr = '12001' WHERE SchuelerNr = '12001 '"));
        sql(QStringLiteral("UPDATE `%1`.schueler SET VOGO = 'VOGO2016' WHERE VOGO IS NULL"));
    }
}

TEST_F(KlassenUebersTest, FontButtonsStepTheGridFont)
{
    TKlassenUebersDlg* w = oeffnen(QStringLiteral("12001"), 1);
    const int grund = w->fDefaultFontSize;
    struct Schritt {
        QPushButton* knopf;
        int groesse;
    };
    // Each size is reached from the one before: two steps up, one down, then the reset from grund
    // + 2, so that the reset has something to undo.
    for (const Schritt s : {Schritt{w->SchriftPlusButton, grund + 2}, Schritt{w->SchriftPlusButton, grund + 4},
                            Schritt{w->SchriftMinusButton, grund + 2}, Schritt{w->SchriftResetButton, grund}}) {
        s.knopf->click();
        EXPECT_EQ(w->fActualFontSize, s.groesse) << s.knopf->text().toStdString();
        EXPECT_EQ(w->Grid->font().pointSize(), s.groesse);
    }
    // never below 8
    w->fActualFontSize = 8;
    w->SchriftMinusButton->click();
    EXPECT_EQ(w->fActualFontSize, 8);
    // the columns fit their widest text
    const QFontMetrics fm(w->Grid->font());
    EXPECT_GE(w->Grid->columnWidth(1), fm.horizontalAdvance(QStringLiteral("Charlotte Mählmann")));
}

TEST_F(KlassenUebersTest, PrintsTheGridAsALandscapeList)
{
    TKlassenUebersDlg* w = oeffnen(QStringLiteral("12001"), 2);
    // The click happens inside drucke(), which hands back the page count, the texts and the PDF
    // content of the printout it sets off.
    const Druck d = drucke(QStringLiteral("klassenuebers_druck"), [w] { w->DruckenButton->click(); });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(reports->Report->ReportID, QStringLiteral("StandardVorlageQuer"));
    EXPECT_GE(d.seiten, 1);
    for (const QString& t : {QStringLiteral("Notenübersicht der Klasse 11a, 2. Halbjahr"), QStringLiteral("Schüler-Nr."), QStringLiteral("SP"), QStringLiteral("Ida Harms"), QStringLiteral("12040")})
        EXPECT_TRUE(d.texte.contains(t)) << t.toStdString();
    EXPECT_TRUE(d.pdf.contains(QStringLiteral("Charlotte Mählmann")));
    // no separator lines around the cells
    int zellen = 0;
    // The hook sees the prepared pages, where the frame of a single cell can be checked; the texts
    // in d do not tell about frames. It holds a reference to the local counter and therefore has
    // to be removed before the test ends.
    TAbiFrxHelper::SetPreviewHook([&zellen](TAbiFrxReportDM& r) {
        for (const auto& page : r.Report->prepared().pages)
            for (const PlacedItem& it : page.items)
                for (const PlacedLine& l : it.lines)
                    if (l.text == QLatin1String("Ida Harms") || l.text == QLatin1String("12040")) {
                        ++zellen;
                        EXPECT_EQ(it.frameSides, 0);
                    }
    });
    w->DruckenButton->click();
    TAbiFrxHelper::SetPreviewHook(nullptr);
    // One hit for the name and one for the number. The count also proves that the frame check in
    // the hook was reached at all.
    EXPECT_EQ(zellen, 2);
}

} // namespace orvik::testing
