#include "angletext/AngleText.h"

#include "solver/ArithmeticFault.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

namespace kelmar {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

std::string Repeated(const std::string& s, int times) {
    std::string out;
    for (int k = 0; k < times; ++k)
        out += s;
    return out;
}

// Value is what the angle holds afterwards, the partial sum after a failure.
struct TAngleCase {
    std::string Text;
    bool Ok;
    double Value;
};

TEST(ParseAngle, ReadsDegreesMinutesSecondsAndRefusesMalformedComponents) {
    const TAngleCase cases[] = {
        {"45", true, 45},
        {"45.5", true, 45.5},
        {" 45", true, 45},
        {"45 ", false, 0},
        {"10°30", true, 10.5},
        {"10°30°36", true, 10.51},
        {"45°30°15", true, 45.50416666666667},
        {"10°", true, 10}, // a trailing separator is ignored
        {"10°30°", true, 10.5},
        {"10° 30", true, 10.5},
        {"1e1°30", true, 10.5},
        {".", true, 0},
        {"-0", true, 0}, // the sum starts at +0, and +0 + −0 is +0
        {"0°0°0°3600", true, 1.0 / 60},
        // Components beyond the sixth keep dividing by 60 (60^6 = 46656000000).
        {"0°0°0°0°0°0°46656000000", true, 1},
        {"0°0°0°0°0°0°0°2799360000000", true, 1},
        {"-1°0°0°0°0°0°46656000000", true, -2},
        // A negative component flips the sign of every later one.
        {"-10°30", true, -10.5},
        {"-10°-30", true, -9.5},
        {"10°-30", true, 9.5},
        {"-10°-30°-36", true, -9.51},
        {"-10°30°36", true, -10.51},
        // Regression: a leading minus on a zero degree count was dropped ('-0°30' read +0.5).
        {"-0°30", true, -0.5},
        {"-0°0°30", true, -1.0 / 120},
        {"-0.0°30°36", true, -0.51},
        {"-.°30", true, -0.5},
        {" -0°30", true, -0.5},
        {"-0°-30", true, 0.5},                // flipped twice
        {"10°-0°30", true, 10 + 30.0 / 3600}, // only the leading −0 counts
        // Failures: the value keeps what was summed before the bad component.
        {"", false, 0},
        {"°", false, 0},
        {"°30", false, 0},
        {"10°°30", false, 10},
        {"10°°", false, 10},
        {"10°30°x", false, 10.5},
        {"10°30 ", false, 10},
        {"- 5", false, 0},
        {"1,5", false, 0},
        {"10\xC2", false, 0},     // half a degree sign
        {"10°30\xB0", false, 10}, // the Windows-1252 byte is not the separator
        {"10'30", false, 0},
    };
    for (const TAngleCase& c : cases) {
        SCOPED_TRACE("text '" + c.Text + "'");
        double value = 123;
        EXPECT_EQ(ParseAngle(c.Text, DegreeSign, value), c.Ok);
        EXPECT_EQ(Bits(value), Bits(c.Value)) << value << " instead of " << c.Value;
    }
}

TEST(ParseAngle, AnInfiniteComponentIsNoFault) {
    double value = 0;
    EXPECT_TRUE(ParseAngle("1E5120", DegreeSign, value));
    EXPECT_EQ(value, Inf);
    EXPECT_TRUE(ParseAngle("-1E5120°1E5120", DegreeSign, value)); // −inf + (−inf)
    EXPECT_EQ(value, -Inf);
    // A sum just above the largest double that still rounds down to it.
    EXPECT_TRUE(ParseAngle("1.7976931348623157E308°1E290", DegreeSign, value));
    EXPECT_EQ(value, DBL_MAX);
}

// Regression: a divisor held as a growing number turned infinite after about
// 2800 components, and inf/inf made a late infinite component a fault.
TEST(ParseAngle, ThousandsOfComponentsNeitherFaultNorLoseAnInfiniteOne) {
    double value = 0;
    EXPECT_TRUE(ParseAngle(Repeated("0°", 3000) + "1E5120", DegreeSign, value));
    EXPECT_EQ(value, Inf);
    EXPECT_TRUE(ParseAngle("1°" + Repeated("0°", 3000) + "1E308", DegreeSign, value));
    EXPECT_EQ(value, 1);
}

struct TFaultCase {
    std::string Text;
    FaultKind Kind;
    const char* Message;
    double Value; // the partial sum left behind
};

TEST(ParseAngle, AValueBeyondTheDoubleRangeIsAFaultWhenStored) {
    const TFaultCase cases[] = {
        {"1E400", FaultKind::Overflow, "Débordement en virgule flottante", 0},
        {"10°1E400", FaultKind::Overflow, "Débordement en virgule flottante", 10},
        {"1.7976931348623157E308°1E308", FaultKind::Overflow, "Débordement en virgule flottante",
         DBL_MAX},
        {"-1.7976931348623157E308°1E308", FaultKind::Overflow, "Débordement en virgule flottante",
         -DBL_MAX},
        {"1E5120°-1E5120", FaultKind::InvalidOperation, "Opération en virgule flottante incorrecte",
         Inf},
        {"-1E5120°-1E5120", FaultKind::InvalidOperation,
         "Opération en virgule flottante incorrecte", -Inf},
    };
    for (const TFaultCase& c : cases) {
        SCOPED_TRACE("text '" + c.Text + "'");
        double value = 123;
        try {
            ParseAngle(c.Text, DegreeSign, value);
            ADD_FAILURE() << "no fault, read " << value;
        } catch (const ArithmeticFault& e) {
            EXPECT_EQ(e.Kind(), c.Kind);
            EXPECT_STREQ(e.what(), c.Message);
        }
        EXPECT_EQ(value, c.Value);
    }
}

} // namespace
} // namespace kelmar
