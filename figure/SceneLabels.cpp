/*
 * Writes the figure's texts and has them placed. VertexRequests and SideRequests append one
 * request per label to Wanted, with anchors in pixels and a direction away from the triangle.
 * Labels hands these and Obstacles to LayOutLabels and turns the results into leaders, plates and
 * texts at the end of Scene.Items. Requests, results and Scene.Labels are matched by index alone,
 * so nothing may be dropped or reordered between them. What found no place or had to be shortened,
 * Legend passes on in full to the legend.
 */
#include "figure/SceneParts.h"

#include "figure/TextWidths.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kelmar::figure::compose {

bool IsOther(const TInputs& in, int s) {
    return in.Viewed.Count == 2 && s != in.Chosen;
}

// The number follows the answer to the two-solution question once that is known, whichever
// solution is chosen: with Yes = 1, solution 0 is "2" even while it is the chosen one. Otherwise
// the chosen solution is "1".
std::string SolutionNumber(const TInputs& in, int s) {
    if (in.Labels.Yes == 0 || in.Labels.Yes == 1) return s == in.Labels.Yes ? "1" : "2";
    return IsOther(in, s) ? "2" : "1";
}

// Compares the texts as shown and not the angles, so two values that read alike count as equal.
// For the chosen solution it is true whatever the texts.
bool Differs(const TInputs& in, int s, int k) {
    return !IsOther(in, s) ||
           in.Labels.Shown[At(s)][At(k)] != in.Labels.Shown[At(in.Chosen)][At(k)];
}

std::string NameOf(const TInputs& in, int s, int k) {
    return PictureName(in.Labels.Names[At(k)]) + (IsOther(in, s) ? std::string(Prime) : "");
}

// The largest number of decimals in the shown texts of both solutions, so that the labels agree
// among themselves. With no triangle, the texts of solution 0 still count.
int FigureDecimals(const TInputs& in) {
    int decimals = 0;
    for (int s = 0; s < std::max(1, in.Viewed.Count); ++s)
        for (const std::string& shown : in.Labels.Shown[At(s)])
            decimals = std::max(decimals, PictureDecimals(shown));
    return decimals;
}

namespace {

bool StartsWith(const std::string& name, std::string_view start) {
    return name.compare(0, start.size(), start) == 0;
}

// The word a navigator gives the arc drawn for a side typed as its
// complement: a latitude's colatitude, a declination's polar distance, an
// altitude's zenith distance; else the complement itself.
std::string ComplementWord(const std::string& name) {
    if (StartsWith(name, "φ") || StartsWith(name, "lat") || StartsWith(name, "Lat"))
        return "colatitude";
    if (StartsWith(name, "δ") || StartsWith(name, "décl") || StartsWith(name, "Décl"))
        return "distance polaire";
    // The letter h has to be the whole name, so that a longer name which merely begins with it
    // keeps the plain word.
    if (name == "h" || StartsWith(name, "haut") || StartsWith(name, "Haut"))
        return "distance zénithale";
    return "complément";
}

} // namespace

// Names the size really drawn when the shown number is its complement: a latitude of 40° is drawn
// as an arc of 50°, and the text is colatitude with that 50°. It is empty when the number is
// already the drawn size, when the element is undetermined, and when there is no plain number to
// explain.
std::string MeasuredText(const TInputs& in, int s, int k, int decimals) {
    const TElementReading& r = in.Labels.Reading[At(s)][At(k)];
    const std::string& shown = in.Labels.Shown[At(s)][At(k)];
    if (!r.Complement || r.Open || shown.empty() || shown[0] == '=') return "";
    if (PictureValue(shown, in.Options.Values) == shown) return ""; // no number
    const std::string size = PictureDegrees(r.Drawn, in.Options.Values, decimals);
    return k < SideCount ? ComplementWord(in.Labels.Names[At(k)]) + " " + size
                         : "supplément " + size;
}

// Joins the name, the value and, in brackets, the measured size. A value that already begins with
// an equals sign gets only a blank before it, so that the sign is not doubled; with no value the
// name stands without one.
TRuns LabelRuns(const TInputs& in, int s, int k) {
    const int decimals = FigureDecimals(in);
    const std::string value =
        PictureValue(in.Labels.Shown[At(s)][At(k)], in.Options.Values, decimals);
    TRuns runs{{NameOf(in, s, k), true}};
    if (!value.empty()) runs.push_back({(value[0] == '=' ? " " : " = ") + value, false});
    if (const std::string measured = MeasuredText(in, s, k, decimals); !measured.empty())
        runs.push_back({" (" + measured + ")", false});
    return runs;
}

std::string Joined(const TRuns& runs) {
    std::string text;
    for (const TTextRun& r : runs)
        text += r.Text;
    return text;
}

// Behind the sphere the other solution takes a dash-dot pattern and the chosen one plain dashes,
// so that the faded lines can still be told apart without colour.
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

TPaint AmbiguityPaint(double u) {
    return Stroke(style::Radius, style::AmbiguityWidth * u, {0.01, style::AmbiguityGap * u}, true);
}

// Looks at the sampled points of the sides of every solution. A point on the rim, with z = 0, does
// not count as behind.
bool AnyBehind(const TViewed& v) {
    for (int s = 0; s < v.Count; ++s)
        for (const std::vector<TVec3>& side : v.Side[At(s)])
            for (const TVec3& p : side)
                if (p[2] < 0) return true;
    return false;
}

TLegendContent LegendContent(const TInputs& in, double unit) {
    TLegendContent c;
    const TFigureLabels& l = in.Labels;
    if (in.Viewed.Count == 2) {
        c.Yes = l.Yes;
        c.Asked = l.Asked;
        c.Question = l.Question;
        // The chosen solution is listed first. Taking 1 − Chosen for the other works because there
        // are exactly two here.
        for (const int s : {in.Chosen, 1 - in.Chosen}) {
            const bool other = s != in.Chosen;
            c.Solutions.push_back({s, other, SidePaint(unit, other, true),
                                   l.Question >= 0 ? LabelRuns(in, s, l.Question) : TRuns{}});
        }
    }
    if (int centre = 0, moving = 0; AmbiguityCircleOf(in.Viewed, centre, moving)) {
        // The vertex numbers 0, 1 and 2 add up to 3, so subtraction finds the remaining one:
        // centre 2 and moving 1 leave 0. The side of that number lies opposite it, between the
        // centre and the moving vertex, and is therefore the circle's radius.
        const int third = 3 - centre - moving;
        const auto vertex = [&](int k) { return PictureName(l.Names[At(k + SideCount)]); };
        c.Radius = PictureName(l.Names[At(third)]);
        c.Centre = vertex(centre);
        c.Third = vertex(third);
        c.Moving = vertex(moving);
        c.CircleStroke = AmbiguityPaint(unit);
    }
    if (in.Figure.Free >= 0) {
        c.FreeVertex = PictureName(l.Names[At(in.Figure.Free + SideCount)]);
        c.LocusStroke =
            Stroke(style::Locus, style::LocusWidth * unit, {0.01, style::LocusGap * unit}, true);
    }
    c.CentreOutOfView = in.Figure.Zoom > 1 && in.Options.Centre;
    for (int k = 0; k < ElementCount; ++k)
        if (l.Reading[At(in.Chosen)][At(k)].Given) c.Givens.push_back(PictureName(l.Names[At(k)]));
    c.Behind = AnyBehind(in.Viewed);
    c.BehindStroke = SidePaint(unit, false, false);
    return c;
}

// The direction from the sphere's centre to p, in the picture.
TPoint TComposer::Radial(const TPoint& p, const TPoint& otherwise) const {
    return Normalised(p.X - Fr.Centre.X, p.Y - Fr.Centre.Y, otherwise);
}

// The direction out of triangle s at its vertex k, in the picture.
TPoint TComposer::VertexOut(int s, int k) const {
    // Works on the sphere first: g is the triangle's middle, and the part of g square to p points
    // from the vertex toward that middle along the surface. Its x changes sign to point outward,
    // while its y keeps its sign because the picture's y runs down. If that direction is seen
    // end-on and has no length in the picture, the line from the projected middle to the vertex
    // serves, and failing that, straight up.
    const std::array<TVec3, 3>& v = In.Viewed.Vertex[At(s)];
    const TVec3 g = Unit(Sum(Sum(v[0], v[1]), v[2]));
    const TVec3& p = v[At(k)];
    const TVec3 in = Sum(g, Scaled(p, -Dot(g, p)));
    const TPoint c = Project(g), q = Project(p);
    return Normalised(-in[0], in[1], Normalised(q.X - c.X, q.Y - c.Y, {0, -1}));
}

bool TComposer::Shared(int k) const {
    // The comparison is exact: both solutions must hold the very same numbers for a common vertex,
    // otherwise it is treated as two vertices and labelled twice.
    return In.Viewed.Count == 2 && In.Viewed.Vertex[0][At(k)] == In.Viewed.Vertex[1][At(k)];
}

// Recognises two solutions that differ in a single vertex lying equally far from one of the shared
// ones. Both outputs are to be read only after true, since moving may have been overwritten on the
// way to false.
bool AmbiguityCircleOf(const TViewed& v, int& centre, int& moving) {
    if (v.Count != 2) return false;
    moving = -1;
    // After the loop, moving is −1 when no vertex differs, the vertex's number when one does, and
    // 3 when two or more do.
    for (int k = 0; k < 3; ++k)
        if (v.Vertex[0][At(k)] != v.Vertex[1][At(k)]) moving = moving < 0 ? k : 3;
    if (moving < 0 || moving > 2) return false;
    // The shared vertex at the same distance from both positions of the
    // third: the side between them is given (a, b and A: C, radius a).
    for (const int k : {(moving + 1) % 3, (moving + 2) % 3}) {
        const double d0 = Dot(v.Vertex[0][At(k)], v.Vertex[0][At(moving)]);
        const double d1 = Dot(v.Vertex[1][At(k)], v.Vertex[1][At(moving)]);
        // The arcs are compared by their cosines, with a little room for rounding.
        if (std::fabs(d0 - d1) < 1e-9) {
            centre = k;
            return true;
        }
    }
    return false;
}

void TComposer::VertexRequests(int s) {
    const std::array<TVec3, 3>& v = In.Viewed.Vertex[At(s)];
    const bool other = IsOther(In, s);
    const double clearDot = (other ? style::OtherDotRadius : style::DotRadius) * Fr.U + 0.25 * Fr.F;
    // Differs always holds for the chosen solution, so each of its vertices gets a label.
    for (int k = 0; k < 3; ++k) {
        const int angle = k + SideCount;
        // A vertex the two solutions share has one label, the chosen
        // one's, which gives the other's angle too when it differs; the
        // other's own vertex is labelled whatever its value.
        if (other ? Shared(k) : !Differs(In, s, angle)) continue;
        TWanted w;
        w.Request.Full = LabelRuns(In, s, angle);
        w.Request.Short = {{NameOf(In, s, angle), true}};
        // One label speaks for both solutions here, for instance A = 30°, A′ = 150°. The short
        // form keeps both names, and Combined lets the legend entry know that the text covers two
        // values.
        if (!other && Shared(k) && Differs(In, 1 - s, angle)) {
            w.Combined = true;
            const TRuns second = LabelRuns(In, 1 - s, angle);
            w.Request.Full.push_back({", ", false});
            w.Request.Full.insert(w.Request.Full.end(), second.begin(), second.end());
            w.Request.Short.push_back({", ", false});
            w.Request.Short.push_back({NameOf(In, 1 - s, angle), true});
        }
        // A vertex in front is labelled away from its triangle, one behind toward the rim. Radial
        // has no direction for a point at the sphere's very centre, so the triangle's outward
        // direction is passed as its reserve.
        const TPoint at = Project(v[At(k)]);
        w.Request.Anchors = {
            {at, v[At(k)][2] < 0 ? Radial(at, VertexOut(s, k)) : VertexOut(s, k), 0}};
        w.Request.Clear = clearDot;
        w.Spot.Solution = s;
        w.Spot.Element = angle;
        w.Behind = v[At(k)][2] < 0;
        Wanted.push_back(w);
    }
}

void TComposer::SideRequests(int s) {
    const std::array<TVec3, 3>& v = In.Viewed.Vertex[At(s)];
    // The sign of the triple product gives the sense of the three vertices: −1 when they run
    // clockwise seen from outside the sphere, which turns the outward direction below to the other
    // side of the line.
    const double turn = Dot(v[0], Cross(v[1], v[2])) < 0 ? -1 : 1;
    for (int k = 0; k < 3; ++k) {
        // The other solution's sides that are its own (not the one the two
        // share) are labelled on themselves, whatever their values: a′ on B′C.
        const bool own = !Shared((k + 1) % 3) || !Shared((k + 2) % 3);
        if (IsOther(In, s) ? !own : !Differs(In, s, k)) continue;
        const std::vector<TVec3>& arc = In.Viewed.Side[At(s)][At(k)];
        TWanted w;
        w.Request.Full = LabelRuns(In, s, k);
        w.Request.Short = {{NameOf(In, s, k), true}};
        // Places along the side, as fractions of it, each with its cost: the middle is free and
        // sliding away from it costs more. The middle comes first and always passes the test
        // below, so Anchors is never empty and its first entry is the middle, which Labels relies
        // on.
        for (const auto& [t, cost] :
             {std::pair{0.5, 0.0}, {0.4, 0.5}, {0.6, 0.5}, {0.3, 1.0}, {0.7, 1.0}}) {
            const int i = static_cast<int>(std::lround(t * ArcSteps));
            // Only where the side's middle is: in front, or behind.
            if ((arc[At(i)][2] < 0) != (arc[At(ArcSteps / 2)][2] < 0)) continue;
            const TPoint at = Project(arc[At(i)]);
            // The fractions keep clear of the ends, so that both neighbours exist. They give the
            // line's direction at the anchor: with turn 1, a side drawn from (0, 0) to (10, 0)
            // yields the outward direction (0, 1), which is down in the picture and so on its
            // right.
            const TPoint before = Project(arc[At(i - 1)]), after = Project(arc[At(i + 1)]);
            const TPoint opposite = Project(v[At(k)]);
            const TPoint away = Normalised(at.X - opposite.X, at.Y - opposite.Y, {0, -1});
            // The side runs from vertex k + 1 to k + 2, counterclockwise
            // round the inside as the viewer sees the front of a triangle
            // turning counterclockwise: the outside is on its right as
            // drawn (on its left for a mirrored one). Behind the sphere,
            // out toward the rim, off the front's fill.
            const TPoint out = arc[At(i)][2] < 0 ? Radial(at, away)
                                                 : Normalised(turn * (before.Y - after.Y),
                                                              turn * (after.X - before.X), away);
            w.Request.Anchors.push_back({at, out, cost});
        }
        w.Request.Clear = 0.2 * Fr.F;
        w.Request.Spread = 75;
        w.Spot.Solution = s;
        w.Spot.Element = k;
        w.Spot.Side = true;
        // The whole label follows the side's middle, so a side that crosses the rim is inked as
        // hidden only if its middle is behind.
        w.Behind = arc[At(ArcSteps / 2)][2] < 0;
        Wanted.push_back(w);
    }
}

// The spots have to be in the order of Wanted, because spot i takes its full text from Wanted[i].
// A shortened label is listed as well as one without a place, since the figure shows no more than
// its name.
std::vector<TLegendEntry> TComposer::Legend(const std::vector<TLabelSpot>& spots) const {
    TLegendContent content = LegendContent(In, Fr.U);
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (spots[i].Place == TLabelPlace::Legend || spots[i].Shortened)
            content.LeftOut.push_back(
                {spots[i].Solution, spots[i].Element, Wanted[i].Combined, Wanted[i].Request.Full});
    return LegendEntries(content);
}

// Needs Scene.Reserved, Obstacles and Wanted complete, and Scene.Labels empty, because Legend
// pairs that list with Wanted from index 0.
void TComposer::Labels(std::vector<TLegendEntry>& legend) {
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
        // A label without a place on the figure still records what it names, by the first anchor
        // asked for.
        spot.Anchor = r.Place == TLabelPlace::Legend ? Wanted[i].Request.Anchors[0].At : r.Anchor;
        spot.LeaderFrom = r.LeaderFrom;
        spot.LeaderTo = r.LeaderTo;
        spot.Clear = Wanted[i].Request.Clear;
        spot.Behind = Wanted[i].Behind;
        spot.Text = Joined(Wanted[i].Request.Full);
        Scene.Labels.push_back(spot);
        // The spot is kept for the legend, but nothing is painted on the figure.
        if (r.Place == TLabelPlace::Legend) continue;
        const TColour ink = Wanted[i].Behind ? style::HiddenInk : style::Ink;
        if (r.Place == TLabelPlace::Leader)
            leaders.push_back(PathItem("leader", Stroke(ink, style::LeaderWidth * Fr.U),
                                       {{r.LeaderFrom, r.LeaderTo}}));
        // The centre's label has element −1 and no reading, so k has to be tested before it is
        // used as an index.
        const int k = spot.Element;
        const bool given = k >= 0 && In.Labels.Reading[At(spot.Solution)][At(k)].Given;
        if (given || In.Options.Transparent) {
            // A given's label framed, which reads in black and white; on a
            // transparent picture every label on a light plate, which
            // reads on a dark slide as on a light one.
            TItem plate = LightPlate(Inflated(r.Box, -0.5 * style::GivenFrameWidth * Fr.U));
            // On an opaque picture the plate is there for its frame alone, and what lies under the
            // label stays visible.
            if (!In.Options.Transparent) plate.Paint.Fill = NoColour;
            if (given) {
                plate.Class = "given-frame";
                plate.Paint.Stroke = ink;
                // An outline is painted half inside and half outside its rectangle. The plate was
                // drawn in by half this width, so the outer edge falls on the box that the layout
                // set aside.
                plate.Paint.Width = style::GivenFrameWidth * Fr.U;
            }
            texts.push_back(plate);
        }
        TItem t;
        t.Kind = TItemKind::Text;
        t.Class = "label";
        t.Data = {{"name", k >= 0 ? std::string(1, ElementLetters[At(k)]) : "O"},
                  {"given", given ? "1" : "0"},
                  {"solution", SolutionNumber(In, spot.Solution)}};
        t.Paint.Fill = ink;
        t.Text = r.Shortened ? Wanted[i].Request.Short : Wanted[i].Request.Full;
        t.FontPx = Fr.F;
        t.Box = r.Box;
        t.TextLeft = r.Box.Left + LabelPadX(Fr.F);
        t.TextWidth = RunsWidth(t.Text, Fr.F);
        // Centres the letters on the box, counting from the ascent above the baseline to the
        // descent below it: with 0.8 and 0.2 of the font size, the baseline would lie 0.3 F under
        // the middle.
        t.Baseline = (r.Box.Top + r.Box.Bottom) / 2 + (FontAscent - FontDescent) / 2 * Fr.F;
        texts.push_back(t);
    }
    legend = Legend(Scene.Labels);
    // Leaders go in first, so that a plate or a text lies over any leader that passes beneath it.
    std::move(leaders.begin(), leaders.end(), std::back_inserter(Scene.Items));
    std::move(texts.begin(), texts.end(), std::back_inserter(Scene.Items));
}

} // namespace kelmar::figure::compose
