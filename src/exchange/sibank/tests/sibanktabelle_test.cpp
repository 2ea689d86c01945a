// Reading SIBANK pupil tables, the guardian text, the language items and
// the translation tables.
#include "sibankfixture.h"

#include "exchange/sibank/sibankimport.h"
#include "exchange/sibank/sibanktabelle.h"
#include "exchange/sibank/sibankuebersetzung.h"
#include "platform/dataset/memorytable.h"
#include "platform/tables/tablereader.h"
#include "platform/tables/codepage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// GoogleTest builds a fresh fixture object for each test, so the files of one test are never seen
// by the next, and QTemporaryDir removes the directory when the fixture goes. pfad only composes a
// path; the file comes into being through writeSibank or QFile.
class SibankTabelle : public ::testing::Test {
protected:
    QString pfad(const char* name = "S_1970.dbf") const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(SibankTabelle, SkipsDeletedRecordsTrimsAndReadsDates)
{
    SibankZeile a, b, c;
    a.name = QStringLiteral("Müller");
    a.vorname = QStringLiteral("Jürgen");
    a.ident = QStringLiteral("1");
    a.fremdspr = QStringLiteral("11 27");
    // The deleted row sits between two live ones, so skipping it moves ident 3 to index 1; a
    // reader that kept it would fail both the size check and the index checks below.
    b.geloescht = true;
    b.ident = QStringLiteral("2");
    // A null date has to come back as an invalid QDate, not as some default day.
    c.geboren = QDate();
    c.ident = QStringLiteral("3");
    writeSibank(pfad(), {a, b, c});
    const TSibankTabelle t(pfad());
    ASSERT_EQ(t.Saetze().size(), 2u);
    const TSibankSatz& s = t.Saetze()[0];
    EXPECT_EQ(s.Name, QStringLiteral("Müller"));
    EXPECT_EQ(s.Vorname, QStringLiteral("Jürgen"));
    // Row a sets neither class, birth date nor sex, so the values expected here come from the
    // fixture's defaults.
    EXPECT_EQ(s.Klasse, QStringLiteral("10a"));
    EXPECT_EQ(s.Geboren, QDate(2008, 3, 4));
    EXPECT_EQ(s.Fremdspr, QStringLiteral("11 27"));
    EXPECT_EQ(s.Geschlecht, QStringLiteral("w"));
    EXPECT_FALSE(t.Saetze()[1].Geboren.isValid());
    EXPECT_EQ(t.Saetze()[1].Ident, QStringLiteral("3"));
    // The addresses are compared: NachIdent hands out a pointer into Saetze(), not a copy. The
    // ident of the deleted row must not be found at all.
    EXPECT_EQ(t.NachIdent(QStringLiteral("3")), &t.Saetze()[1]);
    EXPECT_EQ(t.NachIdent(QStringLiteral("2")), nullptr);
}

TEST_F(SibankTabelle, DecodesByTheLanguageDriverByte)
{
    // Pairs of language driver byte and expected codepage. The byte 0 falls back to cp850, the
    // same page that byte 2 selects.
    const struct {
        int driver;
        const Codepage* erwartet;
    } faelle[] = {{1, &Codepage::cp437()}, {2, &Codepage::cp850()}, {3, &Codepage::windows1252()}, {0, &Codepage::cp850()}};
    for (const auto& f : faelle) {
        SibankZeile z;
        z.name = QStringLiteral("Weiß-Öztürk");
        z.ort = QStringLiteral("Lüneburg");
        // The same path is rewritten in each turn; the table read in the previous turn has already
        // gone out of scope.
        writeSibank(pfad(), {z}, f.driver);
        EXPECT_EQ(&TSibankTabelle::CodepageVon(pfad()), f.erwartet) << f.driver;
        const TSibankTabelle t(pfad());
        ASSERT_EQ(t.Saetze().size(), 1u);
        EXPECT_EQ(t.Saetze()[0].Name, z.name) << f.driver;
        EXPECT_EQ(t.Saetze()[0].Ort, z.ort) << f.driver;
    }
}

TEST_F(SibankTabelle, AFileThatIsNoDbaseTableGivesAGermanErrorNamingIt)
{
    const QString p = pfad("kaputt.dbf");
    // Three kinds of wrong content: readable text, an empty file, and forty equal bytes, which are
    // neither empty nor text.
    for (const QByteArray& inhalt : {QByteArray("Name;Vorname\nAbel;Anna\n"), QByteArray(), QByteArray(40, '\x03')}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        f.close();
        try {
            TSibankTabelle t(p);
            // Reached when the constructor did not throw. ADD_FAILURE records that without leaving
            // the test, so the remaining contents are still tried.
            ADD_FAILURE() << "no error for " << inhalt.toStdString();
        } catch (const TableReadError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("kaputt.dbf"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("keine dBase-Tabelle"))) << e.message().toStdString();
        }
    }
    // For a missing file just the exception type is checked, not its text.
    EXPECT_THROW(TSibankTabelle(pfad("fehlt.dbf")), TableReadError);
}

TEST_F(SibankTabelle, TheIdentIndexFindsWhatALiteralSearchFinds)
{
    // seeded idents with repeats and empties; the first record of an ident wins
    std::vector<SibankZeile> zeilen(300);
    // A fixed start value and unsigned arithmetic, which wraps modulo 2^32, give the same rows on
    // each run, so a failure can be repeated.
    quint32 x = 4711;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        x = x * 1103515245u + 12345u;
        // 300 rows share 120 possible values, so repeats are certain. Values below 10 become an
        // empty ident, hence "0" to "9" never occur and their lookups must give nullptr.
        const quint32 n = (x >> 16) % 120;
        zeilen[i].ident = n < 10 ? QString() : QString::number(n);
        zeilen[i].name = QStringLiteral("N%1").arg(i);
        zeilen[i].geloescht = (x >> 8) % 17 == 0;
    }
    writeSibank(pfad(), zeilen);
    const TSibankTabelle t(pfad());
    // 0 to 119 are looked up as numbers; 120 to 124 all ask for the empty ident, which must find
    // nothing even where records have an empty ident.
    for (int n = 0; n < 125; ++n) {
        const QString ident = n < 120 ? QString::number(n) : QString();
        const TSibankSatz* literal = nullptr;
        for (const TSibankSatz& s : t.Saetze())
            if (!ident.isEmpty() && s.Ident == ident) {
                literal = &s;
                break;
            }
        // Comparing pointers rather than idents is what proves the order rule: a later record with
        // the same ident would look equal by text but has another address.
        EXPECT_EQ(t.NachIdent(ident), literal) << n;
    }
}

TEST(SibankSatz, GuardianText)
{
    // The W pair is used when its surname is filled: "Eva" without NameW is dropped and leaves
    // "Tom Abel". The M pair is left out when it is empty beside a filled W pair, so no ", "
    // trails. With nothing filled the result is a single blank, not an empty string.
    const struct {
        const char *nameW, *vornameW, *nameM, *vornameM, *erwartet;
    } faelle[] = {{"", "", "Abel", "Tom", "Tom Abel"},
                  {"Berg", "Eva", "", "", "Eva Berg"},
                  {"Berg", "Eva", "Abel", "Tom", "Eva Berg, Tom Abel"},
                  {"", "Eva", "Abel", "Tom", "Tom Abel"},
                  {"", "", "", "", " "}};
    for (const auto& f : faelle) {
        TSibankSatz s;
        s.NameW = QString::fromUtf8(f.nameW);
        s.VornameW = QString::fromUtf8(f.vornameW);
        s.NameM = QString::fromUtf8(f.nameM);
        s.VornameM = QString::fromUtf8(f.vornameM);
        EXPECT_EQ(s.Erziehungsberechtigt(), QString::fromUtf8(f.erwartet)) << f.erwartet;
    }
}

TEST(SibankSprachen, ItemsAreTwoCharactersWithOneSeparatorAndBlanksSkipped)
{
    // After two characters one separator is passed over, whatever it is: blank, comma or
    // semicolon. In "11   27" the first blank is that separator and the two others are skipped
    // before 27 is taken. A short rest such as the 2 in "11 2" is kept as an item.
    const struct {
        const char* text;
        QStringList erwartet;
    } faelle[] = {{"11 27 43", {"11", "27", "43"}}, {"11,27;43", {"11", "27", "43"}},
                  {"11   27", {"11", "27"}}, {"", {}}, {"1", {"1"}}, {"11 2", {"11", "2"}}};
    for (const auto& f : faelle)
        EXPECT_EQ(SibankSprachEintraege(QString::fromUtf8(f.text)), f.erwartet) << f.text;
}

TEST(SibankSprachen, TheLanguageTableIsPresetWithTheYearGroupsSubjects)
{
    TSibankSprachTabelle t;
    // F fills no row: the French row keeps an empty code, and no ninth record is added for it.
    t.Fuellen({QStringLiteral("EN"), QStringLiteral("LA"), QStringLiteral("NL"), QStringLiteral("F")});
    MemoryTable& m = t.Tabelle();
    ASSERT_EQ(m.recordCount(), 8);
    const char* labels[] = {"x1 (Englisch)", "x2 (Französisch)", "x3 (Latein)", "x4 (Russisch)",
                            "x5 (Spanisch)", "x6 (Griechisch)", "x7 (Niederländisch)", "x8 (Italienisch)"};
    const char* codes[] = {"EN", "", "LA", "", "", "", "NL", ""};
    for (int r = 0; r < 8; ++r) {
        // Column 0 holds the language number from 1, column 1 the label, column 2 the code.
        // Kuerzel takes that number, not the row index.
        EXPECT_EQ(m.valueAt(r, 0).toInt(), r + 1);
        EXPECT_EQ(m.valueAt(r, 1).toString(), QString::fromUtf8(labels[r]));
        EXPECT_EQ(m.valueAt(r, 2).toString(), QString::fromUtf8(codes[r]));
        EXPECT_EQ(t.Kuerzel(r + 1), QString::fromUtf8(codes[r]));
    }
    // 0 and 9 lie just outside the range 1 to 8 and give an empty code instead of a bad access.
    EXPECT_EQ(t.Kuerzel(0), QString());
    EXPECT_EQ(t.Kuerzel(9), QString());
}

TEST(SibankUebersetzung, GatheredAndLookedUpWithoutRegardToCase)
{
    // Sized before the pointers are taken, since growing the vector later would leave those in
    // zeiger dangling.
    std::vector<TSibankSatz> saetze(5);
    const char* staaten[] = {"Türkei", "deutschland", "Deutschland", "Italien", ""};
    const char* konfessionen[] = {"ohne", "evangelisch", "EVANGELISCH", "Islam", "freikirchlich"};
    std::vector<const TSibankSatz*> zeiger;
    for (int i = 0; i < 5; ++i) {
        saetze[size_t(i)].Staat = QString::fromUtf8(staaten[i]);
        saetze[size_t(i)].Konfession = QString::fromUtf8(konfessionen[i]);
        zeiger.push_back(&saetze[size_t(i)]);
    }
    TSibankUebersetzung u;
    EXPECT_FALSE(u.Zusammengestellt());
    u.Zusammenstellen(zeiger);
    EXPECT_TRUE(u.Zusammengestellt());
    const auto zeilen = [](MemoryTable& t) {
        QStringList r;
        for (int i = 0; i < t.recordCount(); ++i)
            r << t.valueAt(i, 0).toString() + QLatin1Char('=') + t.valueAt(i, 1).toString();
        return r;
    };
    // The two spellings of Deutschland merge into one row that keeps the first spelling, and the
    // empty state makes no row. Sorting ignores case too, otherwise "Italien" would come before
    // "deutschland". A state without a preset stays in the table with an empty code.
    EXPECT_EQ(zeilen(u.Nationen()), (QStringList{"deutschland=DE", "Italien=", QString::fromUtf8("Türkei=TK")}));
    EXPECT_EQ(zeilen(u.Religionen()), (QStringList{"evangelisch=EV", "freikirchlich=", "Islam=IS", "ohne=OA"}));
    EXPECT_EQ(TSibankUebersetzung::Kuerzel(u.Nationen(), QStringLiteral("DEUTSCHLAND")), QStringLiteral("DE"));
    EXPECT_EQ(TSibankUebersetzung::Kuerzel(u.Nationen(), QStringLiteral("Frankreich")), QString());
    EXPECT_EQ(TSibankUebersetzung::Kuerzel(u.Nationen(), QString()), QString());
    // True because of the row for Italien.
    EXPECT_TRUE(TSibankUebersetzung::HatLeereKuerzel(u.Nationen()));
    // The presets are static and answer for names that were never gathered, such as these three.
    EXPECT_EQ(TSibankUebersetzung::NationVorgabe(QString::fromUtf8("Rußland")), QStringLiteral("RU"));
    EXPECT_EQ(TSibankUebersetzung::ReligionVorgabe(QStringLiteral("sonstig")), QStringLiteral("SO"));
    EXPECT_EQ(TSibankUebersetzung::NationVorgabe(QStringLiteral("Polen")), QStringLiteral("PO"));
}

TEST(SibankAuswahl, ClassTextIsACaseSensitiveSubstringAndMarkedGoesByIdent)
{
    // The text may stand anywhere in the class name, so "10" also takes "110". An empty text takes
    // any class.
    const struct {
        const char* text;
        const char* klasse;
        bool passt;
    } faelle[] = {{"10", "10a", true}, {"10", "110", true}, {"10", "10", true}, {"10", "9b", false},
                  {"", "9b", true},   {"a", "10A", false}, {"A", "10A", true}};
    for (const auto& f : faelle) {
        TSibankAuswahl a;
        a.klassenText = QString::fromUtf8(f.text);
        TSibankSatz s;
        s.Klasse = QString::fromUtf8(f.klasse);
        EXPECT_EQ(a.Passt(s), f.passt) << f.text << " in " << f.klasse;
    }
    // With nurMarkierter set the ident decides: the class stays the same in both checks and only
    // the ident changes the answer.
    TSibankAuswahl m;
    m.nurMarkierter = true;
    m.markierterIdent = QStringLiteral("7");
    TSibankSatz s;
    s.Klasse = QStringLiteral("5c");
    s.Ident = QStringLiteral("7");
    EXPECT_TRUE(m.Passt(s));
    s.Ident = QStringLiteral("8");
    EXPECT_FALSE(m.Passt(s));
}

} // namespace
} // namespace orvik::testing
