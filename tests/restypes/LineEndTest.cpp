/*
 * Checks how a type file is cut into lines: CR LF, CR and LF each end one, and the byte 0x1A ends
 * the file. Each case is read twice, as a list of titles and as the paragraph "T". The information
 * text comes out with CR LF whatever the file used.
 */
#include "tests/restypes/TypeFileFixture.h"

using namespace std::string_literals;

namespace kelmar::test {
namespace {

// Each file holds a paragraph "T" with the lines n, O, R and then information
// lines, so that the information text shows exactly which lines were read.
struct TLineEndCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Titles;
    std::optional<std::string> Info; // nothing: "T" is not found
};

// In "i1\n\ri2" the LF ends i1 and the CR ends an empty line, so three lines result. The NUL case
// needs the s suffix on both literals: a std::string made from a plain literal would stop at the
// NUL. With 0x1A right after the title, T is listed but has no line after it, so it cannot be
// read.
const std::vector<TLineEndCase> LineEndCases = {
    {"CR LF", "T\r\nn\r\nO\r\nR\r\ni1\r\ni2\r\n---\r\nU\r\n", {"T", "U"}, "i1\r\ni2\r\n"},
    {"LF alone", "T\nn\nO\nR\ni1\ni2\n---\nU\n", {"T", "U"}, "i1\r\ni2\r\n"},
    {"CR alone", "T\rn\rO\rR\ri1\ri2\r---\rU\r", {"T", "U"}, "i1\r\ni2\r\n"},
    {"mixed", "T\r\nn\nO\rR\r\ni1\ni2\r---\nU", {"T", "U"}, "i1\r\ni2\r\n"},
    {"CR CR is an empty line", "T\rn\rO\rR\ri1\r\ri2\r---\rU", {"T", "U"}, "i1\r\n\r\ni2\r\n"},
    {"LF CR is two line ends", "T\nn\nO\nR\ni1\n\ri2\n---\nU", {"T", "U"}, "i1\r\n\r\ni2\r\n"},
    {"CR LF LF", "T\r\nn\r\nO\r\nR\r\ni1\r\n\ni2\r\n---", {"T"}, "i1\r\n\r\ni2\r\n"},
    {"CR as the last byte", "T\r\nn\r\nO\r\nR\r\ni1\r", {"T"}, "i1\r\n"},
    {"NUL is an ordinary byte", "T\r\nn\r\nO\r\nR\r\ni\0j\r\n---"s, {"T"}, "i\0j\r\n"s},

    {"0x1A ends the file", "T\r\nn\r\nO\r\nR\r\ni1\x1Ai2\r\n---\r\nU\r\n", {"T"}, "i1\r\n"},
    {"0x1A after a line end", "T\r\nn\r\nO\r\nR\r\ni1\r\n\x1A\r\n---\r\nU", {"T"}, "i1\r\n"},
    {"0x1A between CR and LF", "T\r\nn\r\nO\r\nR\r\ni1\r\x1A\nU", {"T"}, "i1\r\n"},
    {"0x1A first", "\x1AT\r\nn\r\nO\r\nR\r\n", {}, std::nullopt},
    {"0x1A right after the title", "T\x1A\r\nn\r\nO\r\nR\r\n", {"T"}, std::nullopt},
};

TEST(TypeFileLines, EndAtCrLfCrOrLfAndAtByte1A) {
    for (const TLineEndCase& c : LineEndCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TitlesEveryWay(c.Bytes), c.Titles);
        // Stays empty when the case has no Info, which stands for a title that is not found.
        std::optional<TResolutionType> expected;
        if (c.Info) {
            // The lines n, O and R give the same fields in every case: first name "n", first
            // complement set, first sign 1 and sign mode 1. Only the information text varies.
            expected = TResolutionType{};
            expected->Title = "T";
            expected->Labels[0] = "n";
            expected->Complement[0] = true;
            expected->AngleSign = {1, 0, 0};
            expected->SignMode = 1;
            expected->InfoText = *c.Info;
        }
        ExpectSameType(ParagraphEveryWay("T", c.Bytes), expected);
    }
}

} // namespace
} // namespace kelmar::test
