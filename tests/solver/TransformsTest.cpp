#include "solver/Solver.h"

#include <gtest/gtest.h>

namespace kelmar {
namespace {

// Distinct values in both fields, so a transform that moves one field
// without the other shows.
TElementTable Numbered() {
    TElementTable t{};
    for (int k = 0; k < ElementCount; ++k)
        t[k] = {10.0 + k, 100.0 + k};
    return t;
}

bool SameBits(const TElementTable& x, const TElementTable& y) {
    for (int k = 0; k < ElementCount; ++k)
        if (x[k].Value != y[k].Value || x[k].Alt != y[k].Alt) return false;
    return true;
}

TEST(IsNear, AcceptsARightAngleAndRefusesOneTenMillionthOfADegreeOff) {
    const double right = 1.5707963267948966;
    EXPECT_TRUE(IsNear(static_cast<double>(90 * DegToRad), right));
    EXPECT_FALSE(IsNear(static_cast<double>(89.9999999L * DegToRad), right));
    EXPECT_FALSE(IsNear(static_cast<double>(90.0000001L * DegToRad), right));
    // Between the tolerance (9e-9°) and ten times it: a wider tolerance would accept it.
    EXPECT_FALSE(IsNear(static_cast<double>(89.99999995L * DegToRad), right));
    EXPECT_TRUE(IsNear(static_cast<double>(89.999999995L * DegToRad), right));
}

TEST(Transforms, SwapsAreTheirOwnInverseAndKeepFieldsPaired) {
    const TElementTable start = Numbered();
    TElementTable t = start;
    SwapI(t);
    EXPECT_EQ(t[0].Value, 11);
    EXPECT_EQ(t[0].Alt, 101);
    EXPECT_EQ(t[4].Value, 13);
    EXPECT_EQ(t[4].Alt, 103);
    EXPECT_EQ(t[2].Value, 12); // c and C stay
    SwapI(t);
    EXPECT_TRUE(SameBits(t, start));

    SwapJ(t);
    EXPECT_EQ(t[1].Value, 12);
    EXPECT_EQ(t[5].Alt, 104);
    EXPECT_EQ(t[0].Value, 10); // a and A stay
    SwapJ(t);
    EXPECT_TRUE(SameBits(t, start));
}

TEST(Transforms, PolarExchangesSidesWithSupplementsOfAngles) {
    TElementTable t = Numbered();
    Polar(t);
    for (int k = 0; k < SideCount; ++k) {
        EXPECT_EQ(t[k].Value, 180 - (13.0 + k)) << k;
        EXPECT_EQ(t[k].Alt, 180 - (103.0 + k)) << k;
        EXPECT_EQ(t[Opposite(k)].Value, 180 - (10.0 + k)) << k;
    }
}

TEST(Transforms, PolarTwiceRestoresUpToTheRoundingOfTheSupplement) {
    TElementTable t{};
    t[0] = {90, 135};
    t[1] = {179.5, 100};
    t[2] = {0.1, 0.1};
    t[3] = {270, 270};
    Polar(t);
    EXPECT_EQ(t[3].Value, 90);
    EXPECT_EQ(t[0].Value, -90); // the undetermined marker's polar image
    Polar(t);
    EXPECT_EQ(t[0].Value, 90);
    EXPECT_EQ(t[0].Alt, 135);
    EXPECT_EQ(t[1].Value, 179.5);
    EXPECT_EQ(t[2].Value, 0.09999999999999432);
    EXPECT_EQ(t[3].Value, 270);
}

} // namespace
} // namespace kelmar
