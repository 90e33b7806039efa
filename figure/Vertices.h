// The vertices of a solved triangle as unit vectors, in the frame the figure
// is viewed in: the viewer looks from +z, x to the right, y up (orthographic
// projection: a point v is drawn at (v[0], v[1]) and is in front when v[2] > 0).
//
// Placement: the vertex of a given angle next to a given side is put first,
// that side laid off from it, and the third vertex found from the angle
// there and the other side through it (two sides and the included angle).
// In the ambiguous case both solutions share that side and that angle, so
// the two triangles share two vertices and differ by the third, on the same
// great circle. The whole figure is then turned to its home view
// (figure/HomeView.h); A, B, C run counterclockwise as seen from outside the
// sphere.
#pragma once

#include "figure/CaseSolutions.h"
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
    // The side whose great circle carries the vertex that differs between
    // the two solutions (drawn level in the home view); −1 with one.
    int BaseSide = -1;
    // The scale of the home view: the sphere's radius in units of the
    // drawing, above 1 for a triangle too small for the sphere, magnified so
    // that its widest point from the middle of the view is MagnifiedExtent,
    // however small it is.
    double Zoom = 1;
};

// A triangle reaching less than SmallExtent from the middle of the view (in
// radii of the sphere) is magnified.
inline constexpr double SmallExtent = 0.3, MagnifiedExtent = 0.62;

TFigure BuildFigure(const TSolvedCase& c);

// The figure of solution s (0 or 1) alone, as its only triangle.
TFigure OnlySolution(const TFigure& f, int s);

// The vertex facing side k, and the two vertices side k joins.
inline constexpr int VertexOfAngle(int k) noexcept {
    return k - SideCount;
}

} // namespace kelmar::figure
