#pragma once
// A USB-UIRT driver whose every answer is scripted and every call counted,
// for tests and for headless runs (DRIVOLANTIX_UIRT=simulated).
#include <mutex>
#include <string>
#include <vector>

#include "platform/irdev/UirtDriver.h"

namespace irdev {

class SimulatedUirtDriver : public UirtDriver {
public:
    // Defaults: every entry succeeds, API 0x100, version 2700, handle 1.
    struct Script {
        bool drvInfoOk = true;
        uint32_t apiVersion = kUirtApiVersion;
        bool drvVersionOk = true;
        uint32_t drvVersion = 2700;
        UirtHandle openHandle = 1;  // kUirtInvalidHandle makes the open fail with openError
        uint32_t openError = 0;
        bool callbackOk = true;
        bool infoOk = true;
        UirtInfo info{0x0208, 0x0101, 15, 6, 9};
        bool configOk = true;
        uint32_t config = 0x3;  // LED_RX and LED_TX
    };

    struct Calls {
        int drvInfo = 0;
        int drvVersion = 0;
        int open = 0;
        int setCallback = 0;
        int info = 0;
        int config = 0;
        std::vector<UirtHandle> closed;  // every handle passed to Close, in order
    };

    SimulatedUirtDriver() = default;
    explicit SimulatedUirtDriver(Script script) : script_(std::move(script)) {}
    ~SimulatedUirtDriver() override = default;

    void setScript(const Script& script);
    Script script() const;
    Calls calls() const;

    // Hands the code to the registered procedure from a thread of its own and
    // waits for it; without an open handle holding a procedure it does nothing.
    void send(std::string code);

    bool UUIRTGetDrvInfo(uint32_t& apiVersion) override;
    bool UUIRTGetDrvVersion(uint32_t& version) override;
    UirtHandle UUIRTOpen() override;
    uint32_t lastError() const override;
    bool UUIRTSetReceiveCallback(UirtHandle h, UirtReceiveProc proc, void* user) override;
    bool UUIRTGetUUIRTInfo(UirtHandle h, UirtInfo& info) override;
    bool UUIRTGetUUIRTConfig(UirtHandle h, uint32_t& config) override;
    bool UUIRTClose(UirtHandle h) override;

private:
    // Held across send(), so no code is delivered once Close has returned.
    mutable std::mutex mutex_;
    Script script_;
    Calls calls_;
    uint32_t lastError_ = 0;
    UirtHandle open_ = 0;  // the open handle, 0 when none
    UirtReceiveProc proc_;
    void* user_ = nullptr;
};

}  // namespace irdev
