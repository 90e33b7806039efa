// Test helpers: a temporary directory for fixture files, and reading the same
// bytes three ways: in memory, from a file, and in small chunks (one byte by
// default, so that every line end, byte-order mark and UTF-8 sequence
// straddles two chunks).
#pragma once

#include "restypes/TypeFile.h"
#include "restypes/TypeFileText.h"
#include "restypes/TypeParagraphs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace kelmar::test {

// Owns one directory for its lifetime and deletes the whole tree on destruction, so copying is
// disabled: two owners would delete the same tree. The process id keeps concurrent test processes
// apart, and the atomic counter separates fixtures within one process.
class TTempDir {
public:
    TTempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("kelmar-restypes-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids get reused, so a run that ended without its destructor may have left files
        // under this same name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TTempDir() {
        // The error_code overload keeps a failed removal from throwing out of a destructor, which
        // would terminate the test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    std::filesystem::path Write(std::string_view bytes,
                                const std::string& name = ConfigFileName) const {
        const auto file = path_ / name;
        // Binary mode keeps "\r\n" and lone line ends byte for byte on every platform.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing before the check flushes the buffer, so a late write error also shows in the
        // stream state.
        out.close();
        EXPECT_TRUE(out) << "cannot write " << file;
        return file;
    }

private:
    std::filesystem::path path_;
};

// Hands out bytes in chunks of chunkSize bytes.
inline TByteSourceOpener ChunkedOpener(std::string_view bytes, std::size_t chunkSize) {
    // Each call of the opener starts a new pass from the first byte. Only the view is captured, so
    // the caller's bytes must outlive the opener and its sources. An empty chunk marks the end:
    // "AB" with chunkSize 1 gives "A", "B", then "" on every further call. A chunkSize of 0 would
    // look like an empty file.
    return [=]() -> TByteSource {
        return [=, rest = bytes]() mutable {
            const std::string_view chunk = rest.substr(0, chunkSize);
            rest.remove_prefix(chunk.size());
            return chunk;
        };
    };
}

inline std::vector<std::string> TitlesFromOpener(const TByteSourceOpener& open) {
    std::vector<std::string> titles;
    ReadTypeTitles(open, [&](const std::string& title) { titles.push_back(title); });
    return titles;
}

inline std::vector<std::string> TitlesEveryWay(std::string_view bytes, std::size_t chunkSize = 1) {
    // The in-memory result is the reference for the other two readings, and callers compare it
    // with their expected titles.
    const std::vector<std::string> inMemory = TypeTitlesFromBytes(bytes);
    EXPECT_EQ(TitlesFromOpener(ChunkedOpener(bytes, chunkSize)), inMemory) << "in chunks";
    const TTempDir dir;
    EXPECT_EQ(LoadTypeTitles(dir.Write(bytes)), inMemory) << "from a file";
    return inMemory;
}

inline void ExpectSameType(const std::optional<TResolutionType>& actual,
                           const std::optional<TResolutionType>& expected) {
    // A fatal assertion returns from this function only, which must therefore be void; the caller
    // carries on. Past it, both are set or both are empty.
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!actual) return;
    EXPECT_EQ(actual->Title, expected->Title);
    EXPECT_EQ(actual->Labels, expected->Labels);
    EXPECT_EQ(actual->Complement, expected->Complement);
    EXPECT_EQ(actual->AngleSign, expected->AngleSign);
    EXPECT_EQ(actual->SignMode, expected->SignMode);
    EXPECT_EQ(actual->InfoText, expected->InfoText);
}

inline std::optional<TResolutionType>
ParagraphEveryWay(std::string_view title, std::string_view bytes, std::size_t chunkSize = 1) {
    const std::optional<TResolutionType> inMemory = ResolutionTypeFromBytes(title, bytes);
    {
        // The braces end this trace before the file reading starts, so a failure names only its
        // own way of reading.
        SCOPED_TRACE("in chunks");
        ExpectSameType(ReadTypeParagraph(title, ChunkedOpener(bytes, chunkSize)), inMemory);
    }
    {
        SCOPED_TRACE("from a file");
        const TTempDir dir;
        ExpectSameType(ReadResolutionType(title, dir.Write(bytes)), inMemory);
    }
    return inMemory;
}

} // namespace kelmar::test
