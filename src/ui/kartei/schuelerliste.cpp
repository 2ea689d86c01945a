/*
 * Keeps the selected row of the pupil list and the current record of the dataset in step, in both
 * directions. A dataset change reported without a field goes through folgen(), which moves the
 * selection; a selection made in the table goes through currentChanged(), which moves the record.
 * m_folgt marks the first direction so that it cannot set off the second. Clicks on headers and
 * cells choose the column in which typed text is then searched, and both start a new search text.
 */
#include "ui/kartei/schuelerliste.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "ui/kartei/karteifehler.h"
#include "ui/kartei/schuelerlistemodell.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace orvik {

TSchuelerListeGitter::TSchuelerListeGitter(Dataset* schueler, int jahrgang, QWidget* parent)
    : QTableView(parent), m_ds(schueler), m_modell(new TSchuelerListeModell(schueler, jahrgang, this))
{
    setObjectName(QStringLiteral("gridSchuelerListe"));
    setModel(m_modell);
    setToolTip(QStringLiteral("Sortieren: Klick auf Spalte. Suche: Klick in Spalte und da Tippen beginnen."));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setColumnHidden(m_modell->columnCount() - 1, true); // Ueberprueft
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        Field* f = m_modell->fieldAt(spalte);
        if (!f || !m_ds)
            return;
        m_suchSpalte = spalte;
        m_suche.clear();
        KarteiAusfuehren(this, [&] { m_ds->setIndexFieldNames(f->name()); });
        // Sorting can put the current record on another row, so the selection has to be fetched
        // after it.
        folgen();
    });
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) {
        m_suchSpalte = i.column();
        m_suche.clear();
    });
    if (schueler)
        connect(schueler, &Dataset::dataChange, this, [this](Field* f) {
            if (!f)
                folgen();
        });
    folgen();
}

void TSchuelerListeGitter::trennen()
{
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    // Without a model folgen() returns at once, so a late call does no harm after the list is
    // detached.
    setModel(nullptr);
}

void TSchuelerListeGitter::folgen()
{
    if (!m_ds || !model() || !m_ds->isActive() || m_ds->isEmpty())
        return;
    // Record numbers count from 1 and model rows from 0, so record 1 is row 0.
    const int zeile = m_ds->recNo() - 1;
    if (currentIndex().row() == zeile)
        return;
    m_folgt = true;
    // With no current cell column() is -1, which std::max turns into column 0.
    setCurrentIndex(m_modell->index(zeile, std::max(0, currentIndex().column())));
    m_folgt = false;
}

void TSchuelerListeGitter::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_folgt || !m_ds || !current.isValid() || m_ds->recNo() == current.row() + 1)
        return;
    KarteiAusfuehren(this, [&] { m_ds->setRecNo(current.row() + 1); });
}

void TSchuelerListeGitter::keyPressEvent(QKeyEvent* event)
{
    const QString t = event->text();
    Field* f = m_modell->fieldAt(m_suchSpalte);
    if (!t.isEmpty() && t[0].isPrint() && f && m_ds) {
        // The text grows with each key: "M" followed by "e" searches for "Me". Backspace shortens
        // it without a new search, and other keys clear it.
        m_suche += t;
        m_ds->locate(f->name(), m_suche, loPartialKey | loCaseInsensitive);
        folgen();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        m_suche.chop(1);
        return;
    }
    m_suche.clear();
    QTableView::keyPressEvent(event);
}

} // namespace orvik
