// The resolution type reader on arbitrary file bytes: the titles, then every
// title's paragraph read back. No crash, and time and memory bounded by the
// input (libFuzzer's -timeout and -rss_limit_mb catch a hang or a blow-up).
#include "restypes/TypeFileText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto titles = kelmar::TypeTitlesFromBytes(bytes);
    for (const auto& title : titles) {
        const auto type = kelmar::ResolutionTypeFromBytes(title, bytes);
        if (type && type->Title != title) std::abort();
        if (type && type->SignMode != 0 && type->SignMode != 1) std::abort();
    }
    // A title that is not listed is never found.
    if (kelmar::ResolutionTypeFromBytes("\x01 not a title \x02", bytes) &&
        bytes.find("\x01 not a title \x02") == std::string_view::npos)
        std::abort();
    return 0;
}
