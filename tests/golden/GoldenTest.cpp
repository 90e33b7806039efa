// kelmar-solve --table --both on the 100000 ordinary problems, against the
// golden file of the answers recorded before the solver's numerics changed
// (make-golden). A line may differ only where the exact oracle shows the new
// digits at least as close to the exact value as the old ones in every field
// that changed, or the number of solutions become the exact one.
#include "tests/UnderSanitizer.h"
#include "tests/golden/OrdinaryProblems.h"
#include "tests/solver/ExactTriangle.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kelmar::test {
namespace {

#ifdef KELMAR_UNDER_SANITIZER
constexpr int Problems = OrdinaryCount / 10; // the first tenth of the golden file
#else
constexpr int Problems = OrdinaryCount;
#endif
constexpr int Listed = 20;

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quote(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// The output lines of one problem: its id's consecutive lines.
struct TGroup {
    std::string_view Id;
    std::vector<std::string_view> Lines;
};

std::vector<TGroup> Groups(std::string_view text) {
    std::vector<TGroup> groups;
    std::vector<std::string_view> lines = Split(text, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (std::size_t i = 1; i < lines.size(); ++i) { // after the header
        const std::string_view id = lines[i].substr(0, lines[i].find('\t'));
        if (groups.empty() || groups.back().Id != id) groups.push_back({id, {}});
        groups.back().Lines.push_back(lines[i]);
    }
    return groups;
}

// Columns of an output line: id, a b c A B C, solution, statut.
constexpr int FirstField = 1, StatusColumn = 8;

struct TVersion {
    int Count = 0; // lines with status ok
    std::array<std::array<std::string_view, ElementCount>, 2> Text{};
    std::string_view Status;
};

TVersion Version(const TGroup& g) {
    TVersion v;
    for (std::string_view line : g.Lines) {
        const std::vector<std::string_view> cells = Split(line, '\t');
        if (cells.size() <= StatusColumn) continue;
        v.Status = cells[StatusColumn];
        if (v.Status != "ok" || v.Count == 2) continue;
        for (int k = 0; k < ElementCount; ++k)
            v.Text[v.Count][k] = cells[FirstField + k];
        ++v.Count;
    }
    return v;
}

// How far a field's text is from the exact element: a relation is at 0 from
// an open element and infinitely far from any value.
long double Distance(std::string_view text, long double exact, bool open) {
    constexpr long double Far = std::numeric_limits<long double>::infinity();
    if (!text.empty() && text[0] == '=') return open ? 0 : Far;
    double x = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
    if (ec != std::errc() || end != text.data() + text.size() || open) return Far;
    return std::fabs(x - exact);
}

// For each solution of v, the exact solution it is paired with: the one it
// is closest to over its sought elements.
std::array<int, 2> Pairing(const TVersion& v, int mask, const TExactAnswer& x) {
    std::array<int, 2> pair{0, 0};
    for (int i = 0; i < v.Count; ++i) {
        long double best = std::numeric_limits<long double>::infinity();
        for (int j = 0; j < x.Count; ++j) {
            long double d = 0;
            for (int k = 0; k < ElementCount; ++k)
                if (!((mask >> k) & 1))
                    d = std::max(d, Distance(v.Text[i][k], x.Solution[j][k], x.Open[k]));
            if (d < best || j == 0) best = d, pair[i] = j;
        }
    }
    return pair;
}

// Empty when the new answer to the problem is acceptable, otherwise why not.
std::string Judged(std::string_view inputLine, const TGroup& oldGroup, const TGroup& newGroup) {
    const std::vector<std::string_view> cells = Split(inputLine, '\t');
    int mask = 0;
    TSix given{};
    for (int k = 0; k < ElementCount; ++k) {
        const std::string_view text = cells[static_cast<std::size_t>(FirstField + k)];
        if (text.empty()) continue;
        mask |= 1 << k;
        std::from_chars(text.data(), text.data() + text.size(), given[k]);
    }
    const TExactAnswer x = ExactAnswer(mask, given);
    const TVersion o = Version(oldGroup), n = Version(newGroup);
    if (n.Count != o.Count)
        return n.Count == x.Count ? "" : "the number of solutions changed, not to the exact one";
    if (n.Count == 0)
        return x.Kind == TExactKind::NoSolution && n.Status == "Pas de solution"
                   ? ""
                   : "another failure";
    if (x.Kind == TExactKind::NoSolution) return "a triangle where there is none";
    const std::array<int, 2> po = Pairing(o, mask, x), pn = Pairing(n, mask, x);
    if (po != pn) return "the two solutions changed places";
    for (int i = 0; i < n.Count; ++i)
        for (int k = 0; k < ElementCount; ++k) {
            if (n.Text[i][k] == o.Text[i][k]) continue;
            if ((mask >> k) & 1) return std::string("the given ") + ElementLetters[k] + " changed";
            const long double dn = Distance(n.Text[i][k], x.Solution[pn[i]][k], x.Open[k]);
            const long double dold = Distance(o.Text[i][k], x.Solution[po[i]][k], x.Open[k]);
            if (!(dn <= dold)) {
                char why[160];
                std::snprintf(why, sizeof why, "%c further from the exact %.17Lg: %Lg, was %Lg",
                              ElementLetters[k], x.Solution[pn[i]][k], dn, dold);
                return why;
            }
        }
    return "";
}

TEST(GoldenFile, OrdinaryProblemsKeepTheirDigits) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kelmar-golden-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string input = OrdinaryTable(Problems);
    std::ofstream(dir / "input.tsv", std::ios::binary) << input;

    // No user configuration: the built-in type, as when the file was made.
    const std::string solve = "cd " + Quote(dir) + " && XDG_CONFIG_HOME=/nonexistent " +
                              Quote(KELMAR_SOLVE_PATH) +
                              " --table --both --jobs 8 input.tsv >output.tsv 2>errors.txt";
    const int status = std::system(solve.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << ReadAll(dir / "errors.txt");
    const std::string unpack =
        "xz -dc " + Quote(KELMAR_GOLDEN_FILE) + " >" + Quote(dir / "golden.tsv");
    ASSERT_EQ(std::system(unpack.c_str()), 0) << "xz (xz-utils) is needed";
    const std::string now = ReadAll(dir / "output.tsv"), golden = ReadAll(dir / "golden.tsv");
    std::filesystem::remove_all(dir);

    ASSERT_EQ(now.substr(0, now.find('\n')), golden.substr(0, golden.find('\n')));
    const std::vector<TGroup> n = Groups(now), o = Groups(golden);
    const std::vector<std::string_view> inputLines = Split(input, '\n');
    ASSERT_EQ(n.size(), static_cast<std::size_t>(Problems));
    ASSERT_GE(o.size(), n.size());

    int differing = 0, differingLines = 0, refused = 0;
    for (std::size_t i = 0; i < n.size(); ++i) {
        ASSERT_EQ(n[i].Id, o[i].Id);
        if (n[i].Lines == o[i].Lines) continue;
        ++differing;
        for (std::size_t l = 0; l < std::max(n[i].Lines.size(), o[i].Lines.size()); ++l)
            if (l >= n[i].Lines.size() || l >= o[i].Lines.size() || n[i].Lines[l] != o[i].Lines[l])
                ++differingLines;
        const std::string why = Judged(inputLines[i + 1], o[i], n[i]);
        if (!why.empty()) ++refused;
        if (differing <= Listed || !why.empty()) {
            std::ostringstream lines;
            for (std::string_view line : o[i].Lines)
                lines << "\n  was " << line;
            for (std::string_view line : n[i].Lines)
                lines << "\n  now " << line;
            if (why.empty())
                std::cout << "closer to the exact answer:" << lines.str() << '\n';
            else
                ADD_FAILURE() << why << lines.str();
        }
    }
    RecordProperty("problems_differing", differing);
    RecordProperty("lines_differing", differingLines);
    std::cout << differing << " of " << n.size() << " problems (" << differingLines
              << " lines) differ from the golden file, " << refused << " of them not closer\n";
    EXPECT_EQ(refused, 0);
}

} // namespace
} // namespace kelmar::test
