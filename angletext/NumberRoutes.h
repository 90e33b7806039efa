// The routes of ReadNumber (internal), each on its own so that the tests can
// hold every quick route against the general one.
//
// ReadNumber tries them in this order; a quick route that cannot tell (a form
// it does not read, too many digits, a quotient too near a halfway point)
// returns false and leaves the number alone, and the next one reads the text:
//   1. ReadShortFraction (PlainDecimal.cpp): [+|-][digits].digits with the
//      point among the first eight bytes after the sign, at least eight
//      bytes there and at most 19 digits: whole words of eight digits, no
//      loop over single ones.
//   2. ReadPlainDecimal (PlainDecimal.cpp): [+|-]digits[.digits], either
//      side of the point possibly empty, at most 19 digits, in one pass.
//   Both make the digits one 64-bit integer, then one correctly rounded
//   operation: the integer converted when there is no fraction, below 2^53
//   an exact double over an exact power of ten, above it a product with a
//   64-bit reciprocal of 5^q (declining near a halfway point).
//   3. ReadGeneral (ReadNumber.cpp): the whole grammar. The text is checked,
//      brought to a canonical form (significant digits and the decimal
//      exponent of the first), its exponents' far ends settled, then a short
//      mantissa with a small exponent is one exact multiplication or division
//      (TGeneralShortcut::ExactPowers), and anything else goes to
//      std::from_chars, which rounds correctly and never looks at the locale.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelmar::numberroutes {

// Powers of ten that are exact doubles (5^22 < 2^53).
inline constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr std::int64_t MaxExactPower = 22;

bool ReadShortFraction(std::string_view text, double& number);
bool ReadPlainDecimal(std::string_view text, double& number);

// Whether the general route takes its one-operation shortcut for a short
// mantissa and a small exponent, or hands every number to from_chars.
enum class TGeneralShortcut { ExactPowers, None };

// ReadNumber's contract (angletext/AngleText.h) for the whole grammar.
bool ReadGeneral(std::string_view text, double& number,
                 TGeneralShortcut shortcut = TGeneralShortcut::ExactPowers);

} // namespace kelmar::numberroutes
