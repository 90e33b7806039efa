// The search order of Kelmar.cnf: current directory, the user's configuration
// folder, the installed sample.
#include "restypes/ConfigLocation.h"
#include "tests/restypes/TypeFileFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kelmar {
namespace {

namespace fs = std::filesystem;

// The folders come first because std::ofstream creates none: without them the stream would fail
// without an exception and leave no file.
void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "T\r\n";
}

// Root has to stay the first member, since members are initialised in declaration order and the
// other paths are built from it. These other members only hold names; a test creates the folders
// it needs.
struct TPlaces {
    test::TTempDir Root;
    fs::path Here = Root.Path() / "work";
    fs::path Xdg = Root.Path() / "xdg";
    fs::path Home = Root.Path() / "home";
    fs::path Samples = Root.Path() / "share" / "kelmar";

    TConfigSearch Search() const { return {Here, Xdg.string(), Home.string(), Samples}; }
};

TEST(ConfigLocation, FirstPlaceHoldingTheFileWins) {
    struct TCase {
        const char* Name;
        bool Here, Xdg, Home, Sample;
        TConfigPlace Place;
        const char* Folder; // under the root
    };
    const TCase cases[] = {
        {"all: the current directory", true, true, true, true, TConfigPlace::CurrentDirectory,
         "work"},
        {"user folder before the sample", false, true, false, true, TConfigPlace::UserFolder,
         "xdg/kelmar"},
        {"only the installed sample", false, false, false, true, TConfigPlace::InstalledSample,
         "share/kelmar"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPlaces places;
        // The current directory exists in every case, so without its file the search meets an
        // empty folder, not a missing one.
        fs::create_directories(places.Here);
        if (c.Here) Touch(places.Here / ConfigFileName);
        if (c.Xdg) Touch(places.Xdg / "kelmar" / ConfigFileName);
        if (c.Home) Touch(places.Home / ".config" / "kelmar" / ConfigFileName);
        if (c.Sample) Touch(places.Samples / ConfigFileName);
        const TConfigLocation found = FindConfigFile(places.Search());
        EXPECT_TRUE(found.Exists);
        EXPECT_EQ(found.Place, c.Place);
        EXPECT_EQ(found.File, places.Root.Path() / c.Folder / ConfigFileName);
    }
}

// The result still names a path in the current directory, so Exists alone tells that no file is
// there.
TEST(ConfigLocation, NowhereMeansTheCurrentDirectory) {
    TPlaces places;
    const TConfigLocation found = FindConfigFile(places.Search());
    EXPECT_FALSE(found.Exists);
    EXPECT_EQ(found.Place, TConfigPlace::CurrentDirectory);
    EXPECT_EQ(found.File, places.Here / ConfigFileName);
}

// Regression guard: a directory named Kelmar.cnf must be reported by the
// reader (Erreur E/S 21), not skipped in favour of the next place.
TEST(ConfigLocation, SomethingUnreadableInAPlaceIsNotSkipped) {
    TPlaces places;
    // This makes a folder with the file's name. The sample below is an ordinary file, so a search
    // that accepted regular files alone would answer InstalledSample.
    fs::create_directories(places.Here / ConfigFileName);
    Touch(places.Samples / ConfigFileName);
    EXPECT_EQ(FindConfigFile(places.Search()).Place, TConfigPlace::CurrentDirectory);
}

// The first and last members stay empty: the expected folder depends only on the two between them.
// An absolute XDG value gets "kelmar" directly, the home folder gets ".config/kelmar".
TEST(ConfigLocation, UserFolderFollowsTheXdgRule) {
    const fs::path home = "/home/marin";
    EXPECT_EQ(UserConfigFolder({{}, "/etc/xdg-perso", home, {}}), "/etc/xdg-perso/kelmar");
    // Unset, empty or relative XDG_CONFIG_HOME: $HOME/.config.
    for (const char* xdg : {"", "config"})
        EXPECT_EQ(UserConfigFolder({{}, xdg, home, {}}), home / ".config" / "kelmar") << xdg;
    // With neither value the result is an empty path, not a relative ".config/kelmar" that would
    // point below the current directory.
    EXPECT_EQ(UserConfigFolder({{}, "", "", {}}), fs::path());
}

} // namespace
} // namespace kelmar
