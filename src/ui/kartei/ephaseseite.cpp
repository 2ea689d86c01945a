/*
 * Builds the tab for the introductory phase, with one grid for class teaching, one for courses,
 * and the pupil's certificates, promotion and absences below. Static rules on Von and Bis decide
 * which grade cells are hidden, and Zellfarbe decides how a cell is drawn; the grids ask both
 * through callbacks set in the constructor. Changing the class teacher is left to a menu action,
 * whose enabled state the button copies. Leaving the tab ends open cells, and using the rows as a
 * template posts pending edits first.
 */
#include "ui/kartei/ephaseseite.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/kartei/ephasehilfen.h"
#include "ui/kartei/feldverknuepfung.h"
#include "ui/kartei/karteicheckbox.h"
#include "ui/kartei/karteiedit.h"
#include "ui/kartei/karteinotenkontext.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The titles handed to KarteiGrid are matched to these names by position, so a column added here
// needs its title at the same place.
const char* const KlassenSpalten[] = {"Fach", "Von", "Bis", "Leistung1", "Leistung2", "Lehrer1", "Lehrer2"};
const char* const KursSpalten[] = {"KursInfo", "Von", "Bis", "Leistung1", "Leistung2", "Kurslehrer", "KursAttr"};

QStringList liste(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* t : l)
        r << QString::fromUtf8(t);
    return r;
}

// Accepts a null field and answers false, so the hiding rules can pass on whatever the grid gives
// them.
bool note(const Field* f) { return f && (f->name() == QLatin1String("Leistung1") || f->name() == QLatin1String("Leistung2")); }

} // namespace

TEPhaseSeite::TEPhaseSeite(TKarteiNotenKontext& kontext, QWidget* parent) : TKarteiNotenSeite(kontext, parent)
{
    setObjectName(QStringLiteral("tsEPhase"));
    Dataset* s = &schueler();
    Dataset* l11 = dm().dataset(QStringLiteral("Leistg11Table"));
    Dataset* sld = dm().SLDTable();
    auto* haupt = new QVBoxLayout(this);

    auto* klasse = new QGroupBox(QStringLiteral("Unterricht im Klassenverband:"), this);
    auto* kl = new QVBoxLayout(klasse);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Klasse:"), klasse));
    KlasseEdit = new TKarteiEdit(s, QStringLiteral("Klasse11"), klasse);
    kopf->addWidget(KlasseEdit);
    kopf->addWidget(new QLabel(QStringLiteral("Klassenlehrer:"), klasse));
    KlassenLehrerLabel = new QLabel(klasse);
    KlassenLehrerNameLabel = new QLabel(klasse);
    TFeldVerknuepfung::binde(KlassenLehrerLabel, s, QStringLiteral("KlassenLehrer"));
    TFeldVerknuepfung::binde(KlassenLehrerNameLabel, s, QStringLiteral("KlassenLehrerName"));
    kopf->addWidget(KlassenLehrerLabel);
    kopf->addWidget(KlassenLehrerNameLabel, 1);
    AendernButton = new QPushButton(QStringLiteral("ändern"), klasse);
    AendernButton->setObjectName(QStringLiteral("AendernButton"));
    // The slot hands the work to aktion instead of calling it directly, as the template button
    // below does too.
    connect(AendernButton, &QPushButton::clicked, this, [this] { aktion([this] { KlassenLehrerAendern(); }); });
    kopf->addWidget(AendernButton);
    kl->addLayout(kopf);
    QStringList ks;
    for (const char* c : KlassenSpalten)
        ks << QLatin1String(c);
    KlassenGrid = KarteiGrid(l11, ks, liste({"Fach", "Von", "Bis", "NoteEPh1", "NoteEPh2", "Lehrer1", "Lehrer2"}),
                             QStringLiteral("KlassenGrid"), klasse);
    kl->addWidget(KlassenGrid, 1);
    auto* unten = new QHBoxLayout;
    KlassenNavigator = new TDatensatzNavigator(l11, {TDatensatzNavigator::Einfuegen, TDatensatzNavigator::Loeschen,
                                                     TDatensatzNavigator::Speichern, TDatensatzNavigator::Abbrechen,
                                                     TDatensatzNavigator::Aktualisieren},
                                               klasse);
    unten->addWidget(KlassenNavigator, 1);
    MusterButton = new QPushButton(QStringLiteral("als Muster für diese Klasse verwenden"), klasse);
    MusterButton->setObjectName(QStringLiteral("MusterButton"));
    connect(MusterButton, &QPushButton::clicked, this, [this] { aktion([this] { AlsMusterVerwenden(); }); });
    unten->addWidget(MusterButton);
    kl->addLayout(unten);
    haupt->addWidget(klasse, 1);

    auto* kurse = new QGroupBox(QStringLiteral("Noten für Unterricht in Kursen"), this);
    auto* kk = new QVBoxLayout(kurse);
    kk->addWidget(new QLabel(
        QStringLiteral("(Zur Veränderung der Belegung verwenden Sie das Registerblatt \"Kurswahlen\")"), kurse));
    QStringList kus;
    for (const char* c : KursSpalten)
        kus << QLatin1String(c);
    KursGrid = KarteiGrid(sld, kus, liste({"Kurs", "Von", "Bis", "Note EPh.1", "Note EPh.2", "Lehrkraft", "Info"}),
                          QStringLiteral("KursGrid"), kurse);
    // Courses are changed on another tab, so here just Leistung1 and Leistung2 stay open for
    // input.
    for (const char* f : {"KursInfo", "Von", "Bis", "Kurslehrer", "KursAttr"})
        KursGrid->setColumnReadOnly(spalteVon(KursGrid, QLatin1String(f)), true);
    KursGrid->setReadonlyGrey(true);
    kk->addWidget(KursGrid, 1);
    haupt->addWidget(kurse, 1);

    KlassenGrid->setAllowFieldHiding(true);
    // The callback captures the dataset pointer and not the page; without a dataset no cell is
    // hidden.
    KlassenGrid->setOnIsFieldHidden([l11](QObject*, Field* f, bool& h) { h = l11 && KlassenNoteVersteckt(*l11, f); });
    KursGrid->setAllowFieldHiding(true);
    KursGrid->setOnIsFieldHidden([sld](QObject*, Field* f, bool& h) { h = sld && KursNoteVersteckt(*sld, f); });
    // Each delegate gets its own grid along with the page, since Zellfarbe serves both grids and
    // looks the columns up by name.
    for (TAbiDBGrid* g : {KlassenGrid, KursGrid})
        new TFarbDelegate(g, [this, g](int row, int column) { return Zellfarbe(g, row, column); });

    auto* boxen = new QHBoxLayout;
    Attest1CB = new TKarteiCheckBox(QStringLiteral("Sport-Attest EPh.1"), s, QStringLiteral("SP11Befreit1"), this);
    Attest2CB = new TKarteiCheckBox(QStringLiteral("Sport-Attest EPh.2"), s, QStringLiteral("SP11Befreit2"), this);
    VersetztCB = new QCheckBox(QStringLiteral("versetzt in die QPhase"), this);
    VersetztCB->setObjectName(QStringLiteral("Versetzt11"));
    // The third state stands beside yes and no, so a promotion that is not decided can be told
    // from a refused one.
    VersetztCB->setTristate(true);
    // Needed for the box to paint the Window colour that versetztFarbe sets.
    VersetztCB->setAutoFillBackground(true);
    TFeldVerknuepfung::binde(VersetztCB, s, QStringLiteral("Versetzt11"));
    // stateChanged also fires when code sets the box, so the colour follows the binding as well as
    // the user.
    connect(VersetztCB, &QCheckBox::stateChanged, this, [this] { versetztFarbe(); });
    boxen->addWidget(Attest1CB);
    boxen->addWidget(Attest2CB);
    boxen->addWidget(VersetztCB);
    boxen->addStretch();
    haupt->addLayout(boxen);

    FehlenPanel = new QWidget(this);
    FehlenPanel->setObjectName(QStringLiteral("FehlenPanel"));
    auto* fl = new QGridLayout(FehlenPanel);
    fl->addWidget(new QLabel(QStringLiteral("EPh.1"), FehlenPanel), 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("EPh2"), FehlenPanel), 0, 2);
    fl->addWidget(new QLabel(QStringLiteral("Versäumte Unterrichtstage:"), FehlenPanel), 1, 0);
    fl->addWidget(new QLabel(QStringLiteral("davon entschuldigt:"), FehlenPanel), 2, 0);
    fl->addWidget(new TKarteiEdit(s, QStringLiteral("Versaeumt111"), FehlenPanel), 1, 1);
    fl->addWidget(new TKarteiEdit(s, QStringLiteral("Versaeumt112"), FehlenPanel), 1, 2);
    fl->addWidget(new TKarteiEdit(s, QStringLiteral("Entschuldigt111"), FehlenPanel), 2, 1);
    fl->addWidget(new TKarteiEdit(s, QStringLiteral("Entschuldigt112"), FehlenPanel), 2, 2);
    // Read once while the tab is built; without an entry for the year group the panel stays
    // hidden.
    FehlenPanel->setVisible(this->kontext().JahrgInfoBoolean(QStringLiteral("Fehlen11"), false));
    haupt->addWidget(FehlenPanel);
    // These need the button and the box, so they come after all widgets exist.
    aendernZustand();
    versetztFarbe();
}

bool TEPhaseSeite::KlassenNoteVersteckt(const Dataset& d, const Field* f)
{
    // An empty dataset has no row to read Von and Bis from, so nothing is hidden there.
    if (!note(f) || d.isEmpty())
        return false;
    // Teaching with Von 2 and Bis 2 hides the first grade and shows the second; with Von 1 and Bis
    // 1 it is the other way round. A null counts as 0, so an empty Bis hides the second grade.
    if (ist(f, "Leistung1"))
        return d.value(QStringLiteral("Von")).toInt() > 1;
    return d.value(QStringLiteral("Bis")).toInt() < 2;
}

bool TEPhaseSeite::KursNoteVersteckt(const Dataset& d, const Field* f)
{
    if (!note(f) || d.isEmpty())
        return false;
    const int art = d.value(QStringLiteral("Art")).toInt();
    const int funktion = d.value(QStringLiteral("Funktion")).toInt();
    // These courses hide both grades, whatever their half-years are; the check therefore comes
    // before Von and Bis.
    if (art == kaProjekt || funktion == wfStill || funktion == wfHuckePack)
        return true;
    if (ist(f, "Leistung1"))
        return d.value(QStringLiteral("Von")).toInt() > 1;
    // For whole numbers this is the same limit as Bis below 2 in the class grid.
    return d.value(QStringLiteral("Bis")).toInt() <= 1;
}

TZellFarbe TEPhaseSeite::Zellfarbe(TAbiDBGrid* grid, int row, int column)
{
    Dataset* d = grid->dataset();
    // Looked up by name on each call, so the rule does not depend on where the grade columns stand
    // in a grid.
    const int l1 = spalteVon(grid, QStringLiteral("Leistung1"));
    const int l2 = spalteVon(grid, QStringLiteral("Leistung2"));
    TZellFarbe farbe;
    // the course column is bold; only the grades keep the grid's size
    farbe.fett = column >= 0 && column == spalteVon(grid, QStringLiteral("KursInfo"));
    // A missing dataset is caught here, before it is dereferenced for the value below.
    if (!d || (column != l1 && column != l2)) {
        farbe.punktgroesse = KarteiKleineSchrift;
        return farbe;
    }
    // The value is taken from the row being drawn, not from the dataset's current row.
    const QVariant w = KarteiWertIn(*d, row, column == l1 ? QStringLiteral("Leistung1") : QStringLiteral("Leistung2"));
    // The regulation is that of the current pupil: a 4 is marked under VOGO2002, where low points
    // are weak, but not under a regulation that counts in marks.
    if (KarteiEPhNoteMarkiert(schuelerVOGO(), dm().context().istJahrgang2019Ab2018(), w))
        return {Qt::red, Qt::white, false};
    return farbe;
}

void TEPhaseSeite::SchuelerGeaendert(const Field* field)
{
    if (zeileOder(field, "Versetzt11"))
        versetztFarbe();
    // The colours of the grades depend on the pupil's regulation, so a change of row repaints both
    // grids; a change of one pupil field does not.
    if (!field) {
        KlassenGrid->viewport()->update();
        KursGrid->viewport()->update();
    }
}

void TEPhaseSeite::SeiteAktiviert()
{
    // The menu action may have been switched on or off while another tab was in front.
    aendernZustand();
    SchuelerGeaendert(nullptr);
}

void TEPhaseSeite::SeiteVerlassen()
{
    // Ends cell input in both grids, so none stays open on a tab that is no longer visible.
    zelleBeenden(KlassenGrid);
    zelleBeenden(KursGrid);
}

void TEPhaseSeite::versetztFarbe()
{
    QPalette p = VersetztCB->palette();
    // Red marks an explicit no. The partially checked state is not red and gets the page's button
    // colour, just like a yes.
    const bool rot = VersetztCB->checkState() == Qt::Unchecked;
    p.setColor(QPalette::Window, rot ? QColor(Qt::red) : palette().color(QPalette::Button));
    VersetztCB->setPalette(p);
}

void TEPhaseSeite::aendernZustand()
{
    QAction* a = kontext().Menuepunkt(QStringLiteral("KlassenLehrerItem"));
    // Without the menu action the button is disabled too.
    AendernButton->setEnabled(a && a->isEnabled());
}

void TEPhaseSeite::KlassenLehrerAendern()
{
    // Looked up and tested again, because the button's state dates from the last activation of the
    // tab and the action may have changed since.
    if (QAction* a = kontext().Menuepunkt(QStringLiteral("KlassenLehrerItem")); a && a->isEnabled())
        a->trigger();
}

void TEPhaseSeite::AlsMusterVerwenden()
{
    // pending edits first, as when the card is left
    for (const char* t : {"Leistg11Table", "SLDTable", "SchuelerTable"})
        if (Dataset* d = dm().dataset(QLatin1String(t)))
            postOhneDirektpruefung(*d);
    // Called after the posts, so the template starts from rows whose edits have been handed over.
    kontext().Leistg11MusterZeigen(this);
}

} // namespace orvik
