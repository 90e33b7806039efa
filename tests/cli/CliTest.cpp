// kelmar-solve as a script sees it: exit status, the six field lines on
// stdout, one line per message box on stderr.
#include "tests/cli/RunSolve.h"

#include <gtest/gtest.h>

#include <array>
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

std::string Block(const std::array<std::string, 6>& fields) {
    const char* letters[] = {"a", "b", "c", "A", "B", "C"};
    std::string out;
    for (int k = 0; k < 6; ++k)
        out += std::string(letters[k]) + "\t" + fields[k] + "\n";
    return out;
}

const std::string AmbiguousYes =
    Block({"40", "50", "79.8791673380673", "30", "36.5751621881194", "130.025536617336"});
const std::string AmbiguousNo =
    Block({"40", "50", "11.9302072086094", "30", "143.424837811881", "9.25331363243827"});
const std::string AskedAmbiguous = "Confirmation: Deux solutions : c > 45.9 ? -> ";

struct TCase {
    const char* Name;
    std::vector<std::string> Args;
    bool WithConfig;
    int Status;
    std::string Out;
    std::string Err;
};

void RunCases(const std::vector<TCase>& cases) {
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScratchDir dir;
        if (c.WithConfig) dir.Write("Kelmar.cnf", TestConfig);
        const TRunResult r = dir.Run(c.Args);
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_EQ(r.Out, c.Out);
        EXPECT_EQ(r.Err, c.Err);
    }
}

TEST(KelmarSolve, ComputeCommandOutcomes) {
    RunCases({
        {"DefaultAnswerIsYes",
         {"a=40", "b=50", "A=30"},
         false,
         0,
         AmbiguousYes,
         AskedAmbiguous + "oui\n"},
        {"AnswerNo",
         {"--answer", "no", "a=40", "b=50", "A=30"},
         false,
         0,
         AmbiguousNo,
         AskedAmbiguous + "non\n"},
        {"RetypedElement",
         {"a=30", "b=50", "A=30", "a=40"},
         false,
         0,
         AmbiguousYes,
         AskedAmbiguous + "oui\n"},
        {"UnreadableEntryIsUntickedAndIgnored",
         {"a=40", "b=50", "A=30", "B=1,5"},
         false,
         0,
         AmbiguousYes,
         AskedAmbiguous + "oui\n"},
        {"UndeterminedAsRelations",
         {"a=90", "b=90", "A=90"},
         false,
         0,
         Block({"90", "90", "= C", "90", "90", "= c"}),
         ""},
        {"TooFew",
         {"a=40", "b=50"},
         false,
         1,
         Block({"40", "50", "", "", "", ""}),
         "Erreur: Il faut 3 paramètres\n"},
        {"TooMany",
         {"a=40", "b=50", "A=30", "B=20"},
         false,
         1,
         Block({"40", "50", "", "30", "20", ""}),
         "Erreur: Seulement 3 paramètres\n"},
        {"NoSolution",
         {"a=10", "b=20", "c=40"},
         false,
         1,
         Block({"10", "20", "40", "", "", ""}),
         "Erreur: Pas de solution\n"},
        {"ScriptFault",
         {"A=60", "B=50", "C=70"},
         false,
         2,
         Block({"", "", "", "60", "50", "70"}),
         "Kelmar: Opération en virgule flottante incorrecte.\n"},
        // The run ends at the fault: b is never entered.
        {"EntryFault",
         {"a=1E400", "b=50"},
         false,
         2,
         Block({"1E400", "", "", "", "", ""}),
         "Kelmar: Débordement en virgule flottante.\n"},
    });
}

TEST(KelmarSolve, ResolutionTypes) {
    RunCases({
        // Names on the relations, c shown as 90 − c, B signed −1.
        {"TypeFromFile",
         {"--type", "Essai", "a=90", "b=90", "A=90"},
         true,
         0,
         Block({"90", "90", "= 90 - R", "90", "-90", "= 90 - r"}),
         ""},
        {"OrientationQuestion",
         {"--type=Essai", "--answer", "no", "a=60", "b=60", "c=30"},
         true,
         0,
         Block({"60", "60", "30", "-70.5287793655093", "70.5287793655093", "-70.5287793655093"}),
         "Confirmation: P positif ? -> non\n"},
        // Stops before the elements: a=1E400 would be a fault.
        {"TypeNotFound",
         {"--type", "Absent", "a=1E400"},
         true,
         1,
         "",
         "Erreur: Ce paragraphe ne se trouve plus / dans le fichier de configuration. / Relancer "
         "Kelmar.\n"},
        {"ConfigurationFileMissing",
         {"--type", "Essai", "a=40"},
         false,
         2,
         "",
         "Kelmar: Fichier introuvable.\n"},
        {"TitleIsExact",
         {"--type", "essai"},
         true,
         1,
         "",
         "Erreur: Ce paragraphe ne se trouve plus / dans le fichier de configuration. / Relancer "
         "Kelmar.\n"},
    });
}

TEST(KelmarSolve, SignConflictInEntryDoesNotEndTheRun) {
    TScratchDir dir;
    dir.Write("Kelmar.cnf", TestConfig);
    // A = −40 fixes the orientation; B = −30 contradicts it and is cleared.
    const TRunResult r = dir.Run({"--type", "Signé", "A=-40", "B=-30", "b=60", "c=70"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "Erreur: Incohérence de signe\n");
    std::map<char, std::string> f = Fields(r.Out);
    EXPECT_EQ(f['A'], "-40");
    EXPECT_GT(Number(f['B']), 0); // written in the orientation of A: −(−1) × B
    EXPECT_LT(Number(f['C']), 0);
}

TEST(KelmarSolve, BothSolutions) {
    RunCases({
        {"TwoBlocksWithoutTheQuestion",
         {"--both", "a=40", "b=50", "A=30"},
         false,
         0,
         AmbiguousYes + "\n" + AmbiguousNo,
         ""},
        {"OneSolutionOneBlock",
         {"--both", "a=90", "b=90", "C=60"},
         false,
         0,
         Block({"90", "90", "60", "90", "90", "60"}),
         ""},
        {"OrientationStillAsked",
         {"--both", "--type", "Essai", "a=60", "b=60", "c=30"},
         true,
         0,
         Block({"60", "60", "30", "70.5287793655093", "-70.5287793655093", "70.5287793655093"}),
         "Confirmation: P positif ? -> oui\n"},
    });
}

TEST(KelmarSolve, DegreesMinutesSeconds) {
    RunCases({
        // c = C computed; the seconds round up to 60 and carry into the degrees.
        {"Carry",
         {"--dms", "a=90", "b=90", "C=10.9999999999"},
         false,
         0,
         Block({"90", "90", "11°0°0", "90°0°0", "90°0°0", "10.9999999999"}),
         ""},
        {"Ambiguous",
         {"--dms", "a=40", "b=50", "A=30"},
         false,
         0,
         Block({"40", "50", "79°52°45.002417", "30", "36°34°30.583877", "130°1°31.931822"}),
         AskedAmbiguous + "oui\n"},
        // C = c = 0.5, written −0.5 in the orientation of A: '-0' alone would read as +0.
        {"NegativeBelowOneDegree",
         {"--dms", "--type", "Signé", "A=-90", "B=90", "c=0.5"},
         true,
         0,
         Block({"90°0°0", "90°0°0", "0.5", "-90", "90", "-0°-30°0"}),
         ""},
        {"RelationsStayRelations",
         {"--dms", "a=90", "b=90", "A=90"},
         false,
         0,
         Block({"90", "90", "= C", "90", "90°0°0", "= c"}),
         ""},
    });
}

TEST(KelmarSolve, UsageErrors) {
    const std::string usage = ". Usage : kelmar-solve [--type TITRE] [--answer yes|no]... [--both] "
                              "[--dms] ÉLÉMENT=TEXTE... (--help pour l'aide)\n";
    RunCases({
        {"UnknownOption",
         {"a=40", "--frob"},
         false,
         64,
         "",
         "kelmar-solve : option inconnue « --frob »" + usage},
        {"NotAnElement",
         {"d=40"},
         false,
         64,
         "",
         "kelmar-solve : « d » n'est pas un élément (a b c A B C)" + usage},
        {"TwoLetters",
         {"ab=40"},
         false,
         64,
         "",
         "kelmar-solve : « ab » n'est pas un élément (a b c A B C)" + usage},
        {"MissingEquals", {"a"}, false, 64, "", "kelmar-solve : « = » manquant dans « a »" + usage},
        {"BadAnswer",
         {"--answer", "oui", "a=40"},
         false,
         64,
         "",
         "kelmar-solve : réponse « oui » : yes ou no attendu" + usage},
        {"TypeWithoutTitle",
         {"a=40", "--type"},
         false,
         64,
         "",
         "kelmar-solve : titre manquant après --type" + usage},
        {"LineBreakInText",
         {"a=40\n50"},
         false,
         64,
         "",
         "kelmar-solve : saut de ligne dans la valeur de a" + usage},
    });
}

TEST(KelmarSolve, Help) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"--frob", "--help"}}) {
        TScratchDir dir;
        const TRunResult r = dir.Run(args);
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Err, "");
        EXPECT_EQ(r.Out.rfind("Usage : kelmar-solve [--type TITRE]", 0), 0u);
        for (const char* part : {"--answer yes|no", "--both", "--dms", "Code de sortie", "64"})
            EXPECT_NE(r.Out.find(part), std::string::npos) << part;
    }
}

} // namespace
} // namespace kelmar
