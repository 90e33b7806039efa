// kelmar-hardcase-report: the generated hard problems through the solver,
// against the exact oracle, for working on the solver's numerics.
//
//   kelmar-hardcase-report [--category NAME|all] [--mask M|all] [--count N]
//                          [--seed S] [--first I] [--quiet]
//       N problems (default 100) of each chosen category and mask, numbers
//       I .. I + N − 1 of the sequence of seed S (default the property
//       test's); prints each failure, tab-separated (category, number, mask,
//       givens with %.17g, class, expected, got, what failed), then the
//       failures per category and mask, and one summary line per category.
//       --quiet leaves out the failures. Exit status 1 when any failed.
//   kelmar-hardcase-report a=27 c=72 B=1e-7
//       one typed problem: its check, whether it passes or not.
//
// Categories: needle thin tiny huge right supplementary ambiguous (HardCases.h).
#include "tests/solver/HardCaseCheck.h"
#include "tests/solver/HardCaseSeed.h"
#include "tests/solver/HardCases.h"

#include "solver/Scripts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace kelmar;
using namespace kelmar::test;

namespace {

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: kelmar-hardcase-report [--category NAME|all] [--mask M|all] "
                 "[--count N] [--seed S] [--first I] [--quiet]\n"
                 "       kelmar-hardcase-report ELEMENT=VALUE ELEMENT=VALUE ELEMENT=VALUE\n");
    std::exit(64);
}

int OneProblem(const std::vector<std::string>& entries) {
    TSix given{};
    int mask = 0;
    for (const std::string& e : entries) {
        const std::size_t k =
            e.size() > 2 && e[1] == '=' ? ElementLetters.find(e[0]) : std::string::npos;
        if (k == std::string::npos) Usage();
        char* end = nullptr;
        given[k] = std::strtod(e.c_str() + 2, &end);
        if (*end != '\0') Usage();
        mask |= 1 << k;
    }
    if (CaseScript(mask).empty()) Usage();
    const TCheck c = CheckProblem(mask, given);
    std::printf("%s\t%s\n", c.Pass ? "pass" : "FAIL", DescribeCheck(mask, given, c).c_str());
    return c.Pass ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> categories, masks;
    long count = 100, first = 0;
    std::uint64_t seed = HardCaseSeed;
    bool quiet = false;
    std::vector<std::string> entries;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage();
            return argv[++i];
        };
        if (arg == "--category") {
            const std::string v = value();
            for (int c = 0; c < HardCategoryCount; ++c)
                if (v == "all" || v == HardCategoryNames[c]) categories.push_back(c);
            if (categories.empty()) Usage();
        } else if (arg == "--mask") {
            const std::string v = value();
            if (v != "all") {
                masks.push_back(std::atoi(v.c_str()));
                if (CaseScript(masks.back()).empty()) Usage();
            }
        } else if (arg == "--count") {
            count = std::atol(value().c_str());
        } else if (arg == "--first") {
            first = std::atol(value().c_str());
        } else if (arg == "--seed") {
            seed = std::strtoull(value().c_str(), nullptr, 0);
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg.find('=') != std::string::npos) {
            entries.push_back(arg);
        } else {
            Usage();
        }
    }
    if (!entries.empty()) return OneProblem(entries);
    if (categories.empty())
        for (int c = 0; c < HardCategoryCount; ++c)
            categories.push_back(c);
    if (masks.empty()) masks.assign(ThreeElementMasks.begin(), ThreeElementMasks.end());

    std::map<std::pair<int, int>, TTally> cells;
    std::vector<TTally> perCategory(HardCategoryCount);
    for (int c : categories)
        for (int mask : masks)
            for (long n = first; n < first + count; ++n) {
                const THardProblem p = HardProblem(static_cast<THardCategory>(c), mask, seed,
                                                   static_cast<std::uint64_t>(n));
                const TCheck check = CheckProblem(mask, p.Elements);
                cells[{c, mask}].Add(check);
                perCategory[c].Add(check);
                if (!check.Pass && !quiet)
                    std::printf("%s\t%ld\t%s\n", HardCategoryNames[c].data(), n,
                                DescribeCheck(mask, p.Elements, check).c_str());
            }

    std::printf("\nfailures / problems, by category and mask\n%-13s", "");
    for (int mask : masks)
        std::printf("%6d", mask);
    std::printf("\n");
    for (int c : categories) {
        std::printf("%-13s", HardCategoryNames[c].data());
        for (int mask : masks)
            std::printf("%6d", cells[{c, mask}].Failures());
        std::printf("   / %ld each\n", count);
    }
    std::printf("\n");
    int failures = 0;
    for (int c : categories) {
        std::printf("%s\n", perCategory[c].Line(HardCategoryNames[c]).c_str());
        failures += perCategory[c].Failures();
    }
    return failures == 0 ? 0 : 1;
}
