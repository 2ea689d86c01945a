/*
 * Gives the grade tabs their shared helpers: the rule for marking a weak grade, builders for a
 * grid and a hidden picker, and a cell read that yields an empty value for an unknown field or a
 * row out of range.
 */
#include "ui/kartei/ephasehilfen.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/ui/abidbgrid.h"

#include <QComboBox>

namespace orvik {

bool KarteiEPhNoteMarkiert(std::optional<GeltendeVOGO> vogo, bool neueZaehlung, const QVariant& wert)
{
    if (!vogo || wert.isNull() || wert.toString().isEmpty())
        return false;
    const int n = wert.toInt();
    // Under VOGO2016 a 4 is marked with the new counting and a 5 without it.
    if (*vogo == VOGO2002 || (*vogo == VOGO2016 && neueZaehlung))
        return n < 5;
    return n > 4;
}

TAbiDBGrid* KarteiGrid(Dataset* d, const QStringList& spalten, const QStringList& titel, const QString& name,
                       QWidget* parent)
{
    auto* g = new TAbiDBGrid(parent);
    g->setObjectName(name);
    g->setDataset(d, spalten);
    // Titles go by position; columns beyond the list keep their own.
    for (int c = 0; c < titel.size(); ++c)
        if (!titel[c].isEmpty())
            g->changeFieldCaption(titel[c], c);
    return g;
}

QComboBox* KarteiFesteAuswahl(QWidget* owner, const QList<QPair<int, QString>>& eintraege)
{
    auto* c = new QComboBox(owner);
    c->hide();
    for (const auto& [id, text] : eintraege)
        c->addItem(text, id);
    return c;
}

QVariant KarteiWertIn(Dataset& d, int row, const QString& feld)
{
    Field* f = d.findField(feld);
    return f && row >= 0 && row < d.recordCount() ? d.valueAt(row, f->index()) : QVariant();
}

} // namespace orvik
