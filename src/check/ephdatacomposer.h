#pragma once

#include "check/vorkursdatacomposer.h"

namespace orvik {

// Fills the pupil with the introductory-phase data.
class TEPhDataComposer : public TVorkursDataComposer {
public:
    using TVorkursDataComposer::TVorkursDataComposer;

    void DatenZusammenstellen(int zp) override;

protected:
    bool IstVorkurs() const override { return false; }
    void LeistungZeileLaden(const TCheckZeile& z, int zp) override;
    // one row of `sld`
    void SLDZeileLaden(const TCheckZeile& z, int zp);

private:
    void NoteSetzen(TCheckKurs* k, const std::optional<int>& note, int s, bool pflicht);
    void SportEpochalMerken();
};

} // namespace orvik
