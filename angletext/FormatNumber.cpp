// Numbers as fields and questions show them, and the rounding to a multiple
// of 1/n that precedes the two-solution question.
#include "angletext/AngleText.h"

#include "solver/ArithmeticFault.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kelmar {
namespace {

constexpr int FirstDigits = 18; // the first rounding, ties to even on the exact binary value
constexpr int ShownDigits = 15; // the cut, a 16th digit of 5 or more rounding up in magnitude

// Fixed notation for x = 0.d1d2… × 10^e with these e.
constexpr int MinFixedExponent = -3;
constexpr int MaxFixedExponent = 15;

} // namespace

std::string FormatNumber(double x) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (x == 0) return "0";

    // "d.ddddddddddddddddde±dd[d]" for |x|.
    char sci[32];
    const char* end = std::to_chars(sci, sci + sizeof sci, std::fabs(x),
                                    std::chars_format::scientific, FirstDigits - 1)
                          .ptr;
    char digits[FirstDigits];
    digits[0] = sci[0];
    for (int k = 1; k < FirstDigits; ++k)
        digits[k] = sci[k + 1];
    const char* p = sci + FirstDigits + 2; // the exponent's sign
    const bool negativeExponent = *p++ == '-';
    int exponent = 0; // of the first digit: |x| = d1.d2… × 10^exponent
    for (; p != end; ++p)
        exponent = exponent * 10 + (*p - '0');
    if (negativeExponent) exponent = -exponent;

    int count = ShownDigits;
    if (digits[ShownDigits] >= '5') {
        int k = ShownDigits - 1;
        while (k >= 0 && digits[k] == '9')
            digits[k--] = '0';
        if (k >= 0) {
            ++digits[k];
        } else { // 9.99…9 became 10.00…0
            digits[0] = '1';
            ++exponent;
        }
    }
    while (digits[count - 1] == '0')
        --count;

    std::string out = x < 0 ? "-" : "";
    const int e = exponent + 1;
    if (e >= MinFixedExponent && e <= MaxFixedExponent) {
        if (e <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-e), '0');
            out.append(digits, static_cast<std::size_t>(count));
        } else if (count <= e) {
            out.append(digits, static_cast<std::size_t>(count));
            out.append(static_cast<std::size_t>(e - count), '0');
        } else {
            out.append(digits, static_cast<std::size_t>(e));
            out += '.';
            out.append(digits + e, static_cast<std::size_t>(count - e));
        }
        return out;
    }
    out += digits[0];
    if (count > 1) {
        out += '.';
        out.append(digits + 1, static_cast<std::size_t>(count - 1));
    }
    out += 'E';
    if (exponent < 0) out += '-';
    char expText[8];
    out.append(expText, std::to_chars(expText, expText + sizeof expText, std::abs(exponent)).ptr);
    return out;
}

double ScaleRound(double x, int n) {
    if (n == 0) return x;
    // n·x in extended precision, then the nearest integer, ties to even (the
    // default rounding mode). An integer of 2^63 or more in magnitude does
    // not fit 64 bits: the invalid operation.
    const long double nearest = std::nearbyint(static_cast<long double>(n) * x);
    constexpr long double TwoPow63 = 0x1p63L;
    if (!(nearest >= -TwoPow63 && nearest < TwoPow63))
        throw ArithmeticFault(FaultKind::InvalidOperation);
    const auto integer = static_cast<std::int64_t>(nearest);
    return static_cast<double>(static_cast<long double>(integer) / n);
}

} // namespace kelmar
