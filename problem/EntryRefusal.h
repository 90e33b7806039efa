// Why the entry rule refused a text (cleared its field), worded once for
// every front end to tell the user beside the rule's silent clearing; the
// refusal itself is the rule's own account (problem/EntryOutcome.h).
#pragma once

#include "problem/EntryOutcome.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kelmar {

// "« 40,5 »": the text between French quotes, a text of more than shown
// bytes by its beginning and "…" (cut on a UTF-8 character boundary), so the
// line stays readable beside a field. Control characters are written \xHH:
// a message stays one line (a line break in it would read as a further
// message) and shows what was typed (a tab or an escape is otherwise
// invisible).
inline constexpr std::size_t QuotedLength = 40;
std::string QuotedEntry(std::string_view text, std::size_t shown = QuotedLength);

// For a refused kind (IsRefused): "illisible : le séparateur décimal est le
// point, le format dd°mm°ss" for Unreadable, and "hors limites : après
// complément et signe, la valeur doit être strictement comprise entre 0 et
// 180" for OutOfRange and for SignConflict (after the sign box, the value is
// negative). Empty for any other kind.
std::string_view RefusalReason(TEntryKind kind);
// The same for refused's text: an unreadable infinity or NaN ('inf',
// '-Infinity', 'nan', '∞', leading blanks and a sign allowed) is named for
// what it is: "illisible : l'infini n'est pas un angle", "illisible : NaN
// n'est pas un nombre".
std::string_view RefusalReason(const TEntryOutcome& refused);

// The window's note: "« 40,5 » refusé, illisible : … dd°mm°ss." (with the
// reason of the text, as RefusalReason(refused)).
std::string RefusalText(const TEntryOutcome& refused);

// kelmar-solve's: "a « 40,5 » illisible : … dd°mm°ss", the element as name
// names it.
std::string NamedRefusalText(std::string_view name, const TEntryOutcome& refused);

} // namespace kelmar
