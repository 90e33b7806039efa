// Points, boxes and segments of the picture plane (pixels, x right, y down),
// and the tests the label layout and its checks rely on.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace kelmar::figure {

// π for the picture's angles, which are doubles (the solver's Pi is a long
// double).
inline constexpr double Pi = 3.14159265358979323846;

struct TPoint {
    double X = 0, Y = 0;
};
using TPolyline = std::vector<TPoint>;

struct TBox {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

inline TBox Inflated(const TBox& b, double by) {
    return {b.Left - by, b.Top - by, b.Right + by, b.Bottom + by};
}

inline bool Overlap(const TBox& a, const TBox& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

inline bool Contains(const TBox& outer, const TBox& inner) {
    return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top >= outer.Top &&
           inner.Bottom <= outer.Bottom;
}

// The distance from p to the box, 0 inside it.
inline double Distance(const TBox& b, const TPoint& p) {
    const double dx = std::max({b.Left - p.X, 0.0, p.X - b.Right});
    const double dy = std::max({b.Top - p.Y, 0.0, p.Y - b.Bottom});
    return std::hypot(dx, dy);
}

// The part of the segment pq inside the box (Liang–Barsky clipping): the
// points p + t·(q − p) for t from T0 to T1, 0 ≤ T0 ≤ T1 ≤ 1.
struct TSpan {
    double T0 = 0, T1 = 1;
};
inline std::optional<TSpan> SpanInside(const TBox& b, const TPoint& p, const TPoint& q) {
    TSpan s;
    const double dx = q.X - p.X, dy = q.Y - p.Y;
    const std::array<double, 4> den{-dx, dx, -dy, dy};
    const std::array<double, 4> num{p.X - b.Left, b.Right - p.X, p.Y - b.Top, b.Bottom - p.Y};
    for (std::size_t i = 0; i < 4; ++i) {
        if (den[i] == 0) {
            if (num[i] < 0) return std::nullopt;
            continue;
        }
        const double t = num[i] / den[i];
        if (den[i] < 0)
            s.T0 = std::max(s.T0, t);
        else
            s.T1 = std::min(s.T1, t);
        if (s.T0 > s.T1) return std::nullopt;
    }
    return s;
}

// Whether the segment pq meets the box.
inline bool Crosses(const TBox& b, const TPoint& p, const TPoint& q) {
    return SpanInside(b, p, q).has_value();
}

// The distance from p to the segment ab.
inline double Distance(const TPoint& p, const TPoint& a, const TPoint& b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

} // namespace kelmar::figure
