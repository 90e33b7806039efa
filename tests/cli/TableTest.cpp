// kelmar-solve --table against the single call: every row of the output is
// what kelmar-solve ELEMENT=TEXT... prints for that problem, whatever the
// column order, the answers, the type or the number of threads; error rows,
// usage errors, unreadable input, and memory that stays bounded.
#include "tests/UnderSanitizer.h"
#include "tests/cli/RunSolve.h"

#include "solver/ElementTable.h"
#include "solver/Scripts.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace kelmar {
namespace {

using TRow = std::vector<std::string>;

// Tabs go between cells only, so an empty cell still holds its column: {"40", "", "30"} gives
// "40\t\t30". No line end is added; callers append their own.
std::string Join(const TRow& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i == 0 ? "" : "\t") + cells[i];
    return line;
}

// The last row gets a line end too. LineEndsEmptyLinesAndStandardInput relies on this when it cuts
// one byte off the text to make a table whose last line is unfinished.
std::string Table(const std::vector<TRow>& rows, const std::string& lineEnd = "\n") {
    std::string text;
    for (const TRow& row : rows)
        text += Join(row) + lineEnd;
    return text;
}

// The status the table gives for a single call's result: ok, or the last
// message that ended the run, without its prefix; when that message is the
// count's and texts were refused, the "Refus:" lines without their prefix,
// joined by " ; ".
std::string StatusOf(const TRunResult& r) {
    // A zero exit status decides alone: whatever a successful call printed on its error output is
    // ignored.
    if (r.Status == 0) return "ok";
    std::istringstream lines(r.Err);
    std::string line, status, refused;
    while (std::getline(lines, line)) {
        // Each matching line overwrites the one before, so the message left after the loop is the
        // last one, the one that ended the run.
        for (const std::string prefix : {"Erreur: ", "Kelmar: "})
            if (line.starts_with(prefix)) status = line.substr(prefix.size());
        // "Refus: " is 7 bytes long and getline has already dropped the line feed, so substr(7) is
        // the bare text. Refusals accumulate in printing order, unlike the messages above, where
        // the last one wins.
        if (line.starts_with("Refus: ")) refused += (refused.empty() ? "" : " ; ") + line.substr(7);
    }
    // The refusals replace the count's message because they are its cause: a text refused leaves
    // fewer than three elements. A run that ended on another message keeps that message alone,
    // even if texts were refused on the way.
    return status == "Il faut 3 paramètres" && !refused.empty() ? refused : status;
}

// The six field texts of each block the single call printed.
std::vector<std::array<std::string, ElementCount>> BlocksOf(const TRunResult& r) {
    // The single call's blocks are taken to be separated by empty lines. Each becomes six texts in
    // the order of ElementLetters, which is also the order of the table's output columns.
    std::vector<std::array<std::string, ElementCount>> blocks;
    std::istringstream text(r.Out);
    std::string block, line;
    // An empty block is skipped, so leading, doubled or trailing empty lines add no entry. After a
    // real block the buffer is cleared for the next one.
    const auto flush = [&] {
        if (block.empty()) return;
        // Fields, from RunSolve.h, gives the texts by element letter. The at() below throws if a
        // letter has no field, so a block with an absent field stops the test instead of passing
        // as an empty text.
        const std::map<char, std::string> f = Fields(block);
        std::array<std::string, ElementCount> fields;
        for (std::size_t k = 0; k < fields.size(); ++k)
            fields[k] = f.at(ElementLetters[k]);
        blocks.push_back(fields);
        block.clear();
    };
    // The else belongs to the inner if: an empty line closes the block, another line is added to
    // it with the line feed that getline removed.
    while (std::getline(text, line))
        if (line.empty())
            flush();
        else
            block += line + "\n";
    // The last block may end with the output and not with an empty line; without this call it
    // would be lost.
    flush();
    return blocks;
}

// The output line(s) the table must give for a problem, from the single call.
std::string ExpectedLines(const TRunResult& single, const TRow& passthrough, bool both) {
    // One line is built per printed block, so two solutions under --both give two lines with the
    // same passthrough cells. A call that printed no block contributes no line at all.
    std::string lines;
    const std::vector<std::array<std::string, ElementCount>> blocks = BlocksOf(single);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        TRow cells = passthrough;
        cells.insert(cells.end(), blocks[b].begin(), blocks[b].end());
        // Solutions are numbered from 1, and a lone solution still gets its 1. A failed problem
        // keeps the column but leaves it empty, so the number of cells stays that of the header.
        if (both) cells.push_back(single.Status == 0 ? std::to_string(b + 1) : "");
        cells.push_back(StatusOf(single));
        lines += Join(cells) + "\n";
    }
    return lines;
}

// The six texts of a solved triangle, from the single call.
std::array<std::string, ElementCount> Triangle(const TScratchDir& dir,
                                               const std::vector<std::string>& givens) {
    // The check below is an EXPECT because GoogleTest's ASSERT macros need a function returning
    // void. The return therefore guards against an empty list itself, giving six empty texts
    // instead of reading past the end.
    const std::vector<std::array<std::string, ElementCount>> blocks = BlocksOf(dir.Run(givens));
    EXPECT_EQ(blocks.size(), 1u);
    return blocks.empty() ? std::array<std::string, ElementCount>{} : blocks[0];
}

// Given elements of one problem: (element index, text), in entry order.
using TGivens = std::vector<std::pair<int, std::string>>;

// Turns element indexes into the names of the type in use and keeps the entry order: options
// {"--answer", "yes"} with {0, "48"}, {1, "71"} and Letters give --answer yes a=48 b=71.
std::vector<std::string> SingleArgs(const std::vector<std::string>& options, const TGivens& g,
                                    const std::array<std::string, ElementCount>& names) {
    std::vector<std::string> args = options;
    for (const auto& [k, text] : g)
        args.push_back(names[static_cast<std::size_t>(k)] + "=" + text);
    return args;
}

// The position here is the element index used throughout: in TGivens, in ColumnOrder and as the
// bit number in the masks.
const std::array<std::string, ElementCount> Letters = {"a", "b", "c", "A", "B", "C"};

// Columns "id", then the elements in a shuffled order, then "note".
const std::array<int, ElementCount> ColumnOrder = {5, 0, 4, 1, 3, 2};

// With Letters the header is id, C, a, B, b, A, c, note. The passthrough columns stand at both
// ends, so the test also sees that they are gathered in front of the elements in the output.
TRow HeaderRow(const std::array<std::string, ElementCount>& names) {
    TRow row{"id"};
    for (const int k : ColumnOrder)
        row.push_back(names[static_cast<std::size_t>(k)]);
    row.push_back("note");
    return row;
}

// Walks the same ColumnOrder as HeaderRow; the two must agree or texts land under the wrong
// element. Elements not given become empty cells: id "7" with a=40 and A=30 gives "7", "", "40",
// "", "", "30", "", "n7".
TRow ProblemRow(const std::string& id, const TGivens& g) {
    TRow row{id};
    for (const int k : ColumnOrder) {
        std::string cell;
        for (const auto& [j, text] : g)
            if (j == k) cell = text;
        row.push_back(cell);
    }
    row.push_back("n" + id);
    return row;
}

// Every mask on two triangles, one of them the ambiguous case's, each with
// both answers, as a table and as single calls; and the same table with
// --both and on one thread.
TEST(KelmarSolveTable, AllTwentyMasksAsTheSingleCall) {
    TScratchDir dir;
    // Both triangles are first solved completely, so that any three of the six texts can serve as
    // givens. The givens are thus texts the program itself printed, at its default precision.
    const std::vector<std::array<std::string, ElementCount>> triangles = {
        Triangle(dir, {"a=48", "b=71", "c=63"}),
        Triangle(dir, {"a=40", "b=50", "A=30"}),
    };
    std::vector<TGivens> problems;
    for (const auto& t : triangles)
        for (const int mask : ThreeElementMasks) {
            // Bit k of the mask selects element k, and the givens come out in ascending index:
            // mask 11 (bits 0, 1 and 3) gives a, b and A.
            TGivens g;
            for (int k = 0; k < ElementCount; ++k)
                if (mask & (1 << k)) g.push_back({k, t[static_cast<std::size_t>(k)]});
            problems.push_back(g);
        }
    std::vector<TRow> rows{HeaderRow(Letters)};
    for (std::size_t i = 0; i < problems.size(); ++i)
        rows.push_back(ProblemRow(std::to_string(i), problems[i]));
    dir.Write("table.txt", Table(rows));

    // Counts the problems that really had two solutions. Without it the --both comparisons could
    // pass with no row that ever splits in two.
    int ambiguous = 0;
    // The first option of each set decides whether the solution column is expected, so --both has
    // to come first in the sets that use it.
    for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
             {"--answer", "yes"}, {"--answer", "non"}, {"--both"}, {"--both", "--dms=3"}}) {
        const bool both = options[0] == "--both";
        SCOPED_TRACE(Join(options));
        // Output columns are the passthrough ones in input order, then the six elements in fixed
        // order whatever the input's order, then the solution number under --both, then the
        // status.
        std::string expected =
            "id\tnote\ta\tb\tc\tA\tB\tC\t" + std::string(both ? "solution\t" : "") + "statut\n";
        for (std::size_t i = 0; i < problems.size(); ++i) {
            // The single calls run once per option set and their expected text is reused for each
            // thread count, because the table's output must not depend on --jobs.
            const TRunResult single = dir.Run(SingleArgs(options, problems[i], Letters));
            ASSERT_EQ(single.Status, 0) << single.Err;
            if (both && BlocksOf(single).size() == 2) ++ambiguous;
            expected += ExpectedLines(single, {std::to_string(i), "n" + std::to_string(i)}, both);
        }
        for (const std::string jobs : {"1", "3"}) {
            std::vector<std::string> args = options;
            args.insert(args.end(), {"--table", "--jobs", jobs, "table.txt"});
            const TRunResult table = dir.Run(args);
            EXPECT_EQ(table.Status, 0);
            EXPECT_EQ(table.Out, expected);
            EXPECT_EQ(table.Err, "");
        }
    }
    // Problems are counted once in each of the two --both sets, not once per thread count, hence a
    // factor of two for the sets and at least two such masks in each.
    EXPECT_GE(ambiguous, 2 * 2); // the ambiguous masks of the second triangle, twice
}

// The second line names the elements p to R in index order, so p stands for a and R for C. The
// type is selected with --type Essai; UsageAndInputErrors writes the same text as Kelmar.cnf.
const std::string SignedConfig = "Essai\n"
                                 "p,q,r,P,Q,R\n"
                                 "..O\n"
                                 "RSR\n"
                                 "Information\n";

TEST(KelmarSolveTable, SignedTypeWithElementNamesInTheHeader) {
    TScratchDir dir;
    dir.Write("types.cnf", SignedConfig);
    const std::array<std::string, ElementCount> names = {"p", "q", "r", "P", "Q", "R"};
    // Each problem has three givens except the second, which has four. Its givens are also listed
    // out of index order, which the single call sees but the table, with its fixed columns,
    // cannot.
    const std::vector<TGivens> problems = {
        {{0, "60"}, {1, "60"}, {2, "30"}},             // the orientation question
        {{3, "-40"}, {1, "60"}, {2, "70"}, {4, "30"}}, // Q contradicts P's sign
        {{0, "90"}, {1, "90"}, {3, "90"}},             // relations in the type's names
        {{0, "40°30"}, {1, "-0°30"}, {5, "100"}},
    };
    std::vector<TRow> rows{HeaderRow(names)};
    for (std::size_t i = 0; i < problems.size(); ++i)
        rows.push_back(ProblemRow(std::to_string(i), problems[i]));
    dir.Write("table.txt", Table(rows));

    for (const char* answer : {"oui", "no"}) {
        SCOPED_TRACE(answer);
        const std::vector<std::string> options = {"--config", "types.cnf", "--type",
                                                  "Essai",    "--answer",  answer};
        // The output header uses the type's own names, in the same fixed order as the letters
        // would have.
        std::string expected = "id\tnote\tp\tq\tr\tP\tQ\tR\tstatut\n";
        for (std::size_t i = 0; i < problems.size(); ++i)
            expected += ExpectedLines(dir.Run(SingleArgs(options, problems[i], names)),
                                      {std::to_string(i), "n" + std::to_string(i)}, false);
        std::vector<std::string> args = options;
        args.insert(args.end(), {"--table", "table.txt"});
        const TRunResult table = dir.Run(args);
        EXPECT_EQ(table.Out, expected);
        // Makes sure the four-element problem really ended in the count's message. The comparison
        // above would hold as well if both programs gave it some other status.
        EXPECT_NE(table.Out.find("Seulement 3 paramètres"), std::string::npos);
        // One failed row is enough for exit status 1, although the other rows were written.
        EXPECT_EQ(table.Status, 1);
    }
}

TEST(KelmarSolveTable, ErrorRowsOfEveryKind) {
    TScratchDir dir;
    // The id column comes last here so that a short row loses its id while a long row keeps it. In
    // the output it moves to the front, as a passthrough column.
    dir.Write("table.txt", Table({
                               {"a", "b", "c", "A", "B", "C", "id"},
                               {"10", "20", "40", "", "", "", "no solution"},
                               {"40", "50", "", "", "", "", "too few"},
                               {"40", "50", "", "30", "20", "", "too many"},
                               {"", "", "", "60", "50", "70", "polar turn"},
                               {"1E400", "50", "", "30", "", "", "entry fault"},
                               {"1,5", "50", "", "30", "", "", "unreadable"},
                               {"200", "50", "", "30", "", "", "out of range"},
                               // Regression: solved from its other three cells, "ok".
                               {"40", "50", "60", "1,5", "", "", "refused beside three"},
                               // Regression: the refusal taken for the row's only fault.
                               {"10", "20", "x", "80", "", "", "refused, no solution"},
                               // Regression: counted by the last refusal.
                               {"1,5", "200", "30", "", "", "", "two refused"},
                               {"40", "50", "", "30"},
                               {"40", "50", "", "30", "", "", "more", "fields"},
                               {"40", "50", "", "30", "", "", "fine"},
                           }));
    const TRunResult r = dir.Run({"--table", "table.txt", "--answer", "no"});
    // A "Refus:" line as a status: without its prefix and its line feed.
    const auto status = [](const std::string& refusal) {
        // Drops the 7 bytes of "Refus: " and the final line feed, hence size minus 8: "Refus: x\n"
        // has 9 bytes and gives the single byte "x".
        return refusal.substr(7, refusal.size() - 8);
    };
    EXPECT_EQ(r.Status, 1);
    // A refused text leaves its cell empty while accepted givens are still shown. The row of 4
    // fields has no seventh cell, hence no id; the row of 8 still gives "more" as its id, but none
    // of its elements.
    EXPECT_EQ(r.Out,
              "id\ta\tb\tc\tA\tB\tC\tstatut\n"
              "no solution\t10\t20\t40\t\t\t\tPas de solution\n"
              "too few\t40\t50\t\t\t\t\tIl faut 3 paramètres\n"
              "too many\t40\t50\t\t30\t20\t\tSeulement 3 paramètres\n"
              "polar turn\t\t\t\t60\t50\t70\tPas de solution\n"
              "entry fault\t1E400\t\t\t\t\t\tDébordement en virgule flottante.\n"
              "unreadable\t\t50\t\t30\t\t\t" +
                  Unreadable("a", "1,5").substr(7, Unreadable("a", "1,5").size() - 8) +
                  "\n"
                  "out of range\t\t50\t\t30\t\t\t" +
                  OutOfRange("a", "200").substr(7, OutOfRange("a", "200").size() - 8) +
                  "\n"
                  "refused beside three\t40\t50\t60\t\t\t\t" +
                  status(Unreadable("A", "1,5")) +
                  "\n"
                  "refused, no solution\t10\t20\t\t80\t\t\t" +
                  status(Unreadable("c", "x")) +
                  " ; Pas de solution\n"
                  "two refused\t\t\t30\t\t\t\t" +
                  status(Unreadable("a", "1,5")) + " ; " + status(OutOfRange("b", "200")) +
                  "\n"
                  "\t\t\t\t\t\t\t4 champs au lieu de 7\n"
                  "more\t\t\t\t\t\t\t8 champs au lieu de 7\n"
                  "fine\t40\t50\t11.9302072086094\t30\t143.424837811881\t9.25331363243827\tok\n");
    // The lines of the message boxes are not printed: one summary ends the run.
    const std::string summary =
        "kelmar-solve : 13 lignes lues, 1 ok, 12 en échec : 3 illisibles, 1 hors limites, "
        "1 « Il faut 3 paramètres », 1 « Seulement 3 paramètres », 3 « Pas de solution », "
        "1 faute, 2 nombres de champs incorrects\n";
    // Each row is counted once, so the classes add up: 3+1+1+1+3+1+2 = 12. The row with two
    // refused texts counts under its first, as unreadable; the one refused and without solution
    // counts under "Pas de solution".
    EXPECT_EQ(r.Err, summary);
    // Asked for, refused texts are named with their line numbers, before it.
    const TRunResult listed = dir.Run({"--table", "table.txt", "--answer", "no", "--refusals"});
    EXPECT_EQ(listed.Status, 1);
    EXPECT_EQ(listed.Out, r.Out);
    EXPECT_EQ(listed.Err, "Refus: ligne 7, " + Unreadable("a", "1,5").substr(7) +
                              "Refus: ligne 8, " + OutOfRange("a", "200").substr(7) +
                              "Refus: ligne 9, " + Unreadable("A", "1,5").substr(7) +
                              "Refus: ligne 10, " + Unreadable("c", "x").substr(7) +
                              "Refus: ligne 11, " + Unreadable("a", "1,5").substr(7) +
                              "Refus: ligne 11, " + OutOfRange("b", "200").substr(7) + summary);
}

TEST(KelmarSolveTable, LineEndsEmptyLinesAndStandardInput) {
    TScratchDir dir;
    // Only three element columns are given, yet the output has all six. The last row, three right
    // angles, leaves c and C tied to each other, so their cells hold the relations "= C" and "= c"
    // instead of numbers.
    const std::vector<TRow> rows = {{"a", "b", "A"}, {"40", "50", "30"}, {"90", "90", "90"}};
    // No --answer is passed, and the ambiguous row 40, 50, 30 then takes the solution with c =
    // 79.8791673380673. The tests that answer no get c = 11.9302072086094 for the same givens.
    const std::string expected = "a\tb\tc\tA\tB\tC\tstatut\n"
                                 "40\t50\t79.8791673380673\t30\t36.5751621881194\t"
                                 "130.025536617336\tok\n"
                                 "90\t90\t= C\t90\t90\t= c\tok\n";
    struct TInput {
        const char* Name;
        std::string Text;
    };
    // All five texts carry the same three rows, so one expected output serves them all. The fourth
    // mixes LF and CR LF empty lines before the header, between rows and at the end.
    const TInput inputs[] = {
        {"LF", Table(rows)},
        {"CR LF", Table(rows, "\r\n")},
        {"no line end at the end", Table(rows).substr(0, Table(rows).size() - 1)},
        {"empty lines",
         "\n\r\n" + Join(rows[0]) + "\n\n" + Join(rows[1]) + "\r\n\r\n" + Join(rows[2]) + "\n\n"},
        {"byte-order mark", "\xEF\xBB\xBF" + Table(rows)},
    };
    for (const TInput& input : inputs) {
        SCOPED_TRACE(input.Name);
        dir.Write("table.txt", input.Text);
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"--table", "table.txt"}, {"--table"}, {"--table", "-", "--jobs=2"}}) {
            TRunOptions options;
            // The argument count tells the cases apart: two arguments name the file, while
            // "--table" alone and the three with "-" read standard input, which is then fed from
            // the same file.
            if (args.size() != 2) options.StdinFile = (dir.Path() / "table.txt").string();
            const TRunResult r = dir.Run(args, options);
            EXPECT_EQ(r.Status, 0);
            EXPECT_EQ(r.Out, expected);
            EXPECT_EQ(r.Err, ""); // the question is answered, not printed
        }
    }
}

TEST(KelmarSolveTable, UsageAndInputErrors) {
    const std::string& usage = TableUsage;
    struct TTableCase {
        const char* Name;
        std::string Table; // the bytes of table.txt
        std::vector<std::string> Args;
        int Status;
        std::string Out;
        std::string Err;
    };
    const std::string header = "a\tb\tA\n";
    // Faults of the arguments, the header or the table's form exit with 64 and append the usage
    // text; files that can't be read exit with 74 and the message alone. A header without rows is
    // no fault: it gives the output header and 0.
    const std::vector<TTableCase> cases = {
        {"ElementTwice",
         "a\tb\ta\n",
         {"table.txt"},
         64,
         "",
         "kelmar-solve : en-tête : l'élément a a deux colonnes (« a »)" + usage},
        {"LetterAndNameOfOneElement",
         "p\tq\ta\n",
         {"--type", "Essai", "table.txt"},
         64,
         "",
         "kelmar-solve : en-tête : l'élément a a deux colonnes (« a »)" + usage},
        {"EmptyTable",
         "\r\n\n",
         {"table.txt"},
         64,
         "",
         "kelmar-solve : tableau vide : l'en-tête manque" + usage},
        {"UnknownOption",
         header,
         {"table.txt", "--frob"},
         64,
         "",
         "kelmar-solve : option inconnue « --frob »" + usage},
        {"TwoFiles",
         header,
         {"table.txt", "other.txt"},
         64,
         "",
         "kelmar-solve : un seul fichier de tableau, « other.txt » en trop" + usage},
        {"BadJobs",
         header,
         {"--jobs", "0", "table.txt"},
         64,
         "",
         "kelmar-solve : --jobs : un nombre entier de 1 à 4096 attendu" + usage},
        {"UnknownType",
         header,
         {"--type", "Absent", "table.txt"},
         64,
         "",
         "kelmar-solve : type « Absent » introuvable dans Kelmar.cnf ; types disponibles : "
         "« Essai »" +
             usage},
        {"MissingTable",
         header,
         {"absent.txt"},
         74,
         "",
         "kelmar-solve : absent.txt : Fichier introuvable.\n"},
        {"TableIsADirectory",
         header,
         {"."},
         74,
         "",
         "kelmar-solve : « . » est un répertoire ; le tableau doit être un fichier\n"},
        {"MissingTypeFile",
         header,
         {"--config", "absent.cnf", "--type", "Essai", "table.txt"},
         74,
         "",
         "kelmar-solve : absent.cnf : Fichier introuvable.\n"},
        // Regression: read as one line, its header, and nothing said (exit 0).
        {"CrOnlyLineEnds",
         "id\ta\tb\tA\r1\t40\t50\t30\r",
         {"table.txt"},
         64,
         "",
         "kelmar-solve : les lignes finissent par un CR seul (ancien format Mac) ; convertissez "
         "les fins de ligne en LF ou CR LF" +
             usage},
        {"HeaderOnly", header, {"table.txt"}, 0, "a\tb\tc\tA\tB\tC\tstatut\n", ""},
    };
    for (const TTableCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScratchDir dir;
        // Cases that pass --type without --config look the type up in this file. Its names also
        // make LetterAndNameOfOneElement collide: p is the type's name for a, and the message
        // quotes the second of the two columns.
        dir.Write("Kelmar.cnf", SignedConfig);
        dir.Write("table.txt", c.Table);
        std::vector<std::string> args = {"--table"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TRunResult r = dir.Run(args);
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_EQ(r.Out, c.Out);
        EXPECT_EQ(r.Err, c.Err);
    }
}

// Line numbers count every line of the input, the empty ones and those of
// blocks before, whatever the number of threads.
TEST(KelmarSolveTable, RefusalLineNumbersAfterEmptyLines) {
    TScratchDir dir;
    // The prefix is cut off because the line number goes between it and the refusal: "Refus: ligne
    // 5, " and then this text.
    const std::string unreadable = Unreadable("a", "1,5").substr(7);
    const std::string range = OutOfRange("b", "200").substr(7);
    struct TInput {
        const char* Name;
        std::string Text;
        std::string Err;
    };
    const std::string far = std::string(100'000, '\n'); // beyond the first block
    const TInput inputs[] = {
        {"empty lines", "\n\r\na\tb\tA\n\n1,5\t50\t30\n\r\n40\t200\t30\n",
         "Refus: ligne 5, " + unreadable + "Refus: ligne 7, " + range},
        {"blocks of empty lines", "a\tb\tA\n" + far + "1,5\t50\t30\n" + far + "40\t200\t30\n",
         "Refus: ligne 100002, " + unreadable + "Refus: ligne 200003, " + range},
    };
    for (const TInput& input : inputs)
        for (const char* jobs : {"1", "3"}) {
            SCOPED_TRACE(std::string(input.Name) + ", --jobs " + jobs);
            dir.Write("table.txt", input.Text);
            const TRunResult r = dir.Run({"--table", "--refusals", "--jobs", jobs, "table.txt"});
            EXPECT_EQ(r.Status, 1);
            // The summary counts problem rows: 2 here, although the second text has over 200,000
            // lines. Empty lines count for the line numbers but not for this total.
            EXPECT_EQ(r.Err, input.Err + "kelmar-solve : 2 lignes lues, 0 ok, 2 en échec : 1 "
                                         "illisible, 1 hors limites\n");
        }
}

// Regression guard: the status of a table longer than a block must not be
// its last block's alone.
TEST(KelmarSolveTable, AFailingRowInAnEarlyBlockFailsTheTable) {
    // The one bad row comes first and 20,000 good ones follow, so a status taken from the last
    // block would be 0.
    TScratchDir dir;
    std::string table = "a\tb\tA\n1,5\t50\t30\n";
    for (int i = 0; i < 20'000; ++i) // 180 kB: several blocks
        table += "40\t50\t30\n";
    dir.Write("table.txt", table);
    for (const char* jobs : {"1", "4"}) {
        SCOPED_TRACE(jobs);
        TRunOptions options;
        // The rows themselves are not checked here, so they are discarded; the summary and the
        // exit status are what matters.
        options.StdoutFile = "/dev/null";
        const TRunResult r = dir.Run({"--table", "--jobs", jobs, "table.txt"}, options);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Err, "kelmar-solve : 20001 lignes lues, 20000 ok, 1 en échec : 1 illisible\n");
    }
}

// A read that fails once the header is in: the rows read are written, then
// the fault, exit 74. A pseudo-terminal whose other end is closed gives its
// data, then EIO.
TEST(KelmarSolveTable, ReadFaultAfterTheHeader) {
    // O_NOCTTY, here and on the other end, keeps the terminal from becoming the controlling
    // terminal of the test process.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    // In its default mode the terminal would rewrite what passes through it, turning each line
    // feed into CR LF. Raw mode delivers the table's bytes unchanged.
    termios raw{};
    ASSERT_EQ(::tcgetattr(slave, &raw), 0);
    ::cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(slave, TCSANOW, &raw), 0);
    const std::string table = "a\tb\tA\n40\t50\t30\n";
    // The table is written before the program starts, so it has to fit in the terminal's buffer;
    // these few bytes do, and the write doesn't wait for a reader.
    ASSERT_EQ(::write(slave, table.data(), table.size()), static_cast<ssize_t>(table.size()));
    ::close(slave);

    TScratchDir dir;
    TRunOptions options;
    // The other end was closed before the program starts, so its reads give the buffered table and
    // then fail, instead of waiting for more.
    options.StdinFd = master;
    const TRunResult r = dir.Run({"--table", "--answer", "non"}, options);
    ::close(master);
    // The row succeeded, so 74 comes from the read fault alone. The 5 in the message below is the
    // number of EIO.
    EXPECT_EQ(r.Status, 74);
    EXPECT_EQ(r.Out, "a\tb\tc\tA\tB\tC\tstatut\n"
                     "40\t50\t11.9302072086094\t30\t143.424837811881\t9.25331363243827\tok\n");
    EXPECT_EQ(
        r.Err,
        "kelmar-solve : entrée standard : Erreur E/S 5 : erreur matérielle d'entrée-sortie.\n");
}

TEST(KelmarSolveTable, LostOutputIsAnInputOutputError) {
    TScratchDir dir;
    dir.Write("table.txt", "a\tb\tA\n40\t50\t30\n");
    for (const char* jobs : {"1", "4"}) {
        SCOPED_TRACE(jobs);
        TRunOptions options;
        // Every write to /dev/full fails with ENOSPC. The row itself is solvable, so the lost
        // output is the one reason for a status other than 0.
        options.StdoutFile = "/dev/full";
        const TRunResult r = dir.Run({"--table", "--jobs", jobs, "table.txt"}, options);
        EXPECT_EQ(r.Status, 74);
        EXPECT_EQ(r.Err, "kelmar-solve : erreur d'écriture sur la sortie standard\n");
    }
}

// Everything fd gives until its end.
std::string ReadToEnd(int fd) {
    // For a pipe, the end comes when the last write end is closed, so the caller must have closed
    // its own copy first. A read interrupted by a signal is repeated; another error ends the loop
    // with what was read so far.
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;)
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    return text;
}

// Regression: Ctrl-C ended the table in the middle of a line. Interrupted
// while it waits for input, or while its output waits for a reader, the
// table writes whole lines, says how many, and exits 130.
TEST(KelmarSolveTable, InterruptedOnAWholeLine) {
    TScratchDir dir;
    // Each result line is 63 bytes, so the whole output would be about 12.6 MB, far more than a
    // pipe holds. The program must block in its writing until this test reads.
    std::string big = "a\tb\tA\n";
    for (int i = 0; i < 200'000; ++i)
        big += "40\t50\t30\n";
    dir.Write("big.txt", big);
    const std::string header = "a\tb\tc\tA\tB\tC\tstatut\n";
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        // Waiting for output first means the signal reaches a program already at work, not one
        // still starting. For the large table, 200,000 bytes are some 3,170 of its 200,000 rows.
        std::size_t OutputBefore; // bytes read from its output before the signal
    };
    const TCase cases[] = {
        {"waiting for input", {"--table"}, header.size()},
        {"writing, one thread", {"--table", "--jobs", "1", "big.txt"}, 200'000},
        {"writing, four threads", {"--table", "--jobs", "4", "big.txt"}, 200'000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        int in[2], out[2], err[2];
        ASSERT_EQ(::pipe(in), 0);
        ASSERT_EQ(::pipe(out), 0);
        ASSERT_EQ(::pipe(err), 0);
        // The program is spawned here directly because the test has to signal it in the middle of
        // its run, while it holds both ends of the exchange.
        const std::string solve = KELMAR_SOLVE_PATH;
        // posix_spawn takes char* but does not change the strings. They belong to solve and
        // c.Args, which outlive the call, and the list must end with a null pointer.
        std::vector<char*> argv = {const_cast<char*>(solve.c_str())};
        for (const std::string& a : c.Args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.Path().c_str());
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        // The file actions run in the order they were added, so the pipe ends are closed after
        // being copied to 0, 1 and 2. A child that kept in[1] would hold its own standard input
        // open.
        for (const int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            posix_spawn_file_actions_addclose(&actions, fd);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, solve.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The test gives up its copies of the child's ends. While it held out[1] or err[1],
        // ReadToEnd would wait forever for an end of file.
        for (const int fd : {in[0], out[1], err[1]})
            ::close(fd);
        // From stdin, a header and a row, the input never ended.
        const std::string input = c.Args.size() == 1 ? "a\tb\tA\n40\t50\t30\n" : "";
        // in[1] stays open until after waitpid, so the first case really waits for input and
        // doesn't meet its end. For the cases that read big.txt the text is empty and the write
        // returns 0.
        ASSERT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
        std::string text;
        char buffer[4096];
        // The break covers a child that ends early: the loop stops and the checks below report it,
        // instead of the test hanging.
        while (text.size() < c.OutputBefore) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        ASSERT_EQ(::kill(pid, SIGINT), 0);
        // The output is drained before the messages are read and the child is awaited. A program
        // blocked on a full pipe could otherwise not finish its line and exit.
        text += ReadToEnd(out[0]);
        const std::string messages = ReadToEnd(err[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        for (const int fd : {in[1], out[0], err[0]})
            ::close(fd);
        // WIFEXITED separates a program that chose to exit with 130 from one killed by SIGINT,
        // which a shell would also show as 130.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << status;
        // An ASSERT, because the substr below would throw on a text shorter than the header.
        ASSERT_TRUE(text.starts_with(header));
        EXPECT_TRUE(text.ends_with("\n"));
        std::istringstream lines(text.substr(header.size()));
        std::size_t rows = 0;
        // rows counts the lines that match completely, so a line cut in the middle is reported
        // with its index, counted from 0 after the header.
        for (std::string line; std::getline(lines, line); ++rows)
            if (line != "40\t50\t79.8791673380673\t30\t36.5751621881194\t130.025536617336\tok") {
                ADD_FAILURE() << "line " << rows << ": " << line;
                break;
            }
        // How many rows get out before the signal takes effect varies from run to run, so the
        // announced number is compared with the rows received. One row gives "1 ligne écrite",
        // none "0 lignes écrites".
        EXPECT_EQ(messages, "kelmar-solve : interrompu après " + std::to_string(rows) + " ligne" +
                                (rows == 1 ? "" : "s") + " écrite" + (rows == 1 ? "" : "s") + "\n");
        // Fewer rows than the table holds shows that the run was cut short and not simply
        // finished.
        EXPECT_LT(rows, 200'000u);
    }
}

// A mixed table of rows of every kind, large enough for many blocks.
std::string MixedTable(std::size_t rows) {
    // Eight kinds in turn: among them an ambiguous problem, two without solution, one with an
    // unreadable text and one with too few fields. A table of at least four rows therefore ends
    // with status 1.
    const std::vector<TRow> kinds = {
        {"40", "50", "", "30", "", ""},
        {"48", "71", "63", "", "", ""},
        {"", "", "", "60", "50", "70"},
        {"10", "20", "40", "", "", ""},
        {"38°55°17", "", "", "-0°30", "", "64.352133"},
        {"1,5", "50", "", "30", "", ""},
        {"90", "90", "", "90", "", ""},
        {"40", "50"},
    };
    std::string text = "a\tb\tc\tA\tB\tC\n";
    for (std::size_t i = 0; i < rows; ++i)
        text += Join(kinds[i % kinds.size()]) + "\n";
    return text;
}

TEST(KelmarSolveTable, SameOutputOnOneThreadAndOnAll) {
    TScratchDir dir;
    dir.Write("table.txt", MixedTable(40'000));
    const TRunResult one = dir.Run({"--table", "--jobs", "1", "--both", "table.txt"});
    // Without --jobs the program chooses the number of threads itself.
    const TRunResult all = dir.Run({"--table", "--both", "table.txt"});
    EXPECT_EQ(one.Status, 1);
    EXPECT_EQ(all.Status, 1);
    // A floor of 800,000 bytes, so that two equally empty or truncated outputs can't pass as the
    // same.
    EXPECT_GT(one.Out.size(), 40'000u * 20);
    EXPECT_EQ(all.Out, one.Out);
    EXPECT_EQ(all.Err, one.Err);
}

// The table streams: its peak memory stays far below its size.
TEST(KelmarSolveTable, LargeTableInBoundedMemory) {
#if defined(KELMAR_UNDER_SANITIZER)
    // GTEST_SKIP returns from the test, so the code below is compiled in these builds but not run.
    GTEST_SKIP() << "the sanitizers' own memory hides the program's";
#endif
    TScratchDir dir;
    constexpr std::size_t Rows = 1'500'000;
    // Written in pieces: the peak wait4 reports for the child includes this
    // process's own (posix_spawn's child shares its memory until the exec),
    // so the test must not hold the table whole.
    std::size_t tableBytes = 0;
    {
        // The enclosing block closes the file before the program runs; otherwise the end of the
        // table could still sit in the stream's buffer.
        std::ofstream file(dir.Path() / "table.txt", std::ios::binary);
        // A multiple of the eight kinds in MixedTable, so the cycle of rows goes on without a
        // break from one piece to the next. It also divides Rows exactly, giving 150 pieces.
        constexpr std::size_t Piece = 10'000;
        for (std::size_t done = 0; done < Rows; done += Piece) {
            std::string text = MixedTable(Piece);
            if (done > 0) text.erase(0, text.find('\n') + 1); // the header once
            tableBytes += text.size();
            file << text;
        }
    }
    TRunOptions options;
    // The output goes to a file for the same reason as the table is written in pieces: holding it
    // here would raise this process's own memory.
    options.StdoutFile = (dir.Path() / "out.txt").string();
    options.Timeout = std::chrono::minutes(5);
    const TRunResult r = dir.Run({"--table", "--jobs", "8", "table.txt"}, options);
    EXPECT_EQ(r.Status, 1);
    const auto outBytes = std::filesystem::file_size(options.StdoutFile);
    // Shows that the table was really processed to a large output, so the memory limit below isn't
    // met by a run that stopped early.
    EXPECT_GT(outBytes, 2 * tableBytes);
    // Input and output together are over 150 MB.
    EXPECT_LT(r.PeakRssKiB, 40 * 1024) << "input " << tableBytes << " bytes";
}

} // namespace
} // namespace kelmar
