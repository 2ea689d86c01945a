/*
 * Checks the statistics export against files worked out by hand, byte for byte, and against its
 * own slower counting mode. Small builders fill QvzJahrgang rows, makeYearGroup puts them on the
 * server, Execute reads the stages, and the tests then look at both files, the log, the preview
 * tree and the year group left open. An export for school year S takes the introductory phase from
 * year group S+1, the first qualification year from S, the second from S-1 and the Abitur from
 * S-2. The year passed to makeYearGroup therefore decides which stage the rows stand for.
 */
#include "qvzstabil_fixture.h"

#include "exchange/statistik/qvzzeilen.h"
#include "testsupport/externaltool.h"

#include <QRegularExpression>

using namespace orvik;
using namespace orvik::testing;
using J = QvzJahrgang;

namespace {

// Pads to four digits, so 7 becomes 0007; a larger number is not cut, and 10000 would shift the
// fields behind it.
QString n4(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }
// The argument is a number of four-digit fields, not of characters: zeros(3) gives twelve zeros.
QString zeros(int count) { return QString(QStringLiteral("0000")).repeated(count); }
// Joins the fields without separators: {2, 1} becomes 00020001. Years fit too, which is how the
// GEB groups are written.
QString counts(std::initializer_list<int> l)
{
    QString s;
    for (int n : l)
        s += n4(n);
    return s;
}

J::Schueler pupil(const char* nr, const char* klasse, int dauer, const char* g, const char* geb, const char* rel,
                  const char* nat, int herk)
{
    J::Schueler s;
    s.nr = QString::fromLatin1(nr);
    // The class name is read as UTF-8 because one test uses letters outside Latin-1; the other
    // texts are plain ASCII.
    s.klasse = QString::fromUtf8(klasse);
    s.dauer = dauer;
    s.geschlecht = QString::fromLatin1(g);
    s.geburt = QString::fromLatin1(geb);
    s.religion = QString::fromLatin1(rel);
    s.nation = QString::fromLatin1(nat);
    s.herkunft = herk;
    return s;
}

// von and bis are the first and last half-year of the course; elfer is set for courses of the
// introductory phase.
J::Sld course(const char* nr, const char* fach, const char* kurs, int typ, int von, int bis, bool elfer)
{
    J::Sld r;
    r.nr = QString::fromLatin1(nr);
    r.fach = QString::fromLatin1(fach);
    r.kurs = QString::fromLatin1(kurs);
    r.typ = typ;
    r.von = von;
    r.bis = bis;
    r.elfer = elfer;
    return r;
}

// Introductory phase: two classes 11a (12 and 13 years), 11b; religion as
// class teaching and one Catholic course; an Islam course outside the count;
// bilingual Geschichte and Chemie; languages with new starts.
J introductoryPhase()
{
    J j;
    // E4 shares class 11a with E1 and E2 but has 12 school years instead of 13. The export has to
    // split the class into 11a/1 in grade 10 and 11a/2 in grade 11.
    j.schueler = {pupil("E1", "11a", 13, "W", "2003-02-01", "ev", "D", 1),
                  pupil("E2", "11a", 13, "M", "2003-03-01", "rk", "TR", 1),
                  pupil("E3", "11b", 13, "W", "2002-04-04", "oh", "D", 2),
                  pupil("E4", "11a", 12, "M", "2004-01-01", "xx", "D", 0)};
    j.leistg11 = {{"E1", "RE"}, {"E1", "DE"}, {"E2", "DE"}, {"E3", "RE"}, {"E3", "DE"}};
    // IS1 and the bilingual CH1 each lead to a warning. For CH1 just the bilingual record is
    // dropped, and its ordinary QS line stays.
    j.sld = {course("E1", "IS", "IS1", 6, 1, 2, true), course("E1", "GE", "GE1", 6, 1, 2, true),
             course("E2", "RK", "RK1", 6, 1, 2, true), course("E2", "CH", "CH1", 4, 1, 2, true)};
    j.kurse = {{"IS1", "IS", false, {}}, {"GE1", "GE", true, "EN"}, {"RK1", "RK", true, {}}, {"CH1", "CH", true, "EN"}};
    // E2 takes French from grade 5 as spWahl, so English from grade 6 still ranks as the first
    // language. That puts both pupils under FSP11 and the French under FSP42.
    j.sprachen = {{"E1", "EN", 5, 13, spPflicht},      {"E1", "LA", 7, 13, spWahlpflicht}, {"E1", "SN", 11, 13, spWahl},
                  {"E2", "FR", 5, 13, spWahl},         {"E2", "EN", 6, 13, spPflicht},     {"E2", "LA", 11, 13, spWahlpflicht}};
    return j;
}

// First qualification year: durations 12 and 13 sharing a course (a tie),
// religion outside half-year 1 for one pupil.
J firstYear()
{
    J j;
    // The class is empty, so the year 2018 serves as designation. Q1 with 12 years belongs to
    // grade 11 and Q2 with 13 to grade 12, which splits it into 2018/1 and 2018/2.
    j.schueler = {pupil("Q1", "", 12, "W", "2001-06-06", "ev", "PL", 3), pupil("Q2", "", 13, "M", "2001-07-07", "so", "D", 0)};
    // MA1 has one pupil of each duration. The expected files put its counts in the QS11MA0 line,
    // while QS12MA0 is still written with 17 zero fields.
    j.sld = {course("Q1", "MA", "MA1", 4, 1, 4, false), course("Q2", "MA", "MA1", 4, 1, 4, false),
             course("Q1", "RE", "RE1", 6, 2, 4, false), course("Q2", "RK", "RK1", 6, 1, 2, false)};
    j.kurse = {{"MA1", "MA", true, {}}, {"RE1", "RE", true, {}}, {"RK1", "RK", true, {}}};
    j.pkurse = {{"Q1", "MA", pkP1}};
    return j;
}

// Second year: a gender the file cannot take.
J secondYear()
{
    J j;
    // The X makes reading the whole stage fail, so year group 2017 adds no lines to the file and
    // no item to the preview.
    j.schueler = {pupil("Z1", "", 13, "X", "2000-01-01", "ev", "D", 1)};
    return j;
}

J abitur()
{
    J j;
    // avg is a QVariant so that a pupil can be without an average; zug and ueb must both be true
    // for the pupil to count in the expected AA record.
    auto p = [](const char* nr, const char* g, const char* nat, const char* geb, QVariant avg, bool zug, bool ueb) {
        J::Schueler s = pupil(nr, "", 13, g, geb, "ev", nat, 0);
        s.durchschnitt = avg;
        s.zugelassen = zug;
        s.ueberprueft = ueb;
        return s;
    };
    // A4 (not ueberprueft) and A5 (not zugelassen) drop out, which leaves three pupils, two of
    // them female. The averages 2.25 and 2.75 become DNO22 and DNO28 by rounding halves to even,
    // and A3 without an average goes to DNO00.
    j.schueler = {p("A1", "W", "TR", "1998-01-01", 2.25, true, true), p("A2", "M", "D", "1998-05-05", 2.75, true, true),
                  p("A3", "W", "D", "1997-03-03", QVariant(), true, true), p("A4", "W", "TR", "1998-02-02", 3.0, true, false),
                  p("A5", "M", "D", "1998-02-02", 1.0, false, true)};
    return j;
}

// Ends the last line with CR LF as well, as the export does.
QByteArray crlf(const QStringList& lines) { return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(); }

} // namespace

TEST(QvzZeilen, NumbersTextsKeysAndRounding)
{
    // The width is a minimum: five digits stay five. Text fields behave differently and are cut or
    // filled with blanks to their exact width.
    EXPECT_EQ(TQVZZeilen::Zahl(10000, 4), QStringLiteral("10000"));
    EXPECT_EQ(TQVZZeilen::Zahl(7, 4), QStringLiteral("0007"));
    EXPECT_EQ(TQVZZeilen::Text(QStringLiteral("Klasse 11abcdef"), 10), QStringLiteral("Klasse 11a"));
    EXPECT_EQ(TQVZZeilen::Text(QStringLiteral("11a"), 5), QStringLiteral("11a  "));
    // These months lie on both sides of the changes: April to November is half-year 1, December to
    // March half-year 2.
    struct { int monat, halbjahr; } halb[] = {{3, 2}, {4, 1}, {5, 1}, {11, 1}, {12, 2}, {1, 2}};
    for (auto c : halb)
        EXPECT_EQ(Halbjahr(c.monat), c.halbjahr) << c.monat;
    // A key of 0 means there is none, as for Spanish as first language, a fourth language or
    // German. The elective cases pass 0 as the language's rank.
    struct { FachKategorien k; int nr; bool wahl; int key; } keys[] = {
        {fkEnglisch, 1, false, 11}, {fkLatein, 2, false, 23}, {fkSpanisch, 0, true, 45}, {fkSpanisch, 1, false, 0},
        {fkEnglisch, 4, false, 0},  {fkSonstFremdsprache, 3, false, 39}, {fkDeutsch, 1, false, 0}, {fkHebraeisch, 0, true, 51}};
    for (auto c : keys)
        EXPECT_EQ(FSPSchluessel(c.k, c.nr, c.wahl), c.key) << c.k << " " << c.nr;
    // Divides z by n and rounds a half to the even neighbour: 225/10 is 22.5 and gives 22, 275/10
    // is 27.5 and gives 28, while 226/10 goes up to 23 as usual.
    struct { qint64 z, n, r; } runde[] = {{225, 10, 22}, {275, 10, 28}, {224, 10, 22}, {226, 10, 23}, {600000, 10000, 60}};
    for (auto c : runde)
        EXPECT_EQ(RundeGerade(c.z, c.n), c.r) << c.z;
    EXPECT_EQ(BestimmeJahrgang(13, jgsEPh), 11);
    EXPECT_EQ(BestimmeJahrgang(12, jgsAbi), 13);
    EXPECT_EQ(BestimmeJahrgang(9, jgsQPh1), 11);
}

TEST_F(QvzStabilTest, SchoolYearGivesBothFilesByHand)
{
    makeYearGroup(2019, introductoryPhase());
    makeYearGroup(2018, firstYear());
    makeYearGroup(2017, secondYear());
    makeYearGroup(2016, abitur());
    // Year group 2016 is open before the export and has to be open again afterwards, although
    // other groups are read in between.
    openYearGroup(2016);
    auto e = exportFor(2018);
    e->Execute();

    const QString sc1 = QStringLiteral("SC10") + QStringLiteral("11a/1     ") + counts({1}) + zeros(15) + QStringLiteral("GEB") + counts({2004, 1, 0});
    // The first two of the 16 numbers are pupils and female pupils, here 2 and 1. In the FSP
    // groups the first number counts learners and the second leaves out those who start in grade
    // 11: Latin has 2 and 1 because E2 starts it late, Spanish 1 and 0.
    const QString sc2 = QStringLiteral("SC11") + QStringLiteral("11a/2     ") + counts({2, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 0}) +
                        QStringLiteral("ZBS01") + counts({2, 1}) + QStringLiteral("STA163") + counts({1, 0}) +
                        QStringLiteral("FSP11") + counts({2, 2, 1}) + QStringLiteral("FSP23") + counts({2, 1, 1}) +
                        QStringLiteral("FSP45") + counts({1, 0, 0}) + QStringLiteral("FSP42") + counts({1, 1, 1}) +
                        QStringLiteral("GEB") + counts({2003, 2, 1});
    const QString sc3 = QStringLiteral("SC11") + QStringLiteral("11b       ") + counts({1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}) +
                        QStringLiteral("ZBS02") + counts({1, 1}) + QStringLiteral("GEB") + counts({2002, 1, 1});
    // Six blocks of six digits follow the four-character head, 40 characters in all. The first
    // block belongs to Protestant teaching in two classes, the second to the one Catholic course.
    const QString re = QStringLiteral("RE11") + QStringLiteral("020040") + QStringLiteral("010020") + QStringLiteral("000000").repeated(4);
    const QString q1a = QStringLiteral("SC11") + QStringLiteral("2018/1    ") + counts({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}) +
                        QStringLiteral("ZBS03") + counts({1, 1}) + QStringLiteral("STA152") + counts({1, 1}) +
                        QStringLiteral("GEB") + counts({2001, 1, 1});
    const QString q1b = QStringLiteral("SC12") + QStringLiteral("2018/2    ") + counts({1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}) +
                        QStringLiteral("GEB") + counts({2001, 1, 0});
    const QString aa = QStringLiteral("AA0003000200010001") + QStringLiteral("GEB") + counts({1997, 1, 1}) + QStringLiteral("GEB") +
                       counts({1998, 2, 1}) + QStringLiteral("DNO00") + counts({1, 1}) + QStringLiteral("DNO22") + counts({1, 1}) +
                       QStringLiteral("DNO28") + counts({1, 0}) + QStringLiteral("SAS") + zeros(6) + counts({1, 1, 1}) + zeros(12);
    // Line order is part of the check: header, then for each stage its SC lines before its subject
    // lines, and the AA record last. The header pads school number 4711 to five digits and goes on
    // with code 23, the school year and 1.
    const QStringList sek2{
        QStringLiteral("HDR.SEK2IMP.04711.23.2018.1"), sc1, sc2, sc3,
        QStringLiteral("QS11RE0") + counts({0, 0, 2, 2, 2}) + zeros(12), QStringLiteral("QS11DE0") + counts({0, 0, 3, 2, 2}) + zeros(12),
        QStringLiteral("QS11GE0") + counts({0, 0, 1, 1, 1}) + zeros(12), QStringLiteral("QS11RK0") + counts({0, 0, 1, 0, 1}) + zeros(12),
        QStringLiteral("QS11CH0") + counts({0, 0, 1, 0, 1}) + zeros(12), QStringLiteral("BS11GE") + counts({1, 0, 0, 0, 0}), re,
        q1a, q1b, QStringLiteral("QS12RK0") + zeros(12) + counts({1, 0, 0, 0, 1}), QStringLiteral("QS11MA0") + counts({1, 1, 0, 0, 1}) + zeros(12),
        QStringLiteral("QS12MA0") + zeros(17), aa};
    EXPECT_EQ(QString::fromLatin1(file(QStringLiteral("SEK2IMP.TXT"))), QString::fromLatin1(crlf(sek2)));
    EXPECT_EQ(re.size(), 40);
    // Seven characters of head and 17 fields of four digits make 75.
    EXPECT_EQ(sek2[4].size(), 75);
    for (const char* name : {"SEK2IMP.TXT", "RELIMP.TXT"})
        EXPECT_EQ(fileMode(path(QStringLiteral("out/") + QLatin1String(name))), 0600) << name;
    // RELIMP repeats the religion record of the other file, with the head RE11 replaced by school
    // code 23 and grade 11.
    EXPECT_EQ(file(QStringLiteral("RELIMP.TXT")),
              crlf({QStringLiteral("HDR.RELIMP.04711"), QStringLiteral("2311") + re.mid(4)}));

    // The order matters here too: split designations come first, then the stage that failed, then
    // the discarded subjects, and the missing stage at the end.
    const QStringList expectedWarnings{
        QStringLiteral("W:Wegen doppelter Bezeichnungen wird die Klasse / der Jahrgang 11a als 11a/1 exportiert. "),
        QStringLiteral("W:Wegen doppelter Bezeichnungen wird die Klasse / der Jahrgang 11a als 11a/2 exportiert. "),
        QStringLiteral("W:Wegen doppelter Bezeichnungen wird die Klasse / der Jahrgang 2018 als 2018/1 exportiert. "),
        QStringLiteral("W:Wegen doppelter Bezeichnungen wird die Klasse / der Jahrgang 2018 als 2018/2 exportiert. "),
        QStringLiteral("E:Der Jahrgang 2017 konnte nicht geöffnet werden. Fehler Fehlerhafte Angabe \"X\" für das Geschlecht."),
        QStringLiteral("W:QS-Daten für ein Fach mit der Kategorie Islam wurden verworfen, da QVZ-Stabil das Fach nicht vorsieht."),
        QStringLiteral("W:BS-Daten für ein Fach mit der Kategorie Chemie wurden verworfen, da QVZ-Stabil das Fach für "
                       "bilingualen Unterricht nicht vorsieht."),
        QStringLiteral("E:Den Dateien fehlen die Daten für die QPhase2.")};
    EXPECT_EQ(warnings(), expectedWarnings);
    EXPECT_EQ(log.last(), expectedWarnings.last());
    EXPECT_TRUE(lsQuestions.isEmpty()); // renamed designations ask nothing
    EXPECT_TRUE(dm->isJahrgOffen());
    EXPECT_EQ(dm->AktJahrgang(), 2016);

    // preview: one item per stage read, the stages in order
    ASSERT_EQ(tree.kinder.size(), 3u);
    EXPECT_EQ(tree.kinder[0]->texte.value(0), QStringLiteral("Schuljahr 2019"));
    EXPECT_EQ(tree.kinder[1]->texte.value(0), QStringLiteral("Schuljahr 2018"));
    EXPECT_EQ(tree.kinder[2]->texte.value(0), QStringLiteral("Schuljahr 2016"));
}

TEST_F(QvzStabilTest, GapYearAnsweredYesAndMissingStages)
{
    J j;
    j.schueler = {pupil("G1", "", 13, "M", "2002-02-02", "ev", "D", 0)};
    makeYearGroup(2020, j);
    // The question comes up while Execute runs, so the answer has to be set before it.
    lsYes = true;
    auto e = exportFor(2020);
    e->Execute();
    EXPECT_EQ(lsQuestions, QStringList{QStringLiteral("Es existiert für das Schuljahr 2019/2020 der 12. Schuljahrgang. Soll dieser "
                                                    "Jahrgang als Lückenschuljahrgang exportiert werden?")});
    // After a yes, an LS83 part with the designation once more stands between the SC head and the
    // counts.
    const QString sc = QStringLiteral("SC12") + QStringLiteral("2020      ") + QStringLiteral("LS83") + QStringLiteral("2020      ") +
                       counts({1, 0, 1}) + zeros(13) + QStringLiteral("GEB") + counts({2002, 1, 0});
    EXPECT_EQ(file(QStringLiteral("SEK2IMP.TXT")), crlf({QStringLiteral("HDR.SEK2IMP.04711.23.2020.1"), sc}));
    // Without an introductory phase there is no religion record, yet the file is still written
    // with its header.
    EXPECT_EQ(file(QStringLiteral("RELIMP.TXT")), crlf({QStringLiteral("HDR.RELIMP.04711")}));
    EXPECT_EQ(warnings(), (QStringList{QStringLiteral("W:Es sind keine Daten für die EPhase (Jahrgang 2021) vorhanden."),
                                       QStringLiteral("W:Es sind keine Daten für die QPhase2 (Jahrgang 2019) vorhanden."),
                                       QStringLiteral("W:Es sind keine Daten für das Abitur (Jahrgang 2018) vorhanden.")}));
    // none open before: the last stage stays open
    EXPECT_TRUE(dm->isJahrgOffen());
    EXPECT_EQ(dm->AktJahrgang(), 2020);
}

TEST_F(QvzStabilTest, UnknownSchoolKindAndNoYearGroupWriteNoFile)
{
    {
        auto e = exportFor(2030, QStringLiteral("none"));
        e->Execute();
        // One warning for each of the four stages, since no year group exists for 2030.
        EXPECT_EQ(warnings().size(), 4);
        EXPECT_TRUE(tree.kinder.empty());
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("none/SEK2IMP.TXT"))));
    }
    makeYearGroup(2016, abitur());
    openYearGroup(2016);
    schulart = saAbendGymnasium;
    auto e = exportFor(2018, QStringLiteral("abend"));
    // A try block instead of EXPECT_THROW, because the message is compared too; ADD_FAILURE runs
    // when Execute returns normally.
    try {
        e->Execute();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& ex) {
        EXPECT_EQ(ex.message(), QStringLiteral("Unbekannte Schulart 8"));
    }
    EXPECT_EQ(tree.kinder.size(), 1u); // the preview was filled first
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("abend/SEK2IMP.TXT"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("abend/RELIMP.TXT"))));
    EXPECT_TRUE(dm->isJahrgOffen());
    EXPECT_EQ(dm->AktJahrgang(), 2016);
}

TEST_F(QvzStabilTest, RefusedCloseEndsBeforeAnyStage)
{
    makeYearGroup(2016, abitur());
    openYearGroup(2016);
    QStringList journal;
    JournalReceiver refusing(QStringLiteral("fenster"), &journal, 2024);
    // The receiver is a local object in a global list, so it must be removed before the test
    // returns. EXPECT_THROW does not leave the function on failure, so the removal below is still
    // reached.
    ApplicationComponents::instance().add(&refusing);
    auto e = exportFor(2018);
    EXPECT_THROW(e->Execute(), Exception);
    ApplicationComponents::instance().remove(&refusing);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(dm->isJahrgOffen());
    EXPECT_EQ(dm->AktJahrgang(), 2016);
}

// The grouped counts equal the count-by-count reference on seeded data.
TEST_F(QvzStabilTest, GroupedCountsEqualLiteralReference)
{
    // The order matches the years 2019 down to 2016 in the loop. Each stage has its own fixed
    // seed, 17 to 20, so a failure can be repeated.
    const TJahrgangsstufe stufen[] = {jgsEPh, jgsQPh1, jgsQPh2, jgsAbi};
    for (int s = 0; s < 4; ++s)
        makeYearGroup(2019 - s, QvzJahrgang::Zufall(60, 17u + unsigned(s), stufen[s]));
    auto grouped = exportFor(2018, QStringLiteral("grouped"));
    grouped->Execute();
    auto literal = exportFor(2018, QStringLiteral("literal"));
    // Switches this export to the count-by-count mode; both runs read the same year groups.
    literal->einzeln = true;
    literal->Execute();
    const QByteArray a = file(QStringLiteral("SEK2IMP.TXT"), QStringLiteral("grouped"));
    // Guards the comparison below, which two missing files would also pass because file() returns
    // an empty array for each.
    EXPECT_GT(a.count('\n'), 20);
    EXPECT_EQ(QString::fromLatin1(a).split(QStringLiteral("\r\n")),
              QString::fromLatin1(file(QStringLiteral("SEK2IMP.TXT"), QStringLiteral("literal"))).split(QStringLiteral("\r\n")));
    EXPECT_EQ(file(QStringLiteral("RELIMP.TXT"), QStringLiteral("grouped")), file(QStringLiteral("RELIMP.TXT"), QStringLiteral("literal")));
    // Grouping has to pay off: the literal run must report more than five times as many
    // statements, so 100 grouped would need at least 501.
    EXPECT_LT(grouped->Anweisungen() * 5, literal->Anweisungen());
}

TEST_F(QvzStabilTest, OnlyAbiturStageAndAnsiDesignations)
{
    makeYearGroup(2016, abitur());
    auto e = exportFor(2018, QStringLiteral("abi"));
    e->Execute();
    EXPECT_EQ(warnings().size(), 3);
    const QList<QByteArray> sek2 = file(QStringLiteral("SEK2IMP.TXT"), QStringLiteral("abi")).split('\n');
    ASSERT_EQ(sek2.size(), 3); // header, AA, nothing after the last line end
    EXPECT_TRUE(sek2[1].startsWith("AA0003000200010001"));
    EXPECT_EQ(file(QStringLiteral("RELIMP.TXT"), QStringLiteral("abi")), QByteArray("HDR.RELIMP.04711\r\n"));

    // The school kind is fetched through the callback, so changing the member is enough and the
    // same export can be asked again.
    struct { int art, code; } codes[] = {{saGymnasium, 23}, {saIGS, 24}, {saKGS_SZ, 28}, {saKGS_JG, 29}};
    for (auto c : codes) {
        schulart = c.art;
        EXPECT_EQ(e->GetSchulgliederung(), c.code) << c.art;
    }
    // Back to the default before the next export, which takes its school kind from the same
    // member.
    schulart = 0;

    // designations in Windows-1252, characters outside it as "?"
    J eph;
    // The first name becomes the bytes E4 and 80 after "11" and is filled with six blanks. The
    // second has a letter that Windows-1252 lacks, so it becomes "11?" with seven. Width is thus
    // counted in characters, not in UTF-8 bytes.
    eph.schueler = {pupil("E1", "11ä€", 13, "W", "", "ev", "D", 0), pupil("E2", "11ł", 13, "M", "", "ev", "D", 0)};
    makeYearGroup(2019, eph);
    log.clear();
    exportFor(2018, QStringLiteral("ansi"))->Execute();
    const QByteArray a = file(QStringLiteral("SEK2IMP.TXT"), QStringLiteral("ansi"));
    EXPECT_TRUE(a.contains(QByteArray("SC1111\xE4\x80      ")));
    EXPECT_TRUE(a.contains(QByteArray("SC1111?       ")));
    // These three bytes are the UTF-8 byte order mark, which has no place in a Windows-1252 file.
    EXPECT_FALSE(a.startsWith("\xEF\xBB\xBF"));
}
