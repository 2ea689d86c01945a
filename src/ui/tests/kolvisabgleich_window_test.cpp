// The window "KolViS Datenabgleich" on the example year group beside a
// KolViS database, through its widgets, and the main window's timer.
#include "infodm_fixture.h"
#include "kolvisabgleich_fixture.h"

#include "ui/kolvisabgleich/formkolvisabgleich.h"
#include "ui/kolvisabgleich/vertikalgrid.h"
#include "ui/main/kopfform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace orvik::testing {
namespace {

// Two different guids for linking. A pupil and a KolViS person that carry the same one belong
// together.
const QString GA = QStringLiteral("aaaaaaaa-0000-0000-0000-000000000001");
const QString GB = QStringLiteral("bbbbbbbb-0000-0000-0000-000000000002");

// Builds pupils and KolViS persons in two databases, opens the comparison window on them and works
// it through its buttons. Rows have to be inserted before zeigen(), which opens the queries; later
// changes need a refresh of both. The window gets the timer of the fixture, which zeigen() stops,
// so a running timer afterwards means that the window has closed and started it. Closing is
// queued, so ereignisse() must run before a test can see that the window is gone.
class KolvisAbgleichFenster : public KolvisAbgleichTest {
protected:
    void SetUp() override
    {
        KolvisAbgleichTest::SetUp();
        // A failed ASSERT in the base set-up only leaves that function, so it has to be asked for
        // here before the databases are used.
        if (HasFatalFailure())
            return;
        kolvisAnlegen();
        jahrgangOhneTreffer();
        // 300000 ms are the 5 minutes named on the check box. That is long enough for the timer
        // not to fire during a test, which looks only at whether it is running.
        timer.setInterval(300000);
    }
    void TearDown() override
    {
        // The window works on dm and so goes before the base class clears up. If it has already
        // freed itself the QPointer is null, and the delete does nothing.
        delete fenster.data();
        KolvisAbgleichTest::TearDown();
    }
    TFormKolvisAbgleich* zeigen()
    {
        oeffnen();
        EXPECT_TRUE(dm->DiffDataSevranoQuery()->isActive()) << ctx.warnungen.join(u'\n').toStdString();
        // Stopped so that isActive() later tells whether closing the window has started it again.
        timer.stop();
        fenster = TFormBase::Create<TFormKolvisAbgleich>(*dm, &timer);
        fenster->Show();
        // Lets the window take in what showing it has queued. Where nothing differs this includes
        // its own closing, so callers that go on with the window check the returned pointer.
        QCoreApplication::processEvents();
        return fenster;
    }
    // Runs the queued close and frees the window.
    void ereignisse()
    {
        QCoreApplication::processEvents();
        // Outside a running event loop processEvents() leaves deferred deletions waiting, so they
        // are sent explicitly. Only then does the QPointer fenster turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The grid stands upright, with one row for each field and the values in column 0. ZeileVon()
    // finds the row by field name, and the field must exist because the item is used unchecked.
    QString zelle(TVertikalGrid* g, const QString& feld) { return g->item(g->ZeileVon(feld), 0)->text(); }
    QString db(const QString& spalte, const QString& nr)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the
        // number is bound. COALESCE makes a NULL visible as '<null>', apart from an empty string.
        return text(QStringLiteral("SELECT COALESCE(%1, '<null>') FROM schueler WHERE SchuelerNr = ?").arg(spalte), {nr});
    }
    void screenshot(const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        // Creates the directory if needed and also succeeds when it is already there.
        QDir().mkpath(dir);
        EXPECT_TRUE(fenster->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }

    RecordingMessages meldungen; // installed while it lives
    QTimer timer;
    // Turns null by itself when the window is destroyed, which is how the tests see that it has
    // gone.
    QPointer<TFormKolvisAbgleich> fenster;
};

TEST_F(KolvisAbgleichFenster, ShowsTheDifferencesInRedAndTakesTheKolvisValuesOver)
{
    // A: linked, the street differs by one letter; B: KolViS has no e-mail
    kolvisSchueler(801, QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"), QStringLiteral("Celle"),
                   QStringLiteral("Weg 1"), GA, {}, {QStringLiteral("0511 1")});
    // "Weh 1" against "Weg 1" is the only difference meant for this pupil; the other compared
    // fields agree and must stay unmarked.
    jahrgangSchueler(QStringLiteral("12001"), QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"),
                     QStringLiteral("Celle"), QStringLiteral("Weh 1"), GA, {}, QStringLiteral("0511 1"));
    kolvisSchueler(802, QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2008-03-04"), QStringLiteral("Peine"),
                   QStringLiteral("Weg 2"), GB);
    jahrgangSchueler(QStringLiteral("12002"), QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2008-03-04"),
                     QStringLiteral("Peine"), QStringLiteral("Weg 2"), GB, {}, {}, {}, QStringLiteral("bea@example.org"));
    TFormKolvisAbgleich* w = zeigen();
    ASSERT_TRUE(w);
    EXPECT_EQ(TFormKolvisAbgleich::Instance(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KolViS Datenabgleich"));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->gridSevrano->horizontalHeaderItem(0)->text(), QStringLiteral("Sevrano"));
    EXPECT_EQ(w->gridKolvis->horizontalHeaderItem(0)->text(), QStringLiteral("KolViS"));
    QStringList captions;
    for (int r = 0; r < w->gridKolvis->rowCount(); ++r)
        captions << w->gridKolvis->verticalHeaderItem(r)->text();
    // These are captions, not the field names that zelle() and Markiert() take. The mobile number,
    // for example, is captioned "Telefon2" but asked for as TelefonMobil.
    EXPECT_EQ(captions, (QStringList{"Vorname", "Nachname", "Geburtsdatum", "Geburtsort", "Geschlecht", "Strasse", "PLZ",
                                     "Wohnort", "Telefon", "Telefon2", "E-Mail", "SchuelerNr", "SibankIdent",
                                     "Eindeutige ID", "Letzte Änderung"}));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblOben"))->text(),
              QStringLiteral("Gleichen Sie die Daten zwischen KolViS und Sevrano ab. "));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblUnten"))->text(),
              QStringLiteral("Das Fenster kann manuell über \"Schülerdaten -> KolViS Schülerdatenabgleich\" aufgerufen werden."));
    EXPECT_EQ(w->chkAutoKolvisAbgleich->text(), QStringLiteral("Automatische Prüfung der Daten alle 5 Minuten"));
    EXPECT_TRUE(w->chkAutoKolvisAbgleich->isChecked());
    EXPECT_FALSE(w->btnAlleVerbinden->isVisible());

    // ordered by Nachname: A first, beside its KolViS person, the street red
    EXPECT_EQ(zelle(w->gridSevrano, QStringLiteral("SchuelerNr")), QStringLiteral("12001"));
    EXPECT_EQ(zelle(w->gridKolvis, QStringLiteral("SchuelerNr")), QStringLiteral("801"));
    EXPECT_EQ(zelle(w->gridSevrano, QStringLiteral("Strasse")), QStringLiteral("Weh 1"));
    EXPECT_EQ(zelle(w->gridKolvis, QStringLiteral("Strasse")), QStringLiteral("Weg 1"));
    EXPECT_TRUE(w->gridSevrano->Markiert(QStringLiteral("Strasse")));
    EXPECT_EQ(w->gridSevrano->item(w->gridSevrano->ZeileVon(QStringLiteral("Strasse")), 0)->foreground().color(),
              QColor(Qt::red));
    // one number not beginning "01": Telefon only
    EXPECT_EQ(zelle(w->gridKolvis, QStringLiteral("Telefon")), QStringLiteral("0511 1"));
    EXPECT_EQ(zelle(w->gridKolvis, QStringLiteral("TelefonMobil")), QString());
    for (const char* f : {"Vorname", "Nachname", "Geburtsdatum", "Geburtsort", "Geschlecht", "Telefon", "EMail"})
        EXPECT_FALSE(w->gridSevrano->Markiert(QString::fromLatin1(f))) << f;
    // With a single partner there is nothing to choose, so the navigator and the warning stay
    // hidden.
    EXPECT_FALSE(w->navKolvis->isVisible());
    EXPECT_FALSE(w->lblInfo->isVisible());
    EXPECT_EQ(w->btnConnectSchueler->text(), QStringLiteral("<- Datensatz abgleichen"));
    EXPECT_TRUE(w->btnConnectSchueler->isEnabled());
    screenshot(QStringLiteral("kolvisabgleich_rot"));

    // A takes the KolViS street over and drops out; B comes next
    w->btnConnectSchueler->click();
    EXPECT_EQ(db(QStringLiteral("Strasse"), QStringLiteral("12001")), QStringLiteral("Weg 1"));
    // The take-over writes more than the marked field: ZeugnisVorname gets the first name as well.
    EXPECT_EQ(db(QStringLiteral("ZeugnisVorname"), QStringLiteral("12001")), QStringLiteral("Anna"));
    // One of two rows is left. The list was read again after the take-over, and 12001 no longer
    // differs.
    EXPECT_EQ(dm->DiffDataSevranoQuery()->recordCount(), 1);
    EXPECT_EQ(zelle(w->gridSevrano, QStringLiteral("SchuelerNr")), QStringLiteral("12002"));
    EXPECT_TRUE(w->gridSevrano->Markiert(QStringLiteral("EMail")));

    // the empty KolViS e-mail keeps the pupil's: B stays listed, the window open
    w->btnConnectSchueler->click();
    EXPECT_EQ(db(QStringLiteral("EMail"), QStringLiteral("12002")), QStringLiteral("bea@example.org"));
    EXPECT_EQ(dm->DiffDataSevranoQuery()->recordCount(), 1);
    // Runs anything queued, so that a close wrongly requested by the last click would take effect
    // before the window is checked.
    ereignisse();
    EXPECT_TRUE(fenster);
    EXPECT_TRUE(meldungen.texts.isEmpty()) << meldungen.texts.join(u'\n').toStdString();

    // once nothing is left: the message, the window closes, the timer runs again
    exec(QStringLiteral("UPDATE schueler SET EMail = NULL WHERE SchuelerNr = '12002'"));
    // The third argument sends this statement to the KolViS database; without it exec() works on
    // the year group.
    exec(QStringLiteral("UPDATE person SET Nachname = 'Borke' WHERE id = 802"), {}, ctx.kolvisDb);
    // Both changes went past the queries, so each has to be read again before the window can mark
    // the new difference.
    dm->DiffDataKolvisQuery()->refresh();
    dm->DiffDataSevranoQuery()->refresh();
    EXPECT_TRUE(w->gridSevrano->Markiert(QStringLiteral("Nachname")));
    w->btnConnectSchueler->click();
    EXPECT_EQ(db(QStringLiteral("Nachname"), QStringLiteral("12002")), QStringLiteral("Borke"));
    EXPECT_EQ(meldungen.texts, QStringList{QStringLiteral("Alle Daten wurden abgeglichen. ")});
    ereignisse();
    EXPECT_FALSE(fenster);
    EXPECT_EQ(TFormKolvisAbgleich::Instance(), nullptr);
    EXPECT_TRUE(timer.isActive());
}

TEST_F(KolvisAbgleichFenster, LinksByGuidFirstAndOffersSeveralCandidatesWithTheNavigator)
{
    // the unique twin by birth data and names gets its guid before the list
    kolvisSchueler(811, QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"), QStringLiteral("Celle"),
                   QStringLiteral("Weg 1"), GA);
    // The pupil has no guid, but names, birth date and birthplace fit person 811 alone. The
    // different street keeps the row in the list after the link is made.
    jahrgangSchueler(QStringLiteral("12001"), QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"),
                     QStringLiteral("Celle"), QStringLiteral("Anderer Weg"), {});
    // two persons born with 12002 on the same day at the same place: no guid
    kolvisSchueler(812, QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2008-03-04"), QStringLiteral("Peine"),
                   QStringLiteral("Weg 2"), GB);
    // Differs from 812 in street and guid only. The street "Weg 9" is also that of pupil 12002,
    // which lets the marks tell the two candidates apart.
    kolvisSchueler(813, QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2008-03-04"), QStringLiteral("Peine"),
                   QStringLiteral("Weg 9"), QStringLiteral("cccccccc-0000-0000-0000-000000000003"));
    jahrgangSchueler(QStringLiteral("12002"), QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2008-03-04"),
                     QStringLiteral("Peine"), QStringLiteral("Weg 9"), {}, {}, QStringLiteral("4711"));
    TFormKolvisAbgleich* w = zeigen();
    ASSERT_TRUE(w);
    EXPECT_EQ(db(QStringLiteral("guid"), QStringLiteral("12001")), GA);
    // Two persons fit equally well, so no guid is chosen for the pupil and the column stays NULL.
    EXPECT_EQ(db(QStringLiteral("guid"), QStringLiteral("12002")), QStringLiteral("<null>"));
    EXPECT_EQ(zelle(w->gridSevrano, QStringLiteral("guid")), GA);
    EXPECT_EQ(w->btnConnectSchueler->text(), QStringLiteral("<- Datensatz abgleichen"));

    // Moving the Sevrano query is enough; the window follows its current row.
    dm->DiffDataSevranoQuery()->next();
    EXPECT_EQ(zelle(w->gridSevrano, QStringLiteral("SchuelerNr")), QStringLiteral("12002"));
    EXPECT_TRUE(w->navKolvis->isVisible());
    EXPECT_TRUE(w->lblInfo->isVisible());
    EXPECT_EQ(w->lblInfo->text(), QStringLiteral("Achtung: Es wurden mehrere Datensätze gefunden!\r\nBitte weisen Sie den "
                                                 "passenden Schüler-Datensatz zu."));
    EXPECT_EQ(zelle(w->gridKolvis, QStringLiteral("SchuelerNr")), QStringLiteral("812"));
    // With several candidates the caption also announces the linking, because the click settles
    // which person belongs to the pupil.
    EXPECT_EQ(w->btnConnectSchueler->text(), QStringLiteral("<- Datensatz verbinden und abgleichen"));
    EXPECT_TRUE(w->gridSevrano->Markiert(QStringLiteral("Strasse")));
    // the marks follow the KolViS row the navigator shows
    w->navNext->click();
    EXPECT_EQ(zelle(w->gridKolvis, QStringLiteral("SchuelerNr")), QStringLiteral("813"));
    // 813 has the same street as the pupil, so the mark set beside 812 has to disappear although
    // the pupil's row has not changed.
    EXPECT_FALSE(w->gridSevrano->Markiert(QStringLiteral("Strasse")));
    EXPECT_TRUE(w->btnConnectSchueler->isEnabled());
    screenshot(QStringLiteral("kolvisabgleich_mehrere"));
    // taken over from the row shown: linked to 813
    w->btnConnectSchueler->click();
    // This is the guid of 813. Had the first candidate been used instead of the one shown, it
    // would be GB.
    EXPECT_EQ(db(QStringLiteral("guid"), QStringLiteral("12002")), QStringLiteral("cccccccc-0000-0000-0000-000000000003"));
}

TEST_F(KolvisAbgleichFenster, PartnerLinkIsChosenAfreshForEveryRow)
{
    // 12001 by birth data; 12002 without guid by ident; 12003 with a guid of
    // nobody by ident: B, whose guid differs, so nothing may be taken over
    kolvisSchueler(821, QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"), QStringLiteral("Celle"),
                   QStringLiteral("Weg 1"), {});
    // "Anne" against "Anna" keeps the pupil from being given a link by names; birth date and place
    // still find the person.
    jahrgangSchueler(QStringLiteral("12001"), QStringLiteral("Anne"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"),
                     QStringLiteral("Celle"), QStringLiteral("Weg 1"), {});
    kolvisPerson(822, QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2007-07-07"), QStringLiteral("Goslar"),
                 {}, QStringLiteral("11112222333344"));
    // The address is added separately, because a person without one does not count as a partner,
    // as the next test shows with 843.
    kolvisAdresse(822, QStringLiteral("Weg 2"));
    // Birth date and place both differ from person 822, so only the shared ident can lead to it.
    jahrgangSchueler(QStringLiteral("12002"), QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("1991-01-01"),
                     QStringLiteral("Celle"), QStringLiteral("Weg 2"), {}, {}, {}, {}, {}, QStringLiteral("11112222333344"));
    kolvisPerson(823, QStringLiteral("Cleo"), QStringLiteral("Cram"), QStringLiteral("2006-06-06"), QStringLiteral("Hameln"),
                 GB, QStringLiteral("55556666777788"));
    kolvisAdresse(823, QStringLiteral("Weg 3"));
    // GA belongs to no person in this test and 823 carries GB. The ident still brings 823 up for
    // display, but the contradicting guids have to block the take-over.
    jahrgangSchueler(QStringLiteral("12003"), QStringLiteral("Cleo"), QStringLiteral("Cram"), QStringLiteral("1992-01-01"),
                     QStringLiteral("Celle"), QStringLiteral("Weg 3"), GA, {}, {}, {}, {}, QStringLiteral("55556666777788"));
    TFormKolvisAbgleich* w = zeigen();
    ASSERT_TRUE(w);
    struct Fall {
        const char* nr;
        const char* partner;
        bool knopf;
        // Null means the caption is not checked, as for 12003, whose button is disabled.
        const char* caption;
    };
    const Fall faelle[] = {
        {"12001", "821", true, "<- Datensatz abgleichen"},
        {"12002", "822", true, "<- Datensatz abgleichen"},
        {"12003", "823", false, nullptr},
    };
    SqlDataset* sevrano = dm->DiffDataSevranoQuery();
    sevrano->first();
    // The cases stand in the order of the list, sorted by surname: Abel, Bork, Cram. Each step
    // must choose the kind of link anew and not keep the one of the row before.
    for (const Fall& f : faelle) {
        EXPECT_EQ(zelle(w->gridSevrano, QStringLiteral("SchuelerNr")), QString::fromLatin1(f.nr));
        EXPECT_EQ(zelle(w->gridKolvis, QStringLiteral("SchuelerNr")), QString::fromLatin1(f.partner)) << f.nr;
        EXPECT_EQ(w->btnConnectSchueler->isEnabled(), f.knopf) << f.nr;
        if (f.caption) {
            EXPECT_EQ(w->btnConnectSchueler->text(), QString::fromUtf8(f.caption)) << f.nr;
        }
        sevrano->next();
    }
    // the hidden button takes nothing over where the guids differ
    sevrano->last();
    // click() also works on a button that is not visible, as long as it is enabled.
    w->btnAlleVerbinden->click();
    EXPECT_EQ(db(QStringLiteral("guid"), QStringLiteral("12003")), GA);
    // Person 823 was born in Hameln, so a take-over would have replaced "Celle".
    EXPECT_EQ(db(QStringLiteral("Geburtsort"), QStringLiteral("12003")), QStringLiteral("Celle"));

    // it closes when the planner goes off, and the timer runs again
    w->dispatchNotification(2056);
    ereignisse();
    EXPECT_FALSE(fenster);
    EXPECT_TRUE(timer.isActive());
}

TEST_F(KolvisAbgleichFenster, TakeOverWritesNothingWithoutPupilOrPartnerAndPassesPostingErrorsOn)
{
    // the pupil filter shows 12009 only; the take-over works beside it
    ctx.filterGesetzt = true;
    ctx.filter = QStringList{QStringLiteral("12009")};
    // 12001: KolViS sex "d" fails the pupil's rule; 12002: gone from the
    // year group; 12003: its person has no address, so no partner
    kolvisSchueler(841, QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"), QStringLiteral("Celle"),
                   QStringLiteral("Weg 1"), GA);
    exec(QStringLiteral("UPDATE person SET Geschlecht = 'd' WHERE id = 841"), {}, ctx.kolvisDb);
    jahrgangSchueler(QStringLiteral("12001"), QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"),
                     QStringLiteral("Celle"), QStringLiteral("Weg 11"), GA);
    kolvisSchueler(842, QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2008-03-04"), QStringLiteral("Peine"),
                   QStringLiteral("Weg 2"), GB);
    jahrgangSchueler(QStringLiteral("12002"), QStringLiteral("Bea"), QStringLiteral("Bork"), QStringLiteral("2008-03-04"),
                     QStringLiteral("Peine"), QStringLiteral("Weg 22"), GB);
    const QString gc = QStringLiteral("cccccccc-0000-0000-0000-000000000003");
    kolvisPerson(843, QStringLiteral("Cleo"), QStringLiteral("Cram"), QStringLiteral("2006-06-06"), QStringLiteral("Hameln"), gc);
    // The guid fits person 843, yet without an address that person is no partner. The pupil is
    // listed with an empty KolViS side.
    jahrgangSchueler(QStringLiteral("12003"), QStringLiteral("Cleo"), QStringLiteral("Cram"), QStringLiteral("2006-06-06"),
                     QStringLiteral("Hameln"), QStringLiteral("Weg 3"), gc);
    TFormKolvisAbgleich* w = zeigen();
    ASSERT_TRUE(w);
    SqlDataset* schueler = dm->SchuelerTable();
    // The pupil table shows the filtered 12009 only, while the list below still holds all three
    // pupils. The take-over has to reach pupils that the filter hides.
    ASSERT_EQ(schueler->recordCount(), 1);
    SqlDataset* sevrano = dm->DiffDataSevranoQuery();
    ASSERT_EQ(rows(sevrano, QStringLiteral("SchuelerNr")), (QStringList{"12001", "12002", "12003"}));

    sevrano->first();
    // The handler is called directly because Qt does not support exceptions passing through a
    // signal, as they would with click().
    EXPECT_THROW(w->btnConnectSchuelerClick(), Exception);
    EXPECT_EQ(db(QStringLiteral("Strasse"), QStringLiteral("12001")), QStringLiteral("Weg 11"));
    EXPECT_FALSE(schueler->isEditing()) << "the failed row is dropped";
    EXPECT_EQ(schueler->recordCount(), 1) << "the filter is on again";

    // Deletes the pupil in the database and refreshes only the pupil table, so the list still
    // offers a row whose pupil is gone.
    exec(QStringLiteral("DELETE FROM schueler WHERE SchuelerNr = '12002'"));
    schueler->refresh();
    ASSERT_TRUE(sevrano->locate(QStringLiteral("SchuelerNr"), QStringLiteral("12002")));
    w->btnConnectSchuelerClick();
    // 12001 remains because its take-over failed, and 12002 has dropped out because the handler
    // read the list again.
    EXPECT_EQ(rows(sevrano, QStringLiteral("SchuelerNr")), (QStringList{"12001", "12003"})) << "refreshed";
    EXPECT_EQ(schueler->recordCount(), 1);

    ASSERT_TRUE(sevrano->locate(QStringLiteral("SchuelerNr"), QStringLiteral("12003")));
    EXPECT_FALSE(w->btnConnectSchueler->isEnabled());
    EXPECT_EQ(zelle(w->gridKolvis, QStringLiteral("SchuelerNr")), QString());
    // A click on the disabled button would do nothing. The direct call shows that the handler
    // itself also stops without a partner.
    w->btnConnectSchuelerClick();
    EXPECT_EQ(db(QStringLiteral("Strasse"), QStringLiteral("12003")), QStringLiteral("Weg 3"));
    EXPECT_EQ(sevrano->recordCount(), 2);
}

TEST_F(KolvisAbgleichFenster, AgreeingYearGroupClosesAtOnceAndTheTimerOpensOnlyWithDifferences)
{
    kolvisSchueler(831, QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"), QStringLiteral("Celle"),
                   QStringLiteral("Weg 1"), GA);
    jahrgangSchueler(QStringLiteral("12001"), QStringLiteral("Anna"), QStringLiteral("Abel"), QStringLiteral("2008-01-02"),
                     QStringLiteral("Celle"), QStringLiteral("Weg 1"), GA);
    // Nothing differs, so the window reports this and asks to be closed while it is being shown.
    // The pointer returned is of no use here.
    zeigen();
    EXPECT_EQ(meldungen.texts, QStringList{QStringLiteral("Alle Daten sind auf dem aktuellen Stand. ")});
    ereignisse();
    EXPECT_FALSE(fenster);
    // zeigen() had stopped the timer, so it was the closing window that started it.
    EXPECT_TRUE(timer.isActive());

    // The main window's timer as the program wires it.
    TKopfForm::Hooks h;
    h.createDataModules = [] { return true; };
    // Reads both sides again before counting, since data may have changed since the last check. A
    // count of 0 means that the window need not open.
    h.abgleichDifferenzen = [this] {
        dm->DiffDataKolvisQuery()->refresh();
        dm->DiffDataSevranoQuery()->refresh();
        return dm->DiffDataSevranoQuery()->recordCount();
    };
    // Without a stored setting the automatic check counts as switched on.
    h.autoKolvisAbgleich = [this] { return ctx.allg.value(QStringLiteral("AutoKolvisAbgleich"), true); };
    // Shows the window that is already open instead of creating a second one. A new one gets the
    // timer t of the main window, so closing it restarts that timer and not the one of the
    // fixture.
    h.kolvisAbgleichZeigen = [this](QTimer* t) {
        fenster = TFormKolvisAbgleich::Instance() ? TFormKolvisAbgleich::Instance()
                                                  : TFormBase::Create<TFormKolvisAbgleich>(*dm, t);
        fenster->Show();
    };
    std::unique_ptr<TKopfForm> kopf(TFormBase::Create<TKopfForm>(h));
    kopf->TimerKolvisDatenAbgleich->start();
    // Calls the timer's handler directly instead of waiting for the interval to pass.
    kopf->TimerKolvisDatenAbgleichTimer();
    EXPECT_FALSE(fenster) << "all pupils agree";

    // KolViS still has "Weg 1", so exactly this street now differs and the next check has to open
    // the window.
    exec(QStringLiteral("UPDATE schueler SET Strasse = 'Weg 2' WHERE SchuelerNr = '12001'"));
    kopf->TimerKolvisDatenAbgleichTimer();
    ASSERT_TRUE(fenster);
    EXPECT_FALSE(kopf->TimerKolvisDatenAbgleich->isActive()) << "off while the window is open";
    // the check box stores the setting; closed, the window switches the timer on
    fenster->chkAutoKolvisAbgleich->click();
    EXPECT_FALSE(ctx.allg.value(QStringLiteral("AutoKolvisAbgleich"), true));
    fenster->close();
    ereignisse();
    EXPECT_FALSE(fenster);
    // Closing starts the timer even with the box cleared. The setting is asked for when the timer
    // fires, which the next call shows: it opens nothing although the street still differs.
    EXPECT_TRUE(kopf->TimerKolvisDatenAbgleich->isActive());
    kopf->TimerKolvisDatenAbgleichTimer();
    EXPECT_FALSE(fenster) << "the box is cleared";
    // opened by hand it still shows the difference, the box cleared
    zeigen();
    ASSERT_TRUE(fenster);
    EXPECT_FALSE(fenster->chkAutoKolvisAbgleich->isChecked());
    EXPECT_EQ(zelle(fenster->gridSevrano, QStringLiteral("Strasse")), QStringLiteral("Weg 2"));
    delete fenster.data();
    kopf.reset();
}

} // namespace
} // namespace orvik::testing
