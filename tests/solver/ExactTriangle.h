// The exact answer to a typed problem, for the solver tests: the given
// doubles are taken as exact numbers and the triangle is solved in 256-bit
// binary floating point (MPFR through Boost.Multiprecision), so the answer,
// rounded to long double, is the exact one for every problem the tests
// generate (needles 1e-8 rad thin, sides down to 1e-12°, elements 1e-15° from
// 0 or 180).
//
// Decisions the answer turns on are made exactly on the inputs, not on
// rounded values: 180 − x, a + b = 180, a = b, x = 90 and the signs of
// cos a + cos b, cos a − cos b and cos A follow from comparisons of the given
// doubles; sin 90 = 1 and cos 90 = 0 exactly, and sin x, sin(180 − x) are one
// computation. Only the discriminant sin²a − sin²b·sin²A of the ambiguous case
// is a rounded quantity; below 2^-230 it is taken as zero, the exact double
// root (sin 30° = sin²45°).
//
// The formulas are the well-conditioned ones: three sides by the half-angle
// tangent, two sides and their angle by the triangle's vertices as unit
// vectors (arcs and dihedral angles by atan2), the ambiguous case by the
// cosine rule as a quadratic in tan(c/2) with its stable root pair, every
// other case brought to these by relabelling and the polar triangle, found
// here by search, not taken from the solver's scripts.
#pragma once

#include "solver/ElementTable.h"

#include <array>
#include <cstddef>

namespace kelmar::test {

using TSix = std::array<double, ElementCount>;
using TExactSix = std::array<long double, ElementCount>;

enum class TExactKind {
    Solved,       // Count triangles
    NoSolution,   // no triangle has these elements
    Undetermined, // one triangle up to the elements marked Open
};

struct TExactAnswer {
    TExactKind Kind = TExactKind::NoSolution;
    int Count = 0; // 0, 1 or 2 (1 when Undetermined)
    // Degrees, the given elements as given. With two, the first is the one
    // with the longer side c of the two-sides-and-opposite-angle case it
    // reduces to (the root 2·atan(R + Q) of the solver's tan(c/2) form).
    std::array<TExactSix, 2> Solution{};
    std::array<bool, ElementCount> Open{}; // left undetermined by the data
};

// The mask (bit k: element k given) of a table row of six that holds the
// marker `sought` in the places of the sought elements.
inline int MaskOf(const TSix& row, double sought) {
    int mask = 0;
    for (int k = 0; k < ElementCount; ++k)
        if (row[static_cast<std::size_t>(k)] != sought) mask |= 1 << k;
    return mask;
}

// The triangles whose elements of mask (bit k: element k given, exactly
// three bits) are given[k]; the other entries of given are not read. Given
// values must lie strictly between 0 and 180.
TExactAnswer ExactAnswer(int mask, const TSix& given);

} // namespace kelmar::test
