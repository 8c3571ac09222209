#pragma once
// The USB-UIRT driver's entries as the remote receive path calls them. The
// program's backend reaches any receiver through the LIRC daemon; the
// simulated one scripts every answer for tests and headless runs.
#include <cstdint>
#include <functional>
#include <memory>

namespace irdev {

// lastError() after a failed open.
inline constexpr uint32_t kUirtErrNoDeviceConnection = 0x20000001;
inline constexpr uint32_t kUirtErrNoCommunication = 0x20000002;
inline constexpr uint32_t kUirtErrDriverMissing = 0x20000003;
inline constexpr uint32_t kUirtErrFirmwareIncompatible = 0x20000004;

inline constexpr uint32_t kUirtApiVersion = 0x100;

// -1 is a failed open; an open handle is never 0.
using UirtHandle = int32_t;
inline constexpr UirtHandle kUirtInvalidHandle = -1;

// Versions read as major = value / 256, minor = value % 256.
struct UirtInfo {
    uint32_t fwVersion = 0;
    uint32_t protVersion = 0;
    uint8_t fwDateDay = 0;
    uint8_t fwDateMonth = 0;
    uint8_t fwDateYear = 0;
};

// Called on the driver's own thread, once per received code: a NUL-terminated code text.
// It only hands the text on (posts it); it must not call back into the driver.
using UirtReceiveProc = std::function<void(const char* code, void* user)>;

class UirtDriver {
public:
    virtual ~UirtDriver() = default;
    virtual bool UUIRTGetDrvInfo(uint32_t& apiVersion) = 0;
    virtual bool UUIRTGetDrvVersion(uint32_t& version) = 0;
    // On -1, lastError() tells why.
    virtual UirtHandle UUIRTOpen() = 0;
    virtual uint32_t lastError() const = 0;
    virtual bool UUIRTSetReceiveCallback(UirtHandle h, UirtReceiveProc proc, void* user) = 0;
    virtual bool UUIRTGetUUIRTInfo(UirtHandle h, UirtInfo& info) = 0;
    virtual bool UUIRTGetUUIRTConfig(UirtHandle h, uint32_t& config) = 0;
    // No callback runs after it returns.
    virtual bool UUIRTClose(UirtHandle h) = 0;
};

// The program's driver: the simulated one when DRIVOLANTIX_UIRT=simulated,
// else the LIRC backend.
std::unique_ptr<UirtDriver> makeUirtDriver();

}  // namespace irdev
