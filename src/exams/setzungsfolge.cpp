/*
 * Applies and reverses a tree of moves in which a bundle takes a position and the bundles it
 * pushes out go elsewhere. setze works from the root down and records each displaced bundle's old
 * position. The undo reads those records, so it must follow a setze.
 */
#include "exams/setzungsfolge.h"

#include "exams/pplan.h"
#include "exams/ppverbund.h"

#include <algorithm>

namespace orvik {

std::unique_ptr<TSetzungsFolge> TSetzungsFolge::CreateOfSetzungsPos(TPPVerbund* averbund,
                                                                    TSetzungsPos aposition)
{
    auto f = std::make_unique<TSetzungsFolge>();
    f->verbund = averbund;
    f->position = aposition;
    return f;
}

int TSetzungsFolge::Tiefe() const
{
    // The longest branch counts, not the number of moves: a leaf has depth 1, a root with two
    // leaves 2.
    int tiefste = 0;
    for (int k = 0; k < anzvorher; ++k)
        tiefste = std::max(tiefste, vorher[k]->Tiefe());
    return 1 + tiefste;
}

qint64 TSetzungsFolge::WertungDurchTiefe(const TPPlan& plan) const
{
    return qint64(Tiefe()) * plan.Wertung_UmsetzungsTiefe;
}

void TSetzungsFolge::setze(bool liste)
{
    // The displaced bundles leave first, because they hold the cells the node's own bundle needs.
    for (int k = 0; k < anzvorher; ++k) {
        vorher[k]->positionvorher = vorher[k]->verbund->aktpos;
        vorher[k]->verbund->entferne(liste);
    }
    verbund->setze(position, liste);
    for (int k = 0; k < anzvorher; ++k)
        vorher[k]->setze(liste);
}

void TSetzungsFolge::setzeAnPositionVorher(bool liste)
{
    // The whole tree is cleared before any bundle returns, since its old cells may be held by
    // another's new place.
    entferneAlle(liste);
    stelleUnterfolgenWiederHer(liste);
}

void TSetzungsFolge::entferneAlle(bool liste)
{
    for (int k = 0; k < anzvorher; ++k)
        vorher[k]->entferneAlle(liste);
    verbund->entferne(liste);
}

void TSetzungsFolge::stelleUnterfolgenWiederHer(bool liste)
{
    for (int k = 0; k < anzvorher; ++k) {
        vorher[k]->stelleUnterfolgenWiederHer(liste);
        if (vorher[k]->positionvorher.IstGesetzt())
            vorher[k]->verbund->setze(vorher[k]->positionvorher, liste);
    }
}

} // namespace orvik
