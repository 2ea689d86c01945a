/*
 * Builds the page and keeps its displays in step with pupil, choice and phase. The checked phase
 * button is the shared state: it decides the row filter, the list of course types, the hours and
 * the row colours, and phaseGewechselt() renews them together. The pupil's regulation decides the
 * labels of the exam subjects, the info page and, with the phase, the type list. Edits in the grid
 * go to the dataset, except the course column, whose delegate hands the abbreviation to
 * KursSetzen(). Filtering is skipped while the page is hidden, so SeiteAktiviert() has to make up
 * for it.
 */
#include "ui/kartei/kurswahlenseite.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwkurswahl.h"
#include "planner/kwschueler.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/kartei/ephasehilfen.h"
#include "ui/kartei/feldverknuepfung.h"
#include "ui/kartei/karteiedit.h"
#include "ui/kartei/karteikw.h"
#include "ui/kartei/karteinotenkontext.h"
#include "ui/kursplaner/kwkartenhilfen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The titles below pair with these names by position: the twelfth column, "PVFachInfo", gets the
// twelfth title, "anrechnen". A column added or moved here needs the same change there.
const char* const SpaltenKurswahlenseite[] = {"Fach", "Kennz", "Typ", "Von", "Bis", "Kurs", "Wunsch1", "Wunsch2", "Wunsch3",
                               "Art", "Funktion", "PVFachInfo", "Kurslehrer", "Elfer"};
const char* const SpaltenTitelKurswahlenseite[] = {"Fach", "Kennz.", "Typ", "Von", "Bis", "Kurs", "Wu.1", "Wu.2", "Wu.3",
                                    "Kursart", "Funktion", "anrechnen", "Lehrkraft", "Elfer"};

// The course column goes to the planner; the others to the row.
class KurswahlDelegate : public TFarbDelegate {
public:
    KurswahlDelegate(TAbiDBGrid* g, Farben f, int kursSpalte, std::function<void(const QString&)> setzen)
        : TFarbDelegate(g, std::move(f)), m_kurs(kursSpalte), m_setzen(std::move(setzen))
    {
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Columns other than the course column are written to the model by the base class. The
        // course column never touches the model here, since the planner has to place the choice.
        if (index.column() != m_kurs) {
            TFarbDelegate::setModelData(editor, model, index);
            return;
        }
        // The abbreviation is the item's data, not its text. With nothing selected the data is
        // invalid and yields an empty string, which KursSetzen() takes as "no course".
        if (auto* c = qobject_cast<QComboBox*>(editor))
            m_setzen(c->currentData().toString());
    }

private:
    int m_kurs;
    std::function<void(const QString&)> m_setzen;
};

// Finds the colour role of a choice. Under VOGO2002 the course type alone decides, in both phases:
// type 1 gives aclP3. Under another regulation the exam subject decides, and only in the Q phase,
// so E phase rows get no role there.
std::optional<TAbiColors> rolleVon(std::optional<GeltendeVOGO> vogo, bool qphase, const QVariant& typ, const QVariant& pk)
{
    if (!vogo)
        return std::nullopt;
    if (*vogo == VOGO2002) {
        // A null type would turn into 0 in toInt() and pass for aclP12.
        if (typ.isNull())
            return std::nullopt;
        switch (typ.toInt()) {
        case 0: return aclP12;
        case 1: return aclP3;
        case 2: return aclP4;
        default: return std::nullopt;
        }
    }
    if (!qphase || pk.isNull())
        return std::nullopt;
    switch (pk.toInt()) {
    case pkP1:
    case pkP2: return aclP12;
    case pkP3: return aclP3;
    case pkP4: return aclP4;
    case pkP5: return aclP5;
    case pkPErsatz: return aclPErsatz;
    default: return std::nullopt;
    }
}

} // namespace

TKurswahlenSeite::TKurswahlenSeite(TKarteiNotenKontext& kontext, QWidget* parent) : TKarteiNotenSeite(kontext, parent)
{
    setObjectName(QStringLiteral("tsKurswahlen"));
    Dataset* sld = dm().SLDTable();
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    haupt->addLayout(links, 3);
    auto* phase = new QGroupBox(QStringLiteral("Phase:"), this);
    phase->setObjectName(QStringLiteral("PhaseGruppe"));
    auto* pl = new QHBoxLayout(phase);
    PhaseKnoepfe = new QButtonGroup(this);
    // The button ids equal the values of the enum Phase, which lets AktPhase() compare checkedId()
    // with EPhase and setPhase() fetch its button by the enum value.
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(i == 0 ? QStringLiteral("EPhase") : QStringLiteral("QPhase"), phase);
        PhaseKnoepfe->addButton(r, i);
        pl->addWidget(r);
    }
    links->addWidget(phase);
    QStringList spalten, titel;
    for (const char* c : SpaltenKurswahlenseite)
        spalten << QLatin1String(c);
    for (const char* t : SpaltenTitelKurswahlenseite)
        titel << QString::fromUtf8(t);
    Grid = KarteiGrid(sld, spalten, titel, QStringLiteral("KurswahlGrid"), this);
    // Empty for now: typLookupWaehlen() fills this list, and refills it when regulation or phase
    // ask for another table.
    TypAuswahl = KarteiFesteAuswahl(this, {});
    Grid->addControlType(QStringLiteral("Typ"), QStringLiteral("CustomEdit"), TypAuswahl);
    Grid->addControlType(QStringLiteral("Art"), QStringLiteral("CustomEdit"),
                         KarteiFesteAuswahl(this, KarteiTexte(KursArtenText, 0, KursArtenCount - 1)));
    Grid->addControlType(QStringLiteral("Funktion"), QStringLiteral("CustomEdit"),
                         KarteiFesteAuswahl(this, KarteiTexte(WahlFunktionenText, 0, WahlFunktionenCount - 1)));
    for (const char* f : {"PVFachInfo", "Kurslehrer"})
        Grid->setColumnReadOnly(spalteVon(Grid, QLatin1String(f)), true);
    // KursSetzen() throws for an unknown course or without a planner choice, so the delegate calls
    // it inside aktion(), like the button handlers below.
    auto* farben = new KurswahlDelegate(
        Grid, [this](int row, int) { return Zeilenfarbe(row); }, spalteVon(Grid, QStringLiteral("Kurs")),
        [this](const QString& k) { aktion([&] { KursSetzen(k); }); });
    const QStringList kursFelder{QStringLiteral("Kuerzel"), QStringLiteral("Anfang"), QStringLiteral("Ende"),
                                 QStringLiteral("Lehrer")};
    // The course and the three wishes offer the same list of courses, but only "Kurs" takes the
    // way through the planner; a wish is stored in the row.
    for (const char* f : {"Kurs", "Wunsch1", "Wunsch2", "Wunsch3"})
        farben->setAuswahl(spalteVon(Grid, QLatin1String(f)),
                           KWDatensatzAuswahl(this, dm().KurseTable(), QStringLiteral("Kuerzel"), kursFelder));
    farben->setKontrollkaestchen({spalteVon(Grid, QStringLiteral("Elfer"))});
    farben->setGrossbuchstaben({spalteVon(Grid, QStringLiteral("Fach"))});
    links->addWidget(Grid, 1);
    Navigator = new TDatensatzNavigator(
        sld,
        {TDatensatzNavigator::Erster, TDatensatzNavigator::Voriger, TDatensatzNavigator::Naechster,
         TDatensatzNavigator::Letzter, TDatensatzNavigator::Einfuegen, TDatensatzNavigator::Loeschen,
         TDatensatzNavigator::Bearbeiten, TDatensatzNavigator::Speichern, TDatensatzNavigator::Abbrechen,
         TDatensatzNavigator::Aktualisieren},
        this);
    links->addWidget(Navigator);
    auto* knoepfe = new QHBoxLayout;
    OptimierungButton = new QPushButton(QStringLiteral("zur Optimierung"), this);
    OptimierungButton->setObjectName(QStringLiteral("OptimierungButton"));
    MusterButton = new QPushButton(QStringLiteral("Als Muster benutzen"), this);
    MusterButton->setObjectName(QStringLiteral("MusterButton"));
    knoepfe->addWidget(OptimierungButton);
    knoepfe->addWidget(MusterButton);
    knoepfe->addStretch();
    links->addLayout(knoepfe);
    // Has to run before the connections and event filters below, because it creates
    // FachvorgabenButton, PVFach, SA, SchwerpunktCB and the term paper fields they use.
    haupt->addWidget(rechtsBauen(), 2);

    connect(PhaseKnoepfe, &QButtonGroup::idClicked, this, [this] { aktion([this] { phaseGewechselt(); }); });
    connect(OptimierungButton, &QPushButton::clicked, this, [this] { aktion([this] { ZurOptimierung(); }); });
    connect(MusterButton, &QPushButton::clicked, this, [this] { aktion([this] { this->kontext().SLDMusterZeigen(this); }); });
    connect(FachvorgabenButton, &QPushButton::clicked, this, [this] { aktion([this] { FachvorgabenEintragen(); }); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { aktion([this] { AktWahlZurOptimierung(); }); });
    auto* ziehen = new TKWZiehen(Grid, dm());
    ziehen->Start = [this] { return WahlZiehen(); };
    // Accepts under the conditions that Ablegen() checks again: a course is being dragged and
    // there is a current choice to receive it.
    ziehen->Annehmen = [this] { return dm().dragModus == dmKurs && KarteiAktWahl(dm()); };
    ziehen->Ablegen = [this](const QPoint&) { Ablegen(); };
    if (sld)
        connect(sld, &Dataset::stateChange, this, [this, sld] {
            // a new row belongs to the shown phase
            if (sld->state() != dsInsert)
                return;
            // Elfer must match KurswahlFilter(), which shows "Elfer=true" in the E phase;
            // otherwise the new row would belong to the phase not shown. The value is written only
            // if it is null or differs.
            const bool elfer = AktPhase() == EPhase;
            if (sld->value(QStringLiteral("Elfer")).isNull() || sld->value(QStringLiteral("Elfer")).toBool() != elfer)
                sld->setValue(QStringLiteral("Elfer"), elfer);
        });
    // These widgets report their focus changes to eventFilter(), which posts the open edits; the
    // focus combo box is watched for the Delete key as well.
    for (QWidget* w : std::initializer_list<QWidget*>{Grid, FArbeitThema, FacharbeitSem, FArbeitLeistung})
        w->installEventFilter(this);
    for (TKarteiEdit* e : PVFach)
        e->installEventFilter(this);
    for (QComboBox* c : SA)
        c->installEventFilter(this);
    SchwerpunktCB->installEventFilter(this);
    // Comes last because it sets the first phase, and phaseGewechselt() already uses the grid, the
    // type list and the hour labels.
    ZeitpunktGeaendert();
}

// Creates the right half and fills the label and field lists in a fixed order: entry 0 of PVFach,
// Stunden and SA belongs to number 1. The methods that show values rely on this and on six PKTitel
// and PKFach labels.
QWidget* TKurswahlenSeite::rechtsBauen()
{
    Dataset* s = &schueler();
    Dataset* sld = dm().SLDTable();
    auto* rechts = new QWidget(this);
    auto* rl = new QVBoxLayout(rechts);
    auto* pk = new QGroupBox(QStringLiteral("Prüfungsfächer"), rechts);
    auto* pkl = new QGridLayout(pk);
    for (int i = 0; i < 6; ++i) {
        PKTitel << new QLabel(pk);
        PKFach << new QLabel(pk);
        PKFach.last()->setObjectName(QStringLiteral("PKFach%1").arg(i + 1));
        // Two blocks of three columns, each with a title row above a value row. For i = 4 the
        // title lies in row 4 / 3 * 2 = 2, column 1, and the subject below it in row 3.
        pkl->addWidget(PKTitel.last(), i / 3 * 2, i % 3);
        pkl->addWidget(PKFach.last(), i / 3 * 2 + 1, i % 3);
    }
    rl->addWidget(pk);
    auto* pv = new QGroupBox(QStringLiteral("anrechnen als:"), rechts);
    auto* pvl = new QGridLayout(pv);
    auto* st = new QGroupBox(QStringLiteral("Stunden:"), rechts);
    auto* stl = new QGridLayout(st);
    for (int h = 1; h <= 4; ++h) {
        // Bound to the current course choice, one field per half-year; ValenzenZeigen() shows only
        // those the choice covers.
        auto* e = new TKarteiEdit(sld, QStringLiteral("PVFach%1").arg(h), pv);
        e->setGrossbuchstaben(true);
        PVFach << e;
        pvl->addWidget(new QLabel(QStringLiteral("Halbj. %1").arg(h), pv), 0, h - 1);
        pvl->addWidget(e, 1, h - 1);
        Stunden << new QLabel(st);
        Stunden.last()->setObjectName(QStringLiteral("Stunden%1").arg(h));
        stl->addWidget(new QLabel(QStringLiteral("Halbj. %1").arg(h), st), 0, h - 1);
        stl->addWidget(Stunden.last(), 1, h - 1);
    }
    rl->addWidget(pv);
    rl->addWidget(st);
    auto* fa = new QGroupBox(QStringLiteral("Facharbeit"), rechts);
    auto* fal = new QGridLayout(fa);
    // The term paper belongs to the pupil's record, unlike the fields above, which edit the
    // current choice.
    FArbeitThema = new TKarteiEdit(s, QStringLiteral("FArbeitThema"), fa);
    FacharbeitSem = new TKarteiEdit(s, QStringLiteral("FacharbeitSem"), fa);
    FArbeitLeistung = new TKarteiEdit(s, QStringLiteral("FArbeitLeistung"), fa);
    fal->addWidget(new QLabel(QStringLiteral("Thema der Facharbeit:"), fa), 0, 0);
    fal->addWidget(FArbeitThema, 0, 1, 1, 3);
    fal->addWidget(new QLabel(QStringLiteral("Halbjahr:"), fa), 1, 0);
    fal->addWidget(FacharbeitSem, 1, 1);
    fal->addWidget(new QLabel(QStringLiteral("Zensur:"), fa), 1, 2);
    fal->addWidget(FArbeitLeistung, 1, 3);
    rl->addWidget(fa);

    InfoSeiten = new QStackedWidget(rechts);
    WahlInfoSeite = new QWidget(InfoSeiten);
    WahlInfoSeite->setObjectName(QStringLiteral("WahlInfo"));
    auto* wl = new QGridLayout(WahlInfoSeite);
    Dataset* wi = dm().WahlInfoTable();
    for (int i = 1; i <= 4; ++i) {
        auto* c = new QComboBox(WahlInfoSeite);
        c->setObjectName(QStringLiteral("SA%1").arg(i));
        KWAuswahlFuellen(c, dm().dataset(QStringLiteral("ThemenTable")), QStringLiteral("Kuerzel"), {QStringLiteral("Kuerzel"), QStringLiteral("Bez")});
        TFeldVerknuepfung::binde(c, wi, QStringLiteral("SA%1").arg(i));
        SA << c;
        wl->addWidget(new QLabel(QStringLiteral("SA%1:").arg(i), WahlInfoSeite), i - 1, 0);
        wl->addWidget(c, i - 1, 1);
    }
    wl->addWidget(new TDatensatzNavigator(wi, {TDatensatzNavigator::Speichern, TDatensatzNavigator::Abbrechen}, WahlInfoSeite),
                  4, 0, 1, 2);
    SchwerpunktSeite = new QWidget(InfoSeiten);
    SchwerpunktSeite->setObjectName(QStringLiteral("Schwerpunkt"));
    auto* sl = new QVBoxLayout(SchwerpunktSeite);
    sl->addWidget(new QLabel(QStringLiteral("gewählter Schwerpunkt:"), SchwerpunktSeite));
    SchwerpunktCB = new QComboBox(SchwerpunktSeite);
    SchwerpunktCB->setObjectName(QStringLiteral("SchwerpunktCB"));
    // The texts start at 1, so the list has no entry for "none"; the Delete key in eventFilter()
    // is what clears the focus.
    for (const auto& [id, text] : KarteiTexte(TSchwerpunktText, 1, TSchwerpunktCount - 1))
        SchwerpunktCB->addItem(text, id);
    TFeldVerknuepfung::binde(SchwerpunktCB, s, QStringLiteral("Schwerpunkt"));
    sl->addWidget(SchwerpunktCB);
    FachvorgabenButton = new QPushButton(QStringLiteral("Fachvorgaben eintragen"), SchwerpunktSeite);
    FachvorgabenButton->setObjectName(QStringLiteral("FachvorgabenButton"));
    sl->addWidget(FachvorgabenButton);
    sl->addStretch();
    InfoSeiten->addWidget(WahlInfoSeite);
    InfoSeiten->addWidget(SchwerpunktSeite);
    rl->addWidget(InfoSeiten);
    rl->addStretch();
    return rechts;
}

TKurswahlenSeite::Phase TKurswahlenSeite::AktPhase() const
{
    // With no button checked, checkedId() is -1 and the answer is QPhase.
    return PhaseKnoepfe->checkedId() == EPhase ? EPhase : QPhase;
}

void TKurswahlenSeite::setPhase(Phase p)
{
    // The second test lets the very first call through: AktPhase() then says QPhase although no
    // button is checked, and setting QPhase would otherwise change nothing.
    if (AktPhase() == p && PhaseKnoepfe->checkedId() >= 0)
        return;
    // setChecked() does not emit idClicked, so the handler connected in the constructor stays
    // silent and phaseGewechselt() has to be called here.
    PhaseKnoepfe->button(p)->setChecked(true);
    phaseGewechselt();
}

QString TKurswahlenSeite::KurswahlFilter(const QString&) const
{
    // The argument is ignored: the button alone decides, so the filter always matches the phase on
    // show.
    return AktPhase() == EPhase ? QStringLiteral("Elfer=true") : QStringLiteral("Elfer=false");
}

void TKurswahlenSeite::ZeitpunktGeaendert()
{
    // setPhase() filters only if the phase changes, hence the separate call below. Where the
    // filter is already right, that second call returns early.
    setPhase(kontext().PlanungFuerVS() ? EPhase : QPhase);
    musterZeigen();
    filterAnwenden();
}

void TKurswahlenSeite::musterZeigen() { MusterButton->setVisible(kontext().AktZP() < zpKurse); }

void TKurswahlenSeite::phaseGewechselt()
{
    // The type list and the hours depend on the phase. The repaint is needed for the row colours,
    // since Zeilenfarbe() asks for the phase while painting.
    filterAnwenden();
    typLookupWaehlen();
    StundenZeigen();
    Grid->viewport()->update();
}

void TKurswahlenSeite::filterAnwenden()
{
    // only while this tab is the card's active one
    if (!isVisible())
        return;
    Dataset* sld = dm().SLDTable();
    if (!sld || !sld->isActive())
        return;
    const QString f = KurswahlFilter({});
    // With the right filter already on, an edit in progress is left alone.
    if (sld->filter() == f && sld->isFiltered())
        return;
    // An open edit is settled under the old filter, before its row can drop out of view.
    sld->checkBrowseMode();
    // The ID is kept to put the cursor back on the same row after filtering. An empty table has
    // none, and locate() is then skipped.
    const QVariant id = sld->isEmpty() ? QVariant() : sld->value(QStringLiteral("ID"));
    sld->setFilter(f);
    sld->setFiltered(true);
    if (!id.isNull())
        sld->locate(QStringLiteral("ID"), id);
}

// Picks the table of course types. VOGO2002 has one table for both phases, another regulation has
// one for each, and a pupil without a regulation gets the Q phase table whatever the phase.
void TKurswahlenSeite::typLookupWaehlen()
{
    const Dataset& s = schueler();
    const bool ohne = s.isEmpty() || s.value(QStringLiteral("VOGO")).toString().isEmpty();
    const std::optional<GeltendeVOGO> v = ohne ? std::nullopt : schuelerVOGO();
    QString name;
    if (!v)
        name = QStringLiteral("KT2005QPhTable");
    else if (*v == VOGO2002)
        name = QStringLiteral("KT2002Table");
    else
        name = AktPhase() == QPhase ? QStringLiteral("KT2005QPhTable") : QStringLiteral("KT2005EPhTable");
    // Called for each changed pupil field, so the list is refilled only when the table's name
    // really changes.
    if (name == m_typLookup)
        return;
    m_typLookup = name;
    KWAuswahlFuellen(TypAuswahl, dm().dataset(name), QStringLiteral("ID"), {QStringLiteral("Bezeichnung")}, false);
    Grid->viewport()->update();
}

void TKurswahlenSeite::RegelungZeigen()
{
    const std::optional<GeltendeVOGO> v = schuelerVOGO();
    // A pupil without a regulation is shown like one under the newer rules, with P1 to PE and the
    // focus page.
    const bool alt = v && *v == VOGO2002;
    // Both rows need six entries for the six labels; the empty one blanks the last title.
    static const char* const alte[] = {"LK1", "LK2", "P3", "P4", "P4E", ""};
    static const char* const neue[] = {"P1", "P2", "P3", "P4", "P5", "PE"};
    for (int i = 0; i < 6; ++i)
        PKTitel[i]->setText(QLatin1String(alt ? alte[i] : neue[i]));
    InfoSeiten->setCurrentWidget(alt ? WahlInfoSeite : SchwerpunktSeite);
}

void TKurswahlenSeite::pkZeigen()
{
    Dataset* pk = dm().PKurseTable();
    // A missing or closed table counts as zero rows and clears the labels. Subjects go by row
    // position: with four rows the first four labels are filled and the last two emptied.
    const int n = pk && pk->isActive() ? pk->recordCount() : 0;
    for (int i = 0; i < 6; ++i)
        PKFach[i]->setText(i < n ? KarteiWertIn(*pk, i, QStringLiteral("Fach")).toString().toUpper() : QString());
}

// A null field stands for the whole record, as SeiteAktiviert() passes it, and renews everything.
// A single field renews the regulation only if it is "VOGO".
void TKurswahlenSeite::SchuelerGeaendert(const Field* field)
{
    if (zeileOder(field, "VOGO"))
        RegelungZeigen();
    if (!field) {
        pkZeigen();
        ValenzenZeigen();
        StundenZeigen();
    }
    typLookupWaehlen();
}

void TKurswahlenSeite::KurswahlGeaendert(const Field* field)
{
    // Only the first and last half-year decide which valence fields are visible; the hours are
    // renewed after any change.
    if (!field || ist(field, "Von") || ist(field, "Bis"))
        ValenzenZeigen();
    StundenZeigen();
}

void TKurswahlenSeite::SeiteAktiviert()
{
    musterZeigen();
    // Phase changes made while the page was hidden did not reach the dataset, so the filter is
    // caught up here, before the displays read from it.
    filterAnwenden();
    SchuelerGeaendert(nullptr);
}

void TKurswahlenSeite::SeiteVerlassen() { zelleBeenden(Grid); }

void TKurswahlenSeite::ValenzenZeigen()
{
    Dataset* sld = dm().SLDTable();
    // A first row still being inserted counts too: the table may be empty, but it is in edit
    // state.
    const bool zeile = sld && sld->isActive() && (!sld->isEmpty() || sld->isEditing());
    const int von = zeile ? sld->value(QStringLiteral("Von")).toInt() : 0;
    const int bis = zeile ? sld->value(QStringLiteral("Bis")).toInt() : 0;
    // From 2 to 3, for example, leaves the fields of half-years 2 and 3 visible and hides 1 and 4.
    for (int h = 1; h <= 4; ++h)
        PVFach[h - 1]->setVisible(zeile && von <= h && h <= bis);
}

void TKurswahlenSeite::StundenZeigen()
{
    TKWSchueler* s = KarteiAktSchueler(dm());
    const bool mit = s && s->kurswahlen.Count() > 0;
    const bool epha = AktPhase() == EPhase;
    const std::array<int, 4> h = KarteiStunden(s, epha);
    // In the E phase only the first two labels get a number, in the Q phase all four. Without
    // planner choices they stay blank instead of showing 0.
    for (int i = 0; i < 4; ++i)
        Stunden[i]->setText(mit && (i < 2 || !epha) ? QString::number(h[std::size_t(i)]) : QString());
}

TZellFarbe TKurswahlenSeite::Zeilenfarbe(int row)
{
    Dataset* sld = dm().SLDTable();
    // The grid may ask for a row that the dataset no longer has; it stays uncoloured.
    if (!sld || row < 0 || row >= sld->recordCount())
        return {};
    const std::optional<TAbiColors> rolle =
        rolleVon(schuelerVOGO(), AktPhase() == QPhase, KarteiWertIn(*sld, row, QStringLiteral("Typ")),
                 KarteiWertIn(*sld, row, QStringLiteral("PFachKennung")));
    if (!rolle)
        return {};
    return {kontext().Farbe(*rolle, ackHG), kontext().Farbe(*rolle, ackVG), false};
}

} // namespace orvik
