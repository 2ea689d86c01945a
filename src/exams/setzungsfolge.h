#pragma once

#include "exams/pptypes.h"

#include <array>
#include <memory>

namespace orvik {

class TPPlan;
class TPPVerbund;

// A tree of placements: the node places its bundle, each sub-sequence
// says where a bundle goes that had to leave the node's cells.
class TSetzungsFolge
{
public:
    static std::unique_ptr<TSetzungsFolge> CreateOfSetzungsPos(TPPVerbund* averbund,
                                                               TSetzungsPos aposition);

    // Applies the sequence.
    void Setze() { setze(true); }
    // Undoes an applied sequence except for the root bundle's own return.
    void SetzeAnPositionVorher() { setzeAnPositionVorher(true); }
    int Tiefe() const;
    qint64 WertungDurchTiefe(const TPPlan& plan) const;

    TPPVerbund* verbund = nullptr;
    TSetzungsPos position;
    TSetzungsPos positionvorher;
    quint8 anzvorher = 0;
    std::array<std::unique_ptr<TSetzungsFolge>, 3> vorher;

private:
    friend class TPPVerbund;

    void setze(bool liste);
    void setzeAnPositionVorher(bool liste);
    void entferneAlle(bool liste);
    void stelleUnterfolgenWiederHer(bool liste);
};

} // namespace orvik
