/*
 * Builds and runs the course card window: a grid of courses on top, and below it the grid of
 * Valenzen with topic fields and a panel of figures and course fields. Both halves work directly
 * on the datasets m_kurse and m_valenzen, whose dataChange signals refresh the info panel and the
 * topic display. The constructor creates the grids first, then the panels, then binds the edit
 * fields, because later steps use widgets of the earlier ones. Button actions run through
 * ausfuehren, which shows an Exception in a box, and losing the activation posts both datasets.
 */
#include "ui/kursplaner/kwkursedlg.h"

#include "data/dm.h"
#include "domain/abitypes.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/messagedlgdefaultbutton.h"
#include "platform/ui/searchedit.h"
#include "platform/util/exception.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/kartei/farbdelegate.h"
#include "ui/kartei/feldverknuepfung.h"
#include "ui/kursplaner/kwkartenhilfen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The one registered window, null while there is none. Set through setFormVar and cleared by the
// destructor.
TKWKurseDlg*& instanceRef()
{
    static TKWKurseDlg* w = nullptr;
    return w;
}

// Replacement for the clean-up question. While it is empty, alteValenzenBereinigen shows the real
// message box.
TKWKurseDlg::Frage& frageHook()
{
    static TKWKurseDlg::Frage f;
    return f;
}

QString S(const char* s) { return QString::fromUtf8(s); }

// Course grid: field and heading.
const char* const KursSpalten[][2] = {
    {"Kuerzel", "Kürzel"},       {"Elfer", "EPh."},
    {"Fach", "Fach"},            {"Kennz", "Kennz."},
    {"Nummer", "Nr."},           {"Anfang", "von"},
    {"Ende", "bis"},             {"ENKurs", "EN"},
    {"GN4Kurs", "G4"},           {"GN2Kurs", "G2"},
    {"Stunden12", "Stunden (EPhase/Q1)"}, {"Stunden13", "Stunden (Q2)"},
    {"Art", "Kursart"},          {"Leiste1", "Leiste1"},
    {"Leiste2", "Leiste2"},      {"Lehrer", "Lehrkraft"},
    {"Pruefungsgruppe", "PGR"},  {"Bilingual", "Bilingual"},
    {"MaxSchueler12", "<= Q1"},  {"MaxSchueler13", "<= Q2"},
    {"Gew1", "Gew1"},            {"Gew2", "Gew2"},
    {"Gew3", "Gew3"},            {"Gew4", "Gew4"},
};

} // namespace

const char* const TKWKurseDlg::AlteValenzenFrage =
    "Dieser Jahrgang enthält alte Valenzen, deren Kurse bereits gelöscht sind. Wollen Sie diese nun bereinigen? "
    "(empohlen) ";

void TKWKurseDlg::setFrage(Frage f) { frageHook() = std::move(f); }

TKWKurseDlg::TKWKurseDlg(TDM& dm, QWidget* parent)
    : TGeneralKWDlg(parent), m_dm(dm), m_kurse(dm.KurseTable()), m_valenzen(dm.dataset(S("ValenzenTable")))
{
    setObjectName(S("KWKurseDlg"));
    setWindowTitle(S("Kurs-Kartei"));
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    auto* sortBox = new QGroupBox(S("Sortierung:"), this);
    auto* sortLayout = new QHBoxLayout(sortBox);
    Sortierung = new QButtonGroup(this);
    // The ids follow the order of the texts, from 0 for "Kürzel" to 3 for "SortKey, Kürzel", and
    // are what SortierungClick receives. Reordering the texts changes the meaning of the ids.
    int i = 0;
    for (const char* t : {"Kürzel", "Fach", "Lehrer", "SortKey, Kürzel"}) {
        auto* rb = new QRadioButton(S(t), sortBox);
        sortLayout->addWidget(rb);
        Sortierung->addButton(rb, i++);
    }
    // Checking a button in code does not emit idClicked, so the constructor calls
    // SortierungClick(0) itself further down.
    Sortierung->button(0)->setChecked(true);
    connect(Sortierung, &QButtonGroup::idClicked, this, [this](int id) { ausfuehren([&] { SortierungClick(id); }); });
    kopf->addWidget(sortBox);
    auto* suchLabel = new QLabel(S("&Kürzel:"), this);
    KuerzelSuche = new TSearchEdit(this);
    KuerzelSuche->setObjectName(S("KuerzelSuche"));
    KuerzelSuche->setDataSet(new DatasetLocateTarget(m_kurse, KuerzelSuche));
    KuerzelSuche->setDataFields(S("Kuerzel"));
    suchLabel->setBuddy(KuerzelSuche);
    kopf->addWidget(suchLabel);
    kopf->addWidget(KuerzelSuche);
    kopf->addStretch();
    haupt->addLayout(kopf);

    auto* teiler = new QSplitter(Qt::Vertical, this);
    auto* oben = new QWidget(teiler);
    auto* obenLayout = new QVBoxLayout(oben);
    obenLayout->setContentsMargins(0, 0, 0, 0);
    // Must come before infoPanel, which connects its check boxes to the viewport of KursGrid.
    kursGridAufbauen();
    obenLayout->addWidget(KursGrid, 1);
    using K = TDatensatzNavigator;
    KursNavigator = new TDatensatzNavigator(
        m_kurse, {K::Erster, K::Voriger, K::Naechster, K::Letzter, K::Einfuegen, K::Loeschen, K::Speichern, K::Aktualisieren},
        oben);
    obenLayout->addWidget(KursNavigator);
    teiler->addWidget(oben);

    auto* unten = new QWidget(teiler);
    auto* untenLayout = new QHBoxLayout(unten);
    untenLayout->setContentsMargins(0, 0, 0, 0);
    auto* valenzSeite = new QVBoxLayout;
    valenzGridAufbauen();
    valenzSeite->addWidget(ValenzGrid, 1);
    ValenzNavigator = new TDatensatzNavigator(
        m_valenzen, {K::Erster, K::Voriger, K::Naechster, K::Letzter, K::Einfuegen, K::Loeschen, K::Speichern, K::Abbrechen},
        unten);
    valenzSeite->addWidget(ValenzNavigator);
    valenzSeite->addWidget(themenPanel());
    untenLayout->addLayout(valenzSeite, 3);
    untenLayout->addWidget(infoPanel(), 2);
    teiler->addWidget(unten);
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 2);
    haupt->addWidget(teiler, 1);
    // Needs the widgets from themenPanel and infoPanel, so it follows both.
    datenfelderBinden();

    // A null field names no single column and counts as a change of the whole record. Of the
    // single fields only Elfer matters to the info panel, so edits elsewhere do not trigger a new
    // calculation.
    connect(m_kurse, &Dataset::dataChange, this, [this](Field* f) {
        if (!f || f->name() == QLatin1String("Elfer"))
            InfoAktualisieren();
    });
    // Same pattern for the topics: which of them apply depends on the range from Anfang to Ende,
    // so only these two fields or a null field refresh the display.
    connect(m_valenzen, &Dataset::dataChange, this, [this](Field* f) {
        if (!f || f->name() == QLatin1String("Anfang") || f->name() == QLatin1String("Ende"))
            themenZeigen();
    });
    resize(1100, 720);
    // Taken after the resize, so 1100 by 720 is also the smallest size the user can choose.
    setMinimumSize(size());

    // On the first course, then on the first of the planned phase.
    SortierungClick(0);
    m_kurse->first();
    // Elfer is 1 for the courses wanted when PlanungFuerVS holds, otherwise 0.
    m_kurse->locate(S("Elfer"), m_dm.context().PlanungFuerVS() ? 1 : 0);
    alteValenzenBereinigen();
    // The displays are filled explicitly, so the window does not open with empty labels if the
    // steps above sent no dataChange.
    InfoAktualisieren();
    themenZeigen();
    CheckStaendeChanged();
}

// Clears the reference only if it still points here; another window registered in the meantime
// keeps its entry.
TKWKurseDlg::~TKWKurseDlg()
{
    if (instanceRef() == this)
        instanceRef() = nullptr;
}

TKWKurseDlg* TKWKurseDlg::Instance() { return instanceRef(); }

// The cast is unchecked, so the caller must pass a TKWKurseDlg or null.
void TKWKurseDlg::setFormVar(TFormBase* window) { instanceRef() = static_cast<TKWKurseDlg*>(window); }

// Gives the grid column of a field, or -1 for an unknown one. The index in KursSpalten is the
// column because kursGridAufbauen hands the fields to the grid in that order: "Elfer" gives 1,
// "Fach" gives 2. Looking columns up by name keeps the set-up right when the table is rearranged.
int TKWKurseDlg::spalte(const QString& feld) const
{
    for (int c = 0; c < int(std::size(KursSpalten)); ++c)
        if (feld == QLatin1String(KursSpalten[c][0]))
            return c;
    return -1;
}

// Sets up the course grid from KursSpalten: fields, headings, pickers, check boxes, hiding rules
// and dragging. The table is the single source of the column order, so a new column needs an entry
// there and, if it has a picker or check box, a mention below.
void TKWKurseDlg::kursGridAufbauen()
{
    KursGrid = new TAbiDBGrid(this);
    KursGrid->setObjectName(S("KursGrid"));
    QStringList felder;
    for (const auto& s : KursSpalten)
        felder << S(s[0]);
    KursGrid->setDataset(m_kurse, felder);
    const bool ab2016 = m_dm.context().istJahrgang2019Ab2018();
    for (int c = 0; c < int(std::size(KursSpalten)); ++c)
        KursGrid->changeFieldCaption(S(KursSpalten[c][1]), c);
    // Runs after the general headings, which would otherwise overwrite these three.
    if (ab2016) {
        KursGrid->changeFieldCaption(S("eNiv"), spalte(S("ENKurs")));
        KursGrid->changeFieldCaption(S("g3/4"), spalte(S("GN4Kurs")));
        KursGrid->changeFieldCaption(S("g2"), spalte(S("GN2Kurs")));
    }
    // Column 0 is Kuerzel, the first entry of KursSpalten. Moving that entry would lock a
    // different column.
    KursGrid->setColumnReadOnly(0, true);
    KursGrid->horizontalHeader()->setDefaultSectionSize(64);
    QStringList artTexte;
    for (const char* a : KursArtenText)
        artTexte << abiText(a);
    // The item data is the position in KursArtenText, so the order of that array decides which
    // number stands for a text.
    QComboBox* arten = KWTextAuswahl(this, artTexte);
    Dataset* leisten = m_dm.dataset(S("LeistenTable"));
    // Pairs each field with the picker that edits it. Fach is the only dataset picker here without
    // an empty entry, so its list offers no way to clear the subject.
    const struct {
        const char* feld;
        QComboBox* combo;
    } picker[] = {
        {"Art", arten},
        {"Leiste1", KWDatensatzAuswahl(this, leisten, S("Kuerzel"), {S("Kuerzel"), S("Beschr")})},
        {"Leiste2", KWDatensatzAuswahl(this, leisten, S("Kuerzel"), {S("Kuerzel"), S("Beschr")})},
        {"Lehrer", KWDatensatzAuswahl(this, m_dm.LehrerTable(), S("Kuerzel"), {S("Kuerzel"), S("Darstellname")})},
        {"Pruefungsgruppe", KWDatensatzAuswahl(this, m_dm.dataset(S("PGRTable")), S("Kuerzel"),
                                    {S("Kuerzel"), S("Pruefer"), S("Protokollant"), S("FPL")})},
        {"Fach", KWDatensatzAuswahl(this, m_dm.FaecherTable(), S("Kuerzel"), {S("Kuerzel")}, false)},
    };
    auto* farben = new TFarbDelegate(KursGrid, [this](int row, int column) { return Zellfarbe(row, column); });
    // Both registrations are needed with the same picker: the grid uses it as the column's
    // control, the delegate gets it for the column's cells.
    for (const auto& p : picker) {
        KursGrid->addControlType(S(p.feld), S("CustomEdit"), p.combo);
        farben->setAuswahl(spalte(S(p.feld)), p.combo);
    }
    farben->setKontrollkaestchen(
        {spalte(S("Elfer")), spalte(S("ENKurs")), spalte(S("GN4Kurs")), spalte(S("GN2Kurs"))});
    farben->setGrossbuchstaben({spalte(S("Fach"))});
    // Field names for the grid to watch, separated by semicolons. They go with the hiding rule
    // below, which depends on values of the current course.
    KursGrid->setObservedFields(S("Elfer;Anfang;Ende;Fach"));
    KursGrid->setAllowFieldHiding(true);
    // Hiding is decided per field from the current record of m_kurse, not from the row being
    // painted. ab2016 is captured by value because the handler outlives this method.
    KursGrid->setOnIsFieldHidden([this, ab2016](QObject*, Field* f, bool& hidden) {
        hidden = KursFeldVersteckt(f->name(), [this](const QString& n) { return m_kurse->value(n); }, ab2016);
    });
    connect(KursGrid, &QAbstractItemView::doubleClicked, this, [this] { ausfuehren([this] { KursZurOptimierung(); }); });
    // Child of the grid, so it needs no deletion here.
    auto* ziehen = new TKWZiehen(KursGrid, m_dm);
    ziehen->Start = [this] { return DragStart(); };
    // Accepts dragged choices and bars but not dragged courses, and only while there is a current
    // course to take them. The drop point is ignored below, so the target is the current course
    // and not the row under the mouse.
    ziehen->Annehmen = [this] { return (m_dm.dragModus == dmWahl || m_dm.dragModus == dmLeiste) && AktKurs(); };
    ziehen->Ablegen = [this](const QPoint&) { DragDrop(); };
}

// Sets up the grid of Valenzen: Fach, Anfang and Ende, followed by four pairs of topic and use.
void TKWKurseDlg::valenzGridAufbauen()
{
    ValenzGrid = new TAbiDBGrid(this);
    ValenzGrid->setObjectName(S("ValenzGrid"));
    QStringList felder{S("Fach"), S("Anfang"), S("Ende")};
    // Produces Thema1, Verwend1, Thema2, Verwend2 and so on, the order on which the column
    // arithmetic below relies.
    for (int i = 1; i <= 4; ++i)
        felder << QStringLiteral("Thema%1").arg(i) << QStringLiteral("Verwend%1").arg(i);
    ValenzGrid->setDataset(m_valenzen, felder);
    ValenzGrid->changeFieldCaption(S("Fach"), 0);
    ValenzGrid->changeFieldCaption(S("von"), 1);
    ValenzGrid->changeFieldCaption(S("bis"), 2);
    // Returns a default colour for each cell; the delegate is here for the pickers.
    auto* farben = new TFarbDelegate(ValenzGrid, [](int, int) { return TZellFarbe{}; });
    Dataset* themen = m_dm.dataset(S("ThemenTable"));
    auto* verwendungen = new QComboBox(this);
    verwendungen->hide();
    // The lookup table may be absent or closed. The list then stays empty, and the check on its
    // count below leaves the Verwend columns without a picker.
    if (Dataset* v = m_dm.context().GlobalLookupTable(S("VerwendungenTable")); v && v->isActive())
        for (int r = 0; r < v->recordCount(); ++r)
            verwendungen->addItem(v->displayTextAt(r, v->fieldByName(S("Bezeichnung")).index()),
                                  v->valueAt(r, v->fieldByName(S("ID")).index()));
    for (int i = 1; i <= 4; ++i) {
        // Three fixed columns come first, then pairs: i = 1 gives Thema1 in column 3 and Verwend1
        // in 4, i = 4 gives columns 9 and 10.
        const int c = 1 + 2 * i;
        ValenzGrid->changeFieldCaption(QStringLiteral("Thema%1").arg(i), c);
        ValenzGrid->changeFieldCaption(QStringLiteral("Verwendung%1").arg(i), c + 1);
        QComboBox* thema = KWDatensatzAuswahl(this, themen, S("Kuerzel"), {S("Kuerzel"), S("Fach"), S("Bez")});
        ValenzGrid->addControlType(QStringLiteral("Thema%1").arg(i), S("CustomEdit"), thema);
        farben->setAuswahl(c, thema);
        // One picker serves the four Verwend columns, while each Thema column has its own.
        if (verwendungen->count() > 0) {
            ValenzGrid->addControlType(QStringLiteral("Verwend%1").arg(i), S("CustomEdit"), verwendungen);
            farben->setAuswahl(c + 1, verwendungen);
        }
    }
    ValenzGrid->setObservedFields(S("Anfang;Ende"));
    ValenzGrid->setAllowFieldHiding(true);
    // Uses Anfang and Ende of the current record, so a column appears or vanishes for the whole
    // grid as the user moves between records. These are the two fields observed above.
    ValenzGrid->setOnIsFieldHidden([this](QObject*, Field* f, bool& hidden) {
        hidden = ValenzFeldVersteckt(f->name(), m_valenzen->value(S("Anfang")).toInt(),
                                     m_valenzen->value(S("Ende")).toInt());
    });
}

// Builds one line per topic. The arrays count from 0 while labels, object names and
// ThemaUebernehmen count from 1, so index 0 belongs to "Thema 1" and ThemaText1.
QWidget* TKWKurseDlg::themenPanel()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        ThemaLabel[i] = new QLabel(QStringLiteral("Thema %1. Sem:").arg(i + 1), w);
        ThemaTextEdit[i] = new QLineEdit(w);
        ThemaTextEdit[i]->setObjectName(QStringLiteral("ThemaText%1").arg(i + 1));
        ThemaBezLabel[i] = new QLabel(w);
        ThemaButton[i] = new QPushButton(S("<-"), w);
        ThemaButton[i]->setProperty("tag", i + 1);
        g->addWidget(ThemaLabel[i], i, 0);
        g->addWidget(ThemaTextEdit[i], i, 1);
        g->addWidget(ThemaButton[i], i, 2);
        g->addWidget(ThemaBezLabel[i], i, 3);
        // i is copied into the outer slot, which runs long after the loop. The inner lambda may
        // take it by reference because ausfuehren calls it before returning.
        connect(ThemaButton[i], &QPushButton::clicked, this, [this, i] { ausfuehren([&] { ThemaUebernehmen(i + 1); }); });
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return w;
}

// Builds the right-hand panel. Row 0 of the figures names the semesters, rows 1 and 2 hold
// participants and choices; column 0 has the row titles, so semester index i sits in column i + 1.
QWidget* TKWKurseDlg::infoPanel()
{
    auto* w = new QGroupBox(this);
    auto* v = new QVBoxLayout(w);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(S("Teilnehmende:"), w), 1, 0);
    g->addWidget(new QLabel(S("Anwahlen:"), w), 2, 0);
    for (int i = 0; i < 4; ++i) {
        SemLabel[i] = new QLabel(QStringLiteral("Sem%1").arg(i + 1), w);
        TeilnLabel[i] = new QLabel(w);
        TeilnLabel[i]->setObjectName(QStringLiteral("Teiln%1").arg(i + 1));
        AnwLabel[i] = new QLabel(w);
        AnwLabel[i]->setObjectName(QStringLiteral("Anw%1").arg(i + 1));
        g->addWidget(SemLabel[i], 0, i + 1);
        g->addWidget(TeilnLabel[i], 1, i + 1);
        g->addWidget(AnwLabel[i], 2, i + 1);
    }
    LegendeLabel = new QLabel(S("(insg/P3/P4/P5)"), w);
    g->addWidget(LegendeLabel, 3, 1, 1, 4);
    v->addLayout(g);
    AnwahlenCB = new QCheckBox(S("Anwahlen"), w);
    AnwahlenCB->setChecked(true);
    // Reacts to clicks only, so setting the box in code does not recalculate the figures.
    connect(AnwahlenCB, &QCheckBox::clicked, this, [this] { InfoAktualisieren(); });
    v->addWidget(AnwahlenCB);
    auto* knoepfe = new QGridLayout;
    WahllisteButton = new QPushButton(S("&Wahlliste..."), w);
    ListeButton = new QPushButton(S("&Liste..."), w);
    KursstaerkenButton = new QPushButton(S("durchschn. Kursstärken"), w);
    KopierenButton = new QPushButton(S("Kurs kopieren..."), w);
    knoepfe->addWidget(WahllisteButton, 0, 0);
    knoepfe->addWidget(ListeButton, 0, 1);
    knoepfe->addWidget(KursstaerkenButton, 1, 0);
    knoepfe->addWidget(KopierenButton, 1, 1);
    v->addLayout(knoepfe);
    connect(WahllisteButton, &QPushButton::clicked, this, [this] { ausfuehren([this] { WahllisteClick(); }); });
    connect(ListeButton, &QPushButton::clicked, this, [this] { ausfuehren([this] { ListeClick(); }); });
    connect(KursstaerkenButton, &QPushButton::clicked, this, [this] { ausfuehren([this] { KursstaerkenClick(); }); });
    connect(KopierenButton, &QPushButton::clicked, this, [this] { ausfuehren([this] { KopierenClick(); }); });
    ZurueckstellenCB = new QCheckBox(S("Elfer/Nicht-Elfer-Kurse optisch zurückstellen"), w);
    ZurueckstellenCB->setChecked(true);
    HervorhebenCB = new QCheckBox(S("Prüfungskurse hervorheben"), w);
    for (QCheckBox* cb : {ZurueckstellenCB, HervorhebenCB}) {
        // The overload without arguments repaints the whole viewport, so a change of either option
        // shows at once.
        connect(cb, &QCheckBox::clicked, KursGrid->viewport(), qOverload<>(&QWidget::update));
        v->addWidget(cb);
    }
    auto* felder = new QGridLayout;
    KategorieLabel = new QLabel(S("Zeugniskategorie:"), w);
    KategorieCombo = new QComboBox(w);
    // The position in Zeugnis11KategorienText is stored as item data, and datenfelderBinden ties
    // the picker to the field Zeugnis11Kategorie.
    for (int k = 0; k < int(Zeugnis11KategorienText.size()); ++k)
        KategorieCombo->addItem(abiText(Zeugnis11KategorienText[std::size_t(k)]), k);
    felder->addWidget(KategorieLabel, 0, 0);
    felder->addWidget(KategorieCombo, 0, 1, 1, 3);
    ZaehlInStatCB = new QCheckBox(S("Berücksichtigung in Statistik"), w);
    felder->addWidget(ZaehlInStatCB, 1, 0, 1, 4);
    felder->addWidget(new QLabel(S("Übernommener Kurs für Rückgänger:"), w), 2, 0, 1, 4);
    AltKursJahrgEdit = new QLineEdit(w);
    AltKursKuerzelEdit = new QLineEdit(w);
    felder->addWidget(new QLabel(S("Jahrg.:"), w), 3, 0);
    felder->addWidget(AltKursJahrgEdit, 3, 1);
    felder->addWidget(new QLabel(S("Kürzel:"), w), 3, 2);
    felder->addWidget(AltKursKuerzelEdit, 3, 3);
    JahrgUebergrEdit = new QLineEdit(w);
    felder->addWidget(new QLabel(S("jahrg.übergr. Kennung:"), w), 4, 0, 1, 2);
    felder->addWidget(JahrgUebergrEdit, 4, 2, 1, 2);
    v->addLayout(felder);
    EmpfehlungLabel = new QLabel(S("Empfehlung:\r\nSchüler überprüfen"), w);
    EmpfehlungLabel->setStyleSheet(S("color: red; font-weight: bold"));
    v->addWidget(EmpfehlungLabel);
    v->addStretch();
    return w;
}

// Ties the edit fields to the datasets: course fields to m_kurse, the four topic texts to
// m_valenzen. The object index is one below the field number, so ThemaTextEdit[0] belongs to
// ThemaText1.
void TKWKurseDlg::datenfelderBinden()
{
    TFeldVerknuepfung::binde(KategorieCombo, m_kurse, S("Zeugnis11Kategorie"));
    TFeldVerknuepfung::binde(ZaehlInStatCB, m_kurse, S("ZaehlInStat"));
    TFeldVerknuepfung::binde(AltKursJahrgEdit, m_kurse, S("AltKursJahrg"), TFeldVerknuepfung::Zahl);
    TFeldVerknuepfung::binde(AltKursKuerzelEdit, m_kurse, S("AltKursKuerzel"));
    TFeldVerknuepfung::binde(JahrgUebergrEdit, m_kurse, S("JahrgUebergrKennung"), TFeldVerknuepfung::Grossbuchstaben);
    for (int i = 0; i < 4; ++i)
        TFeldVerknuepfung::binde(ThemaTextEdit[i], m_valenzen, QStringLiteral("ThemaText%1").arg(i + 1));
}

void TKWKurseDlg::alteValenzenBereinigen()
{
    // Called from the constructor, where an escaping exception would end the construction of the
    // window. A failed count or clean-up is therefore shown here and the window still opens.
    try {
        if (m_dm.AlteValenzenAnzahl() <= 0)
            return;
        const QString text = S(AlteValenzenFrage);
        // The hook takes precedence over the box and receives the same text. Only mrYes starts the
        // clean-up; with another answer the old entries stay, and the question returns when the
        // window is next created while such entries remain.
        const TModalResult a = frageHook() ? frageHook()(text)
                                           : MessageDlgDefaultButton(text, mtWarning, QMessageBox::Yes | QMessageBox::No,
                                                                     0, 0, this);
        if (a == mrYes)
            m_dm.AlteValenzenBereinigen();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

// Runs an action for a slot and shows an Exception in a box, since Qt does not support exceptions
// leaving a slot. Other exception types are not caught. The action has finished when this returns,
// so callers may capture locals by reference.
void TKWKurseDlg::ausfuehren(const std::function<void()>& aktion)
{
    try {
        aktion();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

// m_verlassen is kept in the window because the guard must last across nested calls. If posting is
// refused, the window is activated again with the rejected data still open to correction.
void TKWKurseDlg::Verlassen()
{
    KWBeimVerlassen(this, m_verlassen, [this] { FormDeactivate(); });
}

void TKWKurseDlg::changeEvent(QEvent* e)
{
    // The event comes both on gaining and on losing the activation, so the test of isActiveWindow
    // picks the loss. A window that is not visible posts nothing from here.
    TGeneralKWDlg::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        Verlassen();
}

// Posts the pending edits of both datasets. An Exception passes through to the caller, and
// Verlassen relies on this to show it and take the focus back.
void TKWKurseDlg::FormDeactivate() { PostTables({m_kurse, m_valenzen}); }

} // namespace orvik
