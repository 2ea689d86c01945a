/*
 * Prints Abitur certificates from a test database and compares report IDs, page counts, split
 * mode, PDF text and table values with fixed expectations. The fixture hooks the preview, so a
 * report bound for the screen is exported as PDF, turned into text and appended to laeufe, while
 * questions to the user land in fragen. drucke() empties both lists first, so checks refer to the
 * latest run. Two tests skip printing and fill the result table directly through TZeugnDM and
 * TAbiZeugnRep; there, data changes must come before BuildErgTable.
 */
#include "reports_fixture.h"
#include "platform/dataset/sqldataset.h"
#include "platform/util/fehlersammler.h"
#include "reports/abifrxhelper.h"
#include "reports/abizeugnrep.h"
#include "reports/frxreportdataset.h"
#include "reports/zeugndm.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// The final "-" makes pdftotext write to standard output, and -layout keeps text that stands side
// by side on the page on one line. If the tool can't be started, the result is an empty string,
// which shows up as failed text checks in the tests.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The example year group with every pupil checked and four pupils moved to
// older regulations.
class ZeugnisDruckTest : public ReportWindowTest {
protected:
    // A fatal failure in here, such as bereit() returning false, makes gtest skip the test body,
    // but TearDown still runs.
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        ASSERT_TRUE(bereit());
        useTestFolders();
        SetAbiFrxReportDM(reports.get());
        sql(QStringLiteral("UPDATE `%1`.schueler SET Ueberprueft = 1"));
        // ELT counts from 1: pupil 12001 gives 12001 - 12000 = 1 and so VOGO2002, 12004 gives 4
        // and VOGO2008. Without the WHERE clause, numbers beyond that would get NULL as their
        // regulation.
        sql(QStringLiteral("UPDATE `%1`.schueler SET VOGO = ELT(CAST(SchuelerNr AS UNSIGNED) - 12000, 'VOGO2002', "
                           "'VOGO2005', 'VOGO2007', 'VOGO2008') WHERE SchuelerNr BETWEEN '12001' AND '12004'"));
        // The running number laeufe.size() keeps the file names apart when one run uses a template
        // twice: as third and fourth report, AbiturZeugnis2014_A3 gets the suffixes 2 and 3.
        TAbiFrxHelper::SetPreviewHook([this](TAbiFrxReportDM& d) {
            const QString id = d.Report->ReportID;
            const QString pdf = folders.filePath(id + QString::number(laeufe.size()) + QStringLiteral(".pdf"));
            // Inside a lambda ASSERT_TRUE leaves just the lambda, so a failed export adds no entry
            // to laeufe and printing goes on.
            ASSERT_TRUE(d.Report->exportPdf(pdf));
            laeufe.append({id, int(d.Report->prepared().pages.size()), d.Report->printMode == Report::PrintMode::Split,
                           pdfText(pdf)});
        });
    }
    void TearDown() override
    {
        TAbiFrxHelper::SetPreviewHook(nullptr);
        SetAbiFrxReportDM(nullptr);
        ReportWindowTest::TearDown();
    }
    void sql(const QString& statement) { root(statement.arg(jgDb(1612))); }
    // Runs one print job without a user. A question is answered no when it contains one of the
    // texts in nein; with an empty list none_of is true, so the answer is yes throughout. An empty
    // one prints the whole year group. fehler is not emptied here.
    void drucke(const QString& format, const QStringList& nein = {}, const QString& one = {})
    {
        laeufe.clear();
        fragen.clear();
        TAbiZeugnRep rep(dm->connectionJahrgangDB(), nullptr);
        rep.Frage = [&](const QString& f) {
            fragen << f;
            return std::none_of(nein.begin(), nein.end(), [&](const QString& n) { return f.contains(n); });
        };
        rep.DruckeReport(false, format, nullptr, one, fehler);
        EXPECT_FALSE(reports->Report->A3Report);
    }
    // One preview call, which covers a regulation group rather than a pupil. split has to be noted
    // during the preview, because printMode is back at its default after the run.
    struct Lauf {
        QString id;
        int seiten;
        bool split;
        QString text;
    };
    QList<Lauf> laeufe;
    QStringList fragen;
    TFehlerSammler fehler;
};

TEST_F(ZeugnisDruckTest, GroupsIdentifiersAndPages)
{
    drucke(QStringLiteral("A3"), {QStringLiteral("Verordnung 2005")});
    EXPECT_EQ(fragen, (QStringList{
                          QStringLiteral("Sie können nun die Zeugnisse ab der Verordnung 2002 drucken. Dabei werden die "
                                         "Zeugnisse nach Verordnung getrennt ausgedruckt."),
                          QStringLiteral("Sie können nun die Zeugnisse ab der Verordnung 2005 drucken. Dabei werden die "
                                         "Zeugnisse nach Verordnung getrennt ausgedruckt."),
                          QStringLiteral("Sie können nun die Zeugnisse ab der Verordnung 2008 (Zeugnisversion 2011) "
                                         "drucken. Dabei werden die Zeugnisse nach Verordnung getrennt ausgedruckt."),
                          QStringLiteral("Es werden nun die Zeugnisse der VOGO2012 gedruckt. Wollen Sie fortfahren?"),
                          QStringLiteral("Es werden nun die Zeugnisse der VOGO2014 gedruckt. Wollen Sie fortfahren?"),
                          QStringLiteral("Es werden nun die Zeugnisse der VOGO2016 gedruckt. Wollen Sie fortfahren?"),
                      }));
    struct Erwartet {
        const char* id;
        int seiten;
        QStringList namen;
    };
    // In A3 a pupil takes one page. The second report has two because VOGO2007 and VOGO2008 share
    // it. The sum is 1 + 2 + 1 + 3 + 36 = 43, and the refused pupil 12002 brings it to the 44 that
    // the last test expects. Two groups use AbiturZeugnis2014_A3 but are still printed apart.
    const Erwartet erwartet[] = {
        {"AbiturZeugnis", 1, {QStringLiteral("Ida Harms")}},
        {"AbiturZeugnis2011", 2, {QStringLiteral("Laura Hinrichs"), QStringLiteral("Ben Buß")}},
        {"AbiturZeugnis2014_A3", 1, {}},
        {"AbiturZeugnis2014_A3", 3, {}},
        {"AbiturZeugnis2018_A3", 36, {QStringLiteral("Tjark Frerichs")}},
    };
    ASSERT_EQ(laeufe.size(), std::size(erwartet));
    for (size_t i = 0; i < std::size(erwartet); ++i) {
        const Lauf& l = laeufe[int(i)];
        EXPECT_EQ(l.id, QLatin1String(erwartet[i].id));
        EXPECT_EQ(l.seiten, erwartet[i].seiten) << erwartet[i].id;
        EXPECT_FALSE(l.split);
        EXPECT_TRUE(l.text.contains(QStringLiteral("Zeugnis der allgemeinen Hochschulreife"))) << erwartet[i].id;
        EXPECT_TRUE(l.text.contains(QStringLiteral("Leistungen in der Qualifikationsphase"))) << erwartet[i].id;
        EXPECT_TRUE(l.text.contains(QStringLiteral("Mathematik"))) << erwartet[i].id;
        for (const QString& n : erwartet[i].namen)
            EXPECT_TRUE(l.text.contains(n)) << erwartet[i].id << " " << n.toStdString();
    }
    // subject lines with their semester cells and the exam subjects beside them
    const QString& alt = laeufe[0].text;
    EXPECT_TRUE(alt.contains(QStringLiteral("Deutsch"))) << alt.toStdString();
    EXPECT_TRUE(alt.contains(QStringLiteral("(09)")));
    EXPECT_TRUE(alt.contains(QStringLiteral("Der Vorsitz der Prüfungskommission")));
    EXPECT_TRUE(alt.contains(QStringLiteral("Der Schulleiter")));
    EXPECT_TRUE(laeufe[4].text.contains(QStringLiteral("Englisch \u201EeA\u201C *)")));

    // A4 (and A2): the A4 templates, groups 0, 1 and 3 across sheets
    for (const char* format : {"A4", "A2"}) {
        drucke(QLatin1String(format));
        QStringList ids;
        QList<bool> split;
        for (const Lauf& l : laeufe) {
            ids << l.id;
            split << l.split;
        }
        EXPECT_EQ(ids, (QStringList{"AbiturZeugnis", "AbiturZeugnis2005", "AbiturZeugnis2011", "AbiturZeugnis2014_A4",
                                    "AbiturZeugnis2014_A4", "AbiturZeugnis2018_A4"}))
            << format;
        // The three older templates run in split mode. The newer ones lay out A4 pages themselves,
        // so the last report has 2 * 36 = 72 pages for 36 pupils.
        EXPECT_EQ(split, (QList<bool>{true, true, true, false, false, false})) << format;
        ASSERT_EQ(laeufe.size(), 6);
        EXPECT_EQ(laeufe[5].seiten, 2 * 36) << "two A4 pages per pupil";
    }
    EXPECT_EQ(reports->Report->printMode, Report::PrintMode::Default);

    // one pupil whose check failed: nothing prints, nothing is asked
    sql(QStringLiteral("UPDATE `%1`.schueler SET Ueberprueft = 0 WHERE SchuelerNr = '12010'"));
    drucke(QStringLiteral("A3"), {}, QStringLiteral("12010"));
    EXPECT_TRUE(laeufe.isEmpty());
    EXPECT_TRUE(fragen.isEmpty());
}

TEST_F(ZeugnisDruckTest, ExamResultsAndCalculatedFields)
{
    // 12010: sport as first exam subject with an oral exam, sport as fifth
    sql(QStringLiteral("UPDATE `%1`.schueler SET SportPraktisch = 12, SportAttest = 0, Durchschnitt = 1.0, "
                       "AbiZeugnisBemerkungen = 'Erste', AbiZusatzBemerkungen = 'Zweite', Latinum = 2, "
                       "BesondLL = 1, BLLFach = 'GE', BLLSchriftl = 7, BLLKolloqium = 11, BLLMehrfach = 44 "
                       "WHERE SchuelerNr = '12010'"));
    // Kennung decides which columns a row ends up in: 6 feeds LK1, 7 feeds LK2 and 10 feeds P5.
    // With BesondLL = 1 the fourth exam takes its points from the BLL fields, so P4Mehrfach
    // becomes 44.
    sql(QStringLiteral("UPDATE `%1`.pkurse SET Fach = 'SP', Klausur = 10, Mdl = 7, MdlPruefungsArt = 1 "
                       "WHERE SchuelerNr = '12010' AND Kennung = 6"));
    sql(QStringLiteral("UPDATE `%1`.pkurse SET Fach = 'SP', Mdl = 9, Mehrfach = 36 WHERE SchuelerNr = '12010' "
                       "AND Kennung = 10"));
    sql(QStringLiteral("UPDATE `%1`.pkurse SET Klausur = 8, MdlPruefungsArt = 0, Mehrfach = 30 "
                       "WHERE SchuelerNr = '12010' AND Kennung = 7"));
    sql(QStringLiteral("UPDATE `%1`.schueler SET Durchschnitt = 2.3, AbiZeugnisBemerkungen = NULL, "
                       "AbiZusatzBemerkungen = 'Nur zwei' WHERE SchuelerNr = '12011'"));

    TAbiZeugnRep rep(dm->connectionJahrgangDB(), nullptr);
    TZeugnDM z(dm->connectionJahrgangDB(), nullptr);
    z.BuildTable({}, true, nullptr, fehler);
    rep.SchuelerTable().open();
    rep.BuildErgTable(z.TB());
    EXPECT_EQ(rep.ErgTable().recordCount(), z.TB().recordCount());
    ASSERT_TRUE(rep.Positioniere(QStringLiteral("12010")));
    // Positioniere moves both tables to the same pupil. The references stay bound to the tables,
    // so after the second call below they show pupil 12011.
    TTmpTable& e = rep.ErgTable();
    SqlDataset& s = rep.SchuelerTable();
    // Sport is the special case. The LK1 row stores Klausur 10 and Mdl 7, yet LK1Klausur shows 09,
    // between the two, and LK1mdl shows the 12 from SportPraktisch. As fifth subject, sport prints
    // the practical 12 and the oral 9 in one field as 12/09. LK2 has MdlPruefungsArt 0 and
    // therefore "--".
    const std::pair<const char*, const char*> erg[] = {
        {"LK1Fach", "Sport"},   {"LK1Klausur", "09"},    {"LK1mdl", "12"},        {"P5Fach", "Sport"},
        {"P5mdl", "12/09"},     {"P5Mehrfach", "36"},    {"LK2Klausur", "08"},    {"LK2mdl", "--"},
        {"LK2Mehrfach", "30"},  {"P4Mehrfach", "44"},    {"bllFach", "Geschichte"}, {"bllSchriftl", "07"},
        {"bllKoll", "11"},
    };
    for (const auto& [f, v] : erg)
        EXPECT_EQ(e.value(QLatin1String(f)).toString(), QLatin1String(v)) << f;
    EXPECT_EQ(s.value(QStringLiteral("DNText1")).toString(), QStringLiteral("eins"));
    EXPECT_EQ(s.value(QStringLiteral("DNText2")).toString(), QStringLiteral("null"));
    // Two remarks are joined by a carriage return. If one of them is NULL, as for 12011 below, no
    // separator is left over.
    EXPECT_EQ(s.value(QStringLiteral("Bem")).toString(), QStringLiteral("Erste\rZweite"));
    EXPECT_TRUE(s.value(QStringLiteral("Abschluss")).toString().startsWith(QStringLiteral("das Latinum gemäß")));
    ASSERT_TRUE(rep.Positioniere(QStringLiteral("12011")));
    EXPECT_EQ(s.value(QStringLiteral("DNText1")).toString(), QStringLiteral("zwei"));
    EXPECT_EQ(s.value(QStringLiteral("DNText2")).toString(), QStringLiteral("drei"));
    EXPECT_EQ(s.value(QStringLiteral("Bem")).toString(), QStringLiteral("Nur zwei"));
    EXPECT_EQ(e.value(QStringLiteral("SchuelerNr")).toString(), QStringLiteral("12011"));

    QVariant v;
    // The return value tells whether the name is known, and v receives the text. Upper and lower
    // case in the name make no difference.
    EXPECT_TRUE(rep.Report2002GetValue(QStringLiteral("pkvorsitzBEZ1"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("Der Vorsitz der Prüfungskommission"));
    EXPECT_TRUE(rep.Report2002GetValue(QStringLiteral("SCHULLEITERBEZ1"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("Der Schulleiter"));
    EXPECT_TRUE(rep.Report2002GetValue(QStringLiteral("SchulleiterBez3"), v));
    EXPECT_FALSE(rep.Report2002GetValue(QStringLiteral("Unbekannt"), v));

    // the datasets the templates may read
    QStringList angeboten;
    for (const TfrxReportDataset* d : rep.findChildren<TfrxReportDataset*>())
        angeboten << d->UserName;
    for (const char* n : {"ErgTable", "SchuelerTable", "FaecherTable", "PKurseTable", "Bericht"})
        EXPECT_TRUE(angeboten.contains(QString::fromLatin1(n))) << n;
    rep.PKurseTable().open();
    ASSERT_TRUE(rep.PKurseTable().locate(QStringLiteral("SchuelerNr;Kennung"), QVariantList{QStringLiteral("12010"), 6}));
    EXPECT_EQ(rep.PKurseTable().fieldByName(QStringLiteral("Mdl")).displayText(), QStringLiteral("07"));
    rep.FaecherTable().open();
    EXPECT_TRUE(rep.FaecherTable().locate(QStringLiteral("Kuerzel"), QVariant(QStringLiteral("SP"))));
}

// Gaps are reported but do not block printing. School-wide gaps share one line with an empty pupil
// number; gaps in a pupil's own data follow under that pupil's number.
TEST_F(ZeugnisDruckTest, FieldsThatWouldPrintEmptyAreListedBeforePrinting)
{
    const QString nr = QStringLiteral("12005");
    sql(QStringLiteral("UPDATE `%1`.schueler SET ZeugnisDatum = NULL"));
    for (const char* k : {"SchulBez1", "ZeugnUnterschriftOrt", "SchulleiterBez2"})
        info->SetAllgInfoString(QLatin1String(k), QString());
    drucke(QStringLiteral("A4"), {}, nr);
    ASSERT_EQ(laeufe.size(), 1);
    EXPECT_EQ(fehler.zeilen,
              (QList<QStringList>{{QString(), QStringLiteral("Auf den Zeugnissen bleiben leer (Allgemeine Einstellungen): "
                                                             "Schulbezeichnung, Ort der Unterschrift, Name der Schulleitung")},
                                  {nr, QStringLiteral("Auf dem Zeugnis bleiben leer: Zeugnisdatum")}}));
    EXPECT_TRUE(fehler.angezeigt);

    info->SetAllgInfoString(QStringLiteral("SchulBez1"), QStringLiteral("Gymnasium am Deich"));
    info->SetAllgInfoString(QStringLiteral("ZeugnUnterschriftOrt"), QStringLiteral("Moorwarfen"));
    info->SetAllgInfoString(QStringLiteral("SchulleiterBez2"), QStringLiteral("Gerd Onken"));
    sql(QStringLiteral("UPDATE `%1`.schueler SET ZeugnisDatum = '2019-06-21'"));
    drucke(QStringLiteral("A4"), {}, nr);
    ASSERT_EQ(laeufe.size(), 1);
    // drucke() does not empty fehler, so this holds because the print run itself starts the list
    // afresh.
    EXPECT_TRUE(fehler.zeilen.isEmpty());
    const QString& text = laeufe[0].text;
    const QString geburtsort =
        rootColumn(QStringLiteral("SELECT Geburtsort FROM `%1`.schueler WHERE SchuelerNr = '12005'").arg(jgDb(1612)))
            .value(0);
    // With an empty birthplace the search for "in " below would match almost any text.
    EXPECT_FALSE(geburtsort.isEmpty());
    for (const QString& t : {QStringLiteral("Gymnasium am Deich"), QStringLiteral("Moorwarfen, den"),
                             QStringLiteral("Gerd Onken"), QStringLiteral("in ") + geburtsort,
                             QStringLiteral("Dr. Hinrike Janssen")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    // the three written exam subjects carry the footnote's mark
    EXPECT_EQ(text.count(QStringLiteral(" *)")), 3 + 1) << text.toStdString(); // and the footnote itself
}

// FLocateReferenz switches how BuildErgTable finds its rows. Both settings must give equal
// results, so a change to one has to be matched in the other.
TEST_F(ZeugnisDruckTest, ErgTableOfTheMapsEqualsTheLocatePerRow)
{
    // seeded exam results, sport and special learning achievements
    sql(QStringLiteral("UPDATE `%1`.pkurse SET Klausur = FLOOR(RAND(48) * 16), Mdl = IF(RAND() < 0.3, NULL, "
                       "FLOOR(RAND() * 16)), MdlPruefungsArt = FLOOR(RAND() * 3), Mehrfach = FLOOR(RAND() * 60)"));
    sql(QStringLiteral("UPDATE `%1`.pkurse SET Fach = 'SP' WHERE RAND() < 0.1"));
    sql(QStringLiteral("UPDATE `%1`.schueler SET SportPraktisch = FLOOR(RAND() * 16), SportAttest = RAND() < 0.2, "
                       "BesondLL = RAND() < 0.3, BLLFach = 'GE', BLLSchriftl = 9, BLLKolloqium = 8, BLLMehrfach = 40"));
    TZeugnDM z(dm->connectionJahrgangDB(), nullptr);
    z.BuildTable({}, true, nullptr, fehler);
    // Takes a fresh TAbiZeugnRep and sets the switch before BuildErgTable, so nothing carries over
    // between the two modes. The rows follow the order of z.TB(), which makes the two lists
    // comparable by index.
    auto tabelle = [&](bool referenz) {
        TAbiZeugnRep rep(dm->connectionJahrgangDB(), nullptr);
        rep.FLocateReferenz = referenz;
        rep.SchuelerTable().open();
        rep.BuildErgTable(z.TB());
        QList<QVariantMap> rows;
        for (z.TB().first(); !z.TB().eof(); z.TB().next()) {
            const QString nr = z.TB().value(QStringLiteral("SchuelerNr")).toString();
            EXPECT_TRUE(rep.Positioniere(nr)) << nr.toStdString();
            QVariantMap m;
            TTmpTable& e = rep.ErgTable();
            for (int i = 0; i < e.fieldCount(); ++i)
                m.insert(e.field(i).name(), e.field(i).value());
            // The prefix keeps the pupil table's fields apart; without it, its SchuelerNr would
            // overwrite the one taken from ErgTable.
            for (const char* f : {"SchuelerNr", "DNText1", "Bem", "Abschluss"})
                m.insert(QStringLiteral("s.") + QLatin1String(f), rep.SchuelerTable().value(QLatin1String(f)));
            EXPECT_EQ(m.value(QStringLiteral("s.SchuelerNr")).toString(), nr);
            rows << m;
        }
        return rows;
    };
    // regulation 2002 under its evening-school name: four exam subjects, no fifth
    sql(QStringLiteral("UPDATE `%1`.schueler SET VOGO = 'VO-AK2002', BesondLL = 0 WHERE SchuelerNr = '12001'"));
    // Kennung 6 to 9 become 0 to 3, so the row that was 6 now has to reach LK1 as 0. A row with
    // Kennung 10 is left alone and must not turn up as a fifth subject under this regulation.
    sql(QStringLiteral("UPDATE `%1`.pkurse SET Kennung = Kennung - 6 WHERE SchuelerNr = '12001' AND Kennung BETWEEN 6 AND 9"));
    {
        TAbiZeugnRep rep(dm->connectionJahrgangDB(), nullptr);
        rep.SchuelerTable().open();
        rep.BuildErgTable(z.TB());
        ASSERT_TRUE(rep.Positioniere(QStringLiteral("12001")));
        EXPECT_FALSE(rep.ErgTable().value(QStringLiteral("LK1Fach")).toString().isEmpty());
        EXPECT_TRUE(rep.ErgTable().value(QStringLiteral("P5Fach")).isNull());
        EXPECT_TRUE(rep.ErgTable().value(QStringLiteral("LK1Mehrfach")).isNull());
    }
    const auto schnell = tabelle(false);
    const auto referenz = tabelle(true);
    // Pins the number of pupils, since two empty lists would also compare equal.
    EXPECT_EQ(schnell.size(), 44);
    ASSERT_EQ(schnell.size(), referenz.size());
    for (int i = 0; i < schnell.size(); ++i)
        EXPECT_EQ(schnell[i], referenz[i]) << i;
}

} // namespace
} // namespace orvik::testing
