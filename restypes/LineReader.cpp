#include "restypes/LineReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kelmar {

namespace {

// Makes reader.Chunk non-empty; false when the text has no byte left.
bool Fill(TLineReader& reader) {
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

void SkipBytes(TLineReader& reader, std::size_t count) {
    while (count > 0 && Fill(reader)) {
        const std::size_t n = std::min(count, reader.Chunk.size());
        reader.Chunk.remove_prefix(n);
        count -= n;
    }
}

} // namespace

TLineReader OpenLineReader(TByteSource source, const TTextDecision& decision) {
    TLineReader reader;
    reader.Source = std::move(source);
    reader.Encoding = decision.Encoding;
    SkipBytes(reader, decision.LeadingBytesToSkip);
    return reader;
}

bool AtEnd(TLineReader& reader) {
    return !Fill(reader);
}

std::string_view ReadRawLine(TLineReader& reader) {
    reader.Raw.clear();
    while (Fill(reader)) {
        const std::string_view chunk = reader.Chunk;
        const auto end =
            std::find_if(chunk.begin(), chunk.end(), [](char c) { return c == '\r' || c == '\n'; });
        const auto length = static_cast<std::size_t>(end - chunk.begin());
        reader.Raw.append(chunk.substr(0, length));
        if (length == chunk.size()) {
            reader.Chunk = {};
            continue;
        }
        const char lineEnd = chunk[length];
        reader.Chunk.remove_prefix(length + 1);
        // The LF of CR LF may be the first byte of the next chunk.
        if (lineEnd == '\r' && Fill(reader) && reader.Chunk.front() == '\n')
            reader.Chunk.remove_prefix(1);
        break;
    }
    return reader.Raw;
}

std::string ReadLine(TLineReader& reader) {
    const std::string_view raw = ReadRawLine(reader);
    // A UTF-8 line is handed over as read, without a second copy of it. A
    // line of a UTF-8 text that is not UTF-8 (the file changed between the
    // two passes) is read as Windows-1252: every line handed out is UTF-8.
    if (reader.Encoding == TextEncoding::Utf8 && IsValidUtf8(raw)) {
        std::string line = std::move(reader.Raw);
        reader.Raw.clear();
        return line;
    }
    std::string line;
    AppendWindows1252(line, raw);
    return line;
}

} // namespace kelmar
