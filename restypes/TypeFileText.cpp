/*
 * Presents bytes in memory as a source opener and runs the paragraph readers over it, so both of
 * their passes read the same bytes from the start.
 */
#include "restypes/TypeFileText.h"

#include "restypes/TypeParagraphs.h"

namespace kelmar {

TByteSourceOpener BytesOpener(std::string_view bytes) {
    return [bytes]() -> TByteSource {
        // The flag belongs to one source, so each opening starts afresh; the empty view from the
        // second call on marks the end.
        return [bytes, handedOut = false]() mutable -> std::string_view {
            if (handedOut) return {};
            handedOut = true;
            return bytes;
        };
    };
}

std::vector<std::string> TypeTitlesFromBytes(std::string_view bytes) {
    std::vector<std::string> titles;
    ReadTypeTitles(BytesOpener(bytes), [&](const std::string& title) { titles.push_back(title); });
    return titles;
}

std::optional<TResolutionType> ResolutionTypeFromBytes(std::string_view title,
                                                       std::string_view bytes) {
    return ReadTypeParagraph(title, BytesOpener(bytes));
}

} // namespace kelmar
