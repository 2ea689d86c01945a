/*
 * Follows the timetable printout from the half-year chosen in the dialog, through the filling of
 * the report tables, to the finished PDF. The report can fill its tables by one query over the
 * pupils or pupil by pupil. A few fixed lessons check both ways against expected rows, and random
 * lessons check them against each other. Stundenplan works on the dialog and the report directly,
 * while StundenplanDruck clicks the print button and examines the pages and texts that come out.
 */
#include "ephase_fixture.h"
#include "reports_fixture.h"
#include "druck_fixture.h"

#include "data/abiquery.h"
#include "data/dm.h"
#include "data/tmptable.h"
#include "domain/abitypes.h"
#include "platform/reports/reportdocument.h"
#include "platform/ui/abipersistablememo.h"
#include "platform/util/exception.h"
#include "reports/stundenplanreport.h"
#include "ui/noten/stundenplandlg.h"
#include "ui/reports/frxpreviewform.h"
#include "ui/reports/reportwindows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>

#include <string_view>

namespace orvik::testing {
namespace {

// The rows of both tables of the timetable, all pupils.
QStringList tabellen(TStundenplanReport& r)
{
    QStringList out;
    for (TTmpTable* t : {&r.StundenTbl(), &r.NichtDatTbl()}) {
        // With the master link on, a table shows only the rows of the current pupil. It is
        // switched off for the walk and on again afterwards, so the report is left as it was.
        t->setMasterEnabled(false);
        for (t->first(); !t->eof(); t->next()) {
            QStringList z;
            for (int i = 0; i < t->fieldCount(); ++i)
                z << t->field(i).value().toString();
            // The table name in front keeps the rows of the two tables apart in one list. As the
            // result is a list, a different row order counts as a difference too.
            out << t->objectName() + u':' + z.join(u'|');
        }
        t->setMasterEnabled(true);
    }
    return out;
}

class Stundenplan : public EPhaseTest {
protected:
    // Bars and courses of their own for one pupil of the introductory phase:
    // T1 and T2 share period 1 on days 0 and 2; T2 also has day 5; T1 has a
    // lesson on day 7; T3 has no slots.
    void eigeneStunden()
    {
        // The member schueler stays empty until this runs, so a test has to call eigeneStunden
        // before it uses the pupil.
        schueler = alle().value(0);
        exec(QStringLiteral("INSERT INTO leisten (Kuerzel, Jahrg, Nummer, Stunden) VALUES "
                            "('T1', 11, 91, 2), ('T2', 11, 92, 2), ('T3', 11, 93, 2)"));
        // The slots are chosen for their edges: the one on day 5 must switch on Tag5Kurse, none
        // lies on day 6, so Tag6Kurse must stay off, and day 7 lies beyond the columns 0 to 6 of a
        // row.
        exec(QStringLiteral("INSERT INTO stunden (Leiste, Tag, Stunde, Zusatz, Kernstunde) VALUES "
                            "('T1', 0, 1, 'R101', 1), ('T2', 2, 1, NULL, 1), ('T2', 5, 2, NULL, 1), "
                            "('T1', 7, 3, NULL, 1)"));
        // tx4 has no teacher, so the list of courses without slots must show it without brackets:
        // "tx3 (FRI), tx4".
        exec(QStringLiteral("INSERT INTO kurse (Kuerzel, Fach, Elfer, Lehrer, Leiste1, Stunden12, Art) VALUES "
                            "('tx1', 'DE', 1, 'ABR', 'T1', 2, 0), ('tx2', 'MA', 1, 'HAN', 'T2', 2, 0), "
                            "('tx3', 'EN', 1, 'FRI', 'T3', 2, 0), ('tx4', 'BI', 1, NULL, 'T3', 2, 0)"));
        // Choices already present in this phase would bring further courses into the expected
        // rows.
        exec(QStringLiteral("DELETE FROM sld WHERE SchuelerNr = ? AND Elfer = 1"), {schueler});
        for (const char* k : {"tx1", "tx2", "tx3", "tx4"})
            exec(QStringLiteral("INSERT INTO sld (SchuelerNr, Fach, Kurs, Von, Bis, Elfer, Typ, Funktion) "
                                "VALUES (?, 'DE', ?, 1, 2, 1, 6, 0)"),
                 {schueler, QString::fromLatin1(k)});
    }
    QStringList alle() { return spalte(QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr")); }
    QString schueler;
};

TEST_F(Stundenplan, TheHalfYearFollowsTheTimePoint)
{
    struct Fall {
        int zp;
        const char* text;
    };
    // Several time points share a half-year, and the borders matter most: zp112 still gives EPhase
    // 2, zpVersKonf already QPhase 1, and zpP4Noten stays in QPhase 4.
    for (const Fall f : {Fall{zpJahrgAng, "EPhase 1"}, Fall{zp111, "EPhase 1"}, Fall{zpZeugnKonf, "EPhase 2"},
                         Fall{zp112, "EPhase 2"}, Fall{zpVersKonf, "QPhase 1"}, Fall{zp13erKurse, "QPhase 1"},
                         Fall{zpSem2, "QPhase 2"}, Fall{zpSem3, "QPhase 3"}, Fall{zpSem4, "QPhase 4"},
                         Fall{zpP4Noten, "QPhase 4"}}) {
        TStundenplanDlg d(*dm, f.zp);
        ASSERT_NE(d.Halbjahre->checkedButton(), nullptr) << f.zp;
        EXPECT_EQ(d.Halbjahre->checkedButton()->text(), QString::fromLatin1(f.text)) << f.zp;
    }
    TStundenplanDlg d(*dm, zpSem3);
    // isVisible is false for children of a window that is not shown, so the checks of the lookup
    // below mean something only after this call.
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Stundenpläne"));
    EXPECT_EQ(d.gbSchulhalbjahr->title(), QStringLiteral("Schulhalbjahr"));
    EXPECT_TRUE(d.AlleSchuelerButton->isChecked());
    EXPECT_FALSE(d.EinSchuelerLookup->isVisible());
    d.EinSchuelerButton->setChecked(true);
    EXPECT_TRUE(d.EinSchuelerLookup->isVisible());
    EXPECT_EQ(d.EinSchuelerLookup->count(), dm->SchuelerTable()->recordCount());
    screenshot(d, QStringLiteral("noten_stundenplan_dlg"));
    QStringList hilfe;
    // The callback only records file and topic, so the click can be checked without a help window.
    d.hilfe = [&](const QString& datei, int thema) { hilfe << datei + u':' + QString::number(thema); };
    d.btnHelp->click();
    EXPECT_EQ(hilfe, QStringList{QStringLiteral("Sevrano.chm:131")});
}

TEST_F(Stundenplan, AnyOtherChoiceOfTheStageIsRefused)
{
    TStundenplanDlg d(*dm, zpJahrgAng);
    // An exclusive QButtonGroup does not let its checked button be unchecked. Exclusivity has to
    // go first to reach the state without a choice, in which Halbjahr returns -1.
    d.Halbjahre->setExclusive(false);
    d.Halbjahre->checkedButton()->setChecked(false);
    ASSERT_EQ(d.Halbjahr(), -1);
    try {
        d.ReportErzeugen();
        ADD_FAILURE() << "no failure";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Fehlerhafte Angabe der Jahrgangsstufe."));
    }
    TStundenplanReport r(ctx.db, {});
    EXPECT_THROW(r.Fuellen({}, jgsAbi, 0), Exception);
    // The half-years run from 0 to 5, so 6 is the first value past the end.
    EXPECT_THROW(TStundenplanReport::StufeVonHalbjahr(6), Exception);
    EXPECT_EQ(TStundenplanReport::StufeVonHalbjahr(1), jgsEPh);
    EXPECT_EQ(TStundenplanReport::StufeVonHalbjahr(3), jgsQPh1);
    EXPECT_EQ(TStundenplanReport::StufeVonHalbjahr(4), jgsQPh2);
}

TEST_F(Stundenplan, LessonsOfAPeriodShareARowAndCoursesWithoutSlotsAreListed)
{
    eigeneStunden();
    for (bool proSchueler : {false, true}) {
        SCOPED_TRACE(proSchueler);
        TStundenplanReport r(ctx.db, [this](const QString& nr) { return imFilter(nr); });
        proSchueler ? r.FuellenProSchueler(schueler, jgsEPh, 0) : r.Fuellen(schueler, jgsEPh, 0);
        EXPECT_EQ(r.SchuelerAbf().recordCount(), 1);
        EXPECT_TRUE(r.Tag5Kurse);
        EXPECT_FALSE(r.Tag6Kurse);
        QStringList zeilen;
        Dataset& st = r.StundenTbl();
        for (st.first(); !st.eof(); st.next()) {
            QStringList z{st.value(QStringLiteral("Stunde")).toString()};
            for (int i = 0; i < TStundenplanReport::Wochentage; ++i)
                z << st.value(QStringLiteral("Kurs%1").arg(i)).toString() + u'/'
                         + st.value(QStringLiteral("Zusatz%1").arg(i)).toString() + u'/'
                         + st.value(QStringLiteral("Lehrkraft%1").arg(i)).toString();
            zeilen << z.join(u' ');
        }
        // Each cell reads course/extra/teacher: the lesson of T1 in period 1 on day 0 becomes
        // "tx1/R101/ABR", and a free day is "//". The lesson on day 7 still creates the row of
        // period 3, but no column takes it, so seven empty cells remain.
        EXPECT_EQ(zeilen, (QStringList{"1 tx1/R101/ABR // tx2//HAN // // // //", "2 // // // // // tx2//HAN //",
                                       "3 // // // // // // //"}));
        Dataset& nd = r.NichtDatTbl();
        ASSERT_EQ(nd.recordCount(), 1);
        EXPECT_EQ(nd.value(QStringLiteral("Kurs")).toString(), QStringLiteral("tx3 (FRI), tx4"));
        QVariant v;
        ASSERT_TRUE(r.GetValue(QStringLiteral("Tag5Kurse"), v));
        EXPECT_TRUE(v.toBool());
        EXPECT_FALSE(r.GetValue(QStringLiteral("tag5kurse"), v)); // names compared exactly
    }
}

// One query over all pupils gives the rows of one query per pupil, on the
// example with random extra lessons.
TEST_F(Stundenplan, TheQueryOverAllPupilsMatchesThePerPupilQuery)
{
    // The fixed seed repeats the same lessons on each run. The values are drawn inside a braced
    // list, which C++ evaluates from left to right, so their order is fixed as well.
    QRandomGenerator zufall(4711);
    const QStringList leisten = spalte(QStringLiteral("SELECT Kuerzel FROM leisten ORDER BY Kuerzel"));
    ASSERT_FALSE(leisten.isEmpty());
    // bounded(8) gives days 0 to 7, so day 7 beyond the columns occurs here too, and bounded(1,
    // 11) gives periods 1 to 10. INSERT IGNORE skips a draw that collides with an existing key
    // instead of failing.
    for (int i = 0; i < 60; ++i)
        exec(QStringLiteral("INSERT IGNORE INTO stunden (Leiste, Tag, Stunde, Zusatz, Kernstunde) VALUES (?, ?, ?, ?, ?)"),
             {leisten.at(int(zufall.bounded(leisten.size()))), int(zufall.bounded(8)), int(zufall.bounded(1, 11)),
              zufall.bounded(3) == 0 ? QVariant(QStringLiteral("Z%1").arg(i)) : QVariant(), int(zufall.bounded(2))});
    // One pupil is taken out of the filter, so both ways have to apply the filter callback to
    // agree.
    ctx.filter.removeAt(3);
    ctx.filterGesetzt = true;
    int mitZeilen = 0;
    for (int hj = 0; hj < 6; ++hj) {
        SCOPED_TRACE(hj);
        const TJahrgangsstufe stufe = TStundenplanReport::StufeVonHalbjahr(hj);
        TStundenplanReport schnell(ctx.db, [this](const QString& nr) { return imFilter(nr); });
        TStundenplanReport literal(ctx.db, [this](const QString& nr) { return imFilter(nr); });
        schnell.Fuellen({}, stufe, hj);
        literal.FuellenProSchueler({}, stufe, hj);
        const QStringList a = tabellen(schnell), b = tabellen(literal);
        EXPECT_EQ(a, b);
        EXPECT_EQ(schnell.Tag5Kurse, literal.Tag5Kurse);
        EXPECT_EQ(schnell.Tag6Kurse, literal.Tag6Kurse);
        mitZeilen += int(a.size());
    }
    // Two empty results would also be equal. The row total over the six half-years makes sure that
    // there was something to compare.
    EXPECT_GT(mitZeilen, 100);
}

// The printout through the dialog, shown in the preview and saved as PDF.
class StundenplanDruck : public DruckTest {};

TEST_F(StundenplanDruck, TheExampleYearGroupPrintsOnePagePerPupil)
{
    TStundenplanDlg dlg(*jdm, zpJahrgAng);
    dlg.AbiPersistableMemo->setInfoText({QStringLiteral("Bitte den Plan aufbewahren.")});
    dlg.AbiPersistableMemo->setInfoTextAktiv(true);
    const Druck d = drucke(QStringLiteral("noten_stundenplan"), [&] { dlg.ReportErzeugenBtn->click(); });
    const int schueler = jdm->SchuelerTable()->recordCount();
    EXPECT_EQ(d.seiten, schueler);
    // The line break after the number matters: without it, an expected 12 would also match a count
    // of 120.
    EXPECT_TRUE(d.info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(schueler)))) << d.info.toStdString();
    EXPECT_TRUE(d.pdf.contains(QStringLiteral("Stundenplan"))) << d.pdf.left(2000).toStdString();
    EXPECT_TRUE(d.texte.contains(QStringLiteral("Montag")));
    EXPECT_FALSE(d.texte.contains(QStringLiteral("Sonntag")));
    EXPECT_TRUE(d.texte.contains(QStringLiteral("Bitte den Plan aufbewahren.")));
    // introductory-phase courses and their teachers
    EXPECT_FALSE(d.texte.filter(QRegularExpression(QStringLiteral("^1(fr|la|sn)1\\b"))).isEmpty())
        << d.texte.join(u'|').toStdString();
    EXPECT_TRUE(d.texte.contains(QStringLiteral("TAM")) || d.texte.contains(QStringLiteral("PET")));
    // overrideCursor returns null only when no override is left on the stack, so a cursor set for
    // the printing must have been restored.
    EXPECT_FALSE(QApplication::overrideCursor());

    // one pupil, chosen in the lookup, without the information text
    dlg.AbiPersistableMemo->setInfoTextAktiv(false);
    dlg.EinSchuelerButton->setChecked(true);
    const int i = dlg.EinSchuelerLookup->findData(QStringLiteral("12005"));
    // findData returns -1 when no entry carries this pupil number, and the steps below need a real
    // index.
    ASSERT_GE(i, 0);
    dlg.EinSchuelerLookup->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which QComboBox keeps for a choice by the user. The
    // test therefore emits it itself, and the pupil table must then stand on the chosen pupil.
    emit dlg.EinSchuelerLookup->activated(i);
    EXPECT_EQ(jdm->SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12005"));
    const Druck e = drucke(QStringLiteral("noten_stundenplan_einer"), [&] { dlg.ReportErzeugenBtn->click(); });
    EXPECT_EQ(e.seiten, 1);
    // The name is read from the current row, which was just checked to be pupil 12005, and it must
    // follow the title on the single page.
    const QString name = jdm->SchuelerTable()->value(QStringLiteral("Vorname")).toString() + u' '
        + jdm->SchuelerTable()->value(QStringLiteral("Nachname")).toString();
    EXPECT_TRUE(e.texte.contains(QStringLiteral("Stundenplan ") + name)) << e.texte.join(u'|').toStdString();
    EXPECT_FALSE(e.texte.contains(QStringLiteral("Bitte den Plan aufbewahren.")));
}

} // namespace
} // namespace orvik::testing
