// The tabs "besondere Lernleistung", "Semesterzeugnisse" and "Abgangszeugnis",
// and the certificate remarks.

#include "kartei_notenseiten_fixture.h"
#include "platform/dataset/memorytable.h"
#include "ui/kartei/abgangszeugnisseite.h"
#include "ui/kartei/besonderelernleistungseite.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/kartei/semesterzeugnisseseite.h"
#include "ui/kartei/zeugnisbemerkung.h"
#include "ui/kartei/zeugnisbemerkungdlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace orvik::testing {
namespace {

// Each row goes through Aufbereiten with the fixed name Ida Ohm. Names are found in any spelling
// of case, while a pronoun must be written small or with one capital, because that case decides
// how the replacement is written. The sex is read without regard to case, and a value such as "X"
// gives the male forms.
TEST(ZeugnisBemerkung, NamesAnyCaseAndPronounsByCaseAndSex)
{
    struct Fall {
        const char* eintrag;
        const char* geschlecht;
        const char* ergebnis;
    };
    // In the first row "%sein%e" with "W" becomes "ihr" plus the "e" left standing outside the
    // percent signs, so "ihre". "%ER%" is no known pronoun and stays in the text as it is, percent
    // signs included.
    const Fall faelle[] = {
        {"%Er% hat %sein%e Prüfung", "W", "Sie hat ihre Prüfung"},
        {"%Er% hat %sein%e Prüfung", "w", "Sie hat ihre Prüfung"},
        {"%Er% hat %sein%e Prüfung", "M", "Er hat seine Prüfung"},
        {"%er% %ihm% %Ihm% %ihn% %Ihn% %sein% %Sein%", "W", "sie ihr Ihr sie Sie ihr Ihr"},
        {"%er% %ihm% %Ihm% %ihn% %Ihn% %sein% %Sein%", "X", "er ihm Ihm ihn Ihn sein Sein"},
        {"%VorName% %NACHNAME% und %vorname%", "W", "Ida Ohm und Ida"},
        {"%ER% bleibt", "W", "%ER% bleibt"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TZeugnisBemerkung::Aufbereiten(QString::fromUtf8(f.eintrag), QStringLiteral("Ida"), QStringLiteral("Ohm"),
                                                 QLatin1String(f.geschlecht)),
                  QString::fromUtf8(f.ergebnis))
            << f.eintrag << ' ' << f.geschlecht;
}

// The list shows the short "Anzeige" of each record, but Eintrag() hands back the long "Eintrag"
// of the selected row. The placeholders are still in it, so filling them in is left to
// Aufbereiten.
TEST(ZeugnisBemerkungDlg, ListsTheShortFormsAndGivesTheEntry)
{
    MemoryTable t;
    t.addField(QStringLiteral("Eintrag"), QMetaType::QString, 200);
    t.addField(QStringLiteral("Anzeige"), QMetaType::QString, 30);
    t.open();
    t.appendRecord({QStringLiteral("%Er% war Klassensprecher."), QStringLiteral("KS")});
    t.appendRecord({QStringLiteral("%Er% nahm am Austausch teil."), QStringLiteral("AUS")});
    TZeugnisBemerkungDlg dlg(t);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Zeugnisbemerkungen"));
    ASSERT_EQ(dlg.Liste->count(), 2);
    // List rows follow the record order of the table: the second record appended is item 1.
    EXPECT_EQ(dlg.Liste->item(1)->text(), QStringLiteral("AUS"));
    dlg.Liste->setCurrentRow(1);
    EXPECT_EQ(dlg.Eintrag(), QStringLiteral("%Er% nahm am Austausch teil."));
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // QPixmap::save does not create directories, so the folder has to exist before the picture is
    // written.
    QDir().mkpath(dir);
    EXPECT_TRUE(dlg.grab().save(dir + QStringLiteral("/kartei_zeugnisbemerkungen.png"), "PNG"));
}

// Adds nothing to the base class; it only gives these tests a suite name of their own on the same
// fixture.
class Zeugnisseiten : public NotenSeitenTest {};

// Takes one record from ticking the box, through a refused post, to a complete and stored entry.
// The refused post must not lose the edit, since the later steps continue in it.
TEST_F(Zeugnisseiten, SpecialLearningGroupFollowsTheBoxAndAMissingSubjectKeepsTheRowInEdit)
{
    auto* seite = karte->seite<TBesondereLernleistungSeite>();
    ASSERT_TRUE(seite);
    karte->zeige(seite);
    // isVisibleTo asks whether the widget would show if the page did, so the result does not
    // depend on the window really being on screen.
    EXPECT_FALSE(seite->Gruppe->isVisibleTo(seite));
    seite->BesondLL->click();
    EXPECT_TRUE(seite->Gruppe->isVisibleTo(seite));
    // At zpVersKonf only the subject is asked for; the details join it at zpSem1.
    karte->zeitpunkt(zpVersKonf);
    EXPECT_TRUE(seite->BLLFach->isVisibleTo(seite));
    EXPECT_FALSE(seite->Einzelheiten->isVisibleTo(seite));
    karte->zeitpunkt(zpSem1);
    EXPECT_TRUE(seite->Einzelheiten->isVisibleTo(seite));
    screenshot(QStringLiteral("kartei_besondere_lernleistung"));

    // The box is ticked but no subject is entered, so the post throws. The record stays in edit
    // with the tick, and the user can add the subject and post again.
    EXPECT_THROW(dm->SchuelerTable()->post(), Exception);
    EXPECT_TRUE(dm->SchuelerTable()->isEditing());
    seite->BLLFach->setFocus();
    // Typed in small letters, the subject is turned into capitals by the field itself, before
    // anything is posted.
    QTest::keyClicks(seite->BLLFach, QStringLiteral("ge"));
    EXPECT_EQ(seite->BLLFach->text(), QStringLiteral("GE"));
    QTest::keyClicks(seite->BLLKollDatum, QStringLiteral("12.05.2019"));
    QTest::keyClick(seite->BLLKollDatum, Qt::Key_Return);
    seite->BLLKollZeit->setFocus();
    // Only the four digits are typed, without the colon, so they must start at the first position
    // to be read as 09:30.
    seite->BLLKollZeit->setCursorPosition(0);
    QTest::keyClicks(seite->BLLKollZeit, QStringLiteral("0930"));
    QTest::keyClick(seite->BLLKollZeit, Qt::Key_Return);
    dm->SchuelerTable()->post();
    // Date and time come from two fields but end up in the one column BLLKollTermin. CONCAT gives
    // NULL as soon as one part is NULL, so this single comparison covers the tick, the subject and
    // the date with its time.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(BesondLL, BLLFach, ' ', DATE_FORMAT(BLLKollTermin, '%d.%m.%Y %H:%i')) "
                                  "FROM schueler WHERE SchuelerNr='12001'")),
              QStringLiteral("1GE 12.05.2019 09:30"));
    // The next student has no such entry, so the group must follow the record and hide again.
    karte->gehe(QStringLiteral("12002"));
    EXPECT_FALSE(seite->Gruppe->isVisibleTo(seite));
}

// The tab order is checked as one string, then the panels for each half-year, and last a remark is
// typed and stored.
TEST_F(Zeugnisseiten, RemarkPanelsFollowTheHalfYearAndThePreCourse)
{
    QStringList titel;
    for (int i = 0; i < karte->Tabs->count(); ++i)
        titel << karte->Tabs->tabText(i);
    EXPECT_EQ(titel.join(u'|'), QStringLiteral("Semesternoten|Prüfungsfachleistungen|Abiturdaten|besondere Lernleistung|"
                                               "Semesterzeugnisse|Abgangszeugnis|Fachhochschulreife"));
    auto* seite = karte->seite<TSemesterzeugnisseSeite>();
    ASSERT_TRUE(seite);
    karte->zeige(seite);
    struct Fall {
        AktSemester s;
        bool ephase, e2, qphase;
        int qSemester;
    };
    // Columns are the half-year, E phase panel, second E semester, Q phase panel and the number of
    // Q semesters shown. Panels add up as the years go on: as112 shows both E semesters and no Q
    // phase, as132 still shows those and all four Q semesters.
    const Fall faelle[] = {{asVorbereitung, false, false, false, 0}, {as111, true, false, false, 0},
                           {as112, true, true, false, 0},           {as121, true, true, true, 1},
                           {as132, true, true, true, 4}};
    for (const Fall& f : faelle) {
        // The point in time stays at zpSem1, so differences between the cases come from the
        // half-year alone.
        karte->zeitpunkt(zpSem1, f.s);
        EXPECT_EQ(seite->EPhasePanel->isVisibleTo(seite), f.ephase) << f.s;
        EXPECT_EQ(seite->EPhaseSemester[1]->isVisibleTo(seite), f.e2) << f.s;
        EXPECT_EQ(seite->QPhasePanel->isVisibleTo(seite), f.qphase) << f.s;
        int q = 0;
        for (QWidget* w : seite->QPhaseSemester)
            q += w->isVisibleTo(seite) ? 1 : 0;
        EXPECT_EQ(q, f.qSemester) << f.s;
    }
    EXPECT_FALSE(seite->VorkursPanel->isVisibleTo(seite));
    // The page is already open when the value is written, so the panel has to react to the data
    // change and not just to a move between students.
    schreibeSchueler(QStringLiteral("12001"), QStringLiteral("VorkursTeilgenommen"), 1);
    EXPECT_TRUE(seite->VorkursPanel->isVisibleTo(seite));
    screenshot(QStringLiteral("kartei_semesterzeugnisse"));

    QPlainTextEdit* m = seite->memo(QStringLiteral("SemZeugn2Bem"));
    ASSERT_TRUE(m);
    m->setFocus();
    QTest::keyClicks(m, QStringLiteral("versetzt"));
    // The focus is still in the memo here, so the post itself has to pick up the text typed last.
    dm->SchuelerTable()->post();
    EXPECT_EQ(text(QStringLiteral("SELECT SemZeugn2Bem FROM schueler WHERE SchuelerNr='12001'")), QStringLiteral("versetzt"));
}

// Inserts, saves and deletes a row with the navigator's buttons and compares the row count in the
// database after each delete.
TEST_F(Zeugnisseiten, FinishedSubjectsAreEditedThroughTheNavigator)
{
    auto* seite = karte->seite<TAbgangszeugnisSeite>();
    ASSERT_TRUE(seite);
    karte->zeige(seite);
    Dataset* f = dm->dataset(QStringLiteral("AbgeschlFaecherTable"));
    // Taking the number from the detail table itself gives a student who has at least one finished
    // subject.
    const QString nr = text(QStringLiteral("SELECT MIN(SchuelerNr) FROM abgeschlfaecher"));
    karte->gehe(nr);
    const int vorher = number(QStringLiteral("SELECT COUNT(*) FROM abgeschlfaecher WHERE SchuelerNr=?"), {nr});
    EXPECT_EQ(seite->Grid->model()->rowCount(), vorher);
    screenshot(QStringLiteral("kartei_abgangszeugnis"));

    seite->Navigator->knopf(TDatensatzNavigator::Einfuegen)->click();
    ASSERT_TRUE(f->isEditing());
    // SchuelerNr is not set here, yet the query below finds the row under nr, so the new record
    // has to receive it from the student shown.
    f->setValue(QStringLiteral("Fach"), QStringLiteral("MU"));
    f->setValue(QStringLiteral("Von"), 1);
    f->setValue(QStringLiteral("Bis"), 2);
    f->setValue(QStringLiteral("Note"), 11);
    seite->Navigator->knopf(TDatensatzNavigator::Speichern)->click();
    EXPECT_EQ(number(QStringLiteral("SELECT Note FROM abgeschlfaecher WHERE SchuelerNr=? AND Fach='MU'"), {nr}), 11);
    // The delete button works on the current record, so the cursor is put on the new row first.
    f->locate(QStringLiteral("Fach"), QStringLiteral("MU"));
    // Replaces the question to the user. With "no" the count stays at vorher + 1, with "yes" it
    // returns to vorher.
    seite->Navigator->LoeschenBestaetigen = [] { return false; };
    seite->Navigator->knopf(TDatensatzNavigator::Loeschen)->click();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM abgeschlfaecher WHERE SchuelerNr=?"), {nr}), vorher + 1);
    seite->Navigator->LoeschenBestaetigen = [] { return true; };
    seite->Navigator->knopf(TDatensatzNavigator::Loeschen)->click();
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM abgeschlfaecher WHERE SchuelerNr=?"), {nr}), vorher);
}

// Takes two pictures of each page after the same moves, once told of every move and once only
// activated at the end. Something left over from an earlier student would make them differ.
TEST_F(Zeugnisseiten, APageShownAgainAfterMovesShowsWhatItWouldHaveShownFollowingThem)
{
    karte->zeitpunkt(zpFreiwilligeP);
    const QStringList ziele{QStringLiteral("12042"), QStringLiteral("12012")}; // another regulation, a sport exam
    for (TKarteiSeite* s : karte->seiten) {
        karte->zeige(s);
        QList<QImage> bilder;
        for (bool folgen : {true, false}) {
            // Both rounds start from the same student, so they differ only in how the page learns
            // of the moves.
            karte->gehe(QStringLiteral("12001"));
            for (const QString& nr : ziele) {
                if (folgen) {
                    karte->gehe(nr);
                } else {
                    dm->GotoSchueler(nr); // the hidden page hears nothing
                }
            }
            s->SeiteAktiviert();
            // Lets pending layout and paint events run, so that the picture shows the finished
            // page.
            QCoreApplication::processEvents();
            bilder << s->grab().toImage();
        }
        EXPECT_EQ(bilder[0], bilder[1]) << s->Titel().toStdString();
    }
}

} // namespace
} // namespace orvik::testing
