// The path one solution script actually took: which base case, which
// arithmetic, which branch and which test decided it, with the intermediate
// values the worked steps show. Filled by RunScript when asked; nothing in it
// is recomputed by its readers.
#pragma once

#include "solver/ElementTable.h"

#include <array>
#include <string_view>

namespace kelmar {

// Which formulas produced the result.
enum class TArithmetic {
    // The classical textbook formulas (cosine rule through arc cosines, the
    // tan(c/2) quadratic) on radians rounded to doubles: kept wherever they
    // give every printed digit, so ordinary triangles print what they always
    // printed.
    Classic,
    // Well-conditioned forms on exact degree arithmetic (half-angle formula,
    // haversines, the four-part formula, the sine rule with a signed cos B),
    // supplements 180° − x kept exact through the polar triangle.
    Exact,
};

// Why the classical formulas were not kept (Distrust::None when they were).
enum class TDistrust {
    None,
    // An element of the result is within 1° of 0° or 180°, where an arc
    // cosine or the rounding of 180° − x loses digits.
    NearFlat,
    // A given element lies within the right-angle tolerance of 90° without
    // being 90°, and the classical branch would treat it as right.
    NearRight,
    // The sides of the ambiguous case are nearly supplementary: the tan(c/2)
    // roots carry 1 / (cos a + cos b).
    NearSupplementary,
    // The two roots of the ambiguous case are so close that the classical
    // discriminant, a difference of squares, cannot tell them apart.
    NearDoubleRoot,
    // The rounding of the given values to the radians the classical formulas
    // take (after 180° − x rounded to a double, through the polar triangle)
    // could decide the count of solutions, or move the roots of the
    // ambiguous case by more than a unit of their last printed digit.
    InputRounding,
    // The classical formulas found no solution, or a relation: the exact
    // tests decide instead.
    NoSolution,
    // The classical formulas met an arc cosine beyond ±1 or a zero divisor.
    Fault,
    // Boundaries taken as limits: a given value is 0° or 180°, or the
    // triangle is flat, and the exact forms give the limit.
    Limit,
    // The data leave a side and its angle undetermined: a + b = 180° in the
    // ambiguous case (both quadrants), where the tan(c/2) quadratic loses its
    // square term and, with A right, every c solves it. The exact forms say
    // so in the stored markers.
    Undetermined,
};

enum class TBranch {
    None,
    // Three sides (letter "1").
    ThreeSides,
    HalfPerimeterTooLong, // the sides add up to 360° or more
    SideTooLong,          // one side is at least the sum of the other two
    // Two sides and the included angle (letter "3").
    Included,
    // Two sides and the angle opposite the first (letter "5"). Each value
    // names the one test that chose it; where the classical and the exact
    // solvers decide by different tests, their values differ too.
    BothQuadrantsUndetermined, // a = b = A = 90°: c and C not fixed, B = 90°
    BothQuadrantsNoSolution,   // a = b = 90°, A ≠ 90°
    RightAngle,                // classical: A = 90°, Napier's rule cos a = cos b · cos c
    RightAngleNoSolution,      // classical: A = 90° and |cos a| ≥ |cos b|
    NoPositiveRoot,            // classical: cos a · cos A < 0 and sin a ≤ sin b
    NegativeDiscriminant,  // sin a < sin b · sin A (exact: D = sin²a − sin²b · sin²A < 0)
    Supplementary,         // classical: a + b = 180°, tan(c/2) = 1 / (tan a · cos A)
    SupplementaryNegative, // classical: the same, with a negative root
    OtherRootNegative,     // classical: sin a ≥ sin b, the root R − Q is negative
    TwoRoots,              // classical: sin a < sin b, both roots R ± Q positive
    NoRootInRange,         // exact: neither sign of cos B gives a side c inside 0° to 180°
    DoubleRoot,            // exact: D = 0, the two signs give the same root (B = 90°)
    OtherRootZeroSide,     // exact: a = b, the other root is c = 0°
    OtherRootHalfTurn,     // exact: a + b = 180°, the other root is c = 180°
    OtherRootOutside,      // exact: the other sign gives a side c beyond 0° to 180°
    TwoRootsInRange,       // exact: both signs give a side c inside 0° to 180°
};

// One transform of the reduction (the letters before the base solver), and
// where it left the table.
struct TTraceStep {
    char Letter = 0; // 'i', 'j' or 'p'
    int Given = 0;   // where the given elements now stand: bit k for place k
    std::array<double, ElementCount> Values{}; // the Value fields after it, degrees
};

// The longest reduction of the script table ("piji" before "5").
inline constexpr int MaxReduction = 4;

struct TSolverTrace {
    std::string_view Script; // the letters run
    // The reduction's transforms in order, each with the table after it;
    // the last one's values are BaseInput's. (A script of one's own with a
    // longer reduction than the table's keeps its first MaxReduction.)
    TTraceStep Reduction[MaxReduction]{};
    int ReductionCount = 0;
    char Solver = 0;            // '1', '3', '5', or 0 when the script holds none
    TElementTable BaseInput{};  // the table as the base solver received it (Value fields)
    TElementTable BaseOutput{}; // and as it left it (Value and Alt), when it solved
    TArithmetic Arithmetic = TArithmetic::Classic;
    TDistrust Distrust = TDistrust::None; // why Exact replaced Classic
    TBranch Branch = TBranch::None;
    int Code = 0; // the script's result code

    // Intermediate values of the branch taken (0 when it has none).
    long double HalfPerimeter = 0; // three sides: s = (a + b + c) / 2, degrees
    // Classical arithmetic: the arc cosine arguments of the computed elements
    // in index order of the base case (three sides: cos A, cos B, cos C;
    // included angle: cos c, cos A, cos B; ambiguous, right angle: cos c,
    // cos B, cos C).
    long double Cosine[3] = {0, 0, 0};
    long double Discriminant = 0; // ambiguous: sin²a − sin²b · sin²A
    long double RootR = 0;        // classical ambiguous: R = sin b · cos A / (cos a + cos b)
    long double RootQ = 0;        // classical ambiguous: Q = √discriminant / |cos a + cos b|
    long double SinB = 0;         // exact ambiguous: sin B = sin b · sin A / sin a
    // Classical ambiguous: the sines and cosines of a, b and A as its
    // formulas took them, read again where the rounding of the givens is
    // weighed against the roots' sensitivity.
    long double AmbiguousSin[3] = {0, 0, 0};
    long double AmbiguousCos[3] = {0, 0, 0};
};

} // namespace kelmar
