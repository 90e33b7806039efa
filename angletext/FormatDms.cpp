#include "angletext/FormatDms.h"

#include "angletext/AngleText.h"

#include <cmath>
#include <cstdint>

namespace kelmar {

std::string FormatDms(double degrees) {
    if (!std::isfinite(degrees) || std::fabs(degrees) >= 1e9) return FormatNumber(degrees);

    // Whole millionths of an arc second: one rounding, then exact integer
    // division, so the carry from 59.9999995 seconds up is automatic. Held
    // in extended precision, the product is within an eighth of a millionth
    // of the exact one even at 1e9 degrees.
    constexpr std::int64_t PerSecond = 1'000'000;
    constexpr std::int64_t PerMinute = 60 * PerSecond;
    constexpr std::int64_t PerDegree = 60 * PerMinute;
    const std::int64_t total = std::llround(std::fabs(static_cast<long double>(degrees)) *
                                            static_cast<long double>(PerDegree));

    const std::int64_t d = total / PerDegree;
    const std::int64_t m = total % PerDegree / PerMinute;
    const std::int64_t micro = total % PerMinute;

    std::string seconds = std::to_string(micro / PerSecond);
    if (const std::int64_t fraction = micro % PerSecond; fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 6 - digits.size(), '0');
        digits.erase(digits.find_last_not_of('0') + 1);
        seconds += "." + digits;
    }

    // The reader makes the whole angle negative from a leading minus, also
    // on a zero degree count: '-0°30°0' is −0.5.
    const bool negative = degrees < 0 && total != 0;
    std::string text = negative ? "-" : "";
    text += std::to_string(d) + std::string(DegreeSign);
    text += std::to_string(m) + std::string(DegreeSign);
    text += seconds;
    return text;
}

} // namespace kelmar
