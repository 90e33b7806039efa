// Great-circle arcs as polylines of unit vectors, for drawing.
#pragma once

#include "figure/Vector.h"

#include <vector>

namespace kelmar::figure {

// Points of the minor arc from p to q, count + 1 of them, ends included:
// p rotated toward q through the angle between them, which stays accurate
// for arcs close to a half turn where the usual slerp divides by sin θ → 0.
std::vector<TVec3> ArcPoints(const TVec3& p, const TVec3& q, int count);
// Points of the great circle whose pole is the unit vector n, closed.
std::vector<TVec3> CirclePoints(const TVec3& n, int count);

} // namespace kelmar::figure
