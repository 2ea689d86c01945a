/*
 * Shows the planner's courses in a grid, coloured by how they relate to the current pupil and the
 * current choice, and lets a double click set or remove a course. The course lists behind the
 * colours live in the shared card context; GesKurseNeu and WahlKurseNeu refill them and ask for a
 * repaint, and the grid's callbacks read them while drawing. Changes go through TKWSchreiber,
 * after which the grid and both sets of lists are rebuilt. The half-year filter is chosen by radio
 * button and corrected when the planning period changes.
 */
#include "ui/kartei/wahluebersichtseite.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwerrors.h"
#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "plannerlink/kwschreiber.h"
#include "platform/util/exception.h"
#include "ui/kartei/karteikw.h"
#include "ui/kartei/karteinotenkontext.h"
#include "ui/kursplaner/kursuebersgrid.h"
#include "ui/kursplaner/kwkartenhilfen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orvik {

const char* const TWahluebersichtSeite::KursGroesseMeldung =
    "Kurs kann nicht gesetzt werden, weil die vorgegebene Kursgröße schon erreicht ist";
const char* const TWahluebersichtSeite::KompatibelMeldung =
    "Dieser Kurs ist zwar kompatibel,\n\rlässt sich im aktuellen Kontext jedoch nicht setzen";
const char* const TWahluebersichtSeite::KeineWahlMeldung = "Es wurde keine Wahl gefunden, die dieser Kurs befriedigt";
const char* const TWahluebersichtSeite::MehrereWahlenMeldung =
    "Dieser Kurs befriedigt verschiedene Wahlen.\n\rBitte wählen Sie die gewünschte Kurswahl aus und setzen Sie dann "
    "den Kurs";

namespace {

// Indexed by the id of the radio button: 0 to 5 are single half-years, 6 to 8 the pairs of a
// school year.
const AktSemesterSet Filter[] = {{as111}, {as112}, {as121}, {as122}, {as131}, {as132},
                                 {as111, as112}, {as121, as122}, {as131, as132}};
// Same index as Filter. A single half-year is entered twice so that both places hold a valid
// value, though drawing then reads the first alone.
const AktSemester FilterSem[][2] = {{as111, as111}, {as112, as112}, {as121, as121}, {as122, as122}, {as131, as131},
                                    {as132, as132}, {as111, as112}, {as121, as122}, {as131, as132}};
constexpr int FilterEPhase = 6;
constexpr int FilterQPh12 = 7;

// The possible courses of a choice, with its own course off in memory
// meanwhile (back also on failure).
std::vector<TKWKurs*> moeglicheOhneEigenen(TKWKursWahl& w, bool kompatibel)
{
    TKWKurs* eigener = w.Kurs();
    std::vector<TKWKurs*> l;
    w.SetKurs(nullptr);
    try {
        kompatibel ? w.fillKompKurseFuerWahl(l) : w.fillKurseFuerWahl(l);
    } catch (...) {
        // Without this a failed search would leave the choice without its course in the model,
        // although nothing had been written.
        w.SetKurs(eigener);
        throw;
    }
    w.SetKurs(eigener);
    return l;
}

} // namespace

TWahluebersichtSeite::TWahluebersichtSeite(TKarteiNotenKontext& kontext, QWidget* parent)
    : TKarteiNotenSeite(kontext, parent)
{
    setObjectName(QStringLiteral("tsWahluebersicht"));
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Darstellung:"), this));
    InhaltCB = new QComboBox(this);
    InhaltCB->setObjectName(QStringLiteral("InhaltCB"));
    oben->addWidget(InhaltCB);
    oben->addWidget(new QLabel(QStringLiteral("akt. Wahl:"), this));
    AktWahlLabel = new QLabel(this);
    AktWahlLabel->setObjectName(QStringLiteral("AktWahlLabel"));
    AktWahlLabel->setMinimumWidth(150);
    oben->addWidget(AktWahlLabel);
    mehrfachCB = new QCheckBox(QStringLiteral("&mehrfach-Selektion"), this);
    LoesenButton = new QPushButton(QStringLiteral("lösen"), this);
    ArretierenButton = new QPushButton(QStringLiteral("arret."), this);
    UnterbelegungCB = new QCheckBox(QStringLiteral("Unterbelegung bei Kursen unter:"), this);
    UnterbelegungEdit = new QSpinBox(this);
    UnterbelegungEdit->setRange(0, 999);
    UnterbelegungEdit->setValue(15);
    for (QWidget* w : std::initializer_list<QWidget*>{mehrfachCB, LoesenButton, ArretierenButton, UnterbelegungCB, UnterbelegungEdit})
        oben->addWidget(w);
    oben->addStretch();
    haupt->addLayout(oben);
    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    auto* box = new QGroupBox(QStringLiteral("Kurse anzeigen in:"), this);
    box->setObjectName(QStringLiteral("KursUebersSemFilter"));
    auto* bl = new QVBoxLayout(box);
    KursUebersSemFilter = new QButtonGroup(this);
    const char* const texte[] = {"EPh1", "EPh2", "QPh1", "QPh2", "QPh3", "QPh4", "EPhase", "QPh12", "QPh34"};
    // The id i ties a button to its entries in Filter and FilterSem, so the captions must keep the
    // same order as those tables.
    for (int i = 0; i < 9; ++i) {
        auto* r = new QRadioButton(QLatin1String(texte[i]), box);
        KursUebersSemFilter->addButton(r, i);
        bl->addWidget(r);
    }
    links->addWidget(box);
    MitziehenCB = new QCheckBox(QStringLiteral("Mitziehen in 13"), this);
    MitziehenCB->setChecked(true);
    links->addWidget(MitziehenCB);
    links->addStretch();
    mitte->addLayout(links);
    Grid = new TKursUebersGrid(dm(), this);
    Grid->setObjectName(QStringLiteral("KursUebersGrid"));
    mitte->addWidget(Grid, 1);
    haupt->addLayout(mitte, 1);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    haupt->addWidget(StatusBar);

    // InhaltCB gets no entries in this constructor before it is handed to the grid, so the saved
    // index can be checked against count() only after this call.
    Grid->setDarstellCombo(InhaltCB);
    Grid->setMehrfach(mehrfachCB);
    Grid->setMitZiehenAuf13CB(MitziehenCB);
    Grid->setStatusBar(StatusBar);
    {
        // Restoring the saved entry must not look like a choice by the user, so the combo box is
        // silent meanwhile. A saved index outside the list is ignored.
        const QSignalBlocker stumm(InhaltCB);
        const int inhalt = this->kontext().AllgInfoInteger(QStringLiteral("WahluebersInhalt"), 0);
        if (inhalt >= 0 && inhalt < InhaltCB->count())
            InhaltCB->setCurrentIndex(inhalt);
    }
    Grid->OnCalcColorForKurs = [this](TKWKurs* k, QBrush& b, QFont& f, QStyle::State) {
        if (KursFett(k)) {
            b = QBrush(Qt::lightGray); // clSilver
            f.setBold(true);
        }
    };
    Grid->OnCalcTextColorForKurs = [this](TKWKurs* k) { return KursSchrift(k); };
    Grid->OnDrawLeistenHinterg = [this](TKWLeiste* l, QPainter& p, const QRect& r) {
        const int item = KursUebersSemFilter->checkedId();
        const int n = item >= FilterEPhase ? 2 : 1;
        TKWSchueler* s = KarteiAktSchueler(dm());
        if (!l || item < 0)
            return;
        for (int i = 0; i < n; ++i) {
            const int slot = int(FilterSem[item][i]) - int(as111) - 1;
            bool belegt = false;
            // The bar number is checked before it serves as an index; a bar outside 1 to
            // KWMaxLeistenNr is drawn as free, as is every bar when there is no current pupil.
            if (s && l->Nummer() >= 1 && l->Nummer() <= KWMaxLeistenNr)
                belegt = s->gesKurse.at(l->Nummer(), slot) != nullptr;
            // Both edges are computed from the full width, so the strips meet without a gap. With
            // a width of 101 and two strips, the first covers 0 to 50 and the second 50 to 101.
            const int x0 = r.left() + r.width() * i / n;
            const int x1 = r.left() + r.width() * (i + 1) / n;
            p.fillRect(QRect(x0, r.top(), x1 - x0, r.height()), palette().color(belegt ? QPalette::Button : QPalette::Base));
        }
    };
    Grid->OnDblClick = [this] {
        // KursUebersGridDblClick reports a refusal by throwing, hence the call through aktion.
        if (TKWKurs* c = Grid->KursIn(Grid->currentRow(), Grid->currentColumn()))
            aktion([&] { KursUebersGridDblClick(c); });
    };
    connect(InhaltCB, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0)
            return;
        this->kontext().SetAllgInfoInteger(QStringLiteral("WahluebersInhalt"), i);
        aktion([this] { Grid->Refill(); });
    });
    connect(mehrfachCB, &QCheckBox::toggled, this, [this] { Grid->MehrfachClicked(); });
    connect(LoesenButton, &QPushButton::clicked, this, [this] { aktion([this] { Grid->Loese(); }); });
    connect(ArretierenButton, &QPushButton::clicked, this, [this] { aktion([this] { Grid->Arretier(); }); });
    connect(UnterbelegungCB, &QCheckBox::toggled, this, [this] { unterbelegung(); });
    connect(UnterbelegungEdit, &QSpinBox::valueChanged, this, [this] { unterbelegung(); });
    connect(KursUebersSemFilter, &QButtonGroup::idClicked, this, [this](int id) { KursUebersSemFilterClick(id); });
    // Stands last because it runs a filter click, which needs the grid, its helpers and the
    // buttons in place.
    filterVoreinstellen();
}

// Returns a reference into the context, so filling the list here changes the one the context
// holds. The parameter is a plain int that is cast back to the context's enum.
QList<TKWKurs*>& TWahluebersichtSeite::liste(int welche)
{
    return kontext().KursListe(TKarteiNotenKontext::TKursListe(welche));
}

// Keeps the user's filter if it fits the planning period and replaces it otherwise. With
// PlanungFuerVS, item 3 (QPh2) becomes 6 (EPhase) while item 1 (EPh2) stays; without it, item 1
// becomes 7 (QPh12) and item 3 stays. If no button is checked yet, it starts from QPh12.
void TWahluebersichtSeite::filterVoreinstellen()
{
    int item = KursUebersSemFilter->checkedId();
    if (item < 0)
        item = FilterQPh12;
    const bool eph = item == 0 || item == 1 || item == FilterEPhase;
    if (kontext().PlanungFuerVS()) {
        if (!eph)
            item = FilterEPhase;
    } else if (eph) {
        item = FilterQPh12;
    }
    KursUebersSemFilterClick(item);
}

void TWahluebersichtSeite::ZeitpunktGeaendert() { filterVoreinstellen(); }

void TWahluebersichtSeite::KursUebersSemFilterClick(int item)
{
    if (item < 0 || item > 8)
        return;
    // Needed when the call comes from code and not from a click. setChecked does not emit
    // idClicked, so this does not call the method again.
    if (!KursUebersSemFilter->button(item)->isChecked())
        KursUebersSemFilter->button(item)->setChecked(true);
    // The grid must know the half-years before the refresh below rebuilds it.
    Grid->setShowForJahrg(Filter[item]);
    aktion([this] { KWAktualisiert(); });
}

void TWahluebersichtSeite::unterbelegung()
{
    // An unticked box passes 0, the same as a limit of 0 in the spin box.
    Grid->setBelegungsGrenze(UnterbelegungCB->isChecked() ? UnterbelegungEdit->value() : 0);
}

void TWahluebersichtSeite::KWAktualisiert()
{
    if (!dm().KWAktiv())
        return;
    // The grid takes over the planner's state first; then the lists of raw course pointers are
    // fetched anew from the same model.
    Grid->UpdateKW();
    GesKurseNeu();
    WahlKurseNeu();
}

void TWahluebersichtSeite::SchuelerGeaendert(const Field* field)
{
    // A change of one field leaves the courses as they are; the lists are rebuilt when the call
    // names no field.
    if (field)
        return;
    GesKurseNeu();
    WahlKurseNeu();
}

void TWahluebersichtSeite::KurswahlGeaendert(const Field* field)
{
    if (!field)
        WahlKurseNeu();
}

void TWahluebersichtSeite::SeiteAktiviert() { KWAktualisiert(); }

void TWahluebersichtSeite::neuZeichnen() { Grid->viewport()->update(); }

void TWahluebersichtSeite::GesKurseNeu()
{
    if (!dm().KWAktiv())
        return;
    if (TKWSchueler* s = KarteiAktSchueler(dm()))
        liste(TKarteiNotenKontext::GesKurse) = KarteiGesKurse(s);
    neuZeichnen();
}

// Rebuilds what depends on the current choice: the label and the lists of possible and compatible
// courses. With no current choice both lists stay empty and the label is cleared.
void TWahluebersichtSeite::WahlKurseNeu()
{
    if (!dm().KWAktiv() || !KarteiAktSchueler(dm()))
        return;
    QList<TKWKurs*>& moegl = liste(TKarteiNotenKontext::MoeglKurse);
    QList<TKWKurs*>& komp = liste(TKarteiNotenKontext::KompKurse);
    moegl.clear();
    komp.clear();
    TKWKursWahl* w = KarteiAktWahl(dm());
    if (!w) {
        AktWahlLabel->clear();
        neuZeichnen();
        return;
    }
    // Subject MA with von 1 and bis 4 gives "MA [1-4]".
    QString text = QString::asprintf("%s [%d-%d]", qPrintable(w->fach), w->von, w->bis);
    if (w->elfer)
        text += QStringLiteral("   (EPh.-Kurs)");
    AktWahlLabel->setText(text);
    for (TKWKurs* k : moeglicheOhneEigenen(*w, false))
        moegl << k;
    for (TKWKurs* k : moeglicheOhneEigenen(*w, true))
        komp << k;
    neuZeichnen();
}

bool TWahluebersichtSeite::KursFett(TKWKurs* k) { return liste(TKarteiNotenKontext::GesKurse).contains(k); }

// The order of the tests decides the colour. The pupil's own courses are black. Against a current
// choice, a course missing from the compatible list is grey even if it is in the possible one, and
// a compatible course that is not possible is blue. What remains, and every other course when no
// choice is current, is green.
QColor TWahluebersichtSeite::KursSchrift(TKWKurs* k)
{
    if (KursFett(k))
        return Qt::black;
    // grey and blue only against a current choice
    if (KarteiAktWahl(dm())) {
        if (!liste(TKarteiNotenKontext::KompKurse).contains(k))
            return Qt::gray;
        if (!liste(TKarteiNotenKontext::MoeglKurse).contains(k))
            return Qt::blue;
    }
    return QColor(0, 128, 0); // clGreen
}

// Goes through the cases from the most specific to the most general, and the first match ends the
// call: take the course off the current choice, take it off the pupil's other choices, set it for
// the current choice, explain why a compatible course cannot be set, and last look for the one
// choice it would satisfy.
void TWahluebersichtSeite::KursUebersGridDblClick(TKWKurs* c)
{
    if (!c)
        return;
    TKWSchueler* s = KarteiAktSchueler(dm());
    if (!s)
        return;
    TKWKursWahl* w = KarteiAktWahl(dm());
    // Its destructor refreshes the grid and lists when the branch is left, also when the writer
    // throws. It is created just before writing, so a refused click causes no refresh.
    struct Danach {
        TWahluebersichtSeite* seite;
        ~Danach()
        {
            seite->Grid->UpdateKW();
            seite->GesKurseNeu();
            seite->WahlKurseNeu();
        }
    };
    if (w && w->Kurs() == c) {
        const Danach danach{this};
        TKWSchreiber::SetDataKurs(dm(), *w, nullptr);
        return;
    }
    if (liste(TKarteiNotenKontext::GesKurse).contains(c)) {
        const Danach danach{this};
        // Several choices may hold the same course; they all lose it in one unit.
        KWAlsEinheit(dm(), [&] {
            for (int i = 0; i < s->kurswahlen.Count(); ++i)
                if (s->kurswahlen[i]->Kurs() == c)
                    TKWSchreiber::SetDataKurs(dm(), *s->kurswahlen[i], nullptr);
        });
        return;
    }
    if (w && liste(TKarteiNotenKontext::MoeglKurse).contains(c)) {
        const Danach danach{this};
        TKWSchreiber::SetDataKurs(dm(), *w, c);
        return;
    }
    // This branch ends in an exception whatever happens. KursOKThrowing is called to learn the
    // reason: a KursGroesseError becomes the message about the course size, other exceptions pass
    // through unchanged, and if it raises nothing the general message follows.
    if (w && liste(TKarteiNotenKontext::KompKurse).contains(c)) {
        try {
            w->KursOKThrowing(c);
        } catch (const KursGroesseError&) {
            throw Exception(QString::fromUtf8(KursGroesseMeldung));
        }
        throw Exception(QString::fromUtf8(KompatibelMeldung));
    }
    // Also reached with a current choice that the course does not suit. The search runs to the end
    // of the choices, because a second match must be refused before anything is written.
    TKWKursWahl* gefunden = nullptr;
    for (int i = 0; i < s->kurswahlen.Count(); ++i) {
        TKWKursWahl* v = s->kurswahlen[i];
        const std::vector<TKWKurs*> l = moeglicheOhneEigenen(*v, false);
        if (std::find(l.begin(), l.end(), c) == l.end())
            continue;
        if (gefunden)
            throw Exception(QString::fromUtf8(MehrereWahlenMeldung));
        gefunden = v;
    }
    if (!gefunden)
        throw Exception(QString::fromUtf8(KeineWahlMeldung));
    const Danach danach{this};
    TKWSchreiber::SetDataKurs(dm(), *gefunden, c);
}

} // namespace orvik
