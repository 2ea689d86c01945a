/*
 * Builds and runs the page with a pupil's semester grades, where each grade can be assigned to a
 * block by dragging it onto a drop panel. The mouse path runs from eventFilter() through
 * ziehenBeginnen() to a panel, whose signal calls BlockAblegen() to store the mask. Zellfarbe()
 * derives the cell colours from the stored values at drawing time, so most changes need only a
 * repaint. Labels, hints and panels follow the pupil record through SchuelerGeaendert() and are
 * refreshed again when the page is activated.
 */
#include "ui/kartei/semesternotenseite.h"

#include "data/dm.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/util/exception.h"
#include "ui/kartei/blockablage.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/kartei/feldverknuepfung.h"
#include "ui/kartei/karteinotenkontext.h"
#include "ui/kartei/kurseeingebrachtpanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

const char* const SpaltenSemesternotenseite[] = {"KursInfo", "Leistung1", "Leistung2", "Leistung3", "Leistung4", "PVFachInfo", "KursAttr"};
// Runs parallel to the field list above: the constructor assigns the titles by index, so both
// arrays need the same length and order.
const char* const SpaltenTitelSemesternotenseite[] = {"Kurs", "Note1", "Note2", "Note3", "Note4", "Polyvalenz", "Info"};

// One drop panel: its title, the block mask it stands for, and its background and text colours,
// which the grade cells take over.
struct AblageDef {
    const char* titel;
    int maske;
    QColor hg;
    QColor vg;
};

// half-year 1..4 of a grade column, else 0
int halbjahrVon(const Field* f)
{
    // The length of 9 is the eight letters of "Leistung" and one digit. "Leistung3" gives 3, while
    // "Leistung5" and "Leistung12" both give 0.
    if (!f || !f->name().startsWith(QLatin1String("Leistung"), Qt::CaseInsensitive) || f->name().size() != 9)
        return 0;
    const int h = f->name().right(1).toInt();
    return h >= 1 && h <= 4 ? h : 0;
}

// Takes the field access as a callable, so that one rule serves both the active buffer and a row
// chosen by number. A grade shows only if the half-year lies within Von and Bis, the course name
// is not empty and the function is one of the four listed. With Von 2 and Bis 3, half-years 1 and
// 4 are hidden.
template <class Wert>
bool noteVersteckt(Wert wert, int halbjahr)
{
    const int von = wert("Von").toInt();
    const int bis = wert("Bis").toInt();
    const int funktion = wert("Funktion").toInt();
    const bool funktionOk = funktion == wfNormal || funktion == wfSportTheorie || funktion == wfWahlfach
        || funktion == wfWahlpflichtfach;
    return !(von <= halbjahr && halbjahr <= bis && !wert("Kurs").toString().isEmpty() && funktionOk);
}

QColor palettenFarbe(TKarteiNotenKontext& k, TAbiColors rolle, TAbiColorKind art) { return k.Farbe(rolle, art); }

} // namespace

TSemesternotenSeite::TSemesternotenSeite(TKarteiNotenKontext& kontext, QWidget* parent)
    : TKarteiNotenSeite(kontext, parent)
{
    SqlDataset* sld = dm().SLDTable();
    Dataset& s = schueler();
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    haupt->addLayout(links, 3);

    BerechnungLabel = new QLabel(this);
    links->addWidget(BerechnungLabel);
    PruefungsfaecherLabel = new QLabel(this);
    PruefungsfaecherLabel->setObjectName(QStringLiteral("Pruefungsfaecher"));
    links->addWidget(PruefungsfaecherLabel);

    Grid = new TAbiDBGrid(this);
    Grid->setObjectName(QStringLiteral("SemNotenGrid"));
    QStringList spalten;
    for (const char* c : SpaltenSemesternotenseite)
        spalten << QLatin1String(c);
    Grid->setDataset(sld, spalten);
    for (int c = 0; c < int(std::size(SpaltenTitelSemesternotenseite)); ++c)
        Grid->changeFieldCaption(QString::fromUtf8(SpaltenTitelSemesternotenseite[c]), c);
    // These two columns are for information only and are not edited in the grid.
    Grid->setColumnReadOnly(Spalte(QStringLiteral("PVFachInfo")), true);
    Grid->setColumnReadOnly(Spalte(QStringLiteral("KursAttr")), true);
    Grid->setReadonlyGrey(true);
    Grid->setAllowFieldHiding(true);
    Grid->setOnIsFieldHidden([sld](QObject*, Field* f, bool& hidden) {
        // asked with the row to draw as the dataset's active buffer
        const int h = halbjahrVon(f);
        hidden = h > 0 && noteVersteckt([sld](const char* n) { return sld->value(QLatin1String(n)); }, h);
    });
    new TFarbDelegate(Grid, [this](int row, int column) { return Zellfarbe(row, column); });
    // Both filters are needed: mouse events arrive at the viewport, key events at the grid itself.
    Grid->viewport()->installEventFilter(this);
    Grid->installEventFilter(this);
    links->addWidget(Grid, 1);
    Navigator = new TDatensatzNavigator(sld, {TDatensatzNavigator::Erster, TDatensatzNavigator::Voriger,
                                              TDatensatzNavigator::Naechster, TDatensatzNavigator::Letzter,
                                              TDatensatzNavigator::Speichern, TDatensatzNavigator::Abbrechen,
                                              TDatensatzNavigator::Aktualisieren},
                                        this);
    links->addWidget(Navigator);
    KurseEingebracht = new TKurseEingebrachtPanel(*this, this);
    links->addWidget(KurseEingebracht);

    auto* rechts = new QVBoxLayout;
    haupt->addLayout(rechts, 1);
    // The masks are sums of bits: 1, 2 and 4 stand for blocks I, II and III, so I+III is 5 and
    // II+III is 6. The entry with mask 0 must stay, because Zellfarbe() falls back on it.
    const AblageDef defs[] = {
        {"Block I", 1, QColor(255, 140, 0), Qt::black},      {"Block II", 2, QColor(255, 0, 255), Qt::black},
        {"Block III", 4, QColor(0, 255, 255), Qt::black},    {"Block I+III", 5, QColor(0, 0, 255), Qt::white},
        {"Block II+III", 6, QColor(0, 255, 0), Qt::black},
        {"(nicht eingebracht)", 0, palette().color(QPalette::Window), palette().color(QPalette::WindowText)},
    };
    for (const AblageDef& d : defs) {
        auto* a = new TBlockAblage(QString::fromUtf8(d.titel), d.maske, d.hg, d.vg, this);
        connect(a, &TBlockAblage::abgelegt, this, &TSemesternotenSeite::BlockAblegen);
        rechts->addWidget(a);
        Ablagen << a;
    }
    BlockverteilungCB = new QCheckBox(QStringLiteral("Blockverteilung"), this);
    TFeldVerknuepfung::binde(BlockverteilungCB, &s, QStringLiteral("AutomatikBloecke"));
    // clicked comes only from the user, not from setChecked(). A change that comes from the record
    // is shown through SchuelerGeaendert() instead.
    connect(BlockverteilungCB, &QCheckBox::clicked, this, &TSemesternotenSeite::BlockModusZeigen);
    rechts->addWidget(BlockverteilungCB);
    BlockModusLabel = new QLabel(this);
    rechts->addWidget(BlockModusLabel);
    ZiehenHinweis = new QLabel(QStringLiteral("Ziehen Sie die Halbjahresnote \nmit der Maus auf die Felder:"), this);
    rechts->addWidget(ZiehenHinweis);
    UnterkurseRotCB = new QCheckBox(QStringLiteral("&Unterkurse rot"), this);
    UnterkurseRotCB->setChecked(true);
    BlockverteilungGelbCB = new QCheckBox(QStringLiteral("Blockverteilung gelb"), this);
    BlockverteilungGelbCB->setChecked(true);
    for (QCheckBox* b : {UnterkurseRotCB, BlockverteilungGelbCB}) {
        connect(b, &QCheckBox::toggled, this, &TSemesternotenSeite::InvalidateSemNotenGrid);
        rechts->addWidget(b);
    }
    ValenzenButton = new QPushButton(QStringLiteral("Valenzen-Optimierung"), this);
    connect(ValenzenButton, &QPushButton::clicked, this, &TSemesternotenSeite::ValenzenOptimierung);
    rechts->addWidget(ValenzenButton);
    HilfeButton = new QPushButton(QStringLiteral("Hilfe aufrufen..."), this);
    connect(HilfeButton, &QPushButton::clicked, this, [this] { this->kontext().Hilfe(QStringLiteral("Kurse.chm"), 62); });
    rechts->addWidget(HilfeButton);
    auto* atteste = new QGroupBox(QStringLiteral("Sport-Atteste"), this);
    auto* al = new QHBoxLayout(atteste);
    // The loop counts from 1 because i is also the digit in the field names, SPBefreit1 to
    // SPBefreit4.
    for (int i = 1; i <= 4; ++i) {
        auto* b = new QCheckBox(QStringLiteral("Sem. %1").arg(i), atteste);
        TFeldVerknuepfung::binde(b, &s, QStringLiteral("SPBefreit%1").arg(i));
        al->addWidget(b);
        SportAttestCB << b;
    }
    rechts->addWidget(atteste);
    rechts->addStretch();

    // The first fill comes last because both calls use widgets created above, among them the grid,
    // the labels and the drop panels.
    ZeitpunktGeaendert();
    SchuelerGeaendert(nullptr);
}

int TSemesternotenSeite::Spalte(const QString& feld) const { return spalteVon(Grid, feld); }

// Answers for a row by number without moving the dataset, unlike the grid's callback, which reads
// the active buffer. A closed dataset or a row out of range counts as hidden.
bool TSemesternotenSeite::NoteVersteckt(int row, int halbjahr)
{
    Dataset* sld = dm().SLDTable();
    if (!sld->isActive() || row < 0 || row >= sld->recordCount())
        return true;
    return noteVersteckt([&](const char* f) { return sld->valueAt(row, sld->fieldByName(QLatin1String(f)).index()); },
                         halbjahr);
}

// Picks the colours of one cell. The course column is coloured by the course's exam role, a grade
// column by its block and then by a low grade. A cell that meets no rule gets the unchanged
// default TZellFarbe back.
TZellFarbe TSemesternotenSeite::Zellfarbe(int row, int column)
{
    TZellFarbe z;
    Dataset* sld = dm().SLDTable();
    Field* f = Grid->datasetModel() ? Grid->datasetModel()->fieldAt(column) : nullptr;
    if (!f || !sld->isActive() || row < 0 || row >= sld->recordCount())
        return z;
    auto wert = [&](const QString& n) { return sld->valueAt(row, sld->fieldByName(n).index()); };
    if (ist(f, "KursInfo")) {
        const std::optional<GeltendeVOGO> vogo = schuelerVOGO();
        if (!vogo)
            return z;
        std::optional<TAbiColors> rolle;
        // The regulation decides which field holds the exam role: Typ under VOGO2002, PFachKennung
        // under the others. Either way the first two exam subjects share aclP12. A null or
        // unlisted value leaves the role unset and the cell uncoloured.
        if (*vogo == VOGO2002) {
            const QVariant typ = wert(QStringLiteral("Typ"));
            if (!typ.isNull())
                switch (typ.toInt()) {
                case ktLK: rolle = aclP12; break;
                case ktP3: rolle = aclP3; break;
                case ktP4: rolle = aclP4; break;
                default: break;
                }
        } else {
            const QVariant k = wert(QStringLiteral("PFachKennung"));
            if (!k.isNull())
                switch (k.toInt()) {
                case pkP1:
                case pkP2: rolle = aclP12; break;
                case pkP3: rolle = aclP3; break;
                case pkP4: rolle = aclP4; break;
                case pkP5: rolle = aclP5; break;
                case pkPErsatz: rolle = aclPErsatz; break;
                default: break;
                }
        }
        if (rolle) {
            z.hintergrund = palettenFarbe(kontext(), *rolle, ackHG);
            z.schrift = palettenFarbe(kontext(), *rolle, ackVG);
        }
        return z;
    }
    const int h = halbjahrVon(f);
    if (h == 0)
        return z;
    // Block colours appear only after zpSem4, the same limit from which ZeitpunktGeaendert()
    // enables the automatic distribution.
    if (BlockverteilungGelbCB->isChecked() && kontext().AktZP() > zpSem4) {
        // For half-year 3 the mask is in Eingebracht3: a 5 gives the blue and white of "Block
        // I+III". A mask without a panel, such as 3, takes the colours of mask 0.
        const int maske = wert(QStringLiteral("Eingebracht%1").arg(h)).toInt();
        TBlockAblage* a = ablage(maske);
        if (!a || maske == 0)
            a = ablage(0);
        z.hintergrund = a->Hintergrund();
        z.schrift = a->Schrift();
    }
    const QVariant note = wert(f->name());
    // Comes after the block colours so that red replaces them: a 4 turns red, a 5 does not. Null
    // and empty grades are excluded first, since an empty text would convert to 0 and count as
    // low.
    if (UnterkurseRotCB->isChecked() && !note.isNull() && !note.toString().isEmpty() && note.toInt() < 5) {
        z.hintergrund = Qt::red;
        z.schrift = Qt::white;
    }
    return z;
}

TBlockAblage* TSemesternotenSeite::ablage(int maske) const
{
    for (TBlockAblage* a : Ablagen)
        if (a->Maske() == maske)
            return a;
    return nullptr;
}

// The cells are painted on the viewport, so that is the widget to update.
void TSemesternotenSeite::InvalidateSemNotenGrid() { Grid->viewport()->update(); }

// Reads the check box, not the record, so it must run after the box has its new state. The hint
// about dragging shows only in manual mode.
void TSemesternotenSeite::BlockModusZeigen()
{
    const bool auto_ = BlockverteilungCB->isChecked();
    BlockModusLabel->setText(auto_ ? QStringLiteral("automatisch") : QStringLiteral("manuell"));
    QPalette p = BlockModusLabel->palette();
    p.setColor(QPalette::WindowText, auto_ ? QColor(0, 128, 0) : QColor(Qt::red));
    BlockModusLabel->setPalette(p);
    ZiehenHinweis->setVisible(!auto_);
}

// Stores a dropped grade's block. The pupil must be open for editing first, because a manual
// choice also switches the automatic distribution off in the pupil's record. Dropping the grade of
// half-year 3 on "Block I+III" writes 5 into Eingebracht3.
void TSemesternotenSeite::BlockAblegen(int maske)
{
    aktion([&] {
        Dataset* sld = dm().SLDTable();
        if (!schuelerBearbeiten())
            return;
        schueler().setValue(QStringLiteral("AutomatikBloecke"), false);
        if (!sld->isEmpty()) {
            if (!sld->isEditing())
                sld->edit();
            // The half-year comes from the grid's current cell. A column that is no grade gives 0,
            // and no block is written.
            Field* f = Grid->datasetModel()->fieldAt(Grid->currentIndex().column());
            if (const int h = halbjahrVon(f))
                sld->setValue(QStringLiteral("Eingebracht%1").arg(h), maske);
        }
    });
    // The returns above leave only the lambda, so label and grid are refreshed even when the pupil
    // could not be edited.
    BlockModusZeigen();
    InvalidateSemNotenGrid();
}

void TSemesternotenSeite::ValenzenOptimierung()
{
    aktion([&] {
        Dataset& s = schueler();
        if (s.isEmpty())
            return;
        // The check receives only the pupil's number, not the open record, so pending edits are
        // dealt with before it starts.
        postOhneDirektpruefung(s);
        kontext().EinSchuelerCheck(s.value(QStringLiteral("SchuelerNr")).toString(), true, 0);
    });
}

// Shows which regulation applies and fits the drop panels to it. If it cannot be determined, the
// error text takes the place of the label and the rest of the page still gets updated.
void TSemesternotenSeite::regelungZeigen()
{
    std::optional<GeltendeVOGO> vogo;
    try {
        if (!schueler().isEmpty()) {
            vogo = schuelerVOGOOderFehler();
            BerechnungLabel->setText(QStringLiteral("Gesamtqualifikation - Berechnung gemäß %1")
                                         .arg(VOGOBezeichnung(*vogo, SchulArten(kontext().Schulart()))));
        } else {
            BerechnungLabel->clear();
        }
    } catch (const Exception& e) {
        BerechnungLabel->setText(e.message());
    }
    // Relies on the regulations being ordered by age in the enum. Before VOGO2007 all panels show;
    // from then on, or with no regulation known, only "Block I" and "(nicht eingebracht)" remain.
    const bool alle = vogo && *vogo < VOGO2007;
    for (TBlockAblage* a : Ablagen)
        a->setVisible(alle || a->Maske() == 1 || a->Maske() == 0);
    KurseEingebracht->aktualisieren(vogo);
}

// Lists the exam subjects two to a line. Even rows start a line and odd rows complete it, so five
// subjects give three lines.
void TSemesternotenSeite::pruefungsfaecherZeigen()
{
    Dataset* pk = dm().PKurseTable();
    QStringList zeilen;
    if (pk->isActive()) {
        const int kurz = pk->fieldByName(QStringLiteral("KennungKurzText")).index();
        const int fach = pk->fieldByName(QStringLiteral("Fach")).index();
        QString zeile;
        for (int r = 0; r < pk->recordCount(); ++r) {
            const QString eintrag = pk->valueAt(r, kurz).toString() + QLatin1Char(' ') + pk->valueAt(r, fach).toString();
            if (r % 2 == 0) {
                zeile = eintrag;
            } else {
                zeilen << zeile + QStringLiteral("    ") + eintrag;
                zeile.clear();
            }
        }
        // With an odd number of subjects the last one is still waiting here for a partner.
        if (!zeile.isEmpty())
            zeilen << zeile;
    }
    PruefungsfaecherLabel->setText(zeilen.join(QLatin1Char('\n')));
}

void TSemesternotenSeite::SchuelerGeaendert(const Field* field)
{
    if (zeileOder(field, "VOGO"))
        regelungZeigen();
    if (zeileOder(field, "AutomatikBloecke"))
        BlockModusZeigen();
    // A null field means that more than a single field changed, such as a move to another pupil.
    // Only then can the list of exam subjects be a different one.
    if (!field)
        pruefungsfaecherZeigen();
}

void TSemesternotenSeite::KurswahlGeaendert(const Field* field)
{
    (void)field;
    // Which field changed does not matter: a cell's look depends on several fields of its row, so
    // the whole grid is redrawn.
    InvalidateSemNotenGrid();
}

// Repeats all three displays without asking what changed, since the page can miss pupil changes
// while it is hidden.
void TSemesternotenSeite::SeiteAktiviert()
{
    BlockModusZeigen();
    pruefungsfaecherZeigen();
    regelungZeigen();
}

void TSemesternotenSeite::SeiteVerlassen() { zelleBeenden(Grid); }

void TSemesternotenSeite::ZeitpunktGeaendert()
{
    BlockverteilungCB->setEnabled(kontext().AktZP() > zpSem4);
    // Zellfarbe() compares the time point too, so the block colours may appear or vanish with it.
    InvalidateSemNotenGrid();
}

// Carries the column number as text. The drag object takes over the mime data, and exec() returns
// only when the drag has ended.
void TSemesternotenSeite::ziehenBeginnen()
{
    auto* drag = new QDrag(Grid);
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(TBlockAblage::MimeFormat), QByteArray::number(Grid->currentIndex().column()));
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

bool TSemesternotenSeite::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(event);
            // Pressing another button clears the mark, so only the left button can start a drag.
            m_gedrueckt = m->button() == Qt::LeftButton;
            m_druck = m->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_gedrueckt = false;
        } else if (event->type() == QEvent::MouseMove && m_gedrueckt) {
            auto* m = static_cast<QMouseEvent*>(event);
            // Below the platform's drag distance the movement still counts as a click. The
            // distance is the sum of both axes: 6 right and 5 down make 11, enough for a threshold
            // of 10.
            if ((m->position().toPoint() - m_druck).manhattanLength() >= QApplication::startDragDistance()) {
                // Cleared before the drag because exec() runs its own event loop, and the release
                // that ends the drag may not arrive here.
                m_gedrueckt = false;
                ziehenBeginnen();
                return true;
            }
        }
    } else if (watched == Grid && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        Dataset* sld = dm().SLDTable();
        // Ctrl+Delete removes the course row after a question. The key is consumed even if the
        // answer is no, so the grid does not handle it as well.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier) && !sld->isEmpty()) {
            if (kontext().Frage(this, QStringLiteral("Datensatz löschen?")) == QMessageBox::Yes)
                aktion([sld] { sld->remove(); });
            return true;
        }
        if (k->key() == Qt::Key_Insert)
            return true; // no rows are inserted here
    }
    return TKarteiNotenSeite::eventFilter(watched, event);
}

} // namespace orvik
