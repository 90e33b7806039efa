#include "angletext/AngleText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>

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

} // namespace
} // namespace kelmar
