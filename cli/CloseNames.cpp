/*
 * Finds the element name that a column title probably meant, for a title that is none of the names
 * exactly. Titles and names are decoded from UTF-8 and folded to a plain lower-case form, so that
 * an edit counts one character and not one byte. Equality of the folded forms is tried on every
 * name before a one-character slip is tried on any.
 */
#include "cli/CloseNames.h"

#include "solver/ElementTable.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kelmar {

namespace {

// The code points of a UTF-8 text; a byte that begins no character stands
// for itself.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length. For é, bytes C3 A9, it is 2: the mask 0x3F >>
        // 1 keeps 3 from C3, and (3 << 6) | 0x29 gives 0xE9.
        const int length = b < 0x80           ? 1
                           : (b >> 5) == 0x6  ? 2
                           : (b >> 4) == 0xE  ? 3
                           : (b >> 3) == 0x1E ? 4
                                              : 1;
        char32_t c = length == 1 ? b : b & (0x3F >> (length - 1));
        // Checked before the continuation bytes are read, so a sequence cut off by the end of the
        // text is not read past it.
        bool whole = i + static_cast<std::size_t>(length) <= text.size();
        for (int j = 1; whole && j < length; ++j) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(j)]);
            whole = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Only the lead byte is consumed here; the bytes after it are decoded afresh, so an
        // ordinary letter following a broken sequence is kept.
        if (!whole) {
            c = b;
            points.push_back(c);
            ++i;
            continue;
        }
        points.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// Latin letters with accents, by their base letter (Latin-1 and the French
// œ); Greek letters by their Latin names.
struct TFold {
    // Lower case only, since Folded lowers a character before looking it up. To is plain ASCII,
    // because it is appended one char at a time.
    char32_t From;
    const char* To;
};
constexpr TFold Folds[] = {
    {U'à', "a"},     {U'á', "a"},     {U'â', "a"},       {U'ã', "a"},       {U'ä', "a"},
    {U'å', "a"},     {U'ç', "c"},     {U'è', "e"},       {U'é', "e"},       {U'ê', "e"},
    {U'ë', "e"},     {U'ì', "i"},     {U'í', "i"},       {U'î', "i"},       {U'ï', "i"},
    {U'ñ', "n"},     {U'ò', "o"},     {U'ó', "o"},       {U'ô', "o"},       {U'õ', "o"},
    {U'ö', "o"},     {U'ù', "u"},     {U'ú', "u"},       {U'û', "u"},       {U'ü', "u"},
    {U'ý', "y"},     {U'ÿ', "y"},     {U'œ', "oe"},      {U'α', "alpha"},   {U'β', "beta"},
    {U'γ', "gamma"}, {U'δ', "delta"}, {U'ε', "epsilon"}, {U'ζ', "zeta"},    {U'η', "eta"},
    {U'θ', "theta"}, {U'ι', "iota"},  {U'κ', "kappa"},   {U'λ', "lambda"},  {U'μ', "mu"},
    {U'ν', "nu"},    {U'ξ', "xi"},    {U'ο', "omicron"}, {U'π', "pi"},      {U'ρ', "rho"},
    {U'σ', "sigma"}, {U'ς', "sigma"}, {U'τ', "tau"},     {U'υ', "upsilon"}, {U'φ', "phi"},
    {U'ϕ', "phi"},   {U'χ', "chi"},   {U'ψ', "psi"},     {U'ω', "omega"},
};

// Upper case to lower case for the letters above: ASCII, Latin-1 (À to Þ
// but ×) and Greek (Α to Ω).
char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    // Œ and œ are neighbouring code points, so the offset of 32 does not apply.
    if (c == U'Œ') return U'œ';
    return c;
}

// Case, accents and Greek letters set aside.
std::vector<char32_t> Folded(std::string_view name) {
    std::vector<char32_t> folded;
    for (const char32_t c : CodePoints(name)) {
        const char32_t lower = Lower(c);
        const auto fold = std::find_if(std::begin(Folds), std::end(Folds),
                                       [&](const TFold& f) { return f.From == lower; });
        // A letter without an entry stays as its lower-case self. One with an entry may grow: α
        // becomes the five characters of "alpha", and so equals a folded "Alpha".
        if (fold == std::end(Folds)) {
            folded.push_back(lower);
            continue;
        }
        for (const char* to = fold->To; *to != '\0'; ++to)
            folded.push_back(static_cast<char32_t>(*to));
    }
    return folded;
}

// One character inserted, removed or replaced turns a into b.
bool OneEditApart(const std::vector<char32_t>& a, const std::vector<char32_t>& b) {
    const std::vector<char32_t>& shorter = a.size() <= b.size() ? a : b;
    const std::vector<char32_t>& longer = a.size() <= b.size() ? b : a;
    if (longer.size() - shorter.size() > 1) return false;
    std::size_t front = 0;
    while (front < shorter.size() && shorter[front] == longer[front])
        ++front;
    // The shorter text is used up without a difference: one extra character at the end is an edit,
    // while equal texts give false.
    if (front == shorter.size()) return longer.size() == shorter.size() + 1;
    // Equal lengths mean a replacement, so both sides skip the differing character; otherwise only
    // the longer side does. For "bta" and "beta", front is 1, skip is 0 and "ta" is compared with
    // "ta". Two swapped letters count as two edits and fail.
    const std::size_t skip = longer.size() == shorter.size() ? 1 : 0;
    return std::equal(shorter.begin() + static_cast<std::ptrdiff_t>(front + skip), shorter.end(),
                      longer.begin() + static_cast<std::ptrdiff_t>(front + 1));
}

constexpr std::size_t LongName = 3; // a one-character slip is told only from this length

} // namespace

std::optional<std::string> CloseElementName(std::string_view column, const TResolutionType& type) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < ElementCount; ++k)
        names.emplace_back(1, ElementLetters[k]);
    for (const std::string& label : type.Labels)
        if (!label.empty()) names.push_back(label);
    // Compared byte for byte, before any folding. An exact name thus gives the same nullopt as a
    // title close to nothing.
    if (std::find(names.begin(), names.end(), column) != names.end()) return std::nullopt;
    const std::vector<char32_t> folded = Folded(column);
    if (folded.empty()) return std::nullopt;
    // The name is returned in its own spelling, not the folded one; if several fold alike, the
    // first in the list wins, and the letters stand before the labels.
    for (const std::string& name : names)
        if (Folded(name) == folded) return name;
    // The length that counts is the folded name's, so a label "α" qualifies with five. Without the
    // limit, any one-character title would be one replacement away from every single letter.
    for (const std::string& name : names)
        if (const std::vector<char32_t> n = Folded(name);
            n.size() >= LongName && OneEditApart(folded, n))
            return name;
    return std::nullopt;
}

} // namespace kelmar
