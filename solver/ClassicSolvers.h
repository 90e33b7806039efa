// The base solvers in their classical form (internal to the solver): the
// cosine rule through arc cosines and the tan(c/2) quadratic of the
// ambiguous case, on radians rounded to doubles, products and quotients in
// x86-64 80-bit long double, every arc cosine and stored radian value
// rounded to a double. On ordinary triangles these give every printed digit,
// and their digits are the ones people have relied on; RunScript keeps them
// there and nowhere else (Scripts.cpp).
//
// Each records its branch and intermediate values in the trace, and marks it
// distrusted where its own tests are not exact: a right-angle test passed by
// a value that is not 90°, or sides so nearly supplementary that the roots
// carry 1 / (cos a + cos b).
//
// Throws ArithmeticFault: InvalidOperation for an arc cosine argument beyond
// ±1 or a non-finite argument; DivisionByZero for a computed side of 0° or
// 180° divided by.
#pragma once

#include "solver/ElementTable.h"
#include "solver/Trace.h"

namespace kelmar::classic {

int Solve1(TElementTable& t, TSolverTrace& trace);
int Solve3(TElementTable& t, TSolverTrace& trace);
int Solve5(TElementTable& t, TSolverTrace& trace);

} // namespace kelmar::classic
