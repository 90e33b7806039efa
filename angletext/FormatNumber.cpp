// Numbers as fields and questions show them, and the rounding to a multiple
// of 1/n that precedes the two-solution question.
#include "angletext/AngleText.h"

#include "solver/ArithmeticFault.h"

#include <algorithm>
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

constexpr int MaxScale = 21;

constexpr std::array<TWide, MaxScale + 1> PowersOfTen = [] {
    std::array<TWide, MaxScale + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

std::uint64_t PowerOfTen(int n) {
    return static_cast<std::uint64_t>(PowersOfTen[static_cast<std::size_t>(n)]);
}

// |x| rounded to 18 significant digits: Digits × 10^(Exponent − 17), with
// 10^17 <= Digits < 10^18.
struct TRounded {
    std::uint64_t Digits;
    int Exponent;
};

// The first rounding in exact integer arithmetic, for 1e-3 <= a < 2^52
// (every angle): a = m·2^q with an integer m < 2^53 and −63 <= q < 0, so
// m·10^s for s <= MaxScale stays below 2^123, and the 18 digits are that product
// shifted right by −q, the remainder deciding the tie to even. Several times
// faster than the decimal text, and the same digits.
TRounded FirstRoundingExact(double a) {
    // a is normal: a = m · 2^(biased − 1075) with the implicit bit in m.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased;
    // The decimal exponent of a, E = floor(log10 a): floor(e·log10 2) for
    // the binary exponent e ((e·78913) >> 18 is that floor for |e| < 1650),
    // or one more when a reaches the next power of ten. Each of these
    // doubles is the power itself or, below 1, lies just above it, so the
    // comparison is exact. Without a branch: its outcome is a coin toss.
    static constexpr double NextPower[] = {1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2, 1e3,
                                           1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                                           1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    const int guess = ((biased - 1023) * 78913) >> 18; // -4 to 15 here
    const int exponent10 = guess + (a >= NextPower[guess + 4] ? 1 : 0);
    // a·10^s in [10^17, 10^18): below 10^20 the power fits 64 bits, one
    // multiplication.
    const int s = FirstDigits - 1 - exponent10;
    const TWide product = s < 20 ? static_cast<TWide>(m) * PowerOfTen(s)
                                 : static_cast<TWide>(m) * PowersOfTen[static_cast<std::size_t>(s)];
    const TWide n = product >> shift;
    const TWide rest = product & ((static_cast<TWide>(1) << shift) - 1);
    const TWide half = static_cast<TWide>(1) << (shift - 1);
    auto value = static_cast<std::uint64_t>(n);
    // Ties to even, without a branch.
    value += static_cast<std::uint64_t>((rest > half) | ((rest == half) & ((value & 1) != 0)));
    int exponent = exponent10;
    constexpr std::uint64_t Low = 100'000'000'000'000'000;    // 10^17
    constexpr std::uint64_t High = 1'000'000'000'000'000'000; // 10^18
    if (value == High) {                                      // 9.99…95 became 10.00…0
        value = Low;
        ++exponent;
    }
    return {value, exponent};
}

// The first rounding through to_chars, for any finite non-zero a.
TRounded FirstRoundingByText(double a) {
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
    return {digits, negativeExponent ? -exponent : exponent};
}

// The eight ASCII digits of n < 10^8 as a little-endian word, the first in
// the lowest byte: n split in two halves of four digits, each lane of the
// word then divided by 100 and by 10 at once by a multiplication by the
// reciprocal (exact for these ranges: checked for every n).
std::uint64_t EightDigits(std::uint32_t n) {
    const std::uint64_t fours = (std::uint64_t{n % 10'000} << 32) | (n / 10'000);
    const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007Fu;
    const std::uint64_t pairs = ((fours - hundreds * 100) << 16) | hundreds;
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Fu;
    const std::uint64_t ones = pairs - tens * 10;
    return ((ones << 8) | tens) + 0x3030303030303030u;
}

// The ShownDigits digits of 10^14 <= n < 10^15 in the low fifteen bytes of
// a word, the first in the lowest; the last byte is 0. Seven, then eight,
// in registers: the text is built by shifts and stored once.
TWide ShownDigitText(std::uint64_t n) {
    static_assert(ShownDigits == 15);
    const auto high = static_cast<std::uint32_t>(n / 100'000'000); // seven digits
    const auto low = static_cast<std::uint32_t>(n % 100'000'000);
    // high's eight digits begin with a 0, shifted out.
    return (static_cast<TWide>(EightDigits(low)) << 56) | (EightDigits(high) >> 8);
}

// The count of digits up to the last that is not 0.
int SignificantCount(TWide digits) {
    // The digits' values in their bytes (the sixteenth byte, 0, stays 0):
    // the zero bytes at the top are the trailing zeros and that byte.
    constexpr TWide Zeros = (static_cast<TWide>(0x0030303030303030u) << 64) | 0x3030303030303030u;
    const TWide values = digits ^ Zeros;
    const auto high = static_cast<std::uint64_t>(values >> 64);
    const auto low = static_cast<std::uint64_t>(values);
    const int leadingZeroBits = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(low);
    return 2 * 8 - leadingZeroBits / 8;
}

// The low bytes of v below byte n (n < 16).
TWide LowBytes(TWide v, int n) {
    return v & ((static_cast<TWide>(1) << (8 * n)) - 1);
}

} // namespace

std::string FormatNumber(double x) {
    TNumberBuffer buffer;
    return std::string(FormatNumberTo(x, buffer));
}

std::string_view FormatNumberTo(double x, TNumberBuffer& buffer) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (x == 0) return "0";

    // |x| rounded to 18 digits, ties to even.
    const double a = std::fabs(x);
    const TRounded first = a >= 1e-3 && a < 0x1p52 ? FirstRoundingExact(a) : FirstRoundingByText(a);

    // The cut to 15: the last three of the 18 digits are 500 or more when
    // the 16th is 5 or more.
    constexpr std::uint64_t Dropped = 1000;
    std::uint64_t shown = first.Digits / Dropped + (first.Digits % Dropped >= Dropped / 2 ? 1 : 0);
    int exponent = first.Exponent;
    if (shown == PowerOfTen(ShownDigits)) { // 9.99…9 became 10.00…0
        shown = PowerOfTen(ShownDigits - 1);
        ++exponent;
    }
    const TWide digitText = ShownDigitText(shown);
    const int count = SignificantCount(digitText);

    // The furthest copy below ends 2·ShownDigits + 3 bytes in: a sign, 15
    // digits before the point, the point, and a copy of 16.
    static_assert(std::tuple_size_v<TNumberBuffer> >= 2 * ShownDigits + 8);
    char* const text = buffer.data();
    char* out = text;
    if (x < 0) *out++ = '-';
    const int e = exponent + 1;
    // Most numbers: e digits before the point, the rest after, at most 16
    // bytes built in a register and stored at once.
    if (e >= 1 && e <= MaxFixedExponent) {
        if (count <= e) { // the zeros after the digits included
            std::memcpy(out, &digitText, sizeof digitText);
            return {text, static_cast<std::size_t>(out + e - text)};
        }
        const TWide point = static_cast<TWide>('.') << (8 * e);
        const TWide fixed =
            LowBytes(digitText, e) | point | ((digitText >> (8 * e)) << (8 * e + 8));
        std::memcpy(out, &fixed, sizeof fixed);
        return {text, static_cast<std::size_t>(out + count + 1 - text)};
    }

    // The digits, then zeros, so that every piece of the text is a copy of
    // a fixed length (a few moves, where a copy of a variable length is a
    // call), cut where the next one starts. Both buffers have room for the
    // longest copy at the furthest place.
    char digits[2 * ShownDigits + 1];
    std::memcpy(digits, &digitText, sizeof digitText);
    std::fill_n(digits + ShownDigits, ShownDigits + 1, '0');
    const auto put = [](char*& out, const char* from, int length) {
        std::memcpy(out, from, ShownDigits + 1);
        out += length;
    };
    if (e >= MinFixedExponent && e <= 0) {
        std::memcpy(out, "0.000", 5);
        out += 2 - e;
        put(out, digits, count);
        return {text, static_cast<std::size_t>(out - text)};
    }
    *out++ = digits[0];
    if (count > 1) {
        *out++ = '.';
        put(out, digits + 1, count - 1);
    }
    *out++ = 'E';
    if (exponent < 0) *out++ = '-';
    out = std::to_chars(out, text + buffer.size(), std::abs(exponent)).ptr;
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
