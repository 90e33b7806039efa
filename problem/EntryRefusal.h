// Why the entry rule refused a text (cleared its field): for a front end to
// tell the user, beside the rule's silent clearing.
#pragma once

#include <string>
#include <string_view>

namespace kelmar {

// One line naming the refused text and the reason: unreadable (the decimal
// separator is the point, the format dd°mm°ss) or out of range (after
// complement and sign, strictly between 0 and 180). A text that reads as an
// angle was refused for its range, any other for its form.
std::string RefusalText(std::string_view refused);

} // namespace kelmar
