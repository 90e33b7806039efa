// The view a figure opens with (its home view), as a rotation of the frame
// the vertices were placed in:
//   face on: toward the viewer the mean of the vertices (a point inside the
//     triangle, since they run counterclockwise), or failing that the centre
//     of the least cap holding the sides, when every vertex is then in front
//     and at most a quarter of the sides' length lies beyond FaceOnReach of
//     the middle of the view, near the rim where the projection crushes it
//     (a long thin triangle is seen whole, its ends near the rim);
//   oblique, for a triangle too large for that (sides of nearly a half turn,
//     angles near 180°): the direction, among six hundred spread over the
//     sphere and refined, that best shows the vertices as a triangle spread
//     in the plane, the most of them and of the sides in front, the sides
//     away from the rim and the whole not seen edge on; some part is then
//     behind the sphere, drawn as such;
// then turned about the line of sight so that the side `level` (or, when it
// is −1, the longest side as drawn) of the first triangle is horizontal,
// the opposite vertex above it.
#pragma once

#include "figure/Vector.h"

#include <array>
#include <vector>

namespace kelmar::figure {

inline constexpr double FaceOnReach = 72; // degrees

// triangles: the vertices of each triangle (one or two), A B C
// counterclockwise seen from outside. Points of the sides are taken along
// the minor arcs between the vertices.
TMat3 HomeRotation(const std::vector<std::array<TVec3, 3>>& triangles, int level);

// Points along the sides of the triangles, vertices included: their outline.
std::vector<TVec3> OutlinePoints(const std::vector<std::array<TVec3, 3>>& triangles, int perSide);

} // namespace kelmar::figure
