#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/io/UniqueFd.h"
#include "platform/runtime/Error.h"

namespace tagreader {

// A read of the file that failed: the medium went away or the device
// reported an error. Ends whatever reader met it.
class ReadError : public runtime::Error {
public:
    ReadError() : runtime::Error(runtime::makeError(runtime::err::kDeviceIOError, "tagreader")) {}
};

// The bytes of one file as the readers see them: its size and reads at an
// offset. Reads past the end give fewer bytes; a read that fails (medium
// removed, device error) throws ReadError (error 57).
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t size() const noexcept = 0;
    // Up to `n` bytes at `offset`, fewer only at the end of the file. The
    // view stays valid until the next call.
    virtual std::string_view at(uint64_t offset, size_t n) = 0;
    // How many of the `n` bytes at `offset` the file holds. A file answers
    // from what it has read, or by reading where those bytes end, before it
    // asks for its size; that read may fail as any read does.
    virtual uint64_t available(uint64_t offset, uint64_t n) {
        const uint64_t total = size();
        return offset >= total ? 0 : std::min(n, total - offset);
    }
};

// Bytes in memory (tests, fuzzing).
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    uint64_t size() const noexcept override { return bytes_.size(); }
    std::string_view at(uint64_t offset, size_t n) override;

private:
    std::string_view bytes_;
};

// An open file, read through a small window so walking a tag costs few
// system calls and bytes nobody asked for are never read. The first window
// is read at once; the size is asked of the file system only when the reads
// cannot answer (a file shorter than a window, or bytes past the end), which
// is also when a special file is found out.
class FileSource final : public ByteSource {
public:
    // Opens the file read-only; `ok()` tells whether that worked.
    explicit FileSource(const std::string& path);
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    // False when the file could not be opened, or has turned out not to be a
    // regular file (it then reads as empty).
    bool ok() const noexcept { return fd_.valid() && !special_; }
    uint64_t size() const noexcept override;
    std::string_view at(uint64_t offset, size_t n) override;
    uint64_t available(uint64_t offset, uint64_t n) override;

private:
    static constexpr size_t kWindow = 4096;
    size_t readInto(char* into, uint64_t offset, size_t n);
    void learnSize() const noexcept;

    io::UniqueFd fd_;
    mutable bool sizeKnown_ = false;
    mutable bool special_ = false;
    mutable uint64_t size_ = 0;
    char window_[kWindow];
    uint64_t windowOffset_ = 0;
    size_t windowLength_ = 0;
    std::string large_;
};

}  // namespace tagreader
