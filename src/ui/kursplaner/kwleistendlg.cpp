/*
 * Edits the Leisten and the lesson times in two grids and lets Leisten be dragged out and courses
 * be dropped on them. The grids work on datasets of the data module, while a separate read-only
 * dataset, EigeneLeisten, supplies the choices for the Hauptleiste column. HauptleistenFuellen
 * rebuilds those choices when the current record or its Jahrg changes and when a Jahrgang is
 * opened or closed. Drag and drop finds the planner object through AktLeiste, from the Kuerzel of
 * the current record. Edits are posted when the window loses activation.
 */
#include "ui/kursplaner/kwleistendlg.h"

#include "data/dm.h"
#include "data/infodm.h"
#include "domain/abitypes.h"
#include "planner/kw.h"
#include "planner/kwleiste.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "ui/abiimport/pruefungsfarben.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/kartei/farbdelegate.h"
#include "ui/kursplaner/kwkartenhilfen.h"

#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace orvik {

namespace {

TKWLeistenDlg*& instanceRefKwleistendlg()
{
    static TKWLeistenDlg* w = nullptr;
    return w;
}

QString SKwleistendlg(const char* s) { return QString::fromUtf8(s); }

// Turns the first anzahl entries of a text table into a list, by default the whole table. There is
// no range check, so anzahl must not exceed N.
template <std::size_t N>
QStringList texte(const TextArray<N>& a, int anzahl = int(N))
{
    QStringList r;
    for (int i = 0; i < anzahl; ++i)
        r << abiText(a[std::size_t(i)]);
    return r;
}

} // namespace

TKWLeistenDlg::TKWLeistenDlg(TDM& dm, QWidget* parent)
    : TGeneralKWDlg(parent), m_dm(dm), m_leisten(dm.dataset(SKwleistendlg("LeistenTable"))), m_stunden(dm.dataset(SKwleistendlg("StundenTable")))
{
    setObjectName(SKwleistendlg("KWLeistenDlg"));
    setWindowTitle(SKwleistendlg("Leisten-Kartei"));
    // A second dataset on the same table, so that its Jahrg filter narrows the picker without
    // hiding rows in the grid or moving the record being edited. The dialog owns it as its parent.
    EigeneLeisten = new SqlDataset(this);
    EigeneLeisten->setObjectName(SKwleistendlg("EigeneLeisten"));
    EigeneLeisten->setTable(SKwleistendlg("leisten"), SKwleistendlg("Kuerzel"));
    EigeneLeisten->setKeyFields(SKwleistendlg("Kuerzel"));
    EigeneLeisten->setReadOnly(true);

    auto* haupt = new QVBoxLayout(this);
    // Must come before the check box and the first HauptleistenFuellen: it creates LeistenGrid,
    // whose viewport is connected below, and HauptleisteCombo, which gets filled.
    leistenGridAufbauen();
    haupt->addWidget(LeistenGrid, 2);
    using K = TDatensatzNavigator;
    LeistenNavigator = new TDatensatzNavigator(
        m_leisten, {K::Erster, K::Voriger, K::Naechster, K::Letzter, K::Einfuegen, K::Loeschen, K::Speichern, K::Abbrechen},
        this);
    haupt->addWidget(LeistenNavigator);
    GrauCB = new QCheckBox(SKwleistendlg("nicht-aktuelle Leisten grau"), this);
    GrauCB->setChecked(true);
    // The colours are worked out while painting, so a repaint of the viewport is enough to apply
    // the new setting.
    connect(GrauCB, &QCheckBox::clicked, LeistenGrid->viewport(), qOverload<>(&QWidget::update));
    haupt->addWidget(GrauCB);
    haupt->addWidget(new QLabel(SKwleistendlg("Informationen für Schüler-Stundenplan:"), this));
    stundenGridAufbauen();
    haupt->addWidget(StundenGrid, 1);
    StundenNavigator = new TDatensatzNavigator(
        m_stunden, {K::Erster, K::Voriger, K::Naechster, K::Letzter, K::Einfuegen, K::Loeschen, K::Speichern, K::Abbrechen},
        this);
    haupt->addWidget(StundenNavigator);
    // The Hauptleiste choices depend on Jahrg alone, so edits of other fields are skipped. A
    // signal without a field is treated as a possible change of Jahrg.
    connect(m_leisten, &Dataset::dataChange, this, [this](Field* f) {
        if (!f || f->name() == QLatin1String("Jahrg"))
            HauptleistenFuellen();
    });
    resize(760, 560);

    // The order matters: the picker's dataset is opened first, then the cursor moves to the year
    // being planned, and the choices are filled for that record last.
    eigeneLeistenOeffnen();
    // Goes to a record with Jahrg 0 if PlanungFuerVS holds, otherwise to one with Jahrg 1.
    if (m_leisten->isActive())
        m_leisten->locate(SKwleistendlg("Jahrg"), m_dm.context().PlanungFuerVS() ? 0 : 1);
    HauptleistenFuellen();
}

TKWLeistenDlg::~TKWLeistenDlg()
{
    if (instanceRefKwleistendlg() == this)
        instanceRefKwleistendlg() = nullptr;
}

TKWLeistenDlg* TKWLeistenDlg::Instance() { return instanceRefKwleistendlg(); }

void TKWLeistenDlg::setFormVar(TFormBase* window) { instanceRefKwleistendlg() = static_cast<TKWLeistenDlg*>(window); }

void TKWLeistenDlg::leistenGridAufbauen()
{
    LeistenGrid = new TAbiDBGrid(this);
    LeistenGrid->setObjectName(SKwleistendlg("LeistenGrid"));
    const QStringList felder{SKwleistendlg("Kuerzel"), SKwleistendlg("Jahrg"), SKwleistendlg("Nummer"), SKwleistendlg("Beschr"), SKwleistendlg("Stunden"), SKwleistendlg("OptGruppe"),
                             SKwleistendlg("Hauptleiste")};
    // Parallel to felder: the caption at position c belongs to the field at position c, so both
    // lists must be changed together.
    const QStringList koepfe{SKwleistendlg("Kürzel"),  SKwleistendlg("Jahrg."),            SKwleistendlg("Nummer"),     SKwleistendlg("Beschreibung"),
                             SKwleistendlg("Stunden"), SKwleistendlg("Optimierungsgruppe"), SKwleistendlg("Hauptleiste")};
    LeistenGrid->setDataset(m_leisten, felder);
    for (int c = 0; c < koepfe.size(); ++c)
        LeistenGrid->changeFieldCaption(koepfe[c], c);
    // Column 0 is Kuerzel, the key by which AktLeiste finds the planner object; it cannot be
    // edited in the grid cells.
    LeistenGrid->setColumnReadOnly(0, true);
    auto* farben = new TFarbDelegate(LeistenGrid, [this](int row, int column) { return Zellfarbe(row, column); });
    // Only the first three entries of JahrgangsstufeText are offered.
    QComboBox* stufen = KWTextAuswahl(this, texte(JahrgangsstufeText, 3));
    QComboBox* gruppen = KWTextAuswahl(this, texte(OptGruppenText));
    // Created without a dataset, because its content depends on the current record;
    // HauptleistenFuellen supplies the entries later.
    HauptleisteCombo = KWDatensatzAuswahl(this, nullptr, SKwleistendlg("Kuerzel"), {SKwleistendlg("Kuerzel")});
    // The numbers are positions in felder: 1 is Jahrg, 5 OptGruppe and 6 Hauptleiste. Inserting a
    // column before them means adjusting these numbers.
    const std::pair<int, QComboBox*> picker[] = {{1, stufen}, {5, gruppen}, {6, HauptleisteCombo}};
    for (const auto& [c, combo] : picker) {
        // The same combo box goes to the grid under the field name and to the delegate under the
        // column number, so both must refer to the same column.
        LeistenGrid->addControlType(felder[c], SKwleistendlg("CustomEdit"), combo);
        farben->setAuswahl(c, combo);
    }
    // the pickers' texts in the cells
    LeistenGrid->setAllowFieldHiding(true);
    ziehenEinrichten(LeistenGrid);
}

void TKWLeistenDlg::stundenGridAufbauen()
{
    StundenGrid = new TAbiDBGrid(this);
    StundenGrid->setObjectName(SKwleistendlg("StundenGrid"));
    const QStringList felder{SKwleistendlg("Tag"), SKwleistendlg("Stunde"), SKwleistendlg("Zusatz"), SKwleistendlg("Kernstunde")};
    StundenGrid->setDataset(m_stunden, felder);
    const QStringList koepfe{SKwleistendlg("Wochentag"), SKwleistendlg("Stunde"), SKwleistendlg("Zusatz"), SKwleistendlg("Kernstunde")};
    for (int c = 0; c < koepfe.size(); ++c)
        StundenGrid->changeFieldCaption(koepfe[c], c);
    auto* farben = new TFarbDelegate(StundenGrid, [](int, int) { return TZellFarbe{}; });
    QComboBox* tage = KWTextAuswahl(this, texte(WochentagText));
    StundenGrid->addControlType(SKwleistendlg("Tag"), SKwleistendlg("CustomEdit"), tage);
    farben->setAuswahl(0, tage);
    // Column 3 is Kernstunde, shown as a check box.
    farben->setKontrollkaestchen({3});
    StundenGrid->setAllowFieldHiding(true);
    ziehenEinrichten(StundenGrid);
}

// Gives a grid its drag source and drop target behaviour. Both grids use the same callbacks, so a
// drag from the lesson grid also carries the current Leiste, and the drop position is ignored.
void TKWLeistenDlg::ziehenEinrichten(TAbiDBGrid* grid)
{
    auto* ziehen = new TKWZiehen(grid, m_dm);
    ziehen->Start = [this] { return DragStart(); };
    // A drop is accepted only for dragged courses, and only while the current record has a
    // counterpart in the planner.
    ziehen->Annehmen = [this] { return m_dm.dragModus == dmKurs && AktLeiste(); };
    ziehen->Ablegen = [this](const QPoint&) { DragDrop(); };
}

// Leaves the dataset closed while the data module is not open; HauptleistenFuellen copes with that
// state.
void TKWLeistenDlg::eigeneLeistenOeffnen()
{
    if (!m_dm.isOpen())
        return;
    EigeneLeisten->setDatabase(m_dm.context().connectionJahrgangDB());
    EigeneLeisten->open();
}

// With the dataset closed, the refill skips the filter and hands the inactive dataset to
// KWAuswahlFuellen.
void TKWLeistenDlg::CloseJahrgang()
{
    EigeneLeisten->close();
    HauptleistenFuellen();
}

// The dataset is closed before it gets the connection of the Jahrgang now open, and the choices
// are refilled only after it has been reopened.
void TKWLeistenDlg::OpenJahrgang()
{
    TGeneralKWDlg::OpenJahrgang();
    EigeneLeisten->close();
    eigeneLeistenOeffnen();
    HauptleistenFuellen();
}

// Maps the current record to its planner object by Kuerzel. Null means there is no planner, or the
// dataset is closed or empty; callers must test the result.
TKWLeiste* TKWLeistenDlg::AktLeiste() const
{
    if (!m_dm.aktkw || !m_leisten->isActive() || m_leisten->isEmpty())
        return nullptr;
    return m_dm.aktkw->leistenliste.FindLeiste(m_leisten->value(SKwleistendlg("Kuerzel")).toString());
}

void TKWLeistenDlg::HauptleistenFuellen()
{
    if (EigeneLeisten->isActive()) {
        const QVariant stufe = m_leisten->isActive() && !m_leisten->isEmpty() ? m_leisten->value(SKwleistendlg("Jahrg")) : QVariant();
        // Limits the choices to Leisten of the same Jahrg as the current record: Jahrg 1 gives
        // "Jahrg = 1". A null value or an empty table gives "Jahrg = 0".
        EigeneLeisten->setFilter(QStringLiteral("Jahrg = %1").arg(stufe.isNull() ? 0 : stufe.toInt()));
        EigeneLeisten->setFiltered(true);
    }
    KWAuswahlFuellen(HauptleisteCombo, EigeneLeisten, SKwleistendlg("Kuerzel"), {SKwleistendlg("Kuerzel")});
}

QStringList TKWLeistenDlg::HauptleistenAuswahl() const
{
    QStringList r;
    for (int i = 0; i < HauptleisteCombo->count(); ++i)
        if (!HauptleisteCombo->itemData(i).isNull())
            r << HauptleisteCombo->itemData(i).toString();
    return r;
}

// Publishes the drag through the data module, where the drop target reads dragModus and dragObj.
// Returning false without a current Leiste leaves both unchanged.
bool TKWLeistenDlg::DragStart()
{
    TKWLeiste* l = AktLeiste();
    if (!l)
        return false;
    m_dm.dragModus = dmLeiste;
    // assign replaces the earlier content, so the drag carries exactly one object.
    m_dm.dragObj.assign(1, l);
    return true;
}

void TKWLeistenDlg::DragDrop()
{
    if (m_dm.dragModus != dmKurs)
        return;
    if (TKWLeiste* l = AktLeiste())
        KWKurseAufLeisteAblegen(m_dm, *l);
}

// Greys a whole row, as the column is ignored, if its Jahrg does not fit the current planning.
// With PlanungFuerVS true, Jahrg 0 stays normal and 1 turns grey; with it false, 0 turns grey and
// 1 stays normal. A null Jahrg counts as not 0. The default TZellFarbe is returned if the option
// is off, the dataset is closed or the row is out of range.
TZellFarbe TKWLeistenDlg::Zellfarbe(int row, int)
{
    TZellFarbe z;
    if (!GrauCB->isChecked() || !m_leisten->isActive() || row < 0 || row >= m_leisten->recordCount())
        return z;
    // Reads the value of the row being painted, which need not be the current record.
    const QVariant stufe = m_leisten->valueAt(row, m_leisten->fieldByName(SKwleistendlg("Jahrg")).index());
    const bool eph = !stufe.isNull() && stufe.toInt() == 0;
    if (eph != m_dm.context().PlanungFuerVS()) {
        const TPruefungsFarben::Farben f = TPruefungsFarben::SetForUnimportant(InfoDM());
        z.schrift = f.first;
        z.hintergrund = f.second;
    }
    return z;
}

void TKWLeistenDlg::Verlassen()
{
    KWBeimVerlassen(this, m_verlassen, [this] { FormDeactivate(); });
}

// The base class handles the event first. Activation changes are reported in both directions, so
// the last test picks out the loss, and a hidden window is skipped.
void TKWLeistenDlg::changeEvent(QEvent* e)
{
    TGeneralKWDlg::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        Verlassen();
}

// Covers both grids, so an unfinished lesson entry is handled along with the Leisten.
void TKWLeistenDlg::FormDeactivate() { PostTables({m_leisten, m_stunden}); }

} // namespace orvik
