/*
 * Builds what lies over the figure or stands in its place: the scale bar with its caption, the
 * small sphere that locates a magnified triangle, and the wrapped text for a picture without a
 * triangle. The scale and the inset do nothing unless the frame is magnified; both append to the
 * composer's Overlay in painting order and record the room they take in Scene.Reserved. The
 * message goes straight into Scene.Items and reserves nothing.
 */
#include "figure/SceneParts.h"

#include "figure/Derived.h"
#include "figure/TextWidths.h"

#include "angletext/AngleText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kelmar::figure::compose {

namespace {

// The magnification to two significant digits: "4100", "37", "2.5".
std::string Magnification(double zoom) {
    // The place of the second significant digit: 4137 has exponent 3, so step is 100 and the
    // result 41 × 100 = 4100. The logarithm needs a zoom above zero.
    const double step = std::pow(10.0, std::floor(std::log10(zoom)) - 1);
    const double rounded = std::round(zoom / step) * step;
    char buffer[64];
    // The decimals follow the rounded value, since rounding can carry: 9.97 becomes 10 and prints
    // as "10", not "10.0".
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed,
                                 rounded < 10 ? 1 : 0);
    return std::string(buffer, r.ptr);
}

} // namespace

// The scale of a magnified figure: a bar of a round number of degrees
// with its length on the Earth, and the magnification, at the lower left.
void TComposer::Scale() {
    if (!Fr.Magnified) return;
    const double pxPerDegree = Fr.Radius * Pi / 180;
    const double wanted = 0.3 * (Fr.Drawing.Right - Fr.Drawing.Left) / pxPerDegree;
    double unit = std::pow(10.0, std::floor(std::log10(wanted)));
    // Takes the largest of 5, 2 and 1 times the power of ten that fits. With 0.37° wanted, unit
    // starts at 0.1: 0.5 is too long, 0.2 fits, and the caption reads 12 NM. The bar so keeps at
    // least two fifths of the wanted length.
    for (const double m : {5.0, 2.0, 1.0})
        if (m * unit <= wanted) {
            unit *= m;
            break;
        }
    const double bar = unit * pxPerDegree;
    const double km = unit * Pi / 180 * EarthRadiusKm;
    const std::string distance = km >= 1 ? Digits3(km) + " km" : Digits3(km * 1000) + " m";
    const TRuns text{{PictureValue(FormatNumber(unit), TValueStyle::Hundredths) + " = " + distance +
                          " = " + Digits3(unit * ArcMinutesPerDegree) + " NM ; agrandi " +
                          Magnification(In.Figure.Zoom) + " fois",
                      false}};
    const double f = Fr.F * 0.9;
    const double x = Fr.Drawing.Left, bottom = Fr.Drawing.Bottom - 0.2 * Fr.F;
    const double tick = 0.35 * Fr.F;
    // The top edge repeats the arithmetic of the caption's Baseline below, so a change to the tick
    // or the gap belongs in both places.
    const TBox room = Inflated({x, bottom - tick - 0.3 * f - FontAscent * f,
                                x + std::max(bar, RunsWidth(text, f)), bottom},
                               0.3 * Fr.F);
    // The plate goes in before the bar and the caption, which it would otherwise cover.
    if (In.Options.Transparent) Overlay.push_back(LightPlate(room));
    Overlay.push_back(
        PathItem("scale", Stroke(style::Ink, 1.5 * Fr.U),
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
    Scene.Reserved.push_back(room);
}

// A magnified figure's inset: the whole sphere as turned, and where on it
// the triangle lies.
void TComposer::Inset() {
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
    const TProjection inset{c, r};
    const TPaint grid = Stroke(style::Grid, style::GridWidth * Fr.U);
    for (const std::vector<TVec3>& line : In.Viewed.Grid) {
        const TRuns3 runs = SplitRuns(line, inset);
        if (!runs.Front.empty()) Overlay.push_back(PathItem("grid", grid, runs.Front));
    }
    const std::array<TVec3, 3>& v = In.Viewed.Vertex[At(In.Chosen)];
    const TVec3 g = Unit(Sum(Sum(v[0], v[1]), v[2]));
    const TPoint at = inset(g);
    // The triangle's size in the inset: its outline where that is a pixel
    // or more across, and a ring about it that grows with it.
    double extent = 0;
    for (const TVec3& p : v) {
        const TPoint q = inset(p);
        extent = std::max(extent, std::hypot(q.X - at.X, q.Y - at.Y));
    }
    if (2 * extent >= 1) {
        const TRuns3 runs = SplitRuns(TriangleLoop(v, ArcSteps / 8), inset);
        for (const TPolyline& run : runs.Front) {
            // Closed only when the whole loop is in front: closing a run that was cut at the rim
            // would draw a straight chord across the disc.
            TItem outline = PathItem("inset-triangle", Stroke(style::Vertex, 1.2 * Fr.U), {run},
                                     runs.Front.size() == 1 && runs.Behind.empty());
            Overlay.push_back(outline);
        }
    }
    TItem mark;
    mark.Kind = TItemKind::Circle;
    mark.Class = "inset-mark";
    mark.Centre = at;
    mark.Radius = 2.5 * Fr.U;
    mark.Paint = Stroke(style::Vertex, 1.5 * Fr.U);
    // Filled when the triangle's middle faces the viewer, hollow when it is behind the sphere.
    if (g[2] >= 0) mark.Paint.Fill = style::Vertex;
    Overlay.push_back(mark);
    TItem ring = mark;
    ring.Class = "inset-ring";
    // Stays 4 units clear of the farthest vertex, and no smaller than 6: with U = 1, an extent of
    // 10 gives 14 and an extent of 1 gives 6.
    ring.Radius = std::max(6 * Fr.U, extent + 4 * Fr.U);
    ring.Paint = Stroke(style::Vertex, 1.2 * Fr.U);
    ring.Data = {{"extent", Digits3(std::max(extent, 1e-3))}};
    Overlay.push_back(ring);
    Scene.Reserved.push_back(Fr.Inset);
}

void TComposer::Message(const std::string& message) {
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
        // Greedy filling: a word that would overflow starts a new line. The test for an empty line
        // lets a word wider than the limit stand alone instead of leaving a blank line before it.
        if (!lines.back().empty() && TextWidth(joined, false) * f > width)
            lines.push_back(word);
        else
            lines.back() = joined;
        start = end + 1;
    }
    const double line = 1.3 * f;
    // Centres the block on the sphere: three lines start one line height above the middle. The
    // last term lowers each baseline so that the letters, not their baseline, are centred.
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

} // namespace kelmar::figure::compose
