#include "figure/Vertices.h"

#include "figure/Arcs.h"
#include "figure/HomeView.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kelmar::figure {

namespace {

using Ld = long double;

Ld SinDeg(double x) {
    return std::sin(x * DegToRad);
}
Ld CosDeg(double x) {
    return std::cos(x * DegToRad);
}

std::size_t At(int k) {
    return static_cast<std::size_t>(k);
}

// The vertex to put first: one whose angle is given and has a given side at
// it (the ambiguous case then keeps it and that side for both solutions);
// failing that, C with side a (three sides, three angles).
void ChooseBase(int mask, int& u, int& v) {
    for (int vertex = 0; vertex < 3; ++vertex) {
        if (!IsGiven(mask, vertex + SideCount)) continue;
        for (int side = 0; side < 3; ++side)
            if (side != vertex && IsGiven(mask, side)) {
                u = vertex;
                v = 3 - vertex - side; // side `side` joins u and v
                return;
            }
    }
    u = 2;
    v = 1;
}

// u at the pole, v on the meridian of longitude 0 at the side between them,
// w at side v (the side u–w) from u, at longitude the angle at u.
std::array<TVec3, 3> Place(const TSolution& e, int u, int v) {
    const int w = 3 - u - v;
    std::array<TVec3, 3> p{};
    p[At(u)] = {0, 0, 1};
    const double uv = e[At(w)], uw = e[At(v)], angle = e[At(u + SideCount)];
    p[At(v)] = {static_cast<double>(SinDeg(uv)), 0, static_cast<double>(CosDeg(uv))};
    p[At(w)] = {static_cast<double>(SinDeg(uw) * CosDeg(angle)),
                static_cast<double>(SinDeg(uw) * SinDeg(angle)), static_cast<double>(CosDeg(uw))};
    return p;
}

double Orientation(const std::array<TVec3, 3>& p) {
    return Dot(p[0], Cross(p[1], p[2]));
}

void MirrorY(std::array<TVec3, 3>& p) {
    for (TVec3& v : p)
        v[1] = -v[1];
}

void Transform(TFigure& f, const TMat3& m) {
    for (int t = 0; t < f.Count; ++t)
        for (TVec3& v : f.Triangle[At(t)].Vertex)
            v = Apply(m, v);
    if (f.Free >= 0) f.FreePole = Apply(m, f.FreePole);
}

std::vector<std::array<TVec3, 3>> VerticesOf(const TFigure& f) {
    std::vector<std::array<TVec3, 3>> triangles;
    for (int t = 0; t < f.Count; ++t)
        triangles.push_back(f.Triangle[At(t)].Vertex);
    return triangles;
}

// The outline's widest point from the middle of the view, and the middle of
// its extent as drawn.
double Extent(const TFigure& f, double& middleX, double& middleY) {
    double extent = 0, left = 1, right = -1, bottom = 1, top = -1;
    for (const TVec3& p : OutlinePoints(VerticesOf(f), 16)) {
        extent = std::max(extent, std::hypot(p[0], p[1]));
        left = std::min(left, p[0]), right = std::max(right, p[0]);
        bottom = std::min(bottom, p[1]), top = std::max(top, p[1]);
    }
    middleX = (left + right) / 2;
    middleY = (bottom + top) / 2;
    return extent;
}

// Turns the figure to its home view; a small triangle is then moved to the
// middle of the view (its extent centred there) and magnified.
void HomeView(TFigure& f) {
    // A pole vertex stands above its opposite side: north up, so that a
    // counterclockwise turn about it reads eastward.
    const int level = f.BaseSide >= 0 ? f.BaseSide : f.Pole;
    Transform(f, HomeRotation(VerticesOf(f), level));
    double x = 0, y = 0;
    double extent = Extent(f, x, y);
    if (f.Free >= 0 || !(extent > 0) || extent >= SmallExtent) return;
    const double z = std::sqrt(std::max(0.0, 1 - x * x - y * y));
    // About the axis in the plane of the drawing perpendicular to (x, y): for
    // a triangle this small, nearly a shift, and its level side stays level.
    const double d = std::hypot(x, y);
    if (d > 0) Transform(f, Rotation({y / d, -x / d, 0}, std::atan2(d, z)));
    extent = Extent(f, x, y);
    if (extent > 0) f.Zoom = MagnifiedExtent / extent;
}

// The pair m whose side and angle are undetermined, or −1.
int UndeterminedPair(const TSolvedCase& c) {
    for (int k = 0; k < SideCount; ++k)
        if (!IsGiven(c.Mask, k) && IsUndetermined(c.Solved[At(k)].Value) &&
            c.Solved[At(k)].Value != OpenMarker)
            return k;
    return -1;
}

// Both sides at vertex m are quadrants, so m is the pole of side m and the
// other two angles are right; the vertex of side m that carries no given
// angle can slide along the great circle of side m.
void BuildUndetermined(TFigure& f, const TSolvedCase& c, int m, int orientation) {
    int u = (m + 1) % 3;
    for (int k = 0; k < 3; ++k)
        if (k != m && IsGiven(c.Mask, k + SideCount)) {
            u = k;
            break;
        }
    const int v = 3 - m - u;
    TTriangle& t = f.Triangle[0];
    t.Elements = SolutionOf(c, 0);
    t.Elements[At(m)] = QuarterTurn;
    t.Elements[At(m + SideCount)] = QuarterTurn;
    t.Vertex[At(m)] = {0, 0, 1};
    t.Vertex[At(u)] = {1, 0, 0};
    t.Vertex[At(v)] = {0, 1, 0};
    if (Orientation(t.Vertex) * orientation < 0) MirrorY(t.Vertex);
    f.Count = 1;
    f.Free = v;
    f.Open = m;
    f.FreePole = t.Vertex[At(m)];
}

} // namespace

TFigure BuildFigure(const TSolvedCase& c, int orientation, int pole) {
    TFigure f;
    f.Message = c.Message;
    f.Orientation = orientation < 0 ? -1 : 1;
    f.Pole = pole >= 0 && pole < 3 ? pole : -1;
    if (!c.Message.empty()) return f;
    if (const int m = UndeterminedPair(c); m >= 0) {
        BuildUndetermined(f, c, m, f.Orientation);
    } else {
        int u = 2, v = 1;
        ChooseBase(c.Mask, u, v);
        f.Count = HasTwoSolutions(c) ? 2 : 1;
        // The vertex that differs, w, lies on the great circle of side v.
        if (f.Count == 2) f.BaseSide = v;
        for (int s = 0; s < f.Count; ++s) {
            TTriangle& t = f.Triangle[At(s)];
            t.Elements = SolutionOf(c, s);
            t.Vertex = Place(t.Elements, u, v);
            if (Orientation(t.Vertex) * f.Orientation < 0) MirrorY(t.Vertex);
        }
    }
    HomeView(f);
    return f;
}

} // namespace kelmar::figure
