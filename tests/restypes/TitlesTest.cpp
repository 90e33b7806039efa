#include "tests/restypes/TypeFileFixture.h"

#include <cerrno>
#include <cstdlib>

namespace kelmar::test {
namespace {

struct TTitlesCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Titles;
};

const std::vector<TTitlesCase> TitlesCases = {
    {"two paragraphs",
     "Type A\r\nn\r\nf\r\ns\r\ni\r\n---\r\nType B\r\nn\r\nf\r\ns\r\ni\r\n",
     {"Type A", "Type B"}},
    {"empty file", "", {}},
    {"one line without a line end", "A", {"A"}},
    {"one empty line", "\r\n", {""}},
    {"last paragraph without a final ---", "A\r\nn\r\nf\r\ns\r\n---\r\nB\r\nn", {"A", "B"}},
    {"ends with --- and its line end", "A\r\nn\r\nf\r\ns\r\n---\r\n", {"A"}},
    {"ends with --- without a line end", "A\r\nn\r\nf\r\ns\r\n---", {"A"}},
    {"--- then one empty line lists an empty title", "A\r\nn\r\nf\r\ns\r\n---\r\n\r\n", {"A", ""}},
    {"--- then two empty lines", "A\r\n---\r\n\r\n\r\n", {"A", ""}},
    {"title --- ends its paragraph at once", "---\r\nB\r\nn\r\n---\r\nC\r\n", {"---", "B", "C"}},
    {"nothing but --- lines", "---\r\n---\r\n---", {"---", "---", "---"}},
    {"no --- after the first title", "A\r\nB\r\nC\r\n", {"A"}},
    {"--- with blanks is an ordinary line",
     "A\r\n--- \r\nB\r\n ---\r\n----\r\n---\r\nC",
     {"A", "C"}},
    {"title kept verbatim", "  Type ; 1 \r\n---\r\n;x\r\n", {"  Type ; 1 ", ";x"}},
};

TEST(TypeTitles, ListsEachParagraphsFirstLine) {
    for (const TTitlesCase& c : TitlesCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TitlesEveryWay(c.Bytes), c.Titles);
    }
}

// Titles reach the caller one by one, before a later read fault. Guards
// against a fault in the first pass, the encoding check, listing nothing: the
// titles before it are listed when they read the same in either encoding.
TEST(TypeTitles, HandsOutTitlesReadBeforeAFault) {
    struct TFaultCase {
        const char* Name;
        std::string Bytes;   // handed out in one chunk, then the fault
        bool FirstPassFails; // else only the passes after it
        std::vector<std::string> Titles;
    };
    const TFaultCase cases[] = {
        {"in the second pass", "A\r\n---\r\nB\r\nn\r\n", false, {"A", "B"}},
        {"in the first pass", "A\r\n---\r\nB\r\nn\r\n", true, {"A", "B"}},
        {"in the first pass, in the middle of a title", "A\r\n---\r\nBC", true, {"A"}},
        // UTF-8 so far, but the rest could make it Windows-1252: "É" or "Ã‰".
        {"in the first pass, after a UTF-8 title",
         "A\r\n---\r\n\xC3\x89\r\n---\r\nC\r\n",
         true,
         {"A"}},
        {"in the first pass, after a byte-order mark",
         "\xEF\xBB\xBF"
         "A\r\n---\r\nB\r\n",
         true,
         {}},
        // The first pass stops at the byte that is not UTF-8, before the fault.
        {"in the second pass of a Windows-1252 file",
         "A\r\n---\r\n\xC9\r\n---\r\nC\r\n",
         true,
         {"A", "\xC3\x89", "C"}},
    };
    for (const TFaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        int opened = 0;
        const TByteSourceOpener open = [&]() -> TByteSource {
            const bool failing = c.FirstPassFails || opened++ > 0;
            return [&c, failing, handedOut = false]() mutable -> std::string_view {
                if (!handedOut) {
                    handedOut = true;
                    return c.Bytes;
                }
                if (failing) throw IoFault(EIO);
                return {};
            };
        };
        std::vector<std::string> titles;
        try {
            ReadTypeTitles(open, [&](const std::string& t) { titles.push_back(t); });
            ADD_FAILURE() << "no fault";
        } catch (const IoFault& fault) {
            EXPECT_STREQ(fault.what(), "Erreur E/S 5 : erreur matérielle d'entrée-sortie");
        }
        EXPECT_EQ(titles, c.Titles);
    }
}

TEST(TypeTitles, DefaultFileIsKelmarCnfInTheCurrentDirectory) {
    const TTempDir dir;
    dir.Write("Ici\r\nn\r\n");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const std::vector<std::string> titles = LoadTypeTitles();
    const std::optional<TResolutionType> type = ReadResolutionType("Ici");
    std::filesystem::current_path(previous);
    EXPECT_EQ(titles, std::vector<std::string>{"Ici"});
    ASSERT_TRUE(type.has_value());
    EXPECT_EQ(type->Labels[0], "n");
}

} // namespace
} // namespace kelmar::test
