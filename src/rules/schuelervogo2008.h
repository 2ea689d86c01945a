#pragma once

#include "rules/schuelervogonichtverfuegbar.h"

namespace orvik {

// Pupil of regulation 2008 (and the evening-school text of the same
// index); its rules are not built yet.
class TSchuelerVOGO2008 : public TSchuelerVOGONichtVerfuegbar
{
public:
    explicit TSchuelerVOGO2008(const QString& nschuelernr) : TSchuelerVOGONichtVerfuegbar(nschuelernr, "VOGO2008") {}

    static std::unique_ptr<TCheckSchueler> Create(const QString& nschuelernr)
    {
        return std::make_unique<TSchuelerVOGO2008>(nschuelernr);
    }
};

} // namespace orvik
