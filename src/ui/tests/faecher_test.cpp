// The subject catalogue and the recomputation of the sort keys through the window.

#include "dm_fixture.h"

#include "domain/abitypes.h"
#include "platform/dataset/field.h"
#include "platform/util/fehlersammler.h"
#include "ui/kataloge/faecherdlg.h"
#include "ui/kataloge/katalogmodell.h"
#include "ui/main/kopfform.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace orvik::testing {
namespace {

// Pictures go into a "screenshots" folder beside the test binary; mkpath creates missing parents
// and also succeeds when the folder exists. A failed save() marks the test as failed but lets it
// run on.
void screenshot(QWidget& w, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + u'/' + name + QStringLiteral(".png"), "PNG"));
}

class FaecherTest : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so the state has to be
        // checked here before the rest relies on it.
        if (HasFatalFailure())
            return;
        // The hook captures this, so TearDown replaces it with an empty one before the fixture
        // object goes away.
        TKopfForm::SetErrorBoxHook([this](const QString& t) { fehler << t; });
        mitFachKategorien();
    }
    void TearDown() override
    {
        TKopfForm::SetErrorBoxHook({});
        DMTest::TearDown();
    }
    // Moves the shared FaecherTable to the subject and turns its 1-based record number into a
    // 0-based model row. Some callers ignore the result and want just the cursor move, because a
    // following edit() acts on the current record.
    int zeile(const QString& fach)
    {
        EXPECT_TRUE(dm->FaecherTable()->locate(QStringLiteral("Kuerzel"), fach));
        return dm->FaecherTable()->recNo() - 1;
    }
    // Searching by field name keeps the tests independent of the column order. An unknown field
    // records a failure and yields -1.
    int spalte(TFaecherDlg& d, const QString& feld)
    {
        for (int i = 0; i < d.Modell()->columnCount(); ++i)
            if (d.Modell()->fieldAt(i)->name() == feld)
                return i;
        ADD_FAILURE() << feld.toStdString();
        return -1;
    }
    QStringList fehler;
};

TEST_F(FaecherTest, ColumnsHiddenCheckBoxesAndColoursFollowTheCategorySets)
{
    TFaecherDlg d(*dm);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Fächer-Katalog bearbeiten"));
    QStringList titel;
    for (int i = 0; i < 8; ++i)
        titel << d.Modell()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(titel, (QStringList{"Kürzel", "Name", "Aufgaben-\nfeld", "Zeugnis-\nPosition", "Kategorie", "e-Niveau",
                                  "g-Niveau", "EPhase\nepochal"}));
    EXPECT_FALSE(d.Hinweis->isVisible());
    // each row's check boxes are hidden exactly when all six regulations decide its category
    const auto schulart = SchulArten(ctx.GetSchulart());
    const int lf = spalte(d, QStringLiteral("Leistungsfach")), pf = spalte(d, QStringLiteral("Pruefungsfach"));
    int verborgen = 0, sichtbar = 0;
    Dataset* f = dm->FaecherTable();
    for (int r = 0; r < d.Modell()->rowCount(); ++r) {
        // The category comes from the table and the flags from the model, so both must look at the
        // same record: model row 0 is record 1.
        f->setRecNo(r + 1);
        const int k = f->value(QStringLiteral("Kategorie")).toInt();
        // With lk true the Leistungsfach column is held against the ENiv sets, with lk false the
        // Pruefungsfach column against the GNiv sets.
        for (const auto& [col, lk] : {std::pair{lf, true}, std::pair{pf, false}}) {
            // Both start true and are ANDed over the six regulations, so one dissenting regulation
            // is enough to clear them: a category in five "ja" sets but not in the sixth gives
            // immer = false. The range check on k stands before the cast; a number outside the
            // enumeration clears both, and a visible check box is expected.
            bool immer = true, nie = true;
            for (GeltendeVOGO v : {VOGO2002, VOGO2005, VOGO2007, VOGO2008, VOGO2012, VOGO2016}) {
                const FachKategorienSet ja = lk ? KatENivErlaubt(v, schulart) : KatGNivErlaubt(v, schulart);
                const FachKategorienSet nein = lk ? KatENivNie(v, schulart) : KatGNivNie(v, schulart);
                immer = immer && k < FachKategorienCount && ja.contains(FachKategorien(k));
                nie = nie && k < FachKategorienCount && nein.contains(FachKategorien(k));
            }
            const QModelIndex i = d.Modell()->index(r, col);
            const bool hidden = !(d.Modell()->flags(i) & Qt::ItemIsUserCheckable);
            EXPECT_EQ(hidden, immer || nie) << f->value(QStringLiteral("Kuerzel")).toString().toStdString() << " " << lk;
            EXPECT_EQ(d.Modell()->data(i, Qt::CheckStateRole).isValid(), !hidden);
            (hidden ? verborgen : sichtbar)++;
        }
    }
    // Without at least one hidden and one visible box the loop above would have tested a single
    // branch.
    EXPECT_GT(verborgen, 0);
    EXPECT_GT(sichtbar, 0);
    // German is always admissible as exam subject: green; category 45 keeps the grid's colour
    const int de = zeile(QStringLiteral("DE"));
    const int g2016 = spalte(d, QStringLiteral("GNiv2016"));
    EXPECT_TRUE(d.DBGrid1->isColumnHidden(g2016));
    if (KatGNivErlaubt(VOGO2016, schulart).contains(fkDeutsch)) {
        EXPECT_EQ(d.Modell()->data(d.Modell()->index(de, g2016), Qt::BackgroundRole).value<QColor>(), QColor(204, 254, 204));
    }
    // An empty QVariant converts to a default QColor, so the same comparison also covers the case
    // without a colour.
    EXPECT_EQ(TFaecherDlg::NiveauFarbe(fkSport, schulart, QStringLiteral("ENiv2016")).value<QColor>(),
              KatENivNie(VOGO2016, schulart).contains(fkSport) ? QColor(252, 154, 204) : QColor());
    // The cursor still has to be on German from zeile() above, as edit() takes no key.
    f->edit();
    f->setValue(QStringLiteral("Kategorie"), 45);
    f->post();
    const int de45 = zeile(QStringLiteral("DE"));
    for (const char* c : {"Leistungsfach", "Pruefungsfach"})
        EXPECT_TRUE(d.Modell()->flags(d.Modell()->index(de45, spalte(d, QString::fromLatin1(c)))) & Qt::ItemIsUserCheckable);
    // Two prefixes and six years make twelve field names, from "GNiv2002" to "ENiv2016".
    for (const char* j : {"2002", "2005", "2007", "2008", "2012", "2016"})
        for (const char* p : {"GNiv", "ENiv"})
            EXPECT_FALSE(d.Modell()->data(d.Modell()->index(de45, spalte(d, QLatin1String(p) + QLatin1String(j))), Qt::BackgroundRole).isValid());
    d.DBGrid1->setColumnHidden(g2016, false);
    screenshot(d, QStringLiteral("faecherdlg"));
}

TEST_F(FaecherTest, ANameChangeLeavesThePlannerAloneAPositionChangeShowsTheHint)
{
    TFaecherDlg d(*dm);
    d.show();
    Dataset* f = dm->FaecherTable();
    zeile(QStringLiteral("BI"));
    f->edit();
    f->setValue(QStringLiteral("Name"), QStringLiteral("Biologie (neu)"));
    // The flag is read before the record is posted, so setting the field must already have decided
    // whether the planner is affected.
    EXPECT_FALSE(d.KWUpdateNecessary);
    EXPECT_FALSE(d.Hinweis->isVisible());
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM faecher WHERE Kuerzel = 'BI'")), QStringLiteral("Biologie (neu)"));

    TFaecherDlg e(*dm);
    e.show();
    zeile(QStringLiteral("BI"));
    f->edit();
    // The record is left in edit state on purpose; the click on AngleichungBtn below has to cope
    // with a change not yet posted.
    f->setValue(QStringLiteral("ZeugnisPos"), 12);
    EXPECT_TRUE(e.KWUpdateNecessary);
    EXPECT_TRUE(e.Hinweis->isVisible());
    EXPECT_EQ(e.Hinweis->text(), QString::fromUtf8(TFaecherDlg::HinweisText));
    screenshot(e, QStringLiteral("faecherdlg_hinweis"));

    // the recomputation writes the keys and hides the hint
    TFehlerSammler liste;
    e.Fehlerliste = &liste;
    QTest::mouseClick(e.AngleichungBtn, Qt::LeftButton);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    EXPECT_FALSE(e.Hinweis->isVisible());
    EXPECT_FALSE(liste.angezeigt);
    // In LIKE each underscore stands for exactly one character, so a course key has two leading
    // characters, then C12BI with the new position 12 and the subject, then one more. In valenzen
    // the key is C12BI alone.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE Fach = 'BI' AND SortKey NOT LIKE '__C12BI_'")), 0);
    // Keeps the zero count above from passing merely because there are no BI courses.
    EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE Fach = 'BI'")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM valenzen WHERE Fach = 'BI' AND SortKey <> 'C12BI'")), 0);
    // the module's tables were refreshed
    EXPECT_EQ(dm->KurseTable()->lookup(QStringLiteral("Fach"), {QStringLiteral("BI")}, QStringLiteral("SortKey")).toString().mid(2, 5),
              QStringLiteral("C12BI"));
}

TEST_F(FaecherTest, AFailedRecomputationIsShownKeepsTheHintAndWritesNothing)
{
    QSqlQuery q(ctx.db);
    // A marker value in every course makes any later write to a key visible.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE kurse SET SortKey = 'vorher'")));
    // The trigger raises an error for each valenzen row about to be updated, so the recomputation
    // breaks off in that table while kurse itself stays writable.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER faecher_sperre BEFORE UPDATE ON valenzen FOR EACH ROW "
                                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'")));
    // Loads the marker into the module's table; the last check reads it from there and not through
    // SQL.
    dm->KurseTable()->refresh();
    TFaecherDlg d(*dm);
    d.show();
    zeile(QStringLiteral("DE"));
    dm->FaecherTable()->edit();
    dm->FaecherTable()->setValue(QStringLiteral("ZeugnisPos"), 5);
    ASSERT_TRUE(d.Hinweis->isVisible());
    QTest::mouseClick(d.AngleichungBtn, Qt::LeftButton);
    // Dropped before the next assertions, since a failing ASSERT would return and leave the
    // trigger in the database.
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TRIGGER faecher_sperre")));
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler.first().startsWith(QStringLiteral("Fehler: "))) << fehler.first().toStdString();
    EXPECT_TRUE(fehler.first().contains(QStringLiteral("gesperrt"))) << fehler.first().toStdString();
    EXPECT_TRUE(d.Hinweis->isVisible());
    EXPECT_TRUE(d.KWUpdateNecessary);
    // the subject was posted first; the keys stay as they were
    EXPECT_EQ(number(QStringLiteral("SELECT ZeugnisPos FROM faecher WHERE Kuerzel = 'DE'")), 5);
    // The trigger does not guard kurse, so unchanged markers show that no course key is kept when
    // the valenzen part fails.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM kurse WHERE SortKey <> 'vorher'")), 0);
    EXPECT_EQ(dm->KurseTable()->value(QStringLiteral("SortKey")).toString(), QStringLiteral("vorher"));
}

TEST_F(FaecherTest, AColumnTitleClickSorts)
{
    TFaecherDlg d(*dm);
    d.show();
    const int name = spalte(d, QStringLiteral("Name"));
    // Emitting the header's signal directly avoids working out a mouse position.
    d.DBGrid1->horizontalHeader()->sectionClicked(name);
    EXPECT_EQ(dm->FaecherTable()->indexFieldNames(), QStringLiteral("Name"));
    QStringList namen;
    for (int r = 0; r < d.Modell()->rowCount(); ++r)
        namen << d.Modell()->data(d.Modell()->index(r, name)).toString();
    QStringList sortiert = namen;
    std::sort(sortiert.begin(), sortiert.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(namen.first(), sortiert.first());
    // The column shows the category's text, but sorting it has to use the number field Kategorie.
    d.SpalteSortieren(spalte(d, QStringLiteral("KategorieText")));
    EXPECT_EQ(dm->FaecherTable()->indexFieldNames(), QStringLiteral("Kategorie"));
    // The sort order belongs to the table of dm, not to the dialog, so it is set back to Kuerzel.
    dm->FaecherTable()->setIndexFieldNames(QStringLiteral("Kuerzel"));
}

} // namespace
} // namespace orvik::testing
