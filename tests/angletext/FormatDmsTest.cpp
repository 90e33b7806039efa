// The D°M°S writer, and that it reads back as the same value.
#include "angletext/FormatDms.h"

#include "angletext/AngleText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace kelmar {
namespace {

TEST(FormatDms, TextsAndReadBack) {
    struct TCase {
        double Degrees;
        const char* Text;
    };
    const TCase cases[] = {
        {10.5, "10°30°0"},
        {90, "90°0°0"},
        {10.51, "10°30°36"},
        {0.0001, "0°0°0.36"},
        {10.9999999999, "11°0°0"}, // 59.99999964 s rounds up and carries twice
        {59.9999999999999, "60°0°0"},
        {10.0166666, "10°0°59.99976"},
        {179.999999999, "179°59°59.999996"},
        {-10.5, "-10°30°0"},
        {-0.5, "-0°30°0"},
        {-0.0001, "-0°0°0.36"},
        {-1.0 / 120, "-0°0°30"},
        {-1e-12, "0°0°0"}, // rounds to zero: no sign
        {-45.25, "-45°15°0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::string text = FormatDms(c.Degrees);
        EXPECT_EQ(text, c.Text);
        double back = 0;
        ASSERT_TRUE(ParseAngle(text, DegreeSign, back));
        EXPECT_NEAR(back, c.Degrees, 0.5e-6 / 3600 + 1e-15);
    }
    // Regression: −0.5 was written '-0°-30°0', which the reader takes for +0.5.
    double back = 0;
    ASSERT_TRUE(ParseAngle(FormatDms(-0.5), DegreeSign, back));
    EXPECT_EQ(back, -0.5);
}

TEST(FormatDms, FixedDecimalsAndTypographicMarks) {
    struct TCase {
        double Degrees;
        TDmsStyle Style;
        const char* Text;
    };
    const TCase cases[] = {
        {10.51, {2, false}, "10°30°36.00"},
        {10.51, {0, false}, "10°30°36"},
        {10.51, {6, false}, "10°30°36.000000"},
        {0.0001, {1, false}, "0°0°0.4"},        // 0.36 s, rounded at the tenth
        {10.9999999, {3, false}, "11°0°0.000"}, // 59.99964 s carries twice
        {-0.5, {2, false}, "-0°30°0.00"},
        {-1e-6, {0, false}, "0°0°0"}, // rounds to zero: no sign
        {10.51, {-1, true}, "10°30′36″"},
        {-0.0001, {3, true}, "-0°0′0.360″"},
        {179.999999999, {-1, true}, "179°59′59.999996″"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(FormatDms(c.Degrees, c.Style), c.Text);
        if (c.Style.Typographic) continue;
        double back = 0;
        ASSERT_TRUE(ParseAngle(FormatDms(c.Degrees, c.Style), DegreeSign, back));
        EXPECT_NEAR(back, c.Degrees, 0.5 / 3600 + 1e-15);
    }
}

TEST(FormatDms, NeverSixtyAfterRounding) {
    // Values just below a whole minute or degree, over a range of sizes.
    for (int d = 0; d < 180; d += 7)
        for (double below : {1e-11, 1e-10, 1.3e-10, 1e-9})
            for (double x : {d + 1 - below, d + (30 + 1) / 60.0 - below}) {
                const std::string text = FormatDms(x);
                SCOPED_TRACE(text);
                EXPECT_EQ(text.find("°60"), std::string::npos);
                double back = 0;
                ASSERT_TRUE(ParseAngle(text, DegreeSign, back));
                EXPECT_NEAR(back, x, 0.5e-6 / 3600 + 1e-13);
            }
}

// The writers into a caller's buffer (the table mode keeps one per row
// worker) write the by-value texts, whatever an earlier text left in the
// buffer: long and short texts in turn, every style, the fallback to
// FormatNumber (1e9 degrees and beyond, infinities, NaN), negatives that
// round to zero.
TEST(FormatDms, IntoAReusedBufferAsByValue) {
    std::vector<double> xs = {0,
                              -0.0,
                              10.5,
                              -10.5,
                              0.0001,
                              -0.0001,
                              10.9999999999,
                              -1e-12,
                              179.999999999,
                              59.9999999999999,
                              1e9,
                              -1e9,
                              999999999.9999999,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(),
                              1e300,
                              5e-324};
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> degrees(-400, 400), magnitude(-12, 9.5);
    for (int i = 0; i < 20000; ++i)
        xs.push_back(i % 2 ? degrees(random)
                           : std::copysign(std::pow(10.0, magnitude(random)), degrees(random)));
    const TDmsStyle styles[] = {{},         {0, false}, {1, false}, {3, true},
                                {6, false}, {-1, true}, {7, false}};
    TNumberBuffer buffer;
    buffer.fill('#');
    for (const TDmsStyle& style : styles)
        for (const double x : xs) {
            SCOPED_TRACE(x);
            EXPECT_EQ(FormatDmsTo(x, style, buffer), FormatDms(x, style));
            EXPECT_EQ(FormatNumberTo(x, buffer), FormatNumber(x));
        }
}

} // namespace
} // namespace kelmar
