#include "problem/EntryRefusal.h"

#include "angletext/AngleText.h"

namespace kelmar {

namespace {

constexpr std::size_t QuotedLength = 40;

} // namespace

TRefusalKind RefusalKind(std::string_view refused) {
    double value = 0;
    try {
        return ParseAngle(refused, DegreeSign, value) ? TRefusalKind::OutOfRange
                                                      : TRefusalKind::Unreadable;
    } catch (...) {
        return TRefusalKind::OutOfRange;
    }
}

std::string QuotedEntry(std::string_view text) {
    if (text.size() <= QuotedLength) return "« " + std::string(text) + " »";
    std::size_t cut = QuotedLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return "« " + std::string(text.substr(0, cut)) + "… »";
}

std::string_view RefusalReason(TRefusalKind kind) {
    if (kind == TRefusalKind::Unreadable)
        return "illisible : le séparateur décimal est le point, le format dd°mm°ss";
    return "hors limites : après complément et signe, la valeur doit être strictement comprise "
           "entre 0 et 180";
}

std::string RefusalText(std::string_view refused) {
    return QuotedEntry(refused) + " refusé, " + std::string(RefusalReason(RefusalKind(refused))) +
           ".";
}

} // namespace kelmar
