#pragma once

// A money amount in fixed point, 1/10000 of a unit, never floating point.

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace orvik {

class Currency
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.m_raw = raw; return c; }
    static constexpr Currency fromUnits(std::int64_t units) { return fromRaw(units * Scale); }

    constexpr std::int64_t raw() const { return m_raw; }
    constexpr bool isZero() const { return m_raw == 0; }

    // Decimal text with "." and at most four decimals, no trailing zeros, no
    // grouping: 12.50 gives "12.5", 3 gives "3".
    QString toString() const;
    // Parses "[+-]digits[.digits]" with "." as decimal point (blanks around
    // allowed); more than four decimals are rounded half away from zero.
    // Nothing when the text is no such number or out of range.
    static std::optional<Currency> fromString(const QString& text);

    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t m_raw = 0;
};

} // namespace orvik
