/*
 * Builds and prints the phase certificates straight through their report classes, without dialogs,
 * and checks the composed rows as well as the text of the finished pages. A test changes the
 * example year group by SQL and makes a report with a pupil filter. It then either calls
 * BuildTable or Vorbereiten and reads the tables, or prints with DruckeListe or DruckeReport.
 * Printing reaches the preview hook, which exports a PDF, turns it into text and appends a record
 * to laeufe. Database changes add up within a test, so the order of its steps matters.
 */
#include "reports_fixture.h"
#include "data/tmptable.h"
#include "platform/dataset/sqldataset.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"
#include "reports/abifrxhelper.h"
#include "reports/qphabgzeugnreport.h"
#include "reports/semzeugnisreport.h"
#include "reports/vorstufzeugnreport.h"
#include "reports/zeugnentwurfreport.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Reads a PDF as text with the external program pdftotext; "-" sends the result to standard output
// and -layout keeps columns side by side. If the program cannot be started, the text is empty and
// the checks for contained words fail.
QString pdfTextZeugnissePhasen(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every row of a table by pupil number (rows without one left out).
QMap<QString, QVariantMap> zeilen(Dataset& t)
{
    // The map makes comparisons independent of row order, but rows with the same number collapse
    // into the last one. The loop leaves the dataset at its end, so a caller that needs a certain
    // row afterwards has to locate it.
    QMap<QString, QVariantMap> r;
    for (t.first(); !t.eof(); t.next()) {
        QVariantMap m;
        for (int i = 0; i < t.fieldCount(); ++i)
            m.insert(t.field(i).name(), t.field(i).value());
        const QString nr = t.value(QStringLiteral("SchuelerNr")).toString();
        if (!nr.isEmpty())
            r.insert(nr, m);
    }
    return r;
}

// The example year group with the phase certificates' print runs; every
// preview is rendered to PDF.
class PhasenZeugnisTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        ASSERT_TRUE(bereit());
        useTestFolders();
        SetAbiFrxReportDM(reports.get());
        TAbiFrxHelper::SetPreviewHook([this](TAbiFrxReportDM& d) {
            const QString id = d.Report->ReportID;
            // The running number keeps two previews of the same report in different files. It
            // starts again after laeufe.clear(), which only overwrites files whose text has
            // already been read.
            const QString pdf = folders.filePath(id + QString::number(laeufe.size()) + QStringLiteral(".pdf"));
            ASSERT_TRUE(d.Report->exportPdf(pdf));
            laeufe.append({id, int(d.Report->prepared().pages.size()), pdfTextZeugnissePhasen(pdf)});
        });
    }
    void TearDown() override
    {
        TAbiFrxHelper::SetPreviewHook(nullptr);
        SetAbiFrxReportDM(nullptr);
        ReportWindowTest::TearDown();
    }
    void sql(const QString& statement) { root(statement.arg(jgDb(1612))); }
    // Builds the pupil filter that the reports take: true means the pupil is included, so the
    // default empty list admits everyone. The list is captured by value because the returned
    // function outlives the call.
    std::function<bool(const QString&)> ohne(const QStringList& aus = {})
    {
        return [aus](const QString& nr) { return !aus.contains(nr); };
    }
    struct Lauf {
        QString id;
        int seiten;
        QString text;
    };
    QList<Lauf> laeufe;
};

// ---- introductory phase

TEST_F(PhasenZeugnisTest, IntroductoryPhaseLinesBlocksAndEpochalCourses)
{
    // Makes a fresh report on each call, so that database changes made in between are seen, and
    // returns the row of pupil 12001. The count is checked on the table itself because zeilen
    // would hide a duplicate.
    auto zeile = [&](int halbjahr, bool ab2019, bool verfuegung = false, bool abgang = false) {
        TVorstufZeugnReport r(dm->connectionJahrgangDB(), ohne(), zpKurse, ab2019);
        r.BuildTable(verfuegung, true, halbjahr, QStringLiteral("12001"), abgang);
        EXPECT_EQ(r.T().recordCount(), 1);
        return zeilen(r.T()).value(QStringLiteral("12001"));
    };
    // Collects the subject lines FF1 to FF21 into a zero-based list: index 12 is FF13, and its
    // grade stands in FB13.
    auto faecher = [](const QVariantMap& z) {
        QStringList f;
        for (int i = 1; i <= 21; ++i)
            f << z.value(QStringLiteral("FF%1").arg(i)).toString();
        return f;
    };
    // class teaching and courses merged by task field, certificate position, language start
    const QVariantMap z = zeile(1, false);
    EXPECT_EQ(faecher(z).mid(0, 14),
              (QStringList{"Deutsch", "Englisch", "Latein", "Kunst", "Erdkunde", "Geschichte", "Politik-Wirtschaft",
                           "Werte und Normen", "Mathematik", "Physik", "Chemie", "Biologie", "Sport", "---"}));
    EXPECT_EQ(z.value(QStringLiteral("FB3")).toString(), QStringLiteral("10"));
    EXPECT_EQ(z.value(QStringLiteral("AFELD3")).toString(), QStringLiteral("A"));
    EXPECT_EQ(z.value(QStringLiteral("FB13")).toString(), QStringLiteral("13"));
    EXPECT_FALSE(z.value(QStringLiteral("ArbeitsV")).toString().isEmpty());
    EXPECT_EQ(z.value(QStringLiteral("Bemerkung")).toString(), QString());
    EXPECT_EQ(z.value(QStringLiteral("KOF1")).toString(), QStringLiteral("---"));
    EXPECT_EQ(z.value(QStringLiteral("Vorname")).toString(), QStringLiteral("Ida"));
    EXPECT_EQ(z.value(QStringLiteral("Klasse11")).toString(), QStringLiteral("11a"));

    // 2019 and later: each task field starts a block of six lines
    const QVariantMap b = zeile(1, true);
    const QStringList f = faecher(b);
    // Field A fills only four of its six lines, so FF5 and FF6 are fillers and field B starts at
    // FF7. The next block starts at FF13 with index 12, and sport at FF19 with index 18.
    EXPECT_EQ(f.mid(0, 8), (QStringList{"Deutsch", "Englisch", "Latein", "Kunst", "---", "---", "Erdkunde",
                                        "Geschichte"}));
    EXPECT_EQ(f.value(12), QStringLiteral("Mathematik"));
    EXPECT_EQ(f.value(18), QStringLiteral("Sport"));
    EXPECT_EQ(b.value(QStringLiteral("AFELD7")).toString(), QStringLiteral("B"));

    // half-year 2: a course ended in half-year 1 only when epochal, with its first grade
    sql(QStringLiteral("UPDATE `%1`.sld SET Bis = 1 WHERE SchuelerNr = '12001' AND Kurs IN ('1la1', '1sp2')"));
    // Both courses now end after half-year 1. Latin disappears from half-year 2, while sport stays
    // as the epochal one and shows 13, the grade seen in FB13 for half-year 1.
    const QVariantMap h2 = zeile(2, false);
    EXPECT_FALSE(faecher(h2).contains(QStringLiteral("Latein")));
    const int sport = int(faecher(h2).indexOf(QStringLiteral("Sport")));
    ASSERT_GE(sport, 0);
    EXPECT_EQ(h2.value(QStringLiteral("FB%1").arg(sport + 1)).toString(), QStringLiteral("13"));

    // sport exemption without a sport course, the "Verfügung" line
    sql(QStringLiteral("UPDATE `%1`.sld SET Funktion = 1 WHERE SchuelerNr = '12001' AND Kurs = '1sp2'"));
    sql(QStringLiteral("UPDATE `%1`.schueler SET SP11Befreit1 = 1, ArbeitsV111 = NULL WHERE SchuelerNr = '12001'"));
    // Half-year 1 still lists Latin, so the subjects keep their places: index 11 is FF12, sport
    // remains on FF13 and the extra line comes right after it. In FB13 the exemption then replaces
    // the grade.
    const QStringList befreit = faecher(zeile(1, false, true));
    EXPECT_EQ(befreit.mid(11, 3), (QStringList{"Biologie", "Sport", "Verfügung"}));
    EXPECT_EQ(zeile(1, false).value(QStringLiteral("FB13")).toString(), QStringLiteral("befr."));
    EXPECT_EQ(zeile(1, false).value(QStringLiteral("ArbeitsV")).toString(), QStringLiteral("---"));
    // With this setting the exempt pupil gets no sport line at all. It stays in force for the rest
    // of the test.
    env.SetJahrgInfoString(QStringLiteral("Sport11BefreitAnzeigen"), QStringLiteral("FALSCH"));
    EXPECT_FALSE(faecher(zeile(1, false)).contains(QStringLiteral("Sport")));

    // a subject category that is no graded subject makes the course a graded course
    sql(QStringLiteral("UPDATE `%1`.faecher SET Kategorie = %2 WHERE Kuerzel = 'WN'").replace(QStringLiteral("%2"),
                                                                                             QString::number(fkPaedagogik)));
    // The subject leaves the FF lines and comes back with its grade in the first KMF and KMB
    // fields; the course must not show up in both lists.
    const QVariantMap p = zeile(1, false);
    EXPECT_FALSE(faecher(p).contains(QStringLiteral("Werte und Normen")));
    EXPECT_EQ(p.value(QStringLiteral("KMF1")).toString(), QStringLiteral("Werte und Normen"));
    EXPECT_EQ(p.value(QStringLiteral("KMB1")).toString(), QStringLiteral("09"));
    sql(QStringLiteral("UPDATE `%1`.faecher SET Kategorie = 22 WHERE Kuerzel = 'WN'"));

    // courses without grades, completed subjects
    sql(QStringLiteral("UPDATE `%1`.valenzen v JOIN `%1`.kurse k ON k.ID = v.KursID SET v.Verwend1 = 0 "
                       "WHERE k.Kuerzel = '1wn1'"));
    sql(QStringLiteral("INSERT INTO `%1`.abgeschlfaecher (SchuelerNr, Fach, Von, Bis, Note) VALUES "
                       "('12001', 'Französisch', 6, 9, 2.5)"));
    // Verwend1 = 0 sends the course to the KOF list, and the inserted row fills the first AF and
    // AN fields. AF2 shows that places without a completed subject get the filler.
    const QVariantMap o = zeile(1, false);
    EXPECT_EQ(o.value(QStringLiteral("KOF1")).toString(), QStringLiteral("Werte und Normen"));
    EXPECT_EQ(o.value(QStringLiteral("AF1")).toString(), QStringLiteral("Französisch"));
    EXPECT_EQ(o.value(QStringLiteral("AN1")).toDouble(), 2.5);
    EXPECT_EQ(o.value(QStringLiteral("AF2")).toString(), QStringLiteral("---"));
}

// Compares two ways of building the same table and then forces an overflow. Both reports read the
// same stored rows, so the grades may be arbitrary; only equality counts. FLOOR(RAND() * 16) gives
// whole points from 0 to 15, and some second grades are NULL to cover missing ones.
TEST_F(PhasenZeugnisTest, IntroductoryPhaseLimitsAndTheReadOnceMerge)
{
    // seeded grades, epochal subjects and ends, one pupil's choice order
    sql(QStringLiteral("UPDATE `%1`.leistg11 SET Leistung1 = FLOOR(RAND(48) * 16), Leistung2 = IF(RAND() < 0.1, NULL, "
                       "FLOOR(RAND() * 16)), Bis = IF(RAND() < 0.2, 1, 2)"));
    sql(QStringLiteral("UPDATE `%1`.sld SET Bis = IF(RAND(7) < 0.3, 1, 2) WHERE Elfer = 1"));
    for (const bool abgang : {false, true})
        for (const int halbjahr : {1, 2}) {
            TVorstufZeugnReport schnell(dm->connectionJahrgangDB(), ohne({QStringLiteral("12007")}), zpKurse, true);
            TVorstufZeugnReport referenz(dm->connectionJahrgangDB(), ohne({QStringLiteral("12007")}), zpKurse, true);
            // Switches the reference to the other way of building, so it has to be set before
            // BuildTable. Comparing the maps covers all fields of each pupil, not only the
            // subjects.
            referenz.FJeSchueler = true;
            schnell.BuildTable(true, false, halbjahr, {}, abgang);
            referenz.BuildTable(true, false, halbjahr, {}, abgang);
            const auto a = zeilen(schnell.T());
            const auto b = zeilen(referenz.T());
            EXPECT_EQ(a.size(), 43);
            EXPECT_FALSE(a.contains(QStringLiteral("12007")));
            EXPECT_EQ(a, b) << abgang << halbjahr;
        }

    // too many subject grades: the run stops with the pupil's name, nothing printed
    sql(QStringLiteral("INSERT INTO `%1`.leistg11 (SchuelerNr, Fach, SortKey, Von, Bis, Leistung1, Leistung2) "
                       "SELECT '12002', Kuerzel, 'Z', 1, 2, 8, 8 FROM `%1`.faecher LIMIT 12"));
    // 12002 has received up to twelve more subject rows, too many for the 21 lines together with
    // the existing ones. The call selects no single pupil, so one pupil's overflow has to stop the
    // run for everybody.
    TVorstufZeugnReport r(dm->connectionJahrgangDB(), ohne(), zpKurse, false);
    try {
        r.DruckeListe(false, true, 1, QStringLiteral("Ort"), {}, {}, 0, false);
        ADD_FAILURE() << "no limit";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Mehr als 21 Einträge für Fach-Bewertungen bei Schüler Malte Stöver"));
    }
    EXPECT_TRUE(laeufe.isEmpty());
}

// Pupils are split by regulation into separate previews. 12001 alone under regulation 2002 gives
// one page of VorstufZeugnReport, and the other 43 pupils go to EPhaseZeugnReport with a page
// each.
TEST_F(PhasenZeugnisTest, IntroductoryPhasePrintsByRegulationAndPages)
{
    sql(QStringLiteral("UPDATE `%1`.schueler SET VOGO = 'VOGO2002' WHERE SchuelerNr = '12001'"));
    // Removes one exam row of 12002. The pupil keeps the certificate but has to drop out of the
    // study book's cover sheet.
    sql(QStringLiteral("DELETE FROM `%1`.pkurse WHERE SchuelerNr = '12002' AND Kennung = 8"));
    {
        TVorstufZeugnReport r(dm->connectionJahrgangDB(), ohne(), zpKurse, false);
        r.DruckeListe(false, true, 1, QStringLiteral("Lüneburg, den 1.2.2017"), {}, {}, 0, false);
        ASSERT_EQ(laeufe.size(), 2);
        EXPECT_EQ(laeufe[0].id, QStringLiteral("VorstufZeugnReport"));
        EXPECT_EQ(laeufe[0].seiten, 1);
        for (const char* t : {"Zeugnis der Vorstufe", "Ida Harms", "Deutsch", "Latein", "Lüneburg, den 1.2.2017"})
            EXPECT_TRUE(laeufe[0].text.contains(QString::fromUtf8(t))) << t << laeufe[0].text.toStdString();
        EXPECT_EQ(laeufe[1].id, QStringLiteral("EPhaseZeugnReport"));
        EXPECT_EQ(laeufe[1].seiten, 43);
        for (const char* t : {"Zeugnis der Einführungsphase", "Ben Buß", "Mathematik", "Lüneburg, den 1.2.2017"})
            EXPECT_TRUE(laeufe[1].text.contains(QString::fromUtf8(t))) << t;
        // the cover sheet of the study book needs the three exam rows
        SqlDataset& deck = *r.AbfrageStudienBuch();
        // Linked to its master, the query would show only the current pupil's row. Detached, it
        // lists 42: 44 pupils less 12001 for the regulation and 12002 for the missing exam row.
        deck.setMasterEnabled(false);
        QStringList nr;
        for (deck.first(); !deck.eof(); deck.next())
            nr << deck.value(QStringLiteral("SchuelerNr")).toString();
        EXPECT_FALSE(nr.contains(QStringLiteral("12002")));
        EXPECT_FALSE(nr.contains(QStringLiteral("12001"))); // regulation 2002
        EXPECT_EQ(nr.size(), 42);
        EXPECT_TRUE(r.T().locate(QStringLiteral("SchuelerNr"), QVariant(QStringLiteral("12002"))));
    }
    {
        // a page selection left on the shared report by an earlier print does not carry over
        laeufe.clear();
        // The certificate printed below has one page, so a leftover selection of page 2 would
        // change the result; the print has to reset it.
        reports->Report->SetUseOnlyPages({QStringLiteral("2")});
        TVorstufZeugnReport r(dm->connectionJahrgangDB(), ohne(), zpKurse, false);
        r.DruckeListe(false, true, 1, QStringLiteral("Ort"), QStringLiteral("15.12.2016"), QStringLiteral("12003"), 0, true);
        ASSERT_EQ(laeufe.size(), 1);
        EXPECT_EQ(laeufe[0].id, QStringLiteral("EPhaseZeugnReport"));
        EXPECT_EQ(laeufe[0].seiten, 1) << laeufe[0].text.toStdString();
    }
    const QString name12003 = rootColumn(QStringLiteral("SELECT Nachname FROM `%1`.schueler WHERE SchuelerNr = '12003'")
                                             .arg(jgDb(1612)))
                                  .value(0);
    // the stored layout of the year group is reset when the year group asks for it
    env.SetJahrgInfoString(QStringLiteral("Layout EPhaseStudienbuchAbgangszeugnisReport"), QStringLiteral("alt.fr3"));
    // 2019 and later: leaving certificate or study book page, and the common second page
    struct Fall {
        bool abgang;
        int seiten;
        QStringList auswahl;
        int seitenJeSchueler;
    };
    // Page 1 is the leaving certificate, page 2 the study book page and page 3 the common second
    // page. With seiten 0 a pupil gets the page of the chosen kind and page 3, so {false, 0}
    // selects 2 and 3. seiten 1 keeps only the first of them, seiten 2 only page 3.
    const Fall faelle[] = {{false, 0, {"2", "3"}, 2}, {true, 0, {"1", "3"}, 2}, {true, 1, {"1"}, 1}, {false, 2, {"3"}, 1}};
    for (const Fall& f : faelle) {
        laeufe.clear();
        TVorstufZeugnReport r(dm->connectionJahrgangDB(), ohne(), zpKurse, true);
        r.DruckeListe(false, true, 2, QStringLiteral("Ort"), QStringLiteral("31.01.2017"), QStringLiteral("12003"),
                      f.seiten, f.abgang);
        ASSERT_EQ(r.Gedruckt.size(), 1);
        EXPECT_EQ(jahrgInfo(QStringLiteral("Layout EPhaseStudienbuchAbgangszeugnisReport")), QStringLiteral("<none>"));
        EXPECT_EQ(r.Gedruckt[0].first, QStringLiteral("EPhaseStudienbuchAbgangszeugnisReport"));
        EXPECT_EQ(r.Gedruckt[0].second, f.auswahl);
        ASSERT_EQ(laeufe.size(), 1);
        EXPECT_EQ(laeufe[0].seiten, f.seitenJeSchueler);
        // The leaving date is expected on the certificate page only, so the case that prints just
        // the common page is left out.
        if (f.abgang && f.seiten != 2) {
            EXPECT_TRUE(laeufe[0].text.contains(QStringLiteral("Abgang am 31.01.2017")));
        }
        if (f.seiten != 2) {
            for (const char* t : {"Deutsch", "Mathematik", f.abgang ? "Abgangszeugnis" : "Studienbuch - Einführungsphase"})
                EXPECT_TRUE(laeufe[0].text.contains(QString::fromUtf8(t))) << t;
        }
        EXPECT_TRUE(laeufe[0].text.contains(QStringLiteral("12003")) || laeufe[0].text.contains(name12003))
            << laeufe[0].text.toStdString();
    }
}

// ---- preparatory course

TEST_F(PhasenZeugnisTest, PreparatoryCourseMarksByKind)
{
    sql(QStringLiteral("UPDATE `%1`.schueler SET VorkursTeilgenommen = 1, KlasseVorkurs = 'VK' "
                       "WHERE SchuelerNr IN ('12043', '12044')"));
    // fachart decides where a subject goes: with 4 English moves to the KMF list, with 1 French is
    // left out of the row altogether. That is why the loop below looks through all fields for it.
    sql(QStringLiteral("UPDATE `%1`.leistvorkurse SET fachart = 4 WHERE SchuelerNr = '12043' AND Fach = 'EN'"));
    sql(QStringLiteral("UPDATE `%1`.leistvorkurse SET fachart = 1 WHERE SchuelerNr = '12043' AND Fach = 'FR'"));
    {
        TVorkursZeugnReport r(dm->connectionJahrgangDB(), ohne(), zpVorkurse, false);
        r.BuildTable(false, false, 1, {}, false);
        const auto t = zeilen(r.T());
        EXPECT_EQ(t.keys(), (QStringList{QStringLiteral("12043"), QStringLiteral("12044")}));
        const QVariantMap z = t.value(QStringLiteral("12043"));
        EXPECT_EQ(z.value(QStringLiteral("FF1")).toString(), QStringLiteral("Deutsch"));
        EXPECT_EQ(z.value(QStringLiteral("FF2")).toString(), QStringLiteral("---")); // blocks in every year group
        EXPECT_EQ(z.value(QStringLiteral("FF7")).toString(), QStringLiteral("Mathematik"));
        EXPECT_EQ(z.value(QStringLiteral("FB7")).toString(), QStringLiteral("03"));
        EXPECT_EQ(z.value(QStringLiteral("KMF1")).toString(), QStringLiteral("Englisch"));
        EXPECT_EQ(z.value(QStringLiteral("KMB1")).toString(), QStringLiteral("03"));
        EXPECT_EQ(z.value(QStringLiteral("KlasseVorkurs")).toString(), QStringLiteral("VK"));
        for (const QVariant& v : z)
            EXPECT_NE(v.toString(), QStringLiteral("Französisch"));
        r.DruckeListe(1, QStringLiteral("Ort"), {});
        ASSERT_EQ(laeufe.size(), 1);
        EXPECT_EQ(laeufe[0].id, QStringLiteral("VorkursZeugnReport"));
        EXPECT_EQ(laeufe[0].seiten, 2);
        for (const char* t : {"Zeugnis des Vorkurses", "Deutsch", "Mathematik", "Englisch", "03"})
            EXPECT_TRUE(laeufe[0].text.contains(QString::fromUtf8(t))) << t;
    }
    // nobody qualifies (regulation 2002 is never printed): the information, no print
    sql(QStringLiteral("UPDATE `%1`.schueler SET VOGO = 'VOGO2002' WHERE SchuelerNr IN ('12043', '12044')"));
    laeufe.clear();
    TVorkursZeugnReport r(dm->connectionJahrgangDB(), ohne(), zpVorkurse, false);
    r.DruckeListe(2, QStringLiteral("Ort"), QStringLiteral("12001"));
    EXPECT_TRUE(laeufe.isEmpty());
    EXPECT_TRUE(messages.texts.contains(
        QStringLiteral("Keine Schülerinnen und Schüler mit Noten im Vorkurs im Vorkurs vorhanden.")));
}

// ---- qualification phase

TEST_F(PhasenZeugnisTest, LeavingCertificateRowsByKindAndSemester)
{
    // Input and expected result of Kursart. The result is also the Typ of a row in the subject
    // table, so 0 reappears below in "0 Latein"; a course with -1 gets no row there.
    struct Art {
        int typ, art, kategorie, erwartet;
    };
    // With kaNormal the level decides: ktGK, ktP4 and ktGNiv3 give 0, ktLK and ktENiv give 1.
    // kaProjekt gives 2, kaFachpraxis 3 and the category fkSeminar 4, but the first two give -1
    // when combined with ktLK or ktENiv.
    const Art arten[] = {{ktGK, kaNormal, fkDeutsch, 0},      {ktP4, kaNormal, fkDeutsch, 0},
                         {ktGNiv3, kaNormal, fkDeutsch, 0},   {ktLK, kaNormal, fkDeutsch, 1},
                         {ktENiv, kaNormal, fkDeutsch, 1},    {ktGK, kaProjekt, fkDeutsch, 2},
                         {ktGNiv2, kaFachpraxis, fkDeutsch, 3}, {ktGK, kaNormal, fkSeminar, 4},
                         {ktLK, kaProjekt, fkDeutsch, -1},    {ktENiv, kaFachpraxis, fkSport, -1}};
    for (const Art& a : arten)
        EXPECT_EQ(TQPhAbgZeugnReport::Kursart(a.typ, a.art, a.kategorie), a.erwartet) << a.typ << " " << a.art;

    // Latein in two courses: semesters 1-2 and 3-4, and a second course in semester 1
    sql(QStringLiteral("UPDATE `%1`.sld SET Bis = 2 WHERE SchuelerNr = '12001' AND Kurs = 'la1'"));
    // Continues the same course in semesters 3 and 4, after the original row was cut off at 2. The
    // 0 points in semester 4 lead to the special mark checked below.
    sql(QStringLiteral("INSERT INTO `%1`.sld (SchuelerNr, SortKey, Elfer, Fach, Typ, Von, Bis, Funktion, Art, Kurs, "
                       "Leistung1, Leistung3, Leistung4) SELECT SchuelerNr, SortKey, 0, Fach, Typ, 3, 4, Funktion, Art, "
                       "Kurs, NULL, 7, 0 FROM `%1`.sld WHERE SchuelerNr = '12001' AND Kurs = 'la1'"));
    // A parallel course with 9 points in semester 1. Von = 1 in the condition keeps the
    // continuation row just inserted from being copied as well.
    sql(QStringLiteral("INSERT INTO `%1`.sld (SchuelerNr, SortKey, Elfer, Fach, Typ, Von, Bis, Funktion, Art, Kurs, "
                       "Leistung1) SELECT SchuelerNr, CONCAT(SortKey, 'z'), 0, Fach, Typ, 1, 1, Funktion, Art, Kurs, 9 "
                       "FROM `%1`.sld WHERE SchuelerNr = '12001' AND Kurs = 'la1' AND Von = 1"));
    sql(QStringLiteral("UPDATE `%1`.sld SET Leistung2 = NULL WHERE SchuelerNr = '12001' AND Kurs = 'ge2'"));
    sql(QStringLiteral("UPDATE `%1`.sld SET Typ = 3 WHERE SchuelerNr = '12001' AND Kurs = 'sf2'"));
    sql(QStringLiteral("UPDATE `%1`.kurse SET Art = 1 WHERE Kuerzel = 'EN2'"));
    // Together with Art 1 this gives EN2 a combination that has no certificate kind, so English
    // must appear neither as kind 1 nor as kind 2.
    sql(QStringLiteral("UPDATE `%1`.sld SET Typ = 0 WHERE Kurs = 'EN2'"));

    TQPhAbgZeugnReport r(dm->connectionJahrgangDB(), ohne(), zpSem2);
    r.Vorbereiten(true, 2, QStringLiteral("12001"));
    TTmpTable& f = r.TmpFaecherTbl();
    int fueller = 0;
    QMap<QString, QStringList> zeilen; // "kind name" -> semesters
    for (f.first(); !f.eof(); f.next()) {
        if (f.value(QStringLiteral("SchuelerNr")).toString().isEmpty()) {
            ++fueller;
            EXPECT_EQ(f.value(QStringLiteral("Name")).toString(), QStringLiteral("---"));
            continue;
        }
        QStringList s;
        for (int j = 1; j <= 4; ++j)
            s << f.value(QStringLiteral("Sem%1").arg(j)).toString();
        const QString key = f.value(QStringLiteral("Typ")).toString() + u' ' + f.value(QStringLiteral("Name")).toString();
        EXPECT_FALSE(zeilen.contains(key)) << key.toStdString();
        zeilen.insert(key, s);
    }
    EXPECT_EQ(fueller, TQPhAbgZeugnReport::FuellZeilenFaecher);
    // The three Latin rows become one line. Semester 1 joins the points of both courses, 8 and 9,
    // as "08/09"; then come 11 and the 7 of the continuation, and 0 points turn into "tg". In
    // Geschichte the grade set to NULL shows as "nt".
    EXPECT_EQ(zeilen.value(QStringLiteral("0 Latein")), (QStringList{"08/09", "11", "07", "tg"}));
    EXPECT_EQ(zeilen.value(QStringLiteral("0 Geschichte")), (QStringList{"11", "nt", "09", "12"}));
    EXPECT_EQ(zeilen.value(QStringLiteral("0 Informatik")), (QStringList{"11", "10", "---", "---"}));
    EXPECT_EQ(zeilen.value(QStringLiteral("1 Deutsch")), (QStringList{"09", "09", "12", "13"}));
    EXPECT_EQ(zeilen.value(QStringLiteral("4 Seminarfach")), (QStringList{"11", "11", "12", "---"}));
    EXPECT_FALSE(zeilen.contains(QStringLiteral("1 Englisch")));
    EXPECT_FALSE(zeilen.contains(QStringLiteral("2 Englisch")));
    ASSERT_TRUE(f.locate(QStringLiteral("SchuelerNr;Name"), {QStringLiteral("12001"), QStringLiteral("Latein")}));
    // Counts course semesters, not school semesters: 2 for the first row, 2 for its continuation
    // and 1 for the parallel course make 5.
    EXPECT_EQ(f.value(QStringLiteral("AnzahlSem")).toInt(), 5);
    // the completed subjects with their three filler rows
    EXPECT_EQ(r.TmpAbgeschlFaecherTbl().recordCount(), TQPhAbgZeugnReport::FuellZeilenAbgeschl + 4);
    EXPECT_EQ(r.SchuelerAbf().recordCount(), 1);
    EXPECT_EQ(r.SchuelerAbf().value(QStringLiteral("Jahrgang")).toInt(), 12);

    QVariant v;
    r.DruckeListe(false, true, 0, 2, QStringLiteral("12001"), QStringLiteral("31.01.2018"), QStringLiteral("Ort, den 1.2.2018"));
    ASSERT_EQ(laeufe.size(), 1);
    EXPECT_EQ(laeufe[0].id, QStringLiteral("QPhaseAbgangszeugnisReport"));
    EXPECT_EQ(laeufe[0].seiten, 1);
    for (const char* t : {"Abgangszeugnis", "Ida Harms", "Latein", "08/09", "Abgang am 31.01.2018", "Ort, den 1.2.2018"})
        EXPECT_TRUE(laeufe[0].text.contains(QString::fromUtf8(t))) << t << laeufe[0].text.toStdString();
    EXPECT_TRUE(r.ReportGetValue(QStringLiteral("SEMESTER"), v));
    EXPECT_EQ(v.toInt(), 2);

    // nobody in the filter: nothing printed, nothing said
    laeufe.clear();
    // Messages from earlier steps would blur the check: unlike the preparatory course's report,
    // this one has to end without a word when the filter admits nobody.
    messages.texts.clear();
    TQPhAbgZeugnReport leer(dm->connectionJahrgangDB(), [](const QString&) { return false; }, zpSem2);
    leer.DruckeListe(false, true, 0, 2, {}, {}, {});
    EXPECT_TRUE(laeufe.isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
}

// Follows one pupil through the groups of the semester certificate: A, B and C go by task field, S
// holds seminar and sport, and L takes courses by exam key or Leistungskurs flag. The places in
// these groups are limited, and too many courses must raise an exception instead of being cut off.
TEST_F(PhasenZeugnisTest, SemesterCertificateGroupsAndMessages)
{
    auto bauen = [&](int semester, const QString& nr = QStringLiteral("12001")) {
        TSemZeugnisReport r(dm->connectionJahrgangDB(), ohne());
        r.BuildTable(semester, true, nr);
        return zeilen(r.T()).value(nr);
    };
    const QVariantMap z = bauen(1);
    const std::pair<const char*, const char*> felder[] = {
        {"L1Fach", "Englisch"}, {"L1PK", "6"},       {"L2Fach", "Deutsch"}, {"L3Fach", "Biologie"},
        {"A1Fach", "Latein"},   {"A2Fach", "Kunst"}, {"A3Fach", "---"},     {"A3PK", "12"},
        {"B1Fach", "Geschichte"}, {"B1PK", "10"},    {"C1Fach", "Mathematik"}, {"C1Note", "11"},
        {"S1Fach", "Seminarfach"}, {"S2Fach", "Sport"}, {"P1Fach", "---"}, {"L1LT", "Frau Jansen: "},
        {"L1Nr", "EN2"},        {"Bemerkung", "---"}};
    for (const auto& [feld, wert] : felder)
        EXPECT_EQ(z.value(QLatin1String(feld)).toString(), QString::fromUtf8(wert)) << feld;
    EXPECT_EQ(bauen(3).value(QStringLiteral("A2Fach")).toString(), QStringLiteral("---")); // Kunst ended

    // a course of several valences counting for another subject in the semester
    sql(QStringLiteral("UPDATE `%1`.sld SET PVFach1 = 'PL' WHERE SchuelerNr = '12001' AND Kurs = 'wn1'"));
    sql(QStringLiteral("INSERT INTO `%1`.valenzen (KursID, Fach, Anfang, Ende, SortKey, Verwend1, ThemaText1) "
                       "SELECT ID, 'PL', 1, 1, 'z', 4, 'Ethik' FROM `%1`.kurse WHERE Kuerzel = 'wn1'"));
    // The added valence covers semester 1 only (Anfang 1, Ende 1), and PVFach1 names the same
    // subject. The course therefore counts as Philosophie in semester 1 and as Werte und Normen
    // again in semester 2.
    const QVariantMap pv = bauen(1);
    QStringList b;
    for (int i = 1; i <= 5; ++i)
        b << pv.value(QStringLiteral("B%1Fach").arg(i)).toString();
    EXPECT_TRUE(b.contains(QStringLiteral("Philosophie"))) << b.join(u',').toStdString();
    EXPECT_FALSE(b.contains(QStringLiteral("Werte und Normen")));
    EXPECT_TRUE(bauen(2).value(QStringLiteral("B3Fach")).toString() == QStringLiteral("Werte und Normen"));

    // a course at increased level without exam key goes by task field
    sql(QStringLiteral("UPDATE `%1`.schueler SET VOGO = 'VOGO2012' WHERE SchuelerNr = '12001'"));
    sql(QStringLiteral("DELETE FROM `%1`.pkurse WHERE SchuelerNr = '12001' AND Kennung = 8"));
    // Without its exam key Biologie loses place L3, which falls back to the filler, and moves to
    // C3 in its task field.
    const QVariantMap o = bauen(1);
    EXPECT_EQ(o.value(QStringLiteral("L3Fach")).toString(), QStringLiteral("---"));
    EXPECT_EQ(o.value(QStringLiteral("C3Fach")).toString(), QStringLiteral("Biologie"));

    // regulation 2002: Leistungskurse by key, a third one in L3, a fourth is refused
    sql(QStringLiteral("UPDATE `%1`.schueler SET VOGO = 'VOGO2002' WHERE SchuelerNr = '12001'"));
    sql(QStringLiteral("UPDATE `%1`.kurse SET Leistungskurs = 1 WHERE Kuerzel IN ('EN2', 'DE2', 'BI2')"));
    // Moves the keys 6 and 7 down to 0 and 1. Biologie has had no key since the deletion above and
    // comes into L3 by its Leistungskurs flag alone.
    sql(QStringLiteral("UPDATE `%1`.pkurse SET Kennung = Kennung - 6 WHERE SchuelerNr = '12001' AND Kennung IN (6, 7)"));
    const QVariantMap lk = bauen(1);
    EXPECT_EQ(lk.value(QStringLiteral("L1Fach")).toString(), QStringLiteral("Englisch"));
    EXPECT_EQ(lk.value(QStringLiteral("L1PK")).toInt(), int(pkOhne));
    EXPECT_EQ(lk.value(QStringLiteral("L3Fach")).toString(), QStringLiteral("Biologie"));
    struct Fehler {
        const char* vorher;
        // The exact text that BuildTable must throw after the statement; nullptr marks a step that
        // only prepares the data for the steps after it.
        const char* meldung;
    };
    // The order matters, as each statement builds on the ones before. The flag on ma2 is taken
    // back so that the task field cases fail for their own reason. The five subjects pass through
    // A and S before they end in B, and the last step puts Informatik into S as the third line
    // there.
    const Fehler fehler[] = {
        {"UPDATE `%1`.kurse SET Leistungskurs = 1 WHERE Kuerzel = 'ma2'", "Mehr als ein zusätzlicher LK bei 12001"},
        {"UPDATE `%1`.kurse SET Leistungskurs = 0 WHERE Kuerzel = 'ma2'", nullptr},
        {"UPDATE `%1`.faecher SET Aufgabenfeld = 'A' WHERE Kuerzel IN ('GE', 'PO', 'WN', 'MA', 'PL')",
         "Mehr als 5 Kurse im Aufgabenfeld A bei 12001"},
        {"UPDATE `%1`.faecher SET Aufgabenfeld = 'S' WHERE Kuerzel IN ('GE', 'PO', 'WN', 'MA', 'PL')",
         "Mehr als 3 Kurse im Seminarfach oder in Sport 12001"},
        {"UPDATE `%1`.faecher SET Aufgabenfeld = 'B' WHERE Kuerzel IN ('GE', 'PO', 'WN', 'MA', 'PL')", nullptr},
        {"UPDATE `%1`.faecher SET Aufgabenfeld = 'S' WHERE Kuerzel = 'IF'", nullptr},
    };
    for (const Fehler& f : fehler) {
        sql(QLatin1String(f.vorher));
        if (!f.meldung)
            continue;
        try {
            bauen(1);
            ADD_FAILURE() << f.meldung;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(f.meldung));
        }
    }
    // three lines in S and the sport exemption shown
    EXPECT_NO_THROW(bauen(1));
    env.SetJahrgInfoString(QStringLiteral("SportBefreitAnzeigen"), QStringLiteral("WAHR"));
    // The shown exemption needs an S line of its own, and all three are taken by now, so the limit
    // for sport is exceeded.
    sql(QStringLiteral("UPDATE `%1`.schueler SET SPBefreit1 = 1 WHERE SchuelerNr = '12001'"));
    try {
        bauen(1);
        ADD_FAILURE() << "sport";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Mehr als 2 Kurse in Sport bei 12001"));
    }
    EXPECT_EQ(bauen(1, QStringLiteral("12002")).value(QStringLiteral("S3Note")).toString(), QString("---"));
}

TEST_F(PhasenZeugnisTest, SemesterCertificatePrintsAndSchoolYears)
{
    // Puts one pupil under regulation 2002, which makes DruckeListe preview twice: first 2 pages
    // for this pupil, then 2 * 43 for the others.
    sql(QStringLiteral("UPDATE `%1`.schueler SET VOGO = 'VOGO2002' WHERE SchuelerNr = '12002'"));
    TSemZeugnisReport r(dm->connectionJahrgangDB(), ohne());
    r.DruckeListe(1, QStringLiteral("Ort, den 2.2.2018"), 0, true, {});
    ASSERT_EQ(laeufe.size(), 2);
    // the cover sheet follows T
    ASSERT_NE(r.AbfrageStudienBuch(), nullptr);
    // Moving T is what moves the cover sheet: its query has one row, that of the pupil T stands
    // on.
    ASSERT_TRUE(r.T().locate(QStringLiteral("SchuelerNr"), QVariant(QStringLiteral("12005"))));
    EXPECT_EQ(r.AbfrageStudienBuch()->recordCount(), 1);
    EXPECT_EQ(r.AbfrageStudienBuch()->value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12005"));
    EXPECT_FALSE(r.AbfrageStudienBuch()->value(QStringLiteral("LK1")).toString().isEmpty());
    EXPECT_EQ(laeufe[0].id, QStringLiteral("QPhaseStudienbuchReport"));
    EXPECT_EQ(laeufe[0].seiten, 2);
    EXPECT_EQ(laeufe[1].seiten, 2 * 43);
    for (const char* t : {"Studienbuch - Qualifikationsphase", "Harms, Ida", "Englisch", "Ort, den 2.2.2018"})
        EXPECT_TRUE(laeufe[1].text.contains(QString::fromUtf8(t))) << t;
    QVariant v;
    ASSERT_TRUE(r.ReportGetValue(QStringLiteral("schuljahr"), v));
    // The expected years are computed from this value. If it were 2017, semester 1 would give
    // 2017/2018, semester 3 would give 2018/2019, and SchuljahrVonBis would be 2016/2017.
    const int jg = env.AktJahrgang();
    EXPECT_EQ(v.toString(), QStringLiteral("%1/%2").arg(jg).arg(jg + 1));
    laeufe.clear();
    r.DruckeListe(3, QStringLiteral("Ort"), 2, false, QStringLiteral("12001"));
    ASSERT_TRUE(r.ReportGetValue(QStringLiteral("Schuljahr"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("%1/%2").arg(jg + 1).arg(jg + 2));
    ASSERT_TRUE(r.ReportGetValue(QStringLiteral("SchuljahrVonBis"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("%1/%2").arg(jg - 1).arg(jg));
    ASSERT_EQ(laeufe.size(), 1);
    EXPECT_EQ(laeufe[0].seiten, 1); // "2. Seite" only
    EXPECT_TRUE(laeufe[0].text.contains(QStringLiteral("Bemerkungen"))) << laeufe[0].text.toStdString();
    EXPECT_FALSE(laeufe[0].text.contains(QStringLiteral("Studienbuch - Qualifikationsphase")));
}

// A missing or unknown regulation on one pupil has to end the whole composition, with the same
// message from each of the three report classes.
TEST_F(PhasenZeugnisTest, APupilWithoutRegulationStopsEveryComposer)
{
    // The first part is spliced into the statement as SQL, so the text value brings its own quotes
    // and NULL stands without them.
    const std::pair<const char*, const char*> vogo[] = {
        {"NULL", "Der Schüler hat keine für ihn geltende VOGO"},
        {"'VOGO1999'", "Die für den Schüler geltende VOGO ist unbekannt"}};
    // Hides the fixture's list of the same name. The reports are created inside the calls, after
    // the update, and no single pupil is selected, so that 12010 is among those read.
    const std::function<void()> laeufe[] = {
        [&] { TVorstufZeugnReport(dm->connectionJahrgangDB(), ohne(), zpKurse, true).BuildTable(false, true, 1, {}, false); },
        [&] { TSemZeugnisReport(dm->connectionJahrgangDB(), ohne()).BuildTable(1, true, {}); },
        [&] { TQPhAbgZeugnReport(dm->connectionJahrgangDB(), ohne(), zpSem2).Vorbereiten(true, 1, {}); },
    };
    for (const auto& [wert, text] : vogo) {
        sql(QStringLiteral("UPDATE `%1`.schueler SET VOGO = ") + QLatin1String(wert) +
            QStringLiteral(" WHERE SchuelerNr = '12010'"));
        for (size_t i = 0; i < std::size(laeufe); ++i) {
            try {
                laeufe[i]();
                ADD_FAILURE() << wert << " " << i;
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(text)) << i;
            }
        }
    }
}

// Prints the draft for the whole filter and then for one pupil with the same report object. A
// pupil takes one page, so the filter without 12004 gives 43.
TEST_F(PhasenZeugnisTest, ProvisionalCertificateNamesTheExamSubjects)
{
    sql(QStringLiteral("UPDATE `%1`.schueler SET Ueberprueft = 1"));
    TFehlerSammler fehler;
    TZeugnEntwurfReport r(dm->connectionJahrgangDB(), ohne({QStringLiteral("12004")}));
    r.DruckeReport({}, fehler);
    ASSERT_EQ(laeufe.size(), 1);
    EXPECT_EQ(laeufe[0].id, QStringLiteral("ZeugnEntwurfReport2016"));
    EXPECT_EQ(laeufe[0].seiten, 43);
    EXPECT_EQ(reports->Report->Title, QStringLiteral("Meldung zum Abitur / Zeugnisvorentwurf"));
    const QString& t = laeufe[0].text;
    for (const char* s : {"Meldung zum Abitur / Zeugnisvorentwurf", "Ida Harms", "Englisch (P1)", "Deutsch (P2)"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(t.contains(QStringLiteral("\u201EeA\u201C")));
    EXPECT_EQ(fehler.titel, QStringLiteral("Zeugnis-Vorbeitung"));
    laeufe.clear();
    r.DruckeReport(QStringLiteral("12003"), fehler);
    ASSERT_EQ(laeufe.size(), 1);
    EXPECT_EQ(laeufe[0].seiten, 1);
}

} // namespace
} // namespace orvik::testing
