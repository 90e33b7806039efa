// Paragraphs of the resolution type file: the list of titles and the reading
// of one paragraph, over a line reader.
#include "restypes/TypeParagraphs.h"

#include "restypes/IoFault.h"
#include "restypes/LineReader.h"
#include "restypes/TextDecoding.h"

#include <cstddef>

namespace kelmar {

namespace {

constexpr std::string_view ParagraphEnd = "---";
constexpr char CommentMark = ';';
constexpr std::string_view LineBreak = "\r\n";

bool IsParagraphEnd(std::string_view line) {
    return line == ParagraphEnd;
}

// Skips the rest of the paragraph whose line `read` was just read: up to and
// including the next "---" line, or to the end. A line that is itself "---"
// has ended its paragraph already. Listing the titles and looking one up both
// skip this way, so a title listed is a title found (unless it is the file's
// last line).
void SkipRestOfParagraph(TLineReader& reader, std::string_view read) {
    if (IsParagraphEnd(read)) return;
    while (!AtEnd(reader))
        if (IsParagraphEnd(ReadRawLine(reader))) return;
}

TLineReader OpenForReading(const TByteSourceOpener& open) {
    TByteSource firstPass = open();
    const TTextDecision decision = DecideTextEncoding(firstPass);
    return OpenLineReader(open(), decision);
}

bool IsAscii(std::string_view bytes) {
    for (const char c : bytes)
        if ((static_cast<unsigned char>(c) & 0x80) != 0) return false;
    return true;
}

// The titles before a read fault that ended the first pass. The bytes read
// were valid UTF-8, but the unread rest could still make the file
// Windows-1252, so only a title whose bytes are all ASCII, the same text in
// both, is certain: those are handed out, in file order, up to the first
// title that is not (a byte-order mark makes the first one so). Line ends are
// bytes, so the lines are the same whatever the encoding.
void ReadTitlesBeforeTheDecision(const TByteSourceOpener& open,
                                 const std::function<void(const std::string&)>& append) {
    TLineReader reader = OpenLineReader(open(), TTextDecision{});
    while (!AtEnd(reader)) {
        const std::string_view raw = ReadRawLine(reader);
        if (!IsAscii(raw)) return;
        const std::string title(raw);
        append(title);
        SkipRestOfParagraph(reader, title);
    }
}

// Calls visit(index, first byte) for each of the line's first `count`
// characters. The line is UTF-8: a character starts at every byte that is not
// a continuation byte, and an ASCII character is its own first byte.
template <typename Visit>
void ForEachLeadingCharacter(std::string_view line, std::size_t count, Visit visit) {
    std::size_t index = 0;
    for (const char c : line) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
        if (index == count) return;
        visit(index++, c);
    }
}

void SetLabels(TResolutionType& type, std::string_view line) {
    std::size_t stored = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != ',') continue;
        if (stored < type.Labels.size())
            type.Labels[stored++] = std::string(line.substr(start, i - start));
        start = i + 1;
    }
}

void SetComplements(TResolutionType& type, std::string_view line) {
    ForEachLeadingCharacter(line, type.Complement.size(),
                            [&](std::size_t k, char c) { type.Complement[k] = c == 'O'; });
}

void SetAngleSigns(TResolutionType& type, std::string_view line) {
    type.SignMode = 1;
    ForEachLeadingCharacter(line, type.AngleSign.size(), [&](std::size_t k, char c) {
        if (c == 'R')
            type.AngleSign[k] = 1;
        else if (c == 'S')
            type.AngleSign[k] = -1;
        else
            type.SignMode = 0;
    });
}

void AppendInfoLine(TResolutionType& type, const std::string& line) {
    if (!line.empty() && line.front() == CommentMark) return;
    type.InfoText += line;
    type.InfoText += LineBreak;
}

} // namespace

void ReadTypeTitles(const TByteSourceOpener& open,
                    const std::function<void(const std::string&)>& append) {
    TByteSource firstPass = open();
    TTextDecision decision;
    try {
        decision = DecideTextEncoding(firstPass);
    } catch (const IoFault&) {
        // The fault reported is the first pass's, whatever the next pass meets.
        try {
            ReadTitlesBeforeTheDecision(open, append);
        } catch (const IoFault&) {
        }
        throw;
    }
    TLineReader reader = OpenLineReader(open(), decision);
    while (!AtEnd(reader)) {
        const std::string title = ReadLine(reader);
        append(title);
        SkipRestOfParagraph(reader, title);
    }
}

std::optional<TResolutionType> ReadTypeParagraph(std::string_view title,
                                                 const TByteSourceOpener& open) {
    TLineReader reader = OpenForReading(open);
    while (!AtEnd(reader)) {
        const std::string line = ReadLine(reader);
        if (line == title) break;
        SkipRestOfParagraph(reader, line);
    }
    // Either no title matched, or the one that did is the file's last line.
    if (AtEnd(reader)) return std::nullopt;

    TResolutionType type;
    type.Title = std::string(title);
    SetLabels(type, ReadLine(reader));
    SetComplements(type, ReadLine(reader));
    SetAngleSigns(type, ReadLine(reader));

    std::string line = ReadLine(reader);
    while (!IsParagraphEnd(line) && !AtEnd(reader)) {
        AppendInfoLine(type, line);
        line = ReadLine(reader);
    }
    // Stopped by the end of the file: its last line is shown like the others.
    if (!IsParagraphEnd(line)) AppendInfoLine(type, line);
    return type;
}

} // namespace kelmar
