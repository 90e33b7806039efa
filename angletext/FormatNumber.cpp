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

constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324"
                              "25262728293031323334353637383940414243444546474849"
                              "50515253545556575859606162636465666768697071727374"
                              "75767778798081828384858687888990919293949596979899";

// The two digits of n < 100.
void WritePair(std::uint32_t n, char* to) {
    std::memcpy(to, DigitPairs + 2 * n, 2);
}

// The four digits of n < 10^4.
void WriteFour(std::uint32_t n, char* to) {
    WritePair(n / 100, to);
    WritePair(n % 100, to + 2);
}

// The ShownDigits digits of n < 10^ShownDigits: seven, then eight, each
// half in 32-bit arithmetic (the halves' divisions do not wait on each other).
void WriteShownDigits(std::uint64_t n, char* digits) {
    static_assert(ShownDigits == 15);
    const auto high = static_cast<std::uint32_t>(n / 100'000'000); // < 10^7
    const auto low = static_cast<std::uint32_t>(n % 100'000'000);
    digits[0] = static_cast<char>('0' + high / 1'000'000);
    WritePair(high / 10'000 % 100, digits + 1);
    WriteFour(high % 10'000, digits + 3);
    WriteFour(low / 10'000, digits + 7);
    WriteFour(low % 10'000, digits + 11);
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
    // The digits, then zeros, so that every piece of the text is a copy of
    // a fixed length (a few moves, where a copy of a variable length is a
    // call), cut where the next one starts. Both buffers have room for the
    // longest copy at the furthest place.
    char digits[2 * ShownDigits + 1];
    WriteShownDigits(shown, digits);
    std::fill_n(digits + ShownDigits, ShownDigits + 1, '0');
    int count = ShownDigits;
    while (digits[count - 1] == '0')
        --count;
    const auto put = [](char*& out, const char* from, int length) {
        std::memcpy(out, from, ShownDigits + 1);
        out += length;
    };

    // The furthest copy ends 2·ShownDigits + 3 bytes in: a sign, 15 digits
    // before the point, the point, and a copy of 16.
    static_assert(std::tuple_size_v<TNumberBuffer> >= 2 * ShownDigits + 8);
    char* const text = buffer.data();
    char* out = text;
    if (x < 0) *out++ = '-';
    const int e = exponent + 1;
    if (e >= MinFixedExponent && e <= MaxFixedExponent) {
        if (e <= 0) {
            std::memcpy(out, "0.000", 5);
            out += 2 - e;
            put(out, digits, count);
        } else if (count <= e) {
            put(out, digits, e); // the zeros after the digits included
        } else {
            put(out, digits, e);
            *out++ = '.';
            put(out, digits + e, count - e);
        }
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
