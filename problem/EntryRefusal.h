// Why the entry rule refused a text (cleared its field), worded once for
// every front end to tell the user beside the rule's silent clearing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelmar {

enum class TRefusalKind {
    Unreadable, // not an angle in the entry format
    OutOfRange, // after complement and sign, not strictly between 0 and 180
};

// A text that reads as an angle was refused for its range, any other for
// its form. Never throws: a number too large to hold never reaches a
// refusal (the entry rule faults first), and counts as out of range.
TRefusalKind RefusalKind(std::string_view refused);

// "« 40,5 »": the text between French quotes, a text of more than shown
// bytes by its beginning and "…" (cut on a UTF-8 character boundary), so the
// line stays readable beside a field. Control characters are written \xHH:
// a message stays one line (a line break in it would read as a further
// message) and shows what was typed (a tab or an escape is otherwise
// invisible).
inline constexpr std::size_t QuotedLength = 40;
std::string QuotedEntry(std::string_view text, std::size_t shown = QuotedLength);

// "illisible : le séparateur décimal est le point, le format dd°mm°ss" and
// "hors limites : après complément et signe, la valeur doit être strictement
// comprise entre 0 et 180".
std::string_view RefusalReason(TRefusalKind kind);

// The window's note: "« 40,5 » refusé, illisible : … dd°mm°ss."
std::string RefusalText(std::string_view refused);

} // namespace kelmar
