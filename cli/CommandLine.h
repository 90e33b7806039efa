// The command line of kelmar-solve:
//   kelmar-solve [--type TITRE] [--answer yes|no]... [--both] [--dms] ELEMENT=TEXT ...
// ELEMENT is one letter of a b c A B C; the elements are entered in the
// order given. --help prints the French help text, --version the version.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kelmar {

// Exit statuses, relied on by scripts.
inline constexpr int ExitSolved = 0;   // the compute command wrote its results
inline constexpr int ExitErrorBox = 1; // an error box ended the run
inline constexpr int ExitFault = 2;    // a fault reached the default handler
inline constexpr int ExitUsage = 64;   // the command line is not understood

struct TElementEntry {
    int Index = 0;    // element index 0..5
    std::string Text; // what is typed into its field (UTF-8)
};

struct TCommandLine {
    bool Help = false;
    bool Version = false;
    std::optional<std::string> TypeTitle; // none: the built-in type
    std::deque<bool> Answers;             // yes = true, in the order given
    bool Both = false;                    // print both solutions, do not ask which
    bool Dms = false;                     // computed numbers as D°M°S
    std::vector<TElementEntry> Entries;
};

// The parsed command line, or the French reason it is refused.
struct TCommandLineParse {
    std::optional<TCommandLine> Line;
    std::string Error;
};

TCommandLineParse ParseCommandLine(const std::vector<std::string>& args);

// One line for stderr after a usage error, ending in a line feed.
std::string UsageErrorText(const std::string& reason);
// The text of --help.
std::string HelpText();
// The text of --version: "kelmar-solve 1.0" and a line feed.
std::string VersionText();

} // namespace kelmar
