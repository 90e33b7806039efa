// The progress line of kelmar-solve --table: redrawn at most once per
// ProgressInterval, always at the end, cleared before other text.
#include "cli/Progress.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace kelmar {
namespace {

// What was written to the pipe so far.
std::string Drain(int fd) {
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

TEST(Progress, RedrawnAtItsThrottle) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK), 0);
    using namespace std::chrono_literals;
    const auto t0 = std::chrono::steady_clock::time_point(100s);
    TProgress progress;
    progress.Shown = true;
    progress.Fd = ends[1];
    progress.FileBytes = 1000;
    progress.Start = progress.LastShown = t0;

    ShowProgress(progress, 10, 100, false, t0 + ProgressInterval / 2);
    EXPECT_EQ(Drain(ends[0]), ""); // too soon
    ShowProgress(progress, 20, 200, false, t0 + ProgressInterval + 1ms);
    EXPECT_EQ(Drain(ends[0]), "\r20 lignes, 20 %, 80 lignes/s\x1b[K");
    ShowProgress(progress, 30, 300, false, t0 + ProgressInterval * 3 / 2);
    EXPECT_EQ(Drain(ends[0]), ""); // counted from the last drawing, not the start
    ShowProgress(progress, 40, 400, false, t0 + ProgressInterval * 2 + 2ms);
    EXPECT_EQ(Drain(ends[0]), "\r40 lignes, 40 %, 80 lignes/s\x1b[K");
    EXPECT_TRUE(progress.LineOpen);
    ClearProgress(progress);
    EXPECT_EQ(Drain(ends[0]), "\r\x1b[K");
    EXPECT_FALSE(progress.LineOpen);
    // The last is drawn however soon, and ends its line.
    ShowProgress(progress, 50, 1000, true, t0 + ProgressInterval * 2);
    EXPECT_EQ(Drain(ends[0]), "\r50 lignes, 100 %, 100 lignes/s\x1b[K\n");
    EXPECT_FALSE(progress.LineOpen);

    // Not shown (stderr no terminal, or the table no file): nothing, ever.
    progress.Shown = false;
    ShowProgress(progress, 60, 1000, true, t0 + 10s);
    EXPECT_EQ(Drain(ends[0]), "");
    ::close(ends[0]);
    ::close(ends[1]);
}

} // namespace
} // namespace kelmar
