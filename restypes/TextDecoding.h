// Decoding the file's text to UTF-8. The file is either valid UTF-8 (with or
// without a leading byte-order mark) or, failing that, Windows-1252; the choice
// is made once for the whole text, that is the bytes before the first 0x1A.
#pragma once

#include "restypes/ByteSource.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kelmar {

enum class TextEncoding { Utf8, Windows1252 };

struct TTextDecision {
    TextEncoding Encoding = TextEncoding::Utf8;
    std::size_t LeadingBytesToSkip = 0; // the byte-order mark of a UTF-8 text
};

inline constexpr char EndOfFileByte = '\x1A';

// First pass: reads the source up to its end, a 0x1A, or the first byte that
// cannot be UTF-8.
TTextDecision DecideTextEncoding(TByteSource& source);

bool IsValidUtf8(std::string_view bytes);

// Appends the Windows-1252 text raw to out, in UTF-8.
void AppendWindows1252(std::string& out, std::string_view raw);

} // namespace kelmar
