// The table's text for kelmar-solve --table, read from a file descriptor in
// blocks of whole lines: memory stays bounded by the block size (and the
// longest line), whatever the table's size.
#pragma once

#include <cstdint>
#include <string>

namespace kelmar {

// The bytes read at a time, and a block's size on one thread: a thousand or
// so rows, whose input and output lines stay in a core's cache (measured on
// 15 cores: on one thread a tenth faster than 256 KB blocks).
inline constexpr std::size_t TableBlockBytes = 64 * 1024;
// A block's size on several threads, with PipelineTokensPerThread blocks in
// flight per thread. The output goes out in input order, so a thread that
// the machine holds back with a block stalls the blocks after it; many small
// blocks bound that stall where few large ones hand off less (measured on a
// shared 15-core machine, 1 M rows at --jobs 15, twelve interleaved runs:
// 64 KB blocks with 8 per thread 7 % faster at the median than 256 KB ones
// with 2, the same bytes in flight, about 45 MB; 32 KB with 16 slower).
inline constexpr std::size_t ParallelBlockBytes = 64 * 1024;
inline constexpr int PipelineTokensPerThread = 8;

struct TTableInput {
    int Fd = 0;
    std::string Pending; // read past the last whole line handed out
    bool AtEnd = false;  // end of file, or a read error
    int Error = 0;       // errno of the read error, 0 for none
    // The header's line ended with a CR alone: line ends of the old Mac
    // format, which the table does not read (ReadHeaderLine).
    bool CrLineEnds = false;
    // A descriptor that becomes readable when the run is interrupted (a
    // signal handler writes to it), or -1: each read waits for the table or
    // for it, and the interruption ends the input (AtEnd). Waiting on both
    // leaves no moment where the signal comes and a read then blocks, and
    // the signal may reach any thread.
    int InterruptFd = -1;
    std::uint64_t NextLine = 1; // line number of Pending's first line
    std::uint64_t BytesRead = 0;
    // RFC 4180 records (cli/CsvRecords.h): a line feed inside quotes does
    // not end one, and blocks and the header end where records end.
    bool Csv = false;
    // About this many bytes of whole lines per block (TableBlockBytes, or
    // ParallelBlockBytes for blocks solved on several threads).
    std::size_t BlockBytes = TableBlockBytes;
};

// The first line (with Csv, record) that is not empty, without its line end
// (and without a UTF-8 byte-order mark); false at the end of the input
// before one, or with input.CrLineEnds when a CR not followed by a LF comes
// before the line's end (the input is then not read further).
bool ReadHeaderLine(TTableInput& input, std::string& header);

// The next block of whole lines (records) into text, firstLine its first line's
// number; false when nothing is left. Reads until the block holds at least
// input.BlockBytes or the input ends, so a line longer than that comes whole.
bool ReadBlock(TTableInput& input, std::string& text, std::uint64_t& firstLine);

} // namespace kelmar
