/*
 * Filters a dataset's signals by the enabled flag, the event mask and the dataset's disabled
 * controls. Signals arriving meanwhile are dropped, not queued.
 */
#include "ui/kartei/karteidatenquelle.h"

#include "platform/dataset/dataset.h"

namespace orvik {

TKarteiDatenquelle::TKarteiDatenquelle(Dataset* dataset, int ereignisse, QObject* parent)
    : QObject(parent), m_ds(dataset), m_ereignisse(ereignisse)
{
    // Without a dataset nothing is connected and setEnabled merely stores the flag.
    if (!dataset)
        return;
    connect(dataset, &Dataset::dataChange, this, [this](Field* f) {
        if (m_an && (m_ereignisse & Daten) && !m_ds->controlsDisabled())
            emit datenGeaendert(f);
    });
    connect(dataset, &Dataset::stateChange, this, [this] {
        if (m_an && (m_ereignisse & Zustand) && !m_ds->controlsDisabled())
            emit zustandGeaendert();
    });
}

void TKarteiDatenquelle::setEnabled(bool an)
{
    if (m_an == an)
        return;
    m_an = an;
    // Makes up for data changes missed while disabled; state changes are not made up for.
    if (an && m_ds && m_ds->isActive() && (m_ereignisse & Daten))
        emit datenGeaendert(nullptr);
}

} // namespace orvik
