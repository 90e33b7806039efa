// The command line of kelmar-solve, in its three forms:
//   kelmar-solve [--type TITRE] [--config FICHIER] [--answer oui|non]... [--both] [--limits]
//                [--dms[=N]] [--typo] [--svg FICHIER] [--details] [--steps] ÉLÉMENT=TEXTE...
//   kelmar-solve --table [--csv] [--refusals] [same options] [--jobs N] [FICHIER]
//   kelmar-solve --list-types [--config FICHIER]
// ÉLÉMENT is one letter of a b c A B C or, with --type, an element name of
// the type; the elements are entered in the order given. --help prints the
// French help text (the man page kelmar-solve(1) is made from it), --version
// the version.
#pragma once

#include "angletext/FormatDms.h"
#include "cli/FigureOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace kelmar {

// Exit statuses, relied on by scripts.
inline constexpr int ExitSolved = 0;   // the compute command wrote its results; every row ok
inline constexpr int ExitErrorBox = 1; // an error box ended the run; some row not ok
inline constexpr int ExitFault = 2;    // a fault reached the default handler
inline constexpr int ExitUsage = 64;   // the command line (or the table's header) is not understood
inline constexpr int ExitIo = 74;      // the table cannot be read, or its output written
inline constexpr int ExitInterrupted = 130; // the table interrupted (SIGINT), after whole lines

struct TElementEntry {
    int Index = -1;   // element index 0..5; −1 until the name is looked up in the type
    std::string Name; // as given: a letter or an element name of the type
    std::string Text; // what is typed into its field (UTF-8)
};

struct TCommandLine {
    bool Help = false;
    bool Version = false;
    bool ListTypes = false;
    bool Table = false;
    bool Csv = false;                      // --csv: the table is comma-separated (RFC 4180)
    bool Refusals = false;                 // --refusals: each refused text of the table on stderr
    std::optional<std::string> TypeTitle;  // none: the built-in type
    std::optional<std::string> ConfigFile; // none: found where the window looks (TypeFile)
    std::vector<bool> Answers;             // yes = true, in the order given
    bool Both = false;                     // print both solutions, do not ask which
    bool Limits = false; // --limits: boundaries solved as limits (TProblem::Limits)
    bool Dms = false;    // computed numbers as D°M°S
    TDmsStyle DmsStyle;
    TFigureOptions Figure;                // --svg, --details, --steps (single call only)
    int Jobs = 0;                         // rows solved at once; 0: one per core
    std::optional<std::string> InputFile; // the table; none or "-": standard input
    std::vector<TElementEntry> Entries;
};

// The parsed command line, or the French reason it is refused.
struct TCommandLineParse {
    std::optional<TCommandLine> Line;
    std::string Error;
    bool Table = false; // the refused line asked for the table mode
};

TCommandLineParse ParseCommandLine(const std::vector<std::string>& args);

// One line for stderr after a usage error, ending in a line feed: the
// reason, then the form of the command line it was about as --help gives it
// (the table mode's when the line asked for it).
std::string UsageErrorText(const std::string& reason, bool table = false);
// The text of --help.
std::string HelpText();
// The text of --version: "kelmar-solve 1.0" and a line feed.
std::string VersionText();
// The user's text inside a message, between « and », control characters
// written \xHH (QuotedEntry, whole).
std::string Quoted(std::string_view text);

} // namespace kelmar
