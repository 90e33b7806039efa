// The quick routes of ReadNumber for plain decimals, [+|-]digits[.digits]
// with at most 19 digits (angletext/NumberRoutes.h): the digits as one
// 64-bit integer, read eight at a time where eight bytes remain (the classic
// SWAR conversion), then one correctly rounded division by the power of ten.
#include "angletext/NumberRoutes.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kelmar::numberroutes {
namespace {

static_assert(std::endian::native == std::endian::little, "EightDigits reads little-endian");

constexpr std::array<std::uint64_t, 9> PowersOfTen = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};

// Every integer below 2^53 is an exact double.
constexpr std::uint64_t ExactIntegerLimit = std::uint64_t{1} << 53;
// Digits that always fit the 64-bit accumulator (10^19 < 2^64).
constexpr std::size_t MaxAccumulatedDigits = 19;

// The value of eight ASCII digits loaded little-endian into v, the first
// in the lowest byte: pairs, then fours, then the eight, each step one
// multiplication (the classic SWAR conversion).
std::uint64_t EightDigits(std::uint64_t v) {
    v -= 0x3030303030303030u;
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFu;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFu;
    return (v * 10000 + (v >> 32)) & 0xFFFFFFFFu;
}

// Whether all eight bytes of v are ASCII digits: each is 0x30 to 0x39, its
// high half 3 before and after adding 6 (no byte then carries into the next).
bool AllDigits(std::uint64_t v) {
    constexpr std::uint64_t High = 0xF0F0F0F0F0F0F0F0u, Threes = 0x3030303030303030u;
    return (v & High) == Threes && ((v + 0x0606060606060606u) & High) == Threes;
}

// The digits from text[i] on, accumulated into integer; i ends past them.
// Beyond MaxAccumulatedDigits the integer wraps, and the caller refuses it.
// Eight at a time while eight remain, then one by one.
std::size_t AccumulateDigits(std::string_view text, std::size_t& i, std::uint64_t& integer) {
    const std::size_t first = i;
    while (i + 8 <= text.size()) {
        std::uint64_t v = 0;
        std::memcpy(&v, text.data() + i, 8);
        if (!AllDigits(v)) break;
        integer = integer * 100'000'000 + EightDigits(v);
        i += 8;
    }
    for (; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit > 9) break;
        integer = integer * 10 + digit;
    }
    return i - first;
}

// GCC and clang on x86-64 have a 128-bit integer; __extension__ says it is
// used on purpose.
__extension__ typedef unsigned __int128 TWide;

// 1/5^q for 1 <= q <= 19 as a 64-bit fraction: Scaled = floor(2^(63 + Bits)
// / 5^q), with Bits the bit count of 5^q, lies in [2^63, 2^64).
struct TReciprocal {
    std::uint64_t Scaled;
    int Bits;
};
constexpr std::array<TReciprocal, MaxAccumulatedDigits + 1> ReciprocalsOfFive = [] {
    std::array<TReciprocal, MaxAccumulatedDigits + 1> t{};
    std::uint64_t five = 1;
    for (std::size_t q = 1; q < t.size(); ++q) {
        five *= 5;
        const auto bits = static_cast<int>(std::bit_width(five));
        t[q] = {static_cast<std::uint64_t>((static_cast<TWide>(1) << (63 + bits)) / five), bits};
    }
    return t;
}();

// integer / 10^q correctly rounded, for q from 1 to 19 and any integer, when
// it can be told with 64-bit products; false when it cannot (about one case
// in a thousand), and the general path decides. 10^q is 5^q·2^q, so the
// quotient is w·2^(63 + Bits)/5^q scaled by a power of two, w being the
// integer shifted up to bit 63. The truncated reciprocal makes the product
// w·Scaled short of that exact value by less than w < 2^64: its upper 64 bits
// are the exact ones or one less. They hold the 53 bits of the mantissa and
// 10 or 11 more; the rounding is known unless those extra bits are the
// halfway point or one below it, where the missing unit could reach it.
bool DivideByPowerOfTen(std::uint64_t integer, std::size_t q, double& magnitude) {
    const TReciprocal reciprocal = ReciprocalsOfFive[q];
    const int leading = std::countl_zero(integer);
    const TWide product = static_cast<TWide>(integer << leading) * reciprocal.Scaled;
    const auto upper = static_cast<std::uint64_t>(product >> 64); // in [2^62, 2^64)
    const int cut = 10 + static_cast<int>(upper >> 63);           // the bits below the mantissa
    const std::uint64_t below = upper & ((std::uint64_t{1} << cut) - 1);
    const std::uint64_t halfway = std::uint64_t{1} << (cut - 1);
    if (below - (halfway - 1) <= 1) return false;
    const std::uint64_t mantissa = (upper >> cut) + (below > halfway ? 1 : 0); // at most 2^53
    // The quotient is mantissa·2^(cut + 1 − leading − Bits − q), between
    // 2^−116 and 2^8 here: an exact product with a normal power of two.
    const int exponent = cut + 1 - leading - reciprocal.Bits - static_cast<int>(q);
    const auto power = std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 1023) << 52);
    magnitude = static_cast<double>(mantissa) * power;
    return true;
}

// The value of the digits read as integer, fractionDigits of them after the
// point, at most MaxAccumulatedDigits in all: below 2^53 the integer over an
// exact power of ten, one correctly rounded division; with no fraction the
// integer itself, one correctly rounded conversion; otherwise
// DivideByPowerOfTen. False when none of them can tell.
bool FromDigits(std::uint64_t integer, std::size_t fractionDigits, bool negative, double& number) {
    double magnitude = 0;
    if (integer < ExactIntegerLimit)
        magnitude = static_cast<double>(integer) / ExactPowersOfTen[fractionDigits];
    else if (fractionDigits == 0)
        magnitude = static_cast<double>(integer);
    else if (!DivideByPowerOfTen(integer, fractionDigits, magnitude))
        return false;
    number = negative ? -magnitude : magnitude;
    return true;
}

constexpr std::uint64_t ZeroBytes = 0x30303030'30303030u; // eight '0'

// The bytes of v that are not ASCII digits with their high bit set, exactly
// so up to the first of them: a borrow of v − '0' or a carry of v + 0x46
// starts only at a byte that is not a digit and runs to the later ones.
std::uint64_t NonDigits(std::uint64_t v) {
    return ((v + 0x46464646'46464646u) | (v - ZeroBytes)) & 0x80808080'80808080u;
}

// The byte mask of the last n of eight bytes, n from 0 to 8 (each shift
// below 64).
std::uint64_t LastBytes(int n) {
    const int shift = 4 * (8 - n);
    return (~std::uint64_t{0} << shift) << shift;
}

std::uint64_t Load8(const char* from) {
    std::uint64_t v;
    std::memcpy(&v, from, 8);
    return v;
}

} // namespace

// ReadPlainDecimal's form when eight bytes or more follow the sign and the
// point comes among the first eight: the digits before it from one load,
// those after eight at a time, the last up to eight from the load that ends
// the text (its earlier bytes, read before, replaced by '0'), with no loop
// over single digits. False for anything else, then read the other way.
bool ReadShortFraction(std::string_view text, double& number) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = !text.empty() && *p == '-';
    if (!text.empty() && (*p == '-' || *p == '+')) ++p;
    if (end - p < 8) return false;
    std::uint64_t v = Load8(p);
    const std::uint64_t nonDigits = NonDigits(v);
    if (nonDigits == 0) return false;
    const int before = std::countr_zero(nonDigits) / 8; // the digits before the point
    if (p[before] != '.') return false;
    // The digits before the point moved to the end of a word of '0'.
    const std::uint64_t keep = LastBytes(before);
    const int shift = 4 * (8 - before);
    std::uint64_t integer = EightDigits(((v << shift) << shift) | (ZeroBytes & ~keep));
    p += before + 1;
    const auto fractionDigits = static_cast<std::size_t>(end - p);
    if (static_cast<std::size_t>(before) + fractionDigits > MaxAccumulatedDigits) return false;
    for (; end - p > 8; p += 8) {
        v = Load8(p);
        if (NonDigits(v) != 0) return false;
        integer = integer * 100'000'000 + EightDigits(v);
    }
    const auto last = static_cast<int>(end - p); // 0 to 8
    const std::uint64_t lastKeep = LastBytes(last);
    v = (Load8(end - 8) & lastKeep) | (ZeroBytes & ~lastKeep);
    if (NonDigits(v) != 0) return false;
    integer = integer * PowersOfTen[static_cast<std::size_t>(last)] + EightDigits(v);
    return FromDigits(integer, fractionDigits, negative, number);
}

// The common form [+|-]digits[.digits] in one pass, with at most 19 digits
// in all (so that their integer fits 64 bits); false for anything else,
// which then takes the general path.
bool ReadPlainDecimal(std::string_view text, double& number) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
    std::uint64_t integer = 0;
    std::size_t digits = AccumulateDigits(text, i, integer);
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fractionDigits = AccumulateDigits(text, i, integer);
        digits += fractionDigits;
    }
    if (i != text.size() || digits == 0 || digits > MaxAccumulatedDigits) return false;
    return FromDigits(integer, fractionDigits, negative, number);
}

} // namespace kelmar::numberroutes
