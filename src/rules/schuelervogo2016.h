#pragma once

#include "rules/schuelervogonichtverfuegbar.h"

namespace orvik {

// Pupil of regulation 2016 (and the evening-school text of the same
// index); its rules are not built yet.
class TSchuelerVOGO2016 : public TSchuelerVOGONichtVerfuegbar
{
public:
    explicit TSchuelerVOGO2016(const QString& nschuelernr) : TSchuelerVOGONichtVerfuegbar(nschuelernr, "VOGO2016") {}

    static std::unique_ptr<TCheckSchueler> Create(const QString& nschuelernr)
    {
        return std::make_unique<TSchuelerVOGO2016>(nschuelernr);
    }
};

} // namespace orvik
