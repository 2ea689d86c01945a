/*
 * Lists the pupil's results from SchuelerPunkteTable in a read-only grid and turns a click on a
 * row into a check with that row's course count. The click first switches the automatic choice off
 * and posts the pupil, then starts the check through the page's context. A whole-row change of the
 * points table leads to aktualisieren(), which sets the visibility and the best value that
 * KursanzahlFarbe() compares with.
 */
#include "ui/kartei/kurseeingebrachtpanel.h"

#include "data/dm.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "ui/kartei/feldverknuepfung.h"
#include "ui/kartei/karteinotenkontext.h"
#include "ui/kartei/karteinotenseite.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace orvik {

namespace {

// Both arrays run in parallel: the same index names a field and its caption.
const char* const Spalten[] = {"KurseEingebracht", "Block1", "Block2", "Block3", "GesamtPunkte", "Durchschnitt", "Fehlertext"};
const char* const SpaltenTitel[] = {"Kursanzahl (Einbringung)", "Block I", "Block II", "Block III", "Gesampunkte einfach", "⌀", "Fehlertext"};

QLabel* legende(const QString& text, QColor farbe, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, farbe);
    l->setPalette(p);
    return l;
}

} // namespace

TKurseEingebrachtPanel::TKurseEingebrachtPanel(TKarteiNotenSeite& seite, QWidget* parent)
    : QGroupBox(QStringLiteral("Gesamtqualifikation nach § 15 Abs. 3 bzw. Abs. 6"), parent), m_seite(seite)
{
    auto* l = new QVBoxLayout(this);
    Hinweis = new QLabel(QStringLiteral("Klicken Sie in eine Zeile. \nSo wird die dort berechnete Kursanzahl auf das Notenbild übertragen."), this);
    l->addWidget(Hinweis);
    Grid = new TAbiDBGrid(this);
    Grid->setObjectName(QStringLiteral("KurseEingebrachtGrid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(Grid);
    Dataset* punkte = seite.dm().dataset(QStringLiteral("SchuelerPunkteTable"));
    QStringList spalten;
    QStringList titel;
    // Only fields the table has become columns, and the captions are gathered in step so that
    // their index equals the column number. Without Block2, for instance, "Block III" is caption 2
    // and belongs to column 2.
    for (size_t i = 0; i < std::size(Spalten); ++i)
        if (punkte && punkte->findField(QLatin1String(Spalten[i]))) {
            spalten << QLatin1String(Spalten[i]);
            titel << QString::fromUtf8(SpaltenTitel[i]);
        }
    Grid->setDataset(punkte, spalten);
    for (int c = 0; c < titel.size(); ++c)
        Grid->changeFieldCaption(titel[c], c);
    new TFarbDelegate(Grid, [this](int row, int column) {
        TZellFarbe z;
        // The column is looked up by its field, since its place depends on which fields the table
        // has.
        if (column == spalte("KurseEingebracht"))
            z.schrift = KursanzahlFarbe(row);
        return z;
    });
    connect(Grid, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { ZeileGewaehlt(i.row()); });
    if (punkte)
        connect(punkte, &Dataset::dataChange, this, [this](Field* f) {
            // Changes of a single field are passed over; only null, the whole row, calls for a
            // refresh.
            if (!f)
                aktualisieren(m_seite.schuelerVOGO());
        });

    auto* unten = new QHBoxLayout;
    AutomatischCB = new QCheckBox(QStringLiteral("Bestes Ergebnis automatisch auswählen"), this);
    // Bound to the same field that ZeileGewaehlt() sets to false.
    TFeldVerknuepfung::binde(AutomatischCB, seite.dm().SchuelerTable(), QStringLiteral("kurse_eingebracht_automatisch"));
    unten->addWidget(AutomatischCB);
    unten->addStretch();
    unten->addWidget(legende(QStringLiteral("Rot: keine Zulassung"), QColor(174, 0, 0), this));
    unten->addWidget(legende(QStringLiteral("Grün: Zulassung und beste Punktzahl"), QColor(33, 133, 33), this));
    unten->addWidget(legende(QStringLiteral("Gelb: Zulassung"), QColor(170, 179, 0), this));
    l->addLayout(unten);
}

int TKurseEingebrachtPanel::spalte(const char* feld) const
{
    return TKarteiNotenSeite::spalteVon(Grid, QLatin1String(feld));
}

void TKurseEingebrachtPanel::aktualisieren(std::optional<GeltendeVOGO> vogo)
{
    Dataset* punkte = Grid->dataset();
    const bool zeilen = punkte && punkte->isActive() && !punkte->isEmpty();
    // An empty vogo is unequal to VOGO2016, so a pupil without a regulation hides the panel too.
    setVisible(zeilen && vogo == VOGO2016);
    m_best = zeilen ? m_seite.dm().GetBestPunkteEingebracht() : -1;
    const int b3 = spalte("Block3");
    // The current row alone decides: a Block3 of null or 0 hides the column for the whole grid.
    if (b3 >= 0)
        Grid->setColumnHidden(b3, !(zeilen && punkte->value(QStringLiteral("Block3")).toInt() > 0));
}

QColor TKurseEingebrachtPanel::KursanzahlFarbe(int row)
{
    const QColor gelb(170, 179, 0);
    Dataset* punkte = Grid->dataset();
    Field* b1 = punkte ? punkte->findField(QStringLiteral("Block1")) : nullptr;
    if (!b1 || row < 0 || row >= punkte->recordCount())
        return gelb;
    const QVariant v = punkte->valueAt(row, b1->index());
    // Must precede the test for 0, because toInt() turns null into 0 and a row without a result
    // would become red.
    if (v.isNull())
        return gelb;
    if (v.toInt() == 0)
        return QColor(174, 0, 0);
    // With m_best 520 a row of 520 is green and one of 500 yellow; several rows with the best
    // value are all green. An m_best of 0 or -1 marks none.
    return m_best > 0 && v.toInt() == m_best ? QColor(33, 133, 33) : gelb;
}

void TKurseEingebrachtPanel::ZeileGewaehlt(int row)
{
    m_seite.aktion([&] {
        Dataset* punkte = Grid->dataset();
        Field* k = punkte ? punkte->findField(QStringLiteral("KurseEingebracht")) : nullptr;
        if (!k || row < 0 || row >= punkte->recordCount())
            return;
        // Read before the post, so the number stays that of the clicked row even if the points
        // table changes in the course of it.
        const int n = punkte->valueAt(row, k->index()).toInt();
        if (!m_seite.schuelerBearbeiten())
            return;
        Dataset& s = m_seite.schueler();
        s.setValue(QStringLiteral("kurse_eingebracht_automatisch"), false);
        // The row is stored before the check starts. If post() throws, the check is not run and
        // aktion() shows the error.
        s.post();
        // The course count is handed over only as an argument; kurse_eingebracht is not written
        // here.
        m_seite.kontext().EinSchuelerCheck(s.value(QStringLiteral("SchuelerNr")).toString(), false, n);
    });
}

void TKurseEingebrachtPanel::ZuKurseEingebracht()
{
    Dataset* punkte = Grid->dataset();
    Dataset& s = m_seite.schueler();
    // Without open tables and a pupil row the grid's position stays as it is.
    if (!punkte || !punkte->isActive() || !s.isActive() || s.isEmpty())
        return;
    punkte->locate(QStringLiteral("SchuelerNr;KurseEingebracht"),
                   {s.value(QStringLiteral("SchuelerNr")), s.value(QStringLiteral("kurse_eingebracht"))});
}

} // namespace orvik
