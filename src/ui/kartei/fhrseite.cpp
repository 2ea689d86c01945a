/*
 * Shows a pupil's FHR result beside the grades it rests on and lets the user choose which
 * half-year grades count. A grade dragged from the upper grid to one of the three drop fields ends
 * in Ablegen, which reads the courses, changes one Einbringung, recalculates and writes the result
 * back. Berechnen and Loeschen change the same stored data, and all three finish with
 * nachAenderung, which rereads the rows and repaints. The lower grid shows archived rows from the
 * page's own FAblageSLD, and AblageAnsichtAktualisieren decides whether it is visible. Result
 * labels follow the pupil's dataset through TFeldVerknuepfung.
 */
#include "ui/kartei/fhrseite.h"

#include "check/fhrdatacomposer.h"
#include "check/fhrdm.h"
#include "data/ablagedm.h"
#include "data/dm.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/util/exception.h"
#include "rules/fhrcalculator.h"
#include "ui/kartei/blockablage.h"
#include "ui/kartei/feldverknuepfung.h"
#include "ui/kartei/karteinotenkontext.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

const char* const TFHRSeite::AblageMimeFormat = "application/x-orvik-ablagenote";

namespace {

// Field names and captions run in parallel: the position in both arrays is the grid column, so an
// entry has to be added or moved in both.
const char* const Spalten[] = {"KursInfo", "Leistung1", "Leistung2", "Leistung3", "Leistung4", "PVFachInfo", "KursAttr"};
const char* const SpaltenTitel[] = {"Kurs", "Note1", "Note2", "Note3", "Note4", "Polyvalenz", "Info"};
const QColor Orange(255, 140, 0);
const QColor Fuchsia(255, 0, 255);
const QColor Aqua(0, 255, 255);

// Returns the half-year a grade field belongs to, or 0 for any other field. The name must be
// "Leistung" plus one character, nine in all: "Leistung3" gives 3, while "Leistung5" and
// "Leistung12" give 0. Callers use 0 as the sign for "not a grade column".
int halbjahrVon(const Field* f)
{
    if (!f || !f->name().startsWith(QLatin1String("Leistung"), Qt::CaseInsensitive) || f->name().size() != 9)
        return 0;
    const int h = f->name().right(1).toInt();
    return h >= 1 && h <= 4 ? h : 0;
}

// Reads a given row instead of the one the dataset stands on, which painting needs. A field the
// dataset lacks gives an invalid value, and that counts as 0 or empty text in the callers.
QVariant wertIn(const Dataset& d, int row, const QString& feld)
{
    Field* f = d.findField(feld);
    return f ? const_cast<Dataset&>(d).valueAt(row, f->index()) : QVariant();
}

// Whether a grade cell of half-year h is hidden, by the row's values.
template <class Wert>
bool versteckt(Wert wert, int halbjahr)
{
    // With Von 1 and Bis 2 the grades of half-years 1 and 2 show and those of 3 and 4 are hidden.
    // A missing Bis converts to 0 and so hides all four. The values come through a callable
    // because one caller reads the active buffer and the other a row by number.
    const int von = wert(QStringLiteral("Von")).toInt();
    const int bis = wert(QStringLiteral("Bis")).toInt();
    const int f = wert(QStringLiteral("Funktion")).toInt();
    const bool funktionOk = f == wfNormal || f == wfSportTheorie || f == wfWahlfach || f == wfWahlpflichtfach;
    return !(von <= halbjahr && halbjahr <= bis && !wert(QStringLiteral("Kurs")).toString().isEmpty() && funktionOk);
}

TAbiDBGrid* notenGrid(Dataset* d, const QString& name, QWidget* parent)
{
    auto* g = new TAbiDBGrid(parent);
    g->setObjectName(name);
    QStringList spalten;
    for (const char* c : Spalten)
        spalten << QLatin1String(c);
    // The columns come from this call, so the captions, which go by column index, are set after
    // it.
    g->setDataset(d, spalten);
    for (int c = 0; c < int(std::size(SpaltenTitel)); ++c)
        g->changeFieldCaption(QString::fromUtf8(SpaltenTitel[c]), c);
    // Grades are not typed here; the cells serve as the source for dragging.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

} // namespace

TFHRSeite::TFHRSeite(TKarteiNotenKontext& kontext, QWidget* parent)
    : TKarteiNotenSeite(kontext, parent), FAblageSLD(std::make_unique<SqlDataset>())
{
    Dataset& s = schueler();
    FAblageSLD->setObjectName(QStringLiteral("SLDAblageTable"));
    // The archive rows get these three as calculated fields so that both grids can share one
    // column list. They must exist before notenGrid names them as columns.
    for (const char* f : {"KursInfo", "KursAttr", "PVFachInfo"})
        FAblageSLD->addCalcField(QLatin1String(f));
    FAblageSLD->onCalcFields = [](Dataset& d) {
        d.setValue(QStringLiteral("KursInfo"), d.value(QStringLiteral("Kurs")));
        d.setValue(QStringLiteral("KursAttr"), d.value(QStringLiteral("Kennz")));
        d.setValue(QStringLiteral("PVFachInfo"), d.value(QStringLiteral("PVFach1")));
    };
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    haupt->addLayout(links, 3);
    auto* ergebnis = new QGridLayout;
    Block1Label = new QLabel(this);
    Block2Label = new QLabel(this);
    Block1Wert = new QLabel(this);
    Block2Wert = new QLabel(this);
    GesamtWert = new QLabel(this);
    NoteWert = new QLabel(this);
    StatusWert = new QLabel(this);
    TFeldVerknuepfung::binde(Block1Wert, &s, QStringLiteral("FHRErgBlock1"));
    TFeldVerknuepfung::binde(Block2Wert, &s, QStringLiteral("FHRErgBlock2"));
    TFeldVerknuepfung::binde(GesamtWert, &s, QStringLiteral("FHRErgGesamt"));
    TFeldVerknuepfung::binde(NoteWert, &s, QStringLiteral("FHRDNote"));
    TFeldVerknuepfung::binde(StatusWert, &s, QStringLiteral("FHRStatusText"));
    // The two block labels are still without text here, since their wording depends on the type of
    // school and is set by blockTexte.
    const std::pair<QLabel*, QLabel*> zeilen[] = {{Block1Label, Block1Wert},
                                                  {Block2Label, Block2Wert},
                                                  {new QLabel(QStringLiteral("Gesamtpunktzahl I + II:"), this), GesamtWert},
                                                  {new QLabel(QStringLiteral("Durchschnittsnote:"), this), NoteWert},
                                                  {new QLabel(QStringLiteral("Status:"), this), StatusWert}};
    int r = 0;
    for (const auto& [l, w] : zeilen) {
        ergebnis->addWidget(l, r, 0);
        // The row number is raised in the second call, so label and value land in the same row.
        ergebnis->addWidget(w, r++, 1);
    }
    links->addLayout(ergebnis);
    FehlerMemo = new QPlainTextEdit(this);
    FehlerMemo->setReadOnly(true);
    FehlerMemo->setMaximumHeight(70);
    TFeldVerknuepfung::binde(FehlerMemo, &s, QStringLiteral("FHRFehler"));
    links->addWidget(FehlerMemo);
    MintCB = new QCheckBox(QStringLiteral("MINT-Zertifikat"), this);
    CertiLinguaCB = new QCheckBox(QStringLiteral("Certi-Lingua-Excellenzlabel"), this);
    TFeldVerknuepfung::binde(MintCB, &s, QStringLiteral("zert2"));
    TFeldVerknuepfung::binde(CertiLinguaCB, &s, QStringLiteral("zert1"));
    auto* zert = new QHBoxLayout;
    zert->addWidget(MintCB);
    zert->addWidget(CertiLinguaCB);
    links->addLayout(zert);

    links->addWidget(new QLabel(QStringLiteral("Noten aus dem aktuellen Jahrgang"), this));
    Grid = notenGrid(dm().SLDTable(), QStringLiteral("FHRNotenGrid"), this);
    links->addWidget(Grid, 1);
    AblageLabel = new QLabel(QStringLiteral("Noten aus dem Jahrgang:"), this);
    AblageJahrgangLabel = new QLabel(this);
    auto* al = new QHBoxLayout;
    al->addWidget(AblageLabel);
    al->addWidget(AblageJahrgangLabel, 1);
    links->addLayout(al);
    AblageGrid = notenGrid(FAblageSLD.get(), QStringLiteral("FHRAblageGrid"), this);
    links->addWidget(AblageGrid, 1);
    // Both grids must exist before this loop: as soon as a filter is installed, eventFilter
    // compares the watched object with the viewports of both.
    for (TAbiDBGrid* g : {Grid, AblageGrid}) {
        Dataset* d = g->dataset();
        g->setAllowFieldHiding(true);
        g->setOnIsFieldHidden([d](QObject*, Field* f, bool& hidden) {
            // asked with the row to draw as the dataset's active buffer
            const int h = halbjahrVon(f);
            // A column that is no grade has h 0 and is never hidden by this rule.
            hidden = h > 0 && versteckt([d](const QString& n) { return d->findField(n) ? d->value(n) : QVariant(); }, h);
        });
        // No pointer is kept because the delegate makes itself a child of the grid and installs
        // itself there.
        new TFarbDelegate(g, [this, g, d](int row, int column) { return Zellfarbe(*d, g, row, column); });
        // An item view receives its mouse events at the viewport, so a filter on the grid itself
        // would miss them.
        g->viewport()->installEventFilter(this);
    }

    auto* rechts = new QVBoxLayout;
    haupt->addLayout(rechts, 1);
    rechts->addWidget(new QLabel(QStringLiteral("Ziehen Sie die Halbjahresnote \nmit der Maus auf die Felder:"), this));
    GesamtAblage = new TBlockAblage(QStringLiteral("Gesamtpunktzahl"), ebGesamt, Orange, Qt::black, this);
    // The stops at 0.5 and 0.501 give a sharp edge instead of a blend. The two halves repeat the
    // colours Zellfarbe uses for ebGesamt, orange for normal courses and fuchsia for P1 and P2, so
    // changes there belong here too.
    GesamtAblage->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #ff8c00, "
                                               "stop:0.5 #ff8c00, stop:0.501 #ff00ff, stop:1 #ff00ff);"));
    ZusaetzlichAblage =
        new TBlockAblage(QStringLiteral("außerhalb Gesamtpunktzahl"), ebZusaetzlich, Aqua, Qt::black, this);
    KeineAblage = new TBlockAblage(QStringLiteral("keine"), ebKeine, Qt::white, Qt::black, this);
    for (TBlockAblage* a : {GesamtAblage, ZusaetzlichAblage, KeineAblage}) {
        a->setMinimumHeight(40);
        connect(a, &TBlockAblage::abgelegt, this, &TFHRSeite::Ablegen);
        rechts->addWidget(a);
    }
    BerechnenButton = new QPushButton(QStringLiteral("Berechnen"), this);
    LoeschenButton = new QPushButton(QStringLiteral("Löschen"), this);
    RueckgaengerButton = new QPushButton(QStringLiteral("Rückgängerdaten erzeugen"), this);
    HilfeButton = new QPushButton(QStringLiteral("Hilfe aufrufen..."), this);
    connect(BerechnenButton, &QPushButton::clicked, this, &TFHRSeite::Berechnen);
    connect(LoeschenButton, &QPushButton::clicked, this, &TFHRSeite::Loeschen);
    connect(RueckgaengerButton, &QPushButton::clicked, this, &TFHRSeite::RueckgaengerdatenErzeugen);
    // The constructor's parameter hides the method of the same name, hence this->kontext(). The
    // lambda runs long after the constructor has returned and must not refer to the parameter.
    connect(HilfeButton, &QPushButton::clicked, this, [this] { this->kontext().Hilfe(QStringLiteral("Sevr_11.chm"), 56); });
    for (QPushButton* b : {BerechnenButton, LoeschenButton, RueckgaengerButton, HilfeButton})
        rechts->addWidget(b);
    rechts->addStretch();
    // Fills the block texts and the archive view for the first time. It stands last because it
    // uses labels, grids and buttons created above.
    SchuelerGeaendert(nullptr);
}

// Defined here, where sqldataset.h is included, because std::unique_ptr needs the complete type to
// delete FAblageSLD.
TFHRSeite::~TFHRSeite() = default;

// Turns a missing data module into an exception with a readable message, so callers can use the
// reference without testing it.
TFHRDM& TFHRSeite::fhr() const
{
    if (!FHRDM())
        throw Exception(QStringLiteral("Das Datenmodul der Fachhochschulreife fehlt."));
    return *FHRDM();
}

bool TFHRSeite::mitAblage() const
{
    // A pupil without a recognised regulation has no value here and counts as not being under
    // VOGO2016.
    const std::optional<GeltendeVOGO> v = schuelerVOGO();
    return v && *v == VOGO2016;
}

// The wording names how many subject results enter each block and with what weight. At an evening
// school it is 5 x 2 + 3 x 3, otherwise 11 x 1 + 4 x 2; both add up to 19 weighted results.
void TFHRSeite::blockTexte()
{
    const bool abend = kontext().Schulart() == saAbendGymnasium;
    Block1Label->setText(abend ? QStringLiteral("Punktzahl aus fünf Facherg. (2fach) I:")
                               : QStringLiteral("Punktzahl aus 11 Facherg. (1fach) I:"));
    Block2Label->setText(abend ? QStringLiteral("Punktzahl aus drei Facherg. (3fach) II:")
                               : QStringLiteral("Punktzahl aus vier Facherg. (2fach) II:"));
}

// Applies the same rule as the grids' hiding handler, but to a row given by number. A closed
// dataset or a row out of range counts as hidden.
bool TFHRSeite::NoteVersteckt(const Dataset& d, int row, int halbjahr) const
{
    if (!d.isActive() || row < 0 || row >= d.recordCount())
        return true;
    return versteckt([&](const QString& n) { return wertIn(d, row, n); }, halbjahr);
}

// Chooses the colours of a cell: the course column shows the examination role, the grade columns
// show how the grade is counted, and the rest is white. A default TZellFarbe, returned for a
// missing field or row, leaves the grid's own look.
TZellFarbe TFHRSeite::Zellfarbe(const Dataset& d, TAbiDBGrid* grid, int row, int column)
{
    TZellFarbe z;
    Field* f = grid->datasetModel() ? grid->datasetModel()->fieldAt(column) : nullptr;
    if (!f || !d.isActive() || row < 0 || row >= d.recordCount())
        return z;
    const QVariant kennung = wertIn(d, row, QStringLiteral("PFachKennung"));
    // Null is tested first because it would convert to 0 and could be mistaken for a role.
    const bool p12 = !kennung.isNull() && (kennung.toInt() == pkP1 || kennung.toInt() == pkP2);
    if (ist(f, "KursInfo")) {
        if (kennung.isNull())
            return z;
        std::optional<TAbiColors> rolle;
        switch (kennung.toInt()) {
        case pkP1:
        case pkP2: rolle = aclP12; break;
        case pkP3: rolle = aclP3; break;
        case pkP4: rolle = aclP4; break;
        case pkP5: rolle = aclP5; break;
        case pkPErsatz: rolle = aclPErsatz; break;
        default: break;
        }
        // A Kennung outside the listed roles leaves the optional empty, and the cell keeps the
        // grid's colours.
        if (rolle) {
            z.hintergrund = kontext().Farbe(*rolle, ackHG);
            z.schrift = kontext().Farbe(*rolle, ackVG);
        }
        return z;
    }
    z.hintergrund = Qt::white;
    if (const int h = halbjahrVon(f)) {
        // The column leads to the matching field of the same row: Leistung2 gives h 2 and reads
        // FHREingebr2. A value other than the two tested below leaves the cell white.
        const int e = wertIn(d, row, QStringLiteral("FHREingebr%1").arg(h)).toInt();
        if (e == ebGesamt)
            z.hintergrund = p12 ? Fuchsia : Orange;
        else if (e == ebZusaetzlich)
            z.hintergrund = Aqua;
    }
    return z;
}

// Common last step after stored results have changed. The course rows are reread first, since
// Zellfarbe takes its colours from them; the viewports are then repainted explicitly because the
// colours come from a callback.
void TFHRSeite::nachAenderung()
{
    if (SqlDataset* sld = dm().SLDTable(); sld && sld->isActive())
        sld->refresh();
    AblageAnsichtAktualisieren();
    Grid->viewport()->update();
    AblageGrid->viewport()->update();
}

void TFHRSeite::Berechnen()
{
    aktion([this] {
        if (schueler().isEmpty())
            return;
        BerechneFHRFuerSchueler(fhr());
        nachAenderung();
    });
}

// Handles a drop on one of the three fields; einbringung tells which one. The grade is taken from
// the upper grid's current cell and the current SLDTable row, not from the drag data: with the
// cell on Leistung3 in the row with ID 17, the course searched for is 17 in half-year 3.
void TFHRSeite::Ablegen(int einbringung)
{
    aktion([this, einbringung] {
        SqlDataset* sld = dm().SLDTable();
        Field* f = Grid->datasetModel() ? Grid->datasetModel()->fieldAt(Grid->currentIndex().column()) : nullptr;
        const int h = halbjahrVon(f);
        // Dropping a cell that is not a grade, such as the course name, ends here without any
        // change.
        if (schueler().isEmpty() || sld->isEmpty() || h == 0)
            return;
        // the courses as "Berechnen" reads them, so an archived selection stays
        TFHRKursListe kurse;
        TFHRDataComposer::Read(fhr(), &kurse, mitAblage());
        TFHRKurs* k = kurse.Find(sld->value(QStringLiteral("ID")).toInt(), h);
        // Not every visible grade needs a counterpart in the list just read; without one nothing
        // is calculated or written.
        if (!k)
            return;
        // Set before the calculator is built and run, so that the result already reflects the
        // user's choice.
        k->Einbringung = TFHREinbringung(einbringung);
        std::unique_ptr<TFHRCalculator> c;
        if (kontext().Schulart() == saAbendGymnasium)
            c = std::make_unique<TFHRCalculatorAbendgymnasium>(kurse);
        else
            c = std::make_unique<TFHRCalculator>(kurse);
        c->Execute(false);
        // the evaluation stands in Ergebnis; BestesErgebnis holds only the courses
        TFHRDataComposer::Write(fhr(), &c->Ergebnis);
        nachAenderung();
    });
}

void TFHRSeite::Loeschen()
{
    aktion([this] {
        if (schueler().isEmpty())
            return;
        TFHRErgebnis r;
        // The courses are read first so that Reset has them to work on and Write gets a complete
        // result. Unlike in Ablegen, the last argument is true whatever the pupil's regulation.
        TFHRDataComposer::Read(fhr(), &r.Kurse, true);
        r.Reset();
        TFHRDataComposer::Write(fhr(), &r);
        nachAenderung();
    });
}

void TFHRSeite::RueckgaengerdatenErzeugen()
{
    aktion([this] {
        TAblageDM* a = AblageDM();
        if (!a || schueler().isEmpty())
            return;
        a->SchuelerToAblage(schueler().value(QStringLiteral("SchuelerNr")).toString(), false);
        // The archive table must be reread, or the locate in AblageAnsichtAktualisieren could miss
        // the pupil just copied.
        a->SchuelerTable().refresh();
    });
    // Stands outside the action, so the view is also brought up to date when the action returned
    // early.
    AblageAnsichtAktualisieren();
}

// Shows the archived grades or, in their place, the button that creates them. The grid appears if
// the pupil has a number, the archive table is open and contains that number, and the regulation
// resolves to VOGO2016.
void TFHRSeite::AblageAnsichtAktualisieren()
{
    bool zeigen = false;
    const QString nr = schueler().isEmpty() ? QString() : schueler().value(QStringLiteral("SchuelerNr")).toString();
    TAblageDM* a = AblageDM();
    // The order of the tests matters: the pointer is checked before its table is used, and locate
    // comes last because it moves the table to the pupil's row, from which the year is read below.
    if (!nr.isEmpty() && a && a->SchuelerTable().isActive() &&
        a->SchuelerTable().locate(QStringLiteral("SchuelerNr"), nr)) {
        // regulation 2016, or a text that names no known regulation
        zeigen = GeltendeVOGOVonName(schueler().value(QStringLiteral("VOGO")).toString()) == VOGO2016;
    }
    if (zeigen) {
        AblageJahrgangLabel->setText(a->SchuelerTable().value(QStringLiteral("jahrgang")).toString());
        // The query is closed before database, text and parameter change, then opened for the new
        // pupil. The connection is that of the archive table, so sld here means the archive's rows
        // and not those of the current year.
        FAblageSLD->close();
        FAblageSLD->setDatabase(a->SchuelerTable().database());
        FAblageSLD->setSql(QStringLiteral("SELECT * FROM sld WHERE SchuelerNr = :nr AND Elfer = 0 ORDER BY SortKey"));
        FAblageSLD->setParam(QStringLiteral("nr"), nr);
        FAblageSLD->open();
    }
    for (QWidget* w : {static_cast<QWidget*>(AblageGrid), static_cast<QWidget*>(AblageLabel),
                       static_cast<QWidget*>(AblageJahrgangLabel)})
        w->setVisible(zeigen);
    // The button shows exactly when the archive grid doesn't.
    RueckgaengerButton->setVisible(!zeigen);
}

void TFHRSeite::SchuelerGeaendert(const Field* field)
{
    // A field pointer means a single field has changed, which the linked labels show by
    // themselves. Null means another pupil or a full reload, and only then are texts and archive
    // view rebuilt.
    if (field)
        return;
    blockTexte();
    AblageAnsichtAktualisieren();
}

// Hiding and colours of a cell depend on other fields of its row, such as Von, Bis or
// PFachKennung, so the whole viewport is repainted whichever field changed.
void TFHRSeite::KurswahlGeaendert(const Field*) { Grid->viewport()->update(); }

void TFHRSeite::SeiteAktiviert()
{
    SchuelerGeaendert(nullptr);
    Grid->viewport()->update();
    AblageGrid->viewport()->update();
}

// Starts a drag whose data is the column number as text; with the course in column 0, Leistung3
// travels as "3". The format name tells a target which grid it comes from.
void TFHRSeite::ziehen(TAbiDBGrid* grid, const char* format)
{
    // Has to be set beforehand, because exec doesn't return until the drag has ended.
    dm().dragModus = dmSonst;
    auto* drag = new QDrag(grid);
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(format), QByteArray::number(grid->currentIndex().column()));
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

// Recognises a drag in either grid from press, movement and release. Press and release are passed
// on, so the grid still selects the cell under the mouse, and that current cell is what ziehen and
// Ablegen go by.
bool TFHRSeite::eventFilter(QObject* watched, QEvent* event)
{
    TAbiDBGrid* grid = watched == Grid->viewport() ? Grid : watched == AblageGrid->viewport() ? AblageGrid : nullptr;
    if (grid) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(event);
            // A press with another button clears the mark, so moving the mouse with it starts no
            // drag.
            FGedrueckt = m->button() == Qt::LeftButton ? grid : nullptr;
            FDruck = m->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            FGedrueckt = nullptr;
        } else if (event->type() == QEvent::MouseMove && FGedrueckt == grid) {
            auto* m = static_cast<QMouseEvent*>(event);
            // A small tremor during a click must not become a drag. With a start distance of 10, a
            // move of 6 right and 5 down makes 11 and starts it, while 4 and 5 makes 9 and
            // doesn't.
            if ((m->position().toPoint() - FDruck).manhattanLength() >= QApplication::startDragDistance()) {
                // Cleared before the drag, since the release that ends it goes to the drag and may
                // never reach this filter; a mark left set would start another drag on the next
                // movement.
                FGedrueckt = nullptr;
                // only the current year's grades are taken by the targets
                ziehen(grid, grid == Grid ? TBlockAblage::MimeFormat : AblageMimeFormat);
                // The event is consumed so that the grid doesn't also treat the movement as
                // extending its selection.
                return true;
            }
        }
    }
    return TKarteiNotenSeite::eventFilter(watched, event);
}

} // namespace orvik
