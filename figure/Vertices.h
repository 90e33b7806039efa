// The vertices of a solved triangle as unit vectors, in the frame the figure
// is viewed in: the viewer looks from +z, x to the right, y up (orthographic
// projection: a point v is drawn at (v[0], v[1]) and is in front when v[2] > 0).
//
// Placement: the vertex of a given angle next to a given side is put first,
// that side laid off from it, and the third vertex found from the angle
// there and the other side through it (two sides and the included angle).
// In the ambiguous case both solutions share that side and that angle, so
// the two triangles share two vertices and differ by the third, on the same
// great circle. The whole figure is then turned so that the mean of its
// vertices faces the viewer and C (of the first triangle) is at the top;
// A, B, C run counterclockwise as seen from outside the sphere.
#pragma once

#include "figure/SolvedCase.h"
#include "figure/Vector.h"

#include <array>
#include <string>

namespace kelmar::figure {

struct TTriangle {
    std::array<TVec3, 3> Vertex{}; // A, B, C
    TSolution Elements{};          // a b c A B C of this solution, degrees
};

struct TFigure {
    std::string Message; // empty when there is a triangle to draw; else why not
    int Count = 0;       // triangles: 0, 1, or 2 in the ambiguous case
    std::array<TTriangle, 2> Triangle{};
    // The undetermined case: vertex Free (0 A, 1 B, 2 C) may lie anywhere on
    // the great circle whose pole is FreePole. Triangle[0] then shows one
    // member of the family, with the undetermined side and angle of 90°.
    int Free = -1;
    TVec3 FreePole{};
    // The scale of the home view: the sphere's radius in units of the
    // drawing, above 1 for a small triangle so that it fills the middle of
    // the drawing (up to MaxZoom).
    double Zoom = 1;
};

inline constexpr double MaxZoom = 200;

TFigure BuildFigure(const TSolvedCase& c);

// The figure of solution s (0 or 1) alone, as its only triangle.
TFigure OnlySolution(const TFigure& f, int s);

// The vertex facing side k, and the two vertices side k joins.
inline constexpr int VertexOfAngle(int k) noexcept {
    return k - SideCount;
}

} // namespace kelmar::figure
