// The reading rules of the resolution type file (format in TypeFile.h) on any
// stream of its bytes: the list of titles and the reading of one paragraph.
//
// Reading is two passes over the same bytes: the first decides the encoding
// (valid UTF-8, or Windows-1252), the second reads lines and paragraphs. Both
// passes stream, so memory stays proportional to the longest line.
#pragma once

#include "restypes/ByteSource.h"
#include "restypes/TypeRecord.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelmar {

// LoadTypeTitles on an opened stream: each title handed to append as soon as
// it is read, so a read fault propagates as IoFault after the titles read
// before it. A fault in the first pass comes before the encoding is decided
// (the bytes after it could make the file Windows-1252): then the titles
// before it that are plain ASCII, the same in either encoding, are handed out
// up to the first that is not, and the first pass's fault propagates.
void ReadTypeTitles(const TByteSourceOpener& open,
                    const std::function<void(const std::string&)>& append);

// ReadResolutionType on an opened stream.
std::optional<TResolutionType> ReadTypeParagraph(std::string_view title,
                                                 const TByteSourceOpener& open);

} // namespace kelmar
