// kelmar-solve --table --csv: the RFC 4180 reader and writer on their own
// (the RFC's cases, and the malformed ones), then whole tables through
// kelmar-solve; and the header's checks that catch a table read the wrong
// way or a misspelt column.
#include "tests/cli/RunSolve.h"

#include "cli/CloseNames.h"
#include "cli/CsvRecords.h"
#include "problem/Problem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmar {
namespace {

// Splits one record and returns its fields as strings. A malformed record returns an empty list,
// with the reason in *error when the caller passed a pointer.
std::vector<std::string> CsvFields(std::string_view record, std::string* error = nullptr) {
    std::vector<std::string_view> cells;
    std::string storage, why;
    if (!SplitCsvRecord(record, cells, storage, why)) {
        if (error) *error = why;
        return {};
    }
    // The cells are views, so they are copied into strings here, while the record and the local
    // storage still exist.
    return {cells.begin(), cells.end()};
}

using TFields = std::vector<std::string>;

// Records are passed without their final line feed. A carriage return at the very end belongs to
// the line ending and is dropped, while one inside quotes is part of the field and stays.
TEST(CsvRecords, TheRfcCases) {
    struct TCase {
        const char* Name;
        std::string Record;
        TFields Fields;
    };
    const TCase cases[] = {
        {"plain fields", "aaa,bbb,ccc", {"aaa", "bbb", "ccc"}},
        {"CR before the line feed dropped", "aaa,bbb\r", {"aaa", "bbb"}},
        {"quoted fields", "\"aaa\",\"bbb\",\"ccc\"", {"aaa", "bbb", "ccc"}},
        {"line break inside quotes", "\"aaa\",\"b\r\nbb\",\"ccc\"", {"aaa", "b\r\nbb", "ccc"}},
        {"quote doubled inside quotes", "\"aaa\",\"b\"\"bb\",\"ccc\"", {"aaa", "b\"bb", "ccc"}},
        {"comma inside quotes", "\"40,5\",x", {"40,5", "x"}},
        {"empty fields", ",,", {"", "", ""}},
        {"empty quoted field", "\"\",a", {"", "a"}},
        {"spaces kept", " a , b ", {" a ", " b "}},
        {"one field", "x", {"x"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CsvFields(c.Record), c.Fields);
    }
}

// Fields are counted from 1 in the messages: in a,"b the unclosed quote is reported in field 2.
TEST(CsvRecords, MalformedRecordsSayWhy) {
    struct TCase {
        std::string Record;
        std::string Error;
    };
    const TCase cases[] = {
        {"a,b\"c", "guillemet dans un champ sans guillemets dans le champ 2"},
        {"\"ab\"c,d", "texte après le guillemet fermant dans le champ 1"},
        {"a,\"b", "guillemet non fermé dans le champ 2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Record);
        std::string error;
        // One bad field rejects the whole record, so the sound field a before the fault is not
        // returned either.
        EXPECT_EQ(CsvFields(c.Record, &error), TFields{});
        EXPECT_EQ(error, c.Error);
    }
}

TEST(CsvRecords, RecordEndsOutsideQuotes) {
    EXPECT_EQ(CsvRecordEnd("a,b\nc\n"), 3u);
    EXPECT_EQ(CsvRecordEnd("\"a\nb\",c\nd\n"), 7u);
    EXPECT_EQ(CsvRecordEnd("\"a\nb"), std::string_view::npos);
    // A doubled quote does not close the field.
    EXPECT_EQ(CsvRecordEnd("\"a\"\"\nb\"\n"), 7u);
    EXPECT_EQ(CsvWholeRecords("a\n\"b\nc\"\n\"d\n"), 8u);
    EXPECT_EQ(CsvWholeRecords("\"a\n"), 0u);
    EXPECT_EQ(CsvWholeRecords("a\nb"), 2u);
    // Looked for in a text that grows, from where the last look ended.
    std::string text = "\"a\n";
    TCsvScan scan;
    EXPECT_EQ(NextCsvRecordEnd(text, scan), std::string_view::npos);
    text += "b\",c\nd";
    EXPECT_EQ(NextCsvRecordEnd(text, scan), 7u);
    EXPECT_EQ(NextCsvRecordEnd(text, scan), std::string_view::npos);
    // A quote left open: in a block, at its end, the record ends with the
    // quote's line; in any text, once open past the cap.
    bool unclosed = false;
    EXPECT_EQ(CsvRecordEndInBlock("1,\"a\nb\n", unclosed), 4u);
    EXPECT_TRUE(unclosed);
    EXPECT_EQ(CsvRecordEndInBlock("1,\"a\"\"\nb\"\n", unclosed), 9u);
    EXPECT_FALSE(unclosed);
    std::string stray = "1\n2,\"a\nb\n";
    stray.resize(stray.size() + CsvRecordCap, '\n');
    TCsvScan far;
    EXPECT_EQ(NextCsvRecordEnd(stray, far), 1u);
    EXPECT_EQ(NextCsvRecordEnd(stray, far), 6u);
    EXPECT_EQ(NextCsvRecordEnd(stray, far), 8u);
}

TEST(CsvRecords, FieldsWrittenBackReadTheSame) {
    for (const std::string cell : {"plain", "40,5", "a \"b\"", "two\nlines", "cr\r", "", "°′″"}) {
        SCOPED_TRACE(cell);
        std::string record;
        AppendCsvField(record, cell);
        record += ',';
        // A second field shows that the first one ended where it should: a cell whose comma or
        // quote was badly written would swallow or split the x.
        AppendCsvField(record, "x");
        EXPECT_EQ(CsvFields(record), (TFields{cell, "x"}));
    }
    std::string plain;
    AppendCsvField(plain, "40.5");
    EXPECT_EQ(plain, "40.5"); // quoted only when it must be
}

TEST(CloseNames, CaseAccentsGreekAndOneCharacter) {
    TResolutionType t = BuiltInType();
    // The labels stand in the order a b c A B C. The plain letters remain valid names beside them,
    // which is why "à" is close to "a".
    t.Labels = {"Dist.", "φA", "φD", "g", "Ri", "Rf"};
    struct TCase {
        const char* Column;
        std::optional<std::string> Close;
    };
    // A one-character slip counts in a longer name, as in Dust. for Dist., but not in a two-letter
    // one: Rx is one character away from both Ri and Rf. Case, accents and a spelled-out Greek
    // letter are tolerated together, so PHIa reaches φA.
    const TCase cases[] = {
        {"phiD", "φD"},
        {"PHIa", "φA"},
        {"dist.", "Dist."},
        {"Dist", "Dist."},
        {"Dust.", "Dist."},
        {"G", "g"},
        {"à", "a"},
        {"RI", "Ri"},
        // Not close: other words, and one slip in a short name.
        {"id", std::nullopt},
        {"note", std::nullopt},
        {"Rx", std::nullopt},
        {"x", std::nullopt},
        {"", std::nullopt},
        // An element's own name is no near miss.
        {"φD", std::nullopt},
        {"a", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Column);
        EXPECT_EQ(CloseElementName(c.Column, t), c.Close);
    }
}

// Copied columns come first in the output, then the six elements and statut, whatever their order
// in the input. A failed record keeps its row: the short one still shows its id 5, while the
// malformed one has no usable fields and leaves all but statut empty.
TEST(KelmarSolveCsv, TableInAndOut) {
    TScratchDir dir;
    // Record 2 spans two lines inside quotes, and the empty line is skipped without counting as a
    // record, so the summary says 5 read. In record 3 the quoted "50" is the same number as a bare
    // 50.
    dir.Write("table.csv", "id,a,b,A,note\r\n"
                           "1,40,50,30,\"x, y\"\r\n"
                           "2,\"40,5\",50,30,\"deux\r\nlignes\"\r\n"
                           "\r\n"
                           "3,40,\"50\",30,\"a \"\"q\"\"\"\r\n"
                           "4,40,5\"0,30,z\r\n"
                           "5,40,50\r\n");
    const TRunResult r =
        dir.Run({"--table", "--csv", "--answer", "non", "--refusals", "table.csv"});
    EXPECT_EQ(r.Status, 1);
    // Records 1 and 3 hold the same triangle, and --answer non selects its solution with c =
    // 11.93.
    const std::string solved = "40,50,11.9302072086094,30,143.424837811881,9.25331363243827,ok\n";
    EXPECT_EQ(r.Out,
              "id,note,a,b,c,A,B,C,statut\n"
              "1,\"x, y\"," +
                  solved +
                  "2,\"deux\r\nlignes\",,50,,30,,,\"a « 40,5 » illisible : le séparateur décimal "
                  "est le point, le format dd°mm°ss\"\n"
                  "3,\"a \"\"q\"\"\"," +
                  solved +
                  ",,,,,,,,CSV incorrect : guillemet dans un champ sans guillemets dans le "
                  "champ 3\n"
                  "5,,,,,,,,3 champs au lieu de 5\n");
    // Line numbers count the line inside quotes, and the empty line.
    EXPECT_EQ(r.Err, "Refus: ligne 3, a « 40,5 » illisible : le séparateur décimal est le point, "
                     "le format dd°mm°ss\n"
                     "kelmar-solve : 5 lignes lues, 2 ok, 3 en échec : 1 illisible, 1 nombre de "
                     "champs incorrect, 1 CSV incorrect\n");
}

// Line numbers as the input counts them, and a quote that is never closed:
// refused with the line where it opened, the next line read as the next
// record, whatever the number of threads.
TEST(KelmarSolveCsv, LineNumbersAndUnclosedQuotes) {
    const std::string header = "id,a,b,c,A,B,C,statut\n";
    const std::string ok = ",40,50,79.8791673380673,30,36.5751621881194,130.025536617336,ok\n";
    const std::string x =
        "A « x » illisible : le séparateur décimal est le point, le format dd°mm°ss";
    const auto unclosed = [](int line) {
        return ",,,,,,,\"CSV incorrect : guillemet non fermé dans le champ 2, ouvert à la ligne " +
               std::to_string(line) + "\"\n";
    };
    std::string many;
    for (int i = 0; i < 100'000; ++i) // 1.1 MB: past the cap on one record
        many += "2,40,50,30\n";
    struct TCase {
        const char* Name;
        std::string Table;
        std::string Out;
        std::string Err;
    };
    const TCase cases[] = {
        // Regression: the header's line inside quotes was not counted.
        {"a line break in the header", "\"i\nd\",a,b,A\n1,40,50,x\n",
         "\"i\nd\",a,b,c,A,B,C,statut\n1,40,50,,,,,\"" + x + "\"\n",
         "Refus: ligne 3, " + x + "\nkelmar-solve : 1 ligne lue, 0 ok, 1 en échec : 1 illisible\n"},
        // Regression: one stray quote swallowed the rest of the table.
        {"a quote open to the end", "id,a,b,A\n1,40,50,30\n2,\"40,50,30\n3,40,50,30\n4,40,50,x",
         header + "1" + ok + unclosed(3) + "3" + ok + "4,40,50,,,,,\"" + x + "\"\n",
         "Refus: ligne 5, " + x +
             "\nkelmar-solve : 4 lignes lues, 2 ok, 2 en échec : 1 illisible, 1 CSV incorrect\n"},
        {"a quote open on its record's second line", "id,a,b,A\n1,\"4\n0\",50,\"x\n3,40,50,30\n",
         header +
             ",,,,,,,\"CSV incorrect : guillemet non fermé dans le champ 4, ouvert à la ligne "
             "3\"\n3" +
             ok,
         "kelmar-solve : 2 lignes lues, 1 ok, 1 en échec : 1 CSV incorrect\n"},
        {"a quote open past the cap", "id,a,b,A\n1,\"40\n" + many + "3,40,50,x\n",
         "", // checked below: too long to show
         "Refus: ligne 100003, " + x +
             "\nkelmar-solve : 100002 lignes lues, 100000 ok, 2 en échec : 1 illisible, 1 CSV "
             "incorrect\n"},
    };
    for (const TCase& c : cases)
        for (const char* jobs : {"1", "3"}) {
            SCOPED_TRACE(std::string(c.Name) + ", --jobs " + jobs);
            TScratchDir dir;
            dir.Write("table.csv", c.Table);
            const TRunResult r =
                dir.Run({"--table", "--csv", "--refusals", "--jobs", jobs, "table.csv"});
            EXPECT_EQ(r.Status, 1);
            if (!c.Out.empty())
                EXPECT_EQ(r.Out, c.Out);
            else
                EXPECT_EQ(r.Out.substr(0, header.size() + unclosed(2).size()),
                          header + unclosed(2));
            EXPECT_EQ(r.Err, c.Err);
        }
}

TEST(KelmarSolveCsv, HeaderChecks) {
    // Each table is a header with no rows, so Status and Err depend on the header checks alone.
    // Errors give 64 with the usage text, whereas a near miss is only a warning and leaves the
    // status at 0.
    struct TCase {
        const char* Name;
        std::vector<std::string> Options;
        std::string Header;
        int Status;
        std::string Err;
    };
    const TCase cases[] = {
        // Regression: a comma-separated table read as one column of names,
        // every row failing with no hint.
        {"commas without --csv",
         {},
         "id,a,b,A\n",
         64,
         "kelmar-solve : en-tête : aucune colonne d'élément (a b c A B C) ; les colonnes sont "
         "séparées par des tabulations ; pour un tableau séparé par des virgules, --csv" +
             TableUsage},
        {"semicolons without --csv",
         {},
         "id;a;b;A\n",
         64,
         "kelmar-solve : en-tête : aucune colonne d'élément (a b c A B C) ; les colonnes sont "
         "séparées par des tabulations ; pour un tableau séparé par des virgules, --csv" +
             TableUsage},
        {"tabs with --csv",
         {"--csv"},
         "id\ta\tb\tA\n",
         64,
         "kelmar-solve : en-tête : aucune colonne d'élément (a b c A B C) ; avec --csv les "
         "colonnes sont séparées par des virgules, sans --csv par des tabulations" +
             TableUsage},
        // Regression: the output's header had two columns of that name.
        {"a copied statut",
         {},
         "a\tb\tA\tstatut\n",
         64,
         "kelmar-solve : en-tête : la colonne recopiée « statut » porte le nom d'une colonne que "
         "la sortie ajoute ; renommez-la" +
             TableUsage},
        {"a copied solution with --both",
         {"--both"},
         "a\tb\tA\tsolution\n",
         64,
         "kelmar-solve : en-tête : la colonne recopiée « solution » porte le nom d'une colonne "
         "que la sortie ajoute ; renommez-la" +
             TableUsage},
        {"a copied solution without --both", {}, "a\tb\tA\tsolution\n", 0, ""},
        {"malformed CSV header",
         {"--csv"},
         "a,\"b\n",
         64,
         "kelmar-solve : en-tête : CSV incorrect, guillemet non fermé dans le champ 2" +
             TableUsage},
        // Regression: a misspelt element column was copied through silently.
        {"near misses",
         {"--config", "types.cnf", "--type", "Nav"},
         "id\tphiD\tDist\tg\tφA\n",
         0,
         "kelmar-solve : attention : la colonne « phiD » n'est pas un élément, elle est "
         "recopiée ; vouliez-vous dire « φD » ?\n"
         "kelmar-solve : attention : la colonne « Dist » n'est pas un élément, elle est "
         "recopiée ; vouliez-vous dire « Dist. » ?\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScratchDir dir;
        // Written for every case, but read only by the one that passes --config and --type.
        dir.Write("types.cnf", "Nav\nDist.,φA,φD,g,Ri,Rf\n.OO..O\nRRR\n");
        // The same .txt name serves tabs and commas, so the separator has to come from --csv and
        // not from the file's extension.
        dir.Write("table.txt", c.Header);
        std::vector<std::string> args = c.Options;
        args.insert(args.end(), {"--table", "table.txt"});
        const TRunResult r = dir.Run(args);
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_EQ(r.Err, c.Err);
    }
}

} // namespace
} // namespace kelmar
