// One typed problem through the solver's public interface (RunScript on the
// mask's script), judged against the exact oracle.
//
// A sound problem must get the exact number of solutions and every sought
// element within SoundAccuracy of the exact value, or SoundRelativeAccuracy
// of its size when it is below 1° (and never closer than a subnormal
// double's spacing). A problem the data leave undetermined (a = b = A = 90 and its
// forms) must get the relation on the open elements. An ill-conditioned
// problem must get an acceptable answer (Conditioning.h): no solution where a
// problem within its last digits has none, a relation where one within them
// is undetermined, or triangles that fit, as many as one within them has
// (or one for two that Accuracy cannot tell apart).
// An arithmetic fault fails wherever a triangle exists; where none does it
// is counted apart.
#pragma once

#include "tests/solver/Conditioning.h"

#include <array>
#include <string>
#include <string_view>

namespace kelmar::test {

// The bounds on a sound problem's answer, near what the solver is measured to
// do rather than at the 1e-9 it promises, so that a fault moving elements by
// less than the promise still shows. Measured with kelmar-hardcase-report
// --category all --count 750 --quiet: 2.3e-10° (ordinary triangles near the
// double root with nearly supplementary sides, smallangles), 1e-11° (right
// angles), 7e-12° elsewhere, and 9.6e-16 of itself below 1°.
inline constexpr double SoundAccuracy = 3e-10;         // degrees, elements of 1° and more
inline constexpr double SoundRelativeAccuracy = 1e-14; // of itself, elements below 1°

// What the solver gave, as the front ends show it.
struct TSolverAnswer {
    bool Fault = false;
    std::string FaultText;
    int Code = 0;  // the script's result
    int Count = 0; // solutions shown: 0 when Code is not 0, 2 when a sought Value ≠ Alt
    // Value and Alt of the sought elements, the givens as typed.
    std::array<TSix, 2> Solution{};
    // Shown as a relation to the opposite element: the sine of v × DegToRad
    // (long double) is not positive.
    std::array<std::array<bool, ElementCount>, 2> Relation{};
};

TSolverAnswer RunSolver(int mask, const TSix& given);

enum class TProblemClass { Sound, IllConditioned, Undetermined };

struct TCheck {
    TProblemClass Class = TProblemClass::Sound;
    bool Pass = false;
    bool FaultWithoutTriangle = false; // a fault where the exact answer is no triangle
    std::string Why;                   // empty when it passes
    // Sound and undetermined problems with a triangle: the largest error of a
    // sought element in degrees among those of 1° and more, and relative
    // among the smaller ones.
    double AbsError = 0, RelError = 0;
    // Ill-conditioned problems answered by triangles: their worst FitRatio
    // (they fit at 1 or less).
    double Fit = 0;
    TJudgement Judgement;
    TSolverAnswer Solver;
};

TCheck CheckProblem(int mask, const TSix& given);

// One line: the mask, the givens (%.17g, as kelmar-solve input), the class,
// the exact answer and the solver's, and what failed.
std::string DescribeCheck(int mask, const TSix& given, const TCheck& check);

// Counts and worst errors over many checks, indexed by TProblemClass.
struct TTally {
    int Problems = 0;
    std::array<int, 3> Count{}, Failed{};
    int FaultsOnTriangle = 0, FaultsWithoutTriangle = 0;
    double WorstAbs = 0, WorstRel = 0, WorstFit = 0;

    void Add(const TCheck& check);
    int Failures() const { return Failed[0] + Failed[1] + Failed[2]; }
    // One line: name, counts, failures and worst errors.
    std::string Line(std::string_view name) const;
};

// "a b C" for mask 35.
std::string MaskLetters(int mask);

} // namespace kelmar::test
