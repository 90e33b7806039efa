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
        {"179.999", H, "180°"},
        {"0.5", H, "0.5°"},
        // Below 0.1°, three significant digits: a tiny side keeps its size.
        {"0.0012345678", H, "0.00123°"},
        {"1E-9", H, "0.000000001°"},
        {"1.5E-20", H, "1.50E-20°"},
        // Fault: typed as d°m°s, the label showed "45°30°15".
        {"45°30°15", D, "45°30′15″"},
        {"45°30°15", H, "45.5°"},
        {"36.5751621881194", D, "36°34′31″"},
        {"179.99999", D, "180°0′0″"},
        {"-0°30", D, "−0°30′0″"},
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

TEST(ValueText, LongNamesAreCut) {
    EXPECT_EQ(PictureName("AHL"), "AHL");
    EXPECT_EQ(PictureName("Déclinaison du"), "Déclinaison du"); // 14 characters: whole
    EXPECT_EQ(PictureName("Angle parallactique"), "Angle paralla…");
    EXPECT_EQ(PictureName("φφφφφφφφφφφφφφφφ"), "φφφφφφφφφφφφφ…");
}

} // namespace
} // namespace kelmar::figure
