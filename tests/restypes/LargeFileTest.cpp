/*
 * Checks that large files are read in bounded time and that very long lines are not cut. The first
 * two tests write their bytes to a temporary folder and time LoadTypeTitles and ReadResolutionType
 * with TimeOf against TimeBound. The third looks at content only, with a chunk size chosen to
 * split a character.
 */
#include "tests/restypes/TypeFileFixture.h"

#include <chrono>

namespace kelmar::test {
namespace {

// A bound far above the time these files take (well under a second in an
// optimised build, seconds with sanitizers), low enough to catch work that
// grows with the square of the file's size.
constexpr auto TimeBound = std::chrono::seconds(60);

// What f returns is dropped, so callers store results through captured references. The steady
// clock does not jump when the system time is set.
template <typename F>
std::chrono::steady_clock::duration TimeOf(F f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::steady_clock::now() - start;
}

TEST(TypeFileSize, FiftyMegabytesOfParagraphs) {
    const std::string info(100, 'i');
    std::string bytes;
    int paragraphs = 0;
    // A paragraph takes about 2070 bytes, 2040 of them information lines, which makes some 24,000
    // paragraphs.
    while (bytes.size() < 50'000'000) {
        bytes += "Type " + std::to_string(++paragraphs) + "\r\nn\r\nO\r\nR\r\n";
        for (int line = 0; line < 20; ++line)
            bytes += info + "\r\n";
        bytes += "---\r\n";
    }
    const std::string last = "Type " + std::to_string(paragraphs);
    // The byte also follows a "---" line, so it is one more title: hence paragraphs + 1 below,
    // with the last numbered title second from the end.
    bytes += "\xB0"; // Windows-1252, found only at the very end

    const TTempDir dir;
    const auto file = dir.Write(bytes);
    std::vector<std::string> titles;
    EXPECT_LT(TimeOf([&] { titles = LoadTypeTitles(file); }), TimeBound);
    ASSERT_EQ(titles.size(), static_cast<std::size_t>(paragraphs) + 1);
    EXPECT_EQ(titles.front(), "Type 1");
    EXPECT_EQ(titles[titles.size() - 2], last);
    EXPECT_EQ(titles.back(), "°");

    std::optional<TResolutionType> type;
    // The last full paragraph is the costliest to find, as all the others come before it.
    EXPECT_LT(TimeOf([&] { type = ReadResolutionType(last, file); }), TimeBound);
    ASSERT_TRUE(type.has_value());
    EXPECT_EQ(type->Labels[0], "n");
    EXPECT_EQ(type->InfoText.size(), 20 * (info.size() + 2));
}

// A line after "---" is a title even when it is "---" itself, and it also ends its own paragraph,
// so each of the million lines counts as a title.
TEST(TypeFileSize, NothingButParagraphEnds) {
    std::string bytes;
    constexpr std::size_t Lines = 1'000'000;
    bytes.reserve(5 * Lines);
    for (std::size_t i = 0; i < Lines; ++i)
        bytes += "---\r\n";
    const TTempDir dir;
    const auto file = dir.Write(bytes);
    std::size_t count = 0;
    EXPECT_LT(TimeOf([&] {
                  LoadTypeTitles([&](const std::string& title) { count += title == "---"; }, file);
              }),
              TimeBound);
    EXPECT_EQ(count, Lines);
    // No title matches, so the search has to pass all the paragraph ends before it can answer.
    EXPECT_LT(TimeOf([&] { EXPECT_FALSE(ReadResolutionType("x", file).has_value()); }), TimeBound);
}

TEST(TypeFileSize, MegabyteLinesReadWhole) {
    const std::string title = std::string(1'000'000, 'T') + "é";
    const std::string names = std::string(1'000'000, 'a') + ",b";
    const std::string info(2'000'000, 'i');
    const std::string bytes =
        title + "\r\n" + names + "\r\n" + std::string(1'000'000, 'O') + "\r\nRSR\r\n" + info;
    // 1000001 = 101 * 9901: a chunk ends inside the "é" after the title.
    constexpr std::size_t ChunkSize = 9901;
    EXPECT_EQ(TitlesEveryWay(bytes, ChunkSize), std::vector<std::string>{title});
    const std::optional<TResolutionType> type = ParagraphEveryWay(title, bytes, ChunkSize);
    ASSERT_TRUE(type.has_value());
    EXPECT_EQ(type->Labels[0], names.substr(0, 1'000'000));
    EXPECT_EQ(type->Labels[1], "b");
    // Six characters of the million O fill the six flags; the rest are ignored.
    EXPECT_EQ(type->Complement, (std::array<bool, 6>{true, true, true, true, true, true}));
    // The file ends without a line end, and the last information line gets one all the same.
    EXPECT_EQ(type->InfoText, info + "\r\n");
}

} // namespace
} // namespace kelmar::test
