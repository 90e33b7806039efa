// The worked steps of one computation ("Détail du calcul"), in French, for a
// teacher or a student: the given elements; the transforms of the mask's
// solution script that bring them to a base case, in words (the exchange of
// a, A with b, B; the polar triangle, whose sides are the supplements of the
// angles); the base case with its formula as textbooks write it and its
// intermediate values; why there are two solutions, one or none; the
// transforms undone and the results.
//
// The base case is told from the solver's trace: the branch it took, the
// test that decided it and its intermediate values, never recomputed here.
#pragma once

#include "figure/CaseSolutions.h"

#include <array>
#include <string>

namespace kelmar::figure {

// names: the element names of the resolution type, in index order; a name
// that is not the element's letter is shown beside it.
std::string WorkedSteps(const TSolvedCase& c, const std::array<std::string, ElementCount>& names);

} // namespace kelmar::figure
