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
// open, triangles when they fit (FitRatio), as many as a problem within
// those digits has (two that Accuracy cannot tell apart count as one).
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
    // open (a = b = A = 90 and its relabelled and polar forms); Snapped is
    // that problem's answer.
    bool UndeterminedNearby = false;
    TExactAnswer Snapped;
    // The largest relative move of a computed element among the moved copies
    // with the same number of solutions (0 when there is none to compare).
    double Movement = 0;
};

TJudgement Judge(int mask, const TSix& given);

// The accuracy asked of a computed element: 1e-9°, or 1e-9 of itself below 1°.
inline constexpr double Accuracy = 1e-9;

// How many units of LastDigits a given value may move: each element carries
// its rounding to a double in degrees and in radians (a unit each) and the
// long double steps before them (well under one), and a backward-stable
// formula adds a few; 16 leaves room for those and still refuses a given
// value that the solver read 1e-14 off.
inline constexpr double FitUnits = 16;

// Whether an answer (six elements in degrees, the givens as typed) fits its
// problem: some triangle has its given elements within FitUnits·LastDigits of
// the typed values and its sought ones within Accuracy of the answer (or
// FitUnits·LastDigits, when that is more). Linearised: each of the three
// side and three angle cosine rules, evaluated exactly from the doubles, has
// |residual| ≤ Σ |∂rule/∂x|·δx over the six elements. Returns the largest
// |residual| / bound: the answer fits at 1 or less. Infinite when an element
// is not strictly between 0 and 180.
//
// The sought elements get the accuracy asked of a sound answer, not only
// their last digits: the polar triangle taken in doubles moves an element by
// up to 1.4e-14° (0.1 comes back as 0.09999999999999432), which no backward
// error of a few units covers below 1°, and an answer that good for a sound
// problem must not fail for an ill-conditioned one.
double FitRatio(int mask, const TSix& triangle);

} // namespace kelmar::test
