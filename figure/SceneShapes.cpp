/*
 * Cuts and measures the lines and regions of the picture, as free functions that keep no state
 * between calls. The first group takes unit vectors in the view frame, where z ≥ 0 is the side
 * facing the viewer, and projects them after splitting at the rim: TriangleLoop gives the outline
 * that FrontRegion turns into a fillable polygon. The second group works on projected points, with
 * y growing downward: clipping to a box, hatching, removing what a polygon covers, measuring along
 * a line and drawing angle marks. Polygons are implicitly closed, their first point not repeated.
 */
#include "figure/SceneShapes.h"

#include "figure/Arcs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace kelmar::figure {

namespace {

// The rim is drawn in steps of at most this angle.
constexpr double RimStep = Pi / 90;

// Where the arc from p to q crosses the rim. The chord is cut at z = 0 and the cut pushed out to
// the sphere, which keeps it on the same great circle: z of 0.3 and −0.1 give t = 0.75. The two z
// must differ, which holds for the callers since they ask only when the side changes.
TVec3 RimPoint(const TVec3& p, const TVec3& q) {
    const double t = p[2] / (p[2] - q[2]);
    TVec3 r = Sum(Scaled(p, 1 - t), Scaled(q, t));
    r[2] = 0;
    return Unit(r);
}

bool InBox(const TPoint& p, const TBox& b) {
    return p.X >= b.Left && p.X <= b.Right && p.Y >= b.Top && p.Y <= b.Bottom;
}

} // namespace

// Walks the points once, ending a run at each change of side. The rim point both ends the old run
// and begins the new one, so the front and behind parts meet without a gap. The last point is not
// joined to the first, and a single point yields no run.
TRuns3 SplitRuns(const std::vector<TVec3>& points, const TProjection& project) {
    TRuns3 runs;
    TPolyline run;
    bool front = true;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool now = points[i][2] >= 0;
        if (i == 0) {
            front = now;
        } else if (now != front) {
            const TPoint rim = project(RimPoint(points[i - 1], points[i]));
            run.push_back(rim);
            (front ? runs.Front : runs.Behind).push_back(run);
            run = {rim};
            front = now;
        }
        run.push_back(project(points[i]));
    }
    if (run.size() > 1) (front ? runs.Front : runs.Behind).push_back(run);
    return runs;
}

// A negative triple product means the vertices turn clockwise seen from outside, and swapping two
// of them reverses that. Each arc drops its last point because the next arc begins with it;
// FrontRegion relies on this direction when it follows the rim.
std::vector<TVec3> TriangleLoop(const std::array<TVec3, 3>& v, int perSide) {
    // Counterclockwise seen from outside whichever way the vertices turn.
    std::array<TVec3, 3> w = v;
    if (Dot(v[0], Cross(v[1], v[2])) < 0) std::swap(w[1], w[2]);
    std::vector<TVec3> loop;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::vector<TVec3> arc = ArcPoints(w[k], w[(k + 1) % 3], perSide);
        loop.insert(loop.end(), arc.begin(), arc.end() - 1);
    }
    return loop;
}

// Expects a counterclockwise loop; the other direction would take the wrong part of the rim. An
// empty loop, or one with no point in front, gives an empty region.
TPolyline FrontRegion(const std::vector<TVec3>& loop, const TProjection& project) {
    const std::size_t n = loop.size();
    std::size_t start = n;
    for (std::size_t i = 0; i < n; ++i)
        if (loop[i][2] >= 0) {
            start = i;
            break;
        }
    if (start == n) return {};
    // From a point in front, once round: front points as they come; at an
    // exit, the rim counterclockwise (as the viewer sees it, y up) to the next
    // entry, which keeps the inside on the left as the sides do.
    TPolyline region;
    double exitAngle = 0;
    bool behind = false;
    // One step more than there are points: the last returns to the starting point, so a stretch
    // behind the sphere at the end of the loop still gets its entry and rim arc. The starting
    // point itself is not added twice.
    for (std::size_t j = 0; j <= n; ++j) {
        const TVec3& p = loop[(start + j + n - 1) % n];
        const TVec3& q = loop[(start + j) % n];
        const bool front = q[2] >= 0;
        if (j > 0 && behind && front) {
            const TVec3 entry = RimPoint(p, q);
            double entryAngle = std::atan2(entry[1], entry[0]);
            // atan2 jumps at 180°, so the entry is raised until it follows the exit. Leaving at
            // 170° and entering at −175° becomes 185°: 15° of rim in 8 steps, with seven points
            // between the two ends.
            while (entryAngle < exitAngle)
                entryAngle += 2 * Pi;
            const int steps =
                std::max(1, static_cast<int>(std::ceil((entryAngle - exitAngle) / RimStep)));
            for (int s = 1; s < steps; ++s) {
                const double a = exitAngle + (entryAngle - exitAngle) * s / steps;
                region.push_back(project({std::cos(a), std::sin(a), 0}));
            }
            region.push_back(project(entry));
            behind = false;
        } else if (j > 0 && !behind && !front) {
            const TVec3 exit = RimPoint(p, q);
            region.push_back(project(exit));
            exitAngle = std::atan2(exit[1], exit[0]);
            behind = true;
        }
        if (front && j < n) region.push_back(project(q));
    }
    return region;
}

// Cuts each line into the runs that lie within the box; one line may give several, or none. A run
// goes on across segments while they stay inside, and is closed off where a segment leaves or
// misses the box.
std::vector<TPolyline> ClipToBox(const std::vector<TPolyline>& lines, const TBox& box) {
    std::vector<TPolyline> out;
    for (const TPolyline& line : lines) {
        TPolyline run;
        for (std::size_t i = 1; i < line.size(); ++i) {
            const TPoint& p = line[i - 1];
            const TPoint& q = line[i];
            const std::optional<TSpan> inside = SpanInside(box, p, q);
            if (!inside) {
                if (run.size() > 1) out.push_back(run);
                run.clear();
                continue;
            }
            const auto [t0, t1] = *inside;
            const double dx = q.X - p.X, dy = q.Y - p.Y;
            const TPoint a{p.X + t0 * dx, p.Y + t0 * dy}, b{p.X + t1 * dx, p.Y + t1 * dy};
            // t0 > 0 means the segment enters from outside, so a new run begins at the crossing
            // rather than being joined to the previous one.
            if (run.empty() || t0 > 0) {
                if (run.size() > 1) out.push_back(run);
                run = {a};
            }
            run.push_back(b);
            if (t1 < 1) {
                if (run.size() > 1) out.push_back(run);
                run.clear();
            }
        }
        if (run.size() > 1) out.push_back(run);
    }
    return out;
}

TPolyline ClipPolygon(const TPolyline& polygon, const TBox& box) {
    TPolyline out = polygon;
    // One edge of the box at a time: keep the side where inside(p) holds.
    auto clip = [&out](auto inside, auto cut) {
        // Each pass reads the polygon left by the one before and walks its edges p to q, the last
        // point preceding the first. It keeps q when inside and adds the crossing wherever the two
        // ends differ, which also means the cut's divisor is not zero.
        TPolyline next;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const TPoint& p = out[(i + out.size() - 1) % out.size()];
            const TPoint& q = out[i];
            if (inside(q)) {
                if (!inside(p)) next.push_back(cut(p, q));
                next.push_back(q);
            } else if (inside(p)) {
                next.push_back(cut(p, q));
            }
        }
        out = std::move(next);
    };
    auto atX = [](double x) {
        return [x](const TPoint& p, const TPoint& q) {
            const double t = (x - p.X) / (q.X - p.X);
            return TPoint{x, p.Y + t * (q.Y - p.Y)};
        };
    };
    auto atY = [](double y) {
        return [y](const TPoint& p, const TPoint& q) {
            const double t = (y - p.Y) / (q.Y - p.Y);
            return TPoint{p.X + t * (q.X - p.X), y};
        };
    };
    if (std::all_of(out.begin(), out.end(), [&](const TPoint& p) { return InBox(p, box); }))
        return out;
    clip([&](const TPoint& p) { return p.X >= box.Left; }, atX(box.Left));
    clip([&](const TPoint& p) { return p.X <= box.Right; }, atX(box.Right));
    clip([&](const TPoint& p) { return p.Y >= box.Top; }, atY(box.Top));
    clip([&](const TPoint& p) { return p.Y <= box.Bottom; }, atY(box.Bottom));
    return out.size() >= 3 ? out : TPolyline{};
}

std::vector<TPolyline> Hatching(const TPolyline& polygon, double spacing) {
    if (polygon.size() < 3 || !(spacing > 0)) return {};
    double left = polygon[0].X, right = left, top = polygon[0].Y, bottom = top;
    for (const TPoint& p : polygon) {
        left = std::min(left, p.X), right = std::max(right, p.X);
        top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    }
    // Lines x − y = c, c on a grid of the picture so that the hatching stays
    // in place as the figure turns.
    const double step = spacing * std::sqrt(2.0);
    std::vector<TPolyline> lines;
    for (double c = std::floor((left - bottom) / step) * step; c <= right - top; c += step)
        lines.push_back({{c + bottom, bottom}, {c + top, top}});
    return lines;
}

// Even-odd rule: counts the edges crossed by a ray from p toward larger x. Comparing with a strict
// > on both ends counts a vertex at p's height consistently and skips horizontal edges, so the
// division has a nonzero divisor.
bool InsidePolygon(const TPolyline& polygon, const TPoint& p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const TPoint& a = polygon[i];
        const TPoint& b = polygon[j];
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y))
            inside = !inside;
    }
    return inside;
}

std::vector<TPolyline> OutsidePolygon(const std::vector<TPolyline>& lines,
                                      const TPolyline& polygon) {
    if (polygon.size() < 3) return lines;
    std::vector<TPolyline> out;
    for (const TPolyline& line : lines)
        for (std::size_t i = 1; i < line.size(); ++i) {
            const TPoint p = line[i - 1], q = line[i];
            const double dx = q.X - p.X, dy = q.Y - p.Y;
            // Where p + t (q − p) crosses each edge a + u (b − a), 0 ≤ u ≤ 1.
            std::vector<double> cuts{0, 1};
            for (std::size_t k = 0; k < polygon.size(); ++k) {
                const TPoint& a = polygon[k];
                const TPoint& b = polygon[(k + 1) % polygon.size()];
                const double ex = b.X - a.X, ey = b.Y - a.Y;
                const double d = dx * ey - dy * ex;
                // A parallel edge gives no single crossing; the edges adjoining it supply the
                // cuts.
                if (d == 0) continue;
                const double t = ((a.X - p.X) * ey - (a.Y - p.Y) * ex) / d;
                const double u = ((a.X - p.X) * dy - (a.Y - p.Y) * dx) / d;
                if (t > 0 && t < 1 && u >= 0 && u <= 1) cuts.push_back(t);
            }
            std::sort(cuts.begin(), cuts.end());
            const std::size_t first = out.size();
            for (std::size_t k = 1; k < cuts.size(); ++k) {
                const double t0 = cuts[k - 1], t1 = cuts[k];
                if (t1 <= t0) continue;
                // No crossing lies strictly between neighbouring cuts, so the midpoint speaks for
                // the whole piece. A segment from x = 0 to 10 through a square spanning 2 to 4 has
                // cuts 0, 0.2, 0.4 and 1; the middle piece is dropped, leaving 0 to 2 and 4 to 10.
                const double m = (t0 + t1) / 2;
                if (InsidePolygon(polygon, {p.X + m * dx, p.Y + m * dy})) continue;
                const TPoint from{p.X + t0 * dx, p.Y + t0 * dy}, to{p.X + t1 * dx, p.Y + t1 * dy};
                // Pieces of the segment that meet (a cut at a vertex of the
                // polygon, or where the line only touches it) are one.
                if (out.size() > first && out.back()[1].X == from.X && out.back()[1].Y == from.Y)
                    out.back()[1] = to;
                else
                    out.push_back({from, to});
            }
        }
    return out;
}

double LengthOf(const TPolyline& line) {
    double length = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        length += std::hypot(line[i].X - line[i - 1].X, line[i].Y - line[i - 1].Y);
    return length;
}

// Uses up the distance segment by segment: with lengths 3 and 4, a distance of 5 leaves 2 and
// lands halfway along the second. Beyond the end it gives the last point, and segments of no
// length are passed over.
TPoint PointAlong(const TPolyline& line, double along) {
    for (std::size_t i = 1; i < line.size(); ++i) {
        const double dx = line[i].X - line[i - 1].X, dy = line[i].Y - line[i - 1].Y;
        const double d = std::hypot(dx, dy);
        if (d >= along && d > 0)
            return {line[i - 1].X + dx * along / d, line[i - 1].Y + dy * along / d};
        along -= d;
    }
    return line.empty() ? TPoint{} : line.back();
}

TPolyline AngleMark(const TPoint& p, const TPoint& u, const TPoint& w, const TPoint& inside,
                    double r, bool right) {
    if (right) {
        const double s = r * 0.7;
        return {{p.X + s * u.X, p.Y + s * u.Y},
                {p.X + s * (u.X + w.X), p.Y + s * (u.Y + w.Y)},
                {p.X + s * w.X, p.Y + s * w.Y}};
    }
    const double a = std::atan2(u.Y, u.X);
    double sweep = std::atan2(w.Y, w.X) - a;
    // Brings the difference within a half turn: from 170° to −170° it is −340°, which becomes 20°.
    while (sweep > Pi)
        sweep -= 2 * Pi;
    while (sweep < -Pi)
        sweep += 2 * Pi;
    // The short way round, unless the inside lies the other way (an angle
    // near 180° seen slanting can look wider than a half turn).
    const double middle = a + sweep / 2;
    if (std::cos(middle) * inside.X + std::sin(middle) * inside.Y < 0)
        sweep += sweep > 0 ? -2 * Pi : 2 * Pi;
    // Steps of at most 5°, and at least two: a sweep of 22° takes five steps and six points.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (Pi / 36))));
    TPolyline arc;
    for (int i = 0; i <= steps; ++i) {
        const double t = a + sweep * i / steps;
        arc.push_back({p.X + r * std::cos(t), p.Y + r * std::sin(t)});
    }
    return arc;
}

} // namespace kelmar::figure
