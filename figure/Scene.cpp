#include "figure/Scene.h"

#include "figure/Arcs.h"

#include "angletext/AngleText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kelmar::figure {

namespace {

constexpr int ArcSteps = 96;
// How far outside the triangle a label sits, as a fraction of the radius.
constexpr double LabelOffset = 0.09;
// A label's box in radii: the drawing's font, 14 px on a sphere of 230 px,
// has characters up to 8.5 px wide (DejaVu Sans) and lines 16 px high.
constexpr double LabelCharWidth = 0.037, LabelHeight = 0.072;

bool Overlap(const TLabel& l, const TLabel& m) {
    const double w =
        (static_cast<double>(CodePoints(l.Text)) + static_cast<double>(CodePoints(m.Text))) *
        LabelCharWidth / 2;
    return std::fabs(l.At.X - m.At.X) < w && std::fabs(l.At.Y - m.At.Y) < LabelHeight;
}

// Moves each label down, a line at a time, off the labels placed before it.
void Separate(std::vector<TLabel>& labels) {
    for (std::size_t i = 1; i < labels.size(); ++i)
        for (int tries = 0; tries < 12; ++tries) {
            bool clear = true;
            for (std::size_t j = 0; j < i; ++j)
                if (Overlap(labels[i], labels[j])) clear = false;
            if (clear) break;
            labels[i].At.Y -= LabelHeight;
        }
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

// Where the label of a point p goes: LabelOffset out from the triangle's
// centre, and half the text's width further sideways so that a label left
// or right of its point does not cover it.
TPoint Away(const TPoint& p, const TPoint& from, const std::string& text) {
    double dx = p.X - from.X, dy = p.Y - from.Y;
    const double d = std::hypot(dx, dy);
    if (d < 1e-9) {
        dx = 0;
        dy = 1;
    } else {
        dx /= d;
        dy /= d;
    }
    const double halfWidth = static_cast<double>(CodePoints(text)) * LabelCharWidth / 2;
    return {p.X + LabelOffset * dx + halfWidth * dx, p.Y + LabelOffset * dy};
}

void AddTriangle(TScene& scene, const TFigure& f, int s, const TMat3& view,
                 const TFigureLabels& labels) {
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
        AddRuns(scene, stroke, ArcPoints(p, q, ArcSteps));
        if (!differs(side)) continue;
        const std::vector<TVec3> mid = ArcPoints(p, q, 2);
        const std::string text =
            LabelText(labels.Names[At(side)], labels.Shown[At(s)][At(side)]) + suffix;
        scene.Labels.push_back(
            {s, text, Away(Projected(mid[1], f.Zoom), centre, text), mid[1][2] >= 0});
    }
    for (int k = 0; k < 3; ++k) {
        scene.Marks.push_back({s, k, v[At(k)], f.Free == k});
        const int angle = k + SideCount;
        if (!differs(angle)) continue;
        const std::string text =
            LabelText(labels.Names[At(angle)], labels.Shown[At(s)][At(angle)]) + suffix;
        scene.Labels.push_back(
            {s, text, Away(Projected(v[At(k)], f.Zoom), centre, text), v[At(k)][2] >= 0});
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
    for (int i = f.Count - 1; i >= 0; --i) {
        const int s = f.Count == 2 ? (i == 0 ? scene.Chosen : 1 - scene.Chosen) : 0;
        AddTriangle(scene, f, s, view, labels);
    }
    // The chosen triangle's labels were placed last; they keep their places.
    std::reverse(scene.Labels.begin(), scene.Labels.end());
    for (TLabel& l : scene.Labels) {
        const double half = static_cast<double>(CodePoints(l.Text)) * LabelCharWidth / 2;
        l.At.X =
            std::clamp(l.At.X, -halfWidth + half, std::max(-halfWidth + half, halfWidth - half));
    }
    Separate(scene.Labels);
    // Behind the sphere first, so that the front is painted over it.
    std::stable_partition(scene.Strokes.begin(), scene.Strokes.end(),
                          [](const TStroke& s) { return !s.Front; });
    return scene;
}

} // namespace kelmar::figure
