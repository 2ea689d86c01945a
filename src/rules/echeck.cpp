/*
 * Gives any failure a code: an ECheck its own, others fcSonstiges.
 */
#include "rules/echeck.h"

namespace orvik {

FehlerCodes FehlerCodeVon(const std::exception& e)
{
    if (const auto* c = dynamic_cast<const ECheck*>(&e))
        return c->FehlerCode();
    return fcSonstiges;
}

} // namespace orvik
