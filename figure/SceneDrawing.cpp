/*
 * Turns the viewed figure into paint items: points on the unit sphere are split into runs in front
 * and behind, cut to a box round the picture, given a stroke and put into a layer such as
 * BehindLayer or FrontLayer. Between layers the order of painting thus does not hang on the order
 * of the calls, but Sphere writes straight into Scene.Items. The lines and dots also go into
 * Obstacles, which Labels in SceneLabels.cpp reads, so these methods have to run before it. Fills
 * are no obstacle. CentreAndRadii also asks for a label of its own through Wanted.
 */
#include "figure/SceneParts.h"

#include "figure/Arcs.h"

#include <algorithm>
#include <cmath>

namespace kelmar::figure::compose {

// Cuts lines to Fr.Reach, the picture enlarged by its longer side all round: for 960 by 720, the
// box from (−960, −960) to (1920, 1680). A strong zoom would otherwise give coordinates without
// bound, while the cut ends stay well outside the picture.
std::vector<TPolyline> TComposer::Clipped(const std::vector<TPolyline>& runs) const {
    return ClipToBox(runs, Fr.Reach);
}

void TComposer::AddObstacles(const std::vector<TPolyline>& runs) {
    for (const TPolyline& r : runs)
        AddLine(Obstacles, r);
}

// Pushes its items at once, so it has to come before whatever is to be painted over the sphere.
void TComposer::Sphere() {
    TItem sphere;
    sphere.Kind = TItemKind::Circle;
    sphere.Class = "sphere";
    sphere.Centre = Fr.Centre;
    sphere.Radius = Fr.Radius;
    // When the sphere is so large that Fr.Face holds, a plain rectangle over Fr.Drawing replaces
    // the shaded disc and the rim is no obstacle. The circle item still follows, without stroke,
    // fill or shading, so the scene keeps its centre and radius.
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
        // The rim: no label crosses it, a label stands inside or outside.
        TPolyline rim;
        // Both ends of the count are included: the last point repeats the first, which closes the
        // ring.
        for (int i = 0; i <= CircleSteps; ++i) {
            const double a = 2 * Pi * i / CircleSteps;
            rim.push_back(Project({std::cos(a), std::sin(a), 0}));
        }
        AddObstacles(Clipped({rim}));
    }
    Scene.Items.push_back(sphere);
}

// Adds a gradient lit from the upper left and returns its index in Scene.Shadings, the value
// TPaint::Shading expects. The light's centre lies 0.46 r from the sphere's, so the farthest rim
// point is about 1.46 r from it, and the radius of 1.45 r brings the darkest stop almost exactly
// there.
int TComposer::Shade(const TPoint& c, double r) {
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

void TComposer::Grid() {
    // A magnified view is too close for the grid: the inset draws it.
    if (Fr.Magnified) return;
    for (const std::vector<TVec3>& line : In.Viewed.Grid) {
        const TRuns3 runs = SplitRuns(line, Project);
        const std::vector<TPolyline> front = Clipped(runs.Front), behind = Clipped(runs.Behind);
        if (!behind.empty())
            BehindLayer.push_back(PathItem("grid",
                                           Stroke(Faded(style::Grid, style::BehindAlpha),
                                                  style::GridWidth * Fr.U, {1.5 * Fr.U, 3 * Fr.U}),
                                           behind));
        if (!front.empty())
            GridFront.push_back(
                PathItem("grid", Stroke(style::Grid, style::GridWidth * Fr.U), front));
        // The far part counts as an obstacle too, since it is seen through the sphere and a label
        // on it would be as hard to read.
        AddObstacles(front);
        AddObstacles(behind);
    }
}

// Gives each side one item of class side whatever the view: its front part, or the far part in the
// hidden stroke when nothing of it is in front. A side that crosses the rim gets a second item,
// side-hidden, for the rest.
void TComposer::Sides(int s) {
    const bool other = IsOther(In, s);
    for (int k = 0; k < 3; ++k) {
        const TRuns3 runs = SplitRuns(In.Viewed.Side[At(s)][At(k)], Project);
        const std::vector<TPolyline> front = Clipped(runs.Front), behind = Clipped(runs.Behind);
        const std::vector<std::pair<std::string, std::string>> data{
            {"name", std::string(1, ElementLetters[At(k)])}, {"solution", SolutionNumber(In, s)}};
        AddObstacles(front);
        AddObstacles(behind);
        // The test is on the runs before clipping: a side in front that Fr.Reach cuts away stays a
        // front side with an empty path, and is not taken for a hidden one.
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

void TComposer::Locus() {
    if (In.Viewed.Locus.empty()) return;
    const TRuns3 runs = SplitRuns(In.Viewed.Locus, Project);
    // ViewOf fills Locus only when Free is at least 0, so the index is valid here. Free counts
    // vertices and SideCount moves it on to the angles: vertex 1 is element 4.
    const std::string name(1, ElementLetters[At(In.Figure.Free + SideCount)]);
    for (const bool front : {false, true}) {
        const std::vector<TPolyline> lines = Clipped(front ? runs.Front : runs.Behind);
        if (lines.empty()) continue;
        // A dash of 0.01 pixel with round caps paints a dot as wide as the stroke, so the pattern
        // reads as a dotted line.
        TItem locus =
            PathItem("locus",
                     Stroke(front ? style::Locus : Faded(style::Locus, 0.45),
                            style::LocusWidth * Fr.U, {0.01, style::LocusGap * Fr.U}, true),
                     lines);
        locus.Data = {{"name", name}};
        (front ? FrontLayer : BehindLayer).push_back(locus);
        AddObstacles(lines);
    }
}

// Draws the circle about the shared vertex q on which both positions of the moving vertex lie. Its
// plane cuts the axis q at c, the cosine of the arc from q to p, and its radius there is r: for an
// arc of 60°, c is 0.5 and r is 0.866. The step t = 0 gives p itself.
void TComposer::AmbiguityCircle() {
    int centre = 0, moving = 0;
    if (!AmbiguityCircleOf(In.Viewed, centre, moving)) return;
    const TVec3& q = In.Viewed.Vertex[0][At(centre)];
    const TVec3& p = In.Viewed.Vertex[0][At(moving)];
    const double c = Dot(q, p);
    const TVec3 e1 = Unit(Sum(p, Scaled(q, -c)));
    const TVec3 e2 = Cross(q, e1);
    // Rounding can carry c a little past 1, and the root of a negative number would spoil every
    // point of the circle.
    const double r = std::sqrt(std::max(0.0, 1 - c * c));
    std::vector<TVec3> circle;
    for (int i = 0; i <= CircleSteps; ++i) {
        const double t = 2 * Pi * i / CircleSteps;
        circle.push_back(
            Sum(Scaled(q, c), Sum(Scaled(e1, r * std::cos(t)), Scaled(e2, r * std::sin(t)))));
    }
    const TRuns3 runs = SplitRuns(circle, Project);
    for (const bool front : {false, true}) {
        const std::vector<TPolyline> lines = Clipped(front ? runs.Front : runs.Behind);
        if (lines.empty()) continue;
        TPaint paint = AmbiguityPaint(Fr.U);
        if (!front) paint.Stroke = Faded(paint.Stroke, style::BehindAlpha);
        TItem item = PathItem("ambiguity-circle", paint, lines);
        item.Data = {{"name", std::string(1, ElementLetters[At(centre + SideCount)])}};
        (front ? FrontLayer : BehindLayer).push_back(item);
        AddObstacles(lines);
    }
}

// The part of triangle s in front of the sphere, as one polygon in pixels. The callers take fewer
// than 3 points to mean that there is nothing to fill.
TPolyline TComposer::FillRegion(int s) const {
    const TPolyline region = FrontRegion(TriangleLoop(In.Viewed.Vertex[At(s)], ArcSteps), Project);
    return ClipPolygon(region, Fr.Reach);
}

void TComposer::Fill(int s) {
    const TPolyline region = FillRegion(s);
    if (region.size() < 3) return;
    if (!IsOther(In, s)) {
        TItem fill = PathItem("fill", {}, {region}, true);
        fill.Paint.Fill = Faded(style::Chosen, style::FillAlpha);
        Fills.push_back(fill);
        return;
    }
    // The other triangle is hatched only outside the chosen one, so that the two fillings do not
    // mix where they overlap. The lines may still run past the region, and it is Clip that holds
    // them inside it when painted.
    std::vector<TPolyline> lines = Hatching(region, style::HatchSpacing * Fr.U);
    const TPolyline chosen = FillRegion(In.Chosen);
    if (chosen.size() >= 3) lines = OutsidePolygon(lines, chosen);
    // The chosen triangle covers the whole of the other's box: nothing to paint.
    if (lines.empty()) return;
    TItem hatch = PathItem(
        "hatch", Stroke(Faded(style::Other, style::HatchAlpha), style::HatchWidth * Fr.U), lines);
    hatch.Clip = {region};
    Fills.push_back(hatch);
}

void TComposer::AngleMarks(int s) {
    const std::array<TVec3, 3>& v = In.Viewed.Vertex[At(s)];
    const TTriangle& t = In.Figure.Triangle[At(s)];
    for (int k = 0; k < 3; ++k) {
        // Only a vertex clearly in front gets a mark: 0.05 is about 2.9° from the rim, where the
        // angle is seen nearly edge-on. The other solution's mark is left out when its shown text
        // equals the chosen one's.
        if (v[At(k)][2] < 0.05 || !Differs(In, s, k + SideCount)) continue;
        // An angle the data leave open has no size to mark.
        if (k == In.Figure.Open) continue;
        const TPoint p = Project(v[At(k)]);
        std::array<TPolyline, 2> toward;
        for (int j = 0; j < 2; ++j) {
            for (const TVec3& q : ArcPoints(v[At(k)], v[At((k + 1 + j) % 3)], ArcSteps))
                toward[At(j)].push_back(Project(q));
        }
        const double shorter = std::min(LengthOf(toward[0]), LengthOf(toward[1]));
        // The radius follows the font but stays within 0.28 of the shorter side as drawn, so that
        // the mark ends on both sides. With F = 18 and a shorter side of 60 pixels it is min(24.3,
        // 16.8) = 16.8. The other solution's mark is 1.3 times as large, here 21.84, which keeps
        // the two apart at a shared vertex.
        double r = std::min(1.35 * Fr.F, 0.28 * shorter);
        if (IsOther(In, s)) r = std::min(1.3 * r, 0.4 * shorter);
        // A side seen almost end-on leaves no room, so a mark below 3 stroke units is dropped.
        if (r < 3 * Fr.U) continue;
        // The directions are taken to points r along the drawn sides and not to the far vertices,
        // because a side is curved in the picture.
        const TPoint a = PointAlong(toward[0], r), b = PointAlong(toward[1], r);
        const TPoint u = Normalised(a.X - p.X, a.Y - p.Y, {0, 0});
        const TPoint w = Normalised(b.X - p.X, b.Y - p.Y, {0, 0});
        if ((u.X == 0 && u.Y == 0) || (w.X == 0 && w.Y == 0)) continue;
        const double angle = t.Elements[At(k + SideCount)];
        const bool right = std::fabs(angle - QuarterTurn) < 1e-9;
        TItem mark = PathItem(
            "angle",
            IsOther(In, s) ? Stroke(style::Other, style::AngleWidth * Fr.U, {3 * Fr.U, 2 * Fr.U})
                           : Stroke(style::Chosen, style::AngleWidth * Fr.U),
            {AngleMark(p, u, w, Scaled2(VertexOut(s, k), -1), r, right)});
        mark.Data = {{"name", std::string(1, ElementLetters[At(k + SideCount)])},
                     {"solution", SolutionNumber(In, s)}};
        AddObstacles(mark.Runs);
        Angles.push_back(mark);
    }
}

void TComposer::VertexDots(int s) {
    const bool other = IsOther(In, s);
    const TColour colour = other ? style::Other : style::Vertex;
    const double r = (other ? style::OtherDotRadius : style::DotRadius) * Fr.U;
    for (int k = 0; k < 3; ++k) {
        const TVec3& v = In.Viewed.Vertex[At(s)][At(k)];
        TItem dot;
        dot.Kind = TItemKind::Circle;
        dot.Class = "vertex";
        // The coordinates are those after the view rotation, so they change with the view.
        dot.Data = {{"name", std::string(1, ElementLetters[At(k + SideCount)])},
                    {"solution", SolutionNumber(In, s)},
                    {"xyz", Full(v[0]) + " " + Full(v[1]) + " " + Full(v[2])}};
        if (In.Figure.Free == k) dot.Data.push_back({"undetermined", "1"});
        dot.Centre = Project(v);
        dot.Radius = r;
        // A vertex exactly on the rim counts as in front. One behind becomes a ring, told from a
        // front dot by its shape and not by colour alone.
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

void TComposer::CentreAndRadii() {
    // A magnified view has no room for the centre, far off it: the legend
    // says that it does not apply.
    if (!In.Options.Centre || Fr.Magnified) return;
    const TPaint dashed = Stroke(style::Radius, style::RadiusWidth * Fr.U,
                                 {style::RadiusDash * Fr.U, style::RadiusGap * Fr.U});
    std::vector<TPolyline> radii, central;
    for (int s = 0; s < In.Viewed.Count; ++s)
        for (int k = 0; k < 3; ++k) {
            // A vertex that both solutions share, equal in all three coordinates, gets its radius
            // once, from the chosen solution.
            const bool shared = IsOther(In, s) && In.Viewed.Vertex[At(s)][At(k)] ==
                                                      In.Viewed.Vertex[At(In.Chosen)][At(k)];
            if (!shared) radii.push_back({Fr.Centre, Project(In.Viewed.Vertex[At(s)][At(k)])});
        }
    const std::array<TVec3, 3>& v = In.Viewed.Vertex[At(In.Chosen)];
    // Arc k runs between the other two vertices and so shows side k as an angle at the centre.
    // Scaling its points by CentralArc puts its ends on the radii, at that fraction of their
    // length.
    for (int k = 0; k < 3; ++k) {
        TPolyline arc;
        for (const TVec3& p : ArcPoints(v[At((k + 1) % 3)], v[At((k + 2) % 3)], MarkSteps))
            arc.push_back(Project(Scaled(p, CentralArc)));
        central.push_back(arc);
    }
    radii = Clipped(radii);
    central = Clipped(central);
    AddObstacles(radii);
    AddObstacles(central);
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

    // The centre's label goes through the same layout as the others, with a wish for the lower
    // left. Full and Short are equal because there is nothing to shorten, and element −1 tells
    // Labels that it has no reading.
    TWanted w;
    w.Request.Full = w.Request.Short = {{"O", true}};
    w.Request.Anchors = {{Fr.Centre, Normalised(-1, 1, {0, 1}), 0}};
    w.Request.Clear = o.Radius + 0.2 * Fr.F;
    w.Spot.Element = -1;
    Wanted.push_back(w);
}

} // namespace kelmar::figure::compose
