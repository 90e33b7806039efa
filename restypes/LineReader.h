// The file read line by line. A line ends at CR LF, CR or LF (CR CR is an
// empty line, LF CR two line ends); a byte 0x1A ends the file; past the end
// every line read is empty. The file is at its end when no byte is left
// before the end or a 0x1A, so a file "A" CR LF is one line and then its end.
#pragma once

#include "restypes/ByteSource.h"
#include "restypes/TextDecoding.h"

#include <string>
#include <string_view>

namespace kelmar {

struct TLineReader {
    TByteSource Source;
    TextEncoding Encoding = TextEncoding::Utf8;
    std::string_view Chunk; // the current chunk's unread bytes
    bool LastChunk = false; // Chunk was cut at a 0x1A: ask the source no more
    bool Exhausted = false; // nothing left to read
    std::string Raw;        // a line that spans chunks, gathered
};

// The reader for the second pass, past the byte-order mark if there is one.
TLineReader OpenLineReader(TByteSource source, const TTextDecision& decision);

// Reads the next chunk when reader.Chunk is empty; false when the text has no
// byte left.
bool FillChunk(TLineReader& reader);

inline bool AtEnd(TLineReader& reader) {
    return reader.Chunk.empty() && !FillChunk(reader);
}

// The next line without its line end, undecoded; valid until the next read.
// Enough to recognise "---", which is the same in every encoding read.
std::string_view ReadRawLine(TLineReader& reader);

// The next line without its line end, in UTF-8.
std::string ReadLine(TLineReader& reader);

} // namespace kelmar
