/*
 * Provides the small makers of strokes, path items and number texts, and the two results that
 * drawing starts from: FrameOf places the sphere, legend band and inset in pixels, and ViewOf
 * samples the figure's lines on the unit sphere. FrameOf derives its lengths from the font size
 * and takes the band off before it fits the sphere into what is left. ViewOf applies the view
 * rotation once, so later code only projects its points and must not turn them again.
 */
#include "figure/SceneParts.h"

#include "figure/Arcs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kelmar::figure::compose {

TPaint Stroke(const TColour& c, double width, std::vector<double> dash, bool round) {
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

TItem PathItem(std::string cls, const TPaint& paint, std::vector<TPolyline> runs, bool closed) {
    TItem item;
    item.Class = std::move(cls);
    item.Paint = paint;
    item.Runs = std::move(runs);
    item.Closed = closed;
    return item;
}

// Seventeen significant digits, enough to read back the same double.
std::string Full(double x) {
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 16);
    return std::string(buffer, r.ptr);
}

// Three significant digits without trailing zeros, for x above 0 only, since it takes the
// logarithm: 0.01234 gives 0.0123, 2 gives 2, and 1234 keeps all its whole digits.
std::string Digits3(double x) {
    char buffer[64];
    const int exponent = static_cast<int>(std::floor(std::log10(x)));
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed,
                                 std::max(0, 2 - exponent));
    std::string text(buffer, r.ptr);
    // Zeros are cut only where there is a decimal point, otherwise 100 would become 1.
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

// Side k joins vertices k + 1 and k + 2, counted round, so it lies opposite vertex k. The sides
// are built from the turned vertices, which keeps their ends on the dots.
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
    // With a vertex as pole, the grid is that vertex's equator and the half circles through the
    // other two, taken from solution 0 whichever is chosen.
    if (grid && f.Pole >= 0 && f.Count > 0) {
        const std::array<TVec3, 3>& t = v.Vertex[0];
        const TVec3& pole = t[At(f.Pole)];
        v.Grid.push_back(CirclePoints(pole, CircleSteps));
        for (int k = 0; k < 3; ++k) {
            if (k == f.Pole) continue;
            // From the pole through vertex k to the antipode.
            const TVec3 along = Sum(t[At(k)], Scaled(pole, -Dot(pole, t[At(k)])));
            // A vertex at the pole or opposite it sets no meridian, and the negated test turns
            // away a NaN as well.
            if (!(Norm(along) > 0)) continue;
            const TVec3 e = Unit(along);
            std::vector<TVec3> half;
            for (int i = 0; i <= CircleSteps / 2; ++i) {
                const double a = 2 * Pi * i / CircleSteps;
                half.push_back(Sum(Scaled(pole, std::cos(a)), Scaled(e, std::sin(a))));
            }
            v.Grid.push_back(half);
        }
    } else if (grid) {
        // Without such a vertex, north leans toward the viewer by EquatorTilt. The meridian is a
        // whole circle, given by its own pole: the direction square to both north and the point it
        // passes through.
        const TVec3 north = {0, std::cos(EquatorTilt), std::sin(EquatorTilt)};
        const TVec3 facing = Unit(Sum(TVec3{0, 0, 1}, Scaled(north, -north[2])));
        const TVec3 east = Cross(north, facing);
        const TVec3 through =
            Sum(Scaled(facing, std::cos(MeridianTurn)), Scaled(east, std::sin(MeridianTurn)));
        v.Grid = {CirclePoints(Apply(view, north), CircleSteps),
                  CirclePoints(Apply(view, Unit(Cross(north, through))), CircleSteps)};
    }
    return v;
}

} // namespace kelmar::figure::compose
