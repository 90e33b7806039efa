#include "figure/Scene.h"

#include "figure/Arcs.h"
#include "figure/Derived.h"
#include "figure/Legend.h"
#include "figure/SceneShapes.h"
#include "figure/TextWidths.h"

#include "angletext/AngleText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace kelmar::figure {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int ArcSteps = 96, CircleSteps = 384, MarkSteps = 48;
const std::string Prime = "\xE2\x80\xB2"; // U+2032: the other solution's names
// The equator's pole leans this far toward the viewer from straight up, and
// the meridian drawn is this far round from the one facing the viewer.
constexpr double EquatorTilt = 25 * Pi / 180, MeridianTurn = 40 * Pi / 180;
// The central angles are drawn at this fraction of the radius.
constexpr double CentralArc = 0.2;
// A sphere this many picture sizes wide is painted as a flat face: its
// outline would be out of reach of the painters' precision.
constexpr double FaceBeyond = 4;

std::size_t At(int k) {
    return static_cast<std::size_t>(k);
}

TPaint Stroke(const TColour& c, double width, std::vector<double> dash = {}, bool round = false) {
    TPaint p;
    p.Stroke = c;
    p.Width = width;
    p.Dash = std::move(dash);
    p.RoundCap = round;
    return p;
}

TColour Faded(TColour c, double alpha) {
    c.Alpha = alpha;
    return c;
}

TItem PathItem(std::string cls, const TPaint& paint, std::vector<TPolyline> runs,
               bool closed = false) {
    TItem item;
    item.Class = std::move(cls);
    item.Paint = paint;
    item.Runs = std::move(runs);
    item.Closed = closed;
    return item;
}

std::string Full(double x) {
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 16);
    return std::string(buffer, r.ptr);
}

// Three significant digits, for the scale.
std::string Digits3(double x) {
    char buffer[64];
    const int exponent = static_cast<int>(std::floor(std::log10(x)));
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed,
                                 std::max(0, 2 - exponent));
    std::string text(buffer, r.ptr);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

TPoint Scaled2(const TPoint& p, double f) {
    return {p.X * f, p.Y * f};
}

TPoint Normalised(double x, double y, const TPoint& otherwise) {
    const double d = std::hypot(x, y);
    return d > 1e-9 ? TPoint{x / d, y / d} : otherwise;
}

// The picture's parts, in pixels.
struct TFrame {
    double W = 0, H = 0, F = 15, U = 1, Margin = 12;
    TBox Drawing, Band;
    TPoint Centre;
    double Radius0 = 1, Radius = 1;
    bool Magnified = false, Face = false;
    TPoint InsetCentre;
    double InsetRadius = 0;
    TBox Inset;
    TBox Reach; // painted coordinates stay within it
};

TFrame FrameOf(const TPictureOptions& o, int bandLines, double zoom) {
    TFrame fr;
    fr.W = o.Width;
    fr.H = o.Height;
    fr.F = FontFor(fr.W, fr.H);
    fr.U = fr.F / 15;
    fr.Margin = 0.8 * fr.F;
    const double band = bandLines > 0 ? bandLines * LegendLineHeight(fr.F) + 0.3 * fr.F : 0;
    fr.Drawing = {fr.Margin, fr.Margin, fr.W - fr.Margin,
                  std::max(fr.Margin + 4 * fr.F, fr.H - fr.Margin - band)};
    fr.Band = {fr.Margin, fr.Drawing.Bottom + 0.3 * fr.F, fr.W - fr.Margin, fr.H - fr.Margin};
    // Room about the sphere for the labels of vertices on its rim: a line
    // and a half above and below, a short label's width at either side.
    fr.Radius0 =
        std::max(2 * fr.F, std::min((fr.Drawing.Right - fr.Drawing.Left) / 2 - 3.5 * fr.F,
                                    (fr.Drawing.Bottom - fr.Drawing.Top) / 2 - 1.6 * fr.F));
    fr.Centre = {(fr.Drawing.Left + fr.Drawing.Right) / 2,
                 (fr.Drawing.Top + fr.Drawing.Bottom) / 2};
    fr.Radius = fr.Radius0 * zoom;
    fr.Magnified = zoom > 1;
    fr.Face = fr.Radius > FaceBeyond * std::max(fr.W, fr.H);
    if (fr.Magnified) {
        fr.InsetRadius = std::clamp(0.11 * std::min(fr.W, fr.H), 2.2 * fr.F, 5.5 * fr.F);
        fr.InsetCentre = {fr.Drawing.Right - fr.InsetRadius - 0.2 * fr.F,
                          fr.Drawing.Top + fr.InsetRadius + 0.2 * fr.F};
        const double r = fr.InsetRadius + 0.3 * fr.F;
        fr.Inset = {fr.InsetCentre.X - r, fr.Drawing.Top, fr.Drawing.Right, fr.InsetCentre.Y + r};
    }
    const double reach = std::max(fr.W, fr.H);
    fr.Reach = {-reach, -reach, fr.W + reach, fr.H + reach};
    return fr;
}

// The figure in the view frame: vertices and sides, the free vertex's
// circle, the equator and the meridian.
struct TViewed {
    int Count = 0;
    std::array<std::array<TVec3, 3>, 2> Vertex{};
    std::array<std::array<std::vector<TVec3>, 3>, 2> Side{};
    std::vector<TVec3> Locus, Equator, Meridian;
};

TViewed ViewOf(const TFigure& f, const TMat3& view, bool grid) {
    TViewed v;
    v.Count = f.Count;
    for (int s = 0; s < f.Count; ++s) {
        for (int k = 0; k < 3; ++k)
            v.Vertex[At(s)][At(k)] = Apply(view, f.Triangle[At(s)].Vertex[At(k)]);
        for (int k = 0; k < 3; ++k)
            v.Side[At(s)][At(k)] = ArcPoints(v.Vertex[At(s)][At((k + 1) % 3)],
                                             v.Vertex[At(s)][At((k + 2) % 3)], ArcSteps);
    }
    if (f.Free >= 0) v.Locus = CirclePoints(Apply(view, f.FreePole), CircleSteps);
    if (grid) {
        const TVec3 north = {0, std::cos(EquatorTilt), std::sin(EquatorTilt)};
        const TVec3 facing = Unit(Sum(TVec3{0, 0, 1}, Scaled(north, -north[2])));
        const TVec3 east = Cross(north, facing);
        const TVec3 through =
            Sum(Scaled(facing, std::cos(MeridianTurn)), Scaled(east, std::sin(MeridianTurn)));
        v.Equator = CirclePoints(Apply(view, north), CircleSteps);
        v.Meridian = CirclePoints(Apply(view, Unit(Cross(north, through))), CircleSteps);
    }
    return v;
}

// What one composition of the picture needs from the figure and its labels.
struct TInputs {
    const TFigure& Figure;
    const TFigureLabels& Labels;
    const TPictureOptions& Options;
    const TViewed& Viewed;
    int Chosen = 0;
};

bool IsOther(const TInputs& in, int s) {
    return in.Viewed.Count == 2 && s != in.Chosen;
}

// The other solution names only what differs from the chosen one.
bool Differs(const TInputs& in, int s, int k) {
    return !IsOther(in, s) ||
           in.Labels.Shown[At(s)][At(k)] != in.Labels.Shown[At(in.Chosen)][At(k)];
}

std::string NameOf(const TInputs& in, int s, int k) {
    return PictureName(in.Labels.Names[At(k)]) + (IsOther(in, s) ? Prime : "");
}

// "name = value" as runs, the name bold; the name alone when there is no value.
TRuns LabelRuns(const TInputs& in, int s, int k) {
    const std::string value = PictureValue(in.Labels.Shown[At(s)][At(k)], in.Options.Values);
    TRuns runs{{NameOf(in, s, k), true}};
    if (!value.empty()) runs.push_back({(value[0] == '=' ? " " : " = ") + value, false});
    return runs;
}

std::string Joined(const TRuns& runs) {
    std::string text;
    for (const TTextRun& r : runs)
        text += r.Text;
    return text;
}

TPaint SidePaint(double u, bool other, bool front) {
    if (front)
        return other ? Stroke(style::Other, style::OtherWidth * u,
                              {style::OtherDash * u, style::OtherGap * u})
                     : Stroke(style::Chosen, style::SideWidth * u, {}, true);
    return other ? Stroke(Faded(style::Other, style::BehindAlpha), style::BehindWidth * u,
                          {6 * u, 3 * u, 1.5 * u, 3 * u})
                 : Stroke(Faded(style::Chosen, style::BehindAlpha), style::BehindWidth * u,
                          {style::BehindDash * u, style::BehindGap * u});
}

// Whether some side passes behind the sphere.
bool AnyBehind(const TViewed& v) {
    for (int s = 0; s < v.Count; ++s)
        for (const std::vector<TVec3>& side : v.Side[At(s)])
            for (const TVec3& p : side)
                if (p[2] < 0) return true;
    return false;
}

// The legend's entries that the labels' layout does not decide: the two
// solutions, an undetermined vertex's circle, the parts behind the sphere.
std::vector<TLegendEntry> FixedLegend(const TInputs& in, double unit) {
    std::vector<TLegendEntry> entries;
    const TFigureLabels& l = in.Labels;
    if (in.Viewed.Count == 2) {
        // The element the question asks about: the first that differs.
        int q = 0;
        while (q < ElementCount - 1 && l.Shown[0][At(q)] == l.Shown[1][At(q)])
            ++q;
        for (const int s : {in.Chosen, 1 - in.Chosen}) {
            const bool other = s != in.Chosen;
            std::string lead;
            if (l.Yes < 0)
                lead = "solution " + std::to_string(s + 1);
            else if (l.Asked)
                lead = s == l.Yes ? "si « Oui »" : "si « Non »";
            else
                lead = std::string(s == l.Yes ? "« Oui »" : "« Non »") +
                       (other ? "" : ", la solution choisie");
            TLegendEntry e;
            e.HasSample = true;
            e.Sample = SidePaint(unit, other, true);
            e.Text = {{lead + " : ", false}};
            const TRuns runs = LabelRuns(in, s, q);
            e.Text.insert(e.Text.end(), runs.begin(), runs.end());
            entries.push_back(e);
        }
    }
    if (in.Figure.Free >= 0) {
        TLegendEntry e;
        e.HasSample = true;
        e.Sample =
            Stroke(style::Locus, style::LocusWidth * unit, {0.01, style::LocusGap * unit}, true);
        e.Text = {{"positions possibles du sommet ", false},
                  {PictureName(l.Names[At(in.Figure.Free + SideCount)]), true}};
        entries.push_back(e);
    }
    if (AnyBehind(in.Viewed)) {
        TLegendEntry e;
        e.HasSample = true;
        e.Sample = SidePaint(unit, false, false);
        e.Text = {{"derrière la sphère", false}};
        entries.push_back(e);
    }
    return entries;
}

// A label still to be laid out, with what its spot will record.
struct TWanted {
    TLabelRequest Request;
    TLabelSpot Spot;
    bool Behind = false;
};

struct TComposer {
    const TInputs& In;
    const TFrame& Fr;
    TProjection Project;
    TScene Scene;
    TObstacles Obstacles;
    std::vector<TItem> BehindLayer, GridFront, Fills, Centre, Angles, FrontLayer, Dots, Overlay;
    std::vector<TWanted> Wanted;

    TComposer(const TInputs& in, const TFrame& fr)
        : In(in), Fr(fr), Project{fr.Centre, fr.Radius},
          Obstacles(MakeObstacles(fr.W, fr.H, 1.5 * fr.F)) {}

    std::vector<TPolyline> Clipped(const std::vector<TPolyline>& runs) const {
        return ClipToBox(runs, Fr.Reach);
    }

    void AddHard(const std::vector<TPolyline>& runs) {
        for (const TPolyline& r : runs)
            AddLine(Obstacles, r, true);
    }
    void AddSoft(const std::vector<TPolyline>& runs) {
        for (const TPolyline& r : runs)
            AddLine(Obstacles, r, false);
    }

    void Sphere() {
        TItem sphere;
        sphere.Kind = TItemKind::Circle;
        sphere.Class = "sphere";
        sphere.Centre = Fr.Centre;
        sphere.Radius = Fr.Radius;
        if (Fr.Face) {
            TItem face;
            face.Kind = TItemKind::Rect;
            face.Class = "face";
            face.Box = Fr.Drawing;
            face.Paint.Fill = style::Face;
            Scene.Items.push_back(face);
        } else {
            sphere.Paint = Stroke(style::Rim, style::RimWidth * Fr.U);
            sphere.Paint.Shading = Shade(Fr.Centre, Fr.Radius);
            // The rim, soft: a label may cross it.
            TPolyline rim;
            for (int i = 0; i <= CircleSteps; ++i) {
                const double a = 2 * Pi * i / CircleSteps;
                rim.push_back(Project({std::cos(a), std::sin(a), 0}));
            }
            AddSoft(Clipped({rim}));
        }
        Scene.Items.push_back(sphere);
    }

    int Shade(const TPoint& c, double r) {
        TShading s;
        s.Centre = {c.X - 0.3 * r, c.Y - 0.35 * r};
        s.Focus = s.Centre;
        s.Radius = 1.45 * r;
        s.Stops = {{0, style::ShadeLight},
                   {style::ShadeMiddleStop, style::ShadeMiddle},
                   {1, style::ShadeDark}};
        Scene.Shadings.push_back(s);
        return static_cast<int>(Scene.Shadings.size()) - 1;
    }

    void Grid() {
        if (In.Viewed.Equator.empty()) return;
        for (const std::vector<TVec3>* circle : {&In.Viewed.Equator, &In.Viewed.Meridian}) {
            const TRuns3 runs = SplitRuns(*circle, Project);
            const std::vector<TPolyline> front = Clipped(runs.Front), behind = Clipped(runs.Behind);
            BehindLayer.push_back(PathItem("grid",
                                           Stroke(Faded(style::Grid, style::BehindAlpha),
                                                  style::GridWidth * Fr.U, {1.5 * Fr.U, 3 * Fr.U}),
                                           behind));
            GridFront.push_back(
                PathItem("grid", Stroke(style::Grid, style::GridWidth * Fr.U), front));
            AddSoft(front);
            AddSoft(behind);
        }
    }

    void Sides(int s) {
        const bool other = IsOther(In, s);
        for (int k = 0; k < 3; ++k) {
            const TRuns3 runs = SplitRuns(In.Viewed.Side[At(s)][At(k)], Project);
            const std::vector<TPolyline> front = Clipped(runs.Front), behind = Clipped(runs.Behind);
            const std::vector<std::pair<std::string, std::string>> data{
                {"name", std::string(1, ElementLetters[At(k)])},
                {"solution", std::to_string(s + 1)}};
            AddHard(front);
            AddHard(behind);
            if (runs.Front.empty()) {
                TItem side = PathItem("side", SidePaint(Fr.U, other, false), behind);
                side.Data = data;
                BehindLayer.push_back(side);
                continue;
            }
            TItem side = PathItem("side", SidePaint(Fr.U, other, true), front);
            side.Data = data;
            FrontLayer.push_back(side);
            if (!behind.empty()) {
                TItem hidden = PathItem("side-hidden", SidePaint(Fr.U, other, false), behind);
                hidden.Data = data;
                BehindLayer.push_back(hidden);
            }
        }
    }

    void Locus() {
        if (In.Viewed.Locus.empty()) return;
        const TRuns3 runs = SplitRuns(In.Viewed.Locus, Project);
        const std::string name(1, ElementLetters[At(In.Figure.Free + SideCount)]);
        for (const bool front : {false, true}) {
            const std::vector<TPolyline> lines = Clipped(front ? runs.Front : runs.Behind);
            if (lines.empty()) continue;
            TItem locus =
                PathItem("locus",
                         Stroke(front ? style::Locus : Faded(style::Locus, 0.45),
                                style::LocusWidth * Fr.U, {0.01, style::LocusGap * Fr.U}, true),
                         lines);
            locus.Data = {{"name", name}};
            (front ? FrontLayer : BehindLayer).push_back(locus);
            AddHard(lines);
        }
    }

    void Fill(int s) {
        TPolyline region = FrontRegion(TriangleLoop(In.Viewed.Vertex[At(s)], ArcSteps), Project);
        region = ClipPolygon(region, Fr.Reach);
        if (region.size() < 3) return;
        if (!IsOther(In, s)) {
            TItem fill = PathItem("fill", {}, {region}, true);
            fill.Paint.Fill = Faded(style::Chosen, style::FillAlpha);
            Fills.push_back(fill);
            return;
        }
        TItem hatch = PathItem(
            "hatch", Stroke(Faded(style::Other, style::HatchAlpha), style::HatchWidth * Fr.U),
            Hatching(region, style::HatchSpacing * Fr.U));
        hatch.Clip = {region};
        Fills.push_back(hatch);
    }

    void AngleMarks(int s) {
        const std::array<TVec3, 3>& v = In.Viewed.Vertex[At(s)];
        const TTriangle& t = In.Figure.Triangle[At(s)];
        for (int k = 0; k < 3; ++k) {
            if (v[At(k)][2] < 0.05 || !Differs(In, s, k + SideCount)) continue;
            const TPoint p = Project(v[At(k)]);
            std::array<TPolyline, 2> toward;
            for (int j = 0; j < 2; ++j) {
                for (const TVec3& q : ArcPoints(v[At(k)], v[At((k + 1 + j) % 3)], ArcSteps))
                    toward[At(j)].push_back(Project(q));
            }
            const double shorter = std::min(LengthOf(toward[0]), LengthOf(toward[1]));
            double r = std::min(1.35 * Fr.F, 0.28 * shorter);
            if (IsOther(In, s)) r = std::min(1.3 * r, 0.4 * shorter);
            if (r < 3 * Fr.U) continue;
            const TPoint a = PointAlong(toward[0], r), b = PointAlong(toward[1], r);
            const TPoint u = Normalised(a.X - p.X, a.Y - p.Y, {0, 0});
            const TPoint w = Normalised(b.X - p.X, b.Y - p.Y, {0, 0});
            if ((u.X == 0 && u.Y == 0) || (w.X == 0 && w.Y == 0)) continue;
            const double angle = t.Elements[At(k + SideCount)];
            const bool right = std::fabs(angle - QuarterTurn) < 1e-9;
            TItem mark = PathItem("angle",
                                  IsOther(In, s) ? Stroke(style::Other, style::AngleWidth * Fr.U,
                                                          {3 * Fr.U, 2 * Fr.U})
                                                 : Stroke(style::Chosen, style::AngleWidth * Fr.U),
                                  {AngleMark(p, u, w, Scaled2(VertexOut(s, k), -1), r, right)});
            mark.Data = {{"name", std::string(1, ElementLetters[At(k + SideCount)])},
                         {"solution", std::to_string(s + 1)}};
            AddHard(mark.Runs);
            Angles.push_back(mark);
        }
    }

    void VertexDots(int s) {
        const bool other = IsOther(In, s);
        const TColour colour = other ? style::Other : style::Vertex;
        const double r = (other ? style::OtherDotRadius : style::DotRadius) * Fr.U;
        for (int k = 0; k < 3; ++k) {
            const TVec3& v = In.Viewed.Vertex[At(s)][At(k)];
            TItem dot;
            dot.Kind = TItemKind::Circle;
            dot.Class = "vertex";
            dot.Data = {{"name", std::string(1, ElementLetters[At(k + SideCount)])},
                        {"solution", std::to_string(s + 1)},
                        {"xyz", Full(v[0]) + " " + Full(v[1]) + " " + Full(v[2])}};
            if (In.Figure.Free == k) dot.Data.push_back({"undetermined", "1"});
            dot.Centre = Project(v);
            dot.Radius = r;
            if (v[2] >= 0) {
                dot.Paint.Fill = colour;
            } else {
                dot.Paint = Stroke(colour, style::DotRing * Fr.U);
                dot.Paint.Fill = style::Background;
            }
            AddDot(Obstacles, dot.Centre, r + 0.12 * Fr.F);
            Dots.push_back(dot);
        }
    }

    void CentreAndRadii() {
        if (!In.Options.Centre) return;
        const TPaint dashed = Stroke(style::Radius, style::RadiusWidth * Fr.U,
                                     {style::RadiusDash * Fr.U, style::RadiusGap * Fr.U});
        std::vector<TPolyline> radii, central;
        for (int s = 0; s < In.Viewed.Count; ++s)
            for (int k = 0; k < 3; ++k) {
                const bool shared = IsOther(In, s) && In.Viewed.Vertex[At(s)][At(k)] ==
                                                          In.Viewed.Vertex[At(In.Chosen)][At(k)];
                if (!shared) radii.push_back({Fr.Centre, Project(In.Viewed.Vertex[At(s)][At(k)])});
            }
        const std::array<TVec3, 3>& v = In.Viewed.Vertex[At(In.Chosen)];
        for (int k = 0; k < 3; ++k) {
            TPolyline arc;
            for (const TVec3& p : ArcPoints(v[At((k + 1) % 3)], v[At((k + 2) % 3)], MarkSteps))
                arc.push_back(Project(Scaled(p, CentralArc)));
            central.push_back(arc);
        }
        radii = Clipped(radii);
        central = Clipped(central);
        AddSoft(radii);
        AddSoft(central);
        Centre.push_back(PathItem("radius", dashed, radii));
        Centre.push_back(
            PathItem("central-angle", Stroke(style::Chosen, style::AngleWidth * Fr.U), central));
        TItem o;
        o.Kind = TItemKind::Circle;
        o.Class = "centre";
        o.Centre = Fr.Centre;
        o.Radius = style::CentreDotRadius * Fr.U;
        o.Paint.Fill = style::Ink;
        AddDot(Obstacles, o.Centre, o.Radius + 0.12 * Fr.F);
        Dots.push_back(o);

        TWanted w;
        w.Request.Full = w.Request.Short = {{"O", true}};
        w.Request.Anchors = {{Fr.Centre, Normalised(-1, 1, {0, 1}), 0}};
        w.Request.Clear = o.Radius + 0.2 * Fr.F;
        w.Spot.Element = -1;
        Wanted.push_back(w);
    }

    // The direction from the sphere's centre to p, in the picture.
    TPoint Radial(const TPoint& p, const TPoint& otherwise) const {
        return Normalised(p.X - Fr.Centre.X, p.Y - Fr.Centre.Y, otherwise);
    }

    // The direction out of triangle s at its vertex k, in the picture.
    TPoint VertexOut(int s, int k) const {
        const std::array<TVec3, 3>& v = In.Viewed.Vertex[At(s)];
        const TVec3 g = Unit(Sum(Sum(v[0], v[1]), v[2]));
        const TVec3& p = v[At(k)];
        const TVec3 in = Sum(g, Scaled(p, -Dot(g, p)));
        const TPoint c = Project(g), q = Project(p);
        return Normalised(-in[0], in[1], Normalised(q.X - c.X, q.Y - c.Y, {0, -1}));
    }

    void VertexRequests(int s) {
        const std::array<TVec3, 3>& v = In.Viewed.Vertex[At(s)];
        const double clearDot =
            (IsOther(In, s) ? style::OtherDotRadius : style::DotRadius) * Fr.U + 0.25 * Fr.F;
        for (int k = 0; k < 3; ++k) {
            if (!Differs(In, s, k + SideCount)) continue;
            TWanted w;
            w.Request.Full = LabelRuns(In, s, k + SideCount);
            w.Request.Short = {{NameOf(In, s, k + SideCount), true}};
            const TPoint at = Project(v[At(k)]);
            w.Request.Anchors = {
                {at, v[At(k)][2] < 0 ? Radial(at, VertexOut(s, k)) : VertexOut(s, k), 0}};
            w.Request.Clear = clearDot;
            w.Spot.Solution = s;
            w.Spot.Element = k + SideCount;
            w.Behind = v[At(k)][2] < 0;
            Wanted.push_back(w);
        }
    }

    void SideRequests(int s) {
        const std::array<TVec3, 3>& v = In.Viewed.Vertex[At(s)];
        for (int k = 0; k < 3; ++k) {
            if (!Differs(In, s, k)) continue;
            const std::vector<TVec3>& arc = In.Viewed.Side[At(s)][At(k)];
            TWanted w;
            w.Request.Full = LabelRuns(In, s, k);
            w.Request.Short = {{NameOf(In, s, k), true}};
            for (const auto& [t, cost] :
                 {std::pair{0.5, 0.0}, {0.4, 0.5}, {0.6, 0.5}, {0.3, 1.0}, {0.7, 1.0}}) {
                const int i = static_cast<int>(std::lround(t * ArcSteps));
                // Only where the side's middle is: in front, or behind.
                if ((arc[At(i)][2] < 0) != (arc[At(ArcSteps / 2)][2] < 0)) continue;
                const TPoint at = Project(arc[At(i)]);
                const TPoint before = Project(arc[At(i - 1)]), after = Project(arc[At(i + 1)]);
                const TPoint opposite = Project(v[At(k)]);
                const TPoint away = Normalised(at.X - opposite.X, at.Y - opposite.Y, {0, -1});
                // The side runs from vertex k + 1 to k + 2, counterclockwise
                // round the inside as the viewer sees the front: the outside
                // is on its right as drawn. Behind the sphere, out toward the
                // rim, off the front's fill.
                const TPoint out = arc[At(i)][2] < 0
                                       ? Radial(at, away)
                                       : Normalised(before.Y - after.Y, after.X - before.X, away);
                w.Request.Anchors.push_back({at, out, cost});
            }
            w.Request.Clear = 0.2 * Fr.F;
            w.Request.Spread = 75;
            w.Spot.Solution = s;
            w.Spot.Element = k;
            w.Spot.Side = true;
            w.Behind = arc[At(ArcSteps / 2)][2] < 0;
            Wanted.push_back(w);
        }
    }

    // The scale of a magnified figure: a bar of a round number of degrees
    // with its length on the Earth, at the lower left.
    void Scale() {
        if (!Fr.Magnified) return;
        const double pxPerDegree = Fr.Radius * Pi / 180;
        const double wanted = 0.3 * (Fr.Drawing.Right - Fr.Drawing.Left) / pxPerDegree;
        double unit = std::pow(10.0, std::floor(std::log10(wanted)));
        for (const double m : {5.0, 2.0, 1.0})
            if (m * unit <= wanted) {
                unit *= m;
                break;
            }
        const double bar = unit * pxPerDegree;
        const double km = unit * Pi / 180 * EarthRadiusKm;
        const std::string distance = km >= 1 ? Digits3(km) + " km" : Digits3(km * 1000) + " m";
        const TRuns text{{PictureValue(FormatNumber(unit), TValueStyle::Hundredths) + " = " +
                              distance + " = " + Digits3(unit * ArcMinutesPerDegree) + " NM",
                          false}};
        const double f = Fr.F * 0.9;
        const double x = Fr.Drawing.Left, bottom = Fr.Drawing.Bottom - 0.2 * Fr.F;
        const double tick = 0.35 * Fr.F;
        Overlay.push_back(PathItem(
            "scale", Stroke(style::Ink, 1.5 * Fr.U),
            {{{x, bottom - tick}, {x, bottom}, {x + bar, bottom}, {x + bar, bottom - tick}}}));
        TItem t;
        t.Kind = TItemKind::Text;
        t.Class = "scale";
        t.Paint.Fill = style::Ink;
        t.Text = text;
        t.FontPx = f;
        t.TextLeft = x;
        t.TextWidth = RunsWidth(text, f);
        t.Baseline = bottom - tick - 0.3 * f;
        t.Box = {x, t.Baseline - FontAscent * f, x + t.TextWidth, bottom};
        Overlay.push_back(t);
        Scene.Reserved.push_back(
            Inflated({x, t.Box.Top, x + std::max(bar, t.TextWidth), bottom}, 0.3 * Fr.F));
    }

    // A magnified figure's inset: the whole sphere as turned, and where on it
    // the triangle lies.
    void Inset() {
        if (!Fr.Magnified) return;
        const TPoint c = Fr.InsetCentre;
        const double r = Fr.InsetRadius;
        TItem disc;
        disc.Kind = TItemKind::Circle;
        disc.Class = "inset";
        disc.Centre = c;
        disc.Radius = r;
        disc.Paint = Stroke(style::Rim, style::RimWidth * Fr.U);
        disc.Paint.Shading = Shade(c, r);
        Overlay.push_back(disc);
        const std::array<TVec3, 3>& v = In.Viewed.Vertex[At(In.Chosen)];
        const TVec3 g = Unit(Sum(Sum(v[0], v[1]), v[2]));
        TItem mark;
        mark.Kind = TItemKind::Circle;
        mark.Class = "inset-mark";
        mark.Centre = {c.X + r * g[0], c.Y - r * g[1]};
        mark.Radius = 2.5 * Fr.U;
        mark.Paint = Stroke(style::Vertex, 1.5 * Fr.U);
        if (g[2] >= 0) mark.Paint.Fill = style::Vertex;
        Overlay.push_back(mark);
        TItem ring = mark;
        ring.Class = "inset-ring";
        ring.Radius = 6 * Fr.U;
        ring.Paint = Stroke(style::Vertex, 1.2 * Fr.U);
        Overlay.push_back(ring);
        Scene.Reserved.push_back(Fr.Inset);
    }

    std::vector<TLegendEntry> Legend(const std::vector<TLabelSpot>& spots) const {
        std::vector<TLegendEntry> entries = FixedLegend(In, Fr.U);
        for (std::size_t i = 0; i < spots.size(); ++i)
            if (spots[i].Place == TLabelPlace::Legend || spots[i].Shortened)
                entries.push_back({false, {}, Wanted[i].Request.Full});
        return entries;
    }

    void Labels(std::vector<TLegendEntry>& legend) {
        TLayoutFrame frame;
        frame.Allowed = Fr.Drawing;
        frame.Reserved = Scene.Reserved;
        frame.FontPx = Fr.F;
        std::vector<TLabelRequest> requests;
        for (const TWanted& w : Wanted)
            requests.push_back(w.Request);
        const std::vector<TLabelResult> results = LayOutLabels(requests, Obstacles, frame);
        std::vector<TItem> leaders, texts;
        for (std::size_t i = 0; i < results.size(); ++i) {
            const TLabelResult& r = results[i];
            TLabelSpot spot = Wanted[i].Spot;
            spot.Place = r.Place;
            spot.Shortened = r.Shortened;
            spot.Box = r.Box;
            spot.Anchor =
                r.Place == TLabelPlace::Legend ? Wanted[i].Request.Anchors[0].At : r.Anchor;
            spot.LeaderFrom = r.LeaderFrom;
            spot.LeaderTo = r.LeaderTo;
            spot.Clear = Wanted[i].Request.Clear;
            spot.Behind = Wanted[i].Behind;
            spot.Text = Joined(Wanted[i].Request.Full);
            Scene.Labels.push_back(spot);
            if (r.Place == TLabelPlace::Legend) continue;
            const TColour ink = Wanted[i].Behind ? style::HiddenInk : style::Ink;
            if (r.Place == TLabelPlace::Leader)
                leaders.push_back(PathItem("leader", Stroke(ink, style::LeaderWidth * Fr.U),
                                           {{r.LeaderFrom, r.LeaderTo}}));
            TItem t;
            t.Kind = TItemKind::Text;
            t.Class = "label";
            t.Paint.Fill = ink;
            t.Text = r.Shortened ? Wanted[i].Request.Short : Wanted[i].Request.Full;
            t.FontPx = Fr.F;
            t.Box = r.Box;
            t.TextLeft = r.Box.Left + LabelPadX(Fr.F);
            t.TextWidth = RunsWidth(t.Text, Fr.F);
            t.Baseline = (r.Box.Top + r.Box.Bottom) / 2 + (FontAscent - FontDescent) / 2 * Fr.F;
            texts.push_back(t);
        }
        legend = Legend(Scene.Labels);
        std::move(leaders.begin(), leaders.end(), std::back_inserter(Scene.Items));
        std::move(texts.begin(), texts.end(), std::back_inserter(Scene.Items));
    }

    void Message(const std::string& message) {
        if (message.empty()) return;
        const double f = 1.3 * Fr.F;
        const double width = 1.5 * Fr.Radius0;
        // Words into lines no wider than the sphere's middle.
        std::vector<std::string> lines{""};
        std::size_t start = 0;
        while (start < message.size()) {
            std::size_t end = message.find(' ', start);
            if (end == std::string::npos) end = message.size();
            const std::string word = message.substr(start, end - start);
            const std::string joined = lines.back().empty() ? word : lines.back() + " " + word;
            if (!lines.back().empty() && TextWidth(joined, false) * f > width)
                lines.push_back(word);
            else
                lines.back() = joined;
            start = end + 1;
        }
        const double line = 1.3 * f;
        double baseline = Fr.Centre.Y - line * (static_cast<double>(lines.size()) - 1) / 2 +
                          (FontAscent - FontDescent) / 2 * f;
        for (const std::string& text : lines) {
            TItem t;
            t.Kind = TItemKind::Text;
            t.Class = "message";
            t.Paint.Fill = style::Ink;
            t.Text = {{text, false}};
            t.FontPx = f;
            t.TextWidth = std::min(TextWidth(text, false) * f, Fr.Drawing.Right - Fr.Drawing.Left);
            t.TextLeft = Fr.Centre.X - t.TextWidth / 2;
            t.Baseline = baseline;
            t.Box = {t.TextLeft, baseline - FontAscent * f, t.TextLeft + t.TextWidth,
                     baseline + FontDescent * f};
            Scene.Items.push_back(t);
            baseline += line;
        }
    }
};

TScene Compose(const TInputs& in, const TFrame& fr, int& legendLines) {
    TComposer c(in, fr);
    TScene& scene = c.Scene;
    scene.Width = fr.W;
    scene.Height = fr.H;
    scene.FontPx = fr.F;
    scene.Unit = fr.U;
    scene.Transparent = in.Options.Transparent;
    scene.SphereCentre = fr.Centre;
    scene.SphereRadius = fr.Radius;
    scene.Zoom = in.Figure.Zoom;
    scene.Drawing = fr.Drawing;
    scene.Message = in.Figure.Message;
    if (!in.Options.Transparent) {
        TItem background;
        background.Kind = TItemKind::Rect;
        background.Class = "background";
        background.Box = {0, 0, fr.W, fr.H};
        background.Paint.Fill = style::Background;
        scene.Items.push_back(background);
    }
    c.Sphere();
    legendLines = 0;
    if (in.Viewed.Count == 0) {
        c.Message(in.Figure.Message);
        return scene;
    }
    c.Grid();
    const int other = 1 - in.Chosen;
    const std::vector<int> order =
        in.Viewed.Count == 2 ? std::vector<int>{other, in.Chosen} : std::vector<int>{0};
    for (const int s : order) {
        c.Sides(s);
        c.Fill(s);
        c.AngleMarks(s);
        c.VertexDots(s);
    }
    c.Locus();
    // The labels in the order they take their places: the chosen
    // triangle's, then the other's; the sides first, whose labels have less
    // room to choose from (the outside of the triangle) than the vertices'.
    c.SideRequests(in.Chosen);
    c.VertexRequests(in.Chosen);
    if (in.Viewed.Count == 2) {
        c.SideRequests(other);
        c.VertexRequests(other);
    }
    c.CentreAndRadii();
    c.Scale();
    c.Inset();
    // Painted in layers: behind the sphere, the grid, the fills, the centre,
    // the angle marks, the sides in front, the dots, the labels, then the
    // scale and the inset.
    for (std::vector<TItem>* layer :
         {&c.BehindLayer, &c.GridFront, &c.Fills, &c.Centre, &c.Angles, &c.FrontLayer, &c.Dots})
        std::move(layer->begin(), layer->end(), std::back_inserter(scene.Items));
    std::vector<TLegendEntry> legend;
    c.Labels(legend);
    std::move(c.Overlay.begin(), c.Overlay.end(), std::back_inserter(scene.Items));
    legendLines = LegendLines(legend, fr.Band.Right - fr.Band.Left, fr.F);
    AddLegend(scene.Items, legend, fr.Band, fr.F);
    if (!legend.empty()) scene.Reserved.push_back(fr.Band);
    return scene;
}

} // namespace

double FontFor(double width, double height) {
    return std::clamp(std::min(width, height) / 40, 11.0, 20.0);
}

TScene BuildScene(const TFigure& f, const TMat3& view, const TFigureLabels& labels,
                  const TPictureOptions& options) {
    const TViewed viewed = ViewOf(f, view, options.Equator);
    const TInputs in{f, labels, options, viewed, f.Count == 2 ? labels.Chosen : 0};
    // Room for the legend's lines: those of its fixed entries, then, once
    // the labels are laid out, those of the texts they left to it (the
    // picture composed again, at most thrice).
    const double font = FontFor(options.Width, options.Height);
    int reserved = f.Count == 0
                       ? 0
                       : LegendLines(FixedLegend(in, font / 15),
                                     options.Width - 2 * FrameOf(options, 0, 1).Margin, font);
    TScene scene;
    for (int pass = 0; pass < 4; ++pass) {
        int needed = 0;
        scene = Compose(in, FrameOf(options, reserved, f.Zoom), needed);
        if (needed <= reserved) break;
        reserved = needed;
    }
    return scene;
}

} // namespace kelmar::figure
