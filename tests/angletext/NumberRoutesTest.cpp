// Each quick route of the number reader against the general one with no
// shortcut (the grammar, the canonical text, from_chars): a route either
// gives the general route's double, bit for bit, or declines.
#include "angletext/NumberRoutes.h"

#include "tests/angletext/RandomDigits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

namespace kelmar::numberroutes {
namespace {

struct TRoute {
    const char* Name;
    bool (*Read)(std::string_view, double&);
};

bool ShortcutOfTheGeneralRoute(std::string_view text, double& number) {
    return ReadGeneral(text, number, TGeneralShortcut::ExactPowers);
}

const TRoute Routes[] = {{"ReadShortFraction", &ReadShortFraction},
                         {"ReadPlainDecimal", &ReadPlainDecimal},
                         {"ReadGeneral with its shortcut", &ShortcutOfTheGeneralRoute}};

double General(std::string_view text) {
    double number = 0;
    EXPECT_TRUE(ReadGeneral(text, number, TGeneralShortcut::None)) << text;
    return number;
}

// Which quick route reads which text: the forms each is for, and those it
// leaves to the next.
TEST(NumberRoutes, EachQuickRouteReadsItsFormsAsTheGeneralRouteDoes) {
    struct TCase {
        const char* Text;
        bool Short, Plain; // whether ReadShortFraction, ReadPlainDecimal read it
    };
    const TCase cases[] = {
        {"45.5", false, true},                   // under eight bytes
        {"51.7706190812223", true, true},        // the point among the first eight
        {"-123.45678", true, true},              // a sign, then ten bytes
        {"0.99999999999999999", true, true},     // 18 digits
        {"123456789.5", false, true},            // the point past the eighth byte
        {"12345678", false, true},               // no point
        {"1234567890123456789", false, true},    // 19 digits
        {"12345678.901234567890", false, false}, // 20 digits
        {"12345678901234567890", false, false},
        {"4503599627370496.5", false, false}, // a halfway point: too near to tell
        {"1.5e3", false, false},              // an exponent
        {" 45.5", false, false},              // a blank
        {"1234.5678e0", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const double general = General(c.Text);
        for (const auto& [read, expected] :
             {std::pair{&ReadShortFraction, c.Short}, std::pair{&ReadPlainDecimal, c.Plain}}) {
            double number = 123;
            EXPECT_EQ(read(c.Text, number), expected);
            if (expected)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(number),
                          std::bit_cast<std::uint64_t>(general));
            else
                EXPECT_EQ(number, 123); // left alone for the next route
        }
    }
}

// Random plain decimals of 1 to 22 digits, signed or not, with runs of 0 and
// 9 that bring them to the ends of the 64-bit integer and to halfway points,
// and some with an exponent: each route that reads one gives the general
// route's double, and each reads a good share of them.
TEST(NumberRoutes, RandomDecimalsReadByAnyRouteAsByTheGeneralRoute) {
    std::mt19937_64 random(20270102);
    int read[std::size(Routes)] = {};
    constexpr int Count = 400'000;
    for (int k = 0; k < Count; ++k) {
        std::string digits = RandomDigits(random, 22);
        if (random() % 8 == 0) digits.back() = '5';
        const auto point = static_cast<std::size_t>(random() % (digits.size() + 1));
        std::string text = random() % 2 ? "-" : random() % 4 ? "" : "+";
        text += random() % 8 == 0 ? digits : digits.substr(0, point) + "." + digits.substr(point);
        if (text.back() == '.' && text.size() == 1) continue;
        if (random() % 8 == 0) text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        const double general = General(text);
        for (std::size_t r = 0; r < std::size(Routes); ++r) {
            double number = 0;
            if (!Routes[r].Read(text, number)) continue;
            ++read[r];
            ASSERT_EQ(std::bit_cast<std::uint64_t>(number), std::bit_cast<std::uint64_t>(general))
                << Routes[r].Name << " on " << text;
        }
    }
    for (std::size_t r = 0; r < std::size(Routes); ++r)
        EXPECT_GT(read[r], Count / 10) << Routes[r].Name;
}

} // namespace
} // namespace kelmar::numberroutes
