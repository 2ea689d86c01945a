// The foreign-language summary of a pupil element and the picture text.
#include "exchangefixture.h"

#include "exchange/kolvisexport/bildtext.h"
#include "exchange/kolvisexport/kolvisfremdsprache.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

// One enrolment: subject text (null: no "fach"), kind, the art and value of
// "bewertung2" (empty art: none), and the enrolment kind.
struct Bel {
    const char* fach;
    const char* typ;
    // The defaults let a short entry such as {"Englisch", "fstErste"} stand for a compulsory
    // enrolment with the grade 0. The pointer must not be null, because schuelerText reads its
    // first character to see whether it is empty.
    const char* art2 = "baWert";
    int wert2 = 0;
    const char* belegungsart = "baPflicht";
};
struct Jgd {
    int stufe;   // 0: no "jahrgangsstufe"
    std::vector<Bel> belegungen;
};

// Writes the import text for one pupil, with the years and enrolments in the order given, so a
// test can choose the record order freely.
QByteArray schuelerText(const std::vector<Jgd>& jahre)
{
    QByteArray body = "<schueler><person/>";
    // No years at all leaves out the whole list element, while a year without enrolments still
    // writes an empty "belegungen".
    if (!jahre.empty()) {
        body += "<jahrgangsdatenliste>";
        for (const Jgd& j : jahre) {
            body += "<jahrgangsdaten>";
            if (j.stufe)
                body += "<jahrgangsstufe>" + QByteArray::number(j.stufe) + "</jahrgangsstufe>";
            body += "<belegungen>";
            for (const Bel& b : j.belegungen) {
                body += "<belegung>";
                // The code is the subject with a K in front, so "Englisch" gets "KEnglisch" and a
                // test can tell code and text apart.
                if (b.fach)
                    body += QByteArray("<fach kennzahl=\"K") + b.fach + "\">" + b.fach + "</fach>";
                body += QByteArray("<belegungsart>") + b.belegungsart + "</belegungsart>";
                if (*b.art2)
                    body += QByteArray("<bewertung2><art>") + b.art2 + "</art><wert>" + QByteArray::number(b.wert2) +
                            "</wert></bewertung2>";
                body += QByteArray("<fremdsprachentyp>") + b.typ + "</fremdsprachentyp></belegung>";
            }
            body += "</belegungen></jahrgangsdaten>";
        }
        body += "</jahrgangsdatenliste>";
    }
    return kolvisText(body + "</schueler>");
}

// Keeps the parsed document next to the summary made from it. Members are destroyed in reverse
// order, so the list goes before the document.
struct Sprachen {
    ParsedKolvis doc;
    TFremdsprachenListe liste;
};

// Parses the generated text through the import binding and summarises its single pupil. The pair
// is created on the heap, so returning it moves a pointer and leaves the list where it was filled.
std::unique_ptr<Sprachen> generiere(const std::vector<Jgd>& jahre)
{
    auto s = std::make_unique<Sprachen>();
    s->doc = parseKolvis(schuelerText(jahre), KolvisVariant::Import);
    s->liste.GeneriereFSDaten(s->doc.root.Items(0));
    return s;
}

// Returns the years in list order without sorting, so comparing the result also checks how the
// list is ordered.
std::vector<int> stufen(const TKolViSFremdsprache& f)
{
    std::vector<int> out;
    for (const TFremdsprachenBelegung* b : f.Belegungen)
        out.push_back(b->Jahrgang);
    return out;
}

} // namespace

// The records come as 8, 5, 10, 6, 9, 7. The summary must sort them and take the first and last
// year, 5 and 10, as its range.
TEST(KolvisFremdsprachen, EnglishFromFiveToTenInAnyRecordOrder)
{
    const auto s = generiere({{8, {{"Englisch", "fstErste"}}}, {5, {{"Englisch", "fstErste"}}},
                              {10, {{"Englisch", "fstErste"}}}, {6, {{"Englisch", "fstErste"}}},
                              {9, {{"Englisch", "fstErste"}}}, {7, {{"Englisch", "fstErste"}}}});
    ASSERT_EQ(s->liste.Count(), 1);
    const TKolViSFremdsprache& e = *s->liste.First();
    EXPECT_EQ(e.Fach, QStringLiteral("Englisch"));
    EXPECT_EQ(e.Kennzahl, QStringLiteral("KEnglisch"));
    EXPECT_EQ(e.Von, 5);
    EXPECT_EQ(e.Bis, 10);
    EXPECT_EQ(stufen(e), (std::vector<int>{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(e.GetTyp(7), fstErste);
}

// In year 8 "englisch" joins the "Englisch" of year 7, which keeps its first spelling and place.
// Four enrolments thus give three languages, with English covering 7 and 8.
TEST(KolvisFremdsprachen, LanguagesInOrderOfFirstAppearanceAndCaseBlindSubjects)
{
    const auto s = generiere({{7, {{"Französisch", "fstZweite"}, {"Englisch", "fstErste"}}},
                              {8, {{"englisch", "fstErste"}, {"Latein", "fstDritte"}}}});
    ASSERT_EQ(s->liste.Count(), 3);
    EXPECT_EQ(s->liste.GetItem(0)->Fach, QString::fromUtf8("Französisch"));
    EXPECT_EQ(s->liste.GetItem(1)->Fach, QStringLiteral("Englisch"));
    EXPECT_EQ(stufen(*s->liste.GetItem(1)), (std::vector<int>{7, 8}));
    EXPECT_EQ(s->liste.GetItem(2)->Fach, QStringLiteral("Latein"));
}

// Two enrolments of one language in one year must end up as one entry. The later one takes over if
// its grade is at least as large a number as the earlier one, or if neither has a grade.
TEST(KolvisFremdsprachen, TwoEnrolmentsOfOneYear)
{
    struct Fall {
        const char* name;
        Bel erste, zweite;
        // An empty QVariant means no grade, which is not the same as the grade 0: in the fifth
        // case 0 stays and the later enrolment without a grade is dropped.
        QVariant note;
        TBelegungsArt art;
    };
    const Fall faelle[] = {
        {"higher grade wins", {"E", "fstErste", "baWert", 4, "baPflicht"}, {"E", "fstErste", "baWert", 2, "baWahlfrei"}, 4, baPflicht},
        {"higher grade later", {"E", "fstErste", "baWert", 2, "baPflicht"}, {"E", "fstErste", "baWert", 4, "baWahlfrei"}, 4, baWahlfrei},
        {"tie: the later", {"E", "fstErste", "baWert", 3, "baPflicht"}, {"E", "fstErste", "baWert", 3, "baAG"}, 3, baAG},
        {"both without: the later", {"E", "fstErste", "", 0, "baPflicht"}, {"E", "fstErste", "", 0, "baAG"}, QVariant(), baAG},
        {"none never replaces one", {"E", "fstErste", "baWert", 0, "baPflicht"}, {"E", "fstErste", "", 0, "baAG"}, 0, baPflicht},
        {"other art gives no grade", {"E", "fstErste", "baWert", 1, "baPflicht"}, {"E", "fstErste", "baBefreit", 6, "baAG"}, 1, baPflicht},
    };
    for (const Fall& f : faelle) {
        // Both enrolments go into the same record of year 9, in the order of the case, so the
        // position decides the ties.
        const auto s = generiere({{9, {f.erste, f.zweite}}});
        ASSERT_EQ(s->liste.Count(), 1) << f.name;
        const TKolViSFremdsprache& e = *s->liste.First();
        ASSERT_EQ(e.Belegungen.Count(), 1) << f.name;
        EXPECT_EQ(e.GetNote(9), f.note) << f.name;
        EXPECT_EQ(e.GetBelegungsArt(9), f.art) << f.name;
    }
}

// The number beside an art other than "baWert" is ignored: the 5 with "baBefreit" and the 3 with
// "baUnbekannt" give no grade, the 2 with "baWert" does.
TEST(KolvisFremdsprachen, GradeOnlyFromAValueAssessment)
{
    const auto s = generiere({{5, {{"E", "fstErste", "baBefreit", 5}}}, {6, {{"E", "fstErste", "baUnbekannt", 3}}},
                              {7, {{"E", "fstErste", "baWert", 2}}}});
    const TKolViSFremdsprache& e = *s->liste.First();
    EXPECT_TRUE(e.GetNote(5).isNull());
    EXPECT_TRUE(e.GetNote(6).isNull());
    EXPECT_EQ(e.GetNote(7), QVariant(2));
}

// Year 6 lies in the gap between 5 and 7. It has no grade, but type and enrolment kind are
// answered from the last enrolment, that of year 7.
TEST(KolvisFremdsprachen, AnswersForAYearWithoutEnrolment)
{
    const auto s = generiere({{5, {{"E", "fstZweite", "baWert", 2, "baWahlpflicht"}}},
                              {7, {{"E", "fstErste", "baWert", 3, "baWahlfrei"}}}});
    const TKolViSFremdsprache& e = *s->liste.First();
    EXPECT_TRUE(e.GetNote(6).isNull());
    EXPECT_EQ(e.GetTyp(6), fstErste);
    EXPECT_EQ(e.GetBelegungsArt(6), baWahlfrei);
    // The year -1 asks for the last enrolment, so the grade is the 3 of year 7.
    EXPECT_EQ(e.GetNote(-1), QVariant(3));
    // GetBelegung wants an exact year and gives null otherwise, while GetBelegungLast falls back
    // to the last entry.
    EXPECT_EQ(e.GetBelegung(6), nullptr);
    EXPECT_EQ(e.GetBelegungLast(6), e.Belegungen.Last());
    EXPECT_EQ(e.GetTyp(5), fstZweite);

    // With no enrolments there is nothing to fall back on, so fixed defaults are returned instead
    // of failing.
    TKolViSFremdsprache leer;
    EXPECT_EQ(leer.GetTyp(5), fstSonstige);
    EXPECT_EQ(leer.GetBelegungsArt(-1), baPflicht);
    EXPECT_TRUE(leer.GetNote(-1).isNull());
    EXPECT_EQ(leer.Von, 0);
    EXPECT_EQ(leer.Bis, 0);
}

TEST(KolvisFremdsprachen, PassedOverEnrolments)
{
    // not a language, a name the binding cannot read (-1), no subject, no
    // enrolments at all: nothing
    const auto s = generiere({{5, {{"Mathe", "fstNichtZutreffend"}, {"E", "fstVierte"}, {nullptr, "fstErste"}}},
                              {6, {}}});
    EXPECT_EQ(s->liste.Count(), 0);
    EXPECT_EQ(generiere({})->liste.Count(), 0);

    // A record without a year level is still summarised and is filed under year 0. "fstSonstige"
    // counts as a language here, unlike "fstNichtZutreffend" above.
    const auto ohneStufe = generiere({{0, {{"E", "fstSonstige"}}}});
    ASSERT_EQ(ohneStufe->liste.Count(), 1);
    EXPECT_EQ(ohneStufe->liste.First()->Von, 0);
    EXPECT_EQ(ohneStufe->liste.First()->GetTyp(0), fstSonstige);
}

TEST(KolvisFremdsprachen, FindForBelAndTheOwningLists)
{
    const auto s = generiere({{5, {{"Englisch", "fstErste"}}}});
    const TXMLBelegung b = s->doc.root.Items(0).Jahrgangsdatenliste().Items(0).Belegungen().Items(0);
    EXPECT_EQ(s->liste.FindForBel(b), s->liste.First());
    // The second document gives the subject in capitals and without a code, so a match can come
    // only from the text, compared without regard to case. Its other enrolment has no subject and
    // must find nothing.
    const auto anderes = parseKolvis(kolvisText("<schueler><jahrgangsdatenliste><jahrgangsdaten><belegungen>"
                                                "<belegung><fach>ENGLISCH</fach></belegung><belegung/>"
                                                "</belegungen></jahrgangsdaten></jahrgangsdatenliste></schueler>"),
                                     KolvisVariant::Import);
    const TXMLBelegungen bs = anderes.root.Items(0).Jahrgangsdatenliste().Items(0).Belegungen();
    EXPECT_EQ(s->liste.FindForBel(bs.Items(0)), s->liste.First());
    EXPECT_EQ(s->liste.FindForBel(bs.Items(1)), nullptr);

    // Entries are handed over as raw pointers and never deleted here. Once SetItem has replaced a
    // and Remove has taken out c, neither may be dereferenced again.
    TFremdsprachenBelegungenListe l;
    auto* a = new TFremdsprachenBelegung;
    a->Jahrgang = 9;
    l.Add(a);
    auto* c = new TFremdsprachenBelegung;
    c->Jahrgang = 5;
    l.Insert(0, c);
    EXPECT_EQ(l.Find(9), a);
    EXPECT_EQ(l.Find(6), nullptr);
    EXPECT_EQ(l.IndexOf(a), 1);
    // Index 1 held the entry for year 9, so after the replacement that year can no longer be
    // found.
    l.SetItem(1, new TFremdsprachenBelegung);
    EXPECT_EQ(l.Find(9), nullptr);
    // Remove returns the index the entry had, here 0. What stays is the untouched new entry, whose
    // default values are checked next.
    EXPECT_EQ(l.Remove(c), 0);
    EXPECT_EQ(l.Count(), 1);
    EXPECT_EQ(l.First()->Typ, fstNichtZutreffend);
    EXPECT_TRUE(l.First()->Note.isNull());
    EXPECT_EQ(l.First()->Belegungsart, baPflicht);
}

TEST(KolvisBildText, LengthsBitsAndAlphabet)
{
    struct Fall {
        QByteArray bytes;
        const char* text;
    };
    // Arrays containing a zero byte need an explicit length, because the constructor would
    // otherwise stop at that byte.
    const Fall faelle[] = {
        {QByteArray(), ""},
        {QByteArray("\xFF", 1), "/w"},
        {QByteArray("\xFF\x00", 2), "/wA"},
        {QByteArray("Man"), "TWFu"},
        {QByteArray("Ma"), "TWE"},
        {QByteArray("M"), "TQ"},
        {QByteArray("\x00\x10\x83", 3), "ABCD"},
        {QByteArray("\xFB\xFF\xBF", 3), "+/+/"},
    };
    for (const Fall& f : faelle) {
        const QString text = TBildText::Encode(f.bytes);
        EXPECT_EQ(text, QString::fromLatin1(f.text)) << f.bytes.toHex().toStdString();
        // The length is 4n/3 rounded up in whole numbers: 1 byte gives 6/3 = 2 characters, 2 give
        // 10/3 = 3, 3 give 14/3 = 4, and none give 0.
        EXPECT_EQ(text.size(), (f.bytes.size() * 4 + 2) / 3);
        EXPECT_EQ(text, QString::fromLatin1(f.bytes.toBase64(QByteArray::OmitTrailingEquals)));
    }
    // another alphabet of 64 distinct characters, in its order
    QString umgekehrt = TBildText::StandardAlphabet();
    // Reversing sends the character at position i to 63 - i. The three bytes below split into the
    // values 0, 1, 2 and 3, which gave "ABCD" before and now give the last four characters
    // backwards, "/+98".
    std::reverse(umgekehrt.begin(), umgekehrt.end());
    EXPECT_EQ(TBildText::Encode(QByteArray("\x00\x10\x83", 3), umgekehrt), QStringLiteral("/+98"));
    TBildText::SetAlphabet(umgekehrt);
    // One byte FF splits into 63 and 48. In the reversed alphabet these are the standard
    // characters 0 and 15, A and P.
    EXPECT_EQ(TBildText::Encode(QByteArray("\xFF", 1)), QStringLiteral("AP"));
    // An alphabet that is too short and one that repeats a character are both refused, and the one
    // set before must remain in force.
    EXPECT_THROW(TBildText::SetAlphabet(QStringLiteral("ABC")), Exception);
    EXPECT_THROW(TBildText::SetAlphabet(QString(64, QLatin1Char('A'))), Exception);
    EXPECT_EQ(TBildText::Alphabet(), umgekehrt);
    // The alphabet is shared static state. Resetting it to the standard keeps the reversed one
    // from leaking into other tests in the same process.
    TBildText::SetAlphabet(QString());
    EXPECT_EQ(TBildText::Alphabet(), TBildText::StandardAlphabet());
}
