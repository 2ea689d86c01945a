// The six exam-result lists: their rows, the error list and the PDFs.

#include "pruefungslisten_fixture.h"

#include "data/tmptable.h"
#include "platform/util/fehlersammler.h"
#include "reports/ergueberreport.h"

namespace orvik::testing {
namespace {

using L = TErgUebersReport;

// Builds one list at a time and turns it into a map, so that the tests can ask for a pupil's row
// without knowing the sort order.
class ErgUebersTest : public PruefungslistenTest {
protected:
    // Tab as "SchuelerNr|field=value|..." for the fields given.
    QMap<QString, QVariantMap> tab(L::Liste liste, bool vorschlag = false, bool hash = true)
    {
        // A new report for each call, so that no rows or settings of an earlier list carry over.
        // HashSuche selects the way of looking up and therefore has to be set before BuildTable.
        TErgUebersReport r(jctx.db, filter());
        r.HashSuche = hash;
        r.BuildTable(liste, vorschlag, fehler);
        QMap<QString, QVariantMap> out;
        TTmpTable& t = r.Tab();
        for (t.first(); !t.eof(); t.next()) {
            QVariantMap m;
            for (int i = 0; i < t.fieldCount(); ++i)
                m.insert(t.field(i).name(), t.field(i).value());
            // The map keeps one row per pupil number: a second row of the same pupil would replace
            // the first, so duplicates do not show up here.
            out.insert(t.value(QStringLiteral("SchuelerNr")).toString(), m);
        }
        return out;
    }
    // Passed to each build of a test. After several calls of tab() the tests read it as the result
    // of the last one.
    TFehlerSammler fehler;
};

TEST_F(ErgUebersTest, SixListsPrintFromTheCheckedExample)
{
    pruefe(zpAngesetzteP);
    // These two pupils are the ones expected on the minimum points list at the end; Laura Hinrichs
    // gets no minimum here and must be missing from it.
    sql(QStringLiteral("UPDATE schueler SET Mindestpunktzahl = 5, NaechstePruefungTermin = '2019-05-06 08:00' "
                       "WHERE SchuelerNr IN ('12001', '12002')"));
    TErgUebersReport r(jctx.db, filter());
    // The preview uses the name for the next print and then clears it, so the picture shows the
    // list of those who passed.
    bildName = QStringLiteral("ergueberreport");
    // The order of the six calls is the order of the entries in drucke, and titel below follows
    // it.
    r.DruckeBestandenListe(fehler);
    r.DruckeNichtBestandenListe(fehler);
    r.DruckePFachUebersichtListe(fehler);
    r.Drucke2tePKKonferenzListe(true, fehler);
    r.Drucke3tePKKonferenzListe(fehler);
    r.DruckeMindestPunktzahlListe(fehler);
    // Fatal, because the loop and the checks after it index up to drucke[5].
    ASSERT_EQ(drucke.size(), 6);
    const char* titel[] = {"Übersicht über Schüler, die das Abitur bestanden haben",
                           "Übersicht über Schüler, die das Abitur nicht bestanden haben",
                           "Prüfungsfach-Übersicht zur P5-Prüfung",
                           "Ergebnisübersicht für die 2. Konferenz der Prüfungskommission",
                           "Ergebnisübersicht für die 3. Konferenz der Prüfungskommission", "Mindestpunktzahlliste"};
    for (int i = 0; i < 6; ++i) {
        const Druck& d = drucke[i];
        // The six lists share one report id, so the title is what tells them apart.
        EXPECT_EQ(d.id, QStringLiteral("ErgUebersReport"));
        EXPECT_GE(d.seiten, 1);
        EXPECT_EQ(d.pdfSeiten, d.seiten);
        EXPECT_TRUE(d.text.contains(QString::fromUtf8(titel[i]))) << titel[i] << "\n" << d.text.left(1500).toStdString();
    }
    // names, exam groups and results
    for (const char* s : {"Ida Harms", "EN2", "DE2", "bestanden"})
        EXPECT_TRUE(drucke[0].text.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(drucke[5].text.contains(QStringLiteral("Ida Harms")));
    EXPECT_TRUE(drucke[5].text.contains(QStringLiteral("Malte Stöver")));
    EXPECT_FALSE(drucke[5].text.contains(QStringLiteral("Laura Hinrichs")));
    EXPECT_TRUE(fehler.zeilen.isEmpty());
}

TEST_F(ErgUebersTest, RowsOfTheListsAndTheirEdgeCases)
{
    pruefe(zpAngesetzteP);
    // 12003 unchecked, 12004 negative (code 5), 12012 sport with an attest
    sql(QStringLiteral("UPDATE schueler SET Ueberprueft = NULL WHERE SchuelerNr = '12003'"));
    // A null check result keeps 12003 off both lists below. The 0 with code 5 moves 12004 from the
    // passed list to the other one.
    sql(QStringLiteral("UPDATE schueler SET Ueberprueft = 0, Fehlercode = 5, Fehlertext = 'zu wenig' WHERE SchuelerNr = '12004'"));
    sql(QStringLiteral("UPDATE schueler SET SportAttest = 1 WHERE SchuelerNr = '12012'"));
    // the proposal: no written result, 8 against 12.5, 7 against 12.5
    sql(QStringLiteral("UPDATE pkurse SET Klausur = NULL, SemDurchschnitt = 10 WHERE SchuelerNr = '12001' AND Kennung = 6"));
    // Kennung 6, 7 and 8 turn up below as LK1, LK2 and P3. Here the written result is 12.5 - 8 =
    // 4.5 points under the average and no oral exam is proposed; in the next statement it is 12.5
    // - 7 = 5.5 and one is. The limit is thus tested from both sides.
    sql(QStringLiteral("UPDATE pkurse SET Klausur = 8, SemDurchschnitt = 12.5 WHERE SchuelerNr = '12001' AND Kennung = 7"));
    sql(QStringLiteral("UPDATE pkurse SET Klausur = 7, SemDurchschnitt = 12.5 WHERE SchuelerNr = '12001' AND Kennung = 8"));
    // 12002 missing all three conditions
    sql(QStringLiteral("UPDATE schueler SET ErfuellteBedingungen = 0, Block2 = 150 WHERE SchuelerNr = '12002'"));

    const auto bestanden = tab(L::BestandenListe);
    EXPECT_FALSE(bestanden.contains(QStringLiteral("12003")));
    EXPECT_FALSE(bestanden.contains(QStringLiteral("12004")));
    ASSERT_TRUE(bestanden.contains(QStringLiteral("12001")));
    EXPECT_EQ(bestanden[QStringLiteral("12001")][QStringLiteral("LK1")].toString(), QStringLiteral("EN2"));
    // Three dashes stand for an oral exam that did not take place, unlike the empty text in the
    // conference list further down.
    EXPECT_EQ(bestanden[QStringLiteral("12001")][QStringLiteral("LK1mdlPruefung")].toString(), QStringLiteral("---"));
    EXPECT_EQ(bestanden[QStringLiteral("12001")][QStringLiteral("LK1Mdl")].toString(), QStringLiteral("---"));
    EXPECT_EQ(bestanden[QStringLiteral("12001")][QStringLiteral("P5Mdl")].toString(), QStringLiteral("11"));
    ASSERT_TRUE(bestanden.contains(QStringLiteral("12012")));
    const QVariantMap sport = bestanden[QStringLiteral("12012")];
    // With the attest the practical part shows AT in place of points, while the theoretical part
    // keeps its own entry.
    EXPECT_EQ(sport[QStringLiteral("LK1Praktisch")].toString(), QStringLiteral("Pr:AT")) << sport[QStringLiteral("LK1")].toString().toStdString();
    EXPECT_TRUE(sport[QStringLiteral("LK1Theoretisch")].toString().startsWith(QStringLiteral("Th:")));

    const auto nicht = tab(L::NichtBestandenListe);
    ASSERT_TRUE(nicht.contains(QStringLiteral("12004")));
    EXPECT_FALSE(nicht.contains(QStringLiteral("12003")));
    // A pupil who has not passed gets placeholders for the average and the date, not a zero or an
    // empty field.
    EXPECT_EQ(nicht[QStringLiteral("12004")][QStringLiteral("Durchschnitt")].toString(), QStringLiteral("*,*"));
    EXPECT_EQ(nicht[QStringLiteral("12004")][QStringLiteral("Datum")].toString(), QStringLiteral("---"));

    // The second argument turns the proposals on. A question mark is a proposed oral exam: LK1 has
    // no written result and P3 is 5.5 points off.
    const auto zweite = tab(L::ZweitePKKonferenzListe, true);
    const QVariantMap ida = zweite[QStringLiteral("12001")];
    EXPECT_EQ(ida[QStringLiteral("LK1mdlPruefung")].toString(), QStringLiteral("?"));
    EXPECT_EQ(ida[QStringLiteral("LK2mdlPruefung")].toString(), QString());
    EXPECT_EQ(ida[QStringLiteral("P3mdlPruefung")].toString(), QStringLiteral("?"));
    // One written result of this pupil is missing, and the total is expected in brackets.
    EXPECT_TRUE(ida[QStringLiteral("GesamtPunkte")].toString().startsWith(u'(')) << ida[QStringLiteral("GesamtPunkte")].toString().toStdString();
    // The same data without proposals: the question mark of LK1 has to disappear.
    EXPECT_EQ(tab(L::ZweitePKKonferenzListe, false)[QStringLiteral("12001")][QStringLiteral("LK1mdlPruefung")].toString(), QString());
    // both missing conditions, each on its own line, then the block
    EXPECT_EQ(zweite[QStringLiteral("12002")][QStringLiteral("Info")].toString(),
              QStringLiteral("Es wurden keine 20 Punkte im P1, P2 oder P3 erreicht.\rEs wurden keine 20 Punkte in 3 "
                             "Prüfungsfächern erreicht.\rEs sind erst 150 Punkte in Block II erreicht."));

    // a group without examiner leaves its pupils out and lists them
    const QStringList ohne = spalte(QStringLiteral("SELECT SchuelerNr FROM pkurse WHERE PGR = 'DE2' ORDER BY SchuelerNr"));
    // Without a pupil in DE2 the loop below would check nothing and still pass.
    ASSERT_FALSE(ohne.isEmpty());
    sql(QStringLiteral("UPDATE pgr SET Pruefer = NULL WHERE Kuerzel = 'DE2'"));
    const auto ohnePruefer = tab(L::PFachUebersichtListe);
    for (const QString& nr : ohne)
        EXPECT_FALSE(ohnePruefer.contains(nr)) << nr.toStdString();
    // The collector now describes the list built last, so these checks must follow that call of
    // tab() directly.
    EXPECT_EQ(fehler.titel, QStringLiteral("Prüfungsfach-Übersicht zur P5-Prüfung"));
    EXPECT_EQ(fehler.spalten, (QStringList{QStringLiteral("Schüler-Nr."), QStringLiteral("Name"), QStringLiteral("Fehlermeldung")}));
    ASSERT_FALSE(fehler.zeilen.isEmpty());
    // Index 2 is the column for the message. The assert before it is needed because first() must
    // not be called on an empty list.
    EXPECT_EQ(fehler.zeilen.first().value(2), QStringLiteral("Kein Prüfer angegeben für PGR DE2"));
}

TEST_F(ErgUebersTest, StatusFollowsTheTabRow)
{
    pruefe(zpAbgeschlossen);
    // Two different values, 2 and 1, that both have to read as true in the status row.
    sql(QStringLiteral("UPDATE schueler SET Latinum = 2, Graecum = 1 WHERE SchuelerNr = '12001'"));
    TErgUebersReport r(jctx.db, filter());
    r.BuildTable(L::DrittePKKonferenzListe, false, fehler);
    ASSERT_TRUE(r.StatusFuer(QStringLiteral("12001")));
    // A reference to the table inside the report, so it shows the new pupil after the next
    // StatusFuer without being fetched again.
    TTmpTable& s = r.Status();
    EXPECT_EQ(s.recordCount(), 1);
    EXPECT_TRUE(s.value(QStringLiteral("Bestanden")).toBool());
    EXPECT_TRUE(s.value(QStringLiteral("Latinum")).toBool());
    EXPECT_TRUE(s.value(QStringLiteral("Graecum")).toBool());
    EXPECT_FALSE(s.value(QStringLiteral("NichtBestanden")).toBool());
    ASSERT_TRUE(r.StatusFuer(QStringLiteral("12031")));
    // Still one record: the row of the first pupil is replaced, not joined by a second. The
    // Latinum check below shows that no flag of 12001 is left behind.
    EXPECT_EQ(s.recordCount(), 1);
    EXPECT_TRUE(s.value(QStringLiteral("NichtBestanden")).toBool());
    EXPECT_FALSE(s.value(QStringLiteral("Latinum")).toBool());
    EXPECT_TRUE(s.value(QStringLiteral("NBLK25Punkte")).toBool());
    // the report rebuilds it on every Tab row
    QStringList gesehen;
    // This replaces the hook of the fixture, so the print writes no PDF and adds nothing to
    // drucke. The text is taken from the prepared pages, line by line.
    TAbiFrxHelper::SetPreviewHook([&](TAbiFrxReportDM& d) {
        for (const auto& page : d.Report->prepared().pages)
            for (const PlacedItem& it : page.items)
                for (const PlacedLine& l : it.lines)
                    gesehen << l.text;
    });
    r.Drucke3tePKKonferenzListe(fehler);
    EXPECT_TRUE(gesehen.contains(QStringLiteral("nicht bestanden")));
    // The list compares whole lines, so a line reading "nicht bestanden" does not satisfy this
    // check.
    EXPECT_TRUE(gesehen.contains(QStringLiteral("bestanden")));
}

TEST_F(ErgUebersTest, HashLookupsGiveTheRowsOfTheLocateVersion)
{
    pruefe(zpAngesetzteP);
    sql(QStringLiteral("UPDATE schueler SET Mindestpunktzahl = 5 WHERE SchuelerNr IN ('12001', '12005')"));
    // A group without examiner makes a list report errors, so the two ways of looking up are
    // compared on that path too.
    sql(QStringLiteral("UPDATE pgr SET Pruefer = NULL WHERE Kuerzel = 'BI2'"));
    for (L::Liste l : {L::BestandenListe, L::NichtBestandenListe, L::PFachUebersichtListe, L::ZweitePKKonferenzListe,
                       L::DrittePKKonferenzListe, L::MindestpunktzahlListe}) {
        const auto hash = tab(l, true, true);
        // Copied before the second build, because both calls write into the same collector. The
        // comparison below also fails if the second build merely adds to the lines of the first.
        const QList<QStringList> fehlerHash = fehler.zeilen;
        const auto locate = tab(l, true, false);
        // Compares the set of pupils and each field of their rows at once.
        EXPECT_EQ(hash, locate) << L::ReportName(l).toStdString();
        EXPECT_EQ(fehlerHash, fehler.zeilen);
        // Two empty results would also be equal, so the lists are required to have rows. The list
        // of those who did not pass is exempt, as it may be empty with this data.
        if (l != L::NichtBestandenListe) {
            EXPECT_FALSE(hash.isEmpty()) << L::ReportName(l).toStdString();
        }
    }
}

} // namespace
} // namespace orvik::testing
