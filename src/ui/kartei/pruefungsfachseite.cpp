/*
 * Shows and edits a pupil's exam subjects, one row each. The kind of exam subject ("Kennung") and
 * of oral exam in a row decide which cells are hidden, and the kind also gives the row its colour;
 * both rules sit in small functions that the grid's callbacks and the public methods share. Rows
 * are not added or deleted in the grid but rebuilt as a whole by EintraegeNeuAufbauen(). The sport
 * panel follows the pupil, the point in time and a flag set by its button, and
 * SportpanelAktualisieren() brings these together.
 */
#include "ui/kartei/pruefungsfachseite.h"

#include "data/dm.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "ui/kartei/abibedingungstexte.h"
#include "ui/kartei/karteinotenkontext.h"
#include "ui/kartei/sportpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The titles below pair with these names by position. The empty one belongs to "Mehrfach", whose
// caption depends on the regulation and is set by regelungZeigen().
const char* const Spalten[] = {"KennungText", "Fach", "PGR", "Klausur", "MdlPruefungsArt", "PrZeitpunkt", "Zuhoerer", "Mdl",
                               "SemDurchschnitt", "Sem4Punkte", "Mehrfach", "KlausurDurchschnitt", "KlausurAbiBed"};
const char* const SpaltenTitel[] = {"Typ", "Fach", "PGR", "Klausur", "mdl. Prüfung\nArt", "mdl. Prüfung\nZeitpunkt",
                                    "mdl. Prüfung\nZuhörer", "mdl. Prüfung\nNote", "Kursnoten\nMittel",
                                    "Kursnoten\nletzte Note", "", "Klausuren\nMittel", "Klausuren\nAbi. Bed."};

// Kinds that are examined orally in any case. pkP4 is not among them, so its row keeps the cells
// of the written exam.
bool muendlich(int kennung) { return kennung == PP4 || kennung == PP4Ersatz || kennung == pkP5; }

std::optional<TAbiColors> rolleVon(int kennung)
{
    switch (kennung) {
    case PLK1:
    case PLK2:
    case pkP1:
    case pkP2: return aclP12;
    case PP3:
    case pkP3: return aclP3;
    case PP4:
    case pkP4: return aclP4;
    case pkP5: return aclP5;
    case pkPErsatz: return aclPErsatz;
    default: return std::nullopt;
    }
}

// Whether a cell of the named field is hidden for a row of kind k and oral-exam kind mpa.
bool versteckt(const QString& feld, int k, int mpa)
{
    auto ist = [&](const char* n) { return feld.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (ist("MdlPruefungsArt") || ist("Klausur") || ist("KlausurDurchschnitt") || ist("KlausurAbiBed"))
        return muendlich(k);
    // For the other kinds the oral grade and its time appear once a kind of oral exam is chosen: a
    // pkP1 row hides them with mpaKeine and shows them with any other value.
    if (ist("Mdl") || ist("PrZeitpunkt"))
        return !muendlich(k) && mpa == mpaKeine;
    if (ist("Zuhoerer"))
        return !muendlich(k);
    return false;
}

} // namespace

const char* const TPruefungsfachSeite::NeuAufbauenFrage =
    "Mit dieser Operation überschreiben Sie alle Informationen über Prüfungsfächer und Sport-Wahlen des Schülers\n\r"
    "Wollen Sie das wirklich?";

TPruefungsfachSeite::TPruefungsfachSeite(TKarteiNotenKontext& kontext, QWidget* parent)
    : TKarteiNotenSeite(kontext, parent)
{
    SqlDataset* pk = dm().PKurseTable();
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    haupt->addLayout(links, 3);
    Grid = new TAbiDBGrid(this);
    Grid->setObjectName(QStringLiteral("PruefungsfachGrid"));
    QStringList spalten;
    for (const char* c : Spalten)
        spalten << QLatin1String(c);
    Grid->setDataset(pk, spalten);
    for (int c = 0; c < int(std::size(SpaltenTitel)); ++c)
        if (*SpaltenTitel[c])
            Grid->changeFieldCaption(QString::fromUtf8(SpaltenTitel[c]), c);
    for (const char* f : {"KennungText", "SemDurchschnitt", "Sem4Punkte", "Mehrfach", "PrZeitpunkt"})
        Grid->setColumnReadOnly(Spalte(QLatin1String(f)), true);
    // Some captions have two lines, so the header gets twice its height; the rows are doubled as
    // well.
    Grid->verticalHeader()->setDefaultSectionSize(2 * Grid->verticalHeader()->defaultSectionSize());
    Grid->horizontalHeader()->setMinimumHeight(2 * Grid->horizontalHeader()->sizeHint().height());

    PGRAuswahl = new QComboBox(this);
    PGRAuswahl->hide();
    pgrListeFuellen();
    MdlArtAuswahl = new QComboBox(this);
    MdlArtAuswahl->hide();
    // The item's data is the index of the text, so the list hands over a number and not the words
    // shown.
    for (int i = 0; i < mdlPruefungsArtenCount; ++i)
        MdlArtAuswahl->addItem(QString::fromUtf8(mdlPruefungsArtenText[size_t(i)]), i);
    Grid->addControlType(QStringLiteral("MdlPruefungsArt"), QStringLiteral("CustomEdit"), MdlArtAuswahl);

    Grid->setAllowFieldHiding(true);
    // Judges by the record the cursor stands on, while ZelleVersteckt() applies the same rule to a
    // row given by number.
    Grid->setOnIsFieldHidden([pk](QObject*, Field* f, bool& hidden) {
        hidden = versteckt(f->name(), pk->value(QStringLiteral("Kennung")).toInt(),
                           pk->value(QStringLiteral("MdlPruefungsArt")).toInt());
    });
    auto* farben = new TFarbDelegate(Grid, [this](int row, int column) { return Zellfarbe(row, column); });
    farben->setGrossbuchstaben({Spalte(QStringLiteral("Fach"))});
    farben->setKontrollkaestchen({Spalte(QStringLiteral("Zuhoerer"))});
    farben->setAuswahl(Spalte(QStringLiteral("PGR")), PGRAuswahl);
    Grid->installEventFilter(this);
    links->addWidget(Grid, 1);

    auto* rechts = new QVBoxLayout;
    haupt->addLayout(rechts, 1);
    PGRButton = new QPushButton(QStringLiteral("Prüfungsgruppen setzen"), this);
    connect(PGRButton, &QPushButton::clicked, this, &TPruefungsfachSeite::PruefungsgruppenSetzen);
    rechts->addWidget(PGRButton);
    NeuAufbauenButton = new QPushButton(QStringLiteral("Einträge neu aufbauen"), this);
    NeuAufbauenButton->setToolTip(QStringLiteral(
        "Verwenden Sie diese Funktion z.B., wenn nicht für alle Prüfungsfächer Eintragszeilen vorhanden sind"));
    connect(NeuAufbauenButton, &QPushButton::clicked, this, &TPruefungsfachSeite::EintraegeNeuAufbauen);
    rechts->addWidget(NeuAufbauenButton);
    FarbigeTabelleCB = new QCheckBox(QStringLiteral("farbige Tabelle"), this);
    FarbigeTabelleCB->setChecked(true);
    // A repaint is enough, because Zellfarbe() asks the check box anew for each cell.
    connect(FarbigeTabelleCB, &QCheckBox::toggled, Grid->viewport(), qOverload<>(&QWidget::update));
    rechts->addWidget(FarbigeTabelleCB);
    SportpanelButton = new QPushButton(QStringLiteral("Sportpanel einblenden"), this);
    connect(SportpanelButton, &QPushButton::clicked, this, &TPruefungsfachSeite::SportpanelEinblenden);
    rechts->addWidget(SportpanelButton);
    SportPanel = new TSportPanel(&schueler(), this);
    rechts->addWidget(SportPanel);
    rechts->addStretch();

    // Needs the grid and the sport panel, so it stays the last step.
    SchuelerGeaendert(nullptr);
}

int TPruefungsfachSeite::Spalte(const QString& feld) const { return spalteVon(Grid, feld); }

void TPruefungsfachSeite::pgrListeFuellen()
{
    PGRAuswahl->clear();
    Dataset* pgr = dm().dataset(QStringLiteral("PGRTable"));
    if (!pgr || !pgr->isActive())
        return;
    // valueAt() takes a column index; the four are looked up once instead of in every row.
    auto idx = [pgr](const char* f) { return pgr->fieldByName(QLatin1String(f)).index(); };
    const int kz = idx("Kuerzel"), pruefer = idx("Pruefer"), prot = idx("Protokollant"), fpl = idx("FPL");
    for (int r = 0; r < pgr->recordCount(); ++r) {
        const QString k = pgr->valueAt(r, kz).toString();
        // The list shows abbreviation, examiner, recorder and FPL joined by bars, but only the
        // abbreviation is kept as data.
        PGRAuswahl->addItem(QStringList{k, pgr->valueAt(r, pruefer).toString(), pgr->valueAt(r, prot).toString(),
                                        pgr->valueAt(r, fpl).toString()}
                                .join(QStringLiteral(" | ")),
                            k);
    }
}

bool TPruefungsfachSeite::ZelleVersteckt(int row, const QString& feld)
{
    Dataset* pk = dm().PKurseTable();
    // A row outside the table counts as hidden, so no value is read for it.
    if (!pk->isActive() || row < 0 || row >= pk->recordCount())
        return true;
    return versteckt(feld, pk->valueAt(row, pk->fieldByName(QStringLiteral("Kennung")).index()).toInt(),
                     pk->valueAt(row, pk->fieldByName(QStringLiteral("MdlPruefungsArt")).index()).toInt());
}

TZellFarbe TPruefungsfachSeite::Zellfarbe(int row, int column)
{
    TZellFarbe z;
    Dataset* pk = dm().PKurseTable();
    Field* f = Grid->datasetModel() ? Grid->datasetModel()->fieldAt(column) : nullptr;
    if (!f || !pk->isActive() || row < 0 || row >= pk->recordCount())
        return z;
    // These three columns are set in bold and leave before the colouring, so they never take the
    // role's colour, whether the box is checked or not.
    if (ist(f, "Klausur") || ist(f, "Fach") || ist(f, "Mdl")) {
        z.fett = true;
        return z;
    }
    if (!FarbigeTabelleCB->isChecked())
        return z;
    const int k = pk->valueAt(row, pk->fieldByName(QStringLiteral("Kennung")).index()).toInt();
    if (const std::optional<TAbiColors> rolle = rolleVon(k)) {
        z.hintergrund = kontext().Farbe(*rolle, ackHG);
        z.schrift = kontext().Farbe(*rolle, ackVG);
    }
    return z;
}

void TPruefungsfachSeite::PruefungsgruppenSetzen()
{
    aktion([this] {
        dm().AktSchuelerPGRSetzen();
        dm().PKurseTable()->first();
    });
}

void TPruefungsfachSeite::EintraegeNeuAufbauen()
{
    // Any answer but Yes, closing the question included, leaves the entries as they are.
    if (kontext().Frage(this, QString::fromUtf8(NeuAufbauenFrage)) != QMessageBox::Yes)
        return;
    aktion([this] { dm().RebuildSchuelerPKsAndInfo(); });
    // The rebuilt exam subjects may include a sport subject or have lost it, so the panel is
    // decided anew.
    SportpanelAktualisieren();
}

void TPruefungsfachSeite::SportpanelEinblenden()
{
    // Keeps the panel open for pupils without a sport subject too, until NavigatorGeklickt() takes
    // the flag back.
    FSportPanelVisible = true;
    SportpanelAktualisieren();
}

void TPruefungsfachSeite::SportpanelAktualisieren()
{
    Dataset* pk = dm().PKurseTable();
    Dataset& s = schueler();
    QString sportFach;
    // Before zpZulassung no sport subject is looked for, and the panel then shows only on request.
    if (kontext().AktZP() >= zpZulassung && pk->isActive() && s.isActive() && !s.isEmpty()) {
        const QVariant nr = s.value(QStringLiteral("SchuelerNr"));
        // The first abbreviation that this pupil has as an exam subject wins, so the order of
        // SportKuerzel() matters if there are several.
        for (const QString& kz : kontext().SportKuerzel())
            if (!pk->lookup(QStringLiteral("SchuelerNr;Fach"), {nr, kz}, QStringLiteral("Fach")).isNull()) {
                sportFach = kz;
                break;
            }
    }
    SportPanel->setSportFach(sportFach);
    // The subject is set first, even when empty, so that the panel does not keep the one of the
    // previous pupil.
    SportPanel->setVisible(FSportPanelVisible || !sportFach.isEmpty());
    SportPanel->warnungZeigen();
}

void TPruefungsfachSeite::regelungZeigen()
{
    const std::optional<GeltendeVOGO> vogo = schuelerVOGO();
    // Without a regulation the caption last set stays.
    if (!vogo)
        return;
    m_mehrfachTitel = TAbiBedingungsTexte::fuer(*vogo).mehrfach;
    const int c = Spalte(QStringLiteral("Mehrfach"));
    // A tilde in the text marks a line break: "a~b" becomes two lines. The replacement works on a
    // copy, so m_mehrfachTitel keeps the tilde.
    if (c >= 0)
        Grid->changeFieldCaption(QString(m_mehrfachTitel).replace(u'~', u'\n'), c);
}

void TPruefungsfachSeite::SchuelerGeaendert(const Field* field)
{
    if (zeileOder(field, "VOGO"))
        regelungZeigen();
    SportpanelAktualisieren();
}

void TPruefungsfachSeite::SeiteAktiviert()
{
    // The groups may have changed while another page was open, so the list is read again on each
    // visit.
    pgrListeFuellen();
    regelungZeigen();
    if (dm().PKurseTable()->isActive())
        dm().PKurseTable()->first();
    SportpanelAktualisieren();
}

void TPruefungsfachSeite::SeiteVerlassen() { zelleBeenden(Grid); }

void TPruefungsfachSeite::ZeitpunktGeaendert() { SportpanelAktualisieren(); }

void TPruefungsfachSeite::NavigatorGeklickt()
{
    // Moving on ends the display on request; a pupil with a sport subject still gets the panel.
    FSportPanelVisible = false;
    SportpanelAktualisieren();
}

bool TPruefungsfachSeite::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Swallows Insert and Ctrl+Delete before the grid sees them. Delete without Ctrl passes.
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)))
            return true; // rows come from the exam subjects only
    }
    return TKarteiNotenSeite::eventFilter(watched, event);
}

} // namespace orvik
