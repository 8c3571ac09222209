#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Variant.h"

namespace com {

// One message of the channel between a client and its out-of-process
// server: a call of a member (by DISPID) with its arguments, or the answer
// to a call (its result, or the error it raised). Values cross as Empty,
// Boolean, Integer, Long, String or a String array.
struct Message {
    enum class Kind : uint8_t { Call = 1, Return = 2, Fault = 3 };

    Kind kind = Kind::Call;
    uint32_t id = 0;
    int32_t dispid = 0;                  // Call
    std::vector<runtime::Variant> args;  // Call: the arguments; Return: the result alone
    int32_t errorNumber = 0;             // Fault
    std::string errorDescription;        // Fault
};

std::string encode(const Message& message);

// Reads a message from a frame's payload; nullopt when it is not one
// (unknown kind or value type, a length beyond the bytes, bytes left over).
std::optional<Message> decode(std::string_view payload);

}  // namespace com
