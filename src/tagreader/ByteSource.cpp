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
    fd_.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd_) {
        return;
    }
    // Every reader starts at the front. A failed or short read is where a
    // folder, a pipe or a device shows itself, so then the type is asked.
    ssize_t r;
    do {
        r = ::pread(fd_.get(), window_, kWindow, 0);
    } while (r < 0 && errno == EINTR);
    if (r >= 0) {
        windowLength_ = static_cast<size_t>(r);
    }
    if (r < static_cast<ssize_t>(kWindow)) {
        learnSize();
        if (special_) {
            fd_.reset();
            special_ = false;
        }
    }
}

void FileSource::learnSize() const noexcept {
    if (sizeKnown_) {
        return;
    }
    sizeKnown_ = true;
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        special_ = true;
        size_ = 0;
        return;
    }
    size_ = static_cast<uint64_t>(st.st_size);
}

uint64_t FileSource::size() const noexcept {
    if (!fd_) {
        return 0;
    }
    learnSize();
    return size_;
}

size_t FileSource::readInto(char* into, uint64_t offset, size_t n) {
    size_t got = 0;
    while (got < n) {
        ssize_t r = ::pread(fd_.get(), into + got, n - got, static_cast<off_t>(offset + got));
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

uint64_t FileSource::available(uint64_t offset, uint64_t n) {
    if (n == 0 || !fd_) {
        return 0;
    }
    const uint64_t windowEnd = windowOffset_ + windowLength_;
    if (offset >= windowOffset_ && offset <= windowEnd && n <= windowEnd - offset) {
        return n;
    }
    if (!sizeKnown_ && offset < UINT64_MAX - n) {
        // A byte at the end shows they are all there, and the window then
        // holds what a walk reads next: the header after a frame.
        windowOffset_ = offset + n - 1;
        windowLength_ = readInto(window_, windowOffset_, kWindow);
        if (windowLength_ > 0) {
            return n;
        }
    }
    return ByteSource::available(offset, n);
}

std::string_view FileSource::at(uint64_t offset, size_t n) {
    if (n == 0 || !fd_) {
        return {};
    }
    if (sizeKnown_) {
        if (offset >= size_) {
            return {};
        }
        n = static_cast<size_t>(std::min<uint64_t>(n, size_ - offset));
    }
    if (offset >= windowOffset_ && offset - windowOffset_ < windowLength_ &&
        n <= windowLength_ - static_cast<size_t>(offset - windowOffset_)) {
        return std::string_view(window_ + (offset - windowOffset_), n);
    }
    if (n <= kWindow) {
        // Up to the known end only: a read that comes back short would be
        // tried once more before it counts as the end.
        windowOffset_ = offset;
        windowLength_ =
            readInto(window_, offset,
                     sizeKnown_ ? static_cast<size_t>(std::min<uint64_t>(kWindow, size_ - offset)) : kWindow);
        return std::string_view(window_, std::min(n, windowLength_));
    }
    // Never more room than the file has bytes.
    n = static_cast<size_t>(available(offset, n));
    if (n == 0) {
        return {};
    }
    large_.resize(n);
    large_.resize(readInto(large_.data(), offset, n));
    return large_;
}

}  // namespace tagreader
