// The parts of a composed picture over a few shapes: the scale bar of a
// magnified triangle, the legend's lines and wording, the vertices of a
// face-on view clear of the rim; the plates of a transparent picture.
#include "figure/Scene.h"
#include "angletext/AngleText.h"
#include "figure/TextWidths.h"
#include "tests/figure/TriangleCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace kelmar::figure {
namespace {

using namespace test;

std::size_t At(int k) {
    return static_cast<std::size_t>(k);
}

std::string Joined(const TRuns& runs) {
    std::string text;
    for (const TTextRun& r : runs)
        text += r.Text;
    return text;
}

const std::array<std::string, ElementCount> Letters{"a", "b", "c", "A", "B", "C"};

struct TShape {
    const char* Name;
    int Mask;
    std::vector<std::pair<int, double>> Givens;
    double Width, Height;
    std::array<std::string, ElementCount> Names{"a", "b", "c", "A", "B", "C"};
    int Yes = -1; // the solution a pending question's « Oui » takes
    bool Magnified = false;
};

TEST(Scene, ScaleLegendAndRimOverAFewShapes) {
    const std::vector<TShape> shapes = {
        // Fault: the scale's round number rounded up, a bar of 2399 px in 960.
        {"tiny",
         35,
         {{0, 0.001}, {1, 0.0012}, {5, 80}},
         ExportWidth,
         ExportHeight,
         Letters,
         -1,
         true},
        // Fault: a smaller margin over the rim left a vertex 0.027 above it.
        {"near the rim",
         13,
         {{0, 89.9999520958}, {2, 165.3373278}, {3, 39.76192906}},
         ExportWidth,
         ExportHeight},
        // The question open: « Oui » names the solution it takes.
        {"two solutions asked",
         11,
         {{0, 40}, {1, 50}, {3, 30}},
         ExportWidth,
         ExportHeight,
         Letters,
         1},
        {"two solutions asked, other way",
         11,
         {{0, 40}, {1, 50}, {3, 30}},
         ExportWidth,
         ExportHeight,
         Letters,
         0},
        // Long names in a small picture: labels in the legend, several a
        // line and one alone and squeezed.
        {"long names, small picture",
         11,
         {{0, 40}, {1, 50}, {3, 30}},
         300,
         225,
         {"distance zénithale de l'astre observé", "distance polaire", "colatitude du lieu",
          "angle horaire", "azimut", "angle parallactique"},
         0},
    };
    std::vector<TShape> all = shapes;
    // The long names again at widths where the legend's lines fill up in
    // turn. Fault: the breaks left out the gaps between entries, so an
    // over-full line of several entries was squeezed.
    for (double w = 240; w <= 480; w += 6) {
        TShape wider = shapes.back();
        wider.Width = w;
        wider.Height = 0.75 * w;
        all.push_back(wider);
    }
    for (const TShape& shape : all) {
        SCOPED_TRACE(std::string(shape.Name) + ", " + std::to_string(shape.Width) + " px");
        TElementTable g{};
        for (const auto& [k, v] : shape.Givens)
            g[At(k)].Value = v;
        const TSolvedCase c = SolveCase(shape.Mask, g);
        const TFigure f = BuildFigure(c);
        ASSERT_TRUE(f.Message.empty()) << f.Message;
        TFigureLabels labels;
        labels.Names = shape.Names;
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < ElementCount; ++k)
                labels.Shown[At(s)][At(k)] = FormatNumber(SolutionOf(c, s)[At(k)]);
        labels.Yes = shape.Yes;
        labels.Asked = shape.Yes >= 0;
        labels.Question = QuestionElement(c);
        TPictureOptions options;
        options.Width = shape.Width;
        options.Height = shape.Height;
        const TScene scene = BuildScene(f, Identity, labels, options);

        // The scale bar inside the picture, at a readable share of its width.
        bool scale = false;
        for (const TItem& item : scene.Items) {
            if (item.Class != "scale" || item.Kind != TItemKind::Path) continue;
            scale = true;
            double left = 1e300, right = -1e300;
            for (const TPolyline& run : item.Runs)
                for (const TPoint& p : run) {
                    EXPECT_TRUE(p.X >= 0 && p.X <= scene.Width && p.Y >= 0 && p.Y <= scene.Height)
                        << p.X << ", " << p.Y;
                    left = std::min(left, p.X), right = std::max(right, p.X);
                }
            EXPECT_GE(right - left, 0.05 * scene.Width);
            EXPECT_LE(right - left, 0.45 * scene.Width);
        }
        EXPECT_EQ(scale, shape.Magnified);

        // The legend: each line centred in the picture; a text squeezed
        // only when its entry is alone on its line.
        std::map<long, std::vector<const TItem*>> lines;
        for (const TItem& item : scene.Items)
            if (item.Class == "legend") lines[std::lround(item.Box.Top * 100)].push_back(&item);
        std::vector<std::string> legend;
        for (const auto& [top, texts] : lines) {
            double left = 1e300, right = -1e300;
            for (const TItem& item : scene.Items)
                if (item.Class == "legend-sample" &&
                    std::fabs(item.Runs[0][0].Y - (texts[0]->Box.Top + texts[0]->Box.Bottom) / 2) <
                        0.5)
                    left = std::min(left, item.Runs[0][0].X);
            for (const TItem* t : texts) {
                left = std::min(left, t->TextLeft);
                right = std::max(right, t->TextLeft + t->TextWidth);
                legend.push_back(Joined(t->Text));
                if (t->TextWidth < RunsWidth(t->Text, t->FontPx) - 1e-6) {
                    EXPECT_EQ(texts.size(), 1u) << Joined(t->Text);
                }
            }
            EXPECT_NEAR((left + right) / 2, scene.Width / 2, 0.5) << Joined(texts[0]->Text);
        }

        // A face-on view keeps every vertex clear of the rim.
        bool faceOn = true;
        for (int s = 0; s < f.Count; ++s)
            for (const TVec3& v : f.Triangle[At(s)].Vertex)
                faceOn = faceOn && v[2] >= 0;
        for (int s = 0; faceOn && s < f.Count; ++s)
            for (const TVec3& v : f.Triangle[At(s)].Vertex) {
                EXPECT_GE(v[2], 0.049); // the sine of about 3°
            }

        // While the question is open, « Oui » and « Non » name the
        // solutions they take, by the value of the element asked (c).
        if (labels.Asked) {
            // The value after the last "= ", against solution s's c.
            const auto names = [&](const std::string& l, int s) {
                const double shown = std::stod(l.substr(l.rfind("= ") + 2));
                return std::fabs(shown - SolutionOf(c, s)[2]) < 0.01;
            };
            int seen = 0;
            for (const std::string& l : legend) {
                if (l.rfind("si « Oui » : ", 0) == 0) {
                    EXPECT_TRUE(names(l, shape.Yes)) << l;
                    ++seen;
                }
                if (l.rfind("si « Non » : ", 0) == 0) {
                    EXPECT_TRUE(names(l, 1 - shape.Yes)) << l;
                    ++seen;
                }
            }
            EXPECT_EQ(seen, 2);
        }
    }
}

// A transparent picture sets every text of its own (the labels, the legend,
// the scale of a magnified view) on a light plate painted under it, the
// givens' labels on framed ones; an opaque picture has no plates.
TEST(Scene, TransparentPictureSetsItsTextsOnPlates) {
    TElementTable g{};
    g[0].Value = 0.001, g[1].Value = 0.0012, g[5].Value = 80;
    const TSolvedCase c = SolveCase(35, g);
    const TFigure f = BuildFigure(c);
    TFigureLabels labels;
    for (int k = 0; k < ElementCount; ++k) {
        labels.Shown[0][At(k)] = FormatNumber(SolutionOf(c, 0)[At(k)]);
        labels.Reading[0][At(k)].Given = IsGiven(35, k);
    }
    const auto plated = [](const TColour& fill) {
        return fill.R == 255 && fill.G == 255 && fill.B == 255 && fill.Alpha == style::PlateAlpha;
    };
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        TPictureOptions options;
        options.Transparent = transparent;
        const TScene scene = BuildScene(f, Identity, labels, options);
        std::map<std::string, int> texts;
        std::vector<const TItem*> plates;
        int framedPlates = 0;
        for (const TItem& item : scene.Items) {
            if (item.Kind == TItemKind::Rect && plated(item.Paint.Fill)) {
                plates.push_back(&item);
                // The givens' labels framed on their plates.
                framedPlates += item.Class == "given-frame" ? 1 : 0;
            }
            EXPECT_TRUE(item.Class != "plate" || plated(item.Paint.Fill));
            if (item.Kind != TItemKind::Text) continue;
            ++texts[item.Class];
            // The text's run along its baseline within a plate painted before it.
            const bool onPlate = std::any_of(plates.begin(), plates.end(), [&](const TItem* p) {
                return p->Box.Left <= item.TextLeft &&
                       item.TextLeft + item.TextWidth <= p->Box.Right &&
                       p->Box.Top < item.Baseline && item.Baseline < p->Box.Bottom;
            });
            EXPECT_EQ(onPlate, transparent) << item.Class << " " << Joined(item.Text);
        }
        EXPECT_GE(texts["label"], 3);
        EXPECT_GE(texts["legend"], 1);
        EXPECT_EQ(texts["scale"], 1);
        EXPECT_EQ(framedPlates, transparent ? 3 : 0);
    }
}

// Whether p lies inside the closed polygon (even-odd), and its distance to
// the polygon's outline.
bool Inside(const TPolyline& poly, const TPoint& p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].Y > p.Y) != (poly[j].Y > p.Y) &&
            p.X < poly[i].X + (p.Y - poly[i].Y) * (poly[j].X - poly[i].X) / (poly[j].Y - poly[i].Y))
            in = !in;
    return in;
}

double ToOutline(const TPolyline& poly, const TPoint& p) {
    double least = 1e300;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const double dx = poly[i].X - poly[j].X, dy = poly[i].Y - poly[j].Y;
        const double n = dx * dx + dy * dy;
        const double t =
            n > 0 ? std::clamp(((p.X - poly[j].X) * dx + (p.Y - poly[j].Y) * dy) / n, 0.0, 1.0) : 0;
        least = std::min(least, std::hypot(p.X - poly[j].X - t * dx, p.Y - poly[j].Y - t * dy));
    }
    return least;
}

// Fault: the other solution's hatching ran across the chosen triangle
// inside it, whose translucent fill let it through: the chosen one read as
// hatched. Two sides and an opposite angle: the triangle with the shorter
// c lies inside the other.
TEST(Scene, ChosenTriangleIsNotHatchedUnderTheOther) {
    TElementTable g{};
    g[0].Value = 40, g[1].Value = 60, g[3].Value = 30;
    const TSolvedCase c = SolveCase(11, g);
    const TFigure f = BuildFigure(c);
    ASSERT_EQ(f.Count, 2);
    const int inner = SolutionOf(c, 0)[2] < SolutionOf(c, 1)[2] ? 0 : 1;
    for (const bool chosenInside : {true, false}) {
        SCOPED_TRACE(chosenInside ? "the chosen inside the other" : "the other inside the chosen");
        TFigureLabels labels;
        labels.Chosen = chosenInside ? inner : 1 - inner;
        const TScene scene = BuildScene(f, Identity, labels);
        const TItem *fill = nullptr, *hatch = nullptr;
        for (const TItem& item : scene.Items) {
            if (item.Class == "fill") fill = &item;
            if (item.Class == "hatch") hatch = &item;
            // The chosen fill over the other's hatching.
            EXPECT_TRUE(item.Class != "hatch" || fill == nullptr);
        }
        ASSERT_TRUE(fill != nullptr && hatch != nullptr);
        ASSERT_EQ(hatch->Clip.size(), 1u);
        const TPolyline& chosen = fill->Runs.at(0);
        const TPolyline& other = hatch->Clip[0];
        int shown = 0, overChosen = 0;
        for (const TPolyline& line : hatch->Runs)
            for (std::size_t i = 1; i < line.size(); ++i)
                for (int k = 0; k <= 16; ++k) {
                    const double t = k / 16.0;
                    const TPoint p{line[i - 1].X + t * (line[i].X - line[i - 1].X),
                                   line[i - 1].Y + t * (line[i].Y - line[i - 1].Y)};
                    if (!Inside(other, p) || ToOutline(other, p) < scene.Unit) continue;
                    ++shown;
                    overChosen += Inside(chosen, p) && ToOutline(chosen, p) > 0.5 * scene.Unit;
                }
        EXPECT_EQ(overChosen, 0);
        // Where the other lies outside the chosen one, it still reads hatched.
        if (chosenInside) {
            EXPECT_GT(shown, 100);
        }
    }
}

} // namespace
} // namespace kelmar::figure
