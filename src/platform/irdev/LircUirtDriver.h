#pragma once
// The USB-UIRT entries over the LIRC daemon's socket, so that any receiver
// lircd supports (the USB-UIRT included) can stand in. One socket connection
// per handle; each received lircd line gives one code text, its code field.
#include <memory>
#include <string>

#include "platform/irdev/UirtDriver.h"

namespace irdev {

// The layer's own version, above the 2610 the callers ask for.
inline constexpr uint32_t kLircUirtVersion = 2700;

inline constexpr const char* kLircSocketVariable = "LIRC_SOCKET_PATH";
inline constexpr const char* kLircDefaultSocket = "/var/run/lirc/lircd";

// An empty path takes LIRC_SOCKET_PATH, else lircd's default socket.
std::unique_ptr<UirtDriver> makeLircUirtDriver(std::string socketPath = {});

}  // namespace irdev
