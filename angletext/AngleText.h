// Reading angles as the user types them, and writing numbers as fields show
// them. Locale-free: the decimal point is always ".", whatever LC_NUMERIC
// says (std::from_chars / std::to_chars, never strtod or printf).
//
// Entry grammar, one component:
//   blanks*  [+|-]  digits* [. digits*]  [(E|e) [+|-] digits+]
// Only the space character counts as a blank, and nothing may follow the
// component. Accepted: '45', ' 45', '45.5', '.5', '5.', '1e1', '-0', '.' (0),
// 'E5' (0). Refused: '', '  ', '-', '- 5', '45 ', '1,5', '1.2.3', '1E', '1E+'.
//
// An angle is components separated by the degree sign (UTF-8 "°"):
// '10°30°36' is 10.51 (degrees, minutes, seconds, and further components keep
// dividing by 60). A negative component flips the sign of every later one
// ('-10°30' is −10.5, '-10°-30' is −9.5). A leading minus makes the whole
// angle negative also on a zero degree count ('-0°30' is −0.5, '-0°0°30' is
// −1/120), while '-0' alone reads as 0 and a later '-0' flips nothing
// ('10°-0°30' is 10 + 30/3600). A trailing "°" is ignored ('10°' is 10); an
// empty component ('10°°30', '°30', '°') is an error.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kelmar {

// The degree sign, U+00B0 in UTF-8: the component separator of every entry.
inline constexpr std::string_view DegreeSign = "\xC2\xB0";

// Reads one component. Returns false when the text does not fit the grammar.
// The number is the correctly rounded double of the decimal text. A written
// exponent of 5120 or more makes a non-zero number infinite, one of −5120 or
// less makes it 0, both without a fault; a zero mantissa reads as ±0 whatever
// its exponent. Otherwise a number beyond the double range throws
// ArithmeticFault(Overflow); one below it reads as ±0 (or a subnormal).
bool ReadNumber(std::string_view text, double& number);

// Reads an angle into value (degrees). value is set to 0 first and receives
// the running sum component by component, so after a failure it holds what
// had been summed so far and the caller discards it. Returns false on error.
// Throws ArithmeticFault(Overflow) when a component or the running sum is
// beyond the double range when stored, InvalidOperation when an infinite
// component meets one of the opposite sign (inf − inf).
bool ParseAngle(std::string_view text, std::string_view sep, double& value);

// The text of a number for a field or a question: 15 significant digits
// (rounded first to 18 digits, ties to even, then cut to 15 rounding a 16th
// digit of 5 or more up in magnitude), "." as decimal point, trailing zeros
// and a bare point removed. Fixed notation when x = 0.d1d2… × 10^e with
// −3 <= e <= 15, otherwise 'd.dddE-5' style: '90', '-90', '45.9',
// '0.0001', '1E-5', '1.23456789012346E17'. Zero of either sign is '0';
// infinities and NaN are 'INF', '-INF', 'NAN'.
std::string FormatNumber(double x);

// Room for every text FormatNumber and FormatDms write ('-1.23456789012346E-308',
// '-999999999°59′59.999999″').
using TNumberBuffer = std::array<char, 40>;

// FormatNumber's text written into buffer, without allocating: the view
// points into buffer, or at a constant text ('0', 'NAN'); FormatNumber
// returns it as a string.
std::string_view FormatNumberTo(double x, TNumberBuffer& buffer);

// x rounded to a multiple of 1/n: n·x in extended precision, rounded to the
// nearest integer (ties to even), divided by n. n = 0 returns x unchanged.
// ScaleRound(0.125, 100) is 0.12, ScaleRound(0.375, 100) is 0.38.
// Throws ArithmeticFault(InvalidOperation) when n·x is beyond a 64-bit integer.
double ScaleRound(double x, int n);

} // namespace kelmar
