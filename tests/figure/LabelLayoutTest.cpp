// The labels of the figure, checked on the layout's own boxes over thousands
// of triangles of every shape (ordinary, ambiguous, tiny, huge, needles,
// undetermined), seen from home and turned, in the exported picture and in
// windows down to the smallest: no label covers another, a vertex dot, a
// line or the picture's edge; each stands within its reach of what it
// names, a side's label on the outside of the triangle; a label without
// room is shortened to its name or left to the legend, which gives its
// whole text.
#include "figure/Scene.h"
#include "figure/SceneShapes.h"
#include "figure/Svg.h"
#include "tests/figure/TriangleCases.h"

#include "angletext/AngleText.h"
#include "solver/Scripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <random>
#include <vector>

namespace kelmar::figure {
namespace {

using namespace test;

struct TDrawn {
    std::string Name;
    int Mask;
    TElementTable Givens;
};

// The picture's lines that no label may cross: every path on the sphere
// (the legend's samples and the scale stand apart, in reserved parts).
bool IsLine(const TItem& item) {
    return item.Kind == TItemKind::Path && item.Class != "fill" && item.Class != "hatch" &&
           item.Class.rfind("legend", 0) != 0 && item.Class != "scale";
}

// Whether a box meets the outline of a circle (the sphere's rim).
bool MeetsCircle(const TBox& b, const TPoint& c, double r) {
    const double nx = std::clamp(c.X, b.Left, b.Right), ny = std::clamp(c.Y, b.Top, b.Bottom);
    const double nearest = std::hypot(nx - c.X, ny - c.Y);
    const double farthest = std::max(std::hypot(b.Left - c.X, b.Top - c.Y),
                                     std::max(std::hypot(b.Right - c.X, b.Top - c.Y),
                                              std::max(std::hypot(b.Left - c.X, b.Bottom - c.Y),
                                                       std::hypot(b.Right - c.X, b.Bottom - c.Y))));
    return nearest < r && farthest > r;
}

std::string TextOf(const TItem& item) {
    std::string text;
    for (const TTextRun& r : item.Text)
        text += r.Text;
    return text;
}

// The length of the front runs of the side a label names.
double DrawnLength(const TScene& scene, const TLabelSpot& l) {
    double length = 0;
    for (const TItem& item : scene.Items)
        if (item.Class == "side" && item.Data.size() >= 2 &&
            item.Data[0].second ==
                std::string(1, ElementLetters[static_cast<std::size_t>(l.Element)]) &&
            item.Data[1].second == std::to_string(l.Solution + 1))
            for (const TPolyline& run : item.Runs)
                for (std::size_t k = 1; k < run.size(); ++k)
                    length += std::hypot(run[k].X - run[k - 1].X, run[k].Y - run[k - 1].Y);
    return length;
}

struct TTally {
    int Scenes = 0, Labels = 0, Near = 0, Leader = 0, Shortened = 0, Legend = 0;
};

// Every promise of the layout, on one scene (the chosen solution is the first).
void ExpectLaidOut(const TScene& scene, TTally& tally) {
    ++tally.Scenes;
    const TBox picture{0, 0, scene.Width, scene.Height};
    std::vector<std::string> legend;
    for (const TItem& item : scene.Items) {
        if (item.Kind == TItemKind::Text && item.Class == "legend") {
            legend.push_back(TextOf(item));
            EXPECT_TRUE(Contains(picture, item.Box)) << TextOf(item);
        }
    }
    const TItem* fill = nullptr;
    // The picture's lines, segment by segment, and its dots.
    struct TSegment {
        TPoint P, Q;
        TBox Box;
        const TItem* Item;
    };
    std::vector<TSegment> lines;
    std::vector<const TItem*> dots;
    for (const TItem& item : scene.Items) {
        // Nothing in the picture at an infinite or undefined place.
        bool finite = std::isfinite(item.Centre.X + item.Centre.Y + item.Radius + item.Box.Left +
                                    item.Box.Top + item.Box.Right + item.Box.Bottom);
        for (const TPolyline& run : item.Runs)
            for (const TPoint& p : run)
                finite = finite && std::isfinite(p.X + p.Y);
        EXPECT_TRUE(finite) << item.Class;
        if (item.Class == "fill") fill = &item;
        if (item.Kind == TItemKind::Circle && (item.Class == "vertex" || item.Class == "centre"))
            dots.push_back(&item);
        if (!IsLine(item)) continue;
        for (const TPolyline& run : item.Runs)
            for (std::size_t k = 1; k < run.size(); ++k)
                lines.push_back(
                    {run[k - 1],
                     run[k],
                     {std::min(run[k - 1].X, run[k].X), std::min(run[k - 1].Y, run[k].Y),
                      std::max(run[k - 1].X, run[k].X), std::max(run[k - 1].Y, run[k].Y)},
                     &item});
    }
    // A leader's own line ends on its label's box.
    auto ownLeader = [&](const TLabelSpot& l) -> const TItem* {
        if (l.Place != TLabelPlace::Leader) return nullptr;
        for (const TItem& item : scene.Items)
            if (item.Class == "leader" && item.Runs[0][0].X == l.LeaderFrom.X &&
                item.Runs[0][0].Y == l.LeaderFrom.Y)
                return &item;
        return nullptr;
    };
    for (std::size_t i = 0; i < scene.Labels.size(); ++i) {
        const TLabelSpot& l = scene.Labels[i];
        SCOPED_TRACE(l.Text);
        ++tally.Labels;
        if (l.Place == TLabelPlace::Legend || l.Shortened) {
            (l.Place == TLabelPlace::Legend ? tally.Legend : tally.Shortened) += 1;
            // The whole text in the legend, once: alone, or ending the entry
            // of its solution. (Fault: "c′ = 79.88°" twice in the legend.)
            EXPECT_EQ(std::count_if(legend.begin(), legend.end(),
                                    [&](const std::string& e) {
                                        return e.size() >= l.Text.size() &&
                                               e.compare(e.size() - l.Text.size(), l.Text.size(),
                                                         l.Text) == 0;
                                    }),
                      1);
            if (l.Place == TLabelPlace::Legend) continue;
        }
        (l.Place == TLabelPlace::Near ? tally.Near : tally.Leader) += l.Shortened ? 0 : 1;
        const TBox& b = l.Box;
        EXPECT_TRUE(Contains(scene.Drawing, b) && Contains(picture, b));
        for (const TBox& r : scene.Reserved)
            EXPECT_FALSE(Overlap(r, b));
        for (std::size_t j = 0; j < i; ++j) {
            const TLabelSpot& o = scene.Labels[j];
            if (o.Place != TLabelPlace::Legend) {
                EXPECT_FALSE(Overlap(o.Box, b)) << o.Text;
            }
        }
        const TItem* dot = nullptr;
        for (const TItem* d : dots)
            if (Distance(b, d->Centre) < d->Radius) dot = d;
        EXPECT_EQ(dot, nullptr) << dot->Class;
        const TItem* crossed = nullptr;
        for (const TSegment& g : lines) {
            if (g.Item == ownLeader(l) || g.Box.Right < b.Left || g.Box.Left > b.Right ||
                g.Box.Bottom < b.Top || g.Box.Top > b.Bottom)
                continue;
            if (Crosses(b, g.P, g.Q)) {
                crossed = g.Item;
                break;
            }
        }
        EXPECT_EQ(crossed, nullptr) << crossed->Class;
        for (const TItem& item : scene.Items)
            if (item.Class == "sphere" && item.Paint.Width > 0) {
                EXPECT_FALSE(MeetsCircle(b, item.Centre, item.Radius)) << "rim";
            }
        const double reach =
            l.Clear + (l.Place == TLabelPlace::Near ? NearReach : FarReach) * scene.FontPx;
        EXPECT_LE(Distance(b, l.Anchor), reach + 1e-6);
        if (l.Place == TLabelPlace::Leader) {
            EXPECT_LE(std::hypot(l.LeaderFrom.X - l.Anchor.X, l.LeaderFrom.Y - l.Anchor.Y),
                      l.Clear + 1e-6);
            EXPECT_LE(Distance(b, l.LeaderTo), 1e-6);
        }
        // A side's label outside the triangle's inside as drawn, when the
        // side is drawn in front at some length (not seen end on).
        if (l.Side && !l.Behind && l.Place == TLabelPlace::Near && fill != nullptr &&
            l.Solution == 0 && DrawnLength(scene, l) > 3 * scene.FontPx) {
            EXPECT_FALSE(
                InsidePolygon(fill->Runs[0], {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}));
        }
    }
}

TFigureLabels LabelsOf(const TSolvedCase& c, const std::array<std::string, ElementCount>& names) {
    TFigureLabels labels;
    labels.Names = names;
    labels.Question = QuestionElement(c);
    for (int s = 0; s < 2; ++s) {
        const TSolution e = SolutionOf(c, s);
        for (int k = 0; k < ElementCount; ++k)
            labels.Shown[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)] =
                IsUndetermined(e[static_cast<std::size_t>(k)])
                    ? "= " + names[static_cast<std::size_t>(k < SideCount ? k + 3 : k - 3)]
                    : FormatNumber(e[static_cast<std::size_t>(k)]);
    }
    return labels;
}

// A family of triangles: two sides and the included angle drawn one after
// the other (uniformly, or uniformly in their logarithm), then a mask; or
// the ambiguous case, a, b and A; and the undetermined ones.
struct TFamily {
    const char* Name;
    int Count;
    double SideLow, SideHigh, AngleLow, AngleHigh;
    bool LogSides, LogAngle;
    unsigned Seed;
};

const TFamily Families[] = {
    {"Any", 450, 1e-3, 179.9, 1e-2, 179.99, true, true, 1},
    {"AnyAgain", 450, 1e-3, 179.9, 1e-2, 179.99, true, true, 2},
    {"Ordinary", 150, 20, 140, 20, 140, false, false, 3},
    {"Tiny", 150, 1e-7, 1e-2, 5, 175, true, false, 4},
    {"Huge", 150, 170, 179.9, 170, 179.99, false, false, 5},
    {"Needle", 150, 10, 170, 1e-4, 0.5, false, true, 6},
    {"Ambiguous", 250, 20, 80, 10, 80, false, false, 7},
};

void PrintTo(const TFamily& f, std::ostream* out) {
    *out << f.Name;
}

std::vector<TDrawn> Triangles(const TFamily& f, std::mt19937_64& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    auto draw = [&](double low, double high, bool log) {
        const double u = unit(random);
        return log ? low * std::pow(high / low, u) : low + (high - low) * u;
    };
    std::vector<TDrawn> all;
    for (int i = 0; i < f.Count; ++i) {
        const double a = draw(f.SideLow, f.SideHigh, f.LogSides);
        const double b = draw(f.SideLow, f.SideHigh, f.LogSides);
        const double angle = draw(f.AngleLow, f.AngleHigh, f.LogAngle);
        if (std::string(f.Name) == "Ambiguous") {
            // a, b and A with sin b sin A < sin a < sin b and b below 90°:
            // two triangles.
            const double r = 3.14159265358979323846 / 180;
            const double least = std::asin(std::sin(b * r) * std::sin(angle * r));
            const double side = (least + unit(random) * (b * r - least)) / r;
            TElementTable g{};
            g[0].Value = side, g[1].Value = b, g[3].Value = angle;
            all.push_back({f.Name, 11, g});
            continue;
        }
        const int mask = ThreeElementMasks[static_cast<std::size_t>(random() % 20)];
        all.push_back({f.Name, mask, GivensOf(FromSas(a, b, angle), mask)});
    }
    if (std::string(f.Name) == "Ambiguous") {
        // Undetermined: a = b = 90° and A = 90°, or their polar images.
        TElementTable u{};
        u[0].Value = 90, u[1].Value = 90, u[3].Value = 90;
        all.push_back({"undetermined", 11, u});
        TElementTable p{};
        p[3].Value = 90, p[4].Value = 90, p[0].Value = 90;
        all.push_back({"undetermined polar", 25, p});
    }
    return all;
}

class LabelLayout : public testing::TestWithParam<TFamily> {};

TEST_P(LabelLayout, NoLabelCoversAnotherADotALineOrTheEdge) {
    const TFamily& family = GetParam();
    const auto start = std::chrono::steady_clock::now();
    const std::array<std::array<std::string, ElementCount>, 2> nameSets = {
        std::array<std::string, ElementCount>{"a", "b", "c", "A", "B", "C"},
        {"90-δ", "90-h", "colatitude", "AHL", "Z", "Angle parallactique"}};
    std::mt19937_64 random(family.Seed);
    std::uniform_real_distribution<double> unit(0, 1);
    TTally tally, ordinary;
    int drawn = 0, two = 0, free = 0, magnified = 0;
    for (const TDrawn& t : Triangles(family, random)) {
        const TSolvedCase c = SolveCase(t.Mask, t.Givens);
        if (!c.Message.empty()) continue;
        const TFigure f = BuildFigure(c);
        ++drawn;
        two += f.Count == 2 ? 1 : 0;
        free += f.Free >= 0 ? 1 : 0;
        magnified += f.Zoom > 1 ? 1 : 0;
        const auto& names = nameSets[static_cast<std::size_t>(random() % 2)];
        TFigureLabels labels = LabelsOf(c, names);
        if (f.Count == 2) labels.Yes = static_cast<int>(random() % 2);
        // From home, and turned as a drag would turn it.
        const TVec3 axis = Unit({unit(random) - 0.5, unit(random) - 0.5, 0});
        const TMat3 turned = Rotation(axis, 2 * unit(random) / f.Zoom);
        const std::array<std::pair<double, double>, 3> sizes{
            {{ExportWidth, ExportHeight}, {552.0, 430.0}, {320.0, 280.0}}};
        // From home in every size, turned in one of them.
        for (int shown = 0; shown < 4; ++shown) {
            const TMat3& view = shown < 3 ? Identity : turned;
            const auto [w, h] = sizes[static_cast<std::size_t>(shown < 3 ? shown : random() % 3)];
            SCOPED_TRACE(t.Name + " mask " + std::to_string(t.Mask) + " " +
                         std::to_string(static_cast<int>(w)));
            TPictureOptions o;
            o.Width = w;
            o.Height = h;
            o.Values = random() % 2 ? TValueStyle::Dms : TValueStyle::Hundredths;
            o.Equator = random() % 4 == 0;
            o.Centre = random() % 4 == 0;
            const TScene scene = BuildScene(f, view, labels, o);
            ExpectLaidOut(scene, tally);
            // The grid and the radii are lines no label crosses either: with
            // them a label may have to take a leader or leave its text to
            // the legend.
            if (shown == 0 && f.Count == 1 && &names == &nameSets[0] && !o.Equator && !o.Centre)
                ExpectLaidOut(scene, ordinary);
            if (HasFailure()) {
                // The case, to be drawn again.
                std::fprintf(stderr, "CASE %d", t.Mask);
                for (const TElement& e : t.Givens)
                    std::fprintf(stderr, " %.17g", e.Value);
                for (const auto& row : view)
                    for (const double x : row)
                        std::fprintf(stderr, " %.17g", x);
                std::fprintf(stderr, " %g %g %d %d %d %d %d\n", w, h,
                             o.Values == TValueStyle::Dms ? 1 : 0, o.Equator ? 1 : 0,
                             o.Centre ? 1 : 0, names[0] == "a" ? 0 : 1, labels.Yes);
                return;
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %d triangles (%d ambiguous, %d undetermined, %d magnified), %d scenes in "
                "%.1f s: %d labels, %d near, %d with a leader, %d shortened, %d in the legend\n",
                family.Name, drawn, two, free, magnified, tally.Scenes, seconds, tally.Labels,
                tally.Near, tally.Leader, tally.Shortened, tally.Legend);
    EXPECT_GT(drawn, family.Count * 9 / 10);
    const std::string name = family.Name;
    if (name == "Ambiguous") {
        EXPECT_GT(two, 200);
        EXPECT_EQ(free, 2);
    }
    if (name == "Tiny") {
        EXPECT_GT(magnified, 100);
    }
    if (name == "Ordinary") {
        // An ordinary triangle of one solution in the exported picture:
        // every label whole, by what it names.
        EXPECT_GT(ordinary.Labels, 150);
        EXPECT_EQ(ordinary.Near + ordinary.Leader, ordinary.Labels);
    }
}

// Lines through labels, counted over the pictures where they were seen
// (the rim through "b = 109.47°" of A = B = C = 120; the equator, meridian,
// radii and central angles of --svg-equator and --svg-centre through the
// labels of most pictures; the d°m′s″ texts, wider): none.
TEST(LabelLayout, NoLineCrossesALabelWhateverTheOptions) {
    struct TShape {
        const char* Name;
        int Mask;
        std::array<double, ElementCount> Givens;
    };
    const TShape shapes[] = {
        {"A = B = C = 120", 56, {0, 0, 0, 120, 120, 120}},
        {"Paris - New York", 14, {0, 41.15, 49.29, 76.36, 0, 0}},
        {"position", 14, {0, 70, 51.08, 30, 0, 0}},
        {"ambiguous", 11, {40, 60, 30, 0, 0, 0}},
        {"tiny", 7, {0.01, 0.012, 0.015, 0, 0, 0}},
        {"large", 7, {110, 120, 125, 0, 0, 0}},
        {"needle", 7, {60, 60.0005, 1e-3, 0, 0, 0}},
        {"undetermined", 11, {90, 90, 0, 90, 0, 0}},
    };
    int pictures = 0, crossings = 0, labels = 0;
    for (const TShape& shape : shapes) {
        TElementTable g{};
        for (std::size_t k = 0; k < ElementCount; ++k)
            g[k].Value = shape.Givens[k];
        const TSolvedCase c = SolveCase(shape.Mask, g);
        ASSERT_TRUE(c.Message.empty()) << shape.Name;
        const TFigure f = BuildFigure(c);
        const TFigureLabels l = LabelsOf(c, {"a", "b", "c", "A", "B", "C"});
        for (int options = 0; options < 8; ++options)
            for (const TMat3& view : {Identity, Rotation(Unit({1, 0.4, 0}), 0.9 / f.Zoom)}) {
                TPictureOptions o;
                o.Equator = (options & 1) != 0;
                o.Centre = (options & 2) != 0;
                o.Values = (options & 4) != 0 ? TValueStyle::Dms : TValueStyle::Hundredths;
                const TScene scene = BuildScene(f, view, l, o);
                ++pictures;
                for (const TLabelSpot& spot : scene.Labels) {
                    if (spot.Place == TLabelPlace::Legend) continue;
                    ++labels;
                    for (const TItem& item : scene.Items) {
                        const bool own = item.Class == "leader" && !item.Runs.empty() &&
                                         item.Runs[0][0].X == spot.LeaderFrom.X &&
                                         item.Runs[0][0].Y == spot.LeaderFrom.Y;
                        if (item.Class == "sphere" && item.Paint.Width > 0 &&
                            MeetsCircle(spot.Box, item.Centre, item.Radius))
                            ++crossings;
                        if (!IsLine(item) || own) continue;
                        for (const TPolyline& run : item.Runs)
                            for (std::size_t k = 1; k < run.size(); ++k)
                                if (Crosses(spot.Box, run[k - 1], run[k])) {
                                    ADD_FAILURE() << shape.Name << " options " << options << ": "
                                                  << item.Class << " through " << spot.Text;
                                    ++crossings;
                                    k = run.size();
                                }
                    }
                }
            }
    }
    EXPECT_EQ(pictures, 128);
    EXPECT_GT(labels, 700);
    EXPECT_EQ(crossings, 0);
}

// The gap between a label's box and a segment, 0 when they meet.
double Gap(const TBox& b, const TPoint& p, const TPoint& q) {
    if (Crosses(b, p, q)) return 0;
    double gap = std::min(Distance(b, p), Distance(b, q));
    for (const TPoint& corner : {TPoint{b.Left, b.Top}, TPoint{b.Right, b.Top},
                                 TPoint{b.Left, b.Bottom}, TPoint{b.Right, b.Bottom}})
        gap = std::min(gap, Distance(corner, p, q));
    return gap;
}

// A label near its anchor keeps clear of the lines about it when a place a
// little farther or turned a little lets it: over the ordinary triangles of
// one solution in the exported picture, under a quarter of the labels stand
// within a third of a font size of a line (most about half a font size or
// more). (Fault: the cost of hugging a line dropped, and over half of them
// stood within 5 px of a line.)
TEST(LabelLayout, LabelsNearTheirAnchorKeepOffTheLines) {
    const TFamily& family = Families[2];
    ASSERT_EQ(std::string(family.Name), "Ordinary");
    std::mt19937_64 random(family.Seed);
    int labels = 0, hugging = 0;
    for (const TDrawn& t : Triangles(family, random)) {
        const TSolvedCase c = SolveCase(t.Mask, t.Givens);
        if (!c.Message.empty()) continue;
        const TFigure f = BuildFigure(c);
        if (f.Count != 1) continue;
        const TScene scene = BuildScene(f, Identity, LabelsOf(c, {"a", "b", "c", "A", "B", "C"}));
        for (const TLabelSpot& l : scene.Labels) {
            if (l.Place != TLabelPlace::Near) continue;
            double gap = 1e300;
            for (const TItem& item : scene.Items)
                if (IsLine(item))
                    for (const TPolyline& run : item.Runs)
                        for (std::size_t k = 1; k < run.size(); ++k)
                            gap = std::min(gap, Gap(l.Box, run[k - 1], run[k]));
            ++labels;
            hugging += gap < scene.FontPx / 3 ? 1 : 0;
        }
    }
    std::printf("%d of %d labels near their anchor within a third of a font size of a line\n",
                hugging, labels);
    EXPECT_GT(labels, 400);
    EXPECT_LT(hugging, labels / 3);
}

// A label with no room near its anchor takes a leader, the shortest straight
// out when nothing is in its way; a side counts against a leader only where
// the two segments truly meet, not where one's line, drawn on, would cross
// the other. (Fault: a side counted as met when either segment straddled
// the other's line, and leaders turned or grew long for sides they missed.)
TEST(LabelLayout, ALeaderGoesStraightOutUnlessASideCrossesIt) {
    // The anchor at (200, 200) leaning right, its near places all taken by
    // its own dot: the straight leader runs from (205, 200) to (244, 200).
    struct TCase {
        const char* Name;
        TPoint P, Q;
        bool Crosses;
    };
    const TCase cases[] = {
        {"crossing it", {220, 195}, {220, 205}, true},
        {"crossing it slantwise", {215, 190}, {235, 208}, true},
        {"across its line, short of it", {220, 150}, {220, 190}, false},
        {"straddling it, behind the anchor", {180, 190}, {180, 210}, false},
        {"parallel to it", {210, 175}, {240, 175}, false},
        {"on its line, beyond its start", {150, 200}, {190, 200}, false},
        {"boxes overlapping across, apart along", {150, 195}, {190, 205}, false},
        {"boxes overlapping along, apart across", {210, 150}, {235, 185}, false},
    };
    const double font = 15;
    const TLayoutFrame frame{{0, 0, 400, 400}, {}, font};
    const TPoint anchor{200, 200};
    TLabelRequest request;
    request.Full = {{"x", false}};
    request.Short = request.Full;
    request.Anchors = {{anchor, {1, 0}, 0}};
    request.Clear = 5;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // One cell: every side is weighed against every leader.
        TObstacles o = MakeObstacles(400, 400, 400);
        AddDot(o, anchor, request.Clear + NearReach * font + 0.5);
        AddLine(o, {c.P, c.Q});
        const std::vector<TLabelResult> r = LayOutLabels({request}, o, frame);
        ASSERT_EQ(r.size(), 1u);
        ASSERT_EQ(r[0].Place, TLabelPlace::Leader);
        const bool straight =
            std::abs(r[0].LeaderTo.Y - 200) < 1e-9 && std::abs(r[0].LeaderTo.X - 244) < 1e-9;
        EXPECT_EQ(straight, !c.Crosses) << r[0].LeaderTo.X << " " << r[0].LeaderTo.Y;
    }
}

// Each family a test of its own: they run side by side.
INSTANTIATE_TEST_SUITE_P(Shapes, LabelLayout, testing::ValuesIn(Families),
                         [](const testing::TestParamInfo<TFamily>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
} // namespace kelmar::figure
