/*
 * Checks the message boxes behind the exam-plan hooks by answering them from inside their own
 * modal loop. Each box test first arms Beantworte with a button and then makes the call that opens
 * the box; the handler copies what the box shows into a Box, saves a screenshot and clicks, so the
 * call returns and the copy can be compared. The last test opens no box and looks up menu entries
 * after their registration.
 */
#include "app/menuopeners.h"
#include "app/ppdmhooks.h"
#include "ui/main/hauptmenueoeffner.h"

#include "modal.h"
#include "ppdm_fixture.h"
#include "screenshot.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

using namespace orvik;
using namespace orvik::testing;

namespace {

// What a box showed, then the button pressed.
struct Box {
    QString titel, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList knoepfe;
    QMessageBox::StandardButton vorgabe = QMessageBox::NoButton;
    bool oben = false;
};

// Must be called before the code that opens the box, because that code does not return until the
// box is closed. The handler keeps a reference to box, so the caller's Box has to live until then.
void Beantworte(Box& box, QMessageBox::StandardButton knopf, const QString& bild)
{
    orvik::test::WhenModal([&box, knopf, bild](QWidget* w) {
        auto* m = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(m, nullptr);
        box.titel = m->windowTitle();
        box.text = m->text();
        box.icon = m->icon();
        for (QAbstractButton* b : m->buttons())
            box.knoepfe << b->text().remove(QLatin1Char('&'));
        // Sorting makes the list independent of the button order, which Qt varies with the
        // platform's style.
        box.knoepfe.sort();
        box.vorgabe = m->standardButton(m->defaultButton());
        box.oben = m->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(orvik::test::SaveScreenshot(m, bild).isEmpty());
        // The click comes last because it closes the box; everything has to be read before it.
        m->button(knopf)->click();
    });
}

using PPlanBoxTest = PPDMTest;

TEST_F(PPlanBoxTest, TheTestOfTheStoredPlanShowsItsVerdict)
{
    struct Fall {
        const char* vorher;
        QString text;
        QMessageBox::Icon icon;
        QString bild;
    };
    // The cases build on each other: the second still has Zugelassen = 1 from the first, and
    // clearing one TagZeitRaum turns the verdict from Information to Critical.
    const Fall faelle[] = {
        {"UPDATE schueler SET Zugelassen = 1", QStringLiteral("Der Prüfungsplan ist vollständig und kollisionsfrei"),
         QMessageBox::Information, QStringLiteral("pplan_vollstaendig")},
        {"UPDATE pkurse SET TagZeitRaum = NULL WHERE SchuelerNr = '12010' AND Kennung = 10",
         QStringLiteral("Es wurde nicht für jede Prüfung ein Prüfungsplatz bestimmt"), QMessageBox::Critical,
         QStringLiteral("pplan_unvollstaendig")},
    };
    for (const Fall& f : faelle) {
        sql(QString::fromLatin1(f.vorher));
        Box box;
        Beantworte(box, QMessageBox::Ok, f.bild);
        PPlanUeberpruefen(umgebung(zpAngesetzteP), ptP4);
        EXPECT_EQ(box.text, f.text);
        EXPECT_EQ(box.icon, f.icon);
        EXPECT_FALSE(QApplication::overrideCursor()) << "the hourglass is gone";
    }
}

TEST_F(PPlanBoxTest, TheQuestionsOfTheModule)
{
    const TPPDMHooks h = PPDMFensterHooks();
    Box frage;
    Beantworte(frage, QMessageBox::Yes, QStringLiteral("pplan_einlesen"));
    EXPECT_TRUE(h.frage(QStringLiteral("Es existieren gespeicherte Planungsdaten."),
                        QStringLiteral("Möchten Sie die Schüler- und Lehrer-Begünstigungen einlesen?")));
    EXPECT_EQ(frage.titel, QStringLiteral("Es existieren gespeicherte Planungsdaten."));
    EXPECT_EQ(frage.icon, QMessageBox::Question);
    EXPECT_EQ(frage.knoepfe.size(), 2);
    EXPECT_TRUE(frage.oben);

    struct Fall {
        QMessageBox::StandardButton knopf;
        bool verlassen;
    };
    for (const Fall& f : {Fall{QMessageBox::Yes, true}, Fall{QMessageBox::No, false}, Fall{QMessageBox::Cancel, false}}) {
        // A new Box for each pass, since Beantworte appends to knoepfe: a reused one would hold 6
        // captions after the second pass instead of 3.
        Box box;
        Beantworte(box, f.knopf, QStringLiteral("pplan_verlassen"));
        EXPECT_EQ(h.jaNeinAbbrechen(QStringLiteral("Beim Zurückspielen der Prüfungsplan-Daten sind Fehler aufgetreten.")),
                  f.verlassen);
        EXPECT_EQ(box.knoepfe.size(), 3);
        EXPECT_EQ(box.vorgabe, QMessageBox::No) << "the second button is the default";
    }
    ASSERT_NE(h.fehlerliste, nullptr);
}

TEST(PPlanMenue, BothEntriesOfTheTestHaveTheirCommand)
{
    TMenuOpeners::Registriere();
    for (const char* name : {"PPUeberpruefenItemP4", "aktPlanberprfen1", "PPUeberpruefenItemZusatz"}) {
        const TMenueOeffner* o = THauptmenueOeffner::FuerEintrag(QString::fromLatin1(name));
        // Ends the test at a missing entry, as the next line dereferences the pointer.
        ASSERT_NE(o, nullptr) << name;
        EXPECT_TRUE(o->befehl) << name;
    }
}

} // namespace
