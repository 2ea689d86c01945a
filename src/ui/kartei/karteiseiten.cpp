/*
 * Keeps the tab factories in a map keyed by position, whose sorted keys yield the tab order.
 */
#include "ui/kartei/karteiseiten.h"

#include <map>

namespace orvik {

namespace {

// The static inside the function is created at the first call, so static initialisers elsewhere
// can register too.
std::map<TKarteiSeiten::Position, TKarteiSeiten::Fabrik>& registry()
{
    // program-wide list of tab factories, filled once at start
    static std::map<TKarteiSeiten::Position, TKarteiSeiten::Fabrik> r;
    return r;
}

} // namespace

void TKarteiSeiten::registriere(Position position, Fabrik fabrik)
{
    registry()[position] = std::move(fabrik);
}

void TKarteiSeiten::entferne(Position position)
{
    registry().erase(position);
}

std::vector<std::pair<TKarteiSeiten::Position, TKarteiSeiten::Fabrik>> TKarteiSeiten::alle()
{
    // A copy, which later registrations do not alter.
    return {registry().begin(), registry().end()};
}

} // namespace orvik
