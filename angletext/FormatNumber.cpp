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
#include <cstring>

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

// base^n, for powers below 2^64.
constexpr std::uint64_t Power(std::uint64_t base, int n) {
    std::uint64_t p = 1;
    for (int k = 0; k < n; ++k)
        p *= base;
    return p;
}

constexpr std::uint64_t Pow10(int n) {
    return Power(10, n);
}

// |x| rounded to 15 significant digits, High·10^7 + Low, times
// 10^(Exponent − 14): the first eight digits (10^7 <= High < 10^8) and the
// last seven.
struct TShown {
    std::uint32_t High;
    std::uint32_t Low;
    int Exponent;
};

// The cut from 18 digits to 15: the last three are 500 or more when the 16th
// digit is 5 or more. The first eight of the 15 come straight from the 18,
// beside the 15 rather than after them. A carry through the nines (from 18
// digits rounded up to 10^18 already, or here) bumps the exponent.
TShown CutToShown(std::uint64_t digits18, int exponent) {
    static_assert(FirstDigits - ShownDigits == 3 && ShownDigits == 15);
    constexpr std::uint64_t LowDigits = Pow10(7);
    const std::uint64_t rounded = digits18 + 500;
    const std::uint64_t shown = rounded / 1000;
    const std::uint64_t high = rounded / (1000 * LowDigits);
    if (shown == Pow10(ShownDigits)) // 9.99…9 became 10.00…0
        return {static_cast<std::uint32_t>(LowDigits), 0, exponent + 1};
    return {static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(shown - high * LowDigits),
            exponent};
}

// 10^20 is beyond 64 bits: its multiplier is 5^20 = 10^20 / 2^20, the 2^20
// taken off the shift (Halvings).
constexpr std::uint64_t FivePow20 = Power(5, 20);

struct TBinade {
    std::uint64_t Threshold;
    std::array<std::uint64_t, 2> Multiplier;
    std::array<int, 2> Halvings;
    int Exponent10; // below Threshold
};
constexpr int FirstBiased = 1013; // 2^−10
constexpr int LastBiased = 1074;  // 2^51
constexpr std::array<TBinade, LastBiased - FirstBiased + 1> Binades = [] {
    constexpr double NextPower[] = {1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                    1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    std::array<TBinade, LastBiased - FirstBiased + 1> t{};
    for (int biased = FirstBiased; biased <= LastBiased; ++biased) {
        // floor(e·log10 2) for the binary exponent e, for |e| < 1650.
        const int guess = ((biased - 1023) * 78913) >> 18;
        TBinade& binade = t[static_cast<std::size_t>(biased - FirstBiased)];
        binade.Threshold = std::bit_cast<std::uint64_t>(NextPower[guess + 4]);
        binade.Exponent10 = guess;
        for (std::size_t k = 0; k < 2; ++k) {
            const int s = FirstDigits - 1 - guess - static_cast<int>(k);
            if (s < 20) {
                binade.Multiplier[k] = Pow10(s);
            } else if (s == 20) {
                binade.Multiplier[k] = FivePow20;
                binade.Halvings[k] = 20;
            } // below 1e-3: not on this road
        }
    }
    return t;
}();

// The first rounding in exact integer arithmetic, for 1e-3 <= a < 2^52
// (every angle): a = m·2^−q with an integer m < 2^53 and 1 <= q <= 62, so
// m·10^s stays below 2^123, and the 18 digits are that product shifted right
// by q, the bits shifted out deciding the tie to even. The 18 digits are at
// most 10^18 < 2^60, so the shift and the tie are 64-bit work.
TShown ShownExact(double a) {
    // a is normal: a = m · 2^(biased − 1075) with the implicit bit in m.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const TBinade& binade = Binades[static_cast<std::size_t>(biased - FirstBiased)];
    // Without a branch: the comparison is a coin toss.
    const std::size_t above = bits >= binade.Threshold ? 1 : 0;
    const int shift = 1075 - biased - binade.Halvings[above]; // 1 to 62
    const TWide product = static_cast<TWide>(m) * binade.Multiplier[above];
    const auto low = static_cast<std::uint64_t>(product);
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const std::uint64_t n = (low >> shift) | (high << (64 - shift));
    const std::uint64_t rest = low & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    // Ties to even, without a branch.
    const std::uint64_t digits18 =
        n + static_cast<std::uint64_t>((rest > half) | ((rest == half) & ((n & 1) != 0)));
    return CutToShown(digits18, binade.Exponent10 + static_cast<int>(above));
}

// The first rounding through to_chars, for any finite non-zero a.
TShown ShownByText(double a) {
    // "d.ddddddddddddddddde±dd[d]".
    char sci[32];
    const char* end =
        std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, FirstDigits - 1).ptr;
    std::uint64_t digits = static_cast<std::uint64_t>(sci[0] - '0');
    for (int k = 1; k < FirstDigits; ++k)
        digits = digits * 10 + static_cast<std::uint64_t>(sci[k + 1] - '0');
    const char* p = sci + FirstDigits + 2; // the exponent's sign
    const bool negativeExponent = *p++ == '-';
    int exponent = 0;
    for (; p != end; ++p)
        exponent = exponent * 10 + (*p - '0');
    return CutToShown(digits, negativeExponent ? -exponent : exponent);
}

// The eight decimal digits of n < 10^8 as byte values 0 to 9, the first in
// the lowest byte, with no division waiting on another: n splits into two
// 32-bit lanes of four digits, each lane into two 16-bit lanes of two
// (x/100 is (x·5243) >> 19 for x < 10^4), each of those into two bytes (x/10
// is (x·103) >> 10 for x < 100). No lane's product reaches the next lane,
// and the masks drop what the shifts bring down from it.
std::uint64_t DigitBytes(std::uint32_t n) {
    std::uint64_t v = n / 10'000 | std::uint64_t{n % 10'000} << 32;
    const std::uint64_t hundreds = ((v * 5243) >> 19) & 0x0000007F'0000007Fu;
    v = hundreds | (v - hundreds * 100) << 16;
    const std::uint64_t tens = ((v * 103) >> 10) & 0x000F000F'000F000Fu;
    return tens | (v - tens * 10) << 8;
}

constexpr std::uint64_t ZeroBytes = 0x30303030'30303030u; // eight '0'

void Store8(char* to, std::uint64_t v) {
    std::memcpy(to, &v, 8);
}

// Sixteen bytes, the first in the lowest byte.
void Store16(char* to, TWide v) {
    Store8(to, static_cast<std::uint64_t>(v));
    Store8(to + 8, static_cast<std::uint64_t>(v >> 64));
}

} // namespace

std::string FormatNumber(double x) {
    TNumberBuffer buffer;
    return std::string(FormatNumberTo(x, buffer));
}

std::string_view FormatNumberTo(double x, TNumberBuffer& buffer) {
    static_assert(std::endian::native == std::endian::little,
                  "the digits are stored little-endian");
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (x == 0) return "0";

    const double a = std::fabs(x);
    const TShown shown = a >= 1e-3 && a < 0x1p52 ? ShownExact(a) : ShownByText(a);

    // The 15 digits and a 16th 0, as sixteen bytes in two words held in
    // registers: the text is written with whole-word stores, each piece cut
    // where the next one starts, and the digits are never read back from
    // memory (a wide load of narrow stores waits for them to retire).
    const std::uint64_t first = DigitBytes(shown.High);
    const std::uint64_t second = DigitBytes(shown.Low * 10);
    // The trailing zeros are the high zero bytes; the 16th digit is always
    // one, and the first digit is never 0.
    const int zeros = second != 0 ? std::countl_zero(second) / 8 : 8 + std::countl_zero(first) / 8;
    const int count = ShownDigits + 1 - zeros;
    const TWide digits =
        static_cast<TWide>(second | ZeroBytes) << 64 | static_cast<TWide>(first | ZeroBytes);

    // The furthest store ends 2·ShownDigits + 3 bytes in: a sign, 15 digits
    // before the point, the point, and sixteen digits.
    static_assert(std::tuple_size_v<TNumberBuffer> >= 2 * ShownDigits + 3);
    char* const text = buffer.data();
    char* out = text;
    if (x < 0) *out++ = '-';
    const int e = shown.Exponent + 1;
    if (e >= MinFixedExponent && e <= MaxFixedExponent) {
        if (e <= 0) {
            std::memcpy(out, "0.000", 5);
            Store16(out + 2 - e, digits);
            out += 2 - e + count;
        } else {
            // The digits, the point after the e-th, the digits from the
            // e-th on after it; the point and the fraction count only when
            // there are digits after the e-th.
            Store16(out, digits);
            out[e] = '.';
            Store16(out + e + 1, digits >> (8 * e));
            out += count > e ? count + 1 : e;
        }
        return {text, static_cast<std::size_t>(out - text)};
    }
    *out = static_cast<char>(digits);
    if (count > 1) {
        out[1] = '.';
        Store16(out + 2, digits >> 8);
        out += count + 1;
    } else {
        ++out;
    }
    *out++ = 'E';
    if (shown.Exponent < 0) *out++ = '-';
    out = std::to_chars(out, text + buffer.size(), std::abs(shown.Exponent)).ptr;
    return {text, static_cast<std::size_t>(out - text)};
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
