// Numbers as fields and questions show them, and the rounding to a multiple
// of 1/n that precedes the two-solution question.
#include "angletext/AngleText.h"

#include "solver/ArithmeticFault.h"

#include <array>
#include <bit>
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

// GCC and clang on x86-64 have a 128-bit integer; __extension__ says it is
// used on purpose.
__extension__ typedef unsigned __int128 TWide;

constexpr int MaxScale = 21;

constexpr std::array<TWide, MaxScale + 1> PowersOfTen = [] {
    std::array<TWide, MaxScale + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// The first rounding in exact integer arithmetic, for 1e-3 <= a < 2^52
// (every angle): a = m·2^q with an integer m < 2^53 and −63 <= q < 0, so
// m·10^s for s <= MaxScale stays below 2^123, and the 18 digits are that product
// shifted right by −q, the remainder deciding the tie to even. Writes the
// digits and returns the exponent of the first one. Several times faster
// than the decimal text, and the same digits.
int FirstRoundingExact(double a, char (&digits)[FirstDigits]) {
    // a is normal: a = m · 2^(biased − 1075) with the implicit bit in m.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased;
    constexpr std::uint64_t Low = 100'000'000'000'000'000;    // 10^17
    constexpr std::uint64_t High = 1'000'000'000'000'000'000; // 10^18
    // log10(2) times the binary exponent guesses the decimal exponent to
    // within one; the integer comparisons settle it.
    int s = FirstDigits - 1 - (biased - 1023) * 30103 / 100000;
    TWide product = 0;
    TWide n = 0;
    for (;;) {
        product = static_cast<TWide>(m) * PowersOfTen[static_cast<std::size_t>(s)];
        n = product >> shift;
        if (n < Low)
            ++s;
        else if (n >= High)
            --s;
        else
            break;
    }
    const TWide rest = product & ((static_cast<TWide>(1) << shift) - 1);
    const TWide half = static_cast<TWide>(1) << (shift - 1);
    auto value = static_cast<std::uint64_t>(n);
    if (rest > half || (rest == half && (value & 1) != 0)) ++value;
    int exponent = FirstDigits - 1 - s;
    if (value == High) { // 9.99…95 became 10.00…0
        value = Low;
        ++exponent;
    }
    // Two digits at a time.
    static constexpr char Pairs[] = "00010203040506070809101112131415161718192021222324"
                                    "25262728293031323334353637383940414243444546474849"
                                    "50515253545556575859606162636465666768697071727374"
                                    "75767778798081828384858687888990919293949596979899";
    for (int k = FirstDigits - 2; k >= 0; k -= 2) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        digits[k] = Pairs[pair];
        digits[k + 1] = Pairs[pair + 1];
    }
    return exponent;
}

// The first rounding through to_chars, for any finite non-zero a.
int FirstRoundingByText(double a, char (&digits)[FirstDigits]) {
    // "d.ddddddddddddddddde±dd[d]".
    char sci[32];
    const char* end =
        std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, FirstDigits - 1).ptr;
    digits[0] = sci[0];
    for (int k = 1; k < FirstDigits; ++k)
        digits[k] = sci[k + 1];
    const char* p = sci + FirstDigits + 2; // the exponent's sign
    const bool negativeExponent = *p++ == '-';
    int exponent = 0;
    for (; p != end; ++p)
        exponent = exponent * 10 + (*p - '0');
    return negativeExponent ? -exponent : exponent;
}

} // namespace

std::string FormatNumber(double x) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (x == 0) return "0";

    // |x| = d1.d2…d18 × 10^exponent, rounded to 18 digits, ties to even.
    const double a = std::fabs(x);
    char digits[FirstDigits];
    int exponent =
        a >= 1e-3 && a < 0x1p52 ? FirstRoundingExact(a, digits) : FirstRoundingByText(a, digits);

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
