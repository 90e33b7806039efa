/*
 * Checks the solver's script machinery: CaseScript turns a mask of three given elements into a
 * script, and RunScript carries that script out in place on an element table. The tests fill the
 * given places, leave zero in the sought ones, run the script and compare Value and Alt with
 * triangles built from unit vectors or with tabulated figures. They also pin down what holds apart
 * from a correct solution: the form of the scripts, the table after an error code, its bytes after
 * a thrown fault, and the markers for elements that the givens leave open.
 */
#include "solver/Solver.h"
#include "tests/solver/UnitSphereOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace kelmar {
namespace {

using namespace test;

struct TReference {
    std::string Name;
    // Sides at 0 to 2 and the angles opposite them at 3 to 5, in degrees, so bit k of a mask
    // stands for entry k.
    std::array<double, ElementCount> Elements;
};

std::vector<TReference> References() {
    // The round-trip test takes entry 0 by position, so a new first row changes its triangle. That
    // row has one vertex at the pole: its two sides there are the colatitudes 90 − 20 = 70 and 90
    // − 35 = 55, with the longitude difference 50 as the angle between them.
    return {
        {"Acute", TriangleOf(UnitFromLatLon(90, 0), UnitFromLatLon(20, 0), UnitFromLatLon(35, 50))},
        {"ObtuseAngle",
         TriangleOf(UnitFromLatLon(10, 0), UnitFromLatLon(15, 100), UnitFromLatLon(70, 40))},
        {"LongSides",
         TriangleOf(UnitFromLatLon(60, 0), UnitFromLatLon(-50, 70), UnitFromLatLon(-40, -100))},
        {"Small", TriangleOf(UnitFromLatLon(45, 10), UnitFromLatLon(45.5, 10.7),
                             UnitFromLatLon(44.6, 10.9))},
        {"NearlyRight",
         TriangleOf(UnitFromLatLon(0, 0), UnitFromLatLon(0, 60), UnitFromLatLon(47, 0.5))},
    };
}

TEST(ThreeElementMasks, AreTheMasksWithThreeOfTheSixBitsAscending) {
    std::vector<int> masks;
    for (int mask = 0; mask < 1 << ElementCount; ++mask)
        if (std::popcount(static_cast<unsigned>(mask)) == 3) masks.push_back(mask);
    // Comparing vectors checks the order as well as the contents: 20 masks, from 7 (the three
    // sides) up to 56 (the three angles).
    EXPECT_EQ(std::vector<int>(ThreeElementMasks.begin(), ThreeElementMasks.end()), masks);
}

TEST(CaseScript, EveryThreeElementMaskHasAPalindromeAroundOneSolver) {
    // The range runs past both ends of the six-bit masks, so a negative or too large mask must
    // give an empty script too, not only one with the wrong number of bits.
    for (int mask = -1; mask < 70; ++mask) {
        SCOPED_TRACE(mask);
        const std::string_view script = CaseScript(mask);
        if (std::find(ThreeElementMasks.begin(), ThreeElementMasks.end(), mask) ==
            ThreeElementMasks.end()) {
            EXPECT_TRUE(script.empty());
            continue;
        }
        ASSERT_FALSE(script.empty());
        // The steps ahead of the solver come again in reverse order behind it, which is how
        // exchanged or polar elements get back to their own places. In "pj5jp" the length is 5 and
        // the one digit, the solver, stands at index 2.
        EXPECT_EQ(std::string(script.rbegin(), script.rend()), std::string(script));
        EXPECT_EQ(script.find_first_of("135"), script.size() / 2);
        EXPECT_EQ(script.find_first_of("135"), script.find_last_of("135"));
    }
}

TEST(RunScript, EmptyOrUnknownLettersChangeNothing) {
    TElementTable t{};
    // Four different numbers, so that an exchange of places or of Value and Alt would show.
    t[0] = {1, 2};
    t[5] = {3, 4};
    const TElementTable before = t;
    // CaseScript gives this empty script for a mask it doesn't serve, so Solved alone is no proof
    // that anything was computed.
    EXPECT_EQ(RunScript("", t), Solved);
    EXPECT_EQ(RunScript("xyz", t), Solved);
    for (int k = 0; k < ElementCount; ++k) {
        EXPECT_EQ(t[k].Value, before[k].Value);
        EXPECT_EQ(t[k].Alt, before[k].Alt);
    }
}

// Every reference triangle through every script: the three sought elements
// come out as the triangle (as one of the two solutions in the ambiguous
// masks) and the three given ones come back to their places.
TEST(RunScript, ReferenceTrianglesThroughEveryMask) {
    for (const TReference& ref : References()) {
        for (int mask : ThreeElementMasks) {
            SCOPED_TRACE(ref.Name + " mask " + std::to_string(mask));
            TElementTable t{};
            for (int k = 0; k < ElementCount; ++k)
                if (mask & (1 << k)) t[k].Value = ref.Elements[k];
            ASSERT_EQ(RunScript(CaseScript(mask), t), Solved);

            // One flag for each whole solution: the three sought elements must match together in
            // Value or together in Alt. A mixture of the two columns is not a triangle and fails.
            bool valueMatches = true, altMatches = true;
            for (int k = 0; k < ElementCount; ++k) {
                if (mask & (1 << k)) {
                    // Two polar passages round 180 − x twice.
                    EXPECT_NEAR(t[k].Value, ref.Elements[k], 1.5e-14 * 180) << "given " << k;
                    continue;
                }
                valueMatches = valueMatches && std::fabs(t[k].Value - ref.Elements[k]) < 1e-9;
                altMatches = altMatches && std::fabs(t[k].Alt - ref.Elements[k]) < 1e-9;
            }
            EXPECT_TRUE(valueMatches || altMatches)
                << "sought " << t[0].Value << " " << t[1].Value << " " << t[2].Value << " "
                << t[3].Value << " " << t[4].Value << " " << t[5].Value;
        }
    }
}

// Solve, feed the computed elements back under another mask, and recover the
// elements given first.
TEST(RunScript, SolvedTriangleRoundTripsThroughTheOtherMasks) {
    const TReference ref = References()[0];
    TElementTable solved{};
    for (int k = 0; k < SideCount; ++k)
        solved[k].Value = ref.Elements[k];
    // Mask 7 gives the three sides. Afterwards Value holds six elements, the givens still in
    // place, from which the loop below can pick any three.
    ASSERT_EQ(RunScript(CaseScript(7), solved), Solved);
    for (int mask : ThreeElementMasks) {
        SCOPED_TRACE(mask);
        TElementTable t{};
        for (int k = 0; k < ElementCount; ++k)
            if (mask & (1 << k)) t[k].Value = solved[k].Value;
        ASSERT_EQ(RunScript(CaseScript(mask), t), Solved);
        for (int k = 0; k < SideCount; ++k) {
            // Only sought sides are compared, each against either column. Mask 56 checks three of
            // them, while mask 7 has none and tests just the return code.
            if (mask & (1 << k)) continue;
            EXPECT_TRUE(std::fabs(t[k].Value - ref.Elements[k]) < 1e-9 ||
                        std::fabs(t[k].Alt - ref.Elements[k]) < 1e-9)
                << "side " << k;
        }
    }
}

struct TScriptCase {
    std::string Name;
    int Mask;
    std::array<double, ElementCount> Given; // 0 for sought elements
    // What RunScript must return; for a code other than Solved, Expected is not read.
    int Code;
    std::array<double, ElementCount> Expected; // sought elements, to 1e-6
};

TEST(RunScript, CasesThroughThePolarTriangle) {
    // The polar triangle has sides 180 − angle. Angles 50, 50, 50 give 130 three times, a sum of
    // 390 and so over 360; angles 30, 80, 140 give 150, 100, 40, where 150 exceeds 100 + 40. Masks
    // 49 and 42 hold one triangle with its first two vertices exchanged, so 50.091207 moves from
    // place 1 to 0 and 34.367899 from 3 to 4.
    const std::vector<TScriptCase> cases = {
        {"AnglesWhosePolarSidesExceedATurn", 56, {0, 0, 0, 50, 50, 50}, HalfPerimeterTooLong, {}},
        {"AnglesWhosePolarSidesCannotClose", 56, {0, 0, 0, 30, 80, 140}, SideTooLong, {}},
        {"ThreeAngles",
         56,
         {0, 0, 0, 80, 70, 90},
         Solved,
         {79.350963, 69.677963, 86.320356, 0, 0, 0}},
        {"SideAndTwoAdjacentAngles",
         49,
         {30, 0, 0, 0, 60, 100},
         Solved,
         {0, 50.091207, 60.724220, 34.367899, 0, 0}},
        {"SameTriangleRelabelled",
         42,
         {0, 30, 0, 60, 0, 100},
         Solved,
         {50.091207, 0, 60.724220, 0, 34.367899, 0}},
        {"SideBetweenTwoAngles",
         28,
         {0, 0, 100, 50, 60, 0},
         Solved,
         {56.987076, 71.440112, 0, 0, 0, 115.886793}},
    };
    for (const TScriptCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TElementTable t{};
        for (int k = 0; k < ElementCount; ++k)
            t[k].Value = c.Given[k];
        const TElementTable before = t;
        ASSERT_EQ(RunScript(CaseScript(c.Mask), t), c.Code);
        for (int k = 0; k < ElementCount; ++k) {
            if (c.Code != Solved) {
                // The transforms after the solver bring the table back.
                EXPECT_NEAR(t[k].Value, before[k].Value, 1e-12) << k;
            } else if (!(c.Mask & (1 << k))) {
                EXPECT_NEAR(t[k].Value, c.Expected[k], 1e-6) << k;
                // These givens fix a single triangle, which must stand in both columns.
                EXPECT_EQ(t[k].Value, t[k].Alt) << k;
            }
        }
    }
}

// Guards against a fault half-way through a script leaving the givens
// exchanged or replaced by their polar images: every script, a NaN at each
// given place (each solver's first conversion to radians faults on it).
TEST(RunScript, AFaultLeavesTheTableExactlyAsItWas) {
    for (int mask : ThreeElementMasks) {
        for (int nan = 0; nan < ElementCount; ++nan) {
            if (!(mask & (1 << nan))) continue;
            SCOPED_TRACE("mask " + std::to_string(mask) + " NaN at " + std::to_string(nan));
            TElementTable t{};
            // Givens are 40 to 90 by place and each Alt differs, so elements left in the wrong
            // place can't go unnoticed.
            for (int k = 0; k < ElementCount; ++k)
                t[k] = {mask & (1 << k) ? 40.0 + 10 * k : 0.0, 1.5 + k};
            t[nan].Value = NAN;
            const TElementTable before = t;
            try {
                RunScript(CaseScript(mask), t);
                ADD_FAILURE() << "no fault";
            } catch (const ArithmeticFault& fault) {
                EXPECT_EQ(fault.Kind(), FaultKind::InvalidOperation);
            }
            // Compared as bytes because the NaN is unequal to itself, so == would fail even on an
            // untouched table.
            EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
        }
    }
}

TEST(RunScript, UndeterminedElementsKeepTheirMarkersThroughThePolarTriangle) {
    TElementTable t{};
    // With a = b = 90 the vertex C is the pole of side c, so A = B = 90 and c = C may take any
    // size: B is found, c and C get the marker.
    t[0].Value = t[1].Value = t[3].Value = 90;
    ASSERT_EQ(RunScript(CaseScript(11), t), Solved);
    EXPECT_EQ(t[2].Value, IndeterminateMarker);
    EXPECT_EQ(t[4].Value, 90);
    EXPECT_EQ(t[5].Value, IndeterminateMarker);

    // a = A = C = 90 reaches the same branch through "pj5jp": b and B come
    // back as the polar image of the marker.
    t = {};
    t[0].Value = t[3].Value = t[5].Value = 90;
    ASSERT_EQ(RunScript(CaseScript(41), t), Solved);
    // The marker passes through 180 − x like an ordinary value, 180 − 270 = −90, so code that
    // reads the table must know both forms.
    EXPECT_EQ(t[1].Value, -90);
    EXPECT_EQ(t[4].Value, -90);
    EXPECT_EQ(t[2].Value, 90);
}

} // namespace
} // namespace kelmar
