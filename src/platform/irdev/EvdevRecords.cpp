/*
 * Cuts a byte stream into kernel input records and maps key records to remote commands. feed keeps
 * the type, code and value of a record and drops its time; x10CommandOf turns these into a key
 * name and a sequence number.
 */
#include "platform/irdev/EvdevRecords.h"

#include <libevdev/libevdev.h>
#include <linux/input.h>

#include <cstring>

namespace irdev {

namespace {
constexpr int32_t kPress = 1;
constexpr int32_t kAutoRepeat = 2;
// The sequence numbers are the second half of a command, not record values: a record value of 1
// becomes 0, while 2 stays 2.
constexpr int32_t kPressSequence = 0;
constexpr int32_t kRepeatSequence = 2;
}  // namespace

std::size_t EvdevRecordSplitter::recordSize() noexcept {
    return sizeof(input_event);
}

std::vector<InputRecord> EvdevRecordSplitter::feed(std::span<const uint8_t> bytes) {
    std::vector<InputRecord> records;
    partial_.insert(partial_.end(), bytes.begin(), bytes.end());
    std::size_t used = 0;
    while (partial_.size() - used >= sizeof(input_event)) {
        input_event ev;
        // Copied because the bytes at this offset need not be aligned for input_event. With
        // 24-byte records, 30 bytes give one record and leave 6 for the next call.
        std::memcpy(&ev, partial_.data() + used, sizeof ev);
        used += sizeof ev;
        records.push_back({ev.type, ev.code, ev.value});
    }
    partial_.erase(partial_.begin(), partial_.begin() + std::ptrdiff_t(used));
    return records;
}

std::string keyName(uint16_t code) {
    const char* name = libevdev_event_code_get_name(EV_KEY, code);
    if (name == nullptr) {
        return "KEY_" + std::to_string(code);
    }
    return name;
}

std::optional<std::pair<std::string, int32_t>> x10CommandOf(const InputRecord& record) {
    if (record.type != EV_KEY) {
        return std::nullopt;
    }
    switch (record.value) {
        case kPress:
            return std::pair{keyName(record.code), kPressSequence};
        case kAutoRepeat:
            return std::pair{keyName(record.code), kRepeatSequence};
        default:
            return std::nullopt;
    }
}

}  // namespace irdev
