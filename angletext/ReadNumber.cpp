// The strict decimal reader of one angle component: ReadNumber and its
// general route, which reads the whole grammar (the quick routes for plain
// decimals, tried first, are in PlainDecimal.cpp; angletext/NumberRoutes.h
// lists the routes in the order they are tried).
#include "angletext/AngleText.h"
#include "angletext/NumberRoutes.h"

#include "solver/ArithmeticFault.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace kelmar {
namespace numberroutes {
namespace {

// A written exponent this large makes a non-zero number infinite (or, negated,
// zero) without a fault, whatever the digits.
constexpr std::int64_t HugeExponent = 5120;

// Written exponents are accumulated up to this bound and no further: beyond
// it every non-zero number is infinite or zero anyway, and a 28-digit
// exponent cannot overflow the accumulator.
constexpr std::int64_t ExponentClamp = 1'000'000;

// The exact halfway point between two adjacent doubles has at most 768
// significant digits. Keeping 800 and replacing any non-zero tail by a single
// '1' (a sticky digit) leaves the text on the same side of every halfway point
// and every double, so the rounding is that of the whole text.
constexpr int KeptDigits = 800;

// Beyond these decimal exponents of the first significant digit the value is
// at least 1e309 (above the largest double) or below 1e-324 (less than half
// the smallest subnormal, so it rounds to zero).
constexpr std::int64_t MaxLead = 308;
constexpr std::int64_t MinLead = -325;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct TDecimal {
    bool Negative = false;
    bool NonZero = false;        // some mantissa digit is not 0
    std::int64_t Lead = 0;       // decimal exponent of the first significant digit, unscaled
    std::int64_t Written = 0;    // the exponent after E, clamped
    int Count = 0;               // significant digits kept in Digits
    bool Sticky = false;         // a non-zero digit was dropped after the kept ones
    char Digits[KeptDigits + 1]; // + 1 for the sticky digit; only [0, Count) is ever read
};

// At most 15 digits: the integer is below 2^53, an exact double.
constexpr int MaxExactDigits = 15;

void KeepDigit(TDecimal& d, char c) {
    if (d.Count < KeptDigits)
        d.Digits[d.Count++] = c;
    else if (c != '0')
        d.Sticky = true;
}

// Matches blanks* [+|-] digits* [. digits*] [(E|e) [+|-] digits+] against the
// whole text, filling the canonical decimal on the way.
bool Scan(std::string_view text, TDecimal& d) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        d.Negative = text[i] == '-';
        ++i;
    }
    if (i == n) return false;

    for (; i < n && IsDigit(text[i]); ++i) {
        if (d.NonZero)
            ++d.Lead;
        else if (text[i] != '0')
            d.NonZero = true; // Lead is 0: the first significant digit is a unit
        if (d.NonZero) KeepDigit(d, text[i]);
    }
    if (i < n && text[i] == '.') {
        ++i;
        std::int64_t place = 0; // the fraction digit's position, 1 for tenths
        for (; i < n && IsDigit(text[i]); ++i) {
            ++place;
            if (!d.NonZero && text[i] != '0') {
                d.NonZero = true;
                d.Lead = -place;
            }
            if (d.NonZero) KeepDigit(d, text[i]);
        }
    }

    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == n || !IsDigit(text[i])) return false;
        std::int64_t e = 0;
        for (; i < n && IsDigit(text[i]); ++i)
            if (e < ExponentClamp) e = e * 10 + (text[i] - '0');
        d.Written = negativeExponent ? -e : e;
    }
    return i == n;
}

double Signed(const TDecimal& d, double magnitude) {
    return d.Negative ? -magnitude : magnitude;
}

} // namespace

bool ReadGeneral(std::string_view text, double& number, TGeneralShortcut shortcut) {
    TDecimal d;
    if (!Scan(text, d)) return false;

    // 0 × 10^n is 0 for every n: the exponent rules apply to a non-zero
    // mantissa only.
    if (!d.NonZero) {
        number = Signed(d, 0.0);
        return true;
    }
    if (d.Written >= HugeExponent) {
        number = Signed(d, std::numeric_limits<double>::infinity());
        return true;
    }
    const std::int64_t lead = d.Lead + d.Written;
    if (d.Written <= -HugeExponent || lead < MinLead) {
        number = Signed(d, 0.0);
        return true;
    }
    if (lead > MaxLead) throw ArithmeticFault(FaultKind::Overflow);

    // Canonical text: the significant digits as an integer (the first is not
    // 0), then "e" and the exponent of the last digit.
    if (d.Sticky)
        d.Digits[d.Count++] = '1';
    else
        while (d.Digits[d.Count - 1] == '0')
            --d.Count;
    // A short mantissa and a small exponent (every 15-digit result a table
    // is written in): the integer and the power of ten are exact doubles, so
    // one multiplication or division is the correctly rounded value, as
    // from_chars would give it.
    const std::int64_t exponent = lead - (d.Count - 1);
    if (shortcut == TGeneralShortcut::ExactPowers && !d.Sticky && d.Count <= MaxExactDigits &&
        exponent >= -MaxExactPower && exponent <= MaxExactPower) {
        std::int64_t integer = 0;
        for (int i = 0; i < d.Count; ++i)
            integer = integer * 10 + (d.Digits[i] - '0');
        const double mantissa = static_cast<double>(integer);
        const double power = ExactPowersOfTen[exponent < 0 ? -exponent : exponent];
        number = Signed(d, exponent < 0 ? mantissa / power : mantissa * power);
        return true;
    }

    char canonical[KeptDigits + 1 + 16];
    char* end = std::copy(d.Digits, d.Digits + d.Count, canonical);
    *end++ = 'e';
    end = std::to_chars(end, canonical + sizeof canonical, exponent).ptr;

    double magnitude = 0;
    const auto [ptr, ec] = std::from_chars(canonical, end, magnitude);
    if (ec == std::errc::result_out_of_range) {
        // With its first digit at 10^0 or above the number is beyond the
        // largest double; below, it is under half the smallest subnormal.
        if (lead >= 0) throw ArithmeticFault(FaultKind::Overflow);
        magnitude = 0;
    } else if (ec != std::errc{} || ptr != end) {
        return false; // not reached: the canonical text always reads whole
    }
    number = Signed(d, magnitude);
    return true;
}

} // namespace numberroutes

bool ReadNumber(std::string_view text, double& number) {
    using namespace numberroutes;
    return ReadShortFraction(text, number) || ReadPlainDecimal(text, number) ||
           ReadGeneral(text, number);
}

} // namespace kelmar
