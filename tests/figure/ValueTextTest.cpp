// The values on the figure: the fields' texts rounded for a picture, in
// hundredths of a degree or in d°m′s″ with the typographic marks.
#include "figure/ValueText.h"

#include <gtest/gtest.h>

namespace kelmar::figure {
namespace {

TEST(ValueText, RoundedForThePicture) {
    struct TCase {
        const char* Shown;
        TValueStyle Style;
        const char* Written;
    };
    constexpr auto H = TValueStyle::Hundredths;
    constexpr auto D = TValueStyle::Dms;
    const TCase cases[] = {
        {"36.5751621881194", H, "36.58°"},
        {"30", H, "30°"},
        {"-12.5", H, "−12.5°"},
        // Fault: 179.9955° read "180°", a quarter-turn multiple it is not.
        {"179.9955", H, "179.995°"}, // the double is just below 179.9955
        {"179.999", H, "179.999°"},
        {"89.9999999", H, "89.9999999°"},
        {"-0.1000001", H, "−0.1°"},
        {"180", H, "180°"},
        {"0.5", H, "0.5°"},
        // Below 0.1°, three significant digits: a tiny side keeps its size.
        {"0.0012345678", H, "0.00123°"},
        {"1E-9", H, "0.000000001°"},
        {"1.5E-20", H, "1.50E-20°"},
        // Fault: typed as d°m°s, the label showed "45°30°15".
        {"45°30°15", D, "45°30′15″"},
        {"45°30°15", H, "45.5°"},
        {"36.5751621881194", D, "36°34′31″"},
        // Fault: minutes and seconds in one digit, "50°0′0″".
        {"50", D, "50°00′00″"},
        {"-0°30", D, "−0°30′00″"},
        {"10.0014", D, "10°00′05″"},
        {"179.99999", D, "179°59′59.96″"},
        {"90.0000000001", D, "90.0000000001°"},
        {"0.001", D, "3.6″"},
        {"= C", H, "= C"},
        {"= 90 - C", D, "= 90 − C"},
        {"= -90 - C", H, "= −90 − C"},
        {"INF", H, "INF"},
        {"1E400", H, "1E400"}, // beyond the double range: as typed
        {"", H, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PictureValue(c.Shown, c.Style), c.Written) << c.Shown;
}

// One count of decimals for a figure's labels: what the most precise needs,
// the others padded to it, a quarter-turn multiple still told apart.
TEST(ValueText, OneCountOfDecimals) {
    struct TCase {
        const char* Shown;
        int Needs;
        const char* AtTwo;
    };
    const TCase cases[] = {
        {"59.4", 1, "59.40°"},    {"30", 0, "30.00°"},          {"56.7512", 2, "56.75°"},
        {"0.0123", 0, "0.0123°"}, {"179.9999", 0, "179.9999°"}, {"-126.29", 2, "−126.29°"},
        {"= C", 0, "= C"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(PictureDecimals(c.Shown), c.Needs) << c.Shown;
        EXPECT_EQ(PictureValue(c.Shown, TValueStyle::Hundredths, 2), c.AtTwo) << c.Shown;
    }
    EXPECT_EQ(PictureValue("59.4", TValueStyle::Hundredths, 0), "59°");
}

TEST(ValueText, LongNamesAreCut) {
    EXPECT_EQ(PictureName("AHL"), "AHL");
    EXPECT_EQ(PictureName("Déclinaison du"), "Déclinaison du"); // 14 characters: whole
    EXPECT_EQ(PictureName("Angle parallactique"), "Angle paralla…");
    EXPECT_EQ(PictureName("φφφφφφφφφφφφφφφφ"), "φφφφφφφφφφφφφ…");
}

} // namespace
} // namespace kelmar::figure
