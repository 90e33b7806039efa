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
#include "problem/Problem.h"

#include <array>
#include <string>

namespace kelmar::figure {

// p: the problem as the computation left it, whose element names and rules
// (complements, signs) the fields were written in. Each given is written as
// typed, then as the triangle's element it becomes ("φA = 40.71° donne
// b = 90° − φA = 49.29°"); at the end each sought element the type renames
// or rules is written from the triangle's value to what its field shows
// ("C = 53.71° donne Rf = −(180° − 53.71°) = −126.29°").
std::string WorkedSteps(const TSolvedCase& c, const TProblem& p);

} // namespace kelmar::figure
