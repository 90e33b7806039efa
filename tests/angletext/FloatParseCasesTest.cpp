// Every line of the reference corpus of decimal texts and their correctly
// rounded doubles, read as written, with a "+", with a "-" and after blanks.
#include "angletext/AngleText.h"

#include "solver/ArithmeticFault.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace kelmar {
namespace {

// Positive infinity as a bit pattern: all eleven exponent bits set, fraction zero.
constexpr std::uint64_t InfBits = 0x7FF0000000000000;
constexpr std::uint64_t SignBit = 0x8000000000000000;

// Column layout of a line: "F16 F32 F64 STRING".
constexpr std::size_t F64Column = 14;
// Counting from 0, F16 takes columns 0 to 3, F32 5 to 12 and F64 14 to 29, one space apart, so the
// text starts at 31.
constexpr std::size_t F64Width = 16;
constexpr std::size_t TextColumn = 31;

// An unset variable and a file that cannot be opened both give an empty string, which the test's
// first assertion turns into a failure. Binary mode keeps the bytes as they are.
std::string ReadCorpus() {
    const char* dir = std::getenv("KELMAR_TEST_DATA");
    if (dir == nullptr) return {};
    std::ifstream in(std::string(dir) + "/float-parse-cases.txt", std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Whether the exponent after E is 5120 or more, read here without the reader.
bool HasHugeExponent(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos) return false;
    std::string_view exponent = text.substr(e + 1);
    // A negative exponent, however long, leads towards zero and never to infinity.
    if (!exponent.empty() && exponent[0] == '-') return false;
    if (!exponent.empty() && exponent[0] == '+') exponent.remove_prefix(1);
    // Leading zeros go first so that the length tells the size: "05120" becomes "5120". One digit
    // is kept for an exponent of zero.
    while (exponent.size() > 1 && exponent[0] == '0')
        exponent.remove_prefix(1);
    // Between two texts of four digits, the order of characters is the order of numbers.
    return exponent.size() > 4 || (exponent.size() == 4 && exponent >= "5120");
}

// True when no digit from 1 to 9 stands before the E, as in "0.00e9999"; without an E the whole
// text is searched.
bool HasZeroMantissa(std::string_view text) {
    return text.substr(0, text.find_first_of("eE")).find_first_of("123456789") ==
           std::string_view::npos;
}

enum class TOutcome { Bits, Fault, Refused };

struct TResult {
    TOutcome Outcome;
    std::uint64_t Bits;
};

// Turns the three ways a reading can end into a value to compare. A fault other than overflow is
// rethrown and fails the test.
TResult Read(const std::string& text) {
    double number = 0;
    try {
        if (!ReadNumber(text, number)) return {TOutcome::Refused, 0};
    } catch (const ArithmeticFault& e) {
        if (e.Kind() == FaultKind::Overflow) return {TOutcome::Fault, 0};
        throw;
    }
    return {TOutcome::Bits, std::bit_cast<std::uint64_t>(number)};
}

TEST(FloatParseCases, EveryLineReadsAsItsCorrectlyRoundedDouble) {
    const std::string corpus = ReadCorpus();
    ASSERT_FALSE(corpus.empty()) << "float-parse-cases.txt not found in $KELMAR_TEST_DATA";

    int lines = 0, passed = 0, failures = 0;
    int infinite = 0, overflows = 0, zeroWithHugeExponent = 0;
    std::string_view rest = corpus;
    while (!rest.empty()) {
        const std::size_t eol = rest.find('\n');
        const std::string_view line = rest.substr(0, eol);
        // A last line without a newline takes all that remains; npos + 1 would wrap to 0 and the
        // loop would not end.
        rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
        ++lines;
        ASSERT_GT(line.size(), TextColumn) << "line " << lines;

        std::uint64_t bits = 0;
        const char* f64 = line.data() + F64Column;
        // Requiring the end pointer at the full width refuses a field with fewer than 16
        // hexadecimal digits.
        ASSERT_EQ(std::from_chars(f64, f64 + F64Width, bits, 16).ptr, f64 + F64Width)
            << "line " << lines;
        const std::string text(line.substr(TextColumn));

        // Beyond the double range is the overflow fault, except that a written
        // exponent of 5120 or more makes the number infinite without one.
        TOutcome outcome = TOutcome::Bits;
        if (bits == InfBits) {
            if (HasHugeExponent(text))
                ++infinite;
            else {
                outcome = TOutcome::Fault;
                ++overflows;
            }
        }
        if (HasZeroMantissa(text) && HasHugeExponent(text)) ++zeroWithHugeExponent;

        // Flipping the sign bit also turns +0 into −0, which the comparison of bits tells apart.
        const struct {
            std::string Text;
            std::uint64_t Bits;
        } variants[] = {
            {text, bits},
            {"+" + text, bits},
            {"-" + text, bits ^ SignBit},
            {"   " + text, bits},
        };
        bool all = true;
        for (const auto& v : variants) {
            const TResult got = Read(v.Text);
            // Bits count only when a number is expected; after a fault there are none to compare.
            if (got.Outcome == outcome && (outcome != TOutcome::Bits || got.Bits == v.Bits))
                continue;
            all = false;
            // Every failure is counted but only the first ten are printed, so a broken reader does
            // not flood the log.
            if (++failures <= 10)
                ADD_FAILURE() << "line " << lines << ": '" << v.Text.substr(0, 60) << "' gave "
                              << (got.Outcome == TOutcome::Fault     ? "the overflow fault"
                                  : got.Outcome == TOutcome::Refused ? "a refusal"
                                                                     : "other bits")
                              << ", expected " << std::hex << v.Bits << std::dec;
        }
        if (all) ++passed;
    }

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(lines, 198964);
    EXPECT_EQ(passed, lines);
    // The corpus exercises each special rule.
    EXPECT_EQ(infinite, 151);
    // These counts also catch a corpus that was cut short or replaced.
    EXPECT_EQ(overflows, 332);
    EXPECT_EQ(zeroWithHugeExponent, 6);
    RecordProperty("LinesPassed", passed);
    std::cout << "[          ] " << passed << " of " << lines << " lines pass\n";
}

} // namespace
} // namespace kelmar
