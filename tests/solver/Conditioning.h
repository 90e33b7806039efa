// Whether a typed problem is sound, and whether an answer to an
// ill-conditioned one is acceptable.
//
// Sound: moving each given value by 3e-16 of itself (a unit or two in its
// last binary digit, what typing it as a decimal already does), one at a time
// and in the eight sign corners, keeps the kind and the number of solutions
// and moves every computed element by less than 1e-11 of its value. A sound
// problem has one right answer to the digits the solver keeps.
//
// Otherwise the data do not fix the answer to those digits, and an answer is
// acceptable when a triangle within the inputs' last digits agrees with it:
// no solution when one of the moved problems has none, a relation when the
// givens set to 90 where they are within those digits of it leave an element
// open, a triangle when it fits (FitRatio).
#pragma once

#include "tests/solver/ExactTriangle.h"

namespace kelmar::test {

// The relative move of a given value that stands for its last digits.
inline constexpr double LastDigits = 3e-16;
// The relative move of a computed element below which a problem is sound.
inline constexpr double SoundMovement = 1e-11;

struct TJudgement {
    TExactAnswer Exact;
    bool Sound = false;
    // Over the problem and its moved copies: one had no solution; the
    // numbers of solutions met (index 0, 1, 2).
    bool NoSolutionNearby = false;
    std::array<bool, 3> CountNearby{};
    // The givens within FitUnits·LastDigits of 90 set to 90 leave an element
    // open (a = b = A = 90 and its relabelled and polar forms).
    bool UndeterminedNearby = false;
    // The largest relative move of a computed element among the moved copies
    // with the same number of solutions (0 when there is none to compare).
    double Movement = 0;
};

TJudgement Judge(int mask, const TSix& given);

// How many units of LastDigits the answer may be off and still fit: each
// element carries its rounding to a double in degrees and in radians (a unit
// each) and the long double steps before them (well under one), and a
// backward-stable formula adds a few; 16 leaves room for those and still
// refuses a wrong digit at 1e-14.
inline constexpr double FitUnits = 16;

// The backward error of a triangle (six elements in degrees, strictly between
// 0 and 180), as the largest over the three side and the three angle cosine
// rules of |residual| / (LastDigits · Σ |∂rule/∂x| · |x|), evaluated exactly
// from the doubles: a triangle whose elements, each moved by r·LastDigits of
// itself, satisfy every rule has a ratio about r or less. It fits when the
// ratio is at most FitUnits. Infinite when an element is out of range.
double FitRatio(const TSix& triangle);

} // namespace kelmar::test
