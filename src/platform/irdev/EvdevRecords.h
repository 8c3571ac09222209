#pragma once
// An input device hands over fixed-size event records; a read, or a pipe in
// tests, may end in the middle of one. The splitter keeps the part and gives
// whole records only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace irdev {

struct InputRecord {
    uint16_t type = 0;
    uint16_t code = 0;
    int32_t value = 0;
};

class EvdevRecordSplitter {
public:
    // The size of one kernel event record.
    static std::size_t recordSize() noexcept;

    // Bytes as read; the records they complete, in order.
    std::vector<InputRecord> feed(std::span<const uint8_t> bytes);

    // Bytes of a record still to come.
    std::size_t pending() const noexcept { return partial_.size(); }

private:
    std::vector<uint8_t> partial_;
};

// The kernel's name of a key ("KEY_PLAY"), or "KEY_<number>" for a code without one.
std::string keyName(uint16_t code);

// The remote's command for a record: a key press gives (name, 0), an
// auto-repeat (name, 2); a release and every other record nothing.
std::optional<std::pair<std::string, int32_t>> x10CommandOf(const InputRecord& record);

}  // namespace irdev
