/*
 * Drives the course import dialog through its widgets and checks what ends up in the kurse table.
 * Each test loads a small semicolon-separated text, assigns columns to target fields, in some
 * cases fills the translation grids, and clicks OK. Afterwards it compares the rows in the
 * database, the list of failed rows and the messages. The dialog sees changes to ctx between two
 * clicks, so one test can run the same dialog several times under different conditions.
 */
#include "tabimport_detail_fixture.h"
#include "login_modal.h"

#include "ui/tabimport/kurseimportdlg.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

using K = TKurseImportDlg;

class TabImportKurse : public TabImportFixture {
protected:
    void SetUp() override
    {
        TabImportFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it has to be checked
        // here before dm and dir are used.
        if (HasFatalFailure())
            return;
        ctx.kursplaner = true;
        ctx.zeitpunkt = 6; // planning of the qualification phase
        dlg = std::make_unique<TKurseImportDlg>(dm.get(), dir.path());
    }
    void TearDown() override
    {
        // The dialog was built on dm and goes before the base fixture takes its own things down.
        dlg.reset();
        TabImportFixture::TearDown();
    }
    int kurse() { return number(QStringLiteral("SELECT COUNT(*) FROM kurse")); }
    QString kurs(const QString& fach, int nummer, const QString& spalten)
    {
        // Column names cannot be bound, so they are put into the text, while subject and number
        // are bound. CONCAT_WS skips NULL values, so a column that can be NULL needs COALESCE, or
        // the result has one part fewer.
        return text(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM kurse WHERE Fach = ? AND Nummer = ?").arg(spalten), {fach, nummer});
    }
    std::unique_ptr<TKurseImportDlg> dlg;
};

TEST_F(TabImportKurse, CodesTargetsAndLevelsFromTheGrid)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Kurs-Kartei importieren"));
    ASSERT_EQ(dlg->ZielListe->count(), K::ZielAnzahl);
    EXPECT_EQ(dlg->ZielListe->item(K::zMaxSchueler12)->text(), QStringLiteral("max. Schüler (12)"));
    EXPECT_EQ(dlg->ZielListe->item(K::zGew4)->text(), QStringLiteral("Gewichtung (Sem. 4)"));
    QStringList labels;
    for (QLabel* l : dlg->findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Übersetzungstabelle &Kursart")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Übersetzungstabelle LK/P3/P4/GK")));
    // Two good rows and three that fail in different ways: M has no number, pl3 has x as its
    // start, and mc4 has a level that the grid does not translate.
    laden(*dlg, "nl1;15;3;1;ja;Fachpraxis\n"
                "ru12;20;4;2;nein;\n"
                "M;20;4;2;;\n"
                "pl3;20;4;x;;\n"
                "mc4;20;4;1;vielleicht;\n");
    zuordnen(*dlg, K::zKuerzel, 1);
    zuordnen(*dlg, K::zMaxSchueler12, 2);
    zuordnen(*dlg, K::zStunden12, 3);
    zuordnen(*dlg, K::zGew1, 4);
    // Column 4 feeds two targets at once, so nl1 gets 1 and ru12 gets 2 both as Gew1 and as
    // Anfang.
    zuordnen(*dlg, K::zAnfang, 4);
    zuordnen(*dlg, K::zLK, 5);
    zuordnen(*dlg, K::zArt, 6);
    // The grid turns the file's words into values the field understands: ja becomes Wahr and is
    // stored as 1, nein becomes Falsch and is stored as 0.
    grid(dlg->KursniveauGrid, 1, QStringLiteral("ja"), QStringLiteral("Wahr"));
    grid(dlg->KursniveauGrid, 2, QStringLiteral("nein"), QStringLiteral("Falsch"));
    grid(dlg->KursartGrid, 1, QStringLiteral("Fachpraxis"), QString::number(kaFachpraxis));
    const int vorher = kurse();
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // Only the two good rows add a course; the count is relative because the fixture's database
    // already holds courses.
    EXPECT_EQ(kurse(), vorher + 2);
    // an empty kind matches the first grid row without an entry: no kind
    const QString spalten = QStringLiteral("Fach, Nummer, MaxSchueler12, Stunden12, Gew1, Anfang, Leistungskurs, COALESCE(Art, '-')");
    // nl1 is split into the upper-case subject NL and the number 1. The last part is Fachpraxis
    // after translation to kaFachpraxis, read back as 2.
    EXPECT_EQ(kurs(QStringLiteral("NL"), 1, spalten), QStringLiteral("NL|1|15|3|1|1|1|2"));
    EXPECT_EQ(kurs(QStringLiteral("RU"), 12, spalten), QStringLiteral("RU|12|20|4|2|2|0|-"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE Fach = 'M' OR (Fach = 'PL' AND Nummer = 3) OR Fach = 'MC'")), 0) << "failed rows leave no course";
    EXPECT_EQ(liste.Operation(), QStringLiteral("Kurskartei-Import"));
    EXPECT_EQ(kopf(), (QStringList{"Kürzel", "Fehlermeldung"}));
    // The failed rows come in file order. For M nothing is left after the subject letters, so the
    // number conversion complains about an empty text.
    const QStringList z = listenZeilen();
    ASSERT_EQ(z.size(), 3) << z.join(u'\n').toStdString();
    EXPECT_EQ(z[0], QStringLiteral("M|'' ist kein gültiger Integerwert"));
    EXPECT_EQ(z[1], QStringLiteral("PL3|'x' ist kein gültiger Wert für das Feld 'Anfang'"));
    EXPECT_EQ(z[2], QStringLiteral("MC4|'vielleicht' ist kein gültiger Wert für das Feld 'Leistungskurs'"));
    // The table held by dm must show the new courses too, not just a fresh query.
    EXPECT_EQ(dm->KurseTable()->recordCount(), kurse());
    bild(*dlg, QStringLiteral("kurse_import.png"));
}

// Clicks OK three times on the same dialog and removes one obstacle each time: first the missing
// number, then the switched-off planner.
TEST_F(TabImportKurse, SubjectAndNumberOrNothingAndPlannerOff)
{
    laden(*dlg, "nl;7\nru;8\n");
    zuordnen(*dlg, K::zFach, 1);
    const int vorher = kurse();
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    EXPECT_EQ(listenZeilen(), (QStringList{"NL|Sie müssen entweder Kurskürzel oder Fach und Kursnummer angeben",
                                           "RU|Sie müssen entweder Kurskürzel oder Fach und Kursnummer angeben"}));
    // With the number assigned, the rows pass the first check and the error list names them by the
    // combined key, NL7 instead of NL.
    zuordnen(*dlg, K::zNummer, 2);
    ctx.kursplaner = false;
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    EXPECT_EQ(listenZeilen(), (QStringList{"NL7|Zum Einfügen neuer Kurse muss der Kursplaner aktiv sein",
                                           "RU8|Zum Einfügen neuer Kurse muss der Kursplaner aktiv sein"}));
    EXPECT_EQ(kurse(), vorher);
    ctx.kursplaner = true;
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    EXPECT_TRUE(listenZeilen().isEmpty()) << listenZeilen().join(u'\n').toStdString();
    // Kuerzel was not assigned, so it is formed from subject and number in lower case: NL and 7
    // give nl7.
    EXPECT_EQ(kurs(QStringLiteral("NL"), 7, QStringLiteral("Kuerzel")), QStringLiteral("nl7"));
    EXPECT_EQ(kurs(QStringLiteral("RU"), 8, QStringLiteral("Kuerzel")), QStringLiteral("ru8"));
}

// Replace: the question, a refused deletion that takes every deletion
// back, then all courses replaced.
TEST_F(TabImportKurse, ReplaceAsksAndARefusedDeletionKeepsEveryCourse)
{
    laden(*dlg, "MA1\nph12\n");
    zuordnen(*dlg, K::zKuerzel, 1);
    dlg->ErsetzenBtn->setChecked(true);
    const int vorher = kurse();
    // The file holds two courses, so replacing can only be told apart from keeping if there were
    // more than two before.
    ASSERT_GT(vorher, 2);
    QString gesehen;
    // The handler has to be registered before the click, because the message box is modal and the
    // click does not return until it is answered.
    OnNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        gesehen = box->text();
        box->button(QMessageBox::No)->click();
    });
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    EXPECT_EQ(gesehen, QStringLiteral("Mit dieser Operation werden alle Kurse gelöscht.\rWollen Sie wirklich fortfahren?"));
    EXPECT_EQ(kurse(), vorher);
    // the settings were saved with the mode and both grids
    grid(dlg->KursartGrid, 1, QStringLiteral("Projekt"), QStringLiteral("1"));
    grid(dlg->KursniveauGrid, 1, QStringLiteral("LK"), QStringLiteral("w"));
    // The grids were filled after the first run, so it is this cancelled run that stores them: the
    // settings are written even when no course is touched.
    OnNextModal([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Cancel)->click(); });
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    {
        TKurseImportDlg zweiter(dm.get(), dir.path());
        // Answers yes in code, so no modal box can hold up the reading of the settings.
        zweiter.setFrage([](QWidget*, const QString&) { return mrYes; });
        zweiter.EinstellungenLesenClick();
        EXPECT_TRUE(zweiter.ErsetzenBtn->isChecked());
        EXPECT_EQ(TGeneralImportDlg::TranslateValue(QStringLiteral("Projekt"), zweiter.KursartGrid), QStringLiteral("1"));
        EXPECT_EQ(TGeneralImportDlg::TranslateValue(QStringLiteral("LK"), zweiter.KursniveauGrid), QStringLiteral("w"));
        EXPECT_EQ(zweiter.mapping(K::zKuerzel), QStringLiteral("Feld1"));
    }
    EXPECT_EQ(kurse(), vorher);

    const QString letzter = text(QStringLiteral("SELECT MAX(Kuerzel) FROM kurse"));
    // A participant in the course with the greatest Kuerzel makes its deletion fail. The courses
    // deleted up to then must return, so the count has to equal vorher again.
    ctx.teilnehmer.insert(letzter, {QStringLiteral("1")});
    OnNextModal([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); });
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Der Kurs kann nicht gelöscht werden, da sich noch Schüler in ihm befinden")});
    EXPECT_EQ(kurse(), vorher) << "the courses deleted before come back";
    EXPECT_EQ(dm->KurseTable()->recordCount(), vorher);
    EXPECT_NE(dlg->result(), QDialog::Accepted);

    // The message of the refused run would otherwise still be in the list and fail the check
    // below.
    errors.clear();
    ctx.teilnehmer.clear();
    OnNextModal([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); });
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Fach, ':', Nummer) ORDER BY Fach) FROM kurse")), QStringLiteral("MA:1,PH:12"));
}

} // namespace
