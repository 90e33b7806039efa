#include "figure/Scene.h"

#include "figure/SceneParts.h"

#include <algorithm>
#include <iterator>

namespace kelmar::figure {

namespace compose {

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
    c.AmbiguityCircle();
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
    AddLegend(scene.Items, legend, fr.Band, fr.F, in.Options.Transparent);
    if (!legend.empty()) scene.Reserved.push_back(fr.Band);
    return scene;
}

} // namespace compose

double FontFor(double width, double height) {
    return std::clamp(std::min(width, height) / 40, 11.0, 20.0);
}

TItem LightPlate(const TBox& box) {
    TItem plate;
    plate.Kind = TItemKind::Rect;
    plate.Class = "plate";
    plate.Box = box;
    plate.Paint.Fill = style::Background;
    plate.Paint.Fill.Alpha = style::PlateAlpha;
    return plate;
}

using namespace compose;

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
                       : LegendLines(LegendEntries(LegendContent(in, font / 15)),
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
