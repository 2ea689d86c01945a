// The pupil import's logic: the pupils' current values and columns, the
// criteria, the translation tables and the version check.
#include "kolvisimport_fixture.h"
#include "testsupport/hostilexml.h"

#include "exchange/kolvisimport/kolvisuebersetzung.h"
#include "exchange/testing/kolvisgenerator.h"
#include "exchangefixture.h"
#include "platform/dataset/memorytable.h"
#include "platform/util/fehlersammler.h"
#include "platform/xml/validatexmlerror.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace orvik::testing {
namespace {

// The check works on the text, not on a number or a range: "1.4" is refused although "1.3" and
// "1.5" pass, "1.50" is refused although it equals 1.5 as a number, and a leading blank is not
// trimmed.
TEST(KolvisImportVersion, AcceptsTheSixVersionsExactly)
{
    for (const char* v : {"0.9", "1.0", "1.1", "1.2", "1.3", "1.5"})
        EXPECT_TRUE(TKolViSImportDokument::VersionAkzeptiert(QString::fromLatin1(v))) << v;
    for (const char* v : {"1.4", "1.6", "", "1.50", " 1.5"})
        EXPECT_FALSE(TKolViSImportDokument::VersionAkzeptiert(QString::fromLatin1(v))) << v;
    // The refused version goes into the message as it stands; lines are parted by a bare \r, which
    // the comparison includes.
    EXPECT_EQ(TKolViSImportDokument::VersionsMeldung(QStringLiteral("1.4")),
              QStringLiteral("Die Version der Import-Datei wird nicht unterstützt (Version 1.4).\r"
                             "Möglicherweise verwenden Sie nicht die aktuelle Version von KolViS."));
}

// Takes a file the fixture wrote, spoils it with an element the format does not know, and expects
// the load to end in EValidateXMLError with the place of the error.
TEST(KolvisImportDatei, AnInvalidFileRaisesWithItsPosition)
{
    KolvisImportDateien d;
    const QString f = d.datei({Schueler{}});
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // The unknown element goes in front of a known one, so the text stays well-formed XML and just
    // the validation can object. If the tag were not in the file, nothing would be replaced and
    // the FAIL below would report it.
    text.replace("<geburtsort>", "<unbekannt>x</unbekannt><geburtsort>");
    // WriteOnly alone truncates a QFile, so no rest of the earlier content stays behind the new
    // text.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    Geladen g;
    try {
        g.laden(f);
        FAIL() << "no error";
    } catch (const EValidateXMLError& e) {
        const QString m = TKolViSImportDokument::ValidierungsMeldung(e);
        EXPECT_TRUE(m.startsWith(QStringLiteral("Beim Einlesen der XML-Datei ist ein Fehler aufgetreten.\rEntweder ist "
                                                "die Datei beschädigt, oder Sie verwenden möglicherweise nicht die "
                                                "aktuelle Version von KolViS.\r\rDatei:\t")));
        for (const char* part : {"\rZeile:\t", "\rSpalte:\t", "\rText:\t", "\rGrund:\t"})
            EXPECT_TRUE(m.contains(QString::fromLatin1(part))) << part;
        // The spoiled element lies below the first line, so a line of 0 or 1 would mean that the
        // position was not taken from the parser.
        EXPECT_GT(e.Line(), 1);
    }
    // The exception must leave the document unloaded, not half filled.
    EXPECT_FALSE(g.dokument.geladen());
}

// Writes three bad contents to the same path in turn. Each must end in EValidateXMLError with its
// own reason at the end of the message, and must leave neither a loaded document nor items behind.
TEST(KolvisImportDatei, HostileFilesAreRefusedBeforeAnythingIsRead)
{
    KolvisImportDateien d;
    const QString f = d.datei({Schueler{}});
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray valid = file.readAll();
    file.close();
    const qsizetype root = valid.indexOf("<kolvis");
    // Greater than 0 rules out both a missing root (-1) and a root at the very start. The document
    // type is inserted at this place, because XML wants it after the declaration and before the
    // root element.
    ASSERT_GT(root, 0);
    const QByteArray bomb = orvik::testing::withEntityInAttribute(valid, "kolvis", 30000);
    QByteArray external = valid;
    external.insert(root, "<!DOCTYPE kolvis SYSTEM \"file:///etc/passwd\">\n");
    struct Case {
        const char* name;
        QByteArray text;   // empty: a sparse file over the size limit
        // The text expected behind "Grund:" at the end of the message.
        const char* grund;
    };
    const Case cases[] = {
        {"entity in an attribute", bomb, "Die Datei enthält eine Dokumenttyp-Deklaration (DTD); solche Dateien werden nicht gelesen."},
        {"external document type", external, "Die Datei enthält eine Dokumenttyp-Deklaration (DTD); solche Dateien werden nicht gelesen."},
        {"over the size limit", {}, "Die Datei ist 201 MB groß; gelesen werden XML-Dateien bis 200 MB."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The oversized case begins with the valid text, so its start gives no reason to refuse
        // it.
        file.write(c.text.isEmpty() ? valid : c.text);
        if (c.text.isEmpty())
            ASSERT_TRUE(file.resize(200 * 1024 * 1024 + 1));
        file.close();
        // A fresh object per case, so that the checks after the catch can't see the state of the
        // case before.
        Geladen g;
        try {
            g.laden(f);
            ADD_FAILURE() << "no error";
        } catch (const EValidateXMLError& e) {
            EXPECT_TRUE(TKolViSImportDokument::ValidierungsMeldung(e).endsWith(
                QStringLiteral("\rGrund:\t") + QString::fromUtf8(c.grund)));
        }
        EXPECT_FALSE(g.dokument.geladen());
        // The items are filled from a loaded document, so a refused file must leave the list
        // empty.
        EXPECT_TRUE(g.items.empty());
    }
}

TEST(KolvisImportDatei, TheTemporaryFileLiesInThePrivateFolder)
{
    // apart from tests running beside this one
    QTemporaryDir laufzeit;
    const QByteArray vorher = qgetenv("XDG_RUNTIME_DIR");
    // Must come before the path is asked for, so that the folder lies below the directory of this
    // test.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit.path()));
    // Declared after laufzeit and so run before it is destroyed: the variable is put back before
    // the directory it names goes away, also when an ASSERT leaves the test early.
    const auto zurueck = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", vorher); });
    const QString f = KolvisImportDateiPfad();
    EXPECT_TRUE(f.endsWith(QStringLiteral("/KolvisSchuelerExport.xml")));
    const QFileInfo dir(QFileInfo(f).absolutePath());
    // The mask keeps just the read and write bits of group and others; the owner's bits do not
    // matter for the result.
    EXPECT_EQ(dir.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);
    QFile w(f);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write("x");
    w.close();
    KolvisImportDateiLoeschen();
    EXPECT_FALSE(QFileInfo::exists(f));
    KolvisImportDateiLoeschen();   // a missing file is no error
}

// The year data, address and contacts the columns take.
TEST(KolvisImportSchueler, ColumnsComeFromTheCurrentYearTheMainAddressAndTheFirstContacts)
{
    Schueler s;
    // Three numbers for two columns: "111" and "222" are expected below, "333" appears in no cell.
    s.telefone = {QStringLiteral("111"), QStringLiteral("222"), QStringLiteral("333")};
    s.emails = {QStringLiteral("a@b.de")};
    s.konfession = QStringLiteral("evangelisch");
    s.konfessionKz = QStringLiteral("1");
    s.staat = QStringLiteral("Deutschland");
    s.staatCode = QStringLiteral("DE");
    s.strasse.clear();
    // Englisch stands here twice, for 9 and for 10, but is listed once. The cell after the
    // languages has one line per language and takes the value of the current level 10: 2 for
    // Englisch, nothing for Latein, which ends at 9. That gives "2\r\n".
    s.sprachen = {{QStringLiteral("Englisch"), QStringLiteral("EN"), 9, fstErste, baPflicht, 3},
                  {QStringLiteral("Englisch"), QStringLiteral("EN"), 10, fstErste, baPflicht, 2},
                  {QStringLiteral("Latein"), QStringLiteral("LA"), 9, fstZweite, baWahlpflicht, 4}};
    s.extra = [](const TXMLSchueler& x) {
        const TXMLAdressen a = x.Person().Adressen();
        const TXMLAdresse erste = a.Add();
        erste.Ort().SetName(QStringLiteral("Alt"));
        erste.Ort().SetPlz(QStringLiteral("1"));
        erste.SetStrasse(QStringLiteral("Erste"));
        const TXMLAdresse haupt = a.Add();
        // The mark decides, not the order: the address added first has none, and its "Erste", "1"
        // and "Alt" must not show up.
        haupt.SetHauptwohnsitz(true);
        haupt.Ort().SetName(QStringLiteral("Neu"));
        haupt.Ort().SetPlz(QStringLiteral("2"));
        haupt.SetStrasse(QStringLiteral("Zweite"));
    };
    KolvisImportDateien d;
    Geladen g;
    g.laden(d.datei({s}));
    ASSERT_EQ(g.items.size(), 1u);
    const TElXSchuelerTreeItem& i = *g.items[0];
    // The position in this list is the column number, so a new or moved column needs its entry at
    // the same place. The date is written day first and without leading zeros.
    const QStringList erwartet{
        "Anna", "Abel", "10a", "4/3/2008", "Celle", "W", "evangelisch", "Deutschland", "Zweite", "2", "Neu", "111", "222",
        "a@b.de", "20080304000017", "Englisch\r\nLatein", "2\r\n", "Sek I", "10", "Normal"};
    // Runs to KolvisSpaltenAnzahl and indexes the list above, which therefore needs at least that
    // many entries; it has 20.
    for (int c = 0; c < KolvisSpaltenAnzahl; ++c)
        EXPECT_EQ(i.text(c), erwartet[c]) << KolvisSpaltenTitel()[c].toStdString();
    EXPECT_EQ(KolvisSpaltenTitel().size(), 20);
    // Sorting uses typed values beside the texts: as text "10/1/2008" would come before
    // "4/3/2008", and level "10" before "9". The languages column has no sort value at all.
    EXPECT_EQ(i.sortWert(ksGeboren).toDate(), QDate(2008, 3, 4));
    EXPECT_EQ(i.sortWert(ksJahrgangsstufe).toInt(), 10);
    EXPECT_TRUE(i.sortWert(ksFremdspr).isNull());
}

// The first entry starts as the candidate, and the others are held against the current candidate
// in file order. An entry replaces it if its end date is later or, failing that, its level is
// higher.
TEST(KolvisImportSchueler, ALaterEndDateOrAHigherYearLevelReplacesTheCandidate)
{
    // klasse is the index in jahre of the entry that must win.
    struct Fall { QList<std::pair<QDate, int>> jahre; int klasse; };
    const QList<Fall> faelle{
        {{{QDate(2020, 7, 1), 9}, {QDate(2021, 7, 1), 8}}, 1},   // later end wins
        {{{QDate(2021, 7, 1), 9}, {QDate(2020, 7, 1), 10}}, 1},  // not later, higher level
        {{{QDate(2021, 7, 1), 10}, {QDate(2020, 7, 1), 9}}, 0},  // neither
        {{{QDate(2021, 7, 1), 9}, {QDate(2020, 7, 1), 10}, {QDate(2019, 7, 1), 8}}, 1},
    };
    for (const Fall& f : faelle) {
        Schueler s;
        // Level 0 keeps the fixture from adding year data of its own, so the entries added below
        // are the whole list.
        s.stufe = 0;
        s.extra = [&](const TXMLSchueler& x) {
            int n = 0;
            for (const auto& [ende, stufe] : f.jahre) {
                const TXMLJahrgangsdaten j = x.Jahrgangsdatenliste().Add();
                // The running number serves as the class name, so the class cell tells which entry
                // was chosen.
                j.SetGruppenbezeichnung(QString::number(n++));
                j.SetJahrgangsstufe(std::uint32_t(stufe));
                j.SetEnddatum(ende);
            }
        };
        KolvisImportDateien d;
        Geladen g;
        g.laden(d.datei({s}));
        EXPECT_EQ(g.items[0]->text(ksKlasse), QString::number(f.klasse));
    }
}

TEST(KolvisImportSchueler, APupilWithoutPersonOrYearDataShowsEmptyCells)
{
    Schueler s;
    s.stufe = 0;
    KolvisImportDateien d;
    Geladen g;
    g.laden(d.datei({s}));
    EXPECT_FALSE(g.items[0]->hatJahrgangsdaten());
    // These four columns draw on the year data and stay empty without it, while the gender still
    // comes from the person.
    for (int c : {ksKlasse, ksJahrgangsstufe, ksStatus, ksSchulgliederung})
        EXPECT_TRUE(g.items[0]->text(c).isEmpty());
    EXPECT_EQ(g.items[0]->text(ksGeschlecht), QStringLiteral("W"));
}

TEST(KolvisImportKriterien, SubstringsWithoutRegardToCase)
{
    KolvisImportDateien d;
    QList<Schueler> liste;
    // Class and level are set apart on purpose: "1B" has level 12 and "20" has level 8, so a
    // criterion that looked at the wrong column would mark other pupils.
    for (const auto& [klasse, stufe] : QList<std::pair<QString, int>>{
             {"10", 10}, {"11", 11}, {"1B", 12}, {"9a", 9}, {"20", 8}}) {
        Schueler s;
        s.klasse = klasse;
        s.stufe = stufe;
        liste << s;
    }
    Geladen g;
    g.laden(d.datei(liste));
    // Gives the classes of the marked pupils in file order, so one string shows both who was hit
    // and who was not.
    auto markiert = [&](const TKolvisKriterien& k) {
        QStringList r;
        for (const auto& i : g.items)
            if (k.erfuellt(*i))
                r << i->text(ksKlasse);
        return r.join(u',');
    };
    EXPECT_EQ(markiert({QStringLiteral("1"), {}, {}, {}}), QStringLiteral("10,11,1B"));
    EXPECT_EQ(markiert({QStringLiteral("b"), {}, {}, {}}), QStringLiteral("1B"));
    EXPECT_EQ(markiert({{}, {}, {QStringLiteral("1")}, {}}), QStringLiteral("10,11,1B"));
    // Active criteria must hold together: "1" in the class fits 10, 11 and 1B, "12" in the level
    // leaves just 1B. Empty criteria do not narrow the result.
    EXPECT_EQ(markiert({QStringLiteral("1"), {}, {QStringLiteral("12")}, {}}), QStringLiteral("1B"));
    EXPECT_EQ(markiert({{}, {}, {}, {QStringLiteral("norm")}}), QStringLiteral("10,11,1B,9a,20"));
    EXPECT_EQ(markiert({}), QString());   // nothing active: no one
}

// Builds the three tables from the pupils first and then completes them by key. The same rows are
// compared before and after, which shows what each step adds.
TEST(KolvisImportUebersetzung, OneRowPerNameWithTheFirstCodeAndCompletionByKey)
{
    MemoryTable nationen;
    nationen.addField(QStringLiteral("Kuerzel"), QMetaType::QString, 2);
    nationen.addField(QStringLiteral("Bez"), QMetaType::QString, 40);
    nationen.addField(QStringLiteral("Schluessel"), QMetaType::Int);
    nationen.open();
    nationen.appendRecord({QStringLiteral("DE"), QStringLiteral("Deutschland"), 0});
    nationen.appendRecord({QStringLiteral("IT"), QStringLiteral("Italien"), 137});
    MemoryTable religionen;
    religionen.addField(QStringLiteral("Kuerzel"), QMetaType::QString, 2);
    religionen.addField(QStringLiteral("Bez"), QMetaType::QString, 40);
    religionen.addField(QStringLiteral("Schluessel"), QMetaType::Int);
    religionen.open();
    religionen.appendRecord({QStringLiteral("EV"), QStringLiteral("evangelisch"), 1});
    MemoryTable faecher;
    faecher.addField(QStringLiteral("Kuerzel"), QMetaType::QString, 2);
    faecher.addField(QStringLiteral("Name"), QMetaType::QString, 40);
    // The subjects have a category where the other two tables have the numeric key, so they can't
    // be matched by key in the same way.
    faecher.addField(QStringLiteral("Kategorie"), QMetaType::Int);
    faecher.open();
    faecher.appendRecord({QStringLiteral("EN"), QStringLiteral("Englisch"), 1});
    faecher.appendRecord({QStringLiteral("DE"), QStringLiteral("Deutsch"), 0});

    // Order of the arguments: nation and its code, religion and its code, language and its code.
    auto pupil = [](const char* staat, const char* code, const char* rel, const char* kz, const char* fach, const char* fkz) {
        Schueler s;
        s.staat = QString::fromUtf8(staat);
        s.staatCode = QString::fromUtf8(code);
        s.konfession = QString::fromUtf8(rel);
        s.konfessionKz = QString::fromUtf8(kz);
        s.sprachen = {{QString::fromUtf8(fach), QString::fromUtf8(fkz), 10}};
        return s;
    };
    KolvisImportDateien d;
    Geladen g;
    // Deutschland comes with DE and then XX, evangelisch with 1 and then 9: the first code stays
    // and no second row appears. "x5" is there as a code that can't be read as a number.
    g.laden(d.datei({pupil("Deutschland", "DE", "evangelisch", "1", "Englisch", "EN"),
                     pupil("Deutschland", "XX", "islamisch", "x5", "Deutsch", "DE"),
                     pupil("Italia", "137", "evangelisch", "9", "Latein", "LA")}));
    TKolViSUebersetzung u;
    // The nations table already fills the short code for Deutschland here; Italia with 137 stays
    // open until the keys are compared.
    u.ErstelleUebersetzungstabellen(g.alle(), &nationen);
    // Writes a row as name|code in the file|own Kuerzel. A null value becomes empty text, so a row
    // ending in "|" has no assignment yet.
    auto zeilen = [](MemoryTable& t) {
        QStringList r;
        for (int i = 0; i < t.recordCount(); ++i)
            r << t.valueAt(i, 0).toString() + u'|' + t.valueAt(i, 1).toString() + u'|' + t.valueAt(i, 2).toString();
        return r.join(u',');
    };
    EXPECT_EQ(zeilen(u.NationUebers()), QStringLiteral("Deutschland|DE|DE,Italia|137|"));
    EXPECT_EQ(zeilen(u.ReligionUebers()), QStringLiteral("evangelisch|1|,islamisch|x5|"));
    EXPECT_EQ(zeilen(u.SprachenUebers()), QStringLiteral("Englisch|EN|,Deutsch|DE|,Latein|LA|"));
    TFehlerSammler fehler;
    // Now the numeric keys count: 137 leads to IT and 1 to EV. Latein stays empty, because the
    // subjects have no such entry.
    u.OrdneKuerzelZu(&nationen, &religionen, &faecher, fehler);
    EXPECT_EQ(zeilen(u.NationUebers()), QStringLiteral("Deutschland|DE|DE,Italia|137|IT"));
    EXPECT_EQ(zeilen(u.ReligionUebers()), QStringLiteral("evangelisch|1|EV,islamisch|x5|"));
    // German is no foreign language
    EXPECT_EQ(zeilen(u.SprachenUebers()), QStringLiteral("Englisch|EN|EN,Deutsch|DE|,Latein|LA|"));
    EXPECT_EQ(fehler.titel, QStringLiteral("Zuordnung von Eigenschaften"));
    EXPECT_EQ(fehler.spalten, (QStringList{"Tabelle", "Quelle", "Ziel", "Fehlermeldung"}));
    // letter codes against the numeric key: the row keeps its Kuerzel
    ASSERT_EQ(fehler.zeilen.size(), 2);
    EXPECT_EQ(fehler.zeilen[0].mid(0, 3), (QStringList{"NationUebers", "Kuerzel", "Kuerzel"}));
    EXPECT_EQ(fehler.zeilen[1].mid(0, 3), (QStringList{"ReligionUebers", "Kuerzel", "Kuerzel"}));
    EXPECT_TRUE(fehler.angezeigt);
    EXPECT_TRUE(TKolViSUebersetzung::HatLeereKuerzel(u.SprachenUebers()));
    EXPECT_EQ(TKolViSUebersetzung::KuerzelZu(u.NationUebers(), QStringLiteral("137")).toString(), QStringLiteral("IT"));
    EXPECT_TRUE(TKolViSUebersetzung::KuerzelZu(u.SprachenUebers(), QStringLiteral("LA")).isNull());
    EXPECT_TRUE(TKolViSUebersetzung::KuerzelZu(u.SprachenUebers(), QStringLiteral("??")).isNull());
}

// The texts and orders of the cached items against the computation from
// the element on each call.
TEST(KolvisImportSchueler, CachedTextsAndSortOrdersEqualTheOnDemandOnes)
{
    XmlDocument doc;
    KolvisGenerator(4711).fill(doc, KolvisGenerator::Shape{120, 2, 4, 6});
    const QByteArray text = doc.saveToBytes();
    // The items hold elements of this parsed document; p is declared before them and so outlives
    // them.
    ParsedKolvis p = parseKolvis(text, KolvisVariant::Import);
    std::vector<std::unique_ptr<TElXSchuelerTreeItem>> items;
    for (int i = 0; i < p.root.Count(); ++i)
        items.push_back(std::make_unique<TElXSchuelerTreeItem>(p.root.Items(i)));
    for (const auto& i : items)
        for (int c = 0; c < KolvisSpaltenAnzahl; ++c) {
            ASSERT_EQ(i->text(c), KolvisSpaltenText(i->Schueler, i->Sprachen, c)) << c;
            // Sort values are compared with the function the sorting uses, so what counts is that
            // they rank as equal.
            ASSERT_EQ(KolvisSortVergleich(i->sortWert(c), KolvisSortWert(i->Schueler, i->Sprachen, c)), 0) << c;
        }
    for (int c = 0; c < KolvisSpaltenAnzahl; ++c) {
        if (!KolvisSpalteSortierbar(c))
            continue;
        // Index lists are sorted instead of the items. Both start in file order and the sort is
        // stable, so pupils with equal values keep that order and the two results can be compared
        // directly.
        std::vector<size_t> a(items.size()), b(items.size());
        std::iota(a.begin(), a.end(), size_t(0));
        b = a;
        std::stable_sort(a.begin(), a.end(), [&](size_t x, size_t y) {
            return KolvisSortVergleich(items[x]->sortWert(c), items[y]->sortWert(c)) < 0;
        });
        std::stable_sort(b.begin(), b.end(), [&](size_t x, size_t y) {
            return KolvisSortVergleich(KolvisSortWert(items[x]->Schueler, items[x]->Sprachen, c),
                                       KolvisSortWert(items[y]->Schueler, items[y]->Sprachen, c)) < 0;
        });
        EXPECT_EQ(a, b) << c;
    }
}

} // namespace
} // namespace orvik::testing
