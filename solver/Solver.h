// The spherical triangle solver: element table, transforms, base solvers and
// solution scripts. Holds no state: every call works on the table it is given.
//
// Accuracy. The answer is that of the typed values themselves (the doubles
// the entry rule stored, in degrees), not of their radians rounded to
// doubles:
//   - Sound problems, those whose answer moves by less than 1e-11 of each
//     value when every given value moves by a few units in its last digit
//     (3e-16 of itself): the right number of solutions, and every computed
//     element within 1e-9° of the exact value, or within 1e-9 of itself below
//     1°. Measured: within 2.3e-10° (ambiguous case near its double root,
//     with nearly supplementary sides), 1e-11° (right angles and quadrants,
//     90° ± 1e-12), 7e-12° (needles, thin and nearly supplementary
//     triangles, givens a few units in the last place apart), 1.2e-13°
//     (tiny, huge and subnormal ones), and 1e-15 of itself for an element
//     below 1°. Through the polar triangle (two given angles) the same: the
//     ambiguous case goes to the exact formulas wherever 180° − x rounded to
//     a double could decide its count or move its roots (Scripts.cpp).
//   - Subnormal values (below 2.2e-308) are solved as the others; an element
//     that no double can hold (below half the smallest subnormal, 2.5e-324°)
//     rounds to 0 and is shown as a relation to its opposite element, the
//     way an undetermined one is.
//   - Ill-conditioned problems: a triangle whose given elements lie within
//     a few units of the last digit of the typed ones (by the cosine rules'
//     backward error), "no solution" where no such triangle exists, a
//     relation where the data leave an element open. Never an arithmetic
//     fault for finite values: an arc cosine beyond ±1 by rounding is not
//     taken (the exact formulas have none).
//   - Undetermined: a = b = A = 90° exactly and its relabelled and polar
//     forms (c = C open, B = 90°); 90 is 90, a value 1e-14 off is not.
//   - Ordinary triangles (every element between 1° and 179°) print the
//     digits they always printed: the classical formulas run first, and
//     their result is kept wherever it can be trusted (Scripts.cpp).
// How it is measured: tests/solver compares RunScript with a 256-bit MPFR
// oracle on 150 000 generated hard problems of every mask (needles, thin,
// tiny, huge, right angles, supplementary sides, the ambiguous boundary,
// near-equal givens, small angles near the double root, subnormal sides),
// and tests/golden holds kelmar-solve's output on 100 000 ordinary problems,
// where a changed digit is accepted only closer to the exact value.
//
// Faults (ArithmeticFault) remain for non-finite values only, which no
// entry produces.
#pragma once

#include "solver/ArithmeticFault.h"
#include "solver/BaseSolvers.h"
#include "solver/ElementTable.h"
#include "solver/Scripts.h"
#include "solver/Trace.h"
