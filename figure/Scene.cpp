#include "figure/Scene.h"

#include "figure/Arcs.h"

#include "angletext/AngleText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kelmar::figure {

namespace {

constexpr int ArcSteps = 96;
// A label's box in radii: the drawing's font, 14 px on a sphere of 230 px,
// has characters up to 8.5 px wide (DejaVu Sans) and lines 16 px high.
constexpr double LabelCharWidth = 0.037, LabelHeight = 0.072;
// Room kept around a label's text, a vertex dot's radius with its margin, and
// the gap between a label and the point it names.
constexpr double LabelPad = 0.012, DotRadius = 0.035, LabelGap = 0.03;
// How far from the sphere's centre a label's box may reach up and down: the
// window keeps a line and a half above the sphere and the note below it.
constexpr double LabelTop = 1.09, LabelBottom = -1.04;
// The search for a free place: steps outward, and turns of the direction.
constexpr int LabelSteps = 16;
constexpr double LabelStep = 0.03;
constexpr std::array<double, 7> LabelTurns{0, 0.26, -0.26, 0.52, -0.52, 0.79, -0.79};

struct TBox {
    double Left = 0, Right = 0, Bottom = 0, Top = 0;
};

double HalfWidthOf(const std::string& text) {
    return static_cast<double>(CodePoints(text)) * LabelCharWidth / 2 + LabelPad;
}

TBox BoxAt(const TPoint& c, double halfWidth) {
    const double h = LabelHeight / 2;
    return {c.X - halfWidth, c.X + halfWidth, c.Y - h, c.Y + h};
}

bool Overlap(const TBox& a, const TBox& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Bottom < b.Top && b.Bottom < a.Top;
}

bool NearDot(const TBox& b, const TPoint& p) {
    const double dx = std::max({b.Left - p.X, 0.0, p.X - b.Right});
    const double dy = std::max({b.Bottom - p.Y, 0.0, p.Y - b.Top});
    return dx * dx + dy * dy < DotRadius * DotRadius;
}

// Whether the segment pq crosses the box (Liang-Barsky clipping).
bool Crosses(const TBox& b, const TPoint& p, const TPoint& q) {
    double t0 = 0, t1 = 1;
    const double dx = q.X - p.X, dy = q.Y - p.Y;
    const std::array<double, 4> den{-dx, dx, -dy, dy};
    const std::array<double, 4> num{p.X - b.Left, b.Right - p.X, p.Y - b.Bottom, b.Top - p.Y};
    for (std::size_t i = 0; i < 4; ++i) {
        if (den[i] == 0) {
            if (num[i] < 0) return false;
            continue;
        }
        const double t = num[i] / den[i];
        if (den[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// A label still to be placed: its text near the anchor, out along Out.
struct TWanted {
    TLabel Label;
    TPoint Anchor, Out;
};

// How much a box at c would cover: labels placed, vertex dots, the sides.
int Cost(const TBox& b, const TScene& scene, const std::vector<TBox>& placed) {
    int cost = 0;
    for (const TBox& other : placed)
        if (Overlap(b, other)) cost += 4;
    for (const TMark& m : scene.Marks)
        if (NearDot(b, {scene.Zoom * m.Position[0], scene.Zoom * m.Position[1]})) cost += 2;
    for (const TStroke& s : scene.Strokes) {
        if (s.Kind != TStrokeKind::Side) continue;
        for (std::size_t i = 1; i < s.Points.size(); ++i)
            if (Crosses(b, s.Points[i - 1], s.Points[i])) {
                cost += 1;
                break;
            }
    }
    return cost;
}

// Each label, in order, at the nearest place out from its anchor where its
// box is free of the labels before it, the dots and the sides: out along its
// direction, turned a little either way, then a step further; kept inside
// the drawing. When no place is free, the one that covers least.
void Place(TScene& scene, const std::vector<TWanted>& wanted, double halfWidth) {
    std::vector<TBox> placed;
    for (const TWanted& w : wanted) {
        const double hw = HalfWidthOf(w.Label.Text), hh = LabelHeight / 2;
        TPoint best{};
        int bestCost = -1;
        for (int step = 0; step < LabelSteps && bestCost != 0; ++step)
            for (const double turn : LabelTurns) {
                const double c = std::cos(turn), s = std::sin(turn);
                const double ux = c * w.Out.X - s * w.Out.Y, uy = s * w.Out.X + c * w.Out.Y;
                // From the box's centre to its edge along u.
                const double edge = std::min(std::fabs(ux) > 1e-9 ? hw / std::fabs(ux) : 1e9,
                                             std::fabs(uy) > 1e-9 ? hh / std::fabs(uy) : 1e9);
                const double d = LabelGap + step * LabelStep + edge;
                TPoint at{w.Anchor.X + d * ux, w.Anchor.Y + d * uy};
                at.X = std::clamp(at.X, -halfWidth + hw, std::max(-halfWidth + hw, halfWidth - hw));
                at.Y = std::clamp(at.Y, LabelBottom + hh, LabelTop - hh);
                const int cost = Cost(BoxAt(at, hw), scene, placed);
                if (bestCost < 0 || cost < bestCost) {
                    best = at;
                    bestCost = cost;
                }
                if (cost == 0) break;
            }
        placed.push_back(BoxAt(best, hw));
        scene.Labels.push_back(w.Label);
        scene.Labels.back().At = best;
    }
}

TPoint UnitOr(double x, double y, const TPoint& otherwise) {
    const double d = std::hypot(x, y);
    return d < 1e-9 ? otherwise : TPoint{x / d, y / d};
}

std::size_t At(int k) {
    return static_cast<std::size_t>(k);
}

TPoint Projected(const TVec3& v, double zoom) {
    return {zoom * v[0], zoom * v[1]};
}

// Cuts a polyline where it passes behind the sphere, the cut point on the rim.
void AddRuns(TScene& scene, TStroke stroke, const std::vector<TVec3>& points) {
    const double zoom = scene.Zoom;
    std::vector<TStroke> runs;
    stroke.Points.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool front = points[i][2] >= 0;
        if (i == 0) {
            stroke.Front = front;
        } else if (front != stroke.Front) {
            const TVec3& p = points[i - 1];
            const TVec3& q = points[i];
            const double t = p[2] / (p[2] - q[2]);
            const TVec3 rim = Unit(Sum(Scaled(p, 1 - t), Scaled(q, t)));
            stroke.Points.push_back(Projected(rim, zoom));
            runs.push_back(stroke);
            stroke.Points = {Projected(rim, zoom)};
            stroke.Front = front;
        }
        stroke.Points.push_back(Projected(points[i], zoom));
    }
    runs.push_back(stroke);
    for (TStroke& run : runs)
        if (run.Points.size() > 1) scene.Strokes.push_back(std::move(run));
}

void AddTriangle(TScene& scene, std::vector<TWanted>& wanted, const TFigure& f, int s,
                 const TMat3& view, const TFigureLabels& labels) {
    const TTriangle& t = f.Triangle[At(s)];
    std::array<TVec3, 3> v{};
    for (int k = 0; k < 3; ++k)
        v[At(k)] = Apply(view, t.Vertex[At(k)]);
    const TPoint centre = Projected(Unit(Sum(Sum(v[0], v[1]), v[2])), f.Zoom);
    const bool other = f.Count == 2 && s != labels.Chosen;
    const std::string suffix = other ? " (" + std::to_string(s + 1) + ")" : "";
    // The other solution names only what differs from the chosen one.
    auto differs = [&](int k) {
        return !other || labels.Shown[At(s)][At(k)] != labels.Shown[At(labels.Chosen)][At(k)];
    };

    for (int side = 0; side < 3; ++side) {
        const TVec3& p = v[At((side + 1) % 3)];
        const TVec3& q = v[At((side + 2) % 3)];
        TStroke stroke;
        stroke.Solution = s;
        stroke.Element = side;
        const std::vector<TVec3> arc = ArcPoints(p, q, ArcSteps);
        AddRuns(scene, stroke, arc);
        if (!differs(side)) continue;
        const std::string text =
            LabelText(labels.Names[At(side)], labels.Shown[At(s)][At(side)]) + suffix;
        // Out from the side's middle along its normal, away from the centre.
        const TVec3& mid = arc[At(ArcSteps / 2)];
        const TPoint m = Projected(mid, f.Zoom);
        const TPoint before = Projected(arc[At(ArcSteps / 2 - 1)], f.Zoom);
        const TPoint after = Projected(arc[At(ArcSteps / 2 + 1)], f.Zoom);
        const TPoint away = UnitOr(m.X - centre.X, m.Y - centre.Y, {0, 1});
        TPoint out = UnitOr(before.Y - after.Y, after.X - before.X, away);
        if (out.X * away.X + out.Y * away.Y < 0) out = {-out.X, -out.Y};
        wanted.push_back({{s, text, m, mid[2] >= 0}, m, out});
    }
    for (int k = 0; k < 3; ++k) {
        scene.Marks.push_back({s, k, v[At(k)], f.Free == k});
        const int angle = k + SideCount;
        if (!differs(angle)) continue;
        const std::string text =
            LabelText(labels.Names[At(angle)], labels.Shown[At(s)][At(angle)]) + suffix;
        const TPoint p = Projected(v[At(k)], f.Zoom);
        wanted.push_back(
            {{s, text, p, v[At(k)][2] >= 0}, p, UnitOr(p.X - centre.X, p.Y - centre.Y, {0, 1})});
    }
}

} // namespace

std::size_t CodePoints(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

std::string LabelText(const std::string& name, const std::string& shown) {
    if (shown.empty()) return name;
    if (shown[0] == '=') return name + " " + shown;
    const bool hasDegree = shown.find(DegreeSign) != std::string::npos;
    return name + " = " + shown + (hasDegree ? "" : std::string(DegreeSign));
}

TScene BuildScene(const TFigure& f, const TMat3& view, const TFigureLabels& labels,
                  double halfWidth) {
    TScene scene;
    scene.Message = f.Message;
    scene.Chosen = f.Count == 2 ? labels.Chosen : 0;
    scene.Zoom = f.Zoom;
    if (f.Count == 0) return scene;
    if (f.Free >= 0) {
        TStroke locus;
        locus.Kind = TStrokeKind::Locus;
        locus.Element = f.Free;
        AddRuns(scene, locus, CirclePoints(Apply(view, f.FreePole), 4 * ArcSteps));
        const std::string& vertexName = labels.Names[At(f.Free + SideCount)];
        scene.Note = "Indéterminé : le sommet " + vertexName +
                     " peut être n'importe où sur le cercle en pointillé.";
    } else if (f.Count == 2) {
        scene.Note = "Deux solutions : la solution choisie en trait plein, l'autre en tirets.";
    } else if (f.Zoom > 1) {
        scene.Note = "Vue agrandie " + std::to_string(static_cast<int>(std::lround(f.Zoom))) +
                     " fois : le triangle est petit sur la sphère.";
    }
    // The other solution first, so that the chosen one is drawn over it.
    std::vector<TWanted> wanted;
    for (int i = f.Count - 1; i >= 0; --i) {
        const int s = f.Count == 2 ? (i == 0 ? scene.Chosen : 1 - scene.Chosen) : 0;
        AddTriangle(scene, wanted, f, s, view, labels);
    }
    // The chosen triangle's labels first, vertices before sides: they take
    // the nearest places.
    std::reverse(wanted.begin(), wanted.end());
    Place(scene, wanted, halfWidth);
    // Behind the sphere first, so that the front is painted over it.
    std::stable_partition(scene.Strokes.begin(), scene.Strokes.end(),
                          [](const TStroke& s) { return !s.Front; });
    return scene;
}

} // namespace kelmar::figure
