// kelmar-solve as a script sees it: exit status, the six field lines on
// stdout, one line per message box on stderr.
#include "tests/cli/RunSolve.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace kelmar {
namespace {

// Two resolution types: p q r P Q R with c shown as its complement and
// signs R S R; and the same names, no complements, the same signs.
const std::string TestConfig = "Essai\n"
                               "p,q,r,P,Q,R\n"
                               "..O\n"
                               "RSR\n"
                               "Information\n"
                               "---\n"
                               "Signé\n"
                               "p,q,r,P,Q,R\n"
                               "\n"
                               "RSR\n"
                               "Information\n";

// The six values are a, b, c, A, B, C in that order. Both blocks answer a=40, b=50, A=30, the case
// where two sides and the angle opposite one of them fit two triangles. The two B values add up to
// 180 (36.575 + 143.425), and c and C change with them.
const std::string AmbiguousYes =
    Block({"40", "50", "79.8791673380673", "30", "36.5751621881194", "130.025536617336"});
// The smaller c goes with the answer no, because the question asks whether c is above the
// threshold: 11.93 is below 45.9, 79.88 is above.
const std::string AmbiguousNo =
    Block({"40", "50", "11.9302072086094", "30", "143.424837811881", "9.25331363243827"});
// The threshold is the middle of the two values of c: (79.879 + 11.930) / 2 = 45.905, shown as
// 45.9. The text stops before the answer, so each case appends the "oui" or "non" that was taken.
const std::string AskedAmbiguous = "Confirmation: Deux solutions : c > 45.9 ? -> ";

// Each case gives its name, the configuration text or nullopt for none, the arguments, then the
// expected status, stdout and stderr. Statuses separate the outcomes: 0 solved, 1 a problem
// without an answer, 2 a fault, 64 a wrong command line. With 1 or 2 the fields entered so far are
// still printed here, while 64 leaves stdout empty. With a=b=A=90, B must be 90 but c and C are
// free as long as they are equal, hence the two relations in place of numbers.
TEST(KelmarSolve, ComputeCommandOutcomes) {
    RunCases({
        {"DefaultAnswerIsYes",
         std::nullopt,
         {"a=40", "b=50", "A=30"},
         0,
         AmbiguousYes,
         AskedAmbiguous + "oui\n"},
        {"AnswerNo",
         std::nullopt,
         {"--answer", "no", "a=40", "b=50", "A=30"},
         0,
         AmbiguousNo,
         AskedAmbiguous + "non\n"},
        // By its letter or by its name, an element is given once.
        {"ElementGivenTwice",
         std::nullopt,
         {"a=30", "b=50", "A=30", "a=40"},
         64,
         "",
         "kelmar-solve : l'élément a est donné deux fois (« a=30 », « a=40 »)" + SingleUsage},
        // Nothing typed is nothing refused: no "Refus" line.
        {"EmptyTextIsNoRefusal",
         std::nullopt,
         {"a=", "b=50", "A=30"},
         1,
         Block({"", "50", "", "30", "", ""}),
         "Erreur: Il faut 3 paramètres\n"},
        {"UnreadableEntryIsUntickedAndIgnored",
         std::nullopt,
         {"a=40", "b=50", "A=30", "B=1,5"},
         0,
         AmbiguousYes,
         Unreadable("B", "1,5") + AskedAmbiguous + "oui\n"},
        {"UndeterminedAsRelations",
         std::nullopt,
         {"a=90", "b=90", "A=90"},
         0,
         Block({"90", "90", "= C", "90", "90", "= c"}),
         ""},
        {"TooFew",
         std::nullopt,
         {"a=40", "b=50"},
         1,
         Block({"40", "50", "", "", "", ""}),
         "Erreur: Il faut 3 paramètres\n"},
        {"TooMany",
         std::nullopt,
         {"a=40", "b=50", "A=30", "B=20"},
         1,
         Block({"40", "50", "", "30", "20", ""}),
         "Erreur: Seulement 3 paramètres\n"},
        {"NoSolution",
         std::nullopt,
         {"a=10", "b=20", "c=40"},
         1,
         Block({"10", "20", "40", "", "", ""}),
         "Erreur: Pas de solution\n"},
        // Polar sides of exactly 360°: no triangle (this used to fault).
        {"AnglesOfNoTriangle",
         std::nullopt,
         {"A=60", "B=50", "C=70"},
         1,
         Block({"", "", "", "60", "50", "70"}),
         "Erreur: Pas de solution\n"},
        // The run ends at the fault: b is never entered.
        {"EntryFault",
         std::nullopt,
         {"a=1E400", "b=50"},
         2,
         Block({"1E400", "", "", "", "", ""}),
         "Kelmar: Débordement en virgule flottante.\n"},
    });
}

// With Essai, c is typed and shown as 90 − c, so c=30 in the orientation case means a side of 60.
// The triangle then has three sides of 60 and three angles of acos(1/3) = 70.5287793655093°. The
// signs R S R give B the opposite sign to A and C, and the answer no to "P positif ?" flips all
// three, giving −, +, −. In the relations, c = C becomes 90 − R in the field of c, and 90 − r in
// the field of C.
TEST(KelmarSolve, ResolutionTypes) {
    RunCases({
        // Names on the relations, c shown as 90 − c, B signed −1.
        {"TypeFromFile",
         TestConfig,
         {"--type", "Essai", "a=90", "b=90", "A=90"},
         0,
         Block({"90", "90", "= 90 - R", "90", "-90", "= 90 - r"}),
         ""},
        {"OrientationQuestion",
         TestConfig,
         {"--type=Essai", "--answer", "no", "a=60", "b=60", "c=30"},
         0,
         Block({"60", "60", "30", "-70.5287793655093", "70.5287793655093", "-70.5287793655093"}),
         "Confirmation: P positif ? -> non\n"},
        // Stops before the elements: a=1E400 would be a fault.
        {"TypeNotFound",
         TestConfig,
         {"--type", "Absent", "a=1E400"},
         1,
         "",
         TypeNotFound("Absent", "« Essai », « Signé »")},
        {"ConfigurationFileMissing",
         std::nullopt,
         {"--type", "Essai", "a=40"},
         2,
         "",
         "Kelmar: Fichier introuvable.\n" + NoConfigAnywhere},
        {"TitleIsExact",
         TestConfig,
         {"--type", "essai"},
         1,
         "",
         TypeNotFound("essai", "« Essai », « Signé »")},
        // Regression: a named file that does not exist went unnoticed
        // without --type.
        {"NamedFileMissingWithoutType",
         TestConfig,
         {"--config", "absent.cnf", "a=40", "b=50", "c=60"},
         2,
         "",
         "Kelmar: Fichier introuvable.\n"},
    });
}

// A sign conflict is reported like a refused entry: the message goes to stderr, the field is
// emptied and entry goes on with the next element.
TEST(KelmarSolve, SignConflictInEntryDoesNotEndTheRun) {
    TScratchDir dir;
    dir.Write("Kelmar.cnf", TestConfig);
    // A = −40 fixes the orientation; B = −30 contradicts it and is cleared.
    const TRunResult r = dir.Run({"--type", "Signé", "A=-40", "B=-30", "b=60", "c=70"});
    // Dropping B leaves A, b and c, exactly the three elements a solution needs, so the status is
    // 0 despite the message.
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "Erreur: Incohérence de signe\n");
    std::map<char, std::string> f = Fields(r.Out);
    EXPECT_EQ(f['A'], "-40");
    EXPECT_GT(Number(f['B']), 0); // written in the orientation of A: −(−1) × B
    // C has the same sign letter as A in R S R, so a negative A makes it negative too.
    EXPECT_LT(Number(f['C']), 0);
}

// --both replaces the question about two solutions by printing both, with an empty line between
// the blocks; a problem with one solution prints one block and no separator. It does not settle
// the orientation of a signed type: that question is still asked, and the default answer yes makes
// P positive.
TEST(KelmarSolve, BothSolutions) {
    RunCases({
        {"TwoBlocksWithoutTheQuestion",
         std::nullopt,
         {"--both", "a=40", "b=50", "A=30"},
         0,
         AmbiguousYes + "\n" + AmbiguousNo,
         ""},
        {"OneSolutionOneBlock",
         std::nullopt,
         {"--both", "a=90", "b=90", "C=60"},
         0,
         Block({"90", "90", "60", "90", "90", "60"}),
         ""},
        {"OrientationStillAsked",
         TestConfig,
         {"--both", "--type", "Essai", "a=60", "b=60", "c=30"},
         0,
         Block({"60", "60", "30", "70.5287793655093", "-70.5287793655093", "70.5287793655093"}),
         "Confirmation: P positif ? -> oui\n"},
    });
}

// --both prints the solution the answer oui takes, then the other, for every
// mask: through the polar triangle the solver's first solution was usually
// the other one.
TEST(KelmarSolve, BothInTheOrderOfTheAnswers) {
    TScratchDir dir;
    // Each problem has two solutions, reached from different given elements: two sides and an
    // angle opposite one of them, then twice two angles and a side opposite one of them, with
    // other letters.
    const std::vector<std::vector<std::string>> problems = {
        {"a=40", "b=50", "A=30"},
        {"a=30", "A=40", "B=50"},
        {"b=33.257355267951425", "B=21.935479043056865", "C=42.936312800393864"},
    };
    for (const std::vector<std::string>& p : problems) {
        SCOPED_TRACE(p[0] + " " + p[1] + " " + p[2]);
        // Takes the options by value and puts the three elements in front of them, so the three
        // runs differ in their options alone.
        const auto with = [&p](std::vector<std::string> options) {
            options.insert(options.begin(), p.begin(), p.end());
            return options;
        };
        const TRunResult both = dir.Run(with({"--both"}));
        const TRunResult yes = dir.Run(with({"--answer", "oui"}));
        const TRunResult no = dir.Run(with({"--answer", "non"}));
        // Without this check the next one could pass on the same solution printed twice, as when
        // both answers lead to one triangle.
        EXPECT_NE(yes.Out, no.Out);
        EXPECT_EQ(both.Out, yes.Out + "\n" + no.Out);
    }
}

// Computed values are converted to degrees, minutes and seconds, while typed ones keep their text.
// In the carry case, 10.9999999999° is 10° 59' 59.99999964", which rounds to 60 seconds at six
// decimals and so must become 11°0°0. Trailing zeros are dropped when no precision is given. A
// minus sign has to survive when the degrees are zero: −0.5 is written -0°30°0.
TEST(KelmarSolve, DegreesMinutesSeconds) {
    RunCases({
        // c = C computed; the seconds round up to 60 and carry into the degrees.
        {"Carry",
         std::nullopt,
         {"--dms", "a=90", "b=90", "C=10.9999999999"},
         0,
         Block({"90", "90", "11°0°0", "90°0°0", "90°0°0", "10.9999999999"}),
         ""},
        {"Ambiguous",
         std::nullopt,
         {"--dms", "a=40", "b=50", "A=30"},
         0,
         Block({"40", "50", "79°52°45.002417", "30", "36°34°30.583877", "130°1°31.931822"}),
         AskedAmbiguous + "oui\n"},
        // C = c = 0.5, written −0.5 in the orientation of A, the sign on the zero degrees.
        {"NegativeBelowOneDegree",
         TestConfig,
         {"--dms", "--type", "Signé", "A=-90", "B=90", "c=0.5"},
         0,
         Block({"90°0°0", "90°0°0", "0.5", "-90", "90", "-0°30°0"}),
         ""},
        {"RelationsStayRelations",
         std::nullopt,
         {"--dms", "a=90", "b=90", "A=90"},
         0,
         Block({"90", "90", "= C", "90", "90°0°0", "= c"}),
         ""},
    });
}

// A wrong command line ends with 64, a message naming the faulty argument and the usage text, and
// nothing on stdout, even when a readable element such as a=40 stands before the error.
TEST(KelmarSolve, UsageErrors) {
    const std::string& usage = SingleUsage;
    RunCases({
        {"UnknownOption",
         std::nullopt,
         {"a=40", "--frob"},
         64,
         "",
         "kelmar-solve : option inconnue « --frob »" + usage},
        {"NotAnElement",
         std::nullopt,
         {"d=40"},
         64,
         "",
         "kelmar-solve : « d » n'est pas un élément (a b c A B C)" + usage},
        {"TwoLetters",
         std::nullopt,
         {"ab=40"},
         64,
         "",
         "kelmar-solve : « ab » n'est pas un élément (a b c A B C)" + usage},
        {"MissingEquals",
         std::nullopt,
         {"a"},
         64,
         "",
         "kelmar-solve : « = » manquant dans « a »" + usage},
        {"BadAnswer",
         std::nullopt,
         {"--answer", "peut-être", "a=40"},
         64,
         "",
         "kelmar-solve : réponse « peut-être » : yes ou no attendu" + usage},
        {"TypeWithoutTitle",
         std::nullopt,
         {"a=40", "--type"},
         64,
         "",
         "kelmar-solve : titre manquant après --type" + usage},
        {"LineBreakInText",
         std::nullopt,
         {"a=40\n50"},
         64,
         "",
         "kelmar-solve : saut de ligne dans la valeur de a" + usage},
    });
}

// --dms=N fixes the number of decimals and keeps the zeros: 0.51° is 30.6', thus 30' 36.00". With
// Essai, letters and type names can be mixed in one command, and r=30 again means a side of 60. An
// out-of-range number is refused by name and its field emptied; in that case two elements remain,
// so the error about three parameters follows and the status is 1.
TEST(KelmarSolve, ScriptingOptions) {
    const std::string& usage = SingleUsage;
    RunCases({
        {"ListTypes", TestConfig, {"--list-types"}, 0, "Essai\nSigné\n", ""},
        {"ListTypesWithoutAFile",
         std::nullopt,
         {"--list-types"},
         2,
         "",
         "Kelmar: Fichier introuvable.\n" + NoConfigAnywhere},
        // The element names of the type, and oui for yes.
        {"ElementNames",
         TestConfig,
         {"--type=Essai", "--answer", "non", "p=60", "q=60", "r=30"},
         0,
         Block({"60", "60", "30", "-70.5287793655093", "70.5287793655093", "-70.5287793655093"}),
         "Confirmation: P positif ? -> non\n"},
        {"LettersBeforeNames",
         TestConfig,
         {"--type=Essai", "--answer", "oui", "a=60", "q=60", "r=30"},
         0,
         Block({"60", "60", "30", "70.5287793655093", "-70.5287793655093", "70.5287793655093"}),
         "Confirmation: P positif ? -> oui\n"},
        {"NotAnElementOfTheType",
         TestConfig,
         {"--type", "Essai", "x=40"},
         64,
         "",
         "kelmar-solve : « x » n'est pas un élément (a b c A B C, ou p q r P Q R)" + usage},
        {"SecondsToTwoDecimals",
         std::nullopt,
         {"--dms=2", "a=90", "b=90", "C=10.51"},
         0,
         Block({"90", "90", "10°30°36.00", "90°0°0.00", "90°0°0.00", "10.51"}),
         ""},
        {"Typographic",
         std::nullopt,
         {"--typo", "a=90", "b=90", "C=10.51"},
         0,
         Block({"90", "90", "10°30′36″", "90°0′0″", "90°0′0″", "10.51"}),
         ""},
        {"BadPrecision",
         std::nullopt,
         {"--dms=7", "a=40"},
         64,
         "",
         "kelmar-solve : --dms=N : N entier de 0 à 6 attendu dans « --dms=7 »" + usage},
        {"OutOfRangeNamed",
         std::nullopt,
         {"a=180", "b=50", "A=30"},
         1,
         Block({"", "50", "", "30", "", ""}),
         OutOfRange("a", "180") + "Erreur: Il faut 3 paramètres\n"},
    });
}

TEST(KelmarSolve, ConfigFileElsewhere) {
    TScratchDir dir;
    // The file does not have the default name Kelmar.cnf, so its types can be reached here through
    // --config.
    dir.Write("types.cnf", TestConfig);
    const TRunResult r =
        dir.Run({"--config", "types.cnf", "--type", "Essai", "a=90", "b=90", "A=90"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, Block({"90", "90", "= 90 - R", "90", "-90", "= 90 - r"}));
    // Same file through the other spelling, --config=FILE, and with the option after the command
    // it applies to: the order does not matter.
    EXPECT_EQ(dir.Run({"--list-types", "--config=types.cnf"}).Out, "Essai\nSigné\n");
}

// Installed, kelmar-solve started from a folder without Kelmar.cnf found no
// types at all; it looks where the window looks.
TEST(KelmarSolve, ConfigFileInTheUserFolder) {
    TScratchDir dir;
    std::filesystem::create_directories(dir.Path() / "config" / "kelmar");
    dir.Write("config/kelmar/Kelmar.cnf", TestConfig);
    // This changes the environment of the whole test process, not of this test alone, so it must
    // be undone at the end.
    setenv("XDG_CONFIG_HOME", (dir.Path() / "config").c_str(), 1);
    EXPECT_EQ(dir.Run({"--list-types"}).Out, "Essai\nSigné\n");
    // One in the current directory comes first.
    dir.Write("Kelmar.cnf", "Local\n---\n");
    // The local file replaces the one in the user folder; the two lists are not merged, or Essai
    // and Signé would appear as well.
    EXPECT_EQ(dir.Run({"--list-types"}).Out, "Local\n");
    // Points the variable at a folder that does not exist, so that later tests in this process do
    // not find the types written here. The checks above are EXPECT, which do not leave the
    // function on failure, so this line is still reached; an ASSERT could skip it.
    setenv("XDG_CONFIG_HOME", "/nonexistent/kelmar-tests", 1);
}

// --version wins over the elements around it: a=40 alone would be too few elements and end with
// status 1.
TEST(KelmarSolve, Version) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, std::vector<std::string>{"a=40", "--version"}}) {
        TScratchDir dir;
        const TRunResult r = dir.Run(args);
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Out, "kelmar-solve " KELMAR_VERSION "\n");
        EXPECT_EQ(r.Err, "");
    }
}

// The man page is the help text with roff's escapes: the same words.
TEST(KelmarSolve, ManPageSaysWhatHelpSays) {
    std::ifstream in(KELMAR_MAN_PAGE, std::ios::binary);
    ASSERT_TRUE(in) << KELMAR_MAN_PAGE;
    std::string line, text;
    // True between .nf and .fi, where roff keeps lines as they are. Text outside such blocks is
    // not compared, and several blocks are joined in order.
    bool body = false;
    while (std::getline(in, line)) {
        if (line == ".nf") {
            body = true;
        } else if (line == ".fi") {
            body = false;
        } else if (body) {
            // In roff \& prints nothing; at the start of a line it keeps a leading dot or quote
            // from being read as a request.
            if (line.starts_with("\\&")) line.erase(0, 2);
            std::string plain;
            // Undoes two escapes, \- to a hyphen and \e to a backslash, so \-\-both reads --both.
            // The ++i steps over the second character, which would otherwise be copied too. Any
            // other escape is copied unchanged and makes the comparison below fail.
            for (std::size_t i = 0; i < line.size(); ++i)
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '-' || line[i + 1] == 'e'))
                    plain += line[++i] == '-' ? '-' : '\\';
                else
                    plain += line[i];
            // getline drops the line break, so it is put back to match the help output byte for
            // byte.
            text += plain + "\n";
        }
    }
    TScratchDir dir;
    EXPECT_EQ(text, dir.Run({"--help"}).Out);
}

// --help wins even after an unknown option, which by itself would end with 64 and a message on
// stderr.
TEST(KelmarSolve, Help) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"--frob", "--help"}}) {
        TScratchDir dir;
        const TRunResult r = dir.Run(args);
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Err, "");
        // Searching backwards from position 0 can match at the very start alone, so this tests a
        // prefix.
        EXPECT_EQ(r.Out.rfind("Usage : kelmar-solve [--type TITRE]", 0), 0u);
        for (const char* part : {"--answer oui|non", "--both", "--dms", "Code de sortie", "64"})
            EXPECT_NE(r.Out.find(part), std::string::npos) << part;
    }
}

} // namespace
} // namespace kelmar
