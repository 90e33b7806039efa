// Writing a whole text to a file descriptor, as kelmar-solve --table writes
// its output, its messages and its progress line.
#pragma once

#include <cerrno>
#include <string_view>
#include <unistd.h>

namespace kelmar {

// Writes all of text, again after an interrupted call; false once a write
// fails or writes nothing.
inline bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace kelmar
