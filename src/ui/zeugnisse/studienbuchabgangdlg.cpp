/*
 * Runs the combined dialog for leaving certificates and study books. The time point passed to the
 * constructor decides which kinds are on offer; the chosen kind then decides the sort options, the
 * visible fields and the keys under which the dates are stored. Choosing a kind or semester
 * reloads the texts through textLaden(), and the report button writes them back before it starts
 * one of three reports. The report button stays disabled until a kind has been chosen. The open
 * window is also registered in a static pointer that Instance() returns.
 */
#include "ui/zeugnisse/studienbuchabgangdlg.h"

#include "ui/main/hilfe.h"

#include "data/globaldm.h"
#include "domain/abitypes.h"
#include "platform/ui/errorbox.h"
#include "platform/util/exception.h"
#include "reports/qphabgzeugnreport.h"
#include "reports/reportenvironment.h"
#include "reports/semzeugnisreport.h"
#include "reports/vorstufzeugnreport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Returns the pointer by reference, so the same function serves for reading and for assigning. The
// function-local static starts as null, which is what Instance() gives before a window exists.
TStudienbuchAbgangszeugnisDruckenDlg*& instanceRef()
{
    static TStudienbuchAbgangszeugnisDruckenDlg* w = nullptr;
    return w;
}

} // namespace

// The switch has no default, so a compiler can warn when a new Art has no text. A value outside
// the enum gives an empty string.
QString TStudienbuchAbgangszeugnisDruckenDlg::ArtText(Art a)
{
    switch (a) {
    case AbgangEPhase: return QStringLiteral("Abgangszeugnis EPhase");
    case StudienbuchEPhase: return QStringLiteral("Studienbuch EPhase");
    case AbgangQPhase: return QStringLiteral("Abgangszeugnis QPhase");
    case StudienbuchQPhase: return QStringLiteral("Studienbuch QPhase");
    }
    return {};
}

TStudienbuchAbgangszeugnisDruckenDlg::TStudienbuchAbgangszeugnisDruckenDlg(TGlobalDM& global, Dataset* schueler,
                                                                         int aktZP, QWidget* parent)
    : TFormBase(parent), m_global(global), m_aktZP(aktZP)
{
    setObjectName(QStringLiteral("StudienbuchAbgangszeugnisDruckenDlg"));
    setFormVar(this);
    setWindowTitle(QStringLiteral("Abgangszeugnis/Studienbuch drucken"));
    setFixedSize(395, 552);
    auto* filter = new QGroupBox(QStringLiteral("Ausdruck für"), this);
    filter->setObjectName(QStringLiteral("FilterGroupBox"));
    Auswahl = std::make_unique<TSchuelerAuswahl>(schueler, QStringLiteral("&alle Personen im Filter"),
                                                 QStringLiteral("&Person:"), filter);
    (new QVBoxLayout(filter))->addWidget(Auswahl->Box);
    // These three items last only until a kind is chosen; rgZeugnisartClick() then replaces them
    // with the two that fit the kind.
    SortiertRG = NeueRadioGruppe("SortiertRG", QStringLiteral("sortiert nach"),
        QStringList{QStringLiteral("Klasse"), QStringLiteral("Name"), QStringLiteral("Tutor")}, this);
    Verfuegung = new QCheckBox(QStringLiteral("Verfügungsunterricht angeben"), this);
    rgZeugnisart = NeueRadioGruppe("rgZeugnisart", QStringLiteral("Zeugnisart"), QStringList{}, this);
    rgSemester = NeueRadioGruppe("rgSemester", QStringLiteral("Ausdruck für"), QStringList{}, this);
    lblAbgangsdatum = new QLabel(QStringLiteral("Abgangsdatum"), this);
    AbgangsdatumEdit = new QLineEdit(this);
    AbgangsdatumEdit->setObjectName(QStringLiteral("AbgangsdatumEdit"));
    rgSeite = NeueRadioGruppe("rgSeite", QStringLiteral("Seiten:"),
        QStringList{QStringLiteral("Alle Seiten"), QStringLiteral("1. Seite"), QStringLiteral("2. Seite")}, this);
    OrtUndDatumLabel = new QLabel(QStringLiteral("Ort und Datum:"), this);
    OrtUndDatumEdit = new QLineEdit(this);
    OrtUndDatumEdit->setObjectName(QStringLiteral("OrtUndDatumEdit"));
    KeineArtLabel = new QLabel(QStringLiteral("Zum aktuellen Zeitpunkt des Jahrgangs gibt es keine Abgangszeugnisse "
                                              "oder Studienbücher zu drucken."),
                               this);
    KeineArtLabel->setWordWrap(true);
    ReportBitBtn1 = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    btnHelp = new QPushButton(QStringLiteral("Hilfe..."), this);
    CloseButton = new QPushButton(QStringLiteral("Schließen"), this);
    WaitLabel = new QLabel(QStringLiteral("Bitte warten... Die Liste wird erstellt..."), this);
    WaitLabel->setVisible(false);

    auto* main = new QVBoxLayout(this);
    main->addWidget(filter);
    main->addWidget(SortiertRG);
    main->addWidget(Verfuegung);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(rgZeugnisart);
    mitte->addWidget(rgSemester);
    main->addLayout(mitte);
    main->addWidget(lblAbgangsdatum);
    main->addWidget(AbgangsdatumEdit);
    main->addWidget(rgSeite);
    main->addWidget(OrtUndDatumLabel);
    main->addWidget(OrtUndDatumEdit);
    main->addWidget(KeineArtLabel);
    main->addStretch();
    main->addWidget(WaitLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ReportBitBtn1);
    buttons->addWidget(btnHelp);
    buttons->addWidget(CloseButton);
    main->addLayout(buttons);

    // FormCreate: the kinds and semesters of the time point, no kind chosen
    QStringList sem{QStringLiteral("Semester 1"), QStringLiteral("Semester 2")};
    // The range tests rely on the numeric order of the time point constants. Outside both ranges
    // m_arten stays empty: KeineArtLabel is shown and the report button can't be enabled, because
    // rgZeugnisartClick() rejects every index.
    if (aktZP >= zp111 && aktZP <= zpVersKonf)
        m_arten = {AbgangEPhase, StudienbuchEPhase};
    else if (aktZP >= zpSem1 && aktZP <= zpSem4) {
        m_arten = {AbgangQPhase, StudienbuchQPhase};
        sem << QStringLiteral("Semester 3") << QStringLiteral("Semester 4");
    }
    QStringList arten;
    // The items are added in the order of m_arten, so an item's index is also its index in
    // m_arten. GewaehlteArt() and rgZeugnisartClick() depend on this.
    for (Art a : m_arten)
        arten << ArtText(a);
    rgZeugnisart->setItems(arten);
    rgSemester->setItems(sem);
    KeineArtLabel->setVisible(m_arten.isEmpty());
    ReportBitBtn1->setEnabled(false);
    lblAbgangsdatum->setVisible(false);
    AbgangsdatumEdit->setVisible(false);
    rgSemester->setItemIndex(0);
    connect(rgZeugnisart, &TRadioGruppe::itemClicked, this, &TStudienbuchAbgangszeugnisDruckenDlg::rgZeugnisartClick);
    connect(rgSemester, &TRadioGruppe::itemClicked, this, [this] { rgSemesterClick(); });
    connect(ReportBitBtn1, &QPushButton::clicked, this, &TStudienbuchAbgangszeugnisDruckenDlg::ReportBitBtn1Click);
    connect(btnHelp, &QPushButton::clicked, this, [this] { THilfe::FensterHilfe(this); });
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    connect(Auswahl->EinSchuelerLookup, &QComboBox::activated, this, [this] { Auswahl->EinSchuelerButton->setChecked(true); });
}

// The comparison keeps a newer window registered when an older one is destroyed after it.
TStudienbuchAbgangszeugnisDruckenDlg::~TStudienbuchAbgangszeugnisDruckenDlg()
{
    if (instanceRef() == this)
        instanceRef() = nullptr;
}

TStudienbuchAbgangszeugnisDruckenDlg* TStudienbuchAbgangszeugnisDruckenDlg::Instance() { return instanceRef(); }

// The cast is unchecked, so the window passed in must be of this class or null.
void TStudienbuchAbgangszeugnisDruckenDlg::setFormVar(TFormBase* window)
{
    instanceRef() = static_cast<TStudienbuchAbgangszeugnisDruckenDlg*>(window);
}

// ActivationChange arrives both on gaining and on losing activation; isActiveWindow() picks out
// the gain. The pick list then follows a pupil change made in another window.
void TStudienbuchAbgangszeugnisDruckenDlg::changeEvent(QEvent* event)
{
    TFormBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Auswahl->ZeigeAktuellenSchueler();
}

// Translates through m_arten because the same item means different kinds in the two phases. At
// zpSem1, item 1 is m_arten[1] = StudienbuchQPhase, so the result is 3; in the introductory phase
// item 1 is StudienbuchEPhase, so it is 1.
int TStudienbuchAbgangszeugnisDruckenDlg::GewaehlteArt() const
{
    const int i = rgZeugnisart->itemIndex();
    return i < 0 || i >= m_arten.size() ? -1 : int(m_arten[i]);
}

// Serves the click signal as well as direct calls from MenueVorauswahl() and rgSemesterClick(). An
// index without a kind changes nothing.
void TStudienbuchAbgangszeugnisDruckenDlg::rgZeugnisartClick(int index)
{
    if (index < 0 || index >= m_arten.size())
        return;
    // A direct call has not moved the selection yet, and textLaden() finds the kind through it, so
    // it must be set first.
    rgZeugnisart->setItemIndex(index);
    const Art a = m_arten[index];
    // Whatever the kind, the report click only asks whether item 0 is chosen: that means Tutor for
    // StudienbuchQPhase and Klasse for the others.
    SortiertRG->setItems(a == StudienbuchQPhase ? QStringList{QStringLiteral("Tutor"), QStringLiteral("Person")}
                                                : QStringList{QStringLiteral("Klasse"), QStringLiteral("Name")});
    SortiertRG->setItemIndex(0);
    Verfuegung->setVisible(a != StudienbuchQPhase);
    const bool abgang = a == AbgangEPhase || a == AbgangQPhase;
    lblAbgangsdatum->setVisible(abgang);
    AbgangsdatumEdit->setVisible(abgang);
    // Must come before textLaden(), since the semester is part of most keys built by ortKey().
    rgSemester->setItemIndex(0);
    textLaden();
    ReportBitBtn1->setEnabled(true);
}

void TStudienbuchAbgangszeugnisDruckenDlg::MenueVorauswahl(int index)
{
    rgZeugnisartClick(index);
    rgSeite->setItemIndex(2);
}

// A semester click with no kind chosen selects the first kind on offer. Without any kinds there is
// nothing to load.
void TStudienbuchAbgangszeugnisDruckenDlg::rgSemesterClick()
{
    if (GewaehlteArt() < 0) {
        if (m_arten.isEmpty())
            return;
        // rgZeugnisartClick() resets the semester to 0, so the clicked one is remembered and put
        // back. The textLaden() below then replaces the texts loaded for semester 0.
        const int sem = rgSemester->itemIndex();
        rgZeugnisartClick(0);
        rgSemester->setItemIndex(sem);
    }
    textLaden();
}

// Builds the storage key of place and date from the kind and the zero-based semester index. For
// "Semester 3" of StudienbuchQPhase the index is 2 and the key "SemZeugnDatum2". Without a
// selected semester, index 0 is used. Loading and saving both go through this method, so they
// always meet the same entry.
QString TStudienbuchAbgangszeugnisDruckenDlg::ortKey() const
{
    const QString h = QString::number(std::max(0, rgSemester->itemIndex()));
    switch (GewaehlteArt()) {
    case AbgangEPhase: return QStringLiteral("EPhSemZeugnDatum") + h;
    // One entry for both semesters, unlike the other kinds.
    case StudienbuchEPhase: return QStringLiteral("VorstufeZeugnDatum");
    case AbgangQPhase: return QStringLiteral("QPhAbgZeugnDatum") + h;
    case StudienbuchQPhase: return QStringLiteral("SemZeugnDatum") + h;
    default: return {};
    }
}

// The empty result also serves as the sign that the kind has no leaving date; textLaden() and the
// report click skip that field then.
QString TStudienbuchAbgangszeugnisDruckenDlg::abgangKey() const
{
    switch (GewaehlteArt()) {
    case AbgangEPhase: return QStringLiteral("VorstufeZeugnAbgangDatum");
    case AbgangQPhase: return QStringLiteral("QPhAbgZeugnAbgangDatum");
    default: return {};
    }
}

// Overwrites the edit fields with the stored values. Text typed but not yet used for a report is
// lost when the kind or semester changes.
void TStudienbuchAbgangszeugnisDruckenDlg::textLaden()
{
    if (GewaehlteArt() < 0)
        return;
    OrtUndDatumEdit->setText(GespeichertesOrtUndDatum(ortKey()));
    const QString key = abgangKey();
    if (key.isEmpty())
        return;
    const QString v = TReportEnvironment::Current().GetJahrgInfoString(key);
    // With no stored date, today is suggested as day.month.year, for example 05.03.2024.
    AbgangsdatumEdit->setText(v.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) : v);
}

void TStudienbuchAbgangszeugnisDruckenDlg::ReportBitBtn1Click()
{
    const int art = GewaehlteArt();
    if (art < 0)
        return;
    TReportEnvironment& env = TReportEnvironment::Current();
    // The texts are stored before the report starts, so they are kept even if it fails.
    env.SetJahrgInfoString(ortKey(), OrtUndDatumEdit->text());
    if (!abgangKey().isEmpty())
        env.SetJahrgInfoString(abgangKey(), AbgangsdatumEdit->text());
    // The reports count semesters from 1 while the keys count from 0: "Semester 3" has index 2,
    // giving s = 3.
    const int s = rgSemester->itemIndex() + 1;
    // 0 stands for all pages, 1 and 2 for the single page.
    const int seiten = rgSeite->itemIndex();
    const bool erste = SortiertRG->itemIndex() == 0;
    // Empty when all pupils are chosen.
    const QString nr = Auswahl->SchuelerNr();
    const QSqlDatabase db = m_global.connectionJahrgangDB();
    TGlobalDM& g = m_global;
    auto inFilter = [&g](const QString& n) { return g.IsSchuelerInFilter(n); };
    WaitLabel->setVisible(true);
    // The destructor hides the label however the method is left, including by an exception that
    // the catch below does not handle.
    struct Hide {
        QLabel* l;
        ~Hide() { l->setVisible(false); }
    } hide{WaitLabel};
    // The report blocks the event loop, so pending events are handled now to let the wait label be
    // painted.
    QApplication::processEvents();
    try {
        if (art == AbgangEPhase || art == StudienbuchEPhase) {
            TVorstufZeugnReport rep(db, inFilter, m_aktZP, g.istJahrgang2019Ab2018(), this);
            // The three DruckeListe() signatures order their arguments differently. Here place and
            // date come before the leaving date, in the QPhase certificate after it, and semester
            // and pages swap too. The types match, so the compiler would not notice a mix-up. The
            // last argument separates the certificate from the study book.
            rep.DruckeListe(Verfuegung->isChecked(), erste, s, OrtUndDatumEdit->text(), AbgangsdatumEdit->text(), nr,
                            seiten, art == AbgangEPhase);
        } else if (art == AbgangQPhase) {
            TQPhAbgZeugnReport rep(db, inFilter, m_aktZP, this);
            rep.DruckeListe(Verfuegung->isChecked(), erste, seiten, s, nr, AbgangsdatumEdit->text(),
                            OrtUndDatumEdit->text());
        } else {
            TSemZeugnisReport rep(db, inFilter, this);
            rep.DruckeListe(s, OrtUndDatumEdit->text(), seiten, erste, nr);
        }
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
    }
}

} // namespace orvik
