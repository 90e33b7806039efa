// The cli tests' one helper: runs the built kelmar-solve in a scratch
// working directory and collects its exit status, stdout and stderr; builds
// the expected six field lines; runs a table of cases.
#pragma once

#include "solver/ElementTable.h"

#include <gtest/gtest.h>

#include <array>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace kelmar {

// kelmar-solve also looks for Kelmar.cnf in the user's folder: the runs see
// none of the user's own (a test that wants one sets the variable itself).
inline const bool NoUserConfiguration = [] {
    setenv("XDG_CONFIG_HOME", "/nonexistent/kelmar-tests", 1);
    return true;
}();

struct TRunResult {
    int Status = -1; // exit status, or 128 + signal
    std::string Out;
    std::string Err;
    long PeakRssKiB = 0; // the child's peak resident memory
};

struct TRunOptions {
    // Programs run in front of the executable, which they exec with its
    // arguments ("prlimit --as=N --", "setpriv --reuid=N ...").
    std::vector<std::string> Launcher;
    // Where stdout goes instead of the scratch file (then Out stays empty).
    std::string StdoutFile;
    // What stdin reads instead of /dev/null: a file, or an open descriptor.
    std::string StdinFile;
    int StdinFd = -1;
    // A run that lasts longer is killed (Status 128 + SIGKILL) and fails.
    std::chrono::milliseconds Timeout{20'000};
};

// A fresh directory, the current directory of the runs; removed at the end.
class TScratchDir {
public:
    TScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelmar-cli-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp";
        path_ = pattern;
    }
    ~TScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(path_ / name, std::ios::binary) << content;
    }

    TRunResult Run(const std::vector<std::string>& args, const TRunOptions& options = {}) const {
        const std::string solve = KELMAR_SOLVE_PATH;
        const std::string exe = options.Launcher.empty() ? solve : options.Launcher.front();
        const std::string out =
            options.StdoutFile.empty() ? (path_ / "stdout.txt").string() : options.StdoutFile;
        const std::string err = (path_ / "stderr.txt").string();
        std::vector<char*> argv;
        for (const std::string& a : options.Launcher)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(const_cast<char*>(solve.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, path_.c_str());
        const std::string in = options.StdinFile.empty() ? "/dev/null" : options.StdinFile;
        if (options.StdinFd >= 0)
            posix_spawn_file_actions_adddup2(&actions, options.StdinFd, 0);
        else
            posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        TRunResult result;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << exe;
            return result;
        }
        int status = 0;
        struct rusage usage {};
        const auto deadline = std::chrono::steady_clock::now() + options.Timeout;
        while (wait4(pid, &status, WNOHANG, &usage) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "kelmar-solve still running after " << options.Timeout.count()
                              << " ms: killed";
                kill(pid, SIGKILL);
                wait4(pid, &status, 0, &usage);
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.PeakRssKiB = usage.ru_maxrss;
        if (options.StdoutFile.empty()) result.Out = ReadAll(out);
        result.Err = ReadAll(err);
        return result;
    }

private:
    static std::string ReadAll(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path path_;
};

// The six "LETTER<TAB>TEXT" lines of one block, by letter; fails unless the
// block is exactly six lines in the order a b c A B C.
inline std::map<char, std::string> Fields(const std::string& block) {
    std::map<char, std::string> fields;
    std::istringstream lines(block);
    std::string line;
    std::size_t i = 0;
    while (std::getline(lines, line)) {
        if (i >= ElementLetters.size() || line.size() < 2 || line[0] != ElementLetters[i] ||
            line[1] != '\t') {
            ADD_FAILURE() << "unexpected line " << i << ": " << line;
            break;
        }
        fields[ElementLetters[i++]] = line.substr(2);
    }
    EXPECT_EQ(i, ElementLetters.size()) << block;
    return fields;
}

// The six field lines that kelmar-solve prints for these field texts.
inline std::string Block(const std::array<std::string, ElementCount>& fields) {
    std::string out;
    for (std::size_t k = 0; k < fields.size(); ++k)
        out += std::string(1, ElementLetters[k]) + "\t" + fields[k] + "\n";
    return out;
}

inline std::vector<std::string> Args(std::vector<std::string> front,
                                     const std::vector<std::string>& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

// The stderr line of a text the entry rule refused; shown is the text as
// the line quotes it.
inline std::string Unreadable(const std::string& name, const std::string& shown) {
    return "Refus: " + name + " « " + shown +
           " » illisible : le séparateur décimal est le point, le format dd°mm°ss\n";
}
inline std::string OutOfRange(const std::string& name, const std::string& shown) {
    return "Refus: " + name + " « " + shown +
           " » hors limites : après complément et signe, la valeur doit être strictement "
           "comprise entre 0 et 180\n";
}

// The error line of a --type title that Kelmar.cnf does not have; listing is
// what follows "types disponibles : ".
inline std::string TypeNotFound(const std::string& title, const std::string& listing) {
    return "Erreur: type « " + title + " » introuvable dans Kelmar.cnf ; " +
           (listing.empty() ? "le fichier n'a aucun type" : "types disponibles : " + listing) +
           "\n";
}

// The usage part of a usage error's line: the form of the command line, as
// --help gives it.
inline const std::string SingleUsage =
    ". Usage : kelmar-solve [--type TITRE] [--config FICHIER] [--answer oui|non]... [--both] "
    "[--dms[=N]] [--typo] [--svg FICHIER] [--details] [--steps] ÉLÉMENT=TEXTE... (--help pour "
    "l'aide)\n";
inline const std::string TableUsage =
    ". Usage : kelmar-solve --table [--csv] [--refusals] [--type TITRE] [--config FICHIER] "
    "[--answer oui|non]... [--both] [--dms[=N]] [--typo] [--jobs N] [FICHIER] (--help pour "
    "l'aide)\n";

// The line after "Kelmar: Fichier introuvable." when no Kelmar.cnf is
// anywhere: the current directory, the user's folder the tests set, and the
// installed sample's folder beside the program.
inline const std::string NoConfigAnywhere =
    "kelmar-solve : Kelmar.cnf cherché dans @DIR@ (répertoire courant), "
    "/nonexistent/kelmar-tests/kelmar, @SAMPLES@\n";

// expected with @DIR@ for the run's directory and @SAMPLES@ for the folder
// where kelmar-solve looks for the installed sample.
inline std::string InRunDirectory(std::string expected, const std::filesystem::path& dir) {
    const auto put = [&expected](const std::string& mark, const std::string& text) {
        for (std::size_t at = expected.find(mark); at != std::string::npos;
             at = expected.find(mark, at + text.size()))
            expected.replace(at, mark.size(), text);
    };
    put("@DIR@", dir.string());
    put("@SAMPLES@",
        (std::filesystem::path(KELMAR_SOLVE_PATH).parent_path() / ".." / "share" / "kelmar")
            .lexically_normal()
            .string());
    return expected;
}

// One run of kelmar-solve and all it must give.
struct TCase {
    const char* Name;
    std::optional<std::string> Config; // Kelmar.cnf's bytes; none: no file
    std::vector<std::string> Args;
    int Status;
    std::string Out;
    std::string Err;
};

inline void RunCases(const std::vector<TCase>& cases) {
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScratchDir dir;
        if (c.Config) dir.Write("Kelmar.cnf", *c.Config);
        const TRunResult r = dir.Run(c.Args);
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_EQ(r.Out, c.Out);
        EXPECT_EQ(r.Err, InRunDirectory(c.Err, dir.Path()));
    }
}

inline double Number(const std::string& text) {
    double x = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << "not a number: " << text;
    return x;
}

} // namespace kelmar
