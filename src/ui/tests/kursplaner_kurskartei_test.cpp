// "Kurs-Kartei": opening position, headings, hidden cells, old valences,
// the information panel, the optimisation list, drops and record rules.

#include "kursplaner_karten_fixture.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/ui/abidbgrid.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/kursplaner/kwkursedlg.h"
#include "ui/kursplaner/kwkursstaerkendlg.h"
#include "ui/kursplaner/kwteilndlg.h"
#include "ui/kursplaner/kwwahlenzumkursdlg.h"
#include "ui/kartei/farbdelegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "platform/ui/searchedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace orvik::testing {
namespace {

// Opens FormDeactivate to the cases, so they can trigger the posting on leaving without moving the
// focus between windows.
class Karte : public TKWKurseDlg {
public:
    using TKWKurseDlg::FormDeactivate;
    using TKWKurseDlg::TKWKurseDlg;
};

class KursKartei : public KartenTest {
protected:
    void TearDown() override
    {
        TKWKurseDlg::setFrage({});
        KartenTest::TearDown();
    }
    Karte* karte()
    {
        // Has to be set before the window is made, because opening it may already ask about old
        // valences. The function reads antwort when it is asked, so a case chooses the reply by
        // setting that field beforehand.
        TKWKurseDlg::setFrage([this](const QString& t) {
            fragen << t;
            return antwort;
        });
        return oeffne(new Karte(*dm));
    }
    static QStringList koepfe(const TAbiDBGrid& g)
    {
        QStringList r;
        for (int c = 0; c < g.model()->columnCount(); ++c)
            r << g.model()->headerData(c, Qt::Horizontal).toString();
        return r;
    }
    // Searches by field name rather than heading, since headings change with the year group: EN in
    // one case is eNiv in another. nullptr means that the grid has no such column.
    static Field* feld(TAbiDBGrid& g, const char* name)
    {
        for (int c = 0; c < g.datasetModel()->columnCount(); ++c)
            if (g.datasetModel()->fieldAt(c)->name() == QLatin1String(name))
                return g.datasetModel()->fieldAt(c);
        return nullptr;
    }
    QString kuerzel() { return dm->KurseTable()->value(QStringLiteral("Kuerzel")).toString(); }

    QStringList fragen;
    TModalResult antwort = mrYes;
};

TEST_F(KursKartei, OpensOnTheFirstCourseOfThePlannedPhaseWithItsCountsAndHeadings)
{
    auto* k = karte();
    EXPECT_TRUE(fragen.isEmpty()) << "no old valences, no question";
    // zeitpunkt is left at 0 here, so the introductory phase is the planned one and the card opens
    // on one of its courses.
    EXPECT_EQ(kuerzel(), QStringLiteral("1fr1"));
    EXPECT_EQ(koepfe(*k->KursGrid).mid(0, 10),
              (QStringList{"Kürzel", "EPh.", "Fach", "Kennz.", "Nr.", "von", "bis", "EN", "G4", "G2"}));
    EXPECT_EQ(koepfe(*k->KursGrid).size(), 24);
    EXPECT_EQ(koepfe(*k->KursGrid).last(), QStringLiteral("Gew4"));
    // an introductory-phase course: two half-years, the certificate category
    TKWKurs* fr = kurs("1fr1");
    // Labels count from 0 and anzSchueler from half-year 1, so label 0 shows half-year 1. A course
    // of two half-years leaves the third label hidden.
    EXPECT_EQ(k->TeilnLabel[0]->text(), QString::number(fr->anzSchueler[1]));
    EXPECT_FALSE(k->TeilnLabel[2]->isVisible());
    EXPECT_FALSE(k->LegendeLabel->isVisible());
    EXPECT_TRUE(k->KategorieCombo->isVisible());
    screenshot(*k, QStringLiteral("kurskartei_eph"));

    // a qualification-phase course: "%d/%d/%d/%d" per half-year
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("MA2")));
    TKWKurs* ma = kurs("MA2");
    const TKWWahlAnzInfo info = ma->CalcWahlAnzInfo();
    for (int h = 1; h <= 4; ++h) {
        EXPECT_EQ(k->TeilnLabel[h - 1]->text(), QString::asprintf("%d/%d/%d/%d", ma->anzSchueler[h], ma->anzP3[h],
                                                                   ma->anzP4[h], ma->anzP5[h]));
        // info holds seven numbers per half-year in one row, so half-year 3 begins at (3 - 1) * 7
        // = 14; the label shows the first four of them.
        const int b = (h - 1) * 7;
        EXPECT_EQ(k->AnwLabel[h - 1]->text(),
                  QString::asprintf("%d/%d/%d/%d", info[b], info[b + 1], info[b + 2], info[b + 3]));
    }
    // Rules out that the labels matched just because each count was still 0.
    EXPECT_NE(ma->anzSchueler[1], 0);
    EXPECT_TRUE(k->LegendeLabel->isVisible());
    EXPECT_FALSE(k->KategorieCombo->isVisible());
    k->AnwahlenCB->click();
    for (QLabel* l : k->AnwLabel)
        EXPECT_EQ(l->text(), QStringLiteral("--"));
    screenshot(*k, QStringLiteral("kurskartei_qph"));

    // the recommendation follows the module's flag on 2036
    dm->UeberPruefEmpf = true;
    k->dispatchNotification(2036);
    EXPECT_TRUE(k->EmpfehlungLabel->isVisible());
    dm->UeberPruefEmpf = false;
    k->dispatchNotification(2036);
    EXPECT_FALSE(k->EmpfehlungLabel->isVisible());
}

TEST_F(KursKartei, SortOrdersAndQuickSearch)
{
    auto* k = karte();
    struct Fall {
        int knopf;
        const char* ordnung;
        const char* feld;
        const char* erster;
    } faelle[] = {{1, "Fach;Nummer", "Fach", "BI"},
                  {2, "Lehrer;Fach;Nummer", "Lehrer", "ABR"},
                  {3, "SortKey;Kuerzel", "Kuerzel", "1fr1"},
                  {0, "Kuerzel;Nummer", "Kuerzel", "1fr1"}};
    for (const Fall& f : faelle) {
        k->Sortierung->button(f.knopf)->click();
        EXPECT_EQ(dm->KurseTable()->indexFieldNames(), QString::fromLatin1(f.ordnung));
        dm->KurseTable()->first();
        EXPECT_EQ(dm->KurseTable()->value(QString::fromLatin1(f.feld)).toString(), QString::fromUtf8(f.erster)) << f.knopf;
    }
    k->KuerzelSuche->setText(QStringLiteral("ge2"));
    // Waits with the event loop running, since the record may move some time after setText has
    // returned.
    EXPECT_TRUE(warte([&] { return kuerzel() == QLatin1String("ge2"); }));
}

class KursKarteiQPhase : public KursKartei {
protected:
    void vorDemAktivieren() override
    {
        zeitpunkt = 6;
        ab2019 = true;
        // a course 3..4 and a course 1..2 of the qualification phase
        exec(QStringLiteral("INSERT INTO kurse (Kuerzel, Fach, Nummer, Elfer, Anfang, Ende, ID, GN2Kurs) VALUES "
                            "('if5', 'IF', 5, 0, 3, 4, 101, 1), ('if6', 'IF', 6, 0, 1, 2, 102, 1)"));
    }
};

TEST_F(KursKarteiQPhase, HiddenCellsFollowTheHalfYearsAndTheSubjectCategory)
{
    auto* k = karte();
    EXPECT_FALSE(kuerzel().startsWith(u'1')) << "planning the qualification phase";
    EXPECT_EQ(koepfe(*k->KursGrid).mid(7, 3), (QStringList{"eNiv", "g3/4", "g2"}));
    TAbiDBGrid& g = *k->KursGrid;
    auto versteckt = [&](const char* kurs, const char* f) {
        EXPECT_TRUE(dm->GotoKurs(QString::fromLatin1(kurs)));
        return g.IsFieldHidden(feld(g, f));
    };
    // For cells tied to half-years the course's range decides: if5 runs 3 to 4 and loses Gew1 and
    // Gew2 but keeps Gew3, while if6 runs 1 to 2 and is the other way round. sf1 ends with 3, so
    // Gew4 is hidden.
    struct Fall {
        const char* kurs;
        const char* feld;
        bool hidden;
    } faelle[] = {
        {"if5", "Leiste1", true},  {"if5", "Gew1", true},     {"if5", "Gew2", true},  {"if5", "Gew3", false},
        {"if5", "Leiste2", false}, {"if5", "Stunden12", true}, {"if6", "Leiste2", true}, {"if6", "Gew3", true},
        {"if6", "Gew4", true},     {"if6", "Leiste1", false},  {"if6", "Gew2", false}, {"if6", "MaxSchueler13", true},
        // G2 only for sport and seminar subjects in these year groups
        {"if6", "GN2Kurs", true},  {"sp1", "GN2Kurs", false}, {"sf1", "GN2Kurs", false}, {"1sp1", "GN2Kurs", false},
        {"1fr1", "GN2Kurs", true}, {"1fr1", "Pruefungsgruppe", true}, {"MA2", "Pruefungsgruppe", false},
        {"sf1", "Gew4", true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(versteckt(f.kurs, f.feld), f.hidden) << f.kurs << " " << f.feld;
    // the grid draws the hidden cells of other rows too
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("if5")));
    // recNo counts from 1 and grid rows from 0. The row of if5 is kept while the table moves on to
    // if6, so IsFieldHiddenAt has to judge the row it is given: Gew4 shows for if5 though if6
    // hides it.
    const int zeile = dm->KurseTable()->recNo() - 1;
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("if6")));
    EXPECT_FALSE(g.IsFieldHiddenAt(zeile, feld(g, "Gew4")));
    EXPECT_TRUE(g.IsFieldHiddenAt(zeile, feld(g, "Gew1")));
    EXPECT_EQ(kuerzel(), QStringLiteral("if6"));
    screenshot(*k, QStringLiteral("kurskartei_versteckt"));
}

TEST(KursFeldVersteckt, TheRulesOfTheCourseAndValenceGrids)
{
    // Builds a reader for one made-up row. A name other than Elfer, Anfang or Ende gets the
    // category, and the values are captured by copy because the inner function outlives the call.
    auto zeile = [](bool elfer, int anfang, int ende, int kategorie) {
        return [=](const QString& n) -> QVariant {
            if (n == QLatin1String("Elfer"))
                return elfer;
            if (n == QLatin1String("Anfang"))
                return anfang;
            if (n == QLatin1String("Ende"))
                return ende;
            return kategorie;
        };
    };
    // The last argument matters for GN2Kurs: with true the category decides and 0 hides the cell,
    // with false a course of category 0 shows it unless Elfer is set.
    EXPECT_TRUE(KursFeldVersteckt(QStringLiteral("GN2Kurs"), zeile(true, 1, 2, 0), false));
    EXPECT_FALSE(KursFeldVersteckt(QStringLiteral("GN2Kurs"), zeile(true, 1, 2, fkSport), true));
    EXPECT_FALSE(KursFeldVersteckt(QStringLiteral("GN2Kurs"), zeile(false, 1, 4, fkSeminar), true));
    EXPECT_TRUE(KursFeldVersteckt(QStringLiteral("GN2Kurs"), zeile(false, 1, 4, 0), true));
    EXPECT_FALSE(KursFeldVersteckt(QStringLiteral("GN2Kurs"), zeile(false, 1, 4, 0), false));
    EXPECT_TRUE(KursFeldVersteckt(QStringLiteral("Leistungskurs"), zeile(true, 1, 2, 0), false));
    // Gew2 belongs to half-year 2: for 3 to 4 it is hidden, and with 2 to 2, where first and last
    // coincide, it shows.
    EXPECT_TRUE(KursFeldVersteckt(QStringLiteral("Gew2"), zeile(false, 3, 4, 0), false));
    EXPECT_FALSE(KursFeldVersteckt(QStringLiteral("Gew2"), zeile(false, 2, 2, 0), false));
    // Fach is bound to no half-year, so even the reversed range 4 to 1 does not hide it.
    EXPECT_FALSE(KursFeldVersteckt(QStringLiteral("Fach"), zeile(true, 4, 1, 0), true));
    // The digit at the end of the name is the half-year compared with the range, both ends
    // included: Thema4 is hidden for 1 to 3, and Verwend3 shows for 3 to 3.
    struct V {
        const char* feld;
        int anfang, ende;
        bool hidden;
    } valenzen[] = {{"Thema1", 2, 4, true},      {"Verwend1", 1, 4, false}, {"Thema2", 1, 1, true},
                    {"Verwend3", 3, 3, false},   {"Thema4", 1, 3, true},    {"Verwend4", 4, 4, false},
                    {"Fach", 4, 1, false}};
    for (const V& v : valenzen)
        EXPECT_EQ(ValenzFeldVersteckt(QString::fromLatin1(v.feld), v.anfang, v.ende), v.hidden) << v.feld;
}

class KursKarteiAlteValenzen : public KursKartei {
protected:
    void vorDemAktivieren() override
    {
        exec(QStringLiteral("INSERT INTO valenzen (KursID, Fach, Anfang, Ende) VALUES (990, 'MA', 1, 4), (991, 'DE', 1, 2)"));
    }
};

TEST_F(KursKarteiAlteValenzen, YesRemovesTheValencesOfDeletedCourses)
{
    // vorher already includes the two added rows, so refusing keeps the count and agreeing lowers
    // it by 2. Each karte() opens a new window and asks anew as long as such rows exist.
    const int vorher = zahl(QStringLiteral("SELECT COUNT(*) FROM valenzen"));
    antwort = mrNo;
    karte();
    ASSERT_EQ(fragen, QStringList{QString::fromUtf8(TKWKurseDlg::AlteValenzenFrage)});
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM valenzen")), vorher);
    fragen.clear();
    antwort = mrYes;
    karte();
    EXPECT_EQ(fragen.size(), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM valenzen")), vorher - 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM valenzen WHERE KursID >= 990")), 0);
    fragen.clear();
    karte();
    EXPECT_TRUE(fragen.isEmpty());
}

TEST_F(KursKartei, DoubleClickAddsTheCourseToTheOptimisationOnce)
{
    auto* k = karte();
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("MA2")));
    TKWKurs* ma = kurs("MA2");
    ASSERT_FALSE(kw().optkurse.Contains(ma));
    // Drops the codes sent so far, so that the list below holds what the double click alone has
    // sent.
    kctx.codes.clear();
    const QModelIndex zelle = k->KursGrid->model()->index(dm->KurseTable()->recNo() - 1, 0);
    emit k->KursGrid->doubleClicked(zelle);
    EXPECT_TRUE(kw().optkurse.Contains(ma));
    EXPECT_EQ(kctx.codes, QList<int>{2064});
    const int anzahl = kw().optkurse.Count();
    emit k->KursGrid->doubleClicked(zelle);
    EXPECT_EQ(kw().optkurse.Count(), anzahl);
    EXPECT_EQ(kctx.codes, QList<int>{2064}) << "nothing sent the second time";
}

TEST_F(KursKartei, ADroppedBarOfTheSecondStageBecomesTheSecondBarOfTheCurrentCourse)
{
    auto* k = karte();
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("re1")));
    dm->dragModus = dmLeiste;
    dm->dragObj.assign(1, leiste("Q2 9"));
    // Takes no row: the target is the course on which the table stands. The bar alone decides the
    // slot, so Q2 9 goes to bar 2 while bar 1 is still empty.
    k->DragDrop();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    EXPECT_EQ(kurs("re1")->GetLeiste(2), leiste("Q2 9"));
    EXPECT_EQ(text(QStringLiteral("SELECT Leiste2 FROM kurse WHERE Kuerzel = 're1'")), QStringLiteral("Q2 9"));
    // COALESCE turns a null into '-', which tells a missing bar from one stored as empty text.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Leiste1, '-') FROM kurse WHERE Kuerzel = 're1'")),
              QStringLiteral("-"));
    // a first-stage bar goes to bar 1; dragged choices get the course
    dm->dragObj.assign(1, leiste("Q1 9"));
    k->DragDrop();
    EXPECT_EQ(kurs("re1")->GetLeiste(1), leiste("Q1 9"));
    TKWKursWahl* w = nullptr;
    for (TKWSchueler* s : kw().schuelerliste)
        for (TKWKursWahl* c : s->kurswahlen)
            if (!w && c->fach == QLatin1String("RE") && !c->elfer && c->Kurs() != kurs("re1"))
                w = c;
    ASSERT_TRUE(w);
    dm->dragModus = dmWahl;
    dm->dragObj.assign(1, w);
    k->DragDrop();
    EXPECT_EQ(w->Kurs(), kurs("re1"));
    EXPECT_EQ(text(QStringLiteral("SELECT Kurs FROM sld WHERE ID = ?"), {w->id}), QStringLiteral("re1"));
}

TEST_F(KursKartei, DeletingACourseWithParticipantsIsRefusedAndALeftEditIsPosted)
{
    auto* k = karte();
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("MA2")));
    // Confirms the deletion without a question box, so the refusal comes from the record rule and
    // not from an unanswered question.
    k->KursNavigator->LoeschenBestaetigen = [] { return true; };
    k->KursNavigator->knopf(TDatensatzNavigator::Loeschen)->click();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Der Kurs kann nicht gelöscht werden, da sich noch Schüler in ihm befinden")});
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE Kuerzel = 'MA2'")), 1);

    // leaving posts the pending edit
    SqlDataset* kurse = dm->KurseTable();
    kurse->edit();
    kurse->setValue(QStringLiteral("Bilingual"), QStringLiteral("EN"));
    k->FormDeactivate();
    EXPECT_FALSE(kurse->isEditing());
    EXPECT_EQ(text(QStringLiteral("SELECT Bilingual FROM kurse WHERE Kuerzel = 'MA2'")), QStringLiteral("EN"));

    // a refused post keeps the row in edit and passes the message on
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("1fr1")));
    kurse->edit();
    kurse->setValue(QStringLiteral("Ende"), 4);
    // FormDeactivate has to throw here; without ADD_FAILURE a call that simply returned would pass
    // unnoticed.
    try {
        k->FormDeactivate();
        ADD_FAILURE() << "the post went through";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Bitte geben Sie einen gültigen Zeitraum an, in dem der Kurs angeboten wird"));
    }
    EXPECT_TRUE(kurse->isEditing());
    // leaving the window shows it and keeps the row
    meldungen.clear();
    k->Verlassen();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Bitte geben Sie einen gültigen Zeitraum an, in dem der Kurs angeboten wird")});
    EXPECT_TRUE(kurse->isEditing());
    // 1fr1 covers two half-years, and with a valid end the row can be posted, so no refused edit
    // is left when TearDown deletes the window.
    kurse->setValue(QStringLiteral("Ende"), 2);
    kurse->post();
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ende FROM kurse WHERE Kuerzel = '1fr1'")), 2);
}

TEST_F(KursKartei, TheBarPickerFollowsNewBars)
{
    auto* k = karte();
    // Written past the data module, so the open bar table does not know the row until refresh;
    // ComboText has to fail before that and succeed afterwards.
    exec(QStringLiteral("INSERT INTO leisten (Kuerzel, Jahrg, Nummer, Beschr) VALUES ('Q1 10', 1, 10, 'neu')"));
    Field* leiste1 = feld(*k->KursGrid, "Leiste1");
    QString t;
    EXPECT_FALSE(k->KursGrid->ComboText(leiste1, QStringLiteral("Q1 10"), t));
    Dataset* leisten = dm->dataset(QStringLiteral("LeistenTable"));
    leisten->refresh();
    ASSERT_TRUE(leisten->locate(QStringLiteral("Kuerzel"), QStringLiteral("Q1 10")));
    // Passes the value as the table delivers it instead of a literal, so a mismatch of types in
    // the lookup would show up.
    EXPECT_TRUE(k->KursGrid->ComboText(leiste1, leisten->value(QStringLiteral("Kuerzel")), t))
        << leisten->value(QStringLiteral("Kuerzel")).typeName();
    EXPECT_EQ(t, QStringLiteral("Q1 10 neu"));
}

class KursKarteiFranzoesisch : public KursKartei {
protected:
    void vorDemAktivieren() override
    {
        // Together with fr1 the numbers 1, 2 and 4 are taken, which leaves 3 as the first free
        // one; counting on from the highest would give 5.
        exec(QStringLiteral("INSERT INTO kurse (Kuerzel, Fach, Nummer, Elfer, Anfang, Ende, ID) VALUES "
                            "('fr2', 'FR', 2, 0, 1, 4, 101), ('fr4', 'FR', 4, 0, 1, 4, 102)"));
    }
};

TEST_F(KursKarteiFranzoesisch, ANewCourseTakesTheFirstFreeNumberOfItsSubject)
{
    auto* k = karte();
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("fr1")));
    k->KursNavigator->knopf(TDatensatzNavigator::Einfuegen)->click();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    EXPECT_EQ(dm->KurseTable()->value(QStringLiteral("Fach")).toString(), QStringLiteral("FR"));
    EXPECT_EQ(dm->KurseTable()->value(QStringLiteral("Nummer")).toInt(), 3);
    // The new course is still in edit up to here. Leaving posts it, and after that it is found in
    // the table and in the planner's course list.
    k->FormDeactivate();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE Fach = 'FR' AND Nummer = 3")), 1);
    EXPECT_TRUE(kurs(dm->KurseTable()->value(QStringLiteral("Kuerzel")).toString().toUtf8().constData()));
}

TEST_F(KursKartei, ColoursFollowTheTwoBoxes)
{
    auto* k = karte();
    Dataset* kurse = dm->KurseTable();
    // Moves the table to the course and turns its record number, counted from 1, into a grid row,
    // counted from 0.
    auto zeile = [&](const char* kuerzel) {
        EXPECT_TRUE(dm->GotoKurs(QString::fromLatin1(kuerzel)));
        return kurse->recNo() - 1;
    };
    auto gefaerbt = [](const TZellFarbe& z) { return z.hintergrund.isValid() || z.schrift.isValid(); };
    const int ma = zeile("MA2");  // an e-level course of the qualification phase
    const int fr = zeile("1fr1"); // the planned phase
    EXPECT_TRUE(gefaerbt(k->Zellfarbe(ma, 0))) << "put back: another phase";
    EXPECT_FALSE(gefaerbt(k->Zellfarbe(fr, 0)));
    // The box starts ticked, so this click clears it, and with the other box still off MA2 loses
    // its colour.
    k->ZurueckstellenCB->click();
    EXPECT_FALSE(gefaerbt(k->Zellfarbe(ma, 0))) << "neither box";
    k->HervorhebenCB->click();
    const TZellFarbe lk = k->Zellfarbe(ma, 0);
    EXPECT_TRUE(gefaerbt(lk));
    const TZellFarbe g4 = k->Zellfarbe(zeile("de1"), 0);
    EXPECT_TRUE(gefaerbt(g4));
    EXPECT_NE(lk.hintergrund, g4.hintergrund) << "LK and P4 colours differ";
    EXPECT_FALSE(gefaerbt(k->Zellfarbe(zeile("re1"), 0))) << "a g2 course";
}

TEST_F(KursKartei, TheButtonsOpenTheListsSizesAndTheTopicText)
{
    auto* k = karte();
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("MA2")));
    k->ListeButton->click();
    k->WahllisteButton->click();
    QList<QWidget*> listen;
    // Both windows pass the cast to TKWTeilnDlg, and one of them also passes the cast to
    // TKWWahlenZumKursDlg; that is how the two are told apart below.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<TKWTeilnDlg*>(w); t && t->Kurs() == kurs("MA2"))
            listen << t;
    EXPECT_EQ(listen.size(), 2);
    int wahlen = 0;
    for (QWidget* w : listen) {
        offen << w;
        wahlen += qobject_cast<TKWWahlenZumKursDlg*>(w) ? 1 : 0;
    }
    EXPECT_EQ(wahlen, 1);

    // the average sizes, modally
    QStringList zellen;
    // Queued before the click because the sizes window is modal and the click returns after it
    // closes. The cells are read while it is open, and accept ends its loop; if it is missing,
    // zellen stays empty and the size check fails.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TKWKursstaerkenDlg*>(QApplication::activeModalWidget());
        if (!d)
            return;
        for (int r = 0; r < d->Grid->rowCount(); ++r)
            for (int c = 0; c < d->Grid->columnCount(); ++c)
                zellen << (d->Grid->item(r, c) ? d->Grid->item(r, c)->text() : QString());
        screenshot(*d, QStringLiteral("kursstaerken"));
        d->accept();
    });
    k->KursstaerkenButton->click();
    // Three rows of four cells, read row by row, so the LK row starts at index 4 and the GK row at
    // 8.
    ASSERT_EQ(zellen.size(), 12);
    double lk12 = 0, lk13 = 0, gk12 = 0, gk13 = 0, eph = 0;
    // The introductory-phase average comes back last although its column is first. Width 5 pads
    // short numbers, so 9.5 is compared as " 9.50".
    kw().CalcKursstaerken(lk12, lk13, gk12, gk13, eph);
    EXPECT_EQ(zellen.mid(0, 4), (QStringList{"", "EPh", "QPh1", "QPh2"}));
    EXPECT_EQ(zellen.mid(4, 4), (QStringList{"LK", "", QString::asprintf("%5.2f", lk12), QString::asprintf("%5.2f", lk13)}));
    EXPECT_EQ(zellen.mid(8, 4), (QStringList{"GK", QString::asprintf("%5.2f", eph), QString::asprintf("%5.2f", gk12),
                                             QString::asprintf("%5.2f", gk13)}));

    // "<-" writes the catalogue name into the free text of its half-year
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("sp3")));
    Dataset* v = dm->dataset(QStringLiteral("ValenzenTable"));
    ASSERT_FALSE(v->isEmpty());
    EXPECT_TRUE(k->ThemaButton[0]->isVisible());
    EXPECT_EQ(k->ThemaBezLabel[0]->text(), QStringLiteral("Tanz"));
    k->ThemaButton[0]->click();
    // Read from the table straight after the click, so the click itself has to post the text.
    EXPECT_EQ(text(QStringLiteral("SELECT ThemaText1 FROM valenzen WHERE KursID = 59")), QStringLiteral("Tanz"));
    EXPECT_EQ(k->ThemaTextEdit[0]->text(), QStringLiteral("Tanz"));
    ASSERT_TRUE(dm->GotoKurs(QStringLiteral("sf1")));
    // Index 3 stands for half-year 4, beyond the end of sf1.
    EXPECT_FALSE(k->ThemaButton[3]->isVisible()) << "sf1 runs 1..3";
}

} // namespace
} // namespace orvik::testing
