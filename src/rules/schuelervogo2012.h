#pragma once

#include "rules/schuelervogonichtverfuegbar.h"

namespace orvik {

// Pupil of regulation 2012 and 2014 (and the evening-school text of the same
// index); its rules are not built yet.
class TSchuelerVOGO2012 : public TSchuelerVOGONichtVerfuegbar
{
public:
    explicit TSchuelerVOGO2012(const QString& nschuelernr) : TSchuelerVOGONichtVerfuegbar(nschuelernr, "VOGO2012") {}

    static std::unique_ptr<TCheckSchueler> Create(const QString& nschuelernr)
    {
        return std::make_unique<TSchuelerVOGO2012>(nschuelernr);
    }
};

} // namespace orvik
