// The shapes of a scene, from the unit sphere seen in the view frame (viewer
// on +z, x right, y up) to the picture's pixels (y down): the projection,
// great-circle arcs split where they pass behind the sphere, the part of a
// triangle in front of it, hatching, the marks of the angles, and the
// clipping that keeps a magnified figure's coordinates within reach.
#pragma once

#include "figure/Geometry2d.h"
#include "figure/Vector.h"

#include <array>
#include <vector>

namespace kelmar::figure {

// The orthographic projection onto the picture: the sphere's centre at
// Centre, its radius Radius pixels.
struct TProjection {
    TPoint Centre;
    double Radius = 1;
    TPoint operator()(const TVec3& v) const {
        return {Centre.X + Radius * v[0], Centre.Y - Radius * v[1]};
    }
};

// A polyline of the sphere cut into runs in front (z ≥ 0) and behind, the
// cut points on the rim; each run's points projected.
struct TRuns3 {
    std::vector<TPolyline> Front, Behind;
};
TRuns3 SplitRuns(const std::vector<TVec3>& points, const TProjection& project);

// The outline of the triangle A, B, C: perSide points along each side,
// from A round the triangle counterclockwise seen from outside (through B
// when A, B, C turn that way, through C for a mirrored triangle).
std::vector<TVec3> TriangleLoop(const std::array<TVec3, 3>& v, int perSide);
// The part of the triangle in front of the sphere, from its loop (A, B, C
// counterclockwise seen from outside), as one closed polygon: its sides'
// front runs joined along the rim, where the inside lies; empty when all of
// it is behind.
TPolyline FrontRegion(const std::vector<TVec3>& loop, const TProjection& project);

// The polylines' parts inside the box, split where they leave it.
std::vector<TPolyline> ClipToBox(const std::vector<TPolyline>& lines, const TBox& box);
// A closed polygon cut to the box (Sutherland–Hodgman); empty when outside.
TPolyline ClipPolygon(const TPolyline& polygon, const TBox& box);

// Parallel lines at 45° spacing apart, over the polygon's bounding box (the
// painters clip them to the polygon).
std::vector<TPolyline> Hatching(const TPolyline& polygon, double spacing);
// Whether p lies inside the closed polygon by the even-odd rule, the rule
// the painters fill and clip by.
bool InsidePolygon(const TPolyline& polygon, const TPoint& p);
// The parts of the lines outside the closed polygon (even-odd rule): each
// segment cut where it crosses an edge, a piece kept when its middle lies
// outside.
std::vector<TPolyline> OutsidePolygon(const std::vector<TPolyline>& lines,
                                      const TPolyline& polygon);

// The point at distance `along` on the polyline from its start (its end when
// shorter), and its length.
TPoint PointAlong(const TPolyline& line, double along);
double LengthOf(const TPolyline& line);

// The mark of the angle at p between the directions u and w (unit vectors
// of the picture): an arc of radius r round the side of `inside` (the
// triangle's), or, for a right angle, the corner of a parallelogram.
TPolyline AngleMark(const TPoint& p, const TPoint& u, const TPoint& w, const TPoint& inside,
                    double r, bool right);

} // namespace kelmar::figure
