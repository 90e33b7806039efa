#include "tests/restypes/TypeFileFixture.h"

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

// Titles reach the caller one by one, before a later read fault.
TEST(TypeTitles, HandsOutTitlesReadBeforeAFault) {
    const std::string bytes = "A\r\n---\r\nB\r\nn\r\n";
    int opened = 0;
    const TByteSourceOpener open = [&]() -> TByteSource {
        const bool failing = opened++ > 0;
        return [=, handedOut = false]() mutable -> std::string_view {
            if (!handedOut) {
                handedOut = true;
                return bytes;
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
        EXPECT_STREQ(fault.what(), "Erreur E/S 5");
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"A", "B"}));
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
