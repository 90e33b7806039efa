#include "figure/Arcs.h"

#include <cmath>

namespace kelmar::figure {

namespace {

// Any unit vector perpendicular to p.
TVec3 Perpendicular(const TVec3& p) {
    const TVec3 axis = std::fabs(p[0]) < 0.9 ? TVec3{1, 0, 0} : TVec3{0, 1, 0};
    return Unit(Cross(p, axis));
}

} // namespace

std::vector<TVec3> ArcPoints(const TVec3& p, const TVec3& q, int count) {
    const double theta = Angle(p, q);
    // The direction from p toward q along the sphere; p and q opposite or
    // equal leave it free.
    TVec3 tangent = Unit(Sum(q, Scaled(p, -Dot(p, q))));
    if (Norm(tangent) < 0.5) tangent = Perpendicular(p);
    std::vector<TVec3> points;
    for (int i = 0; i <= count; ++i) {
        const double a = theta * i / count;
        points.push_back(Sum(Scaled(p, std::cos(a)), Scaled(tangent, std::sin(a))));
    }
    points.back() = q;
    return points;
}

std::vector<TVec3> CirclePoints(const TVec3& n, int count) {
    const TVec3 u = Perpendicular(n);
    const TVec3 w = Cross(n, u);
    std::vector<TVec3> points;
    const double turn = 2 * std::acos(-1.0);
    for (int i = 0; i <= count; ++i) {
        const double a = turn * i / count;
        points.push_back(Sum(Scaled(u, std::cos(a)), Scaled(w, std::sin(a))));
    }
    return points;
}

} // namespace kelmar::figure
