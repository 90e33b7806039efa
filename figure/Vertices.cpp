#include "figure/Vertices.h"

#include "figure/Arcs.h"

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

// The rotation taking the unit vector g to +z, the shortest way.
TMat3 FaceViewer(const TVec3& g) {
    const TVec3 z = {0, 0, 1};
    const TVec3 axis = Cross(g, z);
    const double s = Norm(axis);
    if (s < 1e-15) return g[2] > 0 ? Identity : Rotation({1, 0, 0}, std::acos(-1.0));
    return Rotation(Scaled(axis, 1 / s), Angle(g, z));
}

void Transform(TFigure& f, const TMat3& m) {
    for (int t = 0; t < f.Count; ++t)
        for (TVec3& v : f.Triangle[At(t)].Vertex)
            v = Apply(m, v);
    if (f.Free >= 0) f.FreePole = Apply(m, f.FreePole);
}

// Points spread along the sides of every triangle: the figure's outline.
std::vector<TVec3> Outline(const TFigure& f) {
    std::vector<TVec3> points;
    for (int t = 0; t < f.Count; ++t) {
        const std::array<TVec3, 3>& v = f.Triangle[At(t)].Vertex;
        for (int k = 0; k < 3; ++k) {
            const std::vector<TVec3> arc = ArcPoints(v[At(k)], v[At((k + 1) % 3)], 16);
            points.insert(points.end(), arc.begin(), arc.end());
        }
    }
    return points;
}

// How well direction g sees the outline: the least height above the rim of
// any of its points, positive when every side is in front.
double Visibility(const std::vector<TVec3>& outline, const TVec3& g) {
    double least = 1;
    for (const TVec3& p : outline)
        least = std::min(least, Dot(g, p));
    return least;
}

// The mean of the outline's points: its middle.
TVec3 OutlineMean(const std::vector<TVec3>& outline) {
    TVec3 g{};
    for (const TVec3& p : outline)
        g = Sum(g, p);
    return g;
}

// Turns the figure to its home view: toward the viewer the middle of its
// outline, unless some side would then pass behind the sphere; then the
// first triangle's circumcentre, from which every triangle is seen whole
// (a cap of radius below 90° holds the arcs between its points); then about
// the line of sight until C is straight up.
void HomeView(TFigure& f) {
    const std::array<TVec3, 3>& v = f.Triangle[0].Vertex;
    TVec3 circumcentre = Cross(Sum(v[1], Scaled(v[0], -1)), Sum(v[2], Scaled(v[0], -1)));
    if (Dot(circumcentre, v[0]) < 0) circumcentre = Scaled(circumcentre, -1);
    const std::vector<TVec3> outline = Outline(f);
    TVec3 best = v[2];
    for (const TVec3& g : {OutlineMean(outline), circumcentre}) {
        // 0.02: the outline keeps clear of the rim by about a degree.
        if (Norm(g) > 1e-12 && Visibility(outline, Unit(g)) > 0.02) {
            best = Unit(g);
            break;
        }
    }
    Transform(f, FaceViewer(best));
    const TVec3& c = f.Triangle[0].Vertex[2];
    if (std::hypot(c[0], c[1]) > 1e-12)
        Transform(f, Rotation({0, 0, 1}, std::acos(0.0) - std::atan2(c[1], c[0])));
}

// The pair m whose side and angle are undetermined, or −1.
int UndeterminedPair(const TSolvedCase& c) {
    for (int k = 0; k < SideCount; ++k)
        if (!IsGiven(c.Mask, k) && IsUndetermined(c.Solved[At(k)].Value)) return k;
    return -1;
}

// Both sides at vertex m are quadrants, so m is the pole of side m and the
// other two angles are right; the vertex of side m that carries no given
// angle can slide along the great circle of side m.
void BuildUndetermined(TFigure& f, const TSolvedCase& c, int m) {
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
    if (Orientation(t.Vertex) < 0) MirrorY(t.Vertex);
    f.Count = 1;
    f.Free = v;
    f.FreePole = t.Vertex[At(m)];
}

} // namespace

TFigure BuildFigure(const TSolvedCase& c) {
    TFigure f;
    f.Message = c.Message;
    if (!c.Message.empty()) return f;
    if (const int m = UndeterminedPair(c); m >= 0) {
        BuildUndetermined(f, c, m);
    } else {
        int u = 2, v = 1;
        ChooseBase(c.Mask, u, v);
        f.Count = HasTwoSolutions(c) ? 2 : 1;
        for (int s = 0; s < f.Count; ++s) {
            TTriangle& t = f.Triangle[At(s)];
            t.Elements = SolutionOf(c, s);
            t.Vertex = Place(t.Elements, u, v);
            if (Orientation(t.Vertex) < 0) MirrorY(t.Vertex);
        }
    }
    HomeView(f);
    // The outline's widest point from the centre of the view.
    double extent = 0;
    for (const TVec3& p : Outline(f))
        extent = std::max(extent, std::hypot(p[0], p[1]));
    // A triangle that would take less than the middle third of the sphere is
    // drawn larger, so that it takes the middle 70 %; the rim then leaves
    // the drawing. Larger ones keep the whole sphere in view.
    if (f.Free < 0 && extent > 0 && extent < 0.35) f.Zoom = std::min(0.7 / extent, MaxZoom);
    return f;
}

TFigure OnlySolution(const TFigure& f, int s) {
    TFigure one = f;
    one.Count = std::min(f.Count, 1);
    if (s == 1 && f.Count == 2) one.Triangle[0] = f.Triangle[1];
    return one;
}

} // namespace kelmar::figure
