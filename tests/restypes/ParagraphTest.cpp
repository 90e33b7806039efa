/*
 * Checks how one paragraph becomes a TResolutionType: a title line, then names, complements and
 * signs by position, then information lines up to "---" or the end of the file. The table runs
 * through ParagraphEveryWay and compares each result with a value built by Type, or with nothing
 * when the title must not be found. The last test ties this reader to the list of titles, which
 * finds its titles by the "---" lines.
 */
#include "tests/restypes/TypeFileFixture.h"

namespace kelmar::test {
namespace {

// complements: one character per element a b c A B C, '1' for a complement.
TResolutionType Type(std::string title, std::array<std::string, 6> labels,
                     std::string_view complements, std::array<int, 3> signs, int signMode,
                     std::string info) {
    TResolutionType type;
    type.Title = std::move(title);
    type.Labels = std::move(labels);
    // The view is indexed without a check, so complements must hold at least six characters.
    for (std::size_t k = 0; k < 6; ++k)
        type.Complement[k] = complements[k] == '1';
    type.AngleSign = signs;
    type.SignMode = signMode;
    type.InfoText = std::move(info);
    return type;
}

// Title is what the search asks for and may differ from what Bytes holds. An empty Expected means
// that no paragraph may be found, which is not the same as a paragraph with empty fields.
struct TParagraphCase {
    const char* Name;
    std::string Title;
    std::string Bytes;
    std::optional<TResolutionType> Expected;
};

// The first paragraph uses every kind of line: "O..O" marks a and A, "RSR" gives the signs 1, -1,
// 1, and the line starting with ";" is hidden. The second stops right after its empty sign line,
// without "---", and so shows one empty information line.
const std::string TwoTypes = "Type 1\r\np,q,r,P,Q,R\r\nO..O\r\nRSR\r\n; remarque\r\n"
                             "Première ligne\r\nSeconde ligne\r\n---\r\n"
                             "Type 2\r\nx\r\n\r\n\r\n";

// R gives 1 and S gives -1. The sign mode is 1 unless one of the first three characters is
// something else: "RSN" gives 0, while in "SRSX" the X comes fourth and changes nothing, and an
// empty line keeps 1. The three lines after a title are taken by position even if one is "---": in
// "T, n, ---, U, x" the "---" is the complement line, U the sign line, which gives mode 0, and x
// the information.
const std::vector<TParagraphCase> ParagraphCases = {
    {"names, complements, signs and information lines", "Type 1", TwoTypes,
     Type("Type 1", {"p", "q", "r", "P", "Q", "R"}, "100100", {1, -1, 1}, 1,
          "Première ligne\r\nSeconde ligne\r\n")},
    {"sign line is the file's last line: one empty information line", "Type 2", TwoTypes,
     Type("Type 2", {"x", "", "", "", "", ""}, "000000", {0, 0, 0}, 1, "\r\n")},

    // Line 2
    {"empty names line", "T", "T\r\n\r\n\r\nRRR\r\ni\r\n---\r\n",
     Type("T", {"", "", "", "", "", ""}, "000000", {1, 1, 1}, 1, "i\r\n")},
    {"seventh name dropped", "T", "T\r\nx,y,z,X,Y,Z,W\r\n\r\n\r\n---\r\n",
     Type("T", {"x", "y", "z", "X", "Y", "Z"}, "000000", {0, 0, 0}, 1, "")},
    {"names verbatim, missing ones empty", "T", "T\r\n a , b,,\r\n\r\n\r\n---\r\n",
     Type("T", {" a ", " b", "", "", "", ""}, "000000", {0, 0, 0}, 1, "")},

    // Line 3
    {"O.O..O marks a, c and C", "T", "T\r\n\r\nO.O..O\r\n\r\n---\r\n",
     Type("T", {}, "101001", {0, 0, 0}, 1, "")},
    {"o and 0 mark nothing, a seventh O is ignored", "T", "T\r\n\r\no0o0o0O\r\n\r\n---\r\n",
     Type("T", {}, "000000", {0, 0, 0}, 1, "")},
    {"flags count characters, not bytes", "T", "T\r\n\r\néO\r\n\r\n---\r\n",
     Type("T", {}, "010000", {0, 0, 0}, 1, "")},

    // Line 4
    {"RS: C unset, signed angles on", "T", "T\r\n\r\n\r\nRS\r\n---\r\n",
     Type("T", {}, "000000", {1, -1, 0}, 1, "")},
    {"RSN: signed angles off", "T", "T\r\n\r\n\r\nRSN\r\n---\r\n",
     Type("T", {}, "000000", {1, -1, 0}, 0, "")},
    {"NSR: signed angles off, later signs kept", "T", "T\r\n\r\n\r\nNSR\r\n---\r\n",
     Type("T", {}, "000000", {0, -1, 1}, 0, "")},
    {"characters after the third ignored", "T", "T\r\n\r\n\r\nSRSX\r\n---\r\n",
     Type("T", {}, "000000", {-1, 1, -1}, 1, "")},
    {"lower-case r s switch signed angles off", "T", "T\r\n\r\n\r\nrs\r\n---\r\n",
     Type("T", {}, "000000", {0, 0, 0}, 0, "")},
    {"signs count characters, not bytes", "T", "T\r\n\r\n\r\néR\r\n---\r\n",
     Type("T", {}, "000000", {0, 1, 0}, 0, "")},

    // Information text
    {"comments hidden, empty lines shown", "T",
     "T\r\n\r\n\r\n\r\na\r\n;x\r\n\r\n;\r\n ;y\r\nb\r\n---\r\nU\r\n",
     Type("T", {}, "000000", {0, 0, 0}, 1, "a\r\n\r\n ;y\r\nb\r\n")},
    {"last paragraph without --- shows its last line", "T", "T\r\n\r\n\r\n\r\ni1\r\nlast",
     Type("T", {}, "000000", {0, 0, 0}, 1, "i1\r\nlast\r\n")},
    {"last line with its line end", "T", "T\r\n\r\n\r\n\r\ni1\r\nlast\r\n",
     Type("T", {}, "000000", {0, 0, 0}, 1, "i1\r\nlast\r\n")},
    {"final --- not shown", "T", "T\r\n\r\n\r\n\r\ni\r\n---",
     Type("T", {}, "000000", {0, 0, 0}, 1, "i\r\n")},
    {"empty line before the end shown", "T", "T\r\n\r\n\r\n\r\ni\r\n\r\n",
     Type("T", {}, "000000", {0, 0, 0}, 1, "i\r\n\r\n")},
    {"comment as the last line hidden", "T", "T\r\n\r\n\r\n\r\ni\r\n;c",
     Type("T", {}, "000000", {0, 0, 0}, 1, "i\r\n")},
    {"--- right after the sign line: no information", "T", "T\r\n\r\n\r\n\r\n---\r\nU\r\n",
     Type("T", {}, "000000", {0, 0, 0}, 1, "")},

    // Finding the paragraph
    {"duplicate titles: the first", "T",
     "T\r\nfirst\r\n\r\n\r\n---\r\nT\r\nsecond\r\n\r\n\r\n---\r\n",
     Type("T", {"first", "", "", "", "", ""}, "000000", {0, 0, 0}, 1, "")},
    {"lines inside a paragraph are not titles", "T",
     "A\r\nT\r\n\r\n\r\nT\r\n---\r\nT\r\nreal\r\n\r\n\r\n---\r\n",
     Type("T", {"real", "", "", "", "", ""}, "000000", {0, 0, 0}, 1, "")},
    // Regression: a title listed after a "---" title line was not found.
    {"title after a --- title line", "T", "---\r\nT\r\nreal\r\n\r\n\r\ni\r\n---\r\n",
     Type("T", {"real", "", "", "", "", ""}, "000000", {0, 0, 0}, 1, "i\r\n")},
    {"empty title", "", "A\r\n---\r\n\r\nn\r\n\r\n\r\n---\r\n",
     Type("", {"n", "", "", "", "", ""}, "000000", {0, 0, 0}, 1, "")},
    {"short paragraph takes the following lines", "T", "T\r\nn\r\n---\r\nU\r\nx\r\n",
     Type("T", {"n", "", "", "", "", ""}, "000000", {0, 0, 0}, 0, "x\r\n")},
    {"paragraph cut by the end: empty lines past it", "T", "T\r\nn",
     Type("T", {"n", "", "", "", "", ""}, "000000", {0, 0, 0}, 1, "\r\n")},

    // Not found
    {"title as the file's last line", "T", "X\r\n\r\n\r\n\r\n---\r\nT", std::nullopt},
    {"title as the only line, with its line end", "T", "T\r\n", std::nullopt},
    {"title absent", "T", "X\r\n\r\n\r\n\r\n---\r\nY\r\n\r\n\r\n\r\n", std::nullopt},
    {"comparison is case-sensitive", "type 1", TwoTypes, std::nullopt},
    {"comparison is exact", "Type 1 ", TwoTypes, std::nullopt},
    {"empty title absent", "", "A\r\n\r\n\r\n\r\n", std::nullopt},
    {"empty file", "", "", std::nullopt},
};

TEST(ResolutionTypeParagraph, ReadsTheFirstParagraphWithTheTitle) {
    for (const TParagraphCase& c : ParagraphCases) {
        SCOPED_TRACE(c.Name);
        // Both sides are optional, so a paragraph found where none is expected fails as well as a
        // wrong field.
        ExpectSameType(ParagraphEveryWay(c.Title, c.Bytes), c.Expected);
    }
}

// Every title the list shows can be read, whatever the file's shape.
TEST(ResolutionTypeParagraph, EveryListedTitleButTheLastLineIsFound) {
    // The lines are ---, A, a, ---, ---, an empty one, B, two empty ones, ---, --- and C. The
    // first line is a title, and so is each line after a "---": A, the second "---" of a pair, the
    // empty line and C. B is not one, as it is the names line of the empty title.
    const std::string bytes = "---\r\nA\r\na\r\n---\r\n---\r\n\r\nB\r\n\r\n\r\n---\r\n---\r\nC\r\n";
    const std::vector<std::string> titles = TitlesEveryWay(bytes);
    // An assertion that stops the test, because the loop and the check after it rely on C being
    // the last title.
    ASSERT_EQ(titles, (std::vector<std::string>{"---", "A", "---", "", "---", "C"}));
    // Writing i + 1 < size leaves out the last title without subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < titles.size(); ++i) {
        SCOPED_TRACE(titles[i]);
        // Only the finding is checked. The title "---" is listed three times, and each search for
        // it stops at the first.
        EXPECT_TRUE(ResolutionTypeFromBytes(titles[i], bytes).has_value());
    }
    // C has its line end but no line after it, so it is listed and yet has no paragraph to read.
    EXPECT_FALSE(ResolutionTypeFromBytes("C", bytes).has_value());
}

} // namespace
} // namespace kelmar::test
