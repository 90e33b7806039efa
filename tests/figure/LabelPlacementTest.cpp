// The labels of a figure, with values of fifteen digits as the fields show
// them, stay clear of each other, of the vertex dots and of the sides.
#include "figure/Scene.h"
#include "tests/figure/TriangleCases.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace kelmar::figure {
namespace {

using namespace test;

// The text's box as the drawing's font fills it, in radii.
struct TBox {
    double Left, Right, Bottom, Top;
};

TBox BoxOf(const TLabel& l) {
    const double half = static_cast<double>(CodePoints(l.Text)) * 0.037 / 2;
    return {l.At.X - half, l.At.X + half, l.At.Y - 0.036, l.At.Y + 0.036};
}

bool Inside(const TBox& b, const TPoint& p) {
    return p.X > b.Left && p.X < b.Right && p.Y > b.Bottom && p.Y < b.Top;
}

TFigureLabels FifteenDigits(const TSolvedCase& c) {
    TFigureLabels labels;
    for (int s = 0; s < 2; ++s) {
        const TSolution e = SolutionOf(c, s);
        for (int k = 0; k < ElementCount; ++k) {
            char text[32];
            std::snprintf(text, sizeof text, "%.15g", e[static_cast<std::size_t>(k)]);
            labels.Shown[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)] = text;
        }
    }
    return labels;
}

// Fault: labels were put a fixed step out from the triangle's centre and then
// moved down a line at a time, over the sides, the dots and other labels.
TEST(LabelPlacement, LabelsClearOfEachOtherTheDotsAndTheSides) {
    struct TCase {
        const char* Name;
        int Mask;
        TElementTable Givens;
    };
    TElementTable ambiguous{};
    ambiguous[0].Value = 40, ambiguous[1].Value = 50, ambiguous[3].Value = 30;
    TElementTable sides{};
    sides[0].Value = 60, sides[1].Value = 50, sides[2].Value = 70;
    TElementTable angles{};
    angles[3].Value = 80, angles[4].Value = 70, angles[5].Value = 90;
    const std::vector<TCase> cases = {
        {"ambiguous, both triangles", 11, ambiguous},
        {"three sides", 7, sides},
        {"three angles", 56, angles},
        {"small, drawn zoomed in", 35, GivensOf(FromSas(0.5, 0.7, 60), 35)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSolvedCase solved = SolveCase(c.Mask, c.Givens);
        ASSERT_TRUE(solved.Message.empty());
        const TScene scene = BuildScene(BuildFigure(solved), Identity, FifteenDigits(solved));
        ASSERT_FALSE(scene.Labels.empty());
        for (std::size_t i = 0; i < scene.Labels.size(); ++i) {
            const TLabel& l = scene.Labels[i];
            SCOPED_TRACE(l.Text);
            const TBox b = BoxOf(l);
            EXPECT_GE(b.Left, -1.3);
            EXPECT_LE(b.Right, 1.3);
            for (std::size_t j = 0; j < i; ++j) {
                const TBox o = BoxOf(scene.Labels[j]);
                EXPECT_FALSE(b.Left < o.Right && o.Left < b.Right && b.Bottom < o.Top &&
                             o.Bottom < b.Top)
                    << scene.Labels[j].Text;
            }
            for (const TMark& m : scene.Marks)
                EXPECT_FALSE(Inside(b, {scene.Zoom * m.Position[0], scene.Zoom * m.Position[1]}))
                    << "vertex " << m.Vertex;
            // Sides cross the box, or a point of theirs lies in it (96 per side).
            for (const TStroke& s : scene.Strokes)
                for (const TPoint& p : s.Points)
                    EXPECT_FALSE(Inside(b, p)) << "side " << s.Element;
        }
    }
}

} // namespace
} // namespace kelmar::figure
