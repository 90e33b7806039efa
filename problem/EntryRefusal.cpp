#include "problem/EntryRefusal.h"

#include "angletext/AngleText.h"

namespace kelmar {

namespace {

// A refused text is quoted whole up to this many characters, else its
// beginning: the line must stay readable beside a field.
constexpr std::size_t QuotedLength = 40;

std::string Quoted(std::string_view text) {
    if (text.size() <= QuotedLength) return "« " + std::string(text) + " »";
    std::size_t cut = QuotedLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // never inside a UTF-8 sequence
    return "« " + std::string(text.substr(0, cut)) + "… »";
}

} // namespace

std::string RefusalText(std::string_view refused) {
    double value = 0;
    bool readable = false;
    try {
        readable = ParseAngle(refused, DegreeSign, value);
    } catch (...) {
        // An overflowing number never reaches a refusal: the rule faults first.
        readable = true;
    }
    if (readable)
        return Quoted(refused) + " refusé : hors limites. Après complément et signe, la valeur "
                                 "doit être strictement comprise entre 0 et 180.";
    return Quoted(refused) + " refusé : illisible. Le séparateur décimal est le point et le "
                             "format est dd°mm°ss.";
}

} // namespace kelmar
