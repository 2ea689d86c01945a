/*
 * Builds a square matrix that counts, for the chosen filters, the choices per subject and the
 * overlap between two subjects. A change of a filter runs Neuaufbau, which asks the planner for
 * the subjects and refills the grid. The grid then serves as the data store for the rest:
 * SchuelerListe reads the subjects back from the heading cells, and Drucken lets the report fetch
 * headings and counts through BerichtWert. User actions pass through ausfuehren, which shows
 * program exceptions in an error box.
 */
#include "ui/kursplaner/kwfaecherwahluebersdlg.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwkurswahl.h"
#include "planner/kwtexte.h"
#include "platform/reports/reportdatasource.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"
#include "reports/abifrreport.h"
#include "reports/abifrxhelper.h"
#include "reports/abifrxreportdm.h"
#include "reports/frxuserdataset.h"
#include "ui/kursplaner/kwfaecherwahllistedlg.h"
#include "ui/kursplaner/kwkartenhilfen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Holds the registered window; setFormVar sets it and the destructor clears it.
TKWFaecherWahlUebersDlg*& instanceRef()
{
    static TKWFaecherWahlUebersDlg* w = nullptr;
    return w;
}

QString S(const char* s) { return QString::fromUtf8(s); }

// One check box of the exam filter: caption, initial state, the values it adds to the filter set,
// and the short form printed in the report.
struct PKBox {
    const char* text;
    bool an;
    std::initializer_list<PKennungen> kennungen;
    const char* kurz;
};
// The position in this table is the link to the check boxes: filterPanel creates PKBoxen in this
// order, and GewaehltePK and BerichtWert look up entry i for box i. The tables for types and
// focuses work the same way.
const PKBox PKBoxDefs[] = {
    {"&P½", true, {PLK1, PLK2, pkP1, pkP2}, "P1/2"}, {"&P3", true, {PP3, pkP3}, "P3"},
    {"&P4", false, {PP4, pkP4}, "P4"},               {"&P5", false, {pkP5}, "P5"},
    {"&Ersatz", false, {PP4Ersatz, pkPErsatz}, "PE"}, {"&andere", false, {pkOhne}, "--"},
};
const std::pair<const char*, KursTypen> TypDefs[] = {{"&eNiv", ktENiv}, {"G&3(4)", ktGNiv3}, {"G&2", ktGNiv2}};
const std::pair<const char*, TSchwerpunkt> SchwerpunktDefs[] = {
    {"sprachlich", swpSprachlich},
    {"musisch künstlerisch", swpMusischKuenstlerisch},
    {"gesellschaftlich", swpGesellschaftlich},
    {"naturwissenschaftlich", swpNaturwissenschaftlich},
    {"sportlich", swpSportlich},
};
// Indexed by the focus boxes, so it needs the same order and length as SchwerpunktDefs.
const char* const SchwerpunktReportTexte[] = {"sprachlich", "musisch-künstlerisch", "gesellschaftlich",
                                              "mathematisch-naturwissenschaftlicher", "sportlich"};

// The texts each followed by ", ", the last two characters cut.
QString liste(const QStringList& teile)
{
    QString r;
    for (const QString& t : teile)
        r += t + S(", ");
    // "P3" and "P4" give "P3, P4, " and, after the cut, "P3, P4". With no parts the string is
    // empty and chop leaves it so.
    r.chop(2);
    return r;
}

// Takes a heading cell apart into subject, mark and course kind. The headings therefore have to
// stay in the form that these parsing functions understand.
TKWFachAuswahl fachAus(const QString& text)
{
    return {FachAusText(text), KennzAusText(text), KursArten(KursArtAusText(text))};
}

} // namespace

TKWFaecherWahlUebersDlg::TKWFaecherWahlUebersDlg(TDM& dm, QWidget* parent) : TGeneralKWDlg(parent), m_dm(dm)
{
    setObjectName(S("KWFaecherWahlUebersDlg"));
    setWindowTitle(S("Fächer-Wahl-Übersicht"));
    auto* haupt = new QHBoxLayout(this);
    Grid = new QTableWidget(this);
    Grid->setObjectName(S("MatrixGrid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setDefaultSectionSize(30);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { ausfuehren([this] { SchuelerListe(); }); });
    haupt->addWidget(Grid, 1);
    haupt->addWidget(filterPanel());
    Helper = new TAbiFrxHelper(this);
    Helper->SetReportID(S("FaecherWahlUebers"));
    m_horz = new TfrxUserDataSet(this, S("HorzDS"));
    m_vert = new TfrxUserDataSet(this, S("VertDS"));
    m_bericht = new TfrxUserDataSet(this, S("Bericht"));
    resize(900, 560);
    // Has to come after filterPanel, because the rebuild reads the filter widgets and writes to
    // the grid.
    Neuaufbau();
}

TKWFaecherWahlUebersDlg::~TKWFaecherWahlUebersDlg()
{
    // The comparison keeps the registration of another window intact if that one was registered
    // before this one is destroyed.
    if (instanceRef() == this)
        instanceRef() = nullptr;
}

TKWFaecherWahlUebersDlg* TKWFaecherWahlUebersDlg::Instance() { return instanceRef(); }

void TKWFaecherWahlUebersDlg::setFormVar(TFormBase* window)
{
    instanceRef() = static_cast<TKWFaecherWahlUebersDlg*>(window);
}

QWidget* TKWFaecherWahlUebersDlg::filterPanel()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    // Connects to clicked, which setChecked does not emit. The initial states set below thus start
    // no rebuild while widgets that Neuaufbau needs, such as KlasseEdit, do not exist yet.
    auto neu = [this](QCheckBox* cb) {
        connect(cb, &QCheckBox::clicked, this, [this] { ausfuehren([this] { Neuaufbau(); }); });
        return cb;
    };
    auto* semBox = new QGroupBox(S("Semester"), w);
    auto* semLayout = new QHBoxLayout(semBox);
    SemGruppe = new QButtonGroup(this);
    for (int i = 1; i <= 4; ++i) {
        auto* rb = new QRadioButton(QStringLiteral("&%1").arg(i), semBox);
        semLayout->addWidget(rb);
        // The button's id is the half-year itself, so Semester can return checkedId directly.
        SemGruppe->addButton(rb, i);
    }
    SemGruppe->button(1)->setChecked(true);
    connect(SemGruppe, &QButtonGroup::idClicked, this, [this] { ausfuehren([this] { Neuaufbau(); }); });
    v->addWidget(semBox);
    auto* pkBox = new QGroupBox(S("Prüfungsfächer"), w);
    auto* pkLayout = new QGridLayout(pkBox);
    for (const PKBox& d : PKBoxDefs) {
        auto* cb = neu(new QCheckBox(S(d.text), pkBox));
        cb->setChecked(d.an);
        // The size before appending is the index of the new box, filling two columns row by row:
        // the fourth box has index 3 and lands in row 1, column 1.
        pkLayout->addWidget(cb, int(PKBoxen.size()) / 2, int(PKBoxen.size()) % 2);
        PKBoxen << cb;
    }
    v->addWidget(pkBox);
    auto* typBox = new QGroupBox(S("Kurstypen"), w);
    auto* typLayout = new QHBoxLayout(typBox);
    for (const auto& d : TypDefs) {
        auto* cb = neu(new QCheckBox(S(d.first), typBox));
        cb->setChecked(true);
        typLayout->addWidget(cb);
        TypBoxen << cb;
    }
    v->addWidget(typBox);
    auto* swpBox = new QGroupBox(S("Schwerpunkte"), w);
    auto* swpLayout = new QVBoxLayout(swpBox);
    for (const auto& d : SchwerpunktDefs) {
        auto* cb = neu(new QCheckBox(S(d.first), swpBox));
        cb->setChecked(true);
        swpLayout->addWidget(cb);
        SchwerpunktBoxen << cb;
    }
    v->addWidget(swpBox);
    EPhWahlenCB = neu(new QCheckBox(S("EPh-Wahlen"), w));
    EPhWahlenCB->setChecked(m_dm.context().PlanungFuerVS());
    v->addWidget(EPhWahlenCB);
    auto* klasse = new QHBoxLayout;
    KlasseLabel = new QLabel(S("nur Klasse:"), w);
    KlasseEdit = new QLineEdit(w);
    KlasseEdit->setObjectName(S("KlasseEdit"));
    connect(KlasseEdit, &QLineEdit::textChanged, this, [this] { ausfuehren([this] { Neuaufbau(); }); });
    klasse->addWidget(KlasseLabel);
    klasse->addWidget(KlasseEdit);
    v->addLayout(klasse);
    ListeButton = new QPushButton(S("Schüler-&Liste"), w);
    connect(ListeButton, &QPushButton::clicked, this, [this] { ausfuehren([this] { SchuelerListe(); }); });
    v->addWidget(ListeButton);
    DruckButton = new QPushButton(S("Drucken"), w);
    connect(DruckButton, &QPushButton::clicked, this, [this] { ausfuehren([this] { Drucken(); }); });
    v->addWidget(DruckButton);
    v->addStretch();
    return w;
}

// checkedId is -1 when no button is checked; the first half-year is used then.
int TKWFaecherWahlUebersDlg::Semester() const { return SemGruppe->checkedId() < 1 ? 1 : SemGruppe->checkedId(); }

PKennungenSet TKWFaecherWahlUebersDlg::GewaehltePK() const
{
    PKennungenSet r;
    for (int i = 0; i < PKBoxen.size(); ++i)
        if (PKBoxen[i]->isChecked())
            for (PKennungen k : PKBoxDefs[i].kennungen)
                r.include(k);
    return r;
}

KursTypenSet TKWFaecherWahlUebersDlg::GewaehlteTypen() const
{
    KursTypenSet r;
    for (int i = 0; i < TypBoxen.size(); ++i)
        if (TypBoxen[i]->isChecked())
            r.include(TypDefs[i].second);
    return r;
}

TSchwerpunktSet TKWFaecherWahlUebersDlg::GewaehlteSchwerpunkte() const
{
    TSchwerpunktSet r;
    for (int i = 0; i < SchwerpunktBoxen.size(); ++i)
        if (SchwerpunktBoxen[i]->isChecked())
            r.include(SchwerpunktDefs[i].second);
    return r;
}

// A class name typed earlier stays in the hidden field, but it has no effect while "EPh-Wahlen" is
// off.
QString TKWFaecherWahlUebersDlg::Klasse() const { return EPhWahlenCB->isChecked() ? KlasseEdit->text() : QString(); }

void TKWFaecherWahlUebersDlg::setzeZelle(int row, int col, const QString& text)
{
    Grid->setItem(row, col, new QTableWidgetItem(text));
}

// Cells without an item, such as the corner, read as empty text.
QString TKWFaecherWahlUebersDlg::zelle(int row, int col) const
{
    const QTableWidgetItem* it = Grid->item(row, col);
    return it ? it->text() : QString();
}

void TKWFaecherWahlUebersDlg::Neuaufbau()
{
    const bool eph = EPhWahlenCB->isChecked();
    // Disabling does not clear the check marks, so the previous selection is back when
    // "EPh-Wahlen" is switched off.
    for (QList<QCheckBox*> boxen : {PKBoxen, TypBoxen, SchwerpunktBoxen})
        for (QCheckBox* cb : boxen)
            cb->setEnabled(!eph);
    KlasseLabel->setVisible(eph);
    KlasseEdit->setVisible(eph);
    std::vector<TKWFachUebersEintrag> faecher;
    if (m_dm.aktkw)
        faecher = m_dm.aktkw->FillFachUebersList(GewaehlteTypen(), GewaehltePK(), GewaehlteSchwerpunkte(), Semester(), eph, Klasse());
    const int n = int(faecher.size());
    Grid->clearContents();
    // Row 0 and column 0 hold the headings, so n subjects need n + 1 of each. Without subjects a
    // blank 2 by 2 grid remains, whose empty heading makes SchuelerListe return null.
    Grid->setRowCount(n == 0 ? 2 : n + 1);
    Grid->setColumnCount(n == 0 ? 2 : n + 1);
    // One set of pupils per subject, built once, so the pair loop can look a pupil up instead of
    // searching a list of choices.
    std::vector<QSet<const TKWSchueler*>> schueler(faecher.size());
    for (int i = 0; i < n; ++i)
        for (const TKWKursWahl* w : faecher[std::size_t(i)].wahlen)
            schueler[std::size_t(i)].insert(w->Schueler());
    auto zahl = [](int z) { return z == 0 ? QString() : QString::number(z); };
    for (int i = 0; i < n; ++i) {
        const auto& e = faecher[std::size_t(i)];
        setzeZelle(i + 1, 0, e.schluessel);
        setzeZelle(0, i + 1, e.schluessel);
        setzeZelle(i + 1, i + 1, zahl(int(e.wahlen.size())));
        // Visits each pair once and writes the count to both mirrored cells. If A, B and C chose
        // subject 0 and B, C and D chose subject 1, the cells (1,2) and (2,1) both show 2. A count
        // of zero leaves the cell blank.
        for (int j = i + 1; j < n; ++j) {
            int anzahl = 0;
            for (const TKWKursWahl* w : e.wahlen)
                if (schueler[std::size_t(j)].contains(w->Schueler()))
                    ++anzahl;
            setzeZelle(i + 1, j + 1, zahl(anzahl));
            setzeZelle(j + 1, i + 1, zahl(anzahl));
        }
    }
    for (int c = 0; c < Grid->columnCount(); ++c)
        if (QTableWidgetItem* it = Grid->item(0, c))
            it->setBackground(palette().button());
    for (int r = 1; r < Grid->rowCount(); ++r)
        if (QTableWidgetItem* it = Grid->item(r, 0))
            it->setBackground(palette().button());
}

TKWFaecherWahlListeDlg* TKWFaecherWahlUebersDlg::SchuelerListe()
{
    const int row = Grid->currentRow();
    const int col = Grid->currentColumn();
    // Without a current cell row and column are -1, which this also catches, as it does the
    // heading cells.
    if (row < 1 || col < 1 || zelle(row, 0).isEmpty())
        return nullptr;
    // The column's subject is passed as the second and the row's as the first, so the list is led
    // by the row's subject. On the diagonal both are equal and the list shows one subject.
    auto* d = TFormBase::Create<TKWFaecherWahlListeDlg>(m_dm, EPhWahlenCB->isChecked(), Semester(), GewaehlteSchwerpunkte(),
                                                        GewaehltePK(), GewaehlteTypen(), fachAus(zelle(0, col)),
                                                        fachAus(zelle(row, 0)));
    d->show();
    return d;
}

// Answers a report variable by name, ignoring case, and returns false for a name it does not know.
// The two record numbers count from 0, while row 0 and column 0 of the grid are headings, hence
// the + 1: horz 2 and vert 0 read "FachInfo" from row 1, column 3.
bool TKWFaecherWahlUebersDlg::BerichtWert(const QString& name, int horz, int vert, QVariant& value) const
{
    auto ist = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (ist("EPhWahlen")) {
        value = EPhWahlenCB->isChecked();
    } else if (ist("PKennungen")) {
        QStringList t;
        for (int i = 0; i < PKBoxen.size(); ++i)
            if (PKBoxen[i]->isChecked())
                t << S(PKBoxDefs[i].kurz);
        value = liste(t);
    } else if (ist("Kurstypen")) {
        QStringList t;
        for (int i = 0; i < TypBoxen.size(); ++i)
            if (TypBoxen[i]->isChecked())
                t << KWKursTypText(m_dm, TypDefs[i].second);
        value = liste(t);
    } else if (ist("Schwerpunkte")) {
        QStringList t;
        for (int i = 0; i < SchwerpunktBoxen.size(); ++i)
            if (SchwerpunktBoxen[i]->isChecked())
                t << S(SchwerpunktReportTexte[i]);
        value = liste(t);
    } else if (ist("Semester")) {
        value = Semester();
    } else if (ist("Klasse")) {
        // A null variant, not an empty string, stands for "no class restriction".
        value = EPhWahlenCB->isChecked() && !KlasseEdit->text().isEmpty() ? QVariant(KlasseEdit->text()) : QVariant();
    } else if (ist("FachHorz")) {
        value = zelle(0, horz + 1);
    } else if (ist("FachVert")) {
        value = zelle(vert + 1, 0);
    } else if (ist("FachInfo")) {
        value = zelle(vert + 1, horz + 1);
    } else {
        return false;
    }
    return true;
}

void TKWFaecherWahlUebersDlg::Drucken()
{
    // The heading row and column are not records: four subjects make five columns and four
    // records.
    m_horz->RangeEndCount = Grid->columnCount() - 1;
    m_vert->RangeEndCount = Grid->rowCount() - 1;
    TAbiFrxReportDM* rdm = AbiFrxReportDM();
    if (!rdm) {
        Helper->ShowReport(false);
        return;
    }
    auto vorher = rdm->Report->onGetValue;
    // The handler is asked for values while the report runs. It reads the current row of both
    // datasets by name, taking 0 if one is not found, so the names must match those given in the
    // constructor.
    rdm->Report->onGetValue = [this, r = rdm->Report](const QString& n, QVariant& v) {
        auto zeile = [&](const char* ds) {
            const auto* src = dynamic_cast<const UserReportSource*>(r->findDataset(S(ds)));
            return src ? src->row() : 0;
        };
        return BerichtWert(n, zeile("HorzDS"), zeile("VertDS"), v);
    };
    // Puts the previous handler back on leaving Drucken, even when ShowReport throws. The handler
    // set above captures this window and must not remain in the shared report after it.
    struct Zurueck {
        TAbiFRReport* r;
        decltype(vorher) v;
        ~Zurueck() { r->onGetValue = std::move(v); }
    } zurueck{rdm->Report, std::move(vorher)};
    Helper->ShowReport(false);
}

// Stops exceptions of the program's own type here, so that they do not travel through Qt's event
// handling. Other exception types are not caught.
void TKWFaecherWahlUebersDlg::ausfuehren(const std::function<void()>& aktion)
{
    try {
        aktion();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

} // namespace orvik
