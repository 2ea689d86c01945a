/*
 * Lays out the pre-course tab and keeps its rows in order. The constructor binds the class fields
 * and the obligation tick to the pupil dataset and puts a grid with a navigator over
 * LeistVorkurseTable. While the grid is shown it calls back into NoteVersteckt and Zellfarbe,
 * which decide from the stored values whether a grade cell is hidden and how it is coloured.
 * PflichtfaecherAnlegen is static and uses the datasets alone, so it can run without a page.
 */
#include "ui/kartei/vorkursseite.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/ui/abidbgrid.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/kartei/ephasehilfen.h"
#include "ui/kartei/feldverknuepfung.h"
#include "ui/kartei/karteicheckbox.h"
#include "ui/kartei/karteiedit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The order is that of the grid columns: Zellfarbe uses a column number as index into this array.
// A column added here needs its title at the same place in SpaltenTitel.
const char* const SpaltenVorkursseite[] = {"Fach",       "Von",     "Bis",     "Leistung1", "Leistung2",
                               "abschluss",  "wiederholung", "Lehrer1", "Lehrer2", "fachart"};
const char* const SpaltenTitel[] = {"Fach", "Von", "Bis", "Leistung1", "Leistung2",
                                    "Abschluss", "Wiederholung", "Lehrer1", "Lehrer2", "Fachart"};

} // namespace

TVorkursSeite::TVorkursSeite(TKarteiNotenKontext& kontext, QWidget* parent) : TKarteiNotenSeite(kontext, parent)
{
    setObjectName(QStringLiteral("tsVorkurs"));
    Dataset* s = &schueler();
    Dataset* lv = dm().dataset(QStringLiteral("LeistVorkurseTable"));
    auto* haupt = new QVBoxLayout(this);
    auto* klasse = new QHBoxLayout;
    klasse->addWidget(new QLabel(QStringLiteral("Klasse:"), this));
    KlasseEdit = new TKarteiEdit(s, QStringLiteral("KlasseVorkurs"), this);
    klasse->addWidget(KlasseEdit);
    KlassenLehrerLabel = new QLabel(this);
    KlassenLehrerNameLabel = new QLabel(this);
    TFeldVerknuepfung::binde(KlassenLehrerLabel, s, QStringLiteral("KlassenLehrerVorkurs"));
    TFeldVerknuepfung::binde(KlassenLehrerNameLabel, s, QStringLiteral("KlassenLehrerNameVorkurs"));
    klasse->addWidget(new QLabel(QStringLiteral("Klassenlehrer:"), this));
    klasse->addWidget(KlassenLehrerLabel);
    klasse->addWidget(KlassenLehrerNameLabel, 1);
    haupt->addLayout(klasse);

    haupt->addWidget(new QLabel(QStringLiteral("Unterricht in Vorkursen"), this));
    QStringList spalten, titel;
    for (const char* c : SpaltenVorkursseite)
        spalten << QLatin1String(c);
    for (const char* t : SpaltenTitel)
        titel << QString::fromUtf8(t);
    Grid = KarteiGrid(lv, spalten, titel, QStringLiteral("VorkursGrid"), this);
    for (const char* f : {"Lehrer1", "Lehrer2"})
        Grid->setColumnReadOnly(spalteVon(Grid, QLatin1String(f)), true);
    // Pairs a stored number with the text at the same index of WahlFunktionenText. The sequence 0,
    // 5, 4 is deliberate data, not a sorted list.
    Grid->addControlType(QStringLiteral("fachart"), QStringLiteral("CustomEdit"),
                         KarteiFesteAuswahl(this, {qMakePair(0, abiText(WahlFunktionenText[0])),
                                                   qMakePair(5, abiText(WahlFunktionenText[5])),
                                                   qMakePair(4, abiText(WahlFunktionenText[4]))}));
    Grid->setAllowFieldHiding(true);
    // The captured dataset pointer may be null; then no cell counts as hidden.
    Grid->setOnIsFieldHidden([lv](QObject*, Field* f, bool& hidden) { hidden = lv && NoteVersteckt(*lv, f); });
    auto* farben = new TFarbDelegate(Grid, [this](int row, int column) { return Zellfarbe(row, column); });
    farben->setGrossbuchstaben({spalteVon(Grid, QStringLiteral("Fach"))});
    farben->setKontrollkaestchen({spalteVon(Grid, QStringLiteral("abschluss")), spalteVon(Grid, QStringLiteral("wiederholung"))});
    haupt->addWidget(Grid, 1);
    Navigator = new TDatensatzNavigator(lv, {TDatensatzNavigator::Einfuegen, TDatensatzNavigator::Loeschen,
                                             TDatensatzNavigator::Speichern, TDatensatzNavigator::Abbrechen,
                                             TDatensatzNavigator::Aktualisieren},
                                        this);
    haupt->addWidget(Navigator);
    NurSprachverpflichtungCB = new TKarteiCheckBox(
        QStringLiteral("Ausschließlich Verpflichtung für 2. Fremdsprache nach §5, Abs. 4, Satz 1 erfüllen."), s,
        QStringLiteral("VorkursNurSprachverpflichtung"), this);
    haupt->addWidget(NurSprachverpflichtungCB);
}

// Von and Bis are the first and last half-year taken. With Von 1 and Bis 1 the first grade shows
// and the second is hidden; with 2 and 2 it is the other way round; with 1 and 2 both show. An
// empty Von or Bis reads as 0, which leaves Leistung1 visible and hides Leistung2.
bool TVorkursSeite::NoteVersteckt(const Dataset& d, const Field* f)
{
    if (!f || d.isEmpty())
        return false;
    if (ist(f, "Leistung1"))
        return d.value(QStringLiteral("Von")).toInt() > 1;
    if (ist(f, "Leistung2"))
        return d.value(QStringLiteral("Bis")).toInt() < 2;
    return false;
}

TZellFarbe TVorkursSeite::Zellfarbe(int row, int column)
{
    Dataset* lv = Grid->dataset();
    const int l1 = spalteVon(Grid, QStringLiteral("Leistung1"));
    const int l2 = spalteVon(Grid, QStringLiteral("Leistung2"));
    // Columns other than the two grades get nothing but the small font.
    if (!lv || (column != l1 && column != l2)) {
        TZellFarbe klein;
        klein.punktgroesse = KarteiKleineSchrift;
        return klein;
    }
    // Reads by the row being painted, not by the row the dataset stands on.
    const QVariant w = KarteiWertIn(*lv, row, QLatin1String(SpaltenVorkursseite[column]));
    // A grade of 4 keeps the default colours, a 5 gets the red and white pair. Text that is no
    // number converts to 0 and stays uncoloured.
    if (w.isNull() || w.toString().isEmpty() || w.toInt() <= 4)
        return {};
    return {Qt::red, Qt::white, false};
}

void TVorkursSeite::PflichtfaecherAnlegen(TDM& dm)
{
    Dataset* s = dm.SchuelerTable();
    Dataset* lv = dm.dataset(QStringLiteral("LeistVorkurseTable"));
    if (!s || s->isEmpty() || !lv || !lv->isActive() || s->value(QStringLiteral("VorkursNurSprachverpflichtung")).toBool())
        return;
    // Looks the subject up by row number, so the search does not move the dataset's current row.
    auto hat = [lv](const QString& fach) {
        const int f = lv->fieldByName(QStringLiteral("Fach")).index();
        for (int r = 0; r < lv->recordCount(); ++r)
            if (lv->valueAt(r, f).toString() == fach)
                return true;
        return false;
    };
    // Comes before the transaction, so an edit still open on the table is dealt with outside this
    // unit of work.
    lv->checkBrowseMode();
    Transaction t(dm.context().connectionJahrgangDB());
    try {
        // Running it again adds nothing twice: if DE is there already, just EN and MA are
        // appended.
        for (const char* fach : {"DE", "EN", "MA"}) {
            if (hat(QLatin1String(fach)))
                continue;
            lv->append();
            lv->setValue(QStringLiteral("Fach"), QLatin1String(fach));
            lv->post();
        }
        t.commit();
    } catch (...) {
        // A failed post leaves the new row in edit state, so it is cancelled before the rollback.
        // The refresh then drops rows that were posted earlier in the loop but no longer exist in
        // the database.
        if (lv->isEditing())
            lv->cancel();
        t.rollback();
        lv->refresh();
        throw;
    }
}

} // namespace orvik
