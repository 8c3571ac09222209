#include "tagreader/ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime/Error.h"

namespace tagreader {

std::string_view MemorySource::at(uint64_t offset, size_t n) {
    if (offset >= bytes_.size()) {
        return {};
    }
    return bytes_.substr(static_cast<size_t>(offset), n);
}

FileSource::FileSource(const std::string& path) {
    // Non-blocking: a special file with a media name must not hang the walk.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    size_ = static_cast<uint64_t>(st.st_size);
}

FileSource::~FileSource() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

size_t FileSource::readInto(char* into, uint64_t offset, size_t n) {
    size_t got = 0;
    while (got < n) {
        ssize_t r = ::pread(fd_, into + got, n - got, static_cast<off_t>(offset + got));
        if (r == 0) {
            break;
        }
        if (r < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw ReadError();
        }
        got += static_cast<size_t>(r);
    }
    return got;
}

std::string_view FileSource::at(uint64_t offset, size_t n) {
    if (offset >= size_ || n == 0) {
        return {};
    }
    if (n > size_ - offset) {
        n = static_cast<size_t>(size_ - offset);
    }
    if (offset >= windowOffset_ && offset + n <= windowOffset_ + windowLength_) {
        return std::string_view(window_ + (offset - windowOffset_), n);
    }
    if (n <= kWindow) {
        windowOffset_ = offset;
        windowLength_ = readInto(window_, offset, kWindow);
        return std::string_view(window_, std::min(n, windowLength_));
    }
    large_.resize(n);
    large_.resize(readInto(large_.data(), offset, n));
    return large_;
}

}  // namespace tagreader
