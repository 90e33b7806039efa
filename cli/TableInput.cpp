#include "cli/TableInput.h"

#include "cli/CsvRecords.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <string_view>
#include <unistd.h>

namespace kelmar {

namespace {

// Appends what one read(2) gives; sets AtEnd at the end or on an error.
void ReadMore(TTableInput& input, std::string& into) {
    const std::size_t old = into.size();
    into.resize(old + TableBlockBytes);
    for (;;) {
        if (input.InterruptFd >= 0) {
            pollfd wait[2] = {{input.Fd, POLLIN, 0}, {input.InterruptFd, POLLIN, 0}};
            if (::poll(wait, 2, -1) < 0 && errno == EINTR) continue;
            if (wait[1].revents != 0) {
                input.AtEnd = true;
                into.resize(old);
                return;
            }
        }
        const ssize_t n = ::read(input.Fd, into.data() + old, TableBlockBytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            input.AtEnd = true;
            if (n < 0) input.Error = errno;
            into.resize(old);
            return;
        }
        into.resize(old + static_cast<std::size_t>(n));
        input.BytesRead += static_cast<std::uint64_t>(n);
        return;
    }
}

// Line feeds found one after another with memchr (a block's lines are
// dozens of bytes long, where a byte-by-byte count costs several times more;
// it runs in the pipeline's serial input stage).
std::uint64_t LineCount(std::string_view text) {
    std::uint64_t count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        const void* feed = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        if (!feed) break;
        ++count;
        at = static_cast<const char*>(feed) + 1;
    }
    return count;
}

// The next line feed from scan.At that ends a line (record), or npos with
// scan at the end of text, to go on from there once more is read.
std::size_t NextEnd(const TTableInput& input, std::string_view text, TCsvScan& scan) {
    if (input.Csv) return NextCsvRecordEnd(text, scan);
    const std::size_t end = text.find('\n', scan.At);
    scan.At = end == std::string_view::npos ? text.size() : end + 1;
    return end;
}

// The length of text's whole lines (records), 0 for none.
std::size_t WholeLength(const TTableInput& input, std::string_view text) {
    if (input.Csv) return CsvWholeRecords(text);
    const std::size_t last = text.rfind('\n');
    return last == std::string_view::npos ? 0 : last + 1;
}

// A CR followed by anything but a LF, in text[from, end): line ends of CR
// alone (the old Mac format). A CR at text's end may yet be followed by LF.
bool HasLoneCr(std::string_view text, std::size_t end, std::size_t from = 0) {
    for (std::size_t at = text.find('\r', from); at < end && at + 1 < text.size();
         at = text.find('\r', at + 1))
        if (text[at + 1] != '\n') return true;
    return false;
}

} // namespace

bool ReadHeaderLine(TTableInput& input, std::string& header) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    bool first = true;
    for (;;) {
        TCsvScan scan;
        std::size_t end = NextEnd(input, input.Pending, scan);
        // Before it, no lone CR: each read is searched once, a line of a
        // gigabyte in linear time (a CR at the end waits for its next byte).
        std::size_t checked = 0;
        while (end == std::string::npos && !input.AtEnd) {
            // Not the whole file read in search of a LF that never comes.
            if (HasLoneCr(input.Pending, input.Pending.size(), checked)) break;
            checked = input.Pending.empty() ? 0 : input.Pending.size() - 1;
            ReadMore(input, input.Pending);
            end = NextEnd(input, input.Pending, scan);
        }
        if (HasLoneCr(input.Pending, std::min(end, input.Pending.size()))) {
            input.CrLineEnds = true;
            return false;
        }
        if (end == std::string::npos && input.Pending.empty()) return false;
        std::string_view line(input.Pending.data(), std::min(end, input.Pending.size()));
        if (first && line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
        first = false;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        header.assign(line);
        input.NextLine += 1 + LineCount(line);
        input.Pending.erase(0, end == std::string::npos ? input.Pending.size() : end + 1);
        if (!header.empty()) return true;
        if (end == std::string::npos) return false;
    }
}

bool ReadBlock(TTableInput& input, std::string& text, std::uint64_t& firstLine) {
    text.swap(input.Pending);
    input.Pending.clear();
    while (text.size() < input.BlockBytes && !input.AtEnd)
        ReadMore(input, text);
    std::size_t cut = text.size();
    if (!input.AtEnd) {
        // Whole lines only: the rest waits for the next block.
        cut = WholeLength(input, text);
        if (cut == 0) {
            // Not one whole line yet: read on until its end.
            TCsvScan scan;
            std::size_t end = NextEnd(input, text, scan);
            while (end == std::string::npos && !input.AtEnd) {
                ReadMore(input, text);
                end = NextEnd(input, text, scan);
            }
            cut = end == std::string::npos ? text.size() : end + 1;
        }
    }
    input.Pending.assign(text, cut, std::string::npos);
    text.resize(cut);
    firstLine = input.NextLine;
    input.NextLine += LineCount(text);
    return !text.empty();
}

} // namespace kelmar
