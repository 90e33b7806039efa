// The legend's words from what the scene tells it, and the layout's last
// resort, the legend.
#include "figure/Legend.h"
#include "figure/LabelLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmar::figure {
namespace {

std::vector<std::string> Texts(const std::vector<TLegendEntry>& entries) {
    std::vector<std::string> texts;
    for (const TLegendEntry& e : entries) {
        std::string t;
        for (const TTextRun& r : e.Text)
            t += r.Text;
        texts.push_back(t);
    }
    return texts;
}

TRuns Label(const std::string& name, const std::string& value) {
    return {{name, true}, {" = " + value, false}};
}

TEST(Legend, SaysWhatTheSceneTellsItInItsOrder) {
    TLegendContent c;
    c.Question = 2;
    c.Solutions = {{1, false, {}, Label("c", "11.93°")}, {0, true, {}, Label("c′", "79.88°")}};
    c.Radius = "a";
    c.Centre = "C";
    c.Third = "A";
    c.Moving = "B";
    c.Givens = {"a", "b", "A"};
    c.Behind = true;
    c.LeftOut = {
        // The question's element: its entry with each solution gives it already.
        {0, 2, false, Label("c′", "79.88°")},
        // Another element, and a shared vertex's label of both solutions.
        {1, 4, false, Label("B", "143.42°")},
        {1, 5, true, {{"C", true}, {" = 9.25°, ", false}, {"C′", true}, {" = 130.03°", false}}},
    };
    const std::vector<std::string> words = {
        "petit cercle de rayon a autour de C : il coupe AB en B et B′",
        "données : a, b, A ; sans cadre : calculés", "derrière la sphère", "B = 143.42°",
        "C = 9.25°, C′ = 130.03°"};
    struct TCase {
        const char* Name;
        int Yes;
        bool Asked;
        std::vector<std::string> Solutions;
    };
    for (const TCase& t : std::vector<TCase>{
             {"not put", -1, false, {"solution 2 : c = 11.93°", "solution 1 : c′ = 79.88°"}},
             {"asked now", 1, true, {"si « Oui » : c = 11.93°", "si « Non » : c′ = 79.88°"}},
             {"answered",
              0,
              false,
              {"« Non », la solution choisie : c = 11.93°", "« Oui » : c′ = 79.88°"}},
         }) {
        SCOPED_TRACE(t.Name);
        c.Yes = t.Yes;
        c.Asked = t.Asked;
        std::vector<std::string> expected = t.Solutions;
        expected.insert(expected.end(), words.begin(), words.end());
        EXPECT_EQ(Texts(LegendEntries(c)), expected);
    }
    // One triangle: no solutions' entries, and the element's label is told.
    TLegendContent one;
    one.LeftOut = {{0, 2, false, Label("c", "79.88°")}};
    EXPECT_EQ(Texts(LegendEntries(one)), std::vector<std::string>{"c = 79.88°"});
}

TEST(LabelLayout, WhatFindsNoRoomGoesToTheLegend) {
    TObstacles o = MakeObstacles(200, 200, 20);
    TLayoutFrame frame;
    frame.Allowed = {0, 0, 200, 200};
    TLabelRequest fits;
    fits.Full = fits.Short = {{"a = 1°", false}};
    fits.Anchors = {{{100, 100}, {1, 0}, 0}};
    TLabelRequest wide = fits; // wider than the picture, even its name alone
    wide.Full = wide.Short = {{std::string(80, 'W'), false}};
    TLabelRequest nowhere = fits; // no anchor on the figure
    nowhere.Anchors.clear();
    const std::vector<TLabelResult> r = LayOutLabels({fits, wide, nowhere}, o, frame);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].Place, TLabelPlace::Near);
    EXPECT_EQ(r[1].Place, TLabelPlace::Legend);
    EXPECT_FALSE(r[1].Shortened);
    EXPECT_EQ(r[2].Place, TLabelPlace::Legend);
}

} // namespace
} // namespace kelmar::figure
