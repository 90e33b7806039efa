/*
 * Finds a place for each label among the lines, dots and labels already on a figure, with a grid
 * of cells so that a test looks only at items nearby. The obstacles must be made and filled first;
 * LayOutLabels then takes the requests in order, trying whole texts near their anchors, then with
 * leaders, then the short texts, and leaves the rest to the legend. Each text or leader placed
 * becomes an obstacle for the next ones, so earlier requests get the better room. Boxes are in
 * pixels, scores and search distances in font sizes.
 */
#include "figure/LabelLayout.h"

#include "figure/TextWidths.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kelmar::figure {

namespace {

constexpr double DegToRadian = Pi / 180;
// Room between a label's text and its box, in font sizes.
constexpr double PadX = 0.14, PadY = 0.03;
// The search: steps outward (font sizes) and the directions tried.
constexpr double NearStep = 0.37, FarFirst = 2.6, FarStep = 0.7;
constexpr int NearTurns = 24; // every 15°
constexpr int FarTurns = 16;  // every 22.5°
// Weights of a place's shortcomings, in font sizes of distance: turning a
// full Spread away from Out, hugging a line, each side a leader crosses.
constexpr double TurnWeight = 1.6, HugWeight = 0.6, LeaderCrossWeight = 1.5;
// The room a label would rather keep from a line, in font sizes.
constexpr double LineMargin = 0.35;

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

// Clamped so that a coordinate off the picture falls in a border cell instead of outside the grid:
// with cells of 40 and a count of 10, −5 gives 0 and 1000 gives 9.
int CellOf(double v, double cell, int count) {
    return std::clamp(static_cast<int>(std::floor(v / cell)), 0, count - 1);
}

struct TCellRange {
    int X0, Y0, X1, Y1;
};

TCellRange CellsOf(const TObstacles& o, const TBox& b) {
    return {CellOf(b.Left, o.Cell, o.Columns), CellOf(b.Top, o.Cell, o.Rows),
            CellOf(b.Right, o.Cell, o.Columns), CellOf(b.Bottom, o.Cell, o.Rows)};
}

TBox BoundsOf(const TPoint& p, const TPoint& q) {
    return {std::min(p.X, q.X), std::min(p.Y, q.Y), std::max(p.X, q.X), std::max(p.Y, q.Y)};
}

// Lists the index in every cell the box covers. A slanted segment is filed by its bounding box, so
// also in cells it does not pass through; the exact test is left to the search.
void File(std::vector<std::vector<int>>& cells, const TObstacles& o, const TBox& b, int index) {
    const TCellRange r = CellsOf(o, b);
    for (int y = r.Y0; y <= r.Y1; ++y)
        for (int x = r.X0; x <= r.X1; ++x)
            cells[At(y * o.Columns + x)].push_back(index);
}

// Calls f(index) once for every item filed in a cell the box touches,
// until f returns true; returns whether it did.
template <class F>
bool AnyIn(const TObstacles& o, const std::vector<std::vector<int>>& cells,
           std::vector<unsigned>& seen, const TBox& b, F f) {
    const TCellRange r = CellsOf(o, b);
    for (int y = r.Y0; y <= r.Y1; ++y)
        for (int x = r.X0; x <= r.X1; ++x)
            for (const int i : cells[At(y * o.Columns + x)]) {
                // An item filed in several cells is tested once per stamp, so NextStamp has to
                // come before a new search of the same kind of item, or those already met would be
                // skipped.
                if (seen[At(i)] == o.Stamp) continue;
                seen[At(i)] = o.Stamp;
                if (f(i)) return true;
            }
    return false;
}

// Begins a new search without clearing the marks. They are cleared only when the counter wraps to
// 0, the mark that newly added items carry. Stamp and marks change even through a const reference,
// so two searches of the same obstacles must not run at once.
void NextStamp(const TObstacles& o) {
    if (++o.Stamp == 0) {
        std::fill(o.SegmentSeen.begin(), o.SegmentSeen.end(), 0u);
        std::fill(o.DotSeen.begin(), o.DotSeen.end(), 0u);
        std::fill(o.BoxSeen.begin(), o.BoxSeen.end(), 0u);
        o.Stamp = 1;
    }
}

bool DotInBox(const TObstacles::TDot& d, const TBox& b) {
    return Distance(b, d.Centre) < d.Radius;
}

// A box clear of every label, dot and line: 1 when a line passes within
// `margin` of it (a label hugging a line reads as naming it), else 0; −1
// when it is not clear.
int Hugs(const TObstacles& o, const TBox& b, double margin) {
    NextStamp(o);
    if (AnyIn(o, o.BoxCells, o.BoxSeen, b, [&](int i) { return Overlap(o.Boxes[At(i)], b); }))
        return -1;
    if (AnyIn(o, o.DotCells, o.DotSeen, b, [&](int i) { return DotInBox(o.Dots[At(i)], b); }))
        return -1;
    bool near = false;
    // One pass over the wider box answers both questions: a segment that meets only the margin
    // sets near and lets the search go on, one that meets the box itself ends it.
    const TBox wide = Inflated(b, margin);
    NextStamp(o);
    const bool crossed = AnyIn(o, o.SegmentCells, o.SegmentSeen, wide, [&](int i) {
        const TObstacles::TSegment& s = o.Segments[At(i)];
        if (!Crosses(wide, s.P, s.Q)) return false;
        near = true;
        return Crosses(b, s.P, s.Q);
    });
    return crossed ? -1 : (near ? 1 : 0);
}

// Twice the signed area of the triangle o a b: its sign tells on which side of the line oa the
// point b lies.
double Cross2(const TPoint& o, const TPoint& a, const TPoint& b) {
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

bool SegmentsMeet(const TPoint& p, const TPoint& q, const TPoint& r, const TPoint& s) {
    const double d1 = Cross2(r, s, p), d2 = Cross2(r, s, q);
    const double d3 = Cross2(p, q, r), d4 = Cross2(p, q, s);
    // Each segment must have its ends on either side of the other's line. A zero counts with the
    // negative side, so a polyline crossed exactly at a joint counts once, not twice, and segments
    // on one line do not meet.
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// A leader from p to q: −1 when it meets a label or a leader, or passes
// over a dot other than those about its anchor; else the lines it crosses
// (the sides), which it may.
int LeaderCrossings(const TObstacles& o, const TPoint& p, const TPoint& q, const TPoint& anchor,
                    double clear, const std::vector<std::pair<TPoint, TPoint>>& leaders) {
    const TBox b = BoundsOf(p, q);
    NextStamp(o);
    // Shrunk by half a pixel, so that a leader merely touching a label's edge is not refused.
    if (AnyIn(o, o.BoxCells, o.BoxSeen, b,
              [&](int i) { return Crosses(Inflated(o.Boxes[At(i)], -0.5), p, q); }))
        return -1;
    if (AnyIn(o, o.DotCells, o.DotSeen, b, [&](int i) {
            const TObstacles::TDot& d = o.Dots[At(i)];
            const bool own = std::hypot(d.Centre.X - anchor.X, d.Centre.Y - anchor.Y) < clear;
            return !own && Distance(d.Centre, p, q) < d.Radius;
        }))
        return -1;
    // Earlier leaders are filed among the segments too; as one that is met ends the search here,
    // the count below is of the other lines only.
    for (const auto& [r, s] : leaders)
        if (SegmentsMeet(p, q, r, s)) return -1;
    int crossed = 0;
    AnyIn(o, o.SegmentCells, o.SegmentSeen, b, [&](int i) {
        const TObstacles::TSegment& s = o.Segments[At(i)];
        if (SegmentsMeet(p, q, s.P, s.Q)) ++crossed;
        // Going on after a hit makes this a count over all the segments filed near, not a yes or
        // no.
        return false;
    });
    return crossed;
}

struct TCandidate {
    double Score = 0;
    TBox Box;
    std::size_t Anchor = 0;
    TPoint Direction;
    double Distance = 0;
};

// The box of a text whose nearest point along u from the anchor is at d.
TBox BoxAlong(const TPoint& anchor, const TPoint& u, double d, double halfWidth,
              double halfHeight) {
    // How far the ray from the box's centre along u runs before it leaves by a vertical or a
    // horizontal side; the nearer one counts. For half sizes 30 and 10 and u = (0.6, 0.8) these
    // are 50 and 12.5, so the centre goes 12.5 beyond d. 1e300 rules out a side the ray runs
    // along.
    const double ex = std::fabs(u.X) > 1e-9 ? halfWidth / std::fabs(u.X) : 1e300;
    const double ey = std::fabs(u.Y) > 1e-9 ? halfHeight / std::fabs(u.Y) : 1e300;
    const double r = d + std::min(ex, ey);
    const double cx = anchor.X + u.X * r, cy = anchor.Y + u.Y * r;
    return {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
}

// With y down, a positive angle turns clockwise on the screen: (1, 0) by 90° becomes (0, 1), which
// points down.
TPoint Turned(const TPoint& u, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * u.X - s * u.Y, s * u.X + c * u.Y};
}

// Places one text at a time. What it places goes into Obstacles, and a leader into Leaders as
// well, so the state grows from call to call.
struct TPlacer {
    TObstacles& Obstacles;
    const TLayoutFrame& Frame;
    std::vector<std::pair<TPoint, TPoint>> Leaders;

    bool Fits(const TBox& b) const {
        if (!Contains(Frame.Allowed, b)) return false;
        for (const TBox& r : Frame.Reserved)
            if (Overlap(r, b)) return false;
        return true;
    }

    // Lists places by turn and distance without looking at the obstacles. Score is thus a lower
    // bound, to which Place adds its costs.
    std::vector<TCandidate> Candidates(const TLabelRequest& q, double width, bool far) const {
        const double f = Frame.FontPx;
        const double hw = width / 2, hh = LabelHeight(f) / 2;
        const int turns = far ? FarTurns : NearTurns;
        const double first = far ? FarFirst : 0, step = far ? FarStep : NearStep;
        const double reach = far ? FarReach : NearReach;
        std::vector<TCandidate> all;
        // A leader starts from the first anchor only.
        for (std::size_t a = 0; a < (far ? 1 : q.Anchors.size()); ++a) {
            const TAnchorChoice& anchor = q.Anchors[a];
            for (int t = 0; t < turns; ++t) {
                // 0, +1, −1, +2, −2, … steps from Out.
                const int k = (t + 1) / 2 * (t % 2 == 1 ? 1 : -1);
                const double turn = 360.0 / turns * k;
                // With 24 turns and a Spread of 40, the directions kept are 0, ±15 and ±30
                // degrees. The small tolerance keeps a turn equal to Spread.
                if (std::fabs(turn) > q.Spread + 1e-9 || turn <= -180 + 1e-9) continue;
                const TPoint u = Turned(anchor.Out, turn * DegToRadian);
                for (double d = first; d <= reach + 1e-9; d += step) {
                    TCandidate c;
                    c.Box = BoxAlong(anchor.At, u, q.Clear + d * f, hw, hh);
                    c.Anchor = a;
                    c.Direction = u;
                    c.Distance = q.Clear + d * f;
                    // The floor of 30° avoids a division by zero for a Spread of 0 and softens the
                    // cost in a narrow one. For a Spread of 90, a turn of 45° costs 1.6 · 0.25 =
                    // 0.4, about one near step outward.
                    const double spread = std::max(q.Spread, 30.0);
                    c.Score = d + TurnWeight * (turn / spread) * (turn / spread) + anchor.Cost;
                    all.push_back(c);
                }
            }
        }
        std::sort(all.begin(), all.end(),
                  [](const TCandidate& x, const TCandidate& y) { return x.Score < y.Score; });
        return all;
    }

    // The best clear place of the kind, if any: the clear one of least score
    // with its costs (hugging a line, a leader's crossings).
    bool Place(const TLabelRequest& q, const TRuns& runs, bool far, TLabelResult& result) {
        const double f = Frame.FontPx;
        const double width = RunsWidth(runs, f) + 2 * LabelPadX(f);
        double best = 1e300;
        TCandidate chosen;
        TPoint from, to;
        for (const TCandidate& c : Candidates(q, width, far)) {
            // Scores come in ascending order and the costs added below are not negative, so no
            // later candidate can win. A hugging place at 0.37 + 0.6 = 0.97 can still lose to a
            // clear one at 0.4.
            if (c.Score >= best) break;
            if (!Fits(c.Box)) continue;
            // Half the gap is added here and half when the box is filed below, so two texts placed
            // this way stay a full LabelGap apart.
            const int hugs = Hugs(Obstacles, Inflated(c.Box, LabelGap * f / 2), LineMargin * f);
            if (hugs < 0) continue;
            double score = c.Score + HugWeight * hugs;
            const TPoint& a = q.Anchors[c.Anchor].At;
            TPoint p, r;
            if (far) {
                // The leader starts at the edge of the anchor's clearance and ends where its
                // direction meets the text's box.
                p = {a.X + c.Direction.X * q.Clear, a.Y + c.Direction.Y * q.Clear};
                r = {a.X + c.Direction.X * c.Distance, a.Y + c.Direction.Y * c.Distance};
                const int crossed = LeaderCrossings(Obstacles, p, r, a, q.Clear + 0.5, Leaders);
                if (crossed < 0) continue;
                score += LeaderCrossWeight * crossed;
            }
            if (score < best) {
                best = score;
                chosen = c;
                from = p;
                to = r;
            }
        }
        // On failure neither result nor the obstacles have been touched; displace relies on this.
        if (best == 1e300) return false;
        result.Place = far ? TLabelPlace::Leader : TLabelPlace::Near;
        result.Box = chosen.Box;
        result.Anchor = q.Anchors[chosen.Anchor].At;
        if (far) {
            result.LeaderFrom = from;
            result.LeaderTo = to;
            // Kept twice: in Leaders so that later leaders do not cross it, and as a line so that
            // later texts stay off it.
            Leaders.emplace_back(from, to);
            AddLine(Obstacles, {from, to});
        }
        // The box goes last in Boxes, where placeNear looks for its index.
        AddBox(Obstacles, Inflated(chosen.Box, LabelGap * f / 2));
        return true;
    }
};

} // namespace

double RunsWidth(const TRuns& runs, double fontPx) {
    double em = 0;
    for (const TTextRun& r : runs)
        em += TextWidth(r.Text, r.Bold);
    return em * fontPx;
}

double LabelPadX(double fontPx) {
    return PadX * fontPx;
}

double LabelHeight(double fontPx) {
    return (FontAscent + FontDescent + 2 * PadY) * fontPx;
}

TObstacles MakeObstacles(double width, double height, double cell) {
    TObstacles o;
    o.Cell = cell;
    // At least one column and one row, so that CellOf has a valid range even for an empty picture.
    // A width of 100 with cells of 40 makes 3 columns.
    o.Columns = std::max(1, static_cast<int>(std::ceil(width / cell)));
    o.Rows = std::max(1, static_cast<int>(std::ceil(height / cell)));
    const std::size_t cells = At(o.Columns * o.Rows);
    o.SegmentCells.resize(cells);
    o.DotCells.resize(cells);
    o.BoxCells.resize(cells);
    return o;
}

void AddLine(TObstacles& o, const TPolyline& line) {
    // A line of n points gives n − 1 segments; an empty one or a single point adds nothing.
    for (std::size_t i = 1; i < line.size(); ++i) {
        const int index = static_cast<int>(o.Segments.size());
        o.Segments.push_back({line[i - 1], line[i]});
        o.SegmentSeen.push_back(0);
        File(o.SegmentCells, o, BoundsOf(line[i - 1], line[i]), index);
    }
}

void AddDot(TObstacles& o, const TPoint& centre, double radius) {
    const int index = static_cast<int>(o.Dots.size());
    o.Dots.push_back({centre, radius});
    o.DotSeen.push_back(0);
    File(o.DotCells, o,
         {centre.X - radius, centre.Y - radius, centre.X + radius, centre.Y + radius}, index);
}

void AddBox(TObstacles& o, const TBox& box) {
    const int index = static_cast<int>(o.Boxes.size());
    o.Boxes.push_back(box);
    o.BoxSeen.push_back(0);
    File(o.BoxCells, o, box, index);
}

std::vector<TLabelResult> LayOutLabels(const std::vector<TLabelRequest>& requests,
                                       TObstacles& obstacles, const TLayoutFrame& frame) {
    const std::size_t n = requests.size();
    std::vector<TLabelResult> results(n);
    std::vector<bool> done(n, false);
    std::vector<int> boxOf(n, -1); // a whole text placed near: its box among the obstacles
    TPlacer placer{obstacles, frame, {}};
    // Put in place of a box to take it out of play: it overlaps nothing on the picture, while the
    // indices in the cells stay valid. Refiling is not needed when the real box is put back.
    const TBox nowhere{1e300, 1e300, 1e300, 1e300};
    auto placeNear = [&](std::size_t i) {
        if (!placer.Place(requests[i], requests[i].Full, false, results[i])) return false;
        boxOf[i] = static_cast<int>(obstacles.Boxes.size()) - 1;
        return true;
    };
    // A whole text that finds no room near may take the place of one placed
    // before it nearby, if that one then finds another.
    auto displace = [&](std::size_t i) {
        const TAnchorChoice& anchor = requests[i].Anchors.front();
        const double reach = requests[i].Clear + NearReach * frame.FontPx +
                             RunsWidth(requests[i].Full, frame.FontPx);
        for (std::size_t j = 0; j < n; ++j) {
            // Passes over requests without a whole text placed near, i itself included, and those
            // too far from the first anchor to be in the way.
            if (boxOf[j] < 0 || Distance(results[j].Box, anchor.At) > reach) continue;
            const std::size_t box = static_cast<std::size_t>(boxOf[j]);
            const TBox kept = obstacles.Boxes[box];
            const TLabelResult before = results[j];
            obstacles.Boxes[box] = nowhere;
            if (placeNear(i)) {
                // The text moved is tested against the new box of i. It may not displace a third
                // one in turn, so the exchange stays one step deep.
                if (placeNear(j)) return true;
                obstacles.Boxes[static_cast<std::size_t>(boxOf[i])] = nowhere;
                boxOf[i] = -1;
                results[i] = {};
            }
            // Reached when i found no room or j no other place: j gets back its box, index and
            // result, and the next one is tried.
            obstacles.Boxes[box] = kept;
            boxOf[j] = static_cast<int>(box);
            results[j] = before;
        }
        return false;
    };
    for (std::size_t i = 0; i < n; ++i)
        if (!requests[i].Anchors.empty() && !requests[i].Full.empty())
            done[i] = placeNear(i) || displace(i);
    // Then with leaders, then the names alone.
    for (const bool shortened : {false, true})
        for (const bool far : {false, true}) {
            // Whole texts near were tried above. The passes left are whole with a leader, short
            // near, and short with a leader, so a leader is preferred to shortening.
            if (!shortened && !far) continue;
            for (std::size_t i = 0; i < n; ++i) {
                if (done[i] || requests[i].Anchors.empty()) continue;
                const TRuns& runs = shortened ? requests[i].Short : requests[i].Full;
                if (runs.empty()) continue;
                if (placer.Place(requests[i], runs, far, results[i])) {
                    results[i].Shortened = shortened;
                    done[i] = true;
                }
            }
        }
    // Last, the legend: the whole text there, nothing on the figure.
    for (std::size_t i = 0; i < n; ++i)
        if (!done[i]) {
            results[i] = {};
            results[i].Place = TLabelPlace::Legend;
        }
    return results;
}

} // namespace kelmar::figure
