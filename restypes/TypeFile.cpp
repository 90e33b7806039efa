// The resolution type file on disk: opened read-only with POSIX calls, so that
// every failure, at the opening or at any read, carries the system's error
// number for IoFault.
#include "restypes/TypeFile.h"

#include "restypes/TypeParagraphs.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kelmar {

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;

class TReadOnlyFile {
public:
    // O_NONBLOCK: opening a named pipe must not wait for a writer. Reading
    // needs a file that can be read twice from its first byte and that ends:
    // a pipe cannot be rewound and a device such as /dev/zero never ends, so
    // anything but a regular file or a directory (whose read fails with
    // EISDIR) is refused as the pipe's rewind would fail, with ESPIPE.
    explicit TReadOnlyFile(const std::filesystem::path& file) {
        do {
            fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        struct stat status {};
        if (::fstat(fd_, &status) != 0)
            error_ = errno;
        else if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
            error_ = ESPIPE;
    }
    ~TReadOnlyFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    TReadOnlyFile(const TReadOnlyFile&) = delete;
    TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

    int OpenError() const { return error_; }

    // Each source starts at the first byte: the first pass reads from where
    // the opening left off, later ones rewind. A source's chunks live in
    // buffer_, so only one source reads at a time.
    TByteSourceOpener Opener() {
        return [this, rewind = false]() mutable -> TByteSource {
            if (rewind && ::lseek(fd_, 0, SEEK_SET) < 0) throw IoFault(errno);
            rewind = true;
            return [this] { return ReadChunk(); };
        };
    }

private:
    std::string_view ReadChunk() {
        buffer_.resize(ChunkSize);
        for (;;) {
            const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
            if (n >= 0) return {buffer_.data(), static_cast<std::size_t>(n)};
            if (errno != EINTR) throw IoFault(errno);
        }
    }

    int fd_ = -1;
    int error_ = 0;
    std::vector<char> buffer_;
};

bool IsMissing(int errorNumber) {
    return errorNumber == ENOENT || errorNumber == ENOTDIR;
}

} // namespace

void LoadTypeTitles(const std::function<void(const std::string&)>& append,
                    const std::filesystem::path& file) {
    TReadOnlyFile opened(file);
    if (IsMissing(opened.OpenError())) return;
    if (opened.OpenError() != 0) throw IoFault(opened.OpenError());
    ReadTypeTitles(opened.Opener(), append);
}

std::vector<std::string> LoadTypeTitles(const std::filesystem::path& file) {
    std::vector<std::string> titles;
    LoadTypeTitles([&](const std::string& title) { titles.push_back(title); }, file);
    return titles;
}

void CheckTypeFile(const std::filesystem::path& file) {
    TReadOnlyFile opened(file);
    if (opened.OpenError() != 0) throw IoFault(opened.OpenError());
}

std::optional<TResolutionType> ReadResolutionType(std::string_view title,
                                                  const std::filesystem::path& file) {
    TReadOnlyFile opened(file);
    if (opened.OpenError() != 0) throw IoFault(opened.OpenError());
    return ReadTypeParagraph(title, opened.Opener());
}

} // namespace kelmar
