/*
 * Builds and runs the pupil card: a header with info box and search fields, one tab per registered
 * page, a check panel and a navigator, working on the tables of the data module. Construction
 * creates the widgets, and AfterConstruction then does the first fill. A change in the pupil table
 * refreshes the header and the shown page at once, while other pages are marked stale and catch up
 * when their tab is shown. Activating the window sets the choice filter and counts pupils;
 * deactivating it posts the tables and lifts the filter. The notification sources are switched on
 * by showing the card and off by closing it.
 */
#include "ui/kartei/schuelerdlg.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/settings/versionstrings.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/scrollbarerinhalt.h"
#include "platform/util/exception.h"
#include "ui/kartei/karteidatenquelle.h"
#include "ui/kartei/karteifehler.h"
#include "ui/kartei/karteihilfen.h"
#include "ui/kartei/allgemein1seite.h"
#include "ui/kartei/karteiseite.h"
#include "ui/kartei/semesternotenseite.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Hands out the slot itself by reference, so that setFormVar can write what Instance reads. It is
// null until a card has been constructed.
TSchuelerDlg*& instanceRef()
{
    static TSchuelerDlg* w = nullptr;
    return w;
}

// The module's direct check off while it lives, then as before.
class OhneDirekteUeberpruefung {
public:
    // The former setting is kept instead of assuming true, so guards can be nested: the inner one
    // finds false and puts false back, and only the end of the outer one restores the original
    // value.
    explicit OhneDirekteUeberpruefung(TDM& dm) : m_dm(dm), m_vorher(dm.AllowDirectCheck()) { dm.setAllowDirectCheck(false); }
    ~OhneDirekteUeberpruefung() { m_dm.setAllowDirectCheck(m_vorher); }
    // A copy would put the old setting back a second time, at the end of its own life.
    OhneDirekteUeberpruefung(const OhneDirekteUeberpruefung&) = delete;
    OhneDirekteUeberpruefung& operator=(const OhneDirekteUeberpruefung&) = delete;

private:
    // Held by reference, so the module must outlive the guard.
    TDM& m_dm;
    bool m_vorher;
};

// A null field stands for a change of the whole row and therefore matches whatever names are asked
// for. Otherwise one name must match, without regard to case: "vogo" matches "VOGO".
bool istFeld(const Field* f, std::initializer_list<const char*> namen)
{
    if (!f)
        return true;
    for (const char* n : namen)
        if (f->name().compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// The calls that reach outside the card, kept in one static object and returned by non-const
// reference, so a replaced function holds for all later uses. The entries are filled by position
// and must stay in the order in which Dienste declares them. version is called without a test and
// must therefore be set; zeichentabelle and starte are tested first.
TSchuelerDlg::Dienste& TSchuelerDlg::dienste()
{
    static Dienste d{
        [] { return GetExeVersionAsString(true); },
        [] { return QString(); },
        [] { return 0; },
        [] { return QStandardPaths::findExecutable(QStringLiteral("gucharmap")); },
        [](const QString& programm) { QProcess::startDetached(programm, {}); },
        [](const QUrl& adresse) { QDesktopServices::openUrl(adresse); },
    };
    return d;
}

TSchuelerDlg::TSchuelerDlg(TDM& dm, QWidget* owner, bool modal) : TGeneralKWDlg(owner), FModal(modal), FDM(dm)
{
    // kept out of the main window's docking before the base creation runs
    FDockable = modal;
    setObjectName(QStringLiteral("SchuelerDlg"));
    // A year of 0 or below is left out of the title. With 2024 it reads "Personen-Kartei -
    // Jahrgang: 2024 Version: ...", without a year "Personen-Kartei Version: ...".
    const int jahrgang = dm.context().AktJahrgang();
    QString titel = QStringLiteral("Personen-Kartei");
    if (jahrgang > 0)
        titel += QStringLiteral(" - ") + QStringLiteral("Jahrgang: %1").arg(jahrgang, 4);
    setWindowTitle(titel + QStringLiteral(" Version: ") + dienste().version());
    aufbauen();
    // Registered last, so Instance does not name this card before its widgets exist.
    setFormVar(this);
}

TSchuelerDlg::~TSchuelerDlg()
{
    // The filter was installed on the whole application, not on this window, so it is taken off
    // there.
    qApp->removeEventFilter(this);
    setFormVar(nullptr);
}

TSchuelerDlg* TSchuelerDlg::Instance() { return instanceRef(); }

// The window passed must be a TSchuelerDlg or null, as the static_cast does not check it. Null
// empties the slot only if this card is the one registered; an older card that is destroyed late
// cannot wipe the entry of a newer one.
void TSchuelerDlg::setFormVar(TFormBase* window)
{
    auto* w = static_cast<TSchuelerDlg*>(window);
    if (w || instanceRef() == this)
        instanceRef() = w;
}

// The order matters: the tabs are added before datenquellenVerbinden connects currentChanged.
// Adding the first tab already changes the current index, and an earlier connection would run
// PageControlChange on a half-built card.
void TSchuelerDlg::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(kopfBauen());
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    for (auto& [pos, fabrik] : TKarteiSeiten::alle()) {
        TKarteiSeite* s = fabrik(PageControl);
        // A factory may decline by returning null. The position then gets no entry, so loops over
        // m_seiten need no null test, while Seite returns null for it.
        if (!s)
            continue;
        // Pages are looked up by position and not by tab index, because the index shifts as soon
        // as one factory returns null. The tab widget owns the pages; the map holds plain
        // pointers.
        m_seiten[pos] = s;
        PageControl->addTab(s, s->Titel());
    }
    haupt->addWidget(PageControl, 1);
    haupt->addWidget(pruefPanelBauen());
    haupt->addWidget(fussBauen());
    datenquellenVerbinden();
    // smaller than its pages on a 1366 x 768 screen: the card scrolls
    ScrollbarerInhalt(this);
    // Installed on the application so that the shortcuts are seen before a focused grid or edit
    // field uses up the arrow keys itself.
    qApp->installEventFilter(this);
    resize(1100, 700);
}

// info box, sport hint, search fields and the two tool buttons
QWidget* TSchuelerDlg::kopfBauen()
{
    panelTop = new QWidget(this);
    panelTop->setObjectName(QStringLiteral("panelTop"));
    auto* oben = new QHBoxLayout(panelTop);
    gbInfobox = new QGroupBox(QStringLiteral("Infobox"), panelTop);
    gbInfobox->setObjectName(QStringLiteral("gbInfobox"));
    auto* info = new QGridLayout(gbInfobox);
    lblMaennlich = new QLabel(gbInfobox);
    lblWeiblich = new QLabel(gbInfobox);
    lblSchuelerNr = new QLabel(gbInfobox);
    lblName = new QLabel(gbInfobox);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont f = lblName->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblName->setFont(f);
    info->addWidget(lblMaennlich, 0, 0);
    info->addWidget(lblWeiblich, 1, 0);
    info->addWidget(lblSchuelerNr, 0, 1);
    info->addWidget(lblName, 1, 1);
    const char* const hinweise[][2] = {{"F7:", "Wahl davor"},   {"F8:", "Wahl danach"},
                                       {"Alt-↑:", "zurück"},    {"Alt-↓:", " weiter"},
                                       {"Shift-↑ / Shift-↓:", "Klasse"}};
    // Fills two rows column by column, each hint taking two grid columns from column 2 on. Hint 3
    // (Alt-↓) lands in row 1, columns 4 and 5; hint 4 in row 0, columns 6 and 7. The bound 5 must
    // match the number of entries above.
    for (int i = 0; i < 5; ++i) {
        info->addWidget(new QLabel(QString::fromUtf8(hinweise[i][0]), gbInfobox), i % 2, 2 + 2 * (i / 2));
        info->addWidget(new QLabel(QString::fromUtf8(hinweise[i][1]), gbInfobox), i % 2, 3 + 2 * (i / 2));
    }
    oben->addWidget(gbInfobox, 1);
    lblSportGesamt = new QLabel(QStringLiteral("Eine Gesamtnote wurde für das Fach Sport vorgegeben.\nWeitere angegebene "
                                               "Prüfungsleistungen werden nun ignoriert."),
                                panelTop);
    lblSportGesamt->setObjectName(QStringLiteral("lblSportGesamt"));
    lblSportGesamt->setStyleSheet(QStringLiteral("color: red"));
    // Stays hidden until SchuelerNotifyDSDataChange finds a value in SportGesamt.
    lblSportGesamt->hide();
    oben->addWidget(lblSportGesamt);
    auto* suche = new QGridLayout;
    suche->addWidget(new QLabel(QStringLiteral("Nr:"), panelTop), 0, 0);
    edSucheNr = new QLineEdit(panelTop);
    edSucheNr->setObjectName(QStringLiteral("edSucheNr"));
    suche->addWidget(edSucheNr, 0, 1);
    suche->addWidget(new QLabel(QStringLiteral("Name:"), panelTop), 1, 0);
    edSucheName = new QLineEdit(panelTop);
    edSucheName->setObjectName(QStringLiteral("edSucheName"));
    suche->addWidget(edSucheName, 1, 1);
    oben->addLayout(suche);
    // Wires a search field to a column of the pupil table. textEdited reports typing only, not
    // text set by the program, and an emptied field leaves the current row alone.
    auto sucheIn = [](QLineEdit* ed, Dataset* ds, const QString& feldName) {
        auto* ziel = new DatasetLocateTarget(ds, ed);
        QObject::connect(ed, &QLineEdit::textEdited, ed, [ziel, feldName](const QString& t) {
            if (!t.isEmpty())
                ziel->locatePartial(feldName, t, false);
        });
        return ziel;
    };
    (void)sucheIn(edSucheNr, FDM.SchuelerTable(), QStringLiteral("SchuelerNr"));
    (void)sucheIn(edSucheName, FDM.SchuelerTable(), QStringLiteral("Nachname"));
    btnDrucken = new QToolButton(panelTop);
    btnDrucken->setObjectName(QStringLiteral("btnDrucken"));
    btnDrucken->setText(QStringLiteral("Drucken"));
    connect(btnDrucken, &QToolButton::clicked, this, [this] { PrintForm(); });
    btnZeichentabelle = new QToolButton(panelTop);
    btnZeichentabelle->setObjectName(QStringLiteral("btnZeichentabelle"));
    btnZeichentabelle->setText(QStringLiteral("Zeichentabelle"));
    // Looked up once per card. The button is hidden if no path was found or the file cannot be
    // executed, and the click handler keeps its own copy of the path.
    const QString charmap = dienste().zeichentabelle ? dienste().zeichentabelle() : QString();
    btnZeichentabelle->setVisible(!charmap.isEmpty() && QFileInfo(charmap).isExecutable());
    connect(btnZeichentabelle, &QToolButton::clicked, this, [charmap] {
        if (dienste().starte)
            dienste().starte(charmap);
    });
    oben->addWidget(btnDrucken);
    oben->addWidget(btnZeichentabelle);
    return panelTop;
}

// the check result with its button
QWidget* TSchuelerDlg::pruefPanelBauen()
{
    // Only lays out the widgets; pruefPanel fills them and decides which are visible. The error
    // text gets a row of its own across all three columns, since it can be long and wraps.
    panelUeberpruefung = new QWidget(this);
    panelUeberpruefung->setObjectName(QStringLiteral("panelUeberpruefung"));
    auto* pruef = new QHBoxLayout(panelUeberpruefung);
    imgUeberprueft = new QLabel(panelUeberpruefung);
    // The same 32 pixels that setzeBild requests for the picture.
    imgUeberprueft->setFixedSize(32, 32);
    lblUeberprueft = new QLabel(panelUeberpruefung);
    lblUeberprueft->setObjectName(QStringLiteral("lblUeberprueft"));
    lblFehlercode = new QLabel(panelUeberpruefung);
    lblFehlerart = new QLabel(panelUeberpruefung);
    lblFehlertext = new QLabel(panelUeberpruefung);
    lblFehlertext->setWordWrap(true);
    UeberpButton = new QPushButton(QStringLiteral("Überprüfen"), panelUeberpruefung);
    UeberpButton->setObjectName(QStringLiteral("UeberpButton"));
    connect(UeberpButton, &QPushButton::clicked, this, [this] { KarteiAusfuehren(this, [this] { UeberpButtonClick(); }); });
    auto* texte = new QGridLayout;
    texte->addWidget(lblUeberprueft, 0, 0);
    texte->addWidget(lblFehlercode, 0, 1);
    texte->addWidget(lblFehlerart, 0, 2);
    texte->addWidget(lblFehlertext, 1, 0, 1, 3);
    texte->setColumnStretch(2, 1);
    pruef->addWidget(imgUeberprueft);
    pruef->addLayout(texte, 1);
    pruef->addWidget(UeberpButton);
    return panelUeberpruefung;
}

// navigator and "Editieren beenden"
QWidget* TSchuelerDlg::fussBauen()
{
    panelBottom = new QWidget(this);
    panelBottom->setObjectName(QStringLiteral("panelBottom"));
    auto* unten = new QHBoxLayout(panelBottom);
    SchuelerNavigator = navigatorBauen();
    unten->addWidget(SchuelerNavigator);
    btnEditierenBeenden = new QPushButton(QStringLiteral("Editieren beenden"), panelBottom);
    btnEditierenBeenden->setObjectName(QStringLiteral("btnEditierenBeenden"));
    // Hidden in normal use; ShowEphaseModal shows it in place of the navigator.
    btnEditierenBeenden->hide();
    connect(btnEditierenBeenden, &QPushButton::clicked, this, [this] {
        // The result has to be set before the loop is told to quit, because ShowEphaseModal
        // returns it right after exec. The pointer test covers a click while no such loop is
        // running.
        m_modalErgebnis = 1; // mrOk
        if (m_modalLoop)
            m_modalLoop->quit();
    });
    unten->addWidget(btnEditierenBeenden);
    unten->addStretch(1);
    return panelBottom;
}

// the watched data sources of pupil, choices and exams
void TSchuelerDlg::datenquellenVerbinden()
{
    // The pupil source watches data only, the choice source also its state, since pages have to
    // follow a switch between browsing and editing there.
    SLDNotifyDS = new TKarteiDatenquelle(FDM.SLDTable(), TKarteiDatenquelle::Daten | TKarteiDatenquelle::Zustand, this);
    PKurseNotifyDS = new TKarteiDatenquelle(FDM.PKurseTable(), 0, this);
    SchuelerNotifyDS = new TKarteiDatenquelle(FDM.SchuelerTable(), TKarteiDatenquelle::Daten, this);
    connect(SchuelerNotifyDS, &TKarteiDatenquelle::datenGeaendert, this, &TSchuelerDlg::SchuelerNotifyDSDataChange);
    connect(SLDNotifyDS, &TKarteiDatenquelle::datenGeaendert, this, &TSchuelerDlg::SLDNotifyDSDataChange);
    // A state change belongs to no single field and is passed on as null, like a change of the
    // whole row.
    connect(SLDNotifyDS, &TKarteiDatenquelle::zustandGeaendert, this, [this] { SLDNotifyDSDataChange(nullptr); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        KarteiAusfuehren(this, [this] { PageControlChange(); });
    });
}

// Builds the navigator from pairs of caption and action, so a further button needs only another
// pair. The pupil table is fetched once here and its pointer captured, so it must stay valid as
// long as the buttons do. Deleting goes through the module's SchuelerLoeschen and not directly to
// the dataset.
QWidget* TSchuelerDlg::navigatorBauen()
{
    auto* nav = new QWidget(panelBottom);
    nav->setObjectName(QStringLiteral("SchuelerNavigator"));
    auto* l = new QHBoxLayout(nav);
    l->setContentsMargins(0, 0, 0, 0);
    Dataset* s = FDM.SchuelerTable();
    const std::pair<const char*, std::function<void()>> knoepfe[] = {
        {"|<", [s] { s->first(); }},
        {"<", [s] { s->prior(); }},
        {">", [s] { s->next(); }},
        {">|", [s] { s->last(); }},
        {"+", [s] { s->insert(); }},
        {"-", [this] { FDM.SchuelerLoeschen(); }},
        {"✓", [s] { s->post(); }},
        {"✗", [s] { s->cancel(); }},
        {"↻", [s] { s->refresh(); }},
    };
    for (const auto& [text, aktion] : knoepfe) {
        auto* b = new QToolButton(nav);
        b->setText(QString::fromUtf8(text));
        // aktion is copied into the handler, because the array ends with this method.
        connect(b, &QToolButton::clicked, this, [this, aktion] {
            FSportPanelVisible = false;
            // The pages are told before the action runs, so they still find the row that is about
            // to be left.
            seitenMelden([](TKarteiSeite* p) { p->NavigatorGeklickt(); });
            KarteiAusfuehren(this, aktion);
        });
        l->addWidget(b);
    }
    return nav;
}

// Does the first fill once the base class has finished its own steps. Pages get the point in time
// and the state of the choices while the pupil table is held still, and the tabs are settled at
// the end.
void TSchuelerDlg::AfterConstruction()
{
    TGeneralKWDlg::AfterConstruction();
    // tabs the rights check hid stay hidden whatever the rules say
    for (const auto& [pos, seite] : m_seiten)
        if (!PageControl->isTabVisible(PageControl->indexOf(seite)))
            m_rechteVersteckt.insert(pos);
    Dataset* s = FDM.SchuelerTable();
    const bool aktiv = s && s->isActive();
    Bookmark merk = 0;
    // Display updates are off and the row is bookmarked during the fill, so the card ends on the
    // row it started from even if a page moves the pupil table.
    if (aktiv) {
        s->disableControls();
        merk = s->bookmark();
    }
    KarteiAusfuehren(this, [this] {
        // Emptied first, so a further run does not add the codes twice. The rows are read by
        // number, without stepping through the subject table.
        FSportKuerzel.clear();
        if (Dataset* faecher = FDM.FaecherTable(); faecher && faecher->isActive()) {
            const int kat = faecher->fieldByName(QStringLiteral("Kategorie")).index();
            const int kz = faecher->fieldByName(QStringLiteral("Kuerzel")).index();
            for (int r = 0; r < faecher->recordCount(); ++r)
                if (faecher->valueAt(r, kat).toInt() == fkSport)
                    FSportKuerzel << faecher->valueAt(r, kz).toString();
        }
        seitenMelden([](TKarteiSeite* p) { p->ZeitpunktGeaendert(); });
        KWStateChanged();
        // This switch starts on, provided that some page carries the check box for it.
        if (QAbstractButton* b = schalterKnopf(UnterkurseRot))
            b->setChecked(true);
    });
    if (aktiv) {
        s->gotoBookmark(merk);
        s->enableControls();
    }
    // KWStateChanged has set the tabs already, but perhaps from another row. They are decided
    // again now that the bookmarked pupil is current.
    TabSichtbarkeit();
}

void TSchuelerDlg::seitenMelden(const std::function<void(TKarteiSeite*)>& f)
{
    for (const auto& [pos, seite] : m_seiten)
        f(seite);
}

// Null if no page was created for the position; callers have to expect that.
TKarteiSeite* TSchuelerDlg::Seite(TKarteiSeiten::Position p) const
{
    auto it = m_seiten.find(p);
    return it == m_seiten.end() ? nullptr : it->second;
}

// -1 if there is no such page, as QTabWidget does for an unknown widget.
int TSchuelerDlg::indexVon(TKarteiSeiten::Position p) const
{
    TKarteiSeite* s = Seite(p);
    return s ? PageControl->indexOf(s) : -1;
}

bool TSchuelerDlg::TabGezeigt(TKarteiSeiten::Position p) const
{
    const int i = indexVon(p);
    return i >= 0 && PageControl->isTabVisible(i);
}

// Compares widgets, since a tab index says nothing about the position. If no page matches, for
// instance because there are no tabs, Allgemein1 is returned, so even this result must go through
// Seite with a null test.
TKarteiSeiten::Position TSchuelerDlg::AktiveSeite() const
{
    for (const auto& [pos, seite] : m_seiten)
        if (PageControl->currentWidget() == seite)
            return pos;
    return TKarteiSeiten::Allgemein1;
}

// Decides each tab from the page's own Sichtbar, the rights found at the start and the data of the
// current pupil. The switch can only narrow: it never shows a tab that the page or the rights rule
// out.
void TSchuelerDlg::TabSichtbarkeit()
{
    Dataset* s = FDM.SchuelerTable();
    const bool zeile = s && s->isActive() && !s->isEmpty();
    // Without a current row every flag reads as false, which hides the tabs that depend on the
    // pupil; a null value counts as false too.
    auto wert = [&](const char* n) { return zeile && s->value(QString::fromLatin1(n)).toBool(); };
    const bool ephase = wert("Jahrgang11Teilgenommen");
    // Needs both conditions. With Jahrgang11Teilgenommen true and BelBeruecksichtigung 0, EPhase
    // is shown and VorInformationen is not.
    const bool vorInfos = ephase && FDM.context().BelBeruecksichtigung() == 1;
    for (const auto& [pos, seite] : m_seiten) {
        bool zeigen = seite->Sichtbar() && !m_rechteVersteckt.contains(pos);
        switch (pos) {
        case TKarteiSeiten::Vorkurs: zeigen = zeigen && wert("VorkursTeilgenommen"); break;
        case TKarteiSeiten::EPhase: zeigen = zeigen && ephase; break;
        case TKarteiSeiten::VorInformationen: zeigen = zeigen && vorInfos; break;
        case TKarteiSeiten::Kurswahlen:
        case TKarteiSeiten::Wahluebersicht: zeigen = zeigen && (FDM.KWAktiv() || FDM.context().KursplanerAktiv()); break;
        default: break;
        }
        const int i = PageControl->indexOf(seite);
        // Touched only on a real change, since this runs on each change of pupil and hiding the
        // current tab makes the tab widget switch to another one.
        if (PageControl->isTabVisible(i) != zeigen)
            PageControl->setTabVisible(i, zeigen);
    }
}

void TSchuelerDlg::showEvent(QShowEvent* e)
{
    TGeneralKWDlg::showEvent(e);
    // Switched on here and off in FormClose, so a card that is shown again after closing receives
    // notifications again.
    SLDNotifyDS->setEnabled(true);
    PKurseNotifyDS->setEnabled(true);
    SchuelerNotifyDS->setEnabled(true);
}

// Called with the changed field, or with null when the whole row is new. Each part below runs only
// for the fields it depends on, and null triggers all of them.
void TSchuelerDlg::SchuelerNotifyDSDataChange(Field* field)
{
    if (FDM.DisableEvents())
        return;
    Dataset* s = FDM.SchuelerTable();
    const bool zeile = s->isActive() && !s->isEmpty();
    lblSchuelerNr->setText(zeile ? s->value(QStringLiteral("SchuelerNr")).toString() : QString());
    lblName->setText(zeile ? s->value(QStringLiteral("Name")).toString() : QString());
    // These are the fields namensFarbe works from; one that it reads in addition must be added
    // here.
    if (istFeld(field, {"Eintrittsjahr", "VOGO", "DauerBildungsgang"}))
        namensFarbe();
    // The test is for null and not for the value, so a total grade of 0 also brings up the hint.
    if (istFeld(field, {"SportGesamt"}))
        lblSportGesamt->setVisible(zeile && !s->value(QStringLiteral("SportGesamt")).isNull());
    if (istFeld(field, {"Ueberprueft", "Fehlercode", "Fehlertext"}))
        pruefPanel();
    // Comes before AktiveSeite is asked, because hiding the current tab can make another page the
    // active one.
    if (istFeld(field, {"Jahrgang11Teilgenommen"}))
        TabSichtbarkeit();
    // the shown page follows at once, the others when they are shown next
    const TKarteiSeiten::Position aktiv = AktiveSeite();
    for (const auto& [pos, seite] : m_seiten) {
        // While the card itself is hidden, even the current page is only marked as stale.
        if (pos == aktiv && isVisible()) {
            KarteiAusfuehren(this, [&] { seite->SchuelerGeaendert(field); });
            m_veraltet.remove(pos);
        } else {
            m_veraltet.insert(pos);
        }
    }
    // The result is dropped on purpose: namensFarbe swallows an exception from KarteiVOGO, and
    // this call lets it reach KarteiAusfuehren.
    if (istFeld(field, {"VOGO"}) && zeile)
        KarteiAusfuehren(this, [s] { (void)KarteiVOGO(*s); });
}

// Passes a changed choice to the current page only. Unlike a change of pupil, it leaves no mark in
// m_veraltet for the others.
void TSchuelerDlg::SLDNotifyDSDataChange(Field* field)
{
    if (FDM.DisableEvents())
        return;
    if (TKarteiSeite* s = Seite(AktiveSeite()))
        KarteiAusfuehren(this, [&] { s->KurswahlGeaendert(field); });
}

// Colours the name by the first rule that fits: orange for a repeater, black for VOGO2007 or later
// with 13 years, blue for the rest. A pupil under VOGO2007 with 12 years is therefore blue.
// Without a row the colour is black.
void TSchuelerDlg::namensFarbe()
{
    Dataset* s = FDM.SchuelerTable();
    QColor farbe = Qt::black;
    if (s->isActive() && !s->isEmpty()) {
        const int jahrgang = FDM.context().AktJahrgang();
        if (KarteiWiederholer(s->value(QStringLiteral("Eintrittsjahr")), jahrgang)) {
            farbe = KarteiOrange();
        } else {
            bool neu = false;
            try {
                neu = KarteiVOGO(*s) >= VOGO2007;
            } catch (const Exception&) {
                // An unusable regulation counts as an old one, so the name turns blue.
                neu = false; // reported by the regulation step of the refresh
            }
            const bool dreizehn = s->value(QStringLiteral("DauerBildungsgang")).toInt() == 13;
            if (!(neu && dreizehn))
                farbe = KarteiBlau();
        }
    }
    QPalette p = lblName->palette();
    p.setColor(QPalette::WindowText, farbe);
    lblName->setPalette(p);
}

// Ueberprueft has three states: null is not checked, true is passed, false is failed. Without a
// row the value is an empty QVariant, so the panel shows "nicht überprüft".
void TSchuelerDlg::pruefPanel()
{
    Dataset* s = FDM.SchuelerTable();
    const bool zeile = s->isActive() && !s->isEmpty();
    const QVariant u = zeile ? s->value(QStringLiteral("Ueberprueft")) : QVariant();
    QPalette p = lblUeberprueft->palette();
    QFont f = lblUeberprueft->font();
    // Null has to be ruled out first, as toBool gives false for it too and an unchecked pupil
    // would pass for a failed one.
    const bool negativ = !u.isNull() && !u.toBool();
    if (u.isNull()) {
        lblUeberprueft->setText(QStringLiteral("nicht überprüft"));
        p.setColor(QPalette::WindowText, Qt::red);
        f.setBold(false);
        setzeBild(QStringLiteral("warnung"));
    } else if (u.toBool()) {
        lblUeberprueft->setText(QStringLiteral("positiv überprüft"));
        p.setColor(QPalette::WindowText, Qt::black);
        f.setBold(false);
        setzeBild(QStringLiteral("laecheln"));
    } else {
        lblUeberprueft->setText(QStringLiteral("negativ überprüft"));
        p.setColor(QPalette::WindowText, Qt::red);
        f.setBold(true);
        // Indexed by the error code: code 3 shows "verlegen". The range test below keeps other
        // codes from reading past the six entries.
        static const char* const bilder[] = {"desktop", "neutral", "unsicher", "verlegen", "traurig", "ueberrascht"};
        const int code = s->value(QStringLiteral("Fehlercode")).toInt();
        if (code >= 0 && code <= 5)
            setzeBild(QString::fromLatin1(bilder[code]));
    }
    lblUeberprueft->setPalette(p);
    lblUeberprueft->setFont(f);
    lblFehlertext->setVisible(negativ);
    lblFehlercode->setVisible(negativ);
    lblFehlerart->setVisible(negativ);
    if (negativ) {
        lblFehlertext->setText(s->value(QStringLiteral("Fehlertext")).toString());
        lblFehlercode->setText(QStringLiteral("Code: ") + s->value(QStringLiteral("Fehlercode")).toString());
        // the description of the global code table, else the program's own text
        const Field* art = s->findField(QStringLiteral("FehlercodeText"));
        // The display text of FehlercodeText comes first. Only if the field is missing or empty
        // does the built-in table step in, and only for codes from 0 to FehlerCodesCount - 1;
        // beyond that the description stays empty.
        const int code = s->value(QStringLiteral("Fehlercode")).toInt();
        QString text = art ? art->displayText() : QString();
        if (text.isEmpty() && code >= 0 && code < FehlerCodesCount)
            text = abiText(FehlerCodesText[std::size_t(code)]);
        lblFehlerart->setText(QStringLiteral("Fehlerart: ") + text);
    }
}

// Runs the check for the current pupil, or, if the row is marked DatenStarr, only flips the result
// by hand.
void TSchuelerDlg::UeberpButtonClick()
{
    Dataset* s = FDM.SchuelerTable();
    if (!s->isActive() || s->isEmpty())
        return;
    if (s->value(QStringLiteral("DatenStarr")).toBool()) {
        // Null reads as false, so the first click on an unchecked pupil gives true and the next
        // one false. The row is left in edit mode and not posted here.
        const bool bisher = s->value(QStringLiteral("Ueberprueft")).toBool();
        if (!s->isEditing())
            s->edit();
        s->setValue(QStringLiteral("Ueberprueft"), !bisher);
        return;
    }
    // Pending input is posted first so that the check works on stored data. The direct check is
    // off just for this post, as the full check follows anyway; the guard ends with the block.
    if (s->isEditing()) {
        const OhneDirekteUeberpruefung ohne(FDM);
        s->post();
    }
    // Taken before the check and reused afterwards to find the row in the points table.
    const QString nr = s->value(QStringLiteral("SchuelerNr")).toString();
    FDM.context().EinSchuelerCheck(nr);
    Dataset* punkte = FDM.dataset(QStringLiteral("SchuelerPunkteTable"));
    // Puts the points table on the row that belongs to this pupil and to the kurse_eingebracht
    // value read after the check.
    if (punkte && punkte->isActive() && s->isActive())
        punkte->locate(QStringLiteral("SchuelerNr;KurseEingebracht"),
                       {nr, s->value(QStringLiteral("kurse_eingebracht"))});
}

// Counts on a separate dataset, so the pupil table keeps its row and its filter. The filter text
// of the pupil table is carried over, which makes the figures follow the current selection.
void TSchuelerDlg::zaehlen()
{
    Dataset* z = FDM.dataset(QStringLiteral("SchuelerTableRecordCount"));
    Dataset* s = FDM.SchuelerTable();
    if (!z || !z->isActive())
        return;
    const QString basis = s->filter();
    // the pupil filter selects rows one by one; the counts cover every pupil
    const auto proZeile = z->onFilterRecord;
    const QString vorher = z->filter();
    const bool gefiltert = z->isFiltered();
    z->onFilterRecord = nullptr;
    // Puts the row filter, the text and the flag back at the end of the method, even if a count
    // throws.
    struct Zurueck {
        Dataset* z;
        std::function<bool(Dataset&)> f;
        QString text;
        bool an;
        ~Zurueck()
        {
            z->onFilterRecord = f;
            z->setFilter(text);
            z->setFiltered(an);
        }
    } zurueck{z, proZeile, vorher, gefiltert};
    auto anzahl = [&](const QString& bedingung) {
        // With a pupil filter of Klasse = '12a' the text becomes "Klasse = '12a' and  Geschlecht =
        // 'M'"; without one the condition stands alone.
        z->setFilter(basis.isEmpty() ? bedingung : basis + QStringLiteral(" and ") + bedingung);
        z->setFiltered(true);
        const int n = z->recordCount();
        z->setFiltered(false);
        return n;
    };
    lblMaennlich->setText(QStringLiteral("Schüler männlich: ") + QString::number(anzahl(QStringLiteral(" Geschlecht = 'M'"))));
    lblWeiblich->setText(QStringLiteral("Schüler weiblich: ") + QString::number(anzahl(QStringLiteral(" Geschlecht = 'W'"))));
}

// Chooses which choices the shown tab sees: EPhase gets "Elfer=true", Semesternoten and
// Fachhochschulreife get "Elfer=false", and others start with no filter. The page then receives
// this proposal and may return a different one. An empty text means that filtering is switched
// off.
void TSchuelerDlg::kurswahlFilter()
{
    Dataset* sld = FDM.SLDTable();
    if (!sld || !sld->isActive())
        return;
    const TKarteiSeiten::Position p = AktiveSeite();
    QString f;
    if (p == TKarteiSeiten::EPhase)
        f = QStringLiteral("Elfer=true");
    else if (p == TKarteiSeiten::Semesternoten || p == TKarteiSeiten::Fachhochschulreife)
        f = QStringLiteral("Elfer=false");
    if (TKarteiSeite* s = Seite(p))
        f = s->KurswahlFilter(f);
    const bool gefiltert = !f.isEmpty();
    // Nothing is touched if both text and flag already fit, which spares the table a needless
    // refresh and a lost row.
    if (sld->filter() == f && sld->isFiltered() == gefiltert)
        return;
    // Read before the filter changes, since filtering can move the table to another row. For an
    // empty table it stays null and no search follows.
    const QVariant id = sld->isEmpty() ? QVariant() : sld->value(QStringLiteral("ID"));
    if (sld->filter() != f)
        sld->setFilter(f);
    if (sld->isFiltered() != gefiltert)
        sld->setFiltered(gefiltert);
    if (!id.isNull())
        sld->locate(QStringLiteral("ID"), id);
}

// The filter comes first, so that the page already finds the right choices when it refreshes. A
// stale page is then brought up to date before it is told that it is active.
void TSchuelerDlg::PageControlChange()
{
    kurswahlFilter();
    const TKarteiSeiten::Position p = AktiveSeite();
    if (p == TKarteiSeiten::Pruefungsfachleistungen && FDM.PKurseTable()->isActive())
        FDM.PKurseTable()->first();
    TKarteiSeite* s = Seite(p);
    if (!s)
        return;
    // remove returns true only if the page was marked, so a page that is up to date is not filled
    // again. The null field asks for a complete refresh.
    if (m_veraltet.remove(p))
        s->SchuelerGeaendert(nullptr);
    s->SeiteAktiviert();
}

// With nurWennGezeigt a hidden tab is left alone. currentChanged is not emitted for a tab that is
// already current, so in that case the same steps are started by hand.
void TSchuelerDlg::zeigeTab(TKarteiSeiten::Position p, bool nurWennGezeigt)
{
    const int i = indexVon(p);
    if (i < 0 || (nurWennGezeigt && !PageControl->isTabVisible(i)))
        return;
    if (PageControl->currentIndex() != i)
        PageControl->setCurrentIndex(i); // runs the tab change
    else
        KarteiAusfuehren(this, [this] { PageControlChange(); });
}

// TabSichtbarkeit can hide this tab and the two below depending on pupil or state, so these calls
// do nothing while the tab is hidden.
void TSchuelerDlg::ShowElfer() { zeigeTab(TKarteiSeiten::EPhase, true); }
void TSchuelerDlg::ShowKurswahlen() { zeigeTab(TKarteiSeiten::Kurswahlen, true); }
void TSchuelerDlg::ShowWahlUebers() { zeigeTab(TKarteiSeiten::Wahluebersicht, true); }
void TSchuelerDlg::ShowSemesterNoten() { zeigeTab(TKarteiSeiten::Semesternoten, false); }
void TSchuelerDlg::ShowPruefungsfach() { zeigeTab(TKarteiSeiten::Pruefungsfachleistungen, false); }
void TSchuelerDlg::ShowAbiturDaten() { zeigeTab(TKarteiSeiten::Abiturdaten, false); }

// Shows the card as a modal window on the EPhase tab and waits in an event loop of its own.
// Returns 1 if "Editieren beenden" was clicked and 0 if the card was closed in another way, since
// FormClose quits the loop without setting a result.
int TSchuelerDlg::ShowEphaseModal()
{
    SchuelerNavigator->hide();
    btnEditierenBeenden->show();
    // Restores the navigator and clears the loop pointer on every way out. The pointer must not
    // remain, because the loop is a local object of this call.
    struct Zurueck {
        TSchuelerDlg* d;
        ~Zurueck()
        {
            d->btnEditierenBeenden->hide();
            d->SchuelerNavigator->show();
            d->m_modalLoop = nullptr;
        }
    } zurueck{this};
    ShowElfer();
    m_modalErgebnis = 0;
    // Qt applies the modality when a window is shown, so it is set before show. The same goes for
    // setWindowFlags, which hides the widget.
    setWindowModality(Qt::ApplicationModal);
    if (!isWindow())
        setWindowFlags(Qt::Window);
    show();
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec();
    hide();
    setWindowModality(Qt::NonModal);
    return m_modalErgebnis;
}

void TSchuelerDlg::chkSchuelerLegendePropertiesChange()
{
    // The cast gives null both for a missing page and for one of another type; either way nothing
    // happens.
    if (auto* s = dynamic_cast<TAllgemein1Seite*>(Seite(TKarteiSeiten::Allgemein1)))
        s->LegendeGeaendert();
}

QGroupBox* TSchuelerDlg::legende() const
{
    auto* s = dynamic_cast<TAllgemein1Seite*>(Seite(TKarteiSeiten::Allgemein1));
    return s ? s->SchuelerLegende : nullptr;
}

// Finds the check box by its caption, so rewording the caption on a page disconnects the switch
// here. The "&" that Qt uses for shortcut keys is removed from a copy of the text. Any value but
// UnterkurseRot is taken as the block distribution, so callers must deal with PersonenEinfaerben
// beforehand.
QAbstractButton* TSchuelerDlg::schalterKnopf(TKarteiSchalter s) const
{
    const QString text = s == UnterkurseRot ? QStringLiteral("Unterkurse rot") : QStringLiteral("Blockverteilung gelb");
    for (QCheckBox* c : findChildren<QCheckBox*>())
        if (c->text().remove(u'&') == text)
            return c;
    return nullptr;
}

// A switch whose page or check box does not exist counts as off.
bool TSchuelerDlg::Schalter(TKarteiSchalter s) const
{
    if (s == PersonenEinfaerben) {
        QGroupBox* g = legende();
        return g && g->isChecked();
    }
    QAbstractButton* b = schalterKnopf(s);
    return b && b->isChecked();
}

void TSchuelerDlg::Umschalten(TKarteiSchalter s)
{
    if (s == PersonenEinfaerben) {
        if (QGroupBox* g = legende()) {
            // With signals blocked the group box does not report the change itself; the explicit
            // call below does so once.
            const QSignalBlocker stumm(g);
            g->setChecked(!g->isChecked());
        }
        chkSchuelerLegendePropertiesChange();
        return;
    }
    if (QAbstractButton* b = schalterKnopf(s))
        b->setChecked(!b->isChecked());
    InvalidateSemNotenGrid();
}

void TSchuelerDlg::InvalidateSemNotenGrid()
{
    if (auto* s = dynamic_cast<TSemesternotenSeite*>(Seite(TKarteiSeiten::Semesternoten)))
        s->InvalidateSemNotenGrid();
}

ZeitPunkte TSchuelerDlg::AktZP() { return ZeitPunkte(FDM.context().AktZeitpunkt()); }

int TSchuelerDlg::Schulart() { return FDM.context().GetSchulart(); }

// The pages come first, so the shown page already knows the new point in time when kurswahlFilter
// asks it for its filter.
void TSchuelerDlg::ZeitpunktChanged()
{
    seitenMelden([](TKarteiSeite* p) { p->ZeitpunktGeaendert(); });
    kurswahlFilter();
}

void TSchuelerDlg::BelBeruecksichtigungChanged() { TabSichtbarkeit(); }

// Tabs are decided after the pages have taken in the new state, because TabSichtbarkeit asks each
// page's Sichtbar.
void TSchuelerDlg::KWStateChanged()
{
    seitenMelden([](TKarteiSeite* p) { p->KWStatusGeaendert(); });
    TabSichtbarkeit();
}

void TSchuelerDlg::UpdateKW()
{
    if (FDM.KWAktiv() || FDM.context().KursplanerAktiv())
        seitenMelden([](TKarteiSeite* p) { p->KWAktualisiert(); });
}

// m_aktiv pairs this with FormDeactivate, so a repeated activation event does not count again. The
// filter is set only if none is active; FormDeactivate takes it off when the window loses focus.
void TSchuelerDlg::FormActivate()
{
    if (m_aktiv)
        return;
    m_aktiv = true;
    if (Dataset* sld = FDM.SLDTable(); sld && sld->isActive() && !sld->isFiltered())
        kurswahlFilter();
    zaehlen();
}

// Leaves the tables posted and unfiltered for other windows. The pages are told first so that they
// can still hand over open input before the posting, and the direct check stays off until the
// method ends.
void TSchuelerDlg::FormDeactivate()
{
    if (!m_aktiv)
        return;
    m_aktiv = false;
    seitenMelden([](TKarteiSeite* p) { p->SeiteVerlassen(); });
    const OhneDirekteUeberpruefung ohne(FDM);
    QList<Dataset*> tabellen;
    for (const char* n : {"PKurseTable", "SLDTable", "SprachenTable", "BelFaecherTable", "WahlInfoTable", "Leistg11Table",
                          "SchuelerTable"})
        tabellen << FDM.dataset(QString::fromLatin1(n));
    PostTables(tabellen);
    if (Dataset* sld = FDM.SLDTable(); sld && sld->isActive()) {
        // -1 stands for an empty table. The ID is read before the filter goes, since lifting it
        // can move the row, and the same choice is then looked up again.
        savedSLDID = sld->isEmpty() ? -1 : sld->value(QStringLiteral("ID")).toInt();
        sld->setFiltered(false);
        if (savedSLDID >= 0)
            sld->locate(QStringLiteral("ID"), savedSLDID);
    }
}

bool TSchuelerDlg::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        KarteiAusfuehren(this, [this] { FormActivate(); });
    else if (e->type() == QEvent::WindowDeactivate)
        KarteiAusfuehren(this, [this] { FormDeactivate(); });
    return TGeneralKWDlg::event(e);
}

void TSchuelerDlg::FormClose()
{
    // The sources go off first, so that nothing done to the tables while closing reaches the pages
    // any more.
    SLDNotifyDS->setEnabled(false);
    PKurseNotifyDS->setEnabled(false);
    SchuelerNotifyDS->setEnabled(false);
    if (auto* s = dynamic_cast<TAllgemein1Seite*>(Seite(TKarteiSeiten::Allgemein1)))
        s->Trennen();
    // Ends a running ShowEphaseModal; its result stays 0 unless the button was clicked.
    if (m_modalLoop)
        m_modalLoop->quit();
    TGeneralKWDlg::FormClose();
}

// Returns true if the key was used up, false if it should go on to the focused widget.
bool TSchuelerDlg::tasten(int key, Qt::KeyboardModifiers mods)
{
    Dataset* s = FDM.SchuelerTable();
    Dataset* sld = FDM.SLDTable();
    // Other modifier bits, such as the keypad flag that some platforms set for arrow keys, are
    // dropped so that the exact comparisons work. Shift and Alt together match no case.
    const Qt::KeyboardModifiers m = mods & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    if (m == Qt::ShiftModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        KarteiAusfuehren(this, [&] {
            key == Qt::Key_Up ? FDM.SchuelerGleicherKlasseDavor() : FDM.SchuelerGleicherKlasseDanach();
        });
        return true;
    }
    if (m == Qt::AltModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        KarteiAusfuehren(this, [&] { key == Qt::Key_Up ? s->prior() : s->next(); });
        return true;
    }
    // Without an active choice table F7 and F8 are not used up.
    if (m == Qt::NoModifier && (key == Qt::Key_F7 || key == Qt::Key_F8) && sld && sld->isActive()) {
        KarteiAusfuehren(this, [&] { key == Qt::Key_F7 ? sld->prior() : sld->next(); });
        return true;
    }
    return false;
}

// Sees the events of the whole application and picks key presses for this card and its child
// widgets. isAncestorOf holds only within the same window, so keys typed in a separate dialog are
// left alone. Objects that are not widgets fall out through the null result of the cast.
bool TSchuelerDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == this || isAncestorOf(w))) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (tasten(k->key(), k->modifiers()))
                return true;
        }
    }
    return TGeneralKWDlg::eventFilter(watched, event);
}

void TSchuelerDlg::setzeBild(const QString& name)
{
    // The name is kept beside the picture, because a pixmap no longer tells which one it is.
    m_bild = name;
    imgUeberprueft->setPixmap(KarteiBild(name, 32));
}

} // namespace orvik
