// What the entry rule did with the text of a field: the one account the
// window's refusal note, kelmar-solve's "Refus:" lines and the table's
// statuses read (problem/EntryRefusal.h words it).
#pragma once

#include <string>
#include <string_view>

namespace kelmar {

// The error box of a sign conflict.
inline constexpr std::string_view SignConflictMessage = "Incohérence de signe";

enum class TEntryKind {
    NotTicked,    // the box is not ticked: the rule did nothing (the element is not given)
    Entered,      // the text passed: the element is given
    Empty,        // nothing typed: the element is not given, nothing to say
    Unreadable,   // not an angle in the entry format; the field was cleared
    OutOfRange,   // after complement and sign, not strictly between 0 and 180; cleared
    SignConflict, // "Incohérence de signe" was shown; then out of range and cleared
};

struct TEntryOutcome {
    int Element = -1; // element index 0..5
    TEntryKind Kind = TEntryKind::NotTicked;
    std::string Text; // the field's text as the rule read it (what the user typed)
};

// The field held a text that the rule cleared.
inline constexpr bool IsRefused(TEntryKind kind) noexcept {
    return kind == TEntryKind::Unreadable || kind == TEntryKind::OutOfRange ||
           kind == TEntryKind::SignConflict;
}

} // namespace kelmar
