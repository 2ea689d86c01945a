// The choice of the regulation class of a pupil.
#include "domain/fieldsource.h"
#include "rules/checkschueler.h"
#include "rules/schuelervogo2002.h"
#include "rules/schuelervogo2005.h"
#include "rules/schuelervogo2007.h"
#include "rules/schuelervogo2008.h"
#include "rules/schuelervogo2012.h"
#include "rules/schuelervogo2016.h"

namespace orvik {

namespace {
// These entries have namespace scope because GetVOGOSchuelerClass hands out references to them,
// which must stay valid after it returns.
const TCheckSchuelerClass Klasse2002{"TSchuelerVOGO2002", &TSchuelerVOGO2002::Create};
const TCheckSchuelerClass Klasse2005{"TSchuelerVOGO2005", &TSchuelerVOGO2005::Create};
const TCheckSchuelerClass Klasse2007{"TSchuelerVOGO2007", &TSchuelerVOGO2007::Create};
const TCheckSchuelerClass Klasse2008{"TSchuelerVOGO2008", &TSchuelerVOGO2008::Create};
const TCheckSchuelerClass Klasse2012{"TSchuelerVOGO2012", &TSchuelerVOGO2012::Create};
const TCheckSchuelerClass Klasse2016{"TSchuelerVOGO2016", &TSchuelerVOGO2016::Create};
} // namespace

const TCheckSchuelerClass& TCheckSchueler::GetVOGOSchuelerClass(GeltendeVOGO vogo)
{
    // There is no default label; a value without a case leaves the switch and reaches the throw
    // below.
    switch (vogo) {
    case VOGO2002: return Klasse2002;
    case VOGO2005: return Klasse2005;
    case VOGO2007: return Klasse2007;
    case VOGO2008: return Klasse2008;
    // 2014 has no class of its own and shares the one of 2012.
    case VOGO2012:
    case VOGO2014: return Klasse2012;
    case VOGO2016: return Klasse2016;
    }
    // The range is checked before VOGONamen is indexed, so a stray value such as -1 is reported as
    // a number instead of reading outside the table.
    const int i = static_cast<int>(vogo);
    const QString name = (i >= 0 && i < GeltendeVOGOCount) ? QString::fromUtf8(VOGONamen[static_cast<std::size_t>(i)])
                                                           : QString::number(i);
    throw Exception(QStringLiteral("Unbekannte VOGO %1.").arg(name));
}

// Ends in the same switch, so an unknown regulation throws here too.
const TCheckSchuelerClass& TCheckSchueler::GetVOGOSchuelerClass(const TFieldSource& ATable)
{
    return GetVOGOSchuelerClass(GeltendeVOGOVonSchueler(ATable));
}

} // namespace orvik
