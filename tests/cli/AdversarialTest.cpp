// kelmar-solve against hostile input: huge and malformed element texts,
// control characters and stray bytes, configuration files that are not
// files, are huge or hold odd bytes, faults one after another, and answer
// lists that do not fit the questions. Whatever comes in, the run ends with
// the fields, a French message and its exit status: never a crash, a hang
// or a wrong number.
#include "tests/cli/RunSolve.h"

#include "angletext/AngleText.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <pwd.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KELMAR_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELMAR_UNDER_ASAN 1
#endif
#endif

namespace kelmar {
namespace {

std::string Repeat(std::string_view text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// The ambiguous case a = 40, b = 50, A = 30, first solution; a's field
// shows whatever was typed for it.
std::string AmbiguousYes(const std::string& aText) {
    return Block({aText, "50", "79.8791673380673", "30", "36.5751621881194", "130.025536617336"});
}
const std::string AskedAmbiguous = "Confirmation: Deux solutions : c > 45.9 ? -> ";
const std::string TooFew = "Erreur: Il faut 3 paramètres\n";
const std::string Usage = SingleUsage;

// A type with the given names line, no complements and signed angles off.
// a = b = A = 90 then leaves c = C undetermined, and the two relations show
// the names: c's field is "= " and the name of C, C's field "= " and the
// name of c.
std::string NamesType(const std::string& title, const std::string& names) {
    return title + "\r\n" + names + "\r\n\r\n...\r\nInformation\r\n";
}
const std::vector<std::string> RightSides = {"a=90", "b=90", "A=90"};
std::string Relations(const std::string& nameOfc, const std::string& nameOfC) {
    return Block({"90", "90", "= " + nameOfC, "90", "90", "= " + nameOfc});
}

// --- Element texts ---------------------------------------------------------

// Linux passes at most 128 KiB in one argument, its terminating NUL included
// (MAX_ARG_STRLEN): the largest argument is 131071 bytes, and a megabyte of
// command line takes eight of them.
constexpr std::size_t LargestArgument = 128 * 1024 - 1;

TEST(AdversarialEntry, LongTexts) {
    // About 100,000 digits each.
    const std::string fortyTail = "40." + std::string(99'997, '0') + "1"; // rounds to 40
    const std::string leadingZeros = std::string(99'998, '0') + "4e1";    // 40
    // 4E99999 times 1E-99998, but a written exponent of −5120 or less is 0.
    const std::string zeroExponent = "4" + std::string(99'999, '0') + "e-99998";
    const std::string huge = "4" + std::string(99'999, '0');                   // 4E99999
    const std::string tiny = "0." + std::string(99'998, '0') + "4";            // 4E-99999
    const std::string components = "40" + Repeat("°0", 9'999);                 // 10,000
    const std::string largest = "40." + std::string(LargestArgument - 5, '0'); // "a=" + 3 + …
    RunCases({
        {"HundredThousandDigits",
         {},
         {"a=" + fortyTail, "b=50", "A=30"},
         0,
         AmbiguousYes(fortyTail),
         AskedAmbiguous + "oui\n"},
        {"HundredThousandLeadingZerosAndAnExponent",
         {},
         {"a=" + leadingZeros, "b=50", "A=30"},
         0,
         AmbiguousYes(leadingZeros),
         AskedAmbiguous + "oui\n"},
        {"HundredThousandDigitsTimesAVerySmallExponent",
         {},
         {"a=" + zeroExponent, "b=50", "A=30"},
         1,
         Block({"", "50", "", "30", "", ""}),
         OutOfRange("a", "4" + std::string(39, '0') + "…") + TooFew},
        {"HundredThousandDigitsOverflow",
         {},
         {"a=" + huge, "b=50", "A=30"},
         2,
         Block({huge, "", "", "", "", ""}),
         "Kelmar: Débordement en virgule flottante.\n"},
        {"HundredThousandDigitsBelowTheSmallestDouble",
         {},
         {"a=" + tiny, "b=50", "A=30"},
         1,
         Block({"", "50", "", "30", "", ""}),
         OutOfRange("a", "0." + std::string(38, '0') + "…") + TooFew},
        {"TenThousandComponents",
         {},
         {"a=" + components, "b=50", "A=30"},
         0,
         AmbiguousYes(components),
         AskedAmbiguous + "oui\n"},
        // 1 + 1/60 + 1/60² + … = 60/59, carried through 10,000 components; c = C.
        {"TenThousandComponentsSum",
         {},
         {"a=90", "b=90", "C=" + Repeat("1°", 10'000)},
         0,
         Block({"90", "90", "1.01694915254237", "90", "90", Repeat("1°", 10'000)}),
         ""},
        {"LargestArgument",
         {},
         {"a=" + largest, "b=50", "A=30"},
         0,
         AmbiguousYes(largest),
         AskedAmbiguous + "oui\n"},
    });
    ASSERT_EQ(("a=" + largest).size(), LargestArgument);
}

TEST(AdversarialEntry, MegabyteCommandLine) {
    // Eight arguments of the largest size for a: a megabyte of command line,
    // read through to the usage error, whose message quotes the arguments cut.
    const std::string unreadable = std::string(LargestArgument - 3, '4') + "x";
    std::vector<std::string> args(8, "a=" + unreadable);
    std::size_t total = 0;
    for (const std::string& a : args)
        total += a.size() + 1;
    ASSERT_GE(total, 1'000'000u);
    TScratchDir dir;
    TRunResult r = dir.Run(args);
    EXPECT_EQ(r.Status, 64);
    EXPECT_EQ(r.Out, "");
    const std::string quoted = "« a=" + std::string(38, '4') + "… »";
    EXPECT_EQ(r.Err, "kelmar-solve : l'élément a est donné deux fois (" + quoted + ", " + quoted +
                         ")" + Usage);

    // Six of them, one an element: each is read whole, the three unreadable
    // ones cleared, and a, b, A solved.
    const std::string forty = "40." + std::string(LargestArgument - 5, '0');
    const std::string fifty = "50." + std::string(LargestArgument - 5, '0');
    const std::string thirty = "30." + std::string(LargestArgument - 5, '0');
    r = dir.Run({"c=" + unreadable, "a=" + forty, "B=" + unreadable, "b=" + fifty,
                 "C=" + unreadable, "A=" + thirty});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, Block({forty, fifty, "79.8791673380673", thirty, "36.5751621881194",
                            "130.025536617336"}));
    const std::string cut = std::string(40, '4') + "…";
    EXPECT_EQ(r.Err, Unreadable("c", cut) + Unreadable("B", cut) + Unreadable("C", cut) +
                         AskedAmbiguous + "oui\n");
}

// Texts the reader refuses: the field is cleared, the element is not given,
// and with b and A alone the compute command asks for three.
TEST(AdversarialEntry, ControlCharactersAndStrayBytes) {
    struct TRefused {
        const char* Name;
        std::string Text;
        std::string Shown; // control characters as the stderr line writes them; "": as Text
    };
    const std::vector<TRefused> refused = {
        {"tab before", "\t40", "\\x0940"},
        {"tab after", "40\t", "40\\x09"},
        {"escape sequence", "40\x1B[2J", "40\\x1B[2J"},
        {"delete", "40\x7F", "40\\x7F"},
        {"no-break space is not a blank",
         "\xC2\xA0"
         "40",
         ""},
        {"invalid UTF-8", "40\xFF\xFE", ""},
        {"truncated UTF-8 sequence", "40\xC2", ""},
        {"overlong degree sign",
         "40\xC1\x80"
         "30",
         ""},
        // Windows-1252's degree sign, not UTF-8: a byte of no component.
        {"lone 0xB0 between components",
         "40\xB0"
         "30",
         ""},
        {"lone 0xB0 at the end", "40\xB0", ""},
        {"lone 0xB0 alone", "\xB0", ""},
    };
    std::vector<TCase> cases;
    for (const TRefused& c : refused)
        cases.push_back({c.Name,
                         {},
                         {"a=" + c.Text, "b=50", "A=30"},
                         1,
                         Block({"", "50", "", "30", "", ""}),
                         Unreadable("a", c.Shown.empty() ? c.Text : c.Shown) + TooFew});
    // The same place with the UTF-8 degree sign reads: 40°0 is 40.
    cases.push_back({"UTF-8 degree sign",
                     {},
                     {"a=40°0", "b=50", "A=30"},
                     0,
                     AmbiguousYes("40°0"),
                     AskedAmbiguous + "oui\n"});
    RunCases(cases);
}

TEST(AdversarialEntry, LineBreaksAreUsageErrors) {
    RunCases({
        {"CarriageReturn",
         {},
         {"a=40", "b=50\r"},
         64,
         "",
         "kelmar-solve : saut de ligne dans la valeur de b" + Usage},
        {"LineFeedInsideAnAngle",
         {},
         {"A=30\n", "a=40"},
         64,
         "",
         "kelmar-solve : saut de ligne dans la valeur de A" + Usage},
        {"CrLf",
         {},
         {"C=30\r\n"},
         64,
         "",
         "kelmar-solve : saut de ligne dans la valeur de C" + Usage},
    });
}

// Regression: the text quoted in a usage message was written raw, so a line
// break in it split the message into lines that read as further messages.
TEST(AdversarialEntry, UsageMessagesQuoteControlCharactersVisibly) {
    RunCases({
        {"LineBreakInAnOption",
         {},
         {"--frob\nErreur: Pas de solution"},
         64,
         "",
         "kelmar-solve : option inconnue « --frob\\x0AErreur: Pas de solution »" + Usage},
        {"TabInTheLetter",
         {},
         {"a\tb=40"},
         64,
         "",
         "kelmar-solve : « a\\x09b » n'est pas un élément (a b c A B C)" + Usage},
        {"CarriageReturnInAnAnswer",
         {},
         {"--answer=yes\r", "a=40"},
         64,
         "",
         "kelmar-solve : réponse « yes\\x0D » : yes ou no attendu" + Usage},
        {"EscapeWithoutEquals",
         {},
         {"\x1B[2J"},
         64,
         "",
         "kelmar-solve : « = » manquant dans « \\x1B[2J »" + Usage},
        // Bytes from 0x80 up are the user's text and stay as typed.
        {"NonAsciiStays",
         {},
         {"é=40"},
         64,
         "",
         "kelmar-solve : « é » n'est pas un élément (a b c A B C)" + Usage},
    });
}

// A NUL cannot reach kelmar-solve inside an argument: argv strings end at
// the first NUL. A field's text is a sized string, though, and a reader that
// stopped at the NUL would take '40\0x' for 40.
TEST(AdversarialEntry, NulInsideAFieldText) {
    using namespace std::string_view_literals;
    for (const std::string_view text : {"40\0"sv,
                                        "\0"
                                        "40"sv,
                                        "40\0x"sv,
                                        "4\0"
                                        "0"sv,
                                        "40°\0"sv, "40\0°30"sv, "\0"sv}) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        double value = -1;
        EXPECT_FALSE(ParseAngle(text, DegreeSign, value));
    }
}

// --- The configuration file -----------------------------------------------

TEST(AdversarialTypeFile, NotARegularFile) {
    struct TFileCase {
        const char* Name;
        void (*Make)(const std::filesystem::path& file);
        std::string Err;
    };
    const TFileCase cases[] = {
        // With no file anywhere, the line after the fault names the places looked in.
        {"missing", [](const std::filesystem::path&) {},
         "Kelmar: Fichier introuvable.\n" + NoConfigAnywhere},
        // Something is there: the search ends, and the reader finds nothing.
        {"dangling link",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("absent", f); },
         "Kelmar: Fichier introuvable.\n"},
        {"directory", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
         "Kelmar: Erreur E/S 21 : c'est un répertoire.\n"},
        // Regression: opening a named pipe waited for a writer that never came.
        {"named pipe",
         [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
         "Kelmar: Erreur E/S 29 : tube ou FIFO, pas un fichier ordinaire.\n"},
        // Regression: a link to /dev/zero was read for ever, one NUL line.
        {"endless device",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "Kelmar: Erreur E/S 29 : tube ou FIFO, pas un fichier ordinaire.\n"},
    };
    for (const TFileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScratchDir dir;
        c.Make(dir.Path() / "Kelmar.cnf");
        TRunOptions options;
        options.Timeout = std::chrono::seconds(5);
        const TRunResult r = dir.Run({"--type", "Essai", "a=40"}, options);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, ""); // no type installed: no field lines
        EXPECT_EQ(r.Err, InRunDirectory(c.Err, dir.Path()));
    }
}

TEST(AdversarialTypeFile, AccessRefused) {
    TScratchDir dir;
    dir.Write("Kelmar.cnf", NamesType("Essai", "p,q,r,P,Q,R"));
    ASSERT_EQ(chmod((dir.Path() / "Kelmar.cnf").c_str(), 0600), 0);
    TRunOptions options;
    if (geteuid() == 0) {
        // Permissions do not refuse root: run as nobody, who may search the
        // directory but not read the file.
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr || !std::filesystem::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "running as root, and no setpriv or user nobody";
        ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
        options.Launcher = {"/usr/bin/setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
                            "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups", "--"};
    } else {
        ASSERT_EQ(chmod((dir.Path() / "Kelmar.cnf").c_str(), 0), 0);
    }
    const TRunResult r = dir.Run({"--type", "Essai", "a=40"}, options);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "Kelmar: Accès au fichier refusé.\n");
}

TEST(AdversarialTypeFile, OddContents) {
    const std::string names = "p,q,r,P,Q,R";
    RunCases({
        {"Empty", "", {"--type", ""}, 1, "", TypeNotFound("", "")},
        {"OnlyParagraphEnds",
         Repeat("---\r\n", 1000),
         {"--type", "Essai"},
         1,
         "",
         TypeNotFound("Essai", Repeat("« --- », ", 29) + "« --- »… (1000 types)")},
        // The first "---" is a title; the next three lines are its names,
        // flags and signs ('-' switches signs off), and only a gets a name.
        {"ParagraphEndAsTitle",
         Repeat("---\r\n", 1000),
         {"--type", "---", "b=90", "c=90", "B=90"},
         0,
         Block({"= ", "90", "90", "= ---", "90", "90"}),
         ""},
        {"EndByteBeforeTheTitle",
         NamesType("Avant", names) + "---\r\n\x1A" + NamesType("Après", names),
         Args({"--type", "Après"}, RightSides), 1, "", TypeNotFound("Après", "« Avant »")},
        {"EndByteAfterTheParagraph",
         NamesType("Avant", names) + "---\r\n\x1A" + NamesType("Après", names),
         Args({"--type", "Avant"}, RightSides), 0, Relations("r", "R"), ""},
        // The title is then the last line of the text.
        {"EndByteRightAfterTheTitle", "Seul\r\n\x1A" + names + "\r\n",
         Args({"--type", "Seul"}, RightSides), 1, "",
         "Erreur: type « Seul » introuvable dans Kelmar.cnf ; ce titre est la dernière ligne du "
         "fichier : son paragraphe n'a ni la ligne des noms, ni celle des compléments, ni celle "
         "des signes\n"},
        // Past the end every line is empty: the sign line too, so signed
        // angles are on with no sign set, and no angle can be typed.
        {"EndByteInsideTheNames",
         NamesType("Essai", "p,q,r,P,Q\x1AR"),
         {"--type", "Essai", "a=90", "b=90", "c=90"},
         0,
         Block({"90", "90", "90", "90", "90", "90"}),
         "Confirmation: P positif ? -> oui\n"},
        // One byte that is not UTF-8 makes the whole text Windows-1252, so
        // the UTF-8 "é" of c reads as two characters.
        {"Utf8MixedWithWindows1252", NamesType("Essai", "p,q,\xC3\xA9,P,Q,\xE9"),
         Args({"--type", "Essai"}, RightSides), 0, Relations("Ã©", "é"), ""},
        {"InvalidBytesPastTheEndByte", NamesType("Essai", "p,q,\xC3\xA9,P,Q,R") + "\x1A\xFF\xFE",
         Args({"--type", "Essai"}, RightSides), 0, Relations("é", "R"), ""},
        {"Windows1252DegreeSignAndUndefinedBytes", NamesType("Essai", "p,q,\xB0,P,Q,\x81\x80"),
         Args({"--type", "Essai"}, RightSides), 0, Relations("°", "\xC2\x81€"), ""},
        {"ByteOrderMark", "\xEF\xBB\xBF" + NamesType("Essai", "p,q,r,P,Q,R"),
         Args({"--type", "Essai"}, RightSides), 0, Relations("r", "R"), ""},
        // The title is compared once decoded, whatever the file's encoding.
        {"Windows1252TitleTypedInUtf8", NamesType("C\xF4t\xE9", names),
         Args({"--type", "Côté"}, RightSides), 0, Relations("r", "R"), ""},
        {"TitleTypedInWindows1252", NamesType("C\xF4t\xE9", names),
         Args({"--type", "C\xF4t\xE9"}, RightSides), 1, "", TypeNotFound("C\xF4t\xE9", "« Côté »")},
    });
}

// Line ends, UTF-8 sequences and "---" lines straddling the boundary between
// the reader's 64 KiB chunks read as if the file were one piece.
TEST(AdversarialTypeFile, ChunkBoundaries) {
    constexpr std::size_t Chunk = 64 * 1024;
    // A paragraph of exactly `size` bytes whose "---" line ends with `end`.
    const auto filler = [](std::size_t size, std::string_view end) {
        const std::size_t frame = std::string_view("F\r\n\r\n---").size() + end.size();
        return "F\r\n" + std::string(size - frame, 'x') + "\r\n---" + std::string(end);
    };
    const std::string wanted = NamesType("Essai", "p,q,\xC3\xA9,P,Q,R");
    struct TBoundaryCase {
        const char* Name;
        std::string Config;
        std::string Straddling; // the two bytes at Chunk − 1 and Chunk
    };
    const TBoundaryCase cases[] = {
        {"CrLfOfTheTitle", filler(Chunk - 6, "\r\n") + wanted, "\r\n"},
        {"CrLfOfTheParagraphEnd", filler(Chunk + 1, "\r\n") + wanted, "\r\n"},
        {"Utf8SequenceInTheNames", filler(Chunk - 12, "\r\n") + wanted, "\xC3\xA9"},
    };
    for (const TBoundaryCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(c.Config.substr(Chunk - 1, 2), c.Straddling);
        TScratchDir dir;
        dir.Write("Kelmar.cnf", c.Config);
        const TRunResult r = dir.Run(Args({"--type", "Essai"}, RightSides));
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Out, Relations("é", "R"));
        EXPECT_EQ(r.Err, "");
    }
}

TEST(AdversarialTypeFile, MegabyteLines) {
    const std::string megabyte(1 << 20, 'T');
    const std::string longName = Repeat("n", 1 << 20);
    // The title selected is 100,000 characters, within one argument's limit.
    const std::string longTitle(100'000, 'L');
    struct TLongCase {
        const char* Name;
        std::string Config;
        std::string Title;
        std::string Out;
    };
    const TLongCase cases[] = {
        {"TitleLineBeforeTheType",
         NamesType(megabyte, "x,y,z,X,Y,Z") + "---\r\n" + NamesType("Essai", "p,q,r,P,Q,R"),
         "Essai", Relations("r", "R")},
        {"NamesLine", NamesType("Essai", "p,q," + longName + ",P,Q,R"), "Essai",
         Relations(longName, "R")},
        {"InformationLine", NamesType("Essai", "p,q,r,P,Q,R") + megabyte + "\r\n", "Essai",
         Relations("r", "R")},
        {"LongTitleSelected",
         NamesType(longTitle + "x", "x,y,z,X,Y,Z") + "---\r\n" +
             NamesType(longTitle, "p,q,r,P,Q,R"),
         longTitle, Relations("r", "R")},
    };
    for (const TLongCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScratchDir dir;
        dir.Write("Kelmar.cnf", c.Config);
        const TRunResult r = dir.Run(Args({"--type", c.Title}, RightSides));
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Out, c.Out);
        EXPECT_EQ(r.Err, "");
    }
}

// 50 MB of short paragraphs with the type wanted at the end, read within
// 32 MB of address space: the reader streams, where one that held the file
// would run out of memory. (The peak resident set that wait4 reports cannot
// tell: it counts the spawning test process's own peak, recorded at exec.)
TEST(AdversarialTypeFile, FiftyMegabytes) {
    TScratchDir dir;
    {
        const std::string paragraph = "Type\r\np,q,r,P,Q,R\r\n..O\r\nRSR\r\nInformation\r\n---\r\n";
        const std::string block = Repeat(paragraph, 64 * 1024 / paragraph.size());
        std::ofstream file(dir.Path() / "Kelmar.cnf", std::ios::binary);
        for (std::size_t written = 0; written < 50u << 20; written += block.size())
            file << block;
        file << NamesType("Essai", "x,y,z,X,Y,Z");
        ASSERT_TRUE(file.good());
    }
    TRunOptions options;
#ifndef KELMAR_UNDER_ASAN // whose shadow memory needs terabytes of address space
    if (std::filesystem::exists("/usr/bin/prlimit"))
        options.Launcher = {"/usr/bin/prlimit", "--as=" + std::to_string(32u << 20), "--"};
#endif
    const TRunResult r = dir.Run(Args({"--type", "Essai"}, RightSides), options);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, Relations("z", "Z"));
    EXPECT_EQ(r.Err, "");
}

// Regression: memory exhaustion reached the user as "std::bad_alloc".
// A sparse file of 256 MB is one line of NULs; within 64 MB of address space
// the line cannot be held.
TEST(AdversarialTypeFile, LineTooLongForMemory) {
#ifdef KELMAR_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer cannot run within an address space limit";
#endif
    if (!std::filesystem::exists("/usr/bin/prlimit")) GTEST_SKIP() << "no prlimit";
    struct TCase {
        const char* Name;
        const char* File; // 256 MiB of NUL bytes, one line without its end
        std::vector<std::string> Args;
        std::string Err;
    };
    const TCase cases[] = {
        {"type file", "Kelmar.cnf", {"--type", "Essai", "a=40"}, "Kelmar: Mémoire insuffisante.\n"},
        // Regression: the table's header was read outside the catch (bad_alloc, abort).
        {"table header",
         "table.txt",
         {"--table", "table.txt"},
         "kelmar-solve : Mémoire insuffisante.\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScratchDir dir;
        { std::ofstream(dir.Path() / c.File, std::ios::binary) << ""; }
        std::filesystem::resize_file(dir.Path() / c.File, 256u << 20);
        TRunOptions options;
        options.Launcher = {"/usr/bin/prlimit", "--as=" + std::to_string(64u << 20), "--"};
        const TRunResult r = dir.Run(c.Args, options);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err, c.Err);
    }
}

// Regression: with a sign line shorter than three characters, the angles
// whose sign is unset were computed and then written as '0' (the value times
// that 0). They are written as their magnitudes, as with signs off.
TEST(AdversarialTypeFile, UnsetSignsWriteMagnitudes) {
    const std::string config = "Court\r\np,q,r,P,Q,R\r\n\r\nR\r\nInformation\r\n";
    struct TSignCase {
        const char* Name;
        std::vector<std::string> Args;
        std::array<const char*, SideCount> Signs; // of A, B, C in the output
    };
    const TSignCase cases[] = {
        {"OrientationYes", {"a=60", "b=60", "c=30"}, {"", "", ""}},
        {"OrientationNo", {"--answer", "no", "a=60", "b=60", "c=30"}, {"-", "", ""}},
    };
    TScratchDir dir;
    const TRunResult builtIn = dir.Run({"a=60", "b=60", "c=30"});
    ASSERT_EQ(builtIn.Status, 0);
    std::map<char, std::string> expected = Fields(builtIn.Out);
    dir.Write("Kelmar.cnf", config);
    for (const TSignCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRunResult r = dir.Run(Args({"--type", "Court"}, c.Args));
        EXPECT_EQ(r.Status, 0);
        std::map<char, std::string> f = Fields(r.Out);
        EXPECT_EQ(f['A'], c.Signs[0] + expected['A']);
        EXPECT_EQ(f['B'], c.Signs[1] + expected['B']);
        EXPECT_EQ(f['C'], c.Signs[2] + expected['C']);
    }
    // A given angle sets the orientation; the two sought angles have no sign.
    const TRunResult r = dir.Run({"--type", "Court", "a=60", "b=50", "A=-70"});
    const TRunResult plain = dir.Run({"a=60", "b=50", "A=70"});
    EXPECT_EQ(r.Status, 0);
    std::map<char, std::string> f = Fields(r.Out), g = Fields(plain.Out);
    EXPECT_EQ(f['A'], "-70");
    EXPECT_EQ(f['B'], g['B']);
    EXPECT_EQ(f['C'], g['C']);
    EXPECT_NE(f['B'], "0");
}

// --- Faults and questions ---------------------------------------------------

const std::string SignedType = "Signé\r\np,q,r,P,Q,R\r\n\r\nRSR\r\nInformation\r\n";

// The run stops at the first fault, exit 2; the fields are shown as the
// window shows them then: the faulty field keeps its text, the elements
// after it were never typed.
TEST(AdversarialRun, FaultsAfterOtherEvents) {
    const std::string overflow = "Kelmar: Débordement en virgule flottante.\n";
    const std::string invalid = "Kelmar: Opération en virgule flottante incorrecte.\n";
    RunCases({
        {"EntryFaultAfterGivenElements",
         {},
         {"a=40", "b=50", "A=1E400", "B=30"},
         2,
         Block({"40", "50", "", "1E400", "", ""}),
         overflow},
        // 1.79E308 + 1E308 / 60 is beyond the largest double.
        {"RunningSumOverflows",
         {},
         {"a=40", "b=1.79E308°1E308", "A=30"},
         2,
         Block({"40", "1.79E308°1E308", "", "", "", ""}),
         overflow},
        {"InfinityMinusInfinity",
         {},
         {"a=40", "b=1E5120°-1E5120", "A=30"},
         2,
         Block({"40", "1E5120°-1E5120", "", "", "", ""}),
         invalid},
        // a given again is a usage error, before anything is entered.
        {"RetypeIntoAFault",
         {},
         {"a=40", "b=50", "A=30", "a=1E400°0"},
         64,
         "",
         "kelmar-solve : l'élément a est donné deux fois (« a=40 », « a=1E400°0 »)" + Usage},
        {"SignConflictThenEntryFault",
         SignedType,
         {"--type", "Signé", "A=-40", "B=-30", "C=1E400"},
         2,
         Block({"", "", "", "-40", "", "1E400"}),
         "Erreur: Incohérence de signe\n" + overflow},
        // a is unreadable: cleared, unticked by the compute command, and
        // A, B, C then have no triangle (their polar sides make 360°).
        {"ClearedEntryThenNoTriangle",
         {},
         {"a=x", "A=60", "B=50", "C=70"},
         1,
         Block({"", "", "", "60", "50", "70"}),
         Unreadable("a", "x") + "Erreur: Pas de solution\n"},
        {"NoTriangleWithBoth",
         {},
         {"--both", "--dms", "A=60", "B=50", "C=70"},
         1,
         Block({"", "", "", "60", "50", "70"}),
         "Erreur: Pas de solution\n"},
    });
}

// A run asks at most one question: the orientation is asked for three sides
// only, and three sides have one solution. Answers left over are unused; a
// question with none left is answered yes.
TEST(AdversarialRun, AnswerLists) {
    const std::string ambiguousNo =
        Block({"40", "50", "11.9302072086094", "30", "143.424837811881", "9.25331363243827"});
    RunCases({
        {"LongerThanNeeded",
         {},
         {"--answer", "no", "--answer", "yes", "--answer=yes", "a=40", "b=50", "A=30"},
         0,
         ambiguousNo,
         AskedAmbiguous + "non\n"},
        {"NoQuestionAsked",
         {},
         Args({"--answer", "no", "--answer", "no"}, RightSides),
         0,
         Block({"90", "90", "= C", "90", "90", "= c"}),
         ""},
        {"OrientationTakesTheFirst",
         SignedType,
         {"--type", "Signé", "--answer", "no", "--answer", "yes", "a=60", "b=60", "c=30"},
         0,
         Block({"60", "60", "30", "-81.1005711201888", "81.1005711201888", "-34.7781086680967"}),
         "Confirmation: P positif ? -> non\n"},
        {"ShorterThanNeeded",
         SignedType,
         {"--type", "Signé", "a=60", "b=60", "c=30"},
         0,
         Block({"60", "60", "30", "81.1005711201888", "-81.1005711201888", "34.7781086680967"}),
         "Confirmation: P positif ? -> oui\n"},
        {"AnswersWithoutAType", {}, {"--answer", "no"}, 1, Block({"", "", "", "", "", ""}), TooFew},
    });
}

// Regression: --help wrote into a full disk and exited 0.
TEST(AdversarialRun, LostOutputIsAFault) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"a=40", "b=50", "A=30"}}) {
        SCOPED_TRACE(args.front());
        TScratchDir dir;
        TRunOptions options;
        options.StdoutFile = "/dev/full";
        const TRunResult r = dir.Run(args, options);
        EXPECT_EQ(r.Status, 2);
        EXPECT_NE(r.Err.find("kelmar-solve : erreur d'écriture sur la sortie standard\n"),
                  std::string::npos);
    }
}

} // namespace
} // namespace kelmar
