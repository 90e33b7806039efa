// The reading rules of the resolution type file on any stream of its bytes:
// the file reader of ResolutionType.h, the same rules on bytes held in memory
// (for tests and fuzzing), and the stream interface both are built on.
//
// Reading is two passes over the same bytes: the first decides the encoding
// (valid UTF-8, or Windows-1252), the second reads lines and paragraphs. Both
// passes stream, so memory stays proportional to the longest line.
#pragma once

#include "restypes/ResolutionType.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmar {

// The file's bytes, one chunk per call, an empty view at the end. A chunk
// stays valid until the next call. May throw IoFault.
using TByteSource = std::function<std::string_view()>;

// Hands out a source that starts at the file's first byte. Called once per
// pass, so twice per read.
using TByteSourceOpener = std::function<TByteSource()>;

// LoadTypeTitles and ReadResolutionType on an opened stream.
void ReadTypeTitles(const TByteSourceOpener& open,
                    const std::function<void(const std::string&)>& append);
std::optional<TResolutionType> ReadTypeParagraph(std::string_view title,
                                                 const TByteSourceOpener& open);

// The same on the whole file's bytes in memory.
TByteSourceOpener BytesOpener(std::string_view bytes);
std::vector<std::string> TypeTitlesFromBytes(std::string_view bytes);
std::optional<TResolutionType> ResolutionTypeFromBytes(std::string_view title,
                                                       std::string_view bytes);

} // namespace kelmar
