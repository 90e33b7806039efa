#include "angletext/FormatDms.h"

#include "angletext/AngleText.h"

#include <algorithm>
#include <charconv>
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
    TNumberBuffer buffer;
    return std::string(FormatDmsTo(degrees, style, buffer));
}

std::string_view FormatDmsTo(double degrees, const TDmsStyle& style, TNumberBuffer& buffer) {
    if (!std::isfinite(degrees) || std::fabs(degrees) >= 1e9)
        return FormatNumberTo(degrees, buffer);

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

    char* const text = buffer.data();
    char* const end = text + buffer.size();
    char* out = text;
    const auto put = [&out](std::string_view piece) {
        out = std::copy(piece.begin(), piece.end(), out);
    };
    // The reader makes the whole angle negative from a leading minus, also
    // on a zero degree count: '-0°30°0' is −0.5.
    if (degrees < 0 && total != 0) *out++ = '-';
    out = std::to_chars(out, end, d).ptr;
    put(DegreeSign);
    out = std::to_chars(out, end, m).ptr;
    put(style.Typographic ? Prime : DegreeSign);
    out = std::to_chars(out, end, units / perSecond).ptr;
    if (decimals > 0) {
        // The decimals with their leading zeros; without a fixed count of
        // decimals, trailing zeros go (and a bare point).
        char digits[MaxDecimals];
        std::int64_t fraction = units % perSecond;
        for (int i = decimals - 1; i >= 0; --i, fraction /= 10)
            digits[i] = static_cast<char>('0' + fraction % 10);
        int count = decimals;
        if (style.Decimals < 0)
            while (count > 0 && digits[count - 1] == '0')
                --count;
        if (count > 0) {
            *out++ = '.';
            put({digits, static_cast<std::size_t>(count)});
        }
    }
    if (style.Typographic) put(DoublePrime);
    return {text, static_cast<std::size_t>(out - text)};
}

} // namespace kelmar
