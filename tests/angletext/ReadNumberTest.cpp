#include "angletext/AngleText.h"

#include "solver/ArithmeticFault.h"

#include "tests/angletext/RandomDigits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace kelmar {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr const char* OverflowMessage = "Débordement en virgule flottante";

// Bits, so that −0 and +0 differ.
std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

struct TReadCase {
    std::string Text;
    double Number;
};

void ExpectReads(const TReadCase& c) {
    SCOPED_TRACE("text '" + c.Text + "'");
    double number = 123;
    ASSERT_TRUE(ReadNumber(c.Text, number));
    EXPECT_EQ(Bits(number), Bits(c.Number)) << number << " instead of " << c.Number;
}

TEST(ReadNumber, AcceptsEveryFormOfTheGrammar) {
    const TReadCase cases[] = {
        {"45", 45},
        {" 45", 45},
        {"    45.5", 45.5},
        {"+45", 45},
        {"-45", -45},
        {".5", 0.5},
        {"5.", 5},
        {"-.5", -0.5},
        {"007.250", 7.25},
        {"1e1", 10},
        {"1E1", 10},
        {"1e+1", 10},
        {"1e-1", 0.1},
        {"1e0001", 10},
        {"12.5e-3", 0.0125},
        {"0.000", 0},
        {"-0", -0.0},
        {"+0", 0},
        // No mantissa digits: the pattern still fits and the number is 0.
        {".", 0},
        {"-.", -0.0},
        {"E5", 0},
        {".E5", 0},
        {"-e-7", -0.0},
        {"0.1", 0.1},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"179.99999999999997", 179.99999999999997},
        {"1.7976931348623157e308", DBL_MAX},
        {"1.7976931348623158e308", DBL_MAX}, // below the halfway point to 2^1024
        {"2.2250738585072014e-308", DBL_MIN},
    };
    for (const TReadCase& c : cases)
        ExpectReads(c);
}

// Plain decimals on both sides of the one-division shortcut's limits (an
// integer of its digits below 2^53, at most 22 of them after the point, at
// most 19 in all): the correctly rounded double on either side.
TEST(ReadNumber, PlainDecimalsAtTheEdgesOfTheExactDivisionReadCorrectlyRounded) {
    const TReadCase cases[] = {
        {"9007199254740991", 9007199254740991.0},
        {"9007199254740992", 9007199254740992.0},
        {"9007199254740993", 9007199254740992.0}, // the tie, to even
        {"9007199254740995", 9007199254740996.0},
        {"0.9007199254740993", 0.9007199254740993},
        {"-900719925474099.3", -900719925474099.3},
        {"0.0000000000000000000003", 3e-22},
        {"0.00000000000000000000003", 3e-23},
        {"1.0000000000000000000001", 1.0},
        {"1234567890123456789", 1234567890123456789.0},
        // 2^64 + 1: an accumulator that wrapped would read 1.
        {"18446744073709551617", 18446744073709551617.0},
        {"00000000000000000000000000000000000000001.5", 1.5},
        {"-0.000", -0.0},
        {"+.25", 0.25},
    };
    for (const TReadCase& c : cases)
        ExpectReads(c);
}

// Up to 19 digits with an integer of 2^53 or more are read through a 64-bit
// reciprocal of 5^q, which cannot tell a value at or just below a halfway
// point between doubles from one just above: those, and the ties, must
// still round as the exact value does.
TEST(ReadNumber, NineteenDigitDecimalsAtHalfwayPointsReadCorrectlyRounded) {
    const TReadCase cases[] = {
        // Doubles are integers in [2^52, 2^53): .5 is the halfway point.
        {"4503599627370496.5", 4503599627370496.0}, // the tie, to even
        {"4503599627370497.5", 4503599627370498.0},
        {"4503599627370496.49", 4503599627370496.0},
        {"4503599627370496.51", 4503599627370497.0},
        {"-4503599627370497.49", -4503599627370497.0},
        // Halves in [2^51, 2^52): the quarters are halfway.
        {"2251799813685248.25", 2251799813685248.0},
        {"2251799813685248.75", 2251799813685249.0},
        {"2251799813685248.74", 2251799813685248.5},
        {"110.99774879235601", 110.99774879235601},
        {"0.9999999999999999999", 1.0},
        {"9.999999999999999999", 10.0},
        {"1234567.890123456789", 1234567.890123456789},
        {"1844674407370955161", 1844674407370955161.0}, // no point: one conversion
    };
    for (const TReadCase& c : cases)
        ExpectReads(c);
}

// Random decimals of 1 to 25 digits, with or without a point, a sign and an
// exponent, and runs of 0 and 9 that put them near the ends of the fast
// roads: the same double as from_chars, which rounds correctly.
TEST(ReadNumber, RandomDecimalsReadAsFromCharsReadsThem) {
    std::mt19937_64 random(20250118);
    std::string text, plain;
    for (int k = 0; k < 1'000'000; ++k) {
        const std::string digits = RandomDigits(random, 25);
        const auto point = static_cast<std::size_t>(random() % (digits.size() + 1));
        plain = random() % 8 == 0 ? digits : digits.substr(0, point) + "." + digits.substr(point);
        if (plain == ".") continue;
        if (random() % 8 == 0) plain += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        const char* sign = random() % 2 ? "-" : random() % 2 ? "+" : "";
        text = sign + plain;
        double expected = 0, number = 0;
        std::from_chars(plain.data(), plain.data() + plain.size(), expected);
        if (*sign == '-') expected = -expected;
        ASSERT_TRUE(ReadNumber(text, number)) << text;
        ASSERT_EQ(Bits(number), Bits(expected)) << text;
    }
}

TEST(ReadNumber, RefusesTextOutsideTheGrammarAndLeavesTheNumberAlone) {
    const std::string refused[] = {
        "",    "   ",  "-",    "+",    "- 5",   "45 ",   "4 5",  "1,5",   "1.2.3",
        "1E",  "1E+",  "1e-",  "E",    ".e",    "1e 5",  "1 e5", "1e1.5", "1e5e5",
        "--1", "+-1",  "\t45", "45\n", "inf",   "-nan",  "0x10", "1d5",   "1E400x",
        "45°", "\xC2", "١",    "1e٣",  "1'000", "1_000", "٫5",   "1e+-5", "1.5.",
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE("text '" + text + "'");
        double number = 123;
        EXPECT_FALSE(ReadNumber(text, number));
        EXPECT_EQ(number, 123);
    }
}

// The digits are taken eight at a time where eight bytes remain: a point,
// or a byte next to the digits in ASCII ('/' and ':'), at any place of a long
// number ends the run there. Regression: a point passed for a digit in a run
// of eight ('51.7706190812223' read wrongly).
TEST(ReadNumber, AByteBesideTheDigitsEndsARunOfEightWhereverItStands) {
    // Fifteen digits: below 2^53, the one-pass reading.
    const std::string digits = "123456789012345";
    for (std::size_t at = 0; at < digits.size(); ++at) {
        std::string text = digits;
        text.insert(at, 1, '.');
        SCOPED_TRACE("text '" + text + "'");
        double number = 0, expected = 0;
        ASSERT_TRUE(ReadNumber(text, number));
        std::from_chars(text.data(), text.data() + text.size(), expected);
        EXPECT_EQ(number, expected);
        for (const char other : {'/', ':', '\x7F', '\xB0', '.'}) {
            std::string refused = text;
            refused.insert(at + 1 + (at + 1 < text.size() ? 1 : 0), 1, other);
            SCOPED_TRACE("refused '" + refused + "'");
            EXPECT_FALSE(ReadNumber(refused, number));
        }
    }
}

TEST(ReadNumber, AWrittenExponentOf5120OrMoreIsInfiniteOrZeroWithoutAFault) {
    const TReadCase cases[] = {
        {"1E5120", Inf},
        {"-1e5120", -Inf},
        {"0.0000001E5120", Inf}, // the written exponent decides, not the value's
        {"1e9999999999999999999999999999", Inf},
        {"1E-5120", 0},
        {"-1E-5120", -0.0},
        {"1e-9223372036854775809", 0},
        {"10000000000E-5120", 0},
        // 0 × 10^n is 0 whatever n is.
        {"0E5120", 0},
        {"-0.000e+9223372036854775807", -0.0},
        {"0e9999999999999999999999999999", 0},
    };
    for (const TReadCase& c : cases)
        ExpectReads(c);
}

TEST(ReadNumber, BeyondTheDoubleRangeIsTheOverflowFault) {
    const std::string beyond[] = {
        "1E400",
        "-1E400",
        "1E5119",
        "1.7976931348623159e308",
        // Exactly halfway between DBL_MAX and 2^1024: ties to even round up.
        "1.797693134862315807937289714053034150799341327100378269361737789804449682927647509466490"
        "1797758720709633028641669288791094655554785194040263065748867150582068190890200070838367"
        "6273854845817711531764475730270069855571366959622842914819860834936475292719074168444365"
        "510704342711559699508093042880177904174497792e308",
        // A written exponent below 5120 is no shortcut when the digits push
        // the value beyond it.
        "100000000000000000000e5100",
    };
    for (const std::string& text : beyond) {
        SCOPED_TRACE("text '" + text.substr(0, 40) + "'");
        double number = 123;
        try {
            ReadNumber(text, number);
            ADD_FAILURE() << "no fault, read " << number;
        } catch (const ArithmeticFault& e) {
            EXPECT_EQ(e.Kind(), FaultKind::Overflow);
            EXPECT_STREQ(e.what(), OverflowMessage);
        }
        EXPECT_EQ(number, 123);
    }
}

TEST(ReadNumber, BelowTheDoubleRangeReadsAsZeroOrASubnormalWithoutAFault) {
    const TReadCase cases[] = {
        {"1e-400", 0},
        {"-1e-400", -0.0},
        {"2e-324", 0}, // below half the smallest subnormal
        {"3e-324", std::numeric_limits<double>::denorm_min()},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"1e-320", 1e-320},
        {"0.0000000000000000000001e-300", 1e-322},
    };
    for (const TReadCase& c : cases)
        ExpectReads(c);
}

// The exact decimal digits of m·5^n, so that m·2^−n is these digits × 10^−n.
std::string TimesPowerOfFive(std::uint64_t m, int n) {
    std::string digits = std::to_string(m); // most significant first
    for (int k = 0; k < n; ++k) {
        int carry = 0;
        for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
            const int d = (*it - '0') * 5 + carry;
            *it = static_cast<char>('0' + d % 10);
            carry = d / 10;
        }
        if (carry != 0) digits.insert(digits.begin(), static_cast<char>('0' + carry));
    }
    return digits;
}

TEST(ReadNumber, EveryDigitOfTheLongestHalfwayPointsCounts) {
    // (2^53 − 1)·2^−1075, halfway between the largest subnormal and DBL_MIN,
    // has 768 significant digits; 2^−1075, halfway between 0 and the smallest
    // subnormal, has 752.
    const std::string top = TimesPowerOfFive((std::uint64_t{1} << 53) - 1, 1075);
    const std::string bottom = TimesPowerOfFive(1, 1075);
    ASSERT_EQ(top.size(), 768u);
    ASSERT_EQ(top.back(), '5');
    std::string belowTop = top;
    belowTop.back() = '4';
    const TReadCase cases[] = {
        {top + "e-1075", DBL_MIN}, // ties to the even mantissa
        {belowTop + "." + std::string(900, '9') + "e-1075", std::nextafter(DBL_MIN, 0.0)},
        {bottom + "e-1075", 0},
        {bottom + "." + std::string(900, '0') + "1e-1075",
         std::numeric_limits<double>::denorm_min()},
    };
    for (const TReadCase& c : cases)
        ExpectReads(c);
}

TEST(ReadNumber, DigitsFarBeyondTheEightHundredthStillDecideTheRounding) {
    // 1 + 2^-53, exactly halfway between 1 and the next double.
    const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
    const double next = 1 + DBL_EPSILON;
    const TReadCase cases[] = {
        {halfway, 1},                                  // ties to even
        {halfway + std::string(900, '0'), 1},          // zeros change nothing
        {halfway + std::string(900, '0') + "1", next}, // just above halfway
        {halfway + std::string(900, '0') + "1e0", next},
        {std::string(1000, '0') + "1.5", 1.5}, // leading zeros are not digits
        {"0." + std::string(1000, '0') + "15e1001", 1.5},
        {"-" + std::string(2000, '9') + "e-2000", -1},
    };
    for (const TReadCase& c : cases)
        ExpectReads(c);
}

} // namespace
} // namespace kelmar
