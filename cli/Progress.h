// The progress line of kelmar-solve --table on stderr: rows, percent of the
// file, rows per second; rewritten in place at most a few times a second.
// Shown only when stderr is a terminal and the table a regular file (a
// script's stderr never sees it).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace kelmar {

struct TProgress {
    bool Shown = false;
    int Fd = 2; // where the line goes: standard error
    std::uint64_t FileBytes = 0;
    std::chrono::steady_clock::time_point Start;
    std::chrono::steady_clock::time_point LastShown;
    bool LineOpen = false; // a progress line is on the terminal, not ended
};

// Decides whether to show progress for the table on fd.
TProgress StartProgress(int fd);
// How often the line is redrawn at most.
inline constexpr std::chrono::milliseconds ProgressInterval{250};

// After each block: rows done and bytes of input consumed; redrawn when
// ProgressInterval has passed since it last was (now), and for the last.
void ShowProgress(TProgress& progress, std::uint64_t rows, std::uint64_t bytes, bool last,
                  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
// Before other text goes to stderr: clears the progress line.
void ClearProgress(TProgress& progress);

} // namespace kelmar
