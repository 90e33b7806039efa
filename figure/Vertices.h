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
// (figure/HomeView.h).
//
// Orientation: seen from outside the sphere, A, B, C run counterclockwise
// when the orientation is +1 (the built-in type, and a type's signed angles
// with SignMode +1) and clockwise when it is −1 (SignMode −1): a positive
// displayed angle of sign letter R turns counterclockwise, one of letter S
// clockwise, the angle at A from side AB to side AC, at B from BC to BA, at
// C from CA to CB. On a globe seen from above its north pole, with A the
// pole, counterclockwise is eastward.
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
    // member of the family, with the undetermined side and angle of 90°:
    // side Open and angle Open + 3, which the data leave open.
    int Free = -1;
    int Open = -1;
    TVec3 FreePole{};
    // +1: A, B, C counterclockwise seen from outside; −1: clockwise.
    int Orientation = 1;
    // The vertex that is the pole of the type's latitudes (0: A, when both
    // sides at A are typed as their complements, latitudes or
    // declinations), else −1: the equator choice then draws that pole's
    // equator and the meridians through the other two vertices.
    int Pole = -1;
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

// orientation: +1 or −1, as above; pole: TFigure's Pole (−1 for none), the
// vertex the home view puts above its opposite side.
TFigure BuildFigure(const TSolvedCase& c, int orientation = 1, int pole = -1);

// The vertex facing side k, and the two vertices side k joins.
inline constexpr int VertexOfAngle(int k) noexcept {
    return k - SideCount;
}

} // namespace kelmar::figure
