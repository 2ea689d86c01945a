/*
 * Edits the exam groups in a grid, with three teacher pickers and a navigator below it. All of
 * them work on the same dataset, PGRTable, so the search field just moves the position in that
 * dataset. Row colours are worked out by Farbe while the grid paints. The automatic creation is
 * left to TPGRErstellenDlg, and FormDeactivate hands the table to PostTables when the window is
 * left.
 */
#include "ui/pgr/pgrdlg.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/abidblookupcombo.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/ui/exdbtext.h"
#include "ui/kartei/datensatznavigator.h"
#include "ui/pgr/pgrdlgs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The one registered window: setFormVar writes it, Instance reads it and the destructor clears it.
TPGRDlg*& instanceRef()
{
    static TPGRDlg* w = nullptr;
    return w;
}

// Runs parallel to kTitel, and the constructor addresses columns by their position here: 1 for the
// subject, 3 for the check box, 4 to 6 for the teachers. A changed order has to be carried over to
// all of these.
const char* const kSpalten[] = {"Kuerzel", "Fach", "Nummer", "Leistungskurs", "Pruefer", "Protokollant", "FPL"};
const char* const kTitel[] = {"Kürzel", "Fach", "Nummer", "eNiv", "Prüfer", "Protokollant", "FPL"};

// Builds a hidden box as the list of choices for a grid column. The visible text joins code and
// name, such as "M - Mathematik", while the item data holds the bare code "M". Without a dataset
// the box stays empty.
QComboBox* auswahl(Dataset* ds, const char* anzeige, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->hide();
    for (int r = 0; ds && r < ds->recordCount(); ++r)
        ds->withRow(r, [&] {
            const QString k = ds->value(QStringLiteral("Kuerzel")).toString();
            c->addItem(k + QStringLiteral(" - ") + ds->value(QLatin1String(anzeige)).toString(), k);
        });
    return c;
}

} // namespace

TPGRDlg::TPGRDlg(TDM& dm, QWidget* parent) : TGeneralDlg(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("PGRDlg"));
    setWindowTitle(QStringLiteral("Bearbeiten der Prüfungsgruppen"));
    Dataset* pgr = m_dm.dataset(QStringLiteral("PGRTable"));
    Dataset* lehrer = m_dm.LehrerTable();
    auto* layout = new QVBoxLayout(this);

    auto* oben = new QHBoxLayout;
    auto* suche = new QLabel(QStringLiteral("&Kürzel:"), this);
    oben->addWidget(suche);
    KuerzelSuche = new QLineEdit(this);
    suche->setBuddy(KuerzelSuche);
    oben->addWidget(KuerzelSuche);
    ENivCB = new QCheckBox(QStringLiteral("eNiv-Kurse hervorgehoben"), this);
    ENivCB->setChecked(true);
    oben->addWidget(ENivCB);
    AutomatischButton = new QPushButton(QStringLiteral("&Automatische Prüfungsgruppen-Zusammenstellung"), this);
    oben->addWidget(AutomatischButton);
    layout->addLayout(oben);

    Grid = new TAbiDBGrid(this);
    QStringList spalten;
    for (const char* s : kSpalten)
        spalten << QLatin1String(s);
    Grid->setDataset(pgr, spalten);
    for (int i = 0; i < spalten.size(); ++i)
        Grid->changeFieldCaption(QString::fromUtf8(kTitel[i]), i);
    Grid->setColumnReadOnly(0, true);
    // The column is ignored, so all cells of a row get the same colours.
    auto* farben = new TFarbDelegate(Grid, [this](int row, int) { return Farbe(row); });
    farben->setKontrollkaestchen({3});
    farben->setAuswahl(1, auswahl(m_dm.FaecherTable(), "Name", this));
    for (int c : {4, 5, 6})
        farben->setAuswahl(c, auswahl(lehrer, "Darstellname", this));
    layout->addWidget(Grid, 1);

    auto* panel = new QGroupBox(QStringLiteral("beteiligte Lehrkräfte:"), this);
    auto* pl = new QGridLayout(panel);
    // Each line names the label, the dataset field and the addresses of the two members that the
    // loop fills. The field for the full name is derived by appending "Name": "Pruefer" gives
    // "PrueferName". A further role thus needs both fields in PGRTable.
    const std::tuple<const char*, const char*, TAbiDBLookupCombo**, TExDBText**> zeilen[] = {
        {"&Prüfer:", "Pruefer", &PrueferPicker, &PrueferName},
        {"&Protokollant:", "Protokollant", &ProtokollantPicker, &ProtokollantName},
        {"&FPL:", "FPL", &FPLPicker, &FPLName}};
    int r = 0;
    for (const auto& [titel, feld, picker, name] : zeilen) {
        auto* l = new QLabel(QString::fromUtf8(titel), panel);
        *picker = new TAbiDBLookupCombo(panel);
        (*picker)->setLookup(lehrer, QStringLiteral("Kuerzel"), QStringLiteral("Darstellname"));
        (*picker)->setBinding(new DatasetFieldBinding(pgr, QLatin1String(feld), *picker));
        l->setBuddy(*picker);
        *name = new TExDBText(panel);
        (*name)->setField(new DatasetFieldBinding(pgr, QLatin1String(feld) + QStringLiteral("Name"), *name));
        pl->addWidget(l, r, 0);
        pl->addWidget(*picker, r, 1);
        pl->addWidget(*name, r, 2);
        ++r;
    }
    layout->addWidget(panel);

    using K = TDatensatzNavigator;
    Navigator = new TDatensatzNavigator(pgr, {K::Erster, K::Voriger, K::Naechster, K::Letzter, K::Einfuegen, K::Loeschen,
                                              K::Speichern, K::Abbrechen, K::Aktualisieren},
                                        this);
    layout->addWidget(Navigator);

    connect(KuerzelSuche, &QLineEdit::textEdited, this, &TPGRDlg::Suchen);
    // Farbe reads the check box while painting, so a repaint is enough to show the change; no data
    // has to be loaded again.
    connect(ENivCB, &QCheckBox::clicked, Grid->viewport(), [this] { Grid->viewport()->update(); });
    connect(AutomatischButton, &QPushButton::clicked, this, &TPGRDlg::Automatisch);
    resize(760, 520);
}

TPGRDlg::~TPGRDlg()
{
    // Clears the entry if it still points to this window; another window registered in the
    // meantime stays known.
    if (instanceRef() == this)
        instanceRef() = nullptr;
}

TPGRDlg* TPGRDlg::Instance() { return instanceRef(); }

// The cast is unchecked, so `window` has to be a TPGRDlg or null.
void TPGRDlg::setFormVar(TFormBase* window) { instanceRef() = static_cast<TPGRDlg*>(window); }

TZellFarbe TPGRDlg::Farbe(int row) const
{
    if (!ENivCB->isChecked())
        return {};
    Dataset* pgr = m_dm.dataset(QStringLiteral("PGRTable"));
    if (!pgr || row < 0 || row >= pgr->recordCount())
        return {};
    // Looks the field up by name, because its position in the dataset need not be that of the grid
    // column. The loop ends at the first hit. If the field is missing, the row keeps its normal
    // colours.
    int spalte = -1;
    for (int i = 0; i < pgr->fieldCount() && spalte < 0; ++i)
        if (pgr->field(i).name() == QLatin1String("Leistungskurs"))
            spalte = i;
    if (spalte < 0 || pgr->valueAt(row, spalte).toBool())
        return {};
    return {QColor(0xC0, 0xC0, 0xC0), QColor(0xFF, 0xFF, 0xFF), false};
}

void TPGRDlg::Suchen(const QString& text)
{
    // With loPartialKey the beginning of the code is enough: typing "M" can find "M1". An emptied
    // field leaves the position where it is.
    if (!text.isEmpty())
        m_dm.dataset(QStringLiteral("PGRTable"))->locate(QStringLiteral("Kuerzel"), text, loPartialKey);
}

void TPGRDlg::Automatisch()
{
    // Settles a pending edit before the dialog opens, as its run may delete or rewrite the very
    // groups shown here.
    m_dm.dataset(QStringLiteral("PGRTable"))->checkBrowseMode();
    TPGRErstellenDlg dlg(m_dm, this);
    dlg.exec();
}

void TPGRDlg::FormDeactivate()
{
    PostTables({m_dm.dataset(QStringLiteral("PGRTable"))});
}

} // namespace orvik
