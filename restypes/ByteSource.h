// The stream interface every reading pass of the resolution type file is
// built on: the file on disk (TypeFile.cpp) and bytes held in memory
// (TypeFileText.cpp) both hand out their bytes this way.
#pragma once

#include <functional>
#include <string_view>

namespace kelmar {

// The file's bytes, one chunk per call, an empty view at the end. A chunk
// stays valid until the next call. May throw IoFault.
using TByteSource = std::function<std::string_view()>;

// Hands out a source that starts at the file's first byte. Called once per
// pass, so twice per read (three times when a read fault ends the first pass
// of listing the titles, see ReadTypeTitles).
using TByteSourceOpener = std::function<TByteSource()>;

} // namespace kelmar
