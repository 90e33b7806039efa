#include "figure/HomeView.h"

#include "figure/Arcs.h"
#include "figure/SceneShapes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kelmar::figure {

namespace {

constexpr int OutlineSteps = 24;
constexpr int Directions = 600;
// Below this height over the rim (its sine) a point of the outline counts as
// crushed against the rim in the oblique view's score, and a vertex as not
// well in front.
constexpr double RimBand = 0.35, FrontEnough = 0.3;
// Face on: the least height of a vertex over the rim (its sine, about 3°),
// and the share of the sides' length that may lie past FaceOnReach.
constexpr double FrontMargin = 0.05, RimShare = 0.25;

std::size_t At(int k) {
    return static_cast<std::size_t>(k);
}

// Whether the view from d shows the triangles face on: every vertex in
// front, and no more than RimShare of their sides' length beyond FaceOnReach
// from the middle of the view, where the projection crushes them.
bool FaceOnShows(const std::vector<std::array<TVec3, 3>>& triangles, const TVec3& d) {
    const double limit = std::cos(FaceOnReach * Pi / 180);
    double crushed = 0, length = 0;
    for (const auto& t : triangles)
        for (int k = 0; k < 3; ++k) {
            if (Dot(d, t[At(k)]) < FrontMargin) return false;
            const TVec3& p = t[At(k)];
            const TVec3& q = t[At((k + 1) % 3)];
            const double side = Angle(p, q);
            const std::vector<TVec3> arc = ArcPoints(p, q, OutlineSteps);
            int beyond = 0;
            for (const TVec3& a : arc)
                beyond += Dot(d, a) < limit ? 1 : 0;
            crushed += side * beyond / static_cast<double>(arc.size());
            length += side;
        }
    return crushed <= RimShare * length;
}

// The centre of (nearly) the least cap holding the points: from a start,
// steps toward the farthest point, each shorter (Bădoiu and Clarkson).
TVec3 CapCentre(const std::vector<TVec3>& points, TVec3 c) {
    for (int i = 0; i < 400; ++i) {
        const TVec3* far = &points.front();
        for (const TVec3& p : points)
            if (Dot(c, p) < Dot(c, *far)) far = &p;
        const TVec3 next = Unit(Sum(c, Scaled(Sum(*far, Scaled(c, -1)), 1.0 / (i + 2))));
        if (Norm(next) < 0.5) break;
        c = next;
    }
    return c;
}

// Two unit vectors spanning the plane of the drawing seen from d.
void PlaneOf(const TVec3& d, TVec3& e1, TVec3& e2) {
    const TVec3 axis = std::fabs(d[0]) < 0.9 ? TVec3{1, 0, 0} : TVec3{0, 1, 0};
    e1 = Unit(Cross(axis, d));
    e2 = Cross(d, e1);
}

// How well direction d shows the triangles (the oblique view's score): the
// part of the first triangle's inside in front, its vertices in front, the
// triangle they make as drawn, the outline in front and away from the rim.
double ObliqueScore(const std::vector<std::array<TVec3, 3>>& triangles,
                    const std::vector<TVec3>& outline, const std::vector<TVec3>& loop,
                    const TVec3& d) {
    TVec3 e1, e2;
    PlaneOf(d, e1, e2);
    auto seen = [&](const TVec3& p) { return TVec3{Dot(p, e1), Dot(p, e2), Dot(p, d)}; };
    const std::array<TVec3, 3>& t = triangles.front();
    std::array<TVec3, 3> seenFrom{};
    for (int k = 0; k < 3; ++k)
        seenFrom[At(k)] = seen(t[At(k)]);
    std::vector<TVec3> loopSeen;
    loopSeen.reserve(loop.size());
    for (const TVec3& p : loop)
        loopSeen.push_back(seen(p));
    // The area of the inside in front, over the disc's.
    const TPolyline region = FrontRegion(loopSeen, TProjection{{0, 0}, 1});
    double area = 0;
    for (std::size_t i = 0; i < region.size(); ++i) {
        const TPoint& p = region[i];
        const TPoint& q = region[(i + 1) % region.size()];
        area += p.X * q.Y - q.X * p.Y;
    }
    area = std::fabs(area) / 2 / Pi;
    int rim = 0, front = 0;
    for (const TVec3& p : outline) {
        const double z = Dot(d, p);
        rim += std::fabs(z) < RimBand ? 1 : 0;
        front += z > 0 ? 1 : 0;
    }
    double inFront = 0;
    int vertices = 0;
    for (const auto& triangle : triangles)
        for (const TVec3& v : triangle) {
            inFront += std::clamp(Dot(d, v) / FrontEnough, -1.0, 1.0);
            ++vertices;
        }
    // The first triangle's vertices as drawn: its least angle against 60°,
    // its shortest side against half the radius.
    double least = Pi, shortest = 2;
    for (int k = 0; k < 3; ++k) {
        const TVec3& p = seenFrom[At(k)];
        const TVec3& q = seenFrom[At((k + 1) % 3)];
        const TVec3& r = seenFrom[At((k + 2) % 3)];
        const double ux = q[0] - p[0], uy = q[1] - p[1], vx = r[0] - p[0], vy = r[1] - p[1];
        least = std::min(least, std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy));
        shortest = std::min(shortest, std::hypot(ux, uy));
    }
    const double shape = std::min(least / (Pi / 3), 1.0) * std::min(shortest / 0.5, 1.0);
    const double n = static_cast<double>(outline.size());
    return area + inFront / vertices + 0.8 * shape + 0.3 * front / n - 2.5 * rim / n;
}

TVec3 Oblique(const std::vector<std::array<TVec3, 3>>& triangles,
              const std::vector<TVec3>& outline) {
    const std::vector<TVec3> loop = TriangleLoop(triangles.front(), OutlineSteps);
    TVec3 best = triangles.front()[0];
    double bestScore = -1e300;
    // A Fibonacci lattice: directions spread evenly over the sphere.
    const double golden = Pi * (3 - std::sqrt(5.0));
    for (int i = 0; i < Directions; ++i) {
        const double z = 1 - (2 * i + 1.0) / Directions, r = std::sqrt(1 - z * z);
        const TVec3 d = {r * std::cos(golden * i), r * std::sin(golden * i), z};
        const double s = ObliqueScore(triangles, outline, loop, d);
        if (s > bestScore) bestScore = s, best = d;
    }
    // Refined: steps about the best, each smaller.
    for (double step = 0.05; step > 0.002; step /= 2)
        for (bool moved = true; moved;) {
            moved = false;
            TVec3 e1, e2;
            PlaneOf(best, e1, e2);
            for (const auto& [a, b] : {std::pair{1.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}}) {
                const TVec3 d = Unit(Sum(best, Sum(Scaled(e1, a * step), Scaled(e2, b * step))));
                const double s = ObliqueScore(triangles, outline, loop, d);
                if (s > bestScore + 1e-12) bestScore = s, best = d, moved = true;
            }
        }
    return best;
}

// The rotation taking the unit vector g to +z, the shortest way.
TMat3 FaceViewer(const TVec3& g) {
    const TVec3 z = {0, 0, 1};
    const TVec3 axis = Cross(g, z);
    const double s = Norm(axis);
    if (s < 1e-300) return g[2] > 0 ? Identity : Rotation({1, 0, 0}, Pi);
    return Rotation(Scaled(axis, 1 / s), Angle(g, z));
}

} // namespace

std::vector<TVec3> OutlinePoints(const std::vector<std::array<TVec3, 3>>& triangles, int perSide) {
    std::vector<TVec3> points;
    for (const auto& t : triangles)
        for (int k = 0; k < 3; ++k) {
            const std::vector<TVec3> arc = ArcPoints(t[At(k)], t[At((k + 1) % 3)], perSide);
            points.insert(points.end(), arc.begin(), arc.end());
        }
    return points;
}

TMat3 HomeRotation(const std::vector<std::array<TVec3, 3>>& triangles, int level) {
    const std::vector<TVec3> outline = OutlinePoints(triangles, OutlineSteps);
    TVec3 mean{};
    for (const auto& t : triangles)
        for (const TVec3& v : t)
            mean = Sum(mean, v);
    std::vector<TVec3> faceOn;
    if (Norm(mean) > 1e-9) faceOn.push_back(Unit(mean));
    faceOn.push_back(CapCentre(outline, Norm(mean) > 1e-9 ? Unit(mean) : triangles[0][0]));
    TVec3 d{};
    bool found = false;
    for (const TVec3& c : faceOn)
        if (FaceOnShows(triangles, c)) {
            d = c;
            found = true;
            break;
        }
    if (!found) d = Oblique(triangles, outline);
    TMat3 m = FaceViewer(d);

    // The level side: the one given, or the longest as drawn.
    const std::array<TVec3, 3>& t = triangles.front();
    std::array<TVec3, 3> v{};
    for (int k = 0; k < 3; ++k)
        v[At(k)] = Apply(m, t[At(k)]);
    auto chord = [&](int side) {
        const TVec3& p = v[At((side + 1) % 3)];
        const TVec3& q = v[At((side + 2) % 3)];
        return std::hypot(q[0] - p[0], q[1] - p[1]);
    };
    int side = level;
    if (side < 0) {
        side = 0;
        for (int k = 1; k < 3; ++k)
            if (chord(k) > chord(side) * (1 + 1e-9)) side = k;
    }
    if (chord(side) < 1e-300) return m;
    const TVec3& p = v[At((side + 1) % 3)];
    const TVec3& q = v[At((side + 2) % 3)];
    const TVec3& r = v[At(side)];
    double turn = -std::atan2(q[1] - p[1], q[0] - p[0]);
    // The opposite vertex above the side: on the left of p → q.
    const double left = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
    if (left < 0) turn += Pi;
    return Product(Rotation({0, 0, 1}, turn), m);
}

} // namespace kelmar::figure
