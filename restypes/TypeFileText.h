// The reading rules of the resolution type file on its bytes held in memory,
// for tests and fuzzing: the same results as the file reader of TypeFile.h
// on a file of these bytes.
#pragma once

#include "restypes/ByteSource.h"
#include "restypes/TypeRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmar {

// Hands out the whole of bytes as one chunk per pass; bytes must outlive it.
TByteSourceOpener BytesOpener(std::string_view bytes);

std::vector<std::string> TypeTitlesFromBytes(std::string_view bytes);
std::optional<TResolutionType> ResolutionTypeFromBytes(std::string_view title,
                                                       std::string_view bytes);

} // namespace kelmar
