/*
 * Converts money amounts between their scaled integer form and decimal text. Both directions treat
 * the sign apart from an unsigned magnitude, which Scale divides into whole units and a four-digit
 * fraction. Parsing walks the text once from left to right and returns an empty optional as soon
 * as a check fails.
 */
#include "domain/currency.h"

#include <limits>

namespace orvik {

QString Currency::toString() const
{
    // |INT64_MIN| does not fit, so work on the unsigned magnitude
    const bool negative = m_raw < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(m_raw)
                                             : static_cast<std::uint64_t>(m_raw);
    QString text = QString::number(magnitude / Scale);
    std::uint64_t fraction = magnitude % Scale;
    if (fraction != 0) {
        // The padding keeps leading zeros of the fraction: raw 10500 leaves 500, which becomes
        // "0500" and then "05", giving "1.05".
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

std::optional<Currency> Currency::fromString(const QString& input)
{
    const QString text = input.trimmed();
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    constexpr std::uint64_t limit = std::numeric_limits<std::int64_t>::max();
    std::uint64_t units = 0;
    int digits = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, ++digits) {
        units = units * 10 + (text[i].unicode() - '0');
        // Checked after every digit, so neither the next multiplication by ten nor the later
        // scaling can wrap.
        if (units > limit / Scale)
            return std::nullopt;
    }
    std::uint64_t fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        for (++i; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, ++digits) {
            const int d = text[i].unicode() - '0';
            // The fifth decimal alone decides the rounding; later ones only have to be digits.
            if (fractionDigits < 4)
                fraction = fraction * 10 + d;
            else if (fractionDigits == 4)
                roundUp = d >= 5;
            ++fractionDigits;
        }
    }
    // Digits on either side of the point suffice, so ".5" and "5." pass but "." does not.
    if (digits == 0 || i != text.size())
        return std::nullopt;
    for (int k = fractionDigits; k < 4; ++k)
        fraction *= 10;
    // Rounding may carry into the units: "0.99995" gives 9999 + 1 = 10000, exactly one unit.
    std::uint64_t raw = units * Scale + fraction + (roundUp ? 1 : 0);
    if (raw > limit)
        return std::nullopt;
    const auto value = static_cast<std::int64_t>(raw);
    return fromRaw(negative ? -value : value);
}

} // namespace orvik
