#include "restypes/LineReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kelmar {

bool FillChunk(TLineReader& reader) {
    while (reader.Chunk.empty()) {
        if (reader.Exhausted || reader.LastChunk) {
            reader.Exhausted = true;
            return false;
        }
        std::string_view chunk = reader.Source();
        if (chunk.empty()) {
            reader.Exhausted = true;
            return false;
        }
        const void* stop = std::memchr(chunk.data(), EndOfFileByte, chunk.size());
        if (stop != nullptr) {
            chunk = chunk.substr(0, static_cast<const char*>(stop) - chunk.data());
            reader.LastChunk = true;
        }
        reader.Chunk = chunk;
    }
    return true;
}

namespace {

bool Fill(TLineReader& reader) {
    return !reader.Chunk.empty() || FillChunk(reader);
}

void SkipBytes(TLineReader& reader, std::size_t count) {
    while (count > 0 && Fill(reader)) {
        const std::size_t n = std::min(count, reader.Chunk.size());
        reader.Chunk.remove_prefix(n);
        count -= n;
    }
}

// The number of bytes before the first CR or LF.
std::size_t LineLength(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
        ++i;
    return i;
}

} // namespace

TLineReader OpenLineReader(TByteSource source, const TTextDecision& decision) {
    TLineReader reader;
    reader.Source = std::move(source);
    reader.Encoding = decision.Encoding;
    SkipBytes(reader, decision.LeadingBytesToSkip);
    return reader;
}

std::string_view ReadRawLine(TLineReader& reader) {
    // A line that lies within one chunk is handed out as a view of it; one
    // that spans chunks is gathered in reader.Raw.
    bool gathered = false;
    reader.Raw.clear();
    while (Fill(reader)) {
        const std::string_view chunk = reader.Chunk;
        const std::size_t length = LineLength(chunk);
        if (length == chunk.size()) {
            reader.Raw.append(chunk);
            reader.Chunk = {};
            gathered = true;
            continue;
        }
        const std::string_view line = chunk.substr(0, length);
        const char lineEnd = chunk[length];
        reader.Chunk.remove_prefix(length + 1);
        if (gathered) reader.Raw.append(line);
        if (lineEnd == '\r') {
            // The LF of CR LF may begin the next chunk, which replaces this one.
            if (reader.Chunk.empty() && !gathered) {
                reader.Raw.assign(line);
                gathered = true;
            }
            if (Fill(reader) && reader.Chunk.front() == '\n') reader.Chunk.remove_prefix(1);
        }
        return gathered ? std::string_view(reader.Raw) : line;
    }
    return reader.Raw;
}

std::string ReadLine(TLineReader& reader) {
    const std::string_view raw = ReadRawLine(reader);
    // A line of a UTF-8 text that is not UTF-8 (the file changed between the
    // two passes) is read as Windows-1252: every line handed out is UTF-8.
    if (reader.Encoding == TextEncoding::Utf8 && IsValidUtf8(raw)) {
        // A gathered line is handed over, not copied: a line as long as the
        // file is then held once.
        if (raw.empty() || raw.data() != reader.Raw.data()) return std::string(raw);
        std::string line = std::move(reader.Raw);
        reader.Raw.clear();
        return line;
    }
    std::string line;
    AppendWindows1252(line, raw);
    return line;
}

} // namespace kelmar
