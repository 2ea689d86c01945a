// The tabs "Prüfungsfachleistungen" and "Abiturdaten" on the example year group.

#include "kartei_notenseiten_fixture.h"
#include "platform/ui/dbsetcheckbox.h"
#include "ui/kartei/abiturdatenseite.h"
#include "ui/kartei/pruefungsfachseite.h"
#include "ui/kartei/sportpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace orvik::testing {
namespace {

// Drives the exam-subject and the Abitur tab through the host card and checks both what the
// widgets show and what reaches the database. The fixture puts the card on pupil 12001 at zpSem3,
// then the SetUp of each class here looks up its page and activates it. Tests change the pupil,
// the time point or the stored data through the card, whose hooks make the pages react. Page and
// test work on the same datasets of dm, so an edit has to be posted before SQL can see it, or
// cancelled before the next case begins.
class Pruefungsfach : public NotenSeitenTest {
protected:
    void SetUp() override
    {
        NotenSeitenTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // code would go on with a card that may not exist.
        if (HasFatalFailure())
            return;
        // The card's widget tree owns the page, so this plain pointer is valid until TearDown
        // deletes the card.
        seite = karte->seite<TPruefungsfachSeite>();
        ASSERT_TRUE(seite);
        karte->zeige(seite);
    }
    Dataset* pk() { return dm->PKurseTable(); }
    // Counts in the database, not in the dataset, so rows still being edited are not included.
    int pkZeilen(const QString& nr) { return number(QStringLiteral("SELECT COUNT(*) FROM pkurse WHERE SchuelerNr=?"), {nr}); }

    TPruefungsfachSeite* seite = nullptr;
};

// Hidden cells depend on two fields of the row, Kennung and MdlPruefungsArt. Both are changed in
// the edit buffer first and then once in the stored row.
TEST_F(Pruefungsfach, OralCellsFollowTheKindAndTheOralExamKind)
{
    ASSERT_TRUE(pk()->locate(QStringLiteral("Kennung"), pkP3)); // written
    // recNo counts from 1 and grid rows from 0, hence the minus one.
    const int r = pk()->recNo() - 1;
    struct Fall {
        int kennung;
        int mpa;
        QStringList versteckt;
        QStringList gezeigt;
    };
    const QStringList klausur{QStringLiteral("Klausur"), QStringLiteral("MdlPruefungsArt"),
                              QStringLiteral("KlausurDurchschnitt"), QStringLiteral("KlausurAbiBed")};
    const QStringList mdl{QStringLiteral("Mdl"), QStringLiteral("PrZeitpunkt")};
    // A P3 row without an oral exam hides Mdl, PrZeitpunkt and Zuhoerer; with mpaAngesetzt only
    // Zuhoerer stays hidden. P5 turns this round and hides the written fields. The PP4Ersatz case
    // makes no statement about Zuhoerer.
    const Fall faelle[] = {
        {pkP3, mpaKeine, mdl + QStringList{QStringLiteral("Zuhoerer")}, klausur},
        {pkP3, mpaAngesetzt, {QStringLiteral("Zuhoerer")}, klausur + mdl},
        {pkP5, mpaKeine, klausur, mdl + QStringList{QStringLiteral("Zuhoerer")}},
        {PP4Ersatz, mpaKeine, klausur, mdl},
    };
    for (const Fall& f : faelle) {
        // The grid has to judge the unposted values. Since every case ends in cancel, the row
        // keeps its place and r stays right for the next one.
        pk()->edit();
        pk()->setValue(QStringLiteral("Kennung"), f.kennung);
        pk()->setValue(QStringLiteral("MdlPruefungsArt"), f.mpa);
        for (const QString& feld : f.versteckt)
            EXPECT_TRUE(seite->Grid->IsFieldHiddenAt(r, &pk()->fieldByName(feld))) << f.kennung << ' ' << feld.toStdString();
        for (const QString& feld : f.gezeigt)
            EXPECT_FALSE(seite->Grid->IsFieldHiddenAt(r, &pk()->fieldByName(feld))) << f.kennung << ' ' << feld.toStdString();
        pk()->cancel();
    }
    // the stored row: a written subject gets an oral kind and shows its oral cells
    pk()->edit();
    pk()->setValue(QStringLiteral("MdlPruefungsArt"), mpaFreiwillig);
    pk()->post();
    // The row is taken from recNo again, because r was worked out before the post.
    EXPECT_FALSE(seite->ZelleVersteckt(pk()->recNo() - 1, QStringLiteral("Mdl")));
    // The SQL uses the stored numbers: 8 is the row located as pkP3 and 2 is mpaFreiwillig.
    EXPECT_EQ(number(QStringLiteral("SELECT MdlPruefungsArt FROM pkurse WHERE SchuelerNr='12001' AND Kennung=8")), 2);

    // "Zuhörer" is a check box of the oral subjects
    ASSERT_TRUE(pk()->locate(QStringLiteral("Kennung"), pkP5));
    // visualRect gives viewport coordinates, so the click must go to the viewport and not to the
    // grid itself.
    const QRect zelle = seite->Grid->visualRect(seite->Grid->model()->index(pk()->recNo() - 1, seite->Spalte(QStringLiteral("Zuhoerer"))));
    QTest::mouseClick(seite->Grid->viewport(), Qt::LeftButton, {}, zelle.center());
    // Ends the edit begun by the click; the query below reads only what has been stored.
    pk()->checkBrowseMode();
    EXPECT_EQ(number(QStringLiteral("SELECT Zuhoerer FROM pkurse WHERE SchuelerNr='12001' AND Kennung=10")), 1);
    screenshot(QStringLiteral("kartei_pruefungsfach"));
}

TEST_F(Pruefungsfach, ColoursAndTheMultipliedResultFollowKindAndRegulation)
{
    const int fach = seite->Spalte(QStringLiteral("Fach"));
    const int typ = seite->Spalte(QStringLiteral("KennungText"));
    ASSERT_TRUE(pk()->locate(QStringLiteral("Kennung"), pkP5));
    const int r = pk()->recNo() - 1;
    // The subject cell is bold, while the kind cell takes the card's background colour for P5.
    // With the colour check box off, the background is an invalid QColor, which means none is set.
    EXPECT_TRUE(seite->Zellfarbe(r, fach).fett);
    EXPECT_EQ(seite->Zellfarbe(r, typ).hintergrund, karte->Farbe(aclP5, ackHG));
    seite->FarbigeTabelleCB->setChecked(false);
    EXPECT_FALSE(seite->Zellfarbe(r, typ).hintergrund.isValid());

    // the exam group is chosen from a list with examiner, recorder and subject group
    const QModelIndex pgr = seite->Grid->model()->index(r, seite->Spalte(QStringLiteral("PGR")));
    QStyleOptionViewItem o;
    // The editor is requested from the delegate directly, so the test owns it. It is destroyed
    // when the test body ends, before TearDown deletes the viewport that is its parent.
    std::unique_ptr<QWidget> editor(seite->Grid->itemDelegate()->createEditor(seite->Grid->viewport(), o, pgr));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), number(QStringLiteral("SELECT COUNT(*) FROM pgr")));
    // Three separators mean four parts in each list text.
    EXPECT_EQ(combo->itemText(0).count(QStringLiteral(" | ")), 3);
    combo->setCurrentIndex(0);
    // What gets stored is the item's data, not the long text shown in the list.
    seite->Grid->itemDelegate()->setModelData(combo, seite->Grid->model(), pgr);
    EXPECT_EQ(pk()->value(QStringLiteral("PGR")).toString(), combo->itemData(0).toString()) << seite->Grid->datasetModel()->lastError().toStdString();

    // The tilde marks a line break: MehrfachTitel returns it as it is, the column header shows a
    // newline in its place. The VOGO2002 title has none and stays on one line.
    const std::pair<const char*, const char*> faelle[] = {
        {"VOGO2016", "Ergebnis~(4-fach)"}, {"VOGO2005", "Ergebnis~(3-fach)"}, {"VOGO2002", "Ergebnis (4-fach)"}};
    for (const auto& [vogo, titel] : faelle) {
        schreibeSchueler(QStringLiteral("12001"), QStringLiteral("VOGO"), QLatin1String(vogo));
        EXPECT_EQ(seite->MehrfachTitel(), QString::fromUtf8(titel));
        EXPECT_EQ(seite->Grid->model()->headerData(seite->Spalte(QStringLiteral("Mehrfach")), Qt::Horizontal).toString(),
                  QString::fromUtf8(titel).replace(u'~', u'\n'));
    }
}

// Two things open the panel: a sport exam subject from zpZulassung on, or the button, whose effect
// outlasts a change of pupil.
TEST_F(Pruefungsfach, SportPanelFromAdmissionForSportExamsOrWhileAskedFor)
{
    karte->gehe(QStringLiteral("12012")); // sport is an exam subject
    karte->zeitpunkt(zpSem4);
    EXPECT_FALSE(seite->SportPanel->isVisibleTo(seite));
    karte->zeitpunkt(zpZulassung);
    EXPECT_TRUE(seite->SportPanel->isVisibleTo(seite));
    EXPECT_EQ(seite->SportPanel->SportFach->text(), QStringLiteral("SP"));
    EXPECT_FALSE(seite->SportPanel->Warnung->isVisibleTo(seite));
    // The warning has to appear while typing, before the row is posted.
    QTest::keyClicks(seite->SportPanel->SportGesamt, QStringLiteral("12"));
    EXPECT_TRUE(seite->SportPanel->Warnung->isVisibleTo(seite));
    dm->SchuelerTable()->post();
    EXPECT_EQ(number(QStringLiteral("SELECT SportGesamt FROM schueler WHERE SchuelerNr='12012'")), 12);
    screenshot(QStringLiteral("kartei_pruefungsfach_sport"));

    karte->gehe(QStringLiteral("12001"));
    EXPECT_FALSE(seite->SportPanel->isVisibleTo(seite));
    seite->SportpanelButton->click();
    EXPECT_TRUE(seite->SportPanel->isVisibleTo(seite));
    karte->gehe(QStringLiteral("12002"));
    EXPECT_TRUE(seite->SportPanel->isVisibleTo(seite)); // until the navigator is clicked
    // The handler is called directly instead of clicking the navigator.
    seite->NavigatorGeklickt();
    EXPECT_FALSE(seite->SportPanel->isVisibleTo(seite));
}

TEST_F(Pruefungsfach, RebuildAsksFirstAndExamGroupsGoToTheFirstRow)
{
    const int vorher = pkZeilen(QStringLiteral("12001"));
    QSqlQuery q(ctx.db);
    // The row is deleted behind the dataset's back, so the tables must be reread before the page
    // can notice the gap.
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM pkurse WHERE SchuelerNr='12001' AND Kennung=10")));
    dm->RefreshAllTables();
    karte->gehe(QStringLiteral("12001"));
    // Both refusals are tried, because a page that only compared with No would rebuild on Cancel.
    for (QMessageBox::StandardButton a : {QMessageBox::No, QMessageBox::Cancel}) {
        karte->antwort = a;
        seite->NeuAufbauenButton->click();
        EXPECT_EQ(pkZeilen(QStringLiteral("12001")), vorher - 1);
    }
    EXPECT_EQ(karte->fragen.value(0), QString::fromUtf8(TPruefungsfachSeite::NeuAufbauenFrage));
    karte->antwort = QMessageBox::Yes;
    seite->NeuAufbauenButton->click();
    EXPECT_EQ(pkZeilen(QStringLiteral("12001")), vorher);

    // Starting from the last row makes the jump to row 1 a real move.
    pk()->last();
    seite->PGRButton->click();
    EXPECT_EQ(pk()->recNo(), 1);
}

class Abiturdaten : public NotenSeitenTest {
protected:
    void SetUp() override
    {
        NotenSeitenTest::SetUp();
        if (HasFatalFailure())
            return;
        seite = karte->seite<TAbiturdatenSeite>();
        ASSERT_TRUE(seite);
        karte->zeige(seite);
    }
    // Asks for visibility relative to the page, so a control inside a hidden row counts as hidden,
    // whatever the state of the window.
    bool zu(QWidget* w) { return w->isVisibleTo(seite); }

    TAbiturdatenSeite* seite = nullptr;
};

TEST_F(Abiturdaten, ControlsAppearWithTheirTimePoints)
{
    // Some flags stand for several controls: block1 also covers WeitereAbschluesse, and gesamt
    // also covers ErfuellteBedingungen and BemerkungButton.
    struct Fall {
        ZeitPunkte z;
        bool zugelassen, block1, gesamt, durchschnitt, komplett, datum;
    };
    // The columns mostly switch on and stay on. The exception is komplett, which holds at
    // zpFreiwilligeP and is gone again at zpAbgeschlossen, while datum remains.
    const Fall faelle[] = {
        {zpSem4, false, false, false, false, false, false},     {zpZulassung, true, true, false, false, false, false},
        {zpP4Noten, true, true, true, false, false, false},     {zpKlausurNoten, true, true, true, true, false, false},
        {zpFreiwilligeP, true, true, true, true, true, true},   {zpAbgeschlossen, true, true, true, true, false, true},
    };
    for (const Fall& f : faelle) {
        karte->zeitpunkt(f.z);
        EXPECT_EQ(zu(seite->Zugelassen), f.zugelassen) << f.z;
        EXPECT_EQ(zu(seite->Block1Zeile), f.block1) << f.z;
        EXPECT_EQ(zu(seite->WeitereAbschluesse), f.block1) << f.z;
        EXPECT_EQ(zu(seite->GesamtZeile), f.gesamt) << f.z;
        EXPECT_EQ(zu(seite->ErfuellteBedingungen), f.gesamt) << f.z;
        EXPECT_EQ(zu(seite->BemerkungButton), f.gesamt) << f.z;
        EXPECT_EQ(zu(seite->DurchschnittZeile), f.durchschnitt) << f.z;
        EXPECT_EQ(zu(seite->DatenKomplett), f.komplett) << f.z;
        EXPECT_EQ(zu(seite->ZeugnisDatumZeile), f.datum) << f.z;
        EXPECT_FALSE(zu(seite->Block3Zeile)) << f.z; // regulation 2016
    }
    EXPECT_EQ(seite->Bedingungen[0]->text(), QStringLiteral("20 Punkte im 1./2. oder 3. PF"));
    EXPECT_EQ(seite->Bedingungen[2]->text(), QStringLiteral("100 Punkte in Block II"));
    screenshot(QStringLiteral("kartei_abiturdaten"));

    schreibeSchueler(QStringLiteral("12001"), QStringLiteral("VOGO"), QStringLiteral("VOGO2002"));
    // The loop left the card at zpAbgeschlossen, so the Block III row shows as soon as the
    // regulation is VOGO2002. Going back to zpZulassung hides it again.
    EXPECT_TRUE(zu(seite->Block3Zeile));
    EXPECT_EQ(seite->Bedingungen[0]->text(), QStringLiteral("25 Punkte in einem LF"));
    karte->zeitpunkt(zpZulassung);
    EXPECT_FALSE(zu(seite->Block3Zeile));
}

TEST_F(Abiturdaten, FrozenDataOnlyAfterYesAndTheConditionBitsAreStoredOnTheirOwn)
{
    karte->zeitpunkt(zpFreiwilligeP);
    for (QMessageBox::StandardButton a : {QMessageBox::No, QMessageBox::Cancel}) {
        karte->antwort = a;
        seite->DatenStarr->click();
        // A refusal must leave the box unchecked and the pupil row out of editing, or a later post
        // could store the freeze.
        EXPECT_FALSE(seite->DatenStarr->isChecked());
        EXPECT_FALSE(dm->SchuelerTable()->isEditing());
    }
    EXPECT_EQ(karte->fragen.value(0), QString::fromUtf8(TAbiturdatenSeite::DatenStarrFrage));
    karte->antwort = QMessageBox::Yes;
    seite->DatenStarr->click();
    EXPECT_TRUE(seite->DatenStarr->isChecked());
    // Index 1 belongs to the bit with value 1 << 1 = 2. The query masks with 2, so other condition
    // bits cannot disturb the result.
    seite->Bedingungen[1]->click();
    dm->SchuelerTable()->post();
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(DatenStarr, '/', ErfuellteBedingungen & 2) FROM schueler WHERE SchuelerNr='12001'")),
              QStringLiteral("1/2"));
}

TEST_F(Abiturdaten, ARemarkIsInsertedAtTheCaretWithNamesAndPronouns)
{
    karte->zeitpunkt(zpFreiwilligeP);
    const QString vorname = dm->SchuelerTable()->value(QStringLiteral("Vorname")).toString();
    // The expected text uses feminine forms, so the test rests on this pupil's stored sex.
    ASSERT_EQ(dm->SchuelerTable()->value(QStringLiteral("Geschlecht")).toString(), QStringLiteral("W"));
    seite->AbiZusatzBemerkungen->setFocus();
    QTest::keyClicks(seite->AbiZusatzBemerkungen, QStringLiteral("AB"));
    // Puts the caret between A and B, which tells insertion at the caret from appending.
    QTest::keyClick(seite->AbiZusatzBemerkungen, Qt::Key_Left);
    // %Er% becomes "Sie", and %sein%e becomes "ihr" plus the e that follows the placeholder. The
    // trailing blank is kept, so B comes after ". ".
    karte->bemerkung = QStringLiteral("%Er% hat %sein%e Prüfung, %VORNAME%. ");
    seite->BemerkungButton->click();
    EXPECT_EQ(seite->AbiZusatzBemerkungen->toPlainText(),
              QStringLiteral("ASie hat ihre Prüfung, %1. B").arg(vorname));
    dm->SchuelerTable()->post();
    EXPECT_EQ(text(QStringLiteral("SELECT AbiZusatzBemerkungen FROM schueler WHERE SchuelerNr='12001'")),
              QStringLiteral("ASie hat ihre Prüfung, %1. B").arg(vorname));
    // An empty optional is the host's way of reporting a cancelled choice. The row was posted just
    // before, so any editing seen afterwards would come from this click.
    karte->bemerkung.reset(); // cancelled: nothing changes
    seite->BemerkungButton->click();
    EXPECT_FALSE(dm->SchuelerTable()->isEditing());
    screenshot(QStringLiteral("kartei_abiturdaten_bemerkung"));
}

} // namespace
} // namespace orvik::testing
