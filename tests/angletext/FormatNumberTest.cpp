#include "angletext/AngleText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kelmar {
namespace {

struct TFormatCase {
    double X;
    const char* Text;
};

TEST(FormatNumber, WritesFifteenSignificantDigitsInFixedOrScientificNotation) {
    const TFormatCase cases[] = {
        {90, "90"},
        {-90, "-90"},
        {0.0, "0"},
        {-0.0, "0"},
        {45.9, "45.9"},
        {56.74989661779083, "56.7498966177908"},
        {100, "100"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-179.99999999999997, "-180"},
        // The first rounding to 18 digits makes a 16th digit of 5 that the
        // exact value does not have: …5549999797… becomes …555, then …56.
        {1.000030517578125, "1.00003051757813"},
        {1.150295895541255, "1.15029589554126"},
        // …4496739… rounds to …4497 at 18 digits, so the 16th digit stays 4;
        // a first rounding to 16 or 17 digits would make it 5.
        {35.61879919618945, "35.6187991961894"},
        // Fixed notation for x = 0.d1d2… × 10^e with −3 <= e <= 15.
        {0.0001, "0.0001"},
        {-0.00012345, "-0.00012345"},
        {0.001, "0.001"},
        {1e-5, "1E-5"},
        {9.9999999999999e-5, "9.9999999999999E-5"},
        {-1.5e-7, "-1.5E-7"},
        {999999999999999, "999999999999999"},
        {123456789012345.6, "123456789012346"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {-1e300, "-1E300"},
        {1.5e300, "1.5E300"},
        // A carry through the nines bumps the exponent, across the boundary
        // between the notations.
        {std::nextafter(1e-4, 0.0), "0.0001"},
        {std::nextafter(0.001, 0.0), "0.001"},
        {999999999999999.9, "1E15"},
        {9.9999999999999999e22, "1E23"},
        {DBL_MAX, "1.79769313486232E308"},
        {DBL_MIN, "2.2250738585072E-308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(FormatNumber(c.X), c.Text);
    }
}

// A decimal of at most 15 significant digits survives the trip through the
// nearest double and back, so reading the text gives the same double again.
TEST(FormatNumber, AnyDecimalOfFifteenDigitsReadsBackAsTheSameDouble) {
    std::mt19937_64 random(20240601);
    std::uniform_int_distribution<long long> mantissa(1, 999'999'999'999'999);
    std::uniform_int_distribution<int> exponent(-320, 292);
    for (int k = 0; k < 20000; ++k) {
        const std::string decimal =
            std::to_string(mantissa(random)) + "e" + std::to_string(exponent(random));
        double x = 0, back = 0;
        ASSERT_TRUE(ReadNumber(decimal, x)) << decimal;
        if (std::fabs(x) < DBL_MIN) continue; // subnormals carry fewer digits
        const std::string text = FormatNumber(x);
        ASSERT_TRUE(ReadNumber(text, back)) << decimal << " written " << text;
        ASSERT_EQ(back, x) << decimal << " written " << text;
    }
}

// Reads a decimal text with from_chars, whatever the locale.
double Read(const std::string& text) {
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
}

// The 15 digits of a number as printf writes it rounded to 18 digits (glibc
// rounds the exact binary value, ties to even), then cut to 15 with a 16th
// digit of 5 or more rounding up: the digits FormatNumber must show, the
// first at 10^exponent. Only the digits and the exponent are taken from
// printf, so its decimal point (a comma under a French locale) does not
// matter.
std::string ShownDigitsByPrintf(double x, int& exponent) {
    char sci[40];
    std::snprintf(sci, sizeof sci, "%.17e", std::fabs(x));
    const std::string digits = std::string(1, sci[0]) + std::string(sci + 2, 17);
    exponent = std::atoi(sci + 20);
    std::string shown = digits.substr(0, 15);
    if (digits[15] >= '5') {
        int k = 14;
        while (k >= 0 && shown[static_cast<std::size_t>(k)] == '9')
            shown[static_cast<std::size_t>(k--)] = '0';
        if (k >= 0)
            ++shown[static_cast<std::size_t>(k)];
        else
            shown = "1" + shown.substr(1), ++exponent;
    }
    return shown;
}

// The value FormatNumber must show.
double ShownByPrintf(double x) {
    int exponent = 0;
    const std::string shown = ShownDigitsByPrintf(x, exponent);
    return std::copysign(Read(shown + "e" + std::to_string(exponent - 14)), x);
}

// Two roads to the 18 digits (exact integers for 1e-3 <= |x| < 2^52, the
// decimal text beyond): both as printf rounds them, at random and at the
// ends of the integer road.
TEST(FormatNumber, FirstRoundingAsPrintfRoundsIt) {
    std::mt19937_64 random(7);
    std::vector<double> xs = {1e-3,
                              std::nextafter(1e-3, 0.0),
                              std::nextafter(1e-3, 1.0),
                              0.01,
                              0.1,
                              0x1p52,
                              std::nextafter(0x1p52, 0.0),
                              1e15,
                              999999999999999.5,
                              0.30000000000000004,
                              179.99999999999997,
                              4503599627370495.5};
    std::uniform_real_distribution<double> logMagnitude(-4, 16);
    for (int i = 0; i < 300'000; ++i) {
        const double x = std::pow(10.0, logMagnitude(random));
        xs.push_back(i % 2 ? x : -x);
        // Few binary digits: exact decimals of up to 19 digits, ties included.
        xs.push_back(
            std::ldexp(static_cast<double>(random() >> 40), -static_cast<int>(random() % 60)));
    }
    for (const double x : xs) {
        if (x == 0) continue;
        const std::string text = FormatNumber(x);
        ASSERT_EQ(Read(text), ShownByPrintf(x)) << text;
    }
}

// The text laid out from printf's digits: trailing zeros dropped, fixed
// notation for a first digit at 10^-4 to 10^14, 'd.ddE-5' beyond. Every
// place of the point and every count of trailing zeros, on both notations,
// by values of few decimal digits scaled over the range.
TEST(FormatNumber, TheTextIsPrintfsShownDigitsLaidOut) {
    const auto expected = [](double x) {
        int exponent = 0;
        std::string digits = ShownDigitsByPrintf(x, exponent);
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        std::string text = x < 0 ? "-" : "";
        if (exponent < -4 || exponent > 14) {
            text += digits.substr(0, 1);
            if (digits.size() > 1) text += "." + digits.substr(1);
            return text + "E" + std::to_string(exponent);
        }
        if (exponent < 0)
            return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        const auto units = static_cast<std::size_t>(exponent + 1);
        if (digits.size() <= units) return text + digits + std::string(units - digits.size(), '0');
        return text + digits.substr(0, units) + "." + digits.substr(units);
    };
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int> power(-330, 310);
    for (int i = 0; i < 1'000'000; ++i) {
        const auto mantissa = static_cast<double>(random() >> (random() % 64));
        double x = mantissa * std::pow(10.0, power(random));
        if (i % 3 == 0) x = std::bit_cast<double>(random() >> 1); // any finite or not
        if (i % 2) x = -x;
        if (!std::isfinite(x) || x == 0) continue;
        ASSERT_EQ(FormatNumber(x), expected(x)) << std::hexfloat << x;
    }
}

} // namespace
} // namespace kelmar
