#pragma once

#include "datamodel/gruppenliste.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/schulgliederungsliste.h"
#include "datamodel/schuljahr.h"

#include <map>
#include <memory>

namespace orvik::testing {

// School years read once per test; a division's groups are read on first use.
class Schuljahre
{
public:
    TSchulgliederung& gliederung(int schuljahr, int id)
    {
        auto& sj = jahre[schuljahr];
        if (!sj) {
            sj = std::make_unique<TSchuljahr>();
            sj->OID() = TtiOID(schuljahr);
            sj->Read();
            sj->Schulgliederungen().Read();
        }
        TSchulgliederung* sg = sj->Schulgliederungen().Find(TtiOID(id));
        if (sg->Gruppen().ObjectState() == posEmpty)
            sg->Gruppen().Read();
        return *sg;
    }
    std::map<int, std::unique_ptr<TSchuljahr>> jahre;
};

} // namespace orvik::testing
