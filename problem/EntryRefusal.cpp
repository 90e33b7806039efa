/*
 * Builds the refusal messages in two halves, a quoted excerpt of the typed text and a reason,
 * which the last two functions join. The reason is sought first in the text itself, for infinities
 * and NaN, then in the kind alone. Nothing here changes the outcome, and the text functions expect
 * a refused kind, since another gives an empty reason.
 */
#include "problem/EntryRefusal.h"

namespace kelmar {

std::string QuotedEntry(std::string_view text, std::size_t shown) {
    std::size_t cut = text.size();
    if (cut > shown) {
        cut = shown;
        // text[cut] is the first byte dropped, and it exists because cut < text.size(). If it
        // continues a character, cut backs up to that character's lead byte: with "é" at bytes 39
        // and 40, 40 becomes 39.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string quoted = "« ";
    for (const char c : text.substr(0, cut)) {
        // Where char is signed, UTF-8 bytes would be negative and pass the < 0x20 test; unsigned,
        // only real control characters are escaped, a tab as \x09.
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

namespace {

// Text, without its leading blanks and sign, in lower case ASCII.
std::string Bare(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // Only one sign goes, so "--inf" keeps a dash and gets the general reason.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    std::string bare(text);
    for (char& c : bare)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return bare;
}

} // namespace

std::string_view RefusalReason(const TEntryOutcome& refused) {
    if (refused.Kind == TEntryKind::Unreadable) {
        // What a number's printer writes for the values no angle takes
        // (printf's "inf", "nan", a spreadsheet's "∞"): named as what they
        // are, where the decimal separator would mislead.
        const std::string bare = Bare(refused.Text);
        if (bare == "inf" || bare == "infinity" || bare == "infini" || bare == "\u221E")
            return "illisible : l'infini n'est pas un angle";
        if (bare == "nan" || (bare.starts_with("nan(") && bare.ends_with(')')))
            return "illisible : NaN n'est pas un nombre";
    }
    return RefusalReason(refused.Kind);
}

std::string RefusalText(const TEntryOutcome& refused) {
    return QuotedEntry(refused.Text) + " refusé, " + std::string(RefusalReason(refused)) + ".";
}

std::string NamedRefusalText(std::string_view name, const TEntryOutcome& refused) {
    return std::string(name) + ' ' + QuotedEntry(refused.Text) + ' ' +
           std::string(RefusalReason(refused));
}

} // namespace kelmar
