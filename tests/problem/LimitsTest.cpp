// Boundaries taken as limits (TProblem::Limits): the entry rule's closed
// range and signed angles taken modulo 360, and the compute command on flat
// and degenerate triangles, through every solution script.
#include "tests/problem/FakeUi.h"

#include "problem/Problem.h"
#include "solver/Scripts.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kelmar {
namespace {

using TSix = std::array<double, ElementCount>;

// The value of a written relation ("= 180 - B - C", "= -C", "= c - b") for
// the elements of member, or nothing when it names something else.
std::optional<double> RelationValue(const std::string& text, const TSix& member) {
    if (text.rfind("= ", 0) != 0) return std::nullopt;
    std::istringstream words(text.substr(2));
    std::string word;
    double total = 0;
    int sign = 1;
    bool term = true;
    while (words >> word) {
        if (!term) {
            if (word != "+" && word != "-") return std::nullopt;
            sign = word == "+" ? 1 : -1;
            term = true;
            continue;
        }
        int s = sign;
        if (word.size() > 1 && word[0] == '-') s = -s, word.erase(0, 1);
        const std::size_t k = ElementLetters.find(word);
        double v = 0;
        if (word.size() == 1 && k != std::string_view::npos) {
            v = member[k];
        } else {
            const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
            if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
        }
        total += s * v;
        term = false;
    }
    return term ? std::nullopt : std::optional(total);
}

std::optional<double> NumberValue(const std::string& text) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// A shape of degenerate triangle as a grid of its triangles, and the
// probes solved: an element is fixed by three given ones when every member
// that agrees with the probe on them has the probe's value there.
struct TFamily {
    const char* Name;
    std::vector<TSix> Probes;
    std::vector<TSix> Members;
};

std::vector<TFamily> Families() {
    std::vector<TFamily> families = {
        // C on side c between A and B.
        {"Flat", {{30, 40, 70, 0, 0, 180}, {50, 10, 60, 0, 0, 180}}, {}},
        // Three points spread on a great circle: the triangle is a hemisphere.
        {"Hemisphere", {{120, 110, 130, 180, 180, 180}}, {}},
        // B and C coincide.
        {"Sliver", {{0, 50, 50, 0, 60, 120}, {0, 90, 90, 0, 60, 120}}, {}},
        // B and C opposite, A on a half great circle between them.
        {"Lune", {{180, 60, 120, 180, 50, 50}}, {}},
        // All three coincide: a plane triangle in the limit.
        {"Point", {{0, 0, 0, 60, 60, 60}, {0, 0, 0, 40, 60, 80}}, {}},
    };
    for (double x = 10; x <= 60; x += 10)
        for (double y = 10; y <= 60; y += 10) {
            families[0].Members.push_back({x, y, x + y, 0, 0, 180});
            families[1].Members.push_back({x + 90, y + 90, 180 - x - y, 180, 180, 180});
            families[2].Members.push_back({0, x, x, 0, 2 * y, 180 - 2 * y});
            // Quadrants to the coincident pair: the ambiguous case's two
            // roots are both flat (this triangle, and the lune c = 180).
            if (x == 10) families[2].Members.push_back({0, 90, 90, 0, 2 * y, 180 - 2 * y});
            families[3].Members.push_back({180, 2 * x, 180 - 2 * x, 180, y, y});
            if (x + y < 90)
                families[4].Members.push_back({0, 0, 0, 2 * x, 2 * y, 180 - 2 * x - 2 * y});
        }
    return families;
}

std::string Typed(double v) {
    return FormatNumber(v);
}

TEST(Limits, DegenerateTrianglesThroughEveryScript) {
    for (const TFamily& family : Families()) {
        for (const TSix& member : family.Probes) {
            for (const int mask : ThreeElementMasks) {
                SCOPED_TRACE(std::string(family.Name) + " " + Typed(member[0]) + " " +
                             Typed(member[1]) + " " + Typed(member[2]) + " " + Typed(member[3]) +
                             " " + Typed(member[4]) + " " + Typed(member[5]) + " mask " +
                             std::to_string(mask));
                // Givens that the window's rules solve keep the window's
                // answer (the proper triangle beside a flat one).
                TProblem window;
                TFakeUi windowUi(window);
                Install(window, windowUi, BuiltInType());
                for (int k = 0; k < ElementCount; ++k)
                    if (IsGiven(mask, k))
                        windowUi.Type(k, Typed(member[static_cast<std::size_t>(k)]));
                TSolvedCase w;
                if (GivenMask(window) == mask && CountCase(window, w) && RunCase(window, w))
                    continue;

                TProblem p;
                TFakeUi ui(p);
                Install(p, ui, BuiltInType());
                p.Limits = true;
                for (int k = 0; k < ElementCount; ++k)
                    if (IsGiven(mask, k)) ui.Type(k, Typed(member[static_cast<std::size_t>(k)]));
                TSolvedCase c;
                ASSERT_TRUE(CountCase(p, c) && RunCase(p, c)) << c.Message;
                std::array<std::string, ElementCount> captions;
                for (int k = 0; k < ElementCount; ++k)
                    captions[static_cast<std::size_t>(k)] = ui.Caption(k);
                // One of the solutions is this member's, wherever it is fixed.
                bool found = false;
                std::string shown;
                for (int s = 0; s < (HasTwoSolutions(c) ? 2 : 1) && !found; ++s) {
                    const auto texts = SolutionTexts(p, c, s, captions);
                    bool fits = true;
                    for (int k = 0; k < ElementCount; ++k) {
                        if (IsGiven(mask, k)) continue;
                        const std::size_t at = static_cast<std::size_t>(k);
                        bool fixed = true;
                        for (const TSix& other : family.Members) {
                            bool agrees = true;
                            for (int g = 0; g < ElementCount; ++g)
                                if (IsGiven(mask, g))
                                    agrees = agrees && other[static_cast<std::size_t>(g)] ==
                                                           member[static_cast<std::size_t>(g)];
                            fixed = fixed && (!agrees || other[at] == member[at]);
                        }
                        const std::optional<double> number = NumberValue(texts[at]);
                        const std::optional<double> related = RelationValue(texts[at], member);
                        if (fixed)
                            fits = fits && number && std::fabs(*number - member[at]) < 1e-9;
                        else
                            fits = fits && !number && related &&
                                   std::fabs(*related - member[at]) < 1e-9;
                        shown += " " + texts[at];
                    }
                    found = fits;
                    shown += " |";
                }
                EXPECT_TRUE(found) << shown;
            }
        }
    }
}

TEST(Limits, EntryRuleTakesTheClosedRangeAndSignedAnglesModulo360) {
    const TResolutionType signedRRR = TestType({}, {1, 1, 1}, 1);
    const TResolutionType complementB =
        TestType({false, false, false, false, true, false}, {1, 1, 1}, 1);
    struct TCase {
        const char* Name;
        TResolutionType Type;
        int Element;
        const char* Text;
        std::optional<double> Stored; // none: refused
        int SignMode = 1;
    };
    const TCase cases[] = {
        {"SideZero", BuiltInType(), 0, "0", 0.0, 0},
        {"AngleHalfTurn", BuiltInType(), 3, "180", 180.0, 0},
        {"UnsignedAngleBeyondHalfTurnRefused", BuiltInType(), 3, "200", std::nullopt, 0},
        {"SideBeyondHalfTurnRefused", signedRRR, 0, "180.00000000000003", std::nullopt},
        {"SignedBeyondHalfTurnIsNegative", signedRRR, 3, "200", 160.0, -1},
        {"SignedMinusHalfTurnIsHalfTurn", signedRRR, 3, "-180", 180.0},
        {"SignedFullTurnAndMore", signedRRR, 3, "-380°30", 20.5, -1},
        {"SignedOnComplementAngle", complementB, 4, "200", 20.0, -1},
        // An unset sign gives no value, not a typed 0.
        {"UnsetSignStillRefused", TestType({}, {1, 0, 1}, 1), 4, "30", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TProblem p;
        TFakeUi ui(p);
        Install(p, ui, c.Type);
        p.Limits = true;
        const TEntryOutcome outcome = ui.Type(c.Element, c.Text);
        EXPECT_EQ(p.Entered[static_cast<std::size_t>(c.Element)], c.Stored.has_value());
        EXPECT_EQ(outcome.Kind, c.Stored ? TEntryKind::Entered : TEntryKind::OutOfRange);
        if (c.Stored) {
            EXPECT_EQ(p.Elements[static_cast<std::size_t>(c.Element)].Value, *c.Stored);
            EXPECT_EQ(p.SignMode, c.SignMode);
        }
    }
}

TEST(Limits, ProperTrianglesAndTheWindowsRuleUnchanged) {
    // Without limits the ends stay refused and a flat triangle has no solution.
    {
        TProblem p;
        TFakeUi ui(p);
        Install(p, ui, BuiltInType());
        EXPECT_EQ(ui.Type(0, "0").Kind, TEntryKind::OutOfRange);
        ui.Type(0, "30"), ui.Type(1, "40"), ui.Type(2, "70");
        EXPECT_EQ(RunCompute(p, ui).End, TCaseEnd::NoSolution);
    }
    // A proper triangle prints the same digits with limits: the ambiguous case
    // answered no, and one whose exact forms differ in the last digit
    // (the limits once judged the sought elements' stale values, not the
    // givens, and took every triangle to the exact forms).
    struct TProper {
        std::vector<std::pair<int, std::string>> Typed;
        std::vector<std::pair<int, std::string>> Written;
    };
    const TProper proper[] = {
        {{{0, "40"}, {1, "50"}, {3, "30"}},
         {{2, "11.9302072086094"}, {4, "143.424837811881"}, {5, "9.25331363243827"}}},
        {{{0, "111.5549908"}, {1, "53.49890535"}, {3, "161.351195509489"}},
         {{2, "60.33375451"}, {4, "16.0437182534625"}, {5, "17.3822512126775"}}},
    };
    for (const TProper& c : proper)
        for (const bool limits : {false, true}) {
            SCOPED_TRACE(c.Typed[0].second + (limits ? " limits" : ""));
            TProblem p;
            TFakeUi ui(p);
            Install(p, ui, BuiltInType());
            p.Limits = limits;
            for (const auto& [k, text] : c.Typed)
                ui.Type(k, text);
            ui.Answers = {false};
            RunCompute(p, ui);
            for (const auto& [k, text] : c.Written)
                EXPECT_EQ(ui.Fields[static_cast<std::size_t>(k)], text);
        }
}

} // namespace
} // namespace kelmar
