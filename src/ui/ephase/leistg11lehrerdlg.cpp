/*
 * Edits teacher assignments in a grid, three lookup fields and a navigator, which together work on
 * one of two tables. The radio buttons pick the table, and binden points all the controls at it,
 * first from the constructor and then on each switch. Teachers and subjects for the lookups come
 * from two further tables that are the same in both cases. On deactivation both assignment tables
 * are handed to PostTables. A file-local pointer keeps track of the registered window.
 */
#include "ui/ephase/leistg11lehrerdlg.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/abidblookupcombo.h"
#include "platform/ui/datasetfieldbinding.h"
#include "ui/kartei/datensatznavigator.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Returns the pointer by reference, so that setFormVar and the destructor can assign to it. It is
// null while no window is registered.
TLeistg11LehrerDlg*& instanceRef()
{
    static TLeistg11LehrerDlg* w = nullptr;
    return w;
}

} // namespace

TLeistg11LehrerDlg::TLeistg11LehrerDlg(TDM& dm, QWidget* parent) : TGeneralDlg(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("Leistg11LehrerDlg"));
    setWindowTitle(QStringLiteral("Lehrkräfte für Unterricht im Klassenverband zuordnen"));
    auto* layout = new QVBoxLayout(this);
    auto* gruppe = new QGroupBox(QStringLiteral("Klassenverband:"), this);
    auto* gl = new QHBoxLayout(gruppe);
    VorkursRB = new QRadioButton(QStringLiteral("Vorkurs"), gruppe);
    EPhaseRB = new QRadioButton(QStringLiteral("E-Phase"), gruppe);
    gl->addWidget(VorkursRB);
    gl->addWidget(EPhaseRB);
    auto* knoepfe = new QButtonGroup(this);
    knoepfe->addButton(VorkursRB);
    knoepfe->addButton(EPhaseRB);
    layout->addWidget(gruppe);

    Grid = new TAbiDBGrid(this);
    layout->addWidget(Grid, 1);

    auto* form = new QFormLayout;
    FachPicker = new TAbiDBLookupCombo(this);
    Lehrer1Picker = new TAbiDBLookupCombo(this);
    Lehrer2Picker = new TAbiDBLookupCombo(this);
    form->addRow(QStringLiteral("Fach"), FachPicker);
    form->addRow(QStringLiteral("Kürzel (1.Hj)"), Lehrer1Picker);
    form->addRow(QStringLiteral("Kürzel (2.Hj)"), Lehrer2Picker);
    layout->addLayout(form);

    // Checked before the connect below, so it triggers no switch; the first binding is the
    // explicit call that follows.
    EPhaseRB->setChecked(true);
    binden(m_dm.dataset(QStringLiteral("Leistg11LehrerTable")));
    // One button is enough here: a switch toggles both, and listening to both would bind twice.
    // The flag `an` is true for EPhaseRB and false when VorkursRB takes over.
    connect(EPhaseRB, &QRadioButton::toggled, this, [this](bool an) {
        binden(m_dm.dataset(an ? QStringLiteral("Leistg11LehrerTable") : QStringLiteral("LeistVorkurseLehrerTable")));
    });
    resize(720, 480);
}

TLeistg11LehrerDlg::~TLeistg11LehrerDlg()
{
    // Clears the pointer only if it still names this window, so another one registered since then
    // is kept.
    if (instanceRef() == this)
        instanceRef() = nullptr;
}

TLeistg11LehrerDlg* TLeistg11LehrerDlg::Instance() { return instanceRef(); }

// The cast is unchecked, so the argument must be a TLeistg11LehrerDlg or null.
void TLeistg11LehrerDlg::setFormVar(TFormBase* window) { instanceRef() = static_cast<TLeistg11LehrerDlg*>(window); }

// Points the grid, the lookup fields and the navigator at `ds`. It can be called repeatedly: the
// settings are replaced and the navigator is built anew.
void TLeistg11LehrerDlg::binden(Dataset* ds)
{
    m_aktuell = ds;
    Grid->setDataset(ds, {QStringLiteral("Klasse"), QStringLiteral("Fach"), QStringLiteral("Lehrer1"),
                          QStringLiteral("Lehrer2"), QStringLiteral("Lehrer1Name"), QStringLiteral("Lehrer2Name")});
    // The captions are matched to the fields above by position, so both lists need the same order.
    // Index 2, for example, labels Lehrer1 as "Kürzel (1.Hj)".
    const QStringList titel{QStringLiteral("Klasse"),        QStringLiteral("Fach"),
                            QStringLiteral("Kürzel (1.Hj)"), QStringLiteral("Kürzel (2.Hj)"),
                            QStringLiteral("Name (1.Hj)"),   QStringLiteral("Name (2.Hj)")};
    for (int i = 0; i < titel.size(); ++i)
        Grid->changeFieldCaption(titel[i], i);

    Dataset* faecher = m_dm.dataset(QStringLiteral("FaecherTable"));
    Dataset* lehrer = m_dm.dataset(QStringLiteral("LehrerTable"));
    FachPicker->setLookup(faecher, QStringLiteral("Kuerzel"), QStringLiteral("Name"));
    Lehrer1Picker->setLookup(lehrer, QStringLiteral("Kuerzel"), QStringLiteral("Darstellname"));
    Lehrer2Picker->setLookup(lehrer, QStringLiteral("Kuerzel"), QStringLiteral("Darstellname"));
    FachPicker->setBinding(new DatasetFieldBinding(ds, QStringLiteral("Fach"), FachPicker));
    Lehrer1Picker->setBinding(new DatasetFieldBinding(ds, QStringLiteral("Lehrer1"), Lehrer1Picker));
    Lehrer2Picker->setBinding(new DatasetFieldBinding(ds, QStringLiteral("Lehrer2"), Lehrer2Picker));

    // Null on the first call, where delete does nothing. Later it removes the old navigator from
    // the layout as well, so the new one takes its place at the bottom.
    delete Navigator;
    using K = TDatensatzNavigator;
    Navigator = new TDatensatzNavigator(ds, {K::Erster, K::Voriger, K::Naechster, K::Letzter, K::Einfuegen, K::Loeschen,
                                             K::Speichern, K::Abbrechen, K::Aktualisieren},
                                        this);
    static_cast<QVBoxLayout*>(layout())->addWidget(Navigator);
}

// Includes the table that is not shown at the moment, since the user may have switched after
// editing it.
void TLeistg11LehrerDlg::FormDeactivate()
{
    PostTables({m_dm.dataset(QStringLiteral("Leistg11LehrerTable")),
                m_dm.dataset(QStringLiteral("LeistVorkurseLehrerTable"))});
}

} // namespace orvik
