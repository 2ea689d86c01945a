// The tab "Stundenplan" of the record card and the two printouts of the
// card on the example year group.

#include "kartei_ephase_fixture.h"
#include "reports_fixture.h"
#include "data/abiquery.h"
#include "reports/abifrxhelper.h"
#include "reports/schuelerstundenplanreport.h"
#include "ui/kartei/allgemein1seite.h"
#include "ui/kartei/belegungsseiten.h"
#include "ui/kartei/stundenplanseite.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace orvik::testing {
namespace {

// Fixture for the timetable tab. Each test starts on an opened card that already shows the tab,
// and reads the computed grid back through zelle and kurse.
class KarteiStundenplan : public EPhaseSeitenTest {
protected:
    // The tab is looked up once and kept as a plain pointer. It stays valid as long as the card
    // does, so a test that replaces the card has to fetch it again.
    void SetUp() override
    {
        EPhaseSeitenTest::SetUp();
        // A fatal failure in the base set-up returns from that function alone. Without this check
        // the lines below would go on with a card that may not exist.
        if (HasFatalFailure())
            return;
        oeffnen([] { RegistriereBelegungsSeiten(); });
        seite = karte->seite<TStundenplanSeite>();
        ASSERT_TRUE(seite);
        karte->zeige(seite);
    }
    // Takes the column first, whereas the table's item() takes the row first. It reads the data
    // under Qt::UserRole and not the displayed text, and a cell without an item gives an empty
    // string.
    QString zelle(int spalte, int zeile)
    {
        QTableWidgetItem* i = seite->Grid->item(zeile, spalte);
        return i ? i->data(Qt::UserRole).toString() : QString();
    }
    // The courses of a cell, in any order.
    QStringList kurse(int spalte, int zeile)
    {
        // Courses in one slot are separated by character 13 in the stored data, while the
        // displayed text uses a line feed. Skipping empty parts makes an empty cell an empty list
        // instead of a list with one empty name.
        QStringList l = zelle(spalte, zeile).split(QChar(13), Qt::SkipEmptyParts);
        l.sort();
        return l;
    }
    TStundenplanSeite* seite = nullptr;
};

TEST_F(KarteiStundenplan, TheFirstHalfYearIsPresetOnceTheHalfYearsHaveBegun)
{
    EXPECT_EQ(seite->Halbjahr(), 0);
    // Going back to a point in time before the half-years drops the choice, and -1 stands for
    // "none chosen". The next step forward must bring the preset 0 back.
    karte->zeitpunkt(zpJahrgAng, asVorkurs);
    EXPECT_EQ(seite->Halbjahr(), -1);
    karte->zeitpunkt(zp111, as111);
    EXPECT_EQ(seite->Halbjahr(), 0);
}

TEST_F(KarteiStundenplan, LessonsOfTheChosenCoursesFillTheGrid)
{
    seite->setHalbjahr(0);
    QTest::mouseClick(seite->BerechnenButton, Qt::LeftButton);
    // isVisibleTo asks whether the grid would show if the page did, so the answer does not depend
    // on the state of the window around it.
    ASSERT_TRUE(seite->Grid->isVisibleTo(seite));
    // An override cursor left over here would mean that the computation did not take back its wait
    // cursor.
    EXPECT_FALSE(QApplication::overrideCursor());
    // LA on bar E 1 (Tuesday 3, Thursday 4), WN on E 2, SP on E 3 up to lesson 8
    ASSERT_EQ(seite->Grid->rowCount(), 9);
    // Row 0 holds the weekdays and column 0 the lesson labels, so indices are lesson and weekday
    // numbers: lesson 8 needs 9 rows, and Tuesday's third lesson is column 2, row 3.
    EXPECT_EQ(zelle(0, 8), QStringLiteral("8. Stunde"));
    EXPECT_EQ(zelle(2, 3), QStringLiteral("1la1"));
    EXPECT_EQ(zelle(4, 4), QStringLiteral("1la1"));
    EXPECT_EQ(zelle(6, 8), QStringLiteral("1sp2"));
    EXPECT_EQ(seite->Grid->item(0, 1)->text(), QStringLiteral("Montag"));
    EXPECT_EQ(seite->Grid->item(0, 6)->text(), QStringLiteral("Samstag"));
    EXPECT_TRUE(seite->NichtDatiertListe->text().isEmpty());

    // two courses in one slot, an extra text, and a bar without slots
    exec(QStringLiteral("UPDATE kurse SET Leiste1 = 'E  1' WHERE Kuerzel = '1wn1'"));
    // Tag counts from 0 for Monday, unlike the grid columns: Tag 3 is Thursday, column 4. The
    // Tuesday cell must therefore stay without the extra text.
    exec(QStringLiteral("UPDATE stunden SET Zusatz = 'A1' WHERE Leiste = 'E  1' AND Tag = 3"));
    // Without the slots of E 3 the last lesson is the fourth, which leaves 5 rows with the
    // heading. Its course 1sp2 must not vanish but move to the list of undated courses.
    exec(QStringLiteral("DELETE FROM stunden WHERE Leiste = 'E  3'"));
    ASSERT_TRUE(seite->Berechnen());
    EXPECT_EQ(seite->Grid->rowCount(), 5);
    EXPECT_EQ(kurse(2, 3), (QStringList{QStringLiteral("1la1"), QStringLiteral("1wn1")}));
    EXPECT_EQ(kurse(4, 4), (QStringList{QStringLiteral("1la1(A1)"), QStringLiteral("1wn1(A1)")}));
    EXPECT_EQ(seite->Grid->item(3, 2)->text().count(QLatin1Char('\n')), 1);
    EXPECT_EQ(seite->NichtDatiertListe->text(), QStringLiteral("1sp2"));
    screenshot(QStringLiteral("kartei_stundenplan"));

    // a pupil change hides the grid until it is computed again
    karte->gehe(QStringLiteral("12002"));
    EXPECT_FALSE(seite->Grid->isVisibleTo(seite));
}

TEST_F(KarteiStundenplan, HalfYearsChooseBarHoursAndPhase)
{
    struct Fall {
        int halbjahr;
        const char* leiste;
        const char* stunden;
        int sem;
        int elfer;
    };
    // The semester number starts again at 1 after the first two half-years, so it needs the Elfer
    // flag beside it: half-year 0 gives Sem 1 with Elfer 1, half-year 2 gives Sem 1 with Elfer 0.
    const Fall faelle[] = {{0, "K.Leiste1", "K.Stunden12", 1, 1}, {1, "K.Leiste1", "K.Stunden12", 2, 1},
                           {2, "K.Leiste1", "K.Stunden12", 1, 0}, {3, "K.Leiste1", "K.Stunden12", 2, 0},
                           {4, "K.Leiste2", "K.Stunden13", 3, 0}, {5, "K.Leiste2", "K.Stunden13", 4, 0}};
    TAbiQuery& q = seite->Report().StuPla();
    for (const Fall& f : faelle) {
        seite->setHalbjahr(f.halbjahr);
        // The result is left unchecked because the parameters are the subject here, and they have
        // to be set whether or not the pupil has lessons in that half-year.
        seite->Berechnen();
        EXPECT_EQ(q.param(QStringLiteral("Sem")).toInt(), f.sem) << f.halbjahr;
        EXPECT_EQ(q.param(QStringLiteral("Elfer")).toInt(), f.elfer) << f.halbjahr;
        EXPECT_EQ(q.param(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12001"));
        // The query must be closed again after each run, so that the next half-year can set its
        // own parameters on it.
        EXPECT_FALSE(q.isActive());
    }
    // the second year's bars of the qualification phase
    seite->setHalbjahr(4);
    ASSERT_TRUE(seite->Berechnen());
    EXPECT_GT(seite->Grid->rowCount(), 2);
}

TEST_F(KarteiStundenplan, NoRowsKeepTheGridAndNoHalfYearShowsNothing)
{
    // never chosen: nothing to show
    karte->zeitpunkt(zpJahrgAng, asVorkurs);
    // Without a half-year the call gives false and the grid stays hidden. Further down an empty
    // result gives false as well but leaves the earlier grid standing, so the return value alone
    // does not tell the two cases apart.
    EXPECT_FALSE(seite->Berechnen());
    EXPECT_FALSE(seite->Grid->isVisibleTo(seite));
    seite->setHalbjahr(0);
    ASSERT_TRUE(seite->Berechnen());
    const int zeilen = seite->Grid->rowCount();
    const QString la = zelle(2, 3);
    // a pupil without choices in the half-year gives no row
    exec(QStringLiteral("DELETE FROM sld WHERE SchuelerNr = '12001' AND Elfer = 1"));
    EXPECT_FALSE(seite->Berechnen());
    EXPECT_EQ(seite->Grid->rowCount(), zeilen);
    EXPECT_EQ(zelle(2, 3), la);
    EXPECT_TRUE(seite->Grid->isVisibleTo(seite));
}

TEST(SchuelerDruckWerte, SchoolYearStageAndEnd)
{
    // The school year turns on 1 August: 31 July 2025 still belongs to 2024/2025, 1 August 2025
    // opens 2025/2026, and January 2026 stays in it.
    EXPECT_EQ(TSchuelerDruckWerte::Schuljahr(QDate(2025, 7, 15)), QStringLiteral("2024/2025"));
    EXPECT_EQ(TSchuelerDruckWerte::Schuljahr(QDate(2025, 7, 31)), QStringLiteral("2024/2025"));
    EXPECT_EQ(TSchuelerDruckWerte::Schuljahr(QDate(2025, 8, 1)), QStringLiteral("2025/2026"));
    EXPECT_EQ(TSchuelerDruckWerte::Schuljahr(QDate(2026, 1, 2)), QStringLiteral("2025/2026"));
    // The pairs sit on both sides of the two limits: up to 9 gives 0, 10 to 12 gives 1, and from
    // 13 on it is 2.
    const std::pair<int, int> stufen[] = {{0, 0}, {9, 0}, {10, 1}, {12, 1}, {13, 2}, {20, 2}};
    for (const auto& [zp, stufe] : stufen)
        EXPECT_EQ(TSchuelerDruckWerte::Jahrgang(zp), stufe) << zp;
    // The end lies two years after the year group's number, on the last day before the school year
    // turns.
    EXPECT_EQ(TSchuelerDruckWerte::Enddatum(1612), QDate(1614, 7, 31));
    QVariant v;
    // The value comes back through the last argument, and the return value says whether the name
    // is known. A report can thus tell an unknown name from an empty value.
    EXPECT_TRUE(TSchuelerDruckWerte::Wert(QStringLiteral("SCHULJAHR"), QDate(2025, 8, 1), 0, 0, v));
    EXPECT_EQ(v.toString(), QStringLiteral("2025/2026"));
    EXPECT_FALSE(TSchuelerDruckWerte::Wert(QStringLiteral("Sonstwas"), QDate(2025, 8, 1), 0, 0, v));
}

// Runs pdftotext with "-" as target, which sends the text to standard output. If the tool is
// missing or takes longer than 30 seconds the text is empty or cut short, and the caller's
// searches fail.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The printouts through the report front, rendered to PDF.
class KarteiDruck : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // The report module is registered globally, so TearDown must take it out again before the
        // fixture goes.
        SetAbiFrxReportDM(reports.get());
        jctx.db = dm->connectionJahrgangDB();
        // The card's data module borrows this lookup table from dm. For that reason jdm has to be
        // gone before the base class takes dm down.
        jctx.lookups.insert(QStringLiteral("FachKategorienTable"), &dm->LookupTable(QStringLiteral("FachKategorienTable")));
        jdm = std::make_unique<TDM>(jctx);
        jdm->OpenTables();
        // Takes the place of the preview: the report is exported, and its ID and text are stored
        // at the same index. An ASSERT in the lambda ends the lambda alone, so a failed export
        // shows up in the test as a missing ID.
        TAbiFrxHelper::SetPreviewHook([this](TAbiFrxReportDM& d) {
            const QString pdf = folders.filePath(d.Report->ReportID + QStringLiteral(".pdf"));
            ASSERT_TRUE(d.Report->exportPdf(pdf));
            ids << d.Report->ReportID;
            texte << pdfText(pdf);
        });
        karte = new EPhaseKarte(*jdm, [] {
            RegistriereBelegungsSeiten();
            TKarteiSeiten::registriere(TKarteiSeiten::Allgemein1, [](QWidget* p) -> TKarteiSeite* {
                return new TAllgemein1Seite(TKarteiNotenKontext::von(p).dm(), p);
            });
        });
        karte->show();
        karte->gehe(QStringLiteral("12001"));
    }
    void TearDown() override
    {
        // The card works on jdm and goes first. If set-up stopped early the pointer is null, and
        // deleting null does nothing.
        delete karte.data();
        // The hook holds a pointer to this fixture and would dangle in the next test.
        TAbiFrxHelper::SetPreviewHook(nullptr);
        jdm.reset();
        SetAbiFrxReportDM(nullptr);
        ReportWindowTest::TearDown();
    }
    RecordingDMContext jctx;
    std::unique_ptr<TDM> jdm;
    QPointer<EPhaseKarte> karte;
    QStringList ids, texte;
};

TEST_F(KarteiDruck, TimetableAndCertificateRenderForAPupilOfTheExampleYearGroup)
{
    auto* seite = karte->seite<TStundenplanSeite>();
    ASSERT_TRUE(seite);
    karte->zeige(seite);
    seite->setHalbjahr(0);
    // The date is set on the card to make the printout independent of the day of the run: 15 July
    // 2025 must print 2024/2025.
    karte->heute = QDate(2025, 7, 15);
    QTest::mouseClick(seite->DruckenButton, Qt::LeftButton);
    ASSERT_EQ(ids, QStringList{QStringLiteral("StundenPlan")});
    // value(0) gives an empty string when nothing was rendered, where an index access would abort.
    const QString plan = texte.value(0);
    for (const char* t : {"Stundenplan Ida Harms", "2024/2025", "EPh.1", "Montag", "Samstag", "3. Stunde", "1la1", "1sp2"})
        EXPECT_TRUE(plan.contains(QString::fromUtf8(t))) << t << '\n' << plan.toStdString();

    auto* a1 = karte->seite<TAllgemein1Seite>();
    ASSERT_TRUE(a1);
    karte->zeige(a1);
    // One day into the new school year the certificate must say 2025/2026, and zpSem1 must appear
    // as "Jahrgang 1". The end date 31.07.1614 is what Enddatum gives for 1612.
    karte->heute = QDate(2025, 8, 1);
    karte->zp = zpSem1;
    ASSERT_TRUE(a1->btnSchulbescheinigung->isEnabled());
    QTest::mouseClick(a1->btnSchulbescheinigung, Qt::LeftButton);
    // Fatal on purpose, since the lines below index the second entry of both lists.
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(ids[1], QStringLiteral("Schulbescheinigung"));
    const QString beschein = texte[1];
    for (const char* t : {"Schulbescheinigung", "Ida Harms", "2025/2026", "Jahrgang 1", "31.07.1614"})
        EXPECT_TRUE(beschein.contains(QString::fromUtf8(t))) << t << '\n' << beschein.toStdString();
}

} // namespace
} // namespace orvik::testing
