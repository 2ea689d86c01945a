#pragma once

#include "rules/schuelervogonichtverfuegbar.h"

namespace orvik {

// Pupil of regulation 2005 (and the evening-school text of the same
// index); its rules are not built yet.
class TSchuelerVOGO2005 : public TSchuelerVOGONichtVerfuegbar
{
public:
    explicit TSchuelerVOGO2005(const QString& nschuelernr) : TSchuelerVOGONichtVerfuegbar(nschuelernr, "VOGO2005") {}

    static std::unique_ptr<TCheckSchueler> Create(const QString& nschuelernr)
    {
        return std::make_unique<TSchuelerVOGO2005>(nschuelernr);
    }
};

} // namespace orvik
