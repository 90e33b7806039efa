// A header column that is no element but looks like an element's name, for
// kelmar-solve --table's warning: a misspelt column is otherwise copied
// through silently and its element is never given.
#pragma once

#include "restypes/ResolutionType.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelmar {

// The element name (a letter a b c A B C, or a name of the type) that
// column is close to: equal once case and accents are set aside and Greek
// letters spelt in Latin ('phiD' for 'φD', 'Delta' for 'δ', 'dist.' for
// 'Dist.'), or, for a name of three characters or more, one character
// inserted, removed or replaced ('Dist' for 'Dist.'). None when column is
// an element name itself or close to none.
std::optional<std::string> CloseElementName(std::string_view column, const TResolutionType& type);

} // namespace kelmar
