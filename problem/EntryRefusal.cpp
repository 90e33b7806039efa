/*
 * Turns the outcome of a refused entry into one line of French: the typed text is shortened and
 * quoted, then joined to a reason chosen by kind. Other kinds would leave the reason blank.
 */
#include "problem/EntryRefusal.h"

namespace kelmar {

std::string QuotedEntry(std::string_view text, std::size_t shown) {
    std::size_t cut = text.size();
    if (cut > shown) {
        cut = shown;
        // A byte 10xxxxxx continues a character, so the cut backs up to its lead byte: with 'é' at
        // bytes 39 and 40, 40 becomes 39.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string quoted = "« ";
    for (const char c : text.substr(0, cut)) {
        // Where char is signed, the bytes of 'é' would be negative and pass for control
        // characters; a tab gives \x09.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            quoted += "\\x";
            quoted += Hex[b >> 4];
            quoted += Hex[b & 0xF];
        } else {
            quoted += c;
        }
    }
    if (cut < text.size()) quoted += "…";
    return quoted + " »";
}

std::string_view RefusalReason(TEntryKind kind) {
    switch (kind) {
    case TEntryKind::Unreadable:
        return "illisible : le séparateur décimal est le point, le format dd°mm°ss";
    case TEntryKind::OutOfRange:
    case TEntryKind::SignConflict:
        return "hors limites : après complément et signe, la valeur doit être strictement "
               "comprise entre 0 et 180";
    default:
        return {};
    }
}

std::string RefusalText(const TEntryOutcome& refused) {
    return QuotedEntry(refused.Text) + " refusé, " + std::string(RefusalReason(refused.Kind)) + ".";
}

std::string NamedRefusalText(std::string_view name, const TEntryOutcome& refused) {
    return std::string(name) + ' ' + QuotedEntry(refused.Text) + ' ' +
           std::string(RefusalReason(refused.Kind));
}

} // namespace kelmar
