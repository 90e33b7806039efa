/*
 * Checks how the bytes of a type file become UTF-8 text: as UTF-8 when everything before a 0x1A is
 * valid, otherwise as Windows-1252 for the whole file. The table goes through the list of titles,
 * the second test through the reading of one paragraph, so both must decode alike. Expected texts
 * are UTF-8 whatever the input was.
 */
#include "tests/restypes/TypeFileFixture.h"

namespace kelmar::test {
namespace {

struct TEncodingCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Titles; // UTF-8
};

// Some literals are split because a \x escape takes every hex digit after it: "\xBF" followed by B
// would become one escape. In the case where one byte decides, the first é is the bytes C3 A9,
// which read as Windows-1252 give Ã©.
const std::vector<TEncodingCase> EncodingCases = {
    {"UTF-8", "Côté 90°\r\n", {"Côté 90°"}},
    {"UTF-8 with a byte-order mark",
     "\xEF\xBB\xBF"
     "Côté\r\n",
     {"Côté"}},
    {"byte-order mark alone", "\xEF\xBB\xBF", {}},
    {"byte-order mark before ---", "\xEF\xBB\xBF---\r\nA", {"---", "A"}},
    {"byte-order mark later is a character",
     "A\r\n---\r\n\xEF\xBB\xBF"
     "B",
     {"A", "\xEF\xBB\xBF"
           "B"}},
    {"four-byte and highest sequences",
     "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
     {"\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"}},

    {"Windows-1252 degree sign and e acute", "Angle \xB0 \xE9\r\n", {"Angle ° é"}},
    {"Windows-1252 0x80 to 0x9F, undefined bytes as controls",
     "\x80\x81\x8D\x8F\x90\x9D\x9F\x8C\x9C\x92",
     {"€\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9DŸŒœ’"}},
    {"Windows-1252 0xA0 and 0xFF", "\xA0\xFF", {"\xC2\xA0ÿ"}},
    {"one invalid byte decides for the whole file", "é\r\n---\r\n\xE9\r\n", {"Ã©", "é"}},
    {"byte-order mark of a file that is not UTF-8",
     "\xEF\xBB\xBF"
     "A\r\n---\r\n\xE9",
     {"ï»¿A", "é"}},
    {"bytes after 0x1A do not count", "é\x1A\xE9", {"é"}},

    // Sequences that are not UTF-8: the file is Windows-1252.
    {"overlong form", "\xC0\xAF", {"À¯"}},
    {"surrogate", "\xED\xA0\x80", {"í\xC2\xA0€"}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {"ô\xC2\x90€€"}},
    {"byte F5", "\xF5\x80\x80\x80", {"õ€€€"}},
    {"lone continuation byte", "\xA9", {"©"}},
    {"sequence cut by the end", "a\xC3", {"aÃ"}},
    {"sequence cut by a line end", "a\xC3\r\n\xA9", {"aÃ"}},
    {"sequence cut by 0x1A", "a\xC3\x1A\xA9", {"aÃ"}},
};

TEST(TypeFileEncoding, Utf8WhenValidElseWindows1252) {
    for (const TEncodingCase& c : EncodingCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TitlesEveryWay(c.Bytes), c.Titles);
    }
}

// The title is asked for in UTF-8 while the file holds the bytes F4 and E9, so the lines must be
// decoded before they are compared.
TEST(TypeFileEncoding, Windows1252ParagraphMatchesAndReadsAsUtf8) {
    const std::string bytes = "C\xF4t\xE9\r\n\xE9,b\r\n\xE9O\r\n\xE9R\r\n\xB0\r\n;\xE9\r\n---\r\n";
    const std::optional<TResolutionType> type = ParagraphEveryWay("Côté", bytes);
    ASSERT_TRUE(type.has_value());
    EXPECT_EQ(type->Title, "Côté");
    EXPECT_EQ(type->Labels, (std::array<std::string, 6>{"é", "b", "", "", "", ""}));
    // The line "éO" puts O at the second character, so element 1 is marked; counting UTF-8 bytes
    // would mark element 2.
    EXPECT_EQ(type->Complement, (std::array<bool, 6>{false, true, false, false, false, false}));
    EXPECT_EQ(type->AngleSign, (std::array<int, 3>{0, 1, 0}));
    EXPECT_EQ(type->SignMode, 0);
    EXPECT_EQ(type->InfoText, "°\r\n");
    // The same title in the file's own bytes is not found.
    EXPECT_FALSE(ResolutionTypeFromBytes("C\xF4t\xE9", bytes).has_value());
}

} // namespace
} // namespace kelmar::test
