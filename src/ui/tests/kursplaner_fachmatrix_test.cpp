// "Fächer-Wahl-Übersicht" and "Kursliste".

#include "kursplaner_karten_fixture.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "reports/functions.h"
#include "reports/reportenvironment.h"
#include "ui/kursplaner/kwfaecherwahllistedlg.h"
#include "ui/kursplaner/kwfaecherwahluebersdlg.h"
#include "ui/kursplaner/kwkurslistedlg.h"

#include "platform/ui/searchedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace orvik::testing {
namespace {

// Supplies the surroundings a report run asks for without a real installation: the standard layout
// directory and the school name carry values, other lookups come back empty, each right is
// granted, and messages and log entries are dropped.
class Umgebung : public TReportEnvironment {
public:
    QString GetJahrgInfoString(const QString&) override { return {}; }
    void SetJahrgInfoString(const QString&, const QString&) override {}
    void DeleteJahrgInfo(const QString&) override {}
    QString LayoutVerzeichnis() override { return {}; }
    QString StandLayoutVerzeichnis() override { return QStringLiteral(ORVIK_STANDARD_LAYOUTS); }
    QString AbfrageVerzeichnis() override { return {}; }
    QString StandAbfragenVerzeichnis() override { return {}; }
    bool HatRecht(const QString&) override { return true; }
    void UpdateRechte(const QString&, int) override {}
    void LogActivity(int, int, const QString&, const QString&) override {}
    void ShowInformation(const QString&, const QString&) override {}
    void ShowWarning(const QString&, const QString&) override {}
    QString GetAllgInfoString(const QString& key) override
    {
        return key == QLatin1String("SchulBez1") ? QStringLiteral("Gymnasium am Südwall") : QString();
    }
};

// The texts a printout shows, with the report it used.
struct Druck {
    // Its address is handed to Install in the constructor and withdrawn in the destructor.
    // Declared before rdm, it is built first and destroyed last, so it outlives the data module.
    Umgebung umgebung;
    TAbiFrxReportDM rdm;
    QStringList texte;
    Druck()
    {
        TReportEnvironment::Install(&umgebung);
        TFunctions::Register();
        SetAbiFrxReportDM(&rdm);
        // Walks pages, items and lines of the prepared report and appends each line's text, which
        // lets a case search the printout as one flat list. The hook captures this, so the object
        // must not move while it is installed.
        TAbiFrxHelper::SetPreviewHook([this](TAbiFrxReportDM& m) {
            for (const PlacedPage& p : m.Report->prepared().pages)
                for (const PlacedItem& it : p.items)
                    for (const PlacedLine& l : it.lines)
                        texte << l.text;
        });
    }
    // Withdraws the four registrations in reverse order. The body runs before the members are
    // destroyed, so both are still alive when the hook and the pointers to them are taken back.
    ~Druck()
    {
        TAbiFrxHelper::SetPreviewHook({});
        SetAbiFrxReportDM(nullptr);
        TFunctions::Unregister();
        TReportEnvironment::Install(nullptr);
    }
};

class FachMatrix : public KartenTest {
protected:
    void vorDemAktivieren() override { zeitpunkt = 6; }
    static QString zelle(const QTableWidget& g, int r, int c)
    {
        // A cell may have no item at all. It reads as empty text here, so blank cells compare
        // alike whether they were left unset or set to nothing.
        const QTableWidgetItem* it = g.item(r, c);
        return it ? it->text() : QString();
    }
    // Starts at row 1 because row 0 holds the headings. -1 means the subject is not listed, so
    // callers assert a row above 0 before they use it.
    int zeileVon(const QTableWidget& g, const QString& fach)
    {
        for (int r = 1; r < g.rowCount(); ++r)
            if (zelle(g, r, 0) == fach)
                return r;
        return -1;
    }
};

TEST_F(FachMatrix, SymmetricCountsWithTheChoicesOnTheDiagonal)
{
    auto* d = oeffne(new TKWFaecherWahlUebersDlg(*dm));
    EXPECT_FALSE(d->EPhWahlenCB->isChecked());
    EXPECT_FALSE(d->KlasseEdit->isVisible());
    QTableWidget& g = *d->Grid;
    const int n = g.rowCount() - 1;
    ASSERT_GT(n, 2);
    ASSERT_EQ(g.columnCount(), n + 1);
    for (int i = 1; i <= n; ++i) {
        EXPECT_EQ(zelle(g, i, 0), zelle(g, 0, i));
        EXPECT_FALSE(zelle(g, i, i).isEmpty()) << "a listed subject has choices";
        for (int j = 1; j <= n; ++j) {
            EXPECT_EQ(zelle(g, i, j), zelle(g, j, i)) << i << "," << j;
            EXPECT_NE(zelle(g, i, j), QStringLiteral("0"));
        }
    }
    // every cell against a literal count over the planner's choices of the first half-year
    const auto liste = kw().FillFachUebersList(d->GewaehlteTypen(), d->GewaehltePK(), d->GewaehlteSchwerpunkte(), 1,
                                               false, QString());
    // The list is filled with the dialog's own filters and has to match the grid in length and
    // order, because entry i is compared with grid row i + 1 and its column likewise.
    ASSERT_EQ(int(liste.size()), n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // On the diagonal each choice counts. Elsewhere a choice of subject i counts when its
            // pupil also appears among the choices of subject j: with pupils A, B, C in i and B,
            // C, D in j the cell shows 2.
            int anzahl = 0;
            for (const TKWKursWahl* w : liste[std::size_t(i)].wahlen)
                if (i == j
                    || std::any_of(liste[std::size_t(j)].wahlen.begin(), liste[std::size_t(j)].wahlen.end(),
                                   [&](const TKWKursWahl* x) { return x->Schueler() == w->Schueler(); }))
                    ++anzahl;
            EXPECT_EQ(zelle(g, i + 1, j + 1), anzahl ? QString::number(anzahl) : QString()) << i << "," << j;
        }
    const int ma = zeileVon(g, QStringLiteral("MA"));
    ASSERT_GT(ma, 0);
    screenshot(*d, QStringLiteral("faecherwahluebers"));

    // every exam-kind box cleared: 2 x 2 and blank
    for (QCheckBox* cb : d->PKBoxen)
        if (cb->isChecked())
            cb->click();
    // An empty list would need just the heading row and column; the grid keeps a blank one beside
    // them, so both counts stay at 2.
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.columnCount(), 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_TRUE(zelle(g, r, c).isEmpty());
    g.setCurrentCell(1, 1);
    EXPECT_EQ(d->SchuelerListe(), nullptr) << "a row without heading opens nothing";

    // "EPh-Wahlen": the other boxes off, the class filter on
    d->EPhWahlenCB->click();
    for (QCheckBox* cb : d->PKBoxen + d->TypBoxen + d->SchwerpunktBoxen)
        EXPECT_FALSE(cb->isEnabled());
    EXPECT_TRUE(d->KlasseEdit->isVisible());
    // The exam-kind boxes are still cleared at this point, so rows beyond the blank one show that
    // the EPh mode does not depend on them.
    EXPECT_GT(g.rowCount(), 2);
}

TEST_F(FachMatrix, ACellOpensThePupilListAndThePrintoutReadsTheMatrix)
{
    auto* d = oeffne(new TKWFaecherWahlUebersDlg(*dm));
    QTableWidget& g = *d->Grid;
    const int ma = zeileVon(g, QStringLiteral("MA"));
    const int de = zeileVon(g, QStringLiteral("DE"));
    ASSERT_GT(ma, 0);
    ASSERT_GT(de, 0);
    g.setCurrentCell(ma, de);
    TKWFaecherWahlListeDlg* liste = d->SchuelerListe();
    ASSERT_TRUE(liste);
    offen << liste;
    EXPECT_TRUE(liste->FachLabel->text().contains(QStringLiteral("MA")));
    EXPECT_TRUE(liste->FachLabel->text().contains(QStringLiteral("DE")));

    QVariant v;
    ASSERT_TRUE(d->BerichtWert(QStringLiteral("pkennungen"), 0, 0, v));
    EXPECT_EQ(v.toString(), QStringLiteral("P1/2, P3"));
    ASSERT_TRUE(d->BerichtWert(QStringLiteral("Klasse"), 0, 0, v));
    EXPECT_TRUE(v.isNull());
    // The report counts from 0 without the heading row and column, hence the - 1 on both indices.
    // The matrix is symmetric, so the order of the two does not change the value.
    ASSERT_TRUE(d->BerichtWert(QStringLiteral("FachInfo"), de - 1, ma - 1, v));
    EXPECT_EQ(v.toString(), zelle(g, ma, de));
    ASSERT_TRUE(d->BerichtWert(QStringLiteral("Schwerpunkte"), 0, 0, v));
    EXPECT_EQ(v.toString(), QStringLiteral("sprachlich, musisch-künstlerisch, gesellschaftlich, "
                                           "mathematisch-naturwissenschaftlicher, sportlich"));
    Druck druck;
    d->DruckButton->click();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    EXPECT_EQ(druck.rdm.Report->ReportID, QStringLiteral("FaecherWahlUebers"));
    EXPECT_TRUE(druck.texte.contains(QStringLiteral("Fächer-Wahlübersicht für Semester 1"))) << druck.texte.join(u'|').toStdString();
    EXPECT_TRUE(druck.texte.contains(QStringLiteral("MA")));
    EXPECT_TRUE(druck.texte.contains(QStringLiteral("mit DE")));
}

class KursListeFenster : public KartenTest {
protected:
    void vorDemAktivieren() override
    {
        // Both settings have to be in place before the planner starts, so that DE2 is loaded
        // without its first bar and the model agrees with the table.
        zeitpunkt = 6;
        // a course with only a second bar
        exec(QStringLiteral("UPDATE kurse SET Leiste1 = NULL WHERE Kuerzel = 'DE2'"));
    }
    static QString zelle(const QTableWidget& g, int r, int c)
    {
        const QTableWidgetItem* it = g.item(r, c);
        return it ? it->text() : QString();
    }
    // Goes by the course behind the row, not by the cell text. KursInZeile gives nullptr for a
    // blank row, which is skipped, and the comparison is case-sensitive, so re1 would not match
    // RE1.
    int zeileVon(const TKWKursListeDlg& d, const char* k)
    {
        for (int r = 1; r < d.Grid->rowCount(); ++r)
            if (d.KursInZeile(r) && d.KursInZeile(r)->kuerzel == QLatin1String(k))
                return r;
        return -1;
    }
};

TEST_F(KursListeFenster, ColumnsMarksBarsAndCounts)
{
    auto* d = oeffne(new TKWKursListeDlg(*dm));
    EXPECT_FALSE(d->EPhaseCB->isChecked());
    EXPECT_TRUE(d->QPhaseCB->isChecked());
    QTableWidget& g = *d->Grid;
    ASSERT_EQ(g.columnCount(), 19);
    EXPECT_EQ(zelle(g, 0, 0), QStringLiteral("Kürzel"));
    EXPECT_EQ(zelle(g, 0, 11), QStringLiteral("Leisten"));
    EXPECT_EQ(zelle(g, 0, 16).left(7), QStringLiteral("Teiln. "));
    const int ma = zeileVon(*d, "MA2");
    ASSERT_GT(ma, 0);
    TKWKurs* k = kurs("MA2");
    EXPECT_EQ(zelle(g, ma, 3), QStringLiteral("1-4"));
    EXPECT_EQ(zelle(g, ma, 2), QStringLiteral("HOF"));
    // Relies on consecutive enum values from ktLK to ktGNiv2: type t has its mark in column 4 + t,
    // an X behind two blanks.
    for (int t = ktLK; t <= ktGNiv2; ++t)
        EXPECT_EQ(zelle(g, ma, 4 + t), k->TypFilter().contains(KursTypen(t)) ? QStringLiteral("  X") : QString()) << t;
    EXPECT_EQ(zelle(g, ma, 11), QStringLiteral("2, 2"));
    EXPECT_EQ(zelle(g, ma, 12), QString::asprintf("%d,%d,%d,%d", k->anzSchueler[1], k->anzSchueler[2],
                                                  k->anzSchueler[3], k->anzSchueler[4]));
    EXPECT_TRUE(zelle(g, zeileVon(*d, "DE2"), 11).isEmpty()) << "only a second bar";
    EXPECT_EQ(zeileVon(*d, "1fr1"), -1) << "introductory phase not ticked";
    // a double click shows the course card on it; the card follows the row when asked
    emit g.cellDoubleClicked(ma, 0);
    EXPECT_EQ(kctx.hauptfenster.last(), QStringLiteral("2127:MA2:0"));
    d->KarteiCB->setChecked(true);
    g.setCurrentCell(zeileVon(*d, "DE2"), 0);
    EXPECT_EQ(dm->KurseTable()->value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("DE2"));
    screenshot(*d, QStringLiteral("kursliste"));

    // every type box cleared: one blank row without course
    for (QCheckBox* cb : d->TypBoxen)
        cb->click();
    // Heading plus blank row also makes 2 rows, the same height as a list with one course, so
    // KursInZeile(1) is what tells the two apart.
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(d->KursInZeile(1), nullptr);
    EXPECT_TRUE(zelle(g, 1, 0).isEmpty());
    for (QCheckBox* cb : d->TypBoxen)
        cb->click();

    // one subject
    d->FachSuche->setText(QStringLiteral("CH"));
    ASSERT_TRUE(dm->FaecherTable()->locate(QStringLiteral("Kuerzel"), QStringLiteral("CH")));
    d->FachOK->click();
    EXPECT_TRUE(d->EinFachRB->isChecked());
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(zelle(g, 1, 0), QStringLiteral("ch1"));
}

TEST_F(KursListeFenster, SortingByParticipantsPutsTheSmallerCourseFirstAmongEqualKeys)
{
    auto* d = oeffne(new TKWKursListeDlg(*dm));
    // MA1 and MA2 share their sort key
    TKWKurs* a = kurs("MA1");
    TKWKurs* b = kurs("MA2");
    // Participants decide between courses with equal SortKey, so this pair is useful as long as
    // the keys match and the rounded sizes differ; 18.4 and 17.6 both round to 18 and would leave
    // no order to check.
    ASSERT_EQ(a->SortKey, b->SortKey);
    const long mehr = std::lround(a->GanzeLaengeDurchschnTeiln());
    const long weniger = std::lround(b->GanzeLaengeDurchschnTeiln());
    ASSERT_NE(mehr, weniger);
    // The names mehr and weniger promise nothing: they hold the sizes of MA1 and MA2, and which
    // course is smaller is settled here.
    TKWKurs* kleiner = weniger < mehr ? b : a;
    TKWKurs* groesser = kleiner == a ? b : a;
    EXPECT_LT(zeileVon(*d, "MA1"), zeileVon(*d, "MA2")) << "the planner's order first";
    d->Sortierung->button(1)->click();
    EXPECT_LT(zeileVon(*d, kleiner->kuerzel.toLatin1().constData()), zeileVon(*d, groesser->kuerzel.toLatin1().constData()));
    EXPECT_FALSE(d->SavesPosition());
}

TEST_F(KursListeFenster, DropsGoToTheRowUnderThePointerAndThePrintIsARunTimeList)
{
    auto* d = oeffne(new TKWKursListeDlg(*dm));
    const int re1 = zeileVon(*d, "re1");
    ASSERT_GT(re1, 0);
    dm->dragModus = dmLeiste;
    // dragObj holds untyped pointers and dragModus says what they point to, so the two have to be
    // set together; a mismatch would have the bar read as another type.
    dm->dragObj.assign(1, leiste("Q2 9"));
    d->DragDrop(re1);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    EXPECT_EQ(kurs("re1")->GetLeiste(2), leiste("Q2 9"));
    d->DragDrop(0); // the heading row carries no course
    // dragged choices get the course of the row
    TKWKursWahl* w = nullptr;
    // Takes the first RE choice not marked elfer that is in another course or in none, so the drop
    // has something to change.
    for (TKWSchueler* s : kw().schuelerliste)
        for (TKWKursWahl* c : s->kurswahlen)
            if (!w && c->fach == QLatin1String("RE") && !c->elfer && c->Kurs() != kurs("re1"))
                w = c;
    ASSERT_TRUE(w);
    dm->dragModus = dmWahl;
    dm->dragObj.assign(1, w);
    d->DragDrop(zeileVon(*d, "re1"));
    EXPECT_EQ(w->Kurs(), kurs("re1"));
    EXPECT_EQ(text(QStringLiteral("SELECT Kurs FROM sld WHERE ID = ?"), {w->id}), QStringLiteral("re1"));
    // a course drag carries the selected rows
    d->Grid->setCurrentCell(zeileVon(*d, "re1"), 0);
    // DragStart has to replace what the drops above left in dragModus and dragObj, so that just
    // the selected course remains.
    EXPECT_TRUE(d->DragStart());
    EXPECT_EQ(dm->dragModus, dmKurs);
    EXPECT_EQ(dm->dragObj, std::vector<void*>{kurs("re1")});

    Druck druck;
    d->DruckButton->click();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    EXPECT_EQ(druck.rdm.Report->ReportID, QStringLiteral("StandardVorlageQuer"));
    EXPECT_TRUE(druck.texte.contains(QStringLiteral("Kurs-Liste"))) << druck.texte.join(u'|').toStdString();
    EXPECT_TRUE(druck.texte.contains(QStringLiteral("MA2")));
}

} // namespace
} // namespace orvik::testing
