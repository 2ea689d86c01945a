// "Kurs-Übersicht": drops by drag kind as one unit of work, the painted
// cells, the double click and the print command.

#include "kursplaner_uebersicht_fixture.h"
#include "planner/kwkurswahl.h"
#include "planner/kwlehrer.h"
#include "planner/kwschueler.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace orvik::testing {
namespace {

// A course the grid shows, with its place.
struct Zelle {
    TKWKurs* kurs = nullptr;
    int row = -1, col = -1;
};

class KursUebersichtZeichnen : public KursUebersicht {
protected:
    std::vector<Zelle> zellen()
    {
        std::vector<Zelle> r;
        for (int row = 0; row < grid().rowCount(); ++row)
            for (int col = 1; col < grid().columnCount(); ++col)
                if (TKWKurs* k = grid().KursIn(row, col))
                    r.push_back({k, row, col});
        return r;
    }
    QImage bild()
    {
        grid().clearSelection();
        grid().setCurrentCell(-1, -1);
        return grid().viewport()->grab().toImage();
    }
    QRect rechteck(int row, int col) { return grid().visualRect(grid().model()->index(row, col)); }
    // A point of the cell far from its text.
    QColor hintergrund(const QImage& b, int row, int col)
    {
        const QRect r = rechteck(row, col);
        return b.pixelColor(r.right() - 2, r.top() + 2);
    }
};

TEST_F(KursUebersichtZeichnen, CellsShowTintHookColourLockFrameAndTheLineBeforeTheUnplacedRow)
{
    // Threshold twice an odd participant count: 255 * n / 2n = 127.5 goes to the even 128.
    Zelle z;
    for (const Zelle& c : zellen())
        if (grid().KursTeilnehmer(c.kurs) % 2 == 1 && !c.kurs->arretiert) {
            z = c;
            break;
        }
    ASSERT_TRUE(z.kurs);
    dlg->UnterbelegungEdit->setValue(2 * grid().KursTeilnehmer(z.kurs));
    dlg->UnterbelegungCB->setChecked(true);
    EXPECT_EQ(grid().Unterbelegung(z.kurs), QColor(255, 128, 128));
    EXPECT_EQ(hintergrund(bild(), z.row, z.col), QColor(255, 128, 128));

    // The line under the last bar row, above "keine Leiste".
    const int letzteLeiste = grid().rowCount() - 2;
    ASSERT_TRUE(grid().IstLeistenZeile(letzteLeiste));
    const QRect unten = rechteck(letzteLeiste, 1);
    EXPECT_EQ(bild().pixelColor(unten.center().x(), unten.bottom()), QColor(Qt::black));

    // "arret." locks the selected course: a black frame and the stored flag; "lösen" releases it.
    grid().setCurrentCell(z.row, z.col);
    dlg->ArretierenButton->click();
    EXPECT_TRUE(z.kurs->arretiert);
    EXPECT_EQ(number(QStringLiteral("SELECT Arretiert FROM kurse WHERE Kuerzel = ?"), {z.kurs->kuerzel}), 1);
    {
        const QImage b = bild();
        const QRect r = rechteck(z.row, z.col);
        EXPECT_EQ(b.pixelColor(r.left(), r.center().y()), QColor(Qt::black));
        screenshot(QStringLiteral("kursuebersicht_arretiert"));
    }
    grid().setCurrentCell(z.row, z.col);
    dlg->LoesenButton->click();
    EXPECT_FALSE(z.kurs->arretiert);
    EXPECT_EQ(number(QStringLiteral("SELECT Arretiert FROM kurse WHERE Kuerzel = ?"), {z.kurs->kuerzel}), 0);

    // The hooks: a bar background and the colour of every unselected course.
    int leisten = 0;
    grid().OnDrawLeistenHinterg = [&](TKWLeiste*, QPainter&, const QRect&) { ++leisten; };
    grid().OnCalcColorForKurs = [](TKWKurs*, QBrush& b, QFont&, QStyle::State) { b = QBrush(QColor(0, 200, 0)); };
    const QImage b = bild();
    EXPECT_GT(leisten, 0);
    EXPECT_EQ(hintergrund(b, z.row, z.col), QColor(0, 200, 0));
}

// The sport theory of the introductory phase, which runs beside the bars, on a bar of its own.
class KursUebersichtAllesGesetzt : public KursUebersicht {
protected:
    void vorDemAktivieren() override
    {
        text(QStringLiteral("INSERT INTO leisten (Kuerzel, Jahrg, Nummer, Beschr, Stunden, OptGruppe) "
                            "VALUES ('E  5', 0, 5, 'Probe', 2, 2)"));
        text(QStringLiteral("UPDATE kurse SET Leiste1 = 'E  5' WHERE Elfer = 1 AND Leiste1 IS NULL"));
    }
};

TEST_F(KursUebersichtAllesGesetzt, EveryCoursePlacedStillShowsTheUnplacedRow)
{
    dlg->KursUebersSemFilter->button(6)->click(); // "EPhase": every course of the example lies on a bar
    const int letzte = grid().rowCount() - 1;
    ASSERT_GE(letzte, 1);
    EXPECT_FALSE(grid().IstLeistenZeile(letzte));
    EXPECT_EQ(grid().item(letzte, 0)->text(), QStringLiteral("keine Leiste"));
    for (int c = 1; c < grid().columnCount(); ++c)
        EXPECT_EQ(grid().KursIn(letzte, c), nullptr);
    for (int r = 0; r < letzte; ++r)
        EXPECT_EQ(grid().LeisteInZeile(r)->jahrg, jgsEPh);
}

TEST_F(KursUebersicht, DoubleClickOpensTheCourseCardUnlessAnOwnHandlerIsSet)
{
    int r = 0;
    while (r < grid().rowCount() && !grid().KursIn(r, 1))
        ++r;
    ASSERT_LT(r, grid().rowCount());
    const QString kz = grid().KursIn(r, 1)->kuerzel;
    const QPoint p = grid().visualRect(grid().model()->index(r, 1)).center();
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, p);
    ASSERT_EQ(uctx.hauptfenster.size(), 1);
    EXPECT_TRUE(uctx.hauptfenster.first().contains(kz)) << uctx.hauptfenster.first().toStdString();
    int eigene = 0;
    grid().OnDblClick = [&] { ++eigene; };
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(eigene, 1);
    EXPECT_EQ(uctx.hauptfenster.size(), 1);
}

// A bar of the first course year with no partner in the second.
class KursUebersichtLeiste10 : public KursUebersicht {
protected:
    void vorDemAktivieren() override
    {
        text(QStringLiteral("INSERT INTO leisten (Kuerzel, Jahrg, Nummer, Beschr, Stunden, OptGruppe) "
                            "VALUES ('Q110', 1, 10, 'Probe', 4, 1)"));
    }
    QString leisten(const TKWKurs* k)
    {
        return text(QStringLiteral("SELECT CONCAT(COALESCE(Leiste1, '-'), '/', COALESCE(Leiste2, '-')) FROM kurse "
                                   "WHERE Kuerzel = ?"),
                    {k->kuerzel});
    }
    static QString imModell(const TKWKurs* k)
    {
        const TKWLeiste* a = k->GetLeiste(1);
        const TKWLeiste* b = k->GetLeiste(2);
        return (a ? a->kuerzel : QStringLiteral("-")) + QLatin1Char('/') + (b ? b->kuerzel : QStringLiteral("-"));
    }
    // Two courses of the first course year with the same teacher.
    std::pair<TKWKurs*, TKWKurs*> zweiVonEinemLehrer()
    {
        for (TKWKurs* a : dm->aktkw->kursliste)
            for (TKWKurs* b : dm->aktkw->kursliste)
                if (a != b && !a->elfer && !b->elfer && a->anfang == 1 && b->anfang == 1 && a->Lehrer && a->Lehrer == b->Lehrer
                    && a->ende > 2 && b->ende > 2)
                    return {a, b};
        return {nullptr, nullptr};
    }
};

TEST_F(KursUebersichtLeiste10, ARefusedDropOfSeveralCoursesRestoresTablesAndModel)
{
    auto [a, b] = zweiVonEinemLehrer();
    ASSERT_TRUE(a && b);
    const QString vorA = leisten(a), vorB = leisten(b);
    ASSERT_EQ(imModell(a), vorA);
    TKWLeiste* q110 = dm->aktkw->leistenliste.FindLeiste(QStringLiteral("Q110"));
    ASSERT_TRUE(q110);
    const int zeile = zeileVon(q110);
    ASSERT_GE(zeile, 0);

    struct Fall {
        bool mitziehen;
        QString meldung;
    };
    // With "Mitziehen in 13" the first course stops at the missing bar of the second year after its
    // bar 1 was written; without it the second course is refused on the bar its teacher already holds.
    for (const Fall& f : {Fall{true, QStringLiteral("Keine passende Leiste in der QPhase2 gefunden")},
                          Fall{false, QStringLiteral("Lehrkraft")}}) {
        dlg->MitziehenCB->setChecked(f.mitziehen);
        try {
            grid().DropAuf(zeile, {a, b});
            ADD_FAILURE() << "drop accepted";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(f.meldung)) << e.message().toStdString();
        }
        EXPECT_EQ(leisten(a), vorA);
        EXPECT_EQ(leisten(b), vorB);
        EXPECT_EQ(imModell(a), vorA);
        EXPECT_EQ(imModell(b), vorB);
        EXPECT_EQ(grid().LeisteInZeile(zelle(a).first), a->GetLeiste(1));
    }
    // Every course of the model where its row says.
    for (TKWKurs* k : dm->aktkw->kursliste)
        EXPECT_EQ(imModell(k), leisten(k)) << k->kuerzel.toStdString();
}

TEST_F(KursUebersichtLeiste10, AnAcceptedDropRebuildsTheGridOnce)
{
    auto [a, b] = zweiVonEinemLehrer();
    ASSERT_TRUE(a);
    const int zeile = zeileVon(dm->aktkw->leistenliste.FindLeiste(QStringLiteral("Q110")));
    const int vorher = grid().Neuaufbauten();
    grid().DropAuf(zeile, {a});
    EXPECT_EQ(grid().Neuaufbauten(), vorher + 1); // however many 2064 the posts sent
    EXPECT_GT(uctx.codes.count(2064), 0);
    EXPECT_EQ(leisten(a).section(QLatin1Char('/'), 0, 0), QStringLiteral("Q110"));
    EXPECT_EQ(grid().LeisteInZeile(zelle(a).first)->kuerzel, QStringLiteral("Q110"));
}

TEST_F(KursUebersichtLeiste10, ChoicesAndBarsAreDroppedOnTheCourseOfTheCell)
{
    auto [a, b] = zweiVonEinemLehrer();
    ASSERT_TRUE(a);
    const auto [row, col] = zelle(a);
    ASSERT_GE(row, 0);
    TKWLeiste* q110 = dm->aktkw->leistenliste.FindLeiste(QStringLiteral("Q110"));

    // A bar of the first course year becomes bar 1 of the course.
    dm->dragModus = dmLeiste;
    dm->dragObj = {q110};
    int gedroppt = 0;
    QObject::connect(&grid(), &TKursUebersGrid::DragDropped, &grid(), [&] { ++gedroppt; });
    grid().DragDrop(row, col);
    EXPECT_EQ(gedroppt, 1);
    EXPECT_EQ(a->GetLeiste(1), q110);
    EXPECT_EQ(leisten(a).section(QLatin1Char('/'), 0, 0), QStringLiteral("Q110"));

    // A choice that fits a course of the grid it is not in.
    TKWKursWahl* wahl = nullptr;
    TKWKurs* ziel = nullptr;
    for (int r = 0; r < grid().rowCount() && !wahl; ++r)
        for (int c = 1; c < grid().columnCount() && !wahl; ++c)
            if (TKWKurs* k = grid().KursIn(r, c))
                for (TKWSchueler* s : dm->aktkw->schuelerliste)
                    for (TKWKursWahl* w : s->kurswahlen)
                        if (!wahl && w->Kurs() && w->Kurs() != k && w->fach == k->fach) {
                            QString msg;
                            w->KursOK(k, msg);
                            if (msg.isEmpty())
                                wahl = w, ziel = k;
                        }
    ASSERT_TRUE(wahl);
    const auto [r2, c2] = zelle(ziel);
    dm->dragModus = dmWahl;
    dm->dragObj = {wahl};
    // On the bar label nothing happens.
    grid().DragDrop(r2, 0);
    EXPECT_NE(wahl->Kurs(), ziel);
    grid().DragDrop(r2, c2);
    EXPECT_EQ(wahl->Kurs(), ziel);
    EXPECT_EQ(text(QStringLiteral("SELECT Kurs FROM sld WHERE ID = ?"), {wahl->id}), ziel->kuerzel);
    // Another kind of drag changes nothing.
    dm->dragModus = dmSonst;
    grid().DragDrop(r2, c2);
    EXPECT_EQ(gedroppt, 4);
}

TEST_F(KursUebersicht, AusdruckPrintsTheWindowAfterThePrintDialog)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("uebersicht.pdf"));
    QWidget* eltern = nullptr;
    bool bestaetigen = false;
    TGeneralKWDlg::setDruckDialog([&](QPrinter& p, QWidget* parent) {
        eltern = parent;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return bestaetigen;
    });
    dlg->AusdruckButton->click();
    EXPECT_EQ(eltern, dlg.data());
    EXPECT_FALSE(QFile::exists(pdf)); // cancelled: nothing printed
    bestaetigen = true;
    dlg->AusdruckButton->click();
    TGeneralKWDlg::setDruckDialog({});
    ASSERT_TRUE(QFile::exists(pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_TRUE(inhalt.startsWith("%PDF"));
    EXPECT_TRUE(inhalt.contains("/Image")); // the window's picture
}

} // namespace
} // namespace orvik::testing
