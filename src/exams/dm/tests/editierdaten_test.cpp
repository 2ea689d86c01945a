/*
 * Checks the settings files from both sides: the bytes written are compared with golden files, and
 * the golden files are read back into plans. The two fuelle functions describe the content of
 * those files, so a change there needs matching files. The fixture's schreibe() and lese() run one
 * writer or reader over a scratch file, and PlanZustand makes two plans comparable as text. The
 * remaining cases deal with string forms, plans of another size, damaged files and a writer that
 * is not committed.
 */
#include "exams/dm/editierdatenreader.h"
#include "exams/dm/editierdatenwriter.h"
#include "exams/dm/ppeditierdaten.h"
#include "planbau.h"
#include "planzustand.h"
#include "testsupport/tempfoldertest.h"

#include <QFile>

using namespace orvik;
using namespace orvik::testing;

namespace {

// EXPECT_TRUE does not stop the test, so a file that cannot be opened is reported by name and then
// compared as empty data.
QByteArray golden(const char* name)
{
    QFile f(QStringLiteral(EXAMSDM_GOLDEN_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// 2 days, 3 times, 2 rooms with preferences, pauses, weights and depth
void fuelleAllgemein(TPPlan& p)
{
    // The three preferences cover a positive, a blocked and a negative value.
    p.SetBeguenstigung(1, 2, 1, 50);
    p.SetBeguenstigung(2, 3, 2, Gesperrt);
    p.SetBeguenstigung(1, 1, 2, -300);
    p.AddPause(1, 2);
    p.AddPause(2, 3);
    // Time 12 lies beyond the 3 times of the grid; a pause there must survive writing and reading.
    p.AddPause(2, 12);
    p.refZeitenTag = 2;
    p.BackTrackTiefe = 3;
    p.Wertung_LehrerRaumWechsel = -7;
}

// The names exercise the string forms: plain ASCII, empty, umlaut, euro sign and 300 characters,
// more than a single length byte can count. Persons without a preference add the case of an empty
// list.
void fuelleJahrgang(PlanBau& b)
{
    b.schueler(QStringLiteral("12345"))->SetBeguenstigung(1, 1, 1, -20);
    b.schueler(QString());
    b.lehrer(QStringLiteral("MA"))->SetBeguenstigung(2, 1, 1, Gesperrt);
    b.lehrer(QStringLiteral("ÄB"));
    b.lehrer(QStringLiteral("€"))->SetBeguenstigung(2, 3, 2, 7);
    b.lehrer(QString(300, QLatin1Char('x')));
}

class EditierDatenTest : public TempFolderTest {
protected:
    QByteArray schreibe(const TPPlan& p, bool allgemein)
    {
        {
            // The inner block ends the writer's life before the file is read back.
            TEditierDatenWriter w(path(QStringLiteral("f")));
            allgemein ? TPPEditierDaten::SchreibeAllgemein(p, w) : TPPEditierDaten::SchreibeJahrgang(p, w);
            w.Commit();
        }
        return read(QStringLiteral("f"));
    }
    void lese(TPPlan& p, const QByteArray& daten, bool allgemein)
    {
        write(QStringLiteral("g"), daten);
        TEditierDatenReader r(path(QStringLiteral("g")));
        allgemein ? TPPEditierDaten::LeseAllgemein(p, r) : TPPEditierDaten::LeseJahrgang(p, r);
    }
};

TEST_F(EditierDatenTest, FilesAreWrittenByteForByte)
{
    PlanBau leer(2, 3, 2);
    const QByteArray l = schreibe(*leer.plan, true);
    // 1 byte reference day, 2 for the empty place list, 12 x 4 for the weights and 1 for the depth
    // make 52; the empty pause lists of 2 days add 2 bytes each, 56 in all.
    EXPECT_EQ(l.size(), 52 + 2 * 2);
    EXPECT_EQ(l, golden("allg_leer"));

    PlanBau voll(2, 3, 2);
    fuelleAllgemein(*voll.plan);
    EXPECT_EQ(schreibe(*voll.plan, true), golden("allg_voll"));

    PlanBau jg(2, 3, 2);
    fuelleJahrgang(jg);
    EXPECT_EQ(schreibe(*jg.plan, false), golden("jahrg"));
}

TEST_F(EditierDatenTest, GoldenFilesReadBackIntoTheSameState)
{
    PlanBau quelle(2, 3, 2);
    fuelleAllgemein(*quelle.plan);
    fuelleJahrgang(quelle);
    PlanBau ziel(2, 3, 2);
    // Reading fills only persons the plan already has, so the target gets the same ones first. The
    // order is kept too, because PlanZustand lists persons in list order.
    for (const TPPSchueler* s : quelle.plan->schuelerliste)
        ziel.schueler(s->schuelernr);
    for (const TPPLehrer* l : quelle.plan->lehrerliste)
        ziel.lehrer(l->kuerzel);
    lese(*ziel.plan, golden("allg_voll"), true);
    lese(*ziel.plan, golden("jahrg"), false);
    EXPECT_EQ(PlanZustand(*ziel.plan), PlanZustand(*quelle.plan));
}

TEST_F(EditierDatenTest, StringValuesInTheirFourForms)
{
    struct Fall {
        QString text;
        QByteArray bytes;
    };
    // "Äb" takes 3 bytes in UTF-8 against 4 in UTF-16 and stays UTF-8. "Ä" takes 2 in both and "€"
    // 3 against 2, so these two become UTF-16. The 256 letters are one more than a single length
    // byte can count.
    const Fall faelle[] = {
        {QStringLiteral("12345"), QByteArray("\x06\x05" "12345", 7)},
        {QString(), QByteArray("\x12\x00\x00\x00\x00", 5)},
        {QStringLiteral("Äb"), QByteArray("\x14\x03\x00\x00\x00\xc3\x84" "b", 8)},
        // UTF-8 not shorter than two bytes a character: UTF-16
        {QStringLiteral("Ä"), QByteArray("\x12\x01\x00\x00\x00\xc4\x00", 7)},
        {QStringLiteral("€"), QByteArray("\x12\x01\x00\x00\x00\xac\x20", 7)},
        {QString(256, QLatin1Char('a')), QByteArray("\x0c\x00\x01\x00\x00", 5) + QByteArray(256, 'a')},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.left(10).toStdString());
        EXPECT_EQ(TEditierDatenWriter::StringBytes(f.text), f.bytes);
        write(QStringLiteral("s"), f.bytes);
        TEditierDatenReader r(path(QStringLiteral("s")));
        EXPECT_EQ(r.ReadString(), f.text);
    }
}

TEST_F(EditierDatenTest, ABlockedCellIsStoredAsTheSmallestNumber)
{
    PlanBau b(1, 1, 1);
    b.plan->SetBeguenstigung(1, 1, 1, Gesperrt);
    // mid(1, 9) skips the reference day in byte 0 and covers the whole place list: one byte to
    // open it, three for the cell, four for the number with the lowest byte first, and one to
    // close it.
    EXPECT_EQ(schreibe(*b.plan, true).mid(1, 9), QByteArray("\x01\x01\x01\x01\x00\x00\x00\x80\x00", 9));
}

TEST_F(EditierDatenTest, ReadingAdaptsToThePlanAsBuilt)
{
    // the file of 2 x 3 x 2 read into a smaller plan of 2 x 2 x 1: records outside are dropped
    PlanBau klein(2, 2, 1);
    klein.schueler(QString());  // "12345" has left
    klein.lehrer(QStringLiteral("€"));
    lese(*klein.plan, golden("allg_voll"), true);
    lese(*klein.plan, golden("jahrg"), false);
    EXPECT_EQ(klein.plan->GetBeguenstigung(1, 2, 1), 50);
    EXPECT_EQ(klein.plan->refZeitenTag, 2);
    // The file blocks 2,1,1 for "MA", who is not in this plan. The 0 shows that the skipped list
    // did not end up with the teacher read later.
    EXPECT_EQ(klein.plan->lehrerliste[0]->GetBeguenstigung(2, 1, 1), 0);

    // a reference day beyond the days of the plan becomes 1
    QByteArray tag7 = golden("allg_leer");
    // Byte 0 of the general file is the reference day.
    tag7[0] = 7;
    // The golden file has pause lists for 2 days; three more empty ones of two bytes each bring it
    // to 5, as the reader expects one for each day of the plan.
    tag7.insert(tag7.size(), QByteArray("\x01\x00\x01\x00\x01\x00", 6));  // 5 days
    PlanBau fuenf(5, 1, 1);
    lese(*fuenf.plan, tag7, true);
    EXPECT_EQ(fuenf.plan->refZeitenTag, 1);
}

TEST_F(EditierDatenTest, ATruncatedFileRaisesAndKeepsWhatWasRead)
{
    PlanBau b(2, 3, 2);
    fuelleAllgemein(*b.plan);
    const QByteArray voll = golden("allg_voll");
    // At most 30 bytes are cut, fewer than the 48 of the weights that follow the place list. The
    // preferences are therefore complete in the file and already set when the reader raises.
    for (int schnitt : {1, 10, 30, 3})
    {
        SCOPED_TRACE(schnitt);
        PlanBau ziel(2, 3, 2);
        EXPECT_ANY_THROW(lese(*ziel.plan, voll.left(voll.size() - schnitt), true));
        EXPECT_EQ(ziel.plan->GetBeguenstigung(1, 2, 1), 50);
    }
    // a tag where a list should begin
    PlanBau ziel(2, 3, 2);
    QByteArray falsch = voll;
    // Byte 1, right behind the reference day, opens the place list.
    falsch[1] = 5;
    EXPECT_ANY_THROW(lese(*ziel.plan, falsch, true));
}

TEST_F(EditierDatenTest, AWriterThatIsNotCommittedLeavesTheOldFile)
{
    write(QStringLiteral("f"), "alt");
    {
        // The writer leaves its block without Commit(), which must not touch the existing file.
        TEditierDatenWriter w(path(QStringLiteral("f")));
        w.WriteString(QStringLiteral("neu"));
    }
    EXPECT_EQ(read(QStringLiteral("f")), QByteArray("alt"));
}

} // namespace
