/*
 * Shows the pupil's languages in an editable grid and, below it, check boxes and a list bound to
 * fields of the pupil dataset. The language rows come from SprachenTable, whose signals drive the
 * page: a state or data change renews the captions, and a changed subject also runs the default
 * for English. While drawing, the grid asks NoteVersteckt() which grade cells do not apply to a
 * row. That answer depends on the row's span of grades, the pupil's grade in the introductory
 * phase and the school kind.
 */
#include "ui/kartei/sprachenseite.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/kartei/ephasehilfen.h"
#include "ui/kartei/farbdelegate.h"
#include "ui/kartei/feldverknuepfung.h"
#include "ui/kartei/karteicheckbox.h"
#include "ui/kartei/karteinotenkontext.h"
#include "ui/kursplaner/kwkartenhilfen.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Field order of the grid columns. The caption list in the constructor runs parallel to it, so the
// two must change together; the blank captions of Note10, Note111 and Note112 are supplied by
// TitelSetzen().
const char* const Spalten[] = {"Fach",    "Von",     "Bis",     "Typ",     "NoteVorkurs1",
                               "NoteVorkurs2", "Note10", "Note111", "Note112", "AnzeigeImZeugnis"};

} // namespace

TSprachenSeite::TSprachenSeite(TKarteiNotenKontext& kontext, QWidget* parent) : TKarteiNotenSeite(kontext, parent)
{
    setObjectName(QStringLiteral("tsSprachen"));
    Dataset* s = &schueler();
    Dataset* sp = dm().dataset(QStringLiteral("SprachenTable"));
    auto* haupt = new QVBoxLayout(this);
    QStringList spalten;
    for (const char* c : Spalten)
        spalten << QLatin1String(c);
    Grid = KarteiGrid(sp, spalten,
                      {QString(), QString(), QString(), QStringLiteral("Typ"), QStringLiteral("Note Vorkurs 1"),
                       QStringLiteral("Note Vorkurs 2"), QString(), QString(), QString(),
                       QStringLiteral("Anzeige im Zeugnis?\n(automatisch)")},
                      QStringLiteral("SprachenGrid"), this);
    Grid->addControlType(QStringLiteral("Typ"), QStringLiteral("CustomEdit"),
                         KarteiFesteAuswahl(this, KarteiTexte(SprachTypenText, 0, SprachTypenCount - 1)));
    FachAuswahl = KWDatensatzAuswahl(this, dm().FaecherTable(), QStringLiteral("Kuerzel"),
                                     {QStringLiteral("Kuerzel"), QStringLiteral("Name")});
    // The delegate adds no colours here, as it returns a default TZellFarbe for each cell. It is
    // used for the subject list and the check box column.
    auto* farben = new TFarbDelegate(Grid, [](int, int) { return TZellFarbe{}; });
    farben->setAuswahl(spalteVon(Grid, QStringLiteral("Fach")), FachAuswahl);
    farben->setKontrollkaestchen({spalteVon(Grid, QStringLiteral("AnzeigeImZeugnis"))});
    Grid->setAllowFieldHiding(true);
    // Without a pupil the grade is passed as 0. The row judged is the one the language dataset
    // stands on at the time of the call.
    Grid->setOnIsFieldHidden([this, sp](QObject*, Field* f, bool& hidden) {
        hidden = sp && NoteVersteckt(*sp, f, schueler().isEmpty() ? 0 : schueler().value(QStringLiteral("EPhJGStufe")).toInt(),
                                     this->kontext().Schulart());
    });
    haupt->addWidget(Grid, 1);
    Navigator = new TDatensatzNavigator(
        sp,
        {TDatensatzNavigator::Erster, TDatensatzNavigator::Voriger, TDatensatzNavigator::Naechster,
         TDatensatzNavigator::Letzter, TDatensatzNavigator::Einfuegen, TDatensatzNavigator::Loeschen,
         TDatensatzNavigator::Bearbeiten, TDatensatzNavigator::Speichern, TDatensatzNavigator::Abbrechen,
         TDatensatzNavigator::Aktualisieren},
        this);
    haupt->addWidget(Navigator);
    SprachVerpfErfCB = new TKarteiCheckBox(
        QStringLiteral("&Sprachenverpflichtung für die 2. FS außerhalb der E-Phase an dieser Schule erfüllt. (keine Prüfung)"),
        s, QStringLiteral("SprachVerpfErf"), this);
    ImAuslandCB = new TKarteiCheckBox(QStringLiteral("Sprachenverpflichtung an einer Schule im Ausland erfüllt."), s,
                                      QStringLiteral("SprachenverpflichtungImAusland"), this);
    haupt->addWidget(SprachVerpfErfCB);
    haupt->addWidget(ImAuslandCB);
    auto* niveau = new QGroupBox(QStringLiteral("Schon erworbenes Sprachniveau:"), this);
    auto* nl = new QHBoxLayout(niveau);
    nl->addWidget(new QLabel(QStringLiteral("Latinum:"), niveau));
    LatinumCB = new QComboBox(niveau);
    LatinumCB->setObjectName(QStringLiteral("Latinum"));
    // The number goes into the item data and the text is what the user sees.
    for (const auto& [id, text] : KarteiTexte(LatinumArtenText, 0, LatinumArtenCount - 1))
        LatinumCB->addItem(text, id);
    TFeldVerknuepfung::binde(LatinumCB, s, QStringLiteral("Latinum"));
    nl->addWidget(LatinumCB);
    GraecumCB = new TKarteiCheckBox(QStringLiteral("Graecum"), s, QStringLiteral("Graecum"), niveau);
    HebraicumCB = new TKarteiCheckBox(QStringLiteral("Hebraicum"), s, QStringLiteral("Hebraicum"), niveau);
    nl->addWidget(GraecumCB);
    nl->addWidget(HebraicumCB);
    nl->addStretch();
    haupt->addWidget(niveau);
    if (sp) {
        connect(sp, &Dataset::stateChange, this, [this] { TitelSetzen(); });
        // The subject default hangs on the field change itself, so it runs for a change of Fach
        // from whatever source.
        connect(sp, &Dataset::dataChange, this, [this](Field* f) {
            TitelSetzen();
            if (ist(f, "Fach"))
                aktion([this] { FachListeGeschlossen(); });
        });
    }
    TitelSetzen();
}

// Works on the span Von to Bis, both ends included. A missing field, an empty dataset or a column
// without a rule gives false, so the cell stays visible.
bool TSprachenSeite::NoteVersteckt(const Dataset& d, const Field* f, int g, int schulart)
{
    if (!f || d.isEmpty())
        return false;
    const int von = d.value(QStringLiteral("Von")).toInt();
    const int bis = d.value(QStringLiteral("Bis")).toInt();
    // The grade before the introductory phase must lie in the span. With g = 11 that is grade 10,
    // so a language from 6 to 9 is hidden and one from 6 to 10 is shown.
    if (ist(f, "Note10"))
        return !(von <= g - 1 && g - 1 <= bis);
    if (ist(f, "Note111") || ist(f, "Note112")) {
        if (g == 10)
            return !(von <= 10 && 10 <= bis);
        // For g = 11 a language that ended with grade 10 still shows its half-year grades, as does
        // one that starts in 11. One from 6 to 9 is hidden, and so is one that starts in 12.
        if (g == 11)
            return von > 11 || bis < 10;
        return false;
    }
    // The pre-course columns depend on the school kind alone, not on the span of the language.
    if (ist(f, "NoteVorkurs1") || ist(f, "NoteVorkurs2"))
        return schulart != saAbendGymnasium && schulart != saKolleg;
    return false;
}

void TSprachenSeite::TitelSetzen()
{
    const std::pair<const char*, const char*> titel[] = {
        {"Note10", "Note Versetzung"}, {"Note111", "Note EPh.1"}, {"Note112", "Note EPh.2"}};
    for (const auto& [feld, text] : titel) {
        const int c = spalteVon(Grid, QLatin1String(feld));
        // Runs on each data change, so a caption is set only when it differs from the one shown. A
        // negative index means the column was not found and is passed over.
        if (c >= 0 && Grid->model()->headerData(c, Qt::Horizontal).toString() != QLatin1String(text))
            Grid->changeFieldCaption(QLatin1String(text), c);
    }
}

void TSprachenSeite::FachListeGeschlossen()
{
    Dataset* sp = dm().dataset(QStringLiteral("SprachenTable"));
    // An empty dataset is still accepted while it is being edited, because a first row may just be
    // in entry.
    if (!sp || (sp->isEmpty() && !sp->isEditing()))
        return;
    const QVariant von = sp->value(QStringLiteral("Von"));
    // Only an explicit 0 is replaced. A null start or a grade already entered, such as 5, is left
    // as it is.
    if (sp->value(QStringLiteral("Fach")).toString() != QLatin1String("EN") || von.isNull() || von.toInt() != 0)
        return;
    if (!sp->isEditing())
        sp->edit();
    // The row is not posted here, so the new start grade remains part of the open edit.
    sp->setValue(QStringLiteral("Von"), 3);
}

} // namespace orvik
