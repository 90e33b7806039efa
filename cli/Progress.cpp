/*
 * Keeps one status line on the terminal up to date as rows are handled. StartProgress decides once
 * whether to show it, ShowProgress rewrites it in place, and ClearProgress wipes a line still open
 * so that other output can start at column one.
 */
#include "cli/Progress.h"

#include "cli/WriteAll.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace kelmar {

TProgress StartProgress(int fd) {
    TProgress progress;
    struct stat st {};
    // Needs a terminal on stderr and a regular file, whose size is the base of the percentage; a
    // pipe has none.
    if (::isatty(STDERR_FILENO) == 1 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        progress.Shown = true;
        progress.FileBytes = static_cast<std::uint64_t>(st.st_size);
    }
    progress.Start = progress.LastShown = std::chrono::steady_clock::now();
    return progress;
}

void ShowProgress(TProgress& progress, std::uint64_t rows, std::uint64_t bytes, bool last,
                  std::chrono::steady_clock::time_point now) {
    if (!progress.Shown) return;
    if (!last && now - progress.LastShown < ProgressInterval) return;
    progress.LastShown = now;
    const double seconds = std::chrono::duration<double>(now - progress.Start).count();
    // An empty file counts as fully read, which avoids 0/0; 50 of 200 bytes give 25.
    const double percent = progress.FileBytes == 0 ? 100.0
                                                   : 100.0 * static_cast<double>(bytes) /
                                                         static_cast<double>(progress.FileBytes);
    const double rate = seconds > 0 ? static_cast<double>(rows) / seconds : 0;
    char line[128];
    // The closing escape erases what a longer previous line would leave behind.
    std::snprintf(line, sizeof line, "\r%llu lignes, %.0f %%, %.0f lignes/s\x1b[K",
                  static_cast<unsigned long long>(rows), percent, rate);
    std::string text = line;
    if (last) text += '\n';
    progress.LineOpen = !last;
    WriteAll(progress.Fd, text); // progress is best effort
}

void ClearProgress(TProgress& progress) {
    if (!progress.LineOpen) return;
    WriteAll(progress.Fd, "\r\x1b[K");
    progress.LineOpen = false;
}

} // namespace kelmar
