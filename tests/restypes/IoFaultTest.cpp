/*
 * Checks how I/O failures turn into French messages, first on IoFault built straight from errno
 * values, then through real files that cannot be read. The file tests build each obstacle in a
 * temporary directory and run the title loader and the type reader on it. FaultOf turns the
 * outcome of each call into a string, so a throw and a normal return are compared the same way.
 */
#include "tests/restypes/TypeFileFixture.h"

#include <cerrno>
#include <sys/stat.h>

namespace kelmar::test {
namespace {

TEST(IoFault, MessageFromTheSystemErrorNumber) {
    // The numbers inside the messages are Linux errno values (ELOOP is 40, ECONNRESET 104); other
    // systems number some of them differently.
    const struct {
        int ErrorNumber;
        const char* Message;
    } cases[] = {
        {ENOENT, "Fichier introuvable"},
        {ENOTDIR, "Fichier introuvable"},
        {EACCES, "Accès au fichier refusé"},
        {EPERM, "Accès au fichier refusé"},
        {EISDIR, "Erreur E/S 21 : c'est un répertoire"},
        {EIO, "Erreur E/S 5 : erreur matérielle d'entrée-sortie"},
        {ESPIPE, "Erreur E/S 29 : tube ou FIFO, pas un fichier ordinaire"},
        {ELOOP, "Erreur E/S 40 : trop de liens symboliques (une boucle ?)"},
        {ECONNRESET, "Erreur E/S 104"}, // no file meets it: the number alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ErrorNumber);
        const IoFault fault(c.ErrorNumber);
        EXPECT_STREQ(fault.what(), c.Message);
        EXPECT_EQ(fault.ErrorNumber(), c.ErrorNumber);
    }
}

// What() of the IoFault that f throws, or "no fault".
template <typename F>
std::string FaultOf(F f) {
    try {
        f();
    } catch (const IoFault& fault) {
        // The text is copied into the returned string before the exception object is destroyed.
        return fault.what();
    }
    return "no fault";
}

struct TUnreadableCase {
    const char* Name;
    std::filesystem::path File;
    std::string Message;
    bool TitlesSilent; // the list of titles treats it as missing
};

TEST(IoFault, UnreadableFiles) {
    const TTempDir dir;
    const auto regular = dir.Write("A\r\n", "regular");
    // This directory takes the configuration file's own name, so opening that path meets a
    // directory.
    std::filesystem::create_directory(dir.Path() / ConfigFileName);
    const TUnreadableCase cases[] = {
        {"missing file", dir.Path() / "absent.cnf", "Fichier introuvable", true},
        {"path through a file", regular / ConfigFileName, "Fichier introuvable", true},
        {"directory", dir.Path() / ConfigFileName, "Erreur E/S 21 : c'est un répertoire", false},
        // Regression: a bare number, "Erreur E/S 40".
        {"symbolic link loop", dir.Path() / "loop.cnf",
         "Erreur E/S 40 : trop de liens symboliques (une boucle ?)", false},
    };
    // The relative target resolves beside the link, so the link points to itself. The table above
    // holds only paths, so creating it this late is enough.
    std::filesystem::create_symlink("loop.cnf", dir.Path() / "loop.cnf");
    for (const TUnreadableCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> titles;
        const std::string titlesFault = FaultOf([&] { titles = LoadTypeTitles(c.File); });
        // For "missing file" the title list must report "no fault", while both reads below must
        // still throw "Fichier introuvable".
        EXPECT_EQ(titlesFault, c.TitlesSilent ? "no fault" : c.Message);
        EXPECT_TRUE(titles.empty());
        EXPECT_EQ(FaultOf([&] { ReadResolutionType("A", c.File); }), c.Message);
        EXPECT_EQ(FaultOf([&] { ReadResolutionType("", c.File); }), c.Message);
    }
}

TEST(IoFault, AccessRefused) {
    // Root bypasses the mode bits, so the reads below would succeed and the expectations fail.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not refuse root";
    const TTempDir dir;
    const auto file = dir.Write("A\r\nn\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    EXPECT_EQ(FaultOf([&] { LoadTypeTitles(file); }), "Accès au fichier refusé");
    EXPECT_EQ(FaultOf([&] { ReadResolutionType("A", file); }), "Accès au fichier refusé");
}

} // namespace
} // namespace kelmar::test
