#pragma once

#include "data/dmcontext.h"

#include <functional>

namespace orvik {

// Whether a pupil is in the active pupil filter (every pupil without one).
inline std::function<bool(const QString&)> SchuelerImFilter(TDMContext& ctx)
{
    return [&ctx](const QString& nr) { return !ctx.SchuelerFilterGesetzt() || ctx.IsSchuelerInFilter(nr); };
}

} // namespace orvik
