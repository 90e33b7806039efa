#include "angletext/AngleText.h"

#include "solver/ArithmeticFault.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace kelmar {
namespace {

struct TScaleCase {
    double X;
    int N;
    double Rounded;
};

TEST(ScaleRound, RoundsToTheNearestMultipleOfOneNthTiesToEven) {
    const TScaleCase cases[] = {
        {0.125, 100, 0.12}, // 12.5 ties down to the even 12
        {0.375, 100, 0.38}, // 37.5 ties up to the even 38
        {-0.125, 100, -0.12},
        {2.5, 1, 2},
        {3.5, 1, 4},
        {45.504166666666667, 100, 45.5},
        {1.005, 100, 1}, // the double 1.005 is a little below its decimal text
        {0.001, 100, 0},
        {-0.001, 100, 0}, // the integer 0 has no sign
        {1.0 / 3, 3, 1.0 / 3},
        {0.26, -4, 0.25},
        {9.2e18, 1, 9.2e18},
        {-0x1p63, 1, -0x1p63},
        // n = 0 leaves x unchanged, even where n·x would mean nothing.
        {0.123456, 0, 0.123456},
        {DBL_MAX, 0, DBL_MAX},
    };
    for (const TScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << " to 1/" << c.N);
        EXPECT_EQ(ScaleRound(c.X, c.N), c.Rounded);
    }
}

TEST(ScaleRound, AProductBeyondA64BitIntegerIsTheInvalidOperation) {
    const struct {
        double X;
        int N;
    } cases[] = {
        {0x1p63, 1},
        {1e17, 100},
        {-1e17, 100},
        {DBL_MAX, 100},
        {std::numeric_limits<double>::infinity(), 100},
        {std::numeric_limits<double>::quiet_NaN(), 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << " to 1/" << c.N);
        try {
            ScaleRound(c.X, c.N);
            ADD_FAILURE() << "no fault";
        } catch (const ArithmeticFault& e) {
            EXPECT_EQ(e.Kind(), FaultKind::InvalidOperation);
            EXPECT_STREQ(e.what(), "Opération en virgule flottante incorrecte");
        }
    }
}

} // namespace
} // namespace kelmar
