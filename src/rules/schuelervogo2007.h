#pragma once

#include "rules/schuelervogonichtverfuegbar.h"

namespace orvik {

// Pupil of regulation 2007 (and the evening-school text of the same
// index); its rules are not built yet.
class TSchuelerVOGO2007 : public TSchuelerVOGONichtVerfuegbar
{
public:
    explicit TSchuelerVOGO2007(const QString& nschuelernr) : TSchuelerVOGONichtVerfuegbar(nschuelernr, "VOGO2007") {}

    static std::unique_ptr<TCheckSchueler> Create(const QString& nschuelernr)
    {
        return std::make_unique<TSchuelerVOGO2007>(nschuelernr);
    }
};

} // namespace orvik
