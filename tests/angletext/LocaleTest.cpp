// Reading and writing numbers must not depend on the process locale. Every
// test of this binary runs under the locale the environment names (the suite
// is also run with LC_ALL=fr_FR.UTF-8, whose decimal point is a comma), and
// one test switches to the French locale itself.
#include "angletext/AngleText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace kelmar {
namespace {

class EnvironmentLocale : public ::testing::Environment {
public:
    void SetUp() override { std::setlocale(LC_ALL, ""); }
};

[[maybe_unused]] const auto* const Registered =
    ::testing::AddGlobalTestEnvironment(new EnvironmentLocale);

TEST(Locale, TheFrenchLocaleAskedByTheEnvironmentIsInEffect) {
    const char* asked = std::getenv("LC_ALL");
    if (asked == nullptr || std::string(asked).rfind("fr_FR", 0) != 0)
        GTEST_SKIP() << "LC_ALL does not name a French locale";
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

TEST(Locale, ADecimalCommaLocaleChangesNeitherReadingNorWriting) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr)
        GTEST_SKIP() << "the fr_FR.UTF-8 locale is not installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    double number = 0;
    EXPECT_TRUE(ReadNumber("45.5", number));
    EXPECT_EQ(number, 45.5);
    EXPECT_FALSE(ReadNumber("45,5", number));
    EXPECT_TRUE(ReadNumber("1.25e-7", number));
    EXPECT_EQ(number, 1.25e-7);
    double value = 0;
    EXPECT_TRUE(ParseAngle("10°30.6", DegreeSign, value));
    EXPECT_EQ(value, 10.51);
    EXPECT_EQ(FormatNumber(45.5), "45.5");
    EXPECT_EQ(FormatNumber(-1.25e-7), "-1.25E-7");
    EXPECT_EQ(ScaleRound(0.375, 100), 0.38);

    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
} // namespace kelmar
