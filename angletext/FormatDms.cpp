#include "angletext/FormatDms.h"

#include "angletext/AngleText.h"

#include <cmath>
#include <cstdint>

namespace kelmar {

namespace {

constexpr int MaxDecimals = 6;

// The typographic minute and second marks, U+2032 and U+2033 in UTF-8.
constexpr std::string_view Prime = "\xE2\x80\xB2";
constexpr std::string_view DoublePrime = "\xE2\x80\xB3";

} // namespace

std::string FormatDms(double degrees) {
    return FormatDms(degrees, TDmsStyle{});
}

std::string FormatDms(double degrees, const TDmsStyle& style) {
    if (!std::isfinite(degrees) || std::fabs(degrees) >= 1e9) return FormatNumber(degrees);

    // Whole units of the last written decimal of the second: one rounding,
    // then exact integer division, so the carry from 59.9999995 seconds up
    // is automatic. Held in extended precision, the product is within an
    // eighth of a millionth of a second of the exact one even at 1e9 degrees.
    const int decimals =
        style.Decimals < 0 || style.Decimals > MaxDecimals ? MaxDecimals : style.Decimals;
    std::int64_t perSecond = 1;
    for (int i = 0; i < decimals; ++i)
        perSecond *= 10;
    const std::int64_t perMinute = 60 * perSecond;
    const std::int64_t perDegree = 60 * perMinute;
    const std::int64_t total = std::llround(std::fabs(static_cast<long double>(degrees)) *
                                            static_cast<long double>(perDegree));

    const std::int64_t d = total / perDegree;
    const std::int64_t m = total % perDegree / perMinute;
    const std::int64_t units = total % perMinute;

    std::string seconds = std::to_string(units / perSecond);
    if (decimals > 0) {
        std::string digits = std::to_string(units % perSecond);
        digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
        // Without a fixed count of decimals, trailing zeros go (and a bare point).
        if (style.Decimals < 0) digits.erase(digits.find_last_not_of('0') + 1);
        if (!digits.empty()) seconds += "." + digits;
    }

    // The reader makes the whole angle negative from a leading minus, also
    // on a zero degree count: '-0°30°0' is −0.5.
    const bool negative = degrees < 0 && total != 0;
    std::string text = negative ? "-" : "";
    text += std::to_string(d);
    text += DegreeSign;
    text += std::to_string(m);
    text += style.Typographic ? Prime : DegreeSign;
    text += seconds;
    if (style.Typographic) text += DoublePrime;
    return text;
}

} // namespace kelmar
