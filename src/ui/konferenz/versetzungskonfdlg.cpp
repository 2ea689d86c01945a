/*
 * Adds the grade grid, the promotion proposal and the decision to the class-conference window.
 * ZeigeSchueler builds a new TVersKonfLeistungen for each pupil, fills the grid from it and shows
 * the proposal with its reasons. entscheiden later uses that same object to write the decision,
 * the Latinum and the remark, so a pupil must have been shown before. The setting vvKein hides the
 * proposal and stops the cell colouring, while the two decision buttons keep working.
 */
#include "ui/konferenz/versetzungskonfdlg.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/util/exception.h"
#include "rules/versueberpschueler.h"
#include "ui/kartei/feldverknuepfung.h"
#include "ui/konferenz/verskonfleistungen.h"
#include "ui/konferenz/verskonftexte.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>

namespace orvik {

namespace {

const QColor SilberVersetzungskonfdlg(192, 192, 192);
const QColor Fuchsia(255, 0, 255);
const QColor Rot(255, 0, 0);
const QColor Lime(0, 255, 0);

// Puts a caption label and an edit below it into the layout; the Qt parent owns both.
QPlainTextEdit* memo(QVBoxLayout* l, QWidget* parent, const QString& titel, const QString& name, const QString& text = {})
{
    l->addWidget(new QLabel(titel, parent));
    auto* m = new QPlainTextEdit(text, parent);
    m->setObjectName(name);
    l->addWidget(m);
    return m;
}

} // namespace

// The %s in both texts is a plain marker that FormCreate replaces with the current date; no printf
// formatting takes place.
const char* const TVersetzungsKonfDlg::VersetztStandard =
    "Auf Beschluss der Klassenkonferenz vom %s versetzt in die Qualifikationsphase.";
const char* const TVersetzungsKonfDlg::NichtVersetztStandard =
    "Auf Beschluss der Klassenkonferenz vom %s nicht versetzt in die Qualifikationsphase.";

TVersetzungsKonfDlg::TVersetzungsKonfDlg(TDM& dm, const TKlassenKonfEinstellungen& einstellungen, QWidget* parent)
    : TKlassenKonfDlg(dm, einstellungen, parent)
{
    setObjectName(QStringLiteral("VersetzungsKonfDlg"));
    setWindowTitle(QStringLiteral("Versetzung in die Qualifikationsphase - Klassenkonferenz"));
    VersetztText = memo(KlassenSeiteLayout(), KlassenAuswahlSheet, QStringLiteral("Standardtext für Versetzung:"),
                        QStringLiteral("VersetztText"), QString::fromUtf8(VersetztStandard));
    NichtversetztText = memo(KlassenSeiteLayout(), KlassenAuswahlSheet, QStringLiteral("Standardtext für Nicht-Versetzung:"),
                             QStringLiteral("NichtversetztText"), QString::fromUtf8(NichtVersetztStandard));
    KlassenSeiteLayout()->addStretch();

    LeistGrid = new QTableWidget(0, 5, NotenUebersichtSheet);
    LeistGrid->setObjectName(QStringLiteral("LeistGrid"));
    LeistGrid->setHorizontalHeaderLabels({QStringLiteral("Fach"), QStringLiteral("EPh.1"), QStringLiteral("EPh.2"),
                                          QStringLiteral("Lehrkraft"), QStringLiteral("Info")});
    LeistGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LeistGrid->verticalHeader()->hide();
    UebersichtLayout()->addWidget(LeistGrid, 3);

    auto* vorschlag = new QHBoxLayout;
    VorschlagTitel = new QLabel(QStringLiteral("Vorschlag:"), NotenUebersichtSheet);
    VorschlagLabel = new QLabel(NotenUebersichtSheet);
    VorschlagLabel->setObjectName(QStringLiteral("VorschlagLabel"));
    vorschlag->addWidget(VorschlagTitel);
    vorschlag->addWidget(VorschlagLabel, 1);
    UebersichtLayout()->addLayout(vorschlag);
    Begruendung = new QPlainTextEdit(NotenUebersichtSheet);
    Begruendung->setObjectName(QStringLiteral("Begruendung"));
    Begruendung->setReadOnly(true);
    Begruendung->setMaximumHeight(130);
    UebersichtLayout()->addWidget(Begruendung, 1);

    auto* bem = new QGroupBox(QStringLiteral("Zeugnis-Bemerkung"), NotenUebersichtSheet);
    auto* bl = new QVBoxLayout(bem);
    Bemerkung = memo(bl, bem, QStringLiteral("manuelle Bemerkung"), QStringLiteral("Bemerkung"));
    BemerkungAuto = memo(bl, bem, QStringLiteral("automatische Bemerkung von Sevrano"), QStringLiteral("BemerkungAuto"));
    for (QPlainTextEdit* m : {Bemerkung, BemerkungAuto})
        m->setMaximumHeight(70);
    UebersichtLayout()->addWidget(bem);
    auto* knoepfe = new QHBoxLayout;
    NichtVersetzen = new QPushButton(QStringLiteral("nicht versetzen"), NotenUebersichtSheet);
    NichtVersetzen->setObjectName(QStringLiteral("NichtVersetzen"));
    Versetzen = new QPushButton(QStringLiteral("versetzen"), NotenUebersichtSheet);
    Versetzen->setObjectName(QStringLiteral("Versetzen"));
    knoepfe->addWidget(NichtVersetzen);
    knoepfe->addWidget(Versetzen);
    UebersichtLayout()->addLayout(knoepfe);
    EPh2Hinweis = new QLabel(QStringLiteral("für EPh.2"), NotenUebersichtSheet);
    EPh2Hinweis->setObjectName(QStringLiteral("EPh2Hinweis"));
    RechtsLayout()->insertWidget(0, EPh2Hinweis);
    // Both clicks run through Ausfuehren, so an exception from entscheiden ends in the error box
    // instead of leaving a Qt slot.
    connect(Versetzen, &QPushButton::clicked, this, [this] { Ausfuehren([this] { VersetzenClick(); }); });
    connect(NichtVersetzen, &QPushButton::clicked, this, [this] { Ausfuehren([this] { NichtVersetzenClick(); }); });
    setFormVar(this);
}

TVersetzungsKonfDlg::~TVersetzungsKonfDlg() { setFormVar(nullptr); }

QPointer<TVersetzungsKonfDlg>& TVersetzungsKonfDlg::FormVar()
{
    static QPointer<TVersetzungsKonfDlg> var;
    return var;
}

// Clearing takes effect only while this window is the registered one: if a second window has
// registered itself since, destroying the first leaves that entry alone. A non-null window must
// really be a TVersetzungsKonfDlg, since the cast is unchecked.
void TVersetzungsKonfDlg::setFormVar(TFormBase* window)
{
    if (window || FormVar() == this)
        FormVar() = static_cast<TVersetzungsKonfDlg*>(window);
}

void TVersetzungsKonfDlg::FormCreate()
{
    TKlassenKonfDlg::FormCreate();
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (QPlainTextEdit* m : {VersetztText, NichtversetztText}) {
        QStringList zeilen = m->toPlainText().split(u'\n');
        // split returns at least one element even for an empty text, so index 0 exists. Only the
        // first line is searched for the marker.
        zeilen[0].replace(QLatin1String("%s"), heute);
        m->setPlainText(zeilen.join(u'\n'));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Begruendung, VorschlagTitel, VorschlagLabel})
        w->setVisible(vorschlagAn());
    // The half-year hint is needed only when behaviour or absences are switched on for the year
    // group.
    EPh2Hinweis->setVisible(einstellungen().verhalten11 || einstellungen().fehlen11);
    Dataset* s = dm().SchuelerTable();
    TFeldVerknuepfung::binde(Bemerkung, s, QStringLiteral("VSZeugn2Bem"));
    TFeldVerknuepfung::binde(BemerkungAuto, s, QStringLiteral("VSZeugn2BemAuto"));
}

void TVersetzungsKonfDlg::ZeigeSchueler()
{
    LeistGrid->setRowCount(0);
    // Dropped before anything can fail: the old object maps grid rows of the previous pupil to
    // marks. If Erzeugen throws, m_vus stays null and entscheiden refuses to write a decision.
    m_vus.reset();
    epochalKommentar.clear();
    // painted with what was filled, also when the promotion check fails
    struct Malen {
        TVersetzungsKonfDlg* d;
        ~Malen() { d->malen(); }
    } malen{this};
    // Held in a local until Erzeugen has succeeded, so m_vus never points to an object without a
    // checker.
    auto neu = std::make_unique<TVersKonfLeistungen>(dm(), einstellungen());
    neu->Erzeugen();
    m_vus = std::move(neu);
    Begruendung->clear();
    // Rows are appended in the order they arrive, which makes the grid row equal to the row number
    // Zeilen stores with each mark. LeistGridDrawCell depends on this match.
    m_vus->Zeilen([this](const QStringList& zellen) {
        const int r = LeistGrid->rowCount();
        LeistGrid->insertRow(r);
        for (int c = 0; c < 5; ++c)
            LeistGrid->setItem(r, c, new QTableWidgetItem(zellen.value(c)));
    });
    // the languages also without proposals: the stored Latinum needs them
    m_vus->SprachenLaden();
    if (!vorschlagAn())
        return;
    TVersUeberpSchueler& v = *m_vus->vus();
    const bool versetzt = v.VersEmpfehlung();
    QStringList text{v.grund};
    // Kept in the member because entscheiden puts it into the certificate remark. With proposals
    // switched off this line is not reached and the comment stays empty.
    epochalKommentar = m_vus->EpochalKommentar();
    if (!epochalKommentar.isEmpty())
        text << QString() << epochalKommentar;
    // The decision is still open here, so the sentences are built from the Latinum result for both
    // outcomes. Pupils under VOGO2002 get none.
    if (m_vus->geltVOGO != VOGO2002)
        text << TVersKonfTexte::LatinumSaetze(v.CheckLatinum(true), v.CheckLatinum(false));
    Begruendung->setPlainText(text.join(u'\n'));
    VorschlagLabel->setText(versetzt ? QStringLiteral("Versetzung") : QStringLiteral("Nicht-Versetzung"));
    (versetzt ? Versetzen : NichtVersetzen)->setFocus();
}

void TVersetzungsKonfDlg::malen()
{
    for (int r = 0; r < LeistGrid->rowCount(); ++r)
        for (int c = 0; c < LeistGrid->columnCount(); ++c)
            LeistGridDrawCell(r, c);
    LeistGrid->viewport()->update();
}

// Colours one cell by what the checker says about its mark. Only columns 1 and 2, the two
// half-years, can carry a mark; an exempt or missing grade gets silver. Font and brush are built
// anew on each call, so bold type or a colour from an earlier painting does not remain.
void TVersetzungsKonfDlg::LeistGridDrawCell(int row, int column)
{
    QTableWidgetItem* it = LeistGrid->item(row, column);
    if (!it || !vorschlagAn())
        return;
    QFont f = LeistGrid->font();
    QBrush hinter;
    if (it->text() == QLatin1String("---") || it->text() == QLatin1String("befr."))
        hinter = QBrush(SilberVersetzungskonfdlg);
    const TVersFach* marke = m_vus && (column == 1 || column == 2) ? m_vus->Marke(row, column) : nullptr;
    if (marke) {
        const TVersUeberpSchueler& v = *m_vus->vus();
        f.setBold(v.IsVersRel(marke));
        if (v.IsNullFach(marke))
            hinter = QBrush(Fuchsia);
        else if (v.IsUnterFach(marke))
            hinter = QBrush(Rot);
        // Tested last and outside the else chain, so it wins: a mark that is both IsUnterFach and
        // IsAusgleichFach ends up lime, not red.
        if (v.IsAusgleichFach(marke))
            hinter = QBrush(Lime);
    }
    it->setFont(f);
    it->setBackground(hinter);
}

void TVersetzungsKonfDlg::entscheiden(bool versetzt)
{
    // Null until ZeigeSchueler has succeeded, for example when no checker exists for the pupil's
    // VOGO.
    if (!m_vus)
        throw Exception(QStringLiteral("Für Schüler geltende VOGO ist nicht bekannt."));
    // Asks for the Latinum under the decision taken, which may differ from the proposal.
    const LatinumArten latinum = m_vus->vus()->CheckLatinum(versetzt);
    const QString satz = m_vus->geltVOGO != VOGO2002 ? TVersKonfTexte::LatinumSatz(latinum) : QString();
    // The standard text is read from the edit on the class page, so changes the user made there go
    // into the remark.
    const QString bemerkung = TVersKonfTexte::Bemerkung(
        epochalKommentar, satz, (versetzt ? VersetztText : NichtversetztText)->toPlainText());
    SchuelerSchreiben([&](Dataset& s) {
        s.setValue(QStringLiteral("VSZeugn2BemAuto"), bemerkung);
        // Stored under VOGO2002 as well, although the remark then has no Latinum sentence.
        s.setValue(QStringLiteral("Latinum"), int(latinum));
        s.setValue(QStringLiteral("Versetzt11"), versetzt);
    });
    NextSchuelerButton->setFocus();
}

void TVersetzungsKonfDlg::VersetzenClick() { entscheiden(true); }
void TVersetzungsKonfDlg::NichtVersetzenClick() { entscheiden(false); }

// Begruendung is not a grid and so not part of Grids(); its font has to be set here.
void TVersetzungsKonfDlg::SetzeSchriftgroesse(int ASize)
{
    TKlassenKonfDlg::SetzeSchriftgroesse(ASize);
    QFont f = Begruendung->font();
    f.setPointSize(ASize);
    Begruendung->setFont(f);
}

void TVersetzungsKonfDlg::AendereSchriftgroesse(int ADelta)
{
    // The size is read before the base call, because that call reaches SetzeSchriftgroesse, which
    // overwrites the font of Begruendung with the header size.
    QFont f = Begruendung->font();
    const int vorher = f.pointSize();
    TKlassenKonfDlg::AendereSchriftgroesse(ADelta); // sets the header size through SetzeSchriftgroesse
    // Growing has no limit here; shrinking stops at 8. With a step of -2, size 10 becomes 8, and 8
    // stays 8.
    f.setPointSize(ADelta > 0 || vorher > 8 ? vorher + ADelta : vorher);
    Begruendung->setFont(f);
}

void TVersetzungsKonfDlg::FitGrid(TfsValue v)
{
    TKlassenKonfDlg::FitGrid(v);
    // Each cell carries its own font, which does not follow the grid's, so the cells are painted
    // again after a font step.
    if (PageControl->currentWidget() == NotenUebersichtSheet)
        malen();
}

} // namespace orvik
