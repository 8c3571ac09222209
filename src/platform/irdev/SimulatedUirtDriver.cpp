/*
 * Answers the driver's calls from a script and records them, with one mutex over script, counters,
 * handle and callback. A test opens the driver, registers a procedure with the handle it got, and
 * then send() plays the part of a received code. Script changes take effect at the next call that
 * reads them.
 */
#include "platform/irdev/SimulatedUirtDriver.h"

#include <thread>

namespace irdev {

void SimulatedUirtDriver::setScript(const Script& script) {
    std::lock_guard lock(mutex_);
    script_ = script;
}

SimulatedUirtDriver::Script SimulatedUirtDriver::script() const {
    std::lock_guard lock(mutex_);
    return script_;
}

SimulatedUirtDriver::Calls SimulatedUirtDriver::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void SimulatedUirtDriver::send(std::string code) {
    std::lock_guard lock(mutex_);
    // Close and a fresh open both clear proc_, so a code sent before registration is dropped.
    if (open_ == 0 || !proc_) {
        return;
    }
    // The mutex stays held until the join, so a procedure that calls back into this driver
    // deadlocks. The join also keeps the captured reference to code valid.
    std::thread driverThread([this, &code] { proc_(code.c_str(), user_); });
    driverThread.join();
}

bool SimulatedUirtDriver::UUIRTGetDrvInfo(uint32_t& apiVersion) {
    std::lock_guard lock(mutex_);
    ++calls_.drvInfo;
    // On a scripted failure the caller's variable is left untouched, though the call is still
    // counted.
    if (script_.drvInfoOk) {
        apiVersion = script_.apiVersion;
    }
    return script_.drvInfoOk;
}

bool SimulatedUirtDriver::UUIRTGetDrvVersion(uint32_t& version) {
    std::lock_guard lock(mutex_);
    ++calls_.drvVersion;
    if (script_.drvVersionOk) {
        version = script_.drvVersion;
    }
    return script_.drvVersionOk;
}

UirtHandle SimulatedUirtDriver::UUIRTOpen() {
    std::lock_guard lock(mutex_);
    ++calls_.open;
    // A failed open leaves an earlier handle and its procedure in place.
    if (script_.openHandle == kUirtInvalidHandle) {
        lastError_ = script_.openError;
        return kUirtInvalidHandle;
    }
    lastError_ = 0;
    open_ = script_.openHandle;
    // A new open forgets the old procedure, so it must be registered again after each open.
    proc_ = nullptr;
    user_ = nullptr;
    return open_;
}

uint32_t SimulatedUirtDriver::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

bool SimulatedUirtDriver::UUIRTSetReceiveCallback(UirtHandle h, UirtReceiveProc proc, void* user) {
    std::lock_guard lock(mutex_);
    ++calls_.setCallback;
    if (!script_.callbackOk || h == 0 || h != open_) {
        return false;
    }
    proc_ = std::move(proc);
    user_ = user;
    return true;
}

// The handle is not checked, so this answers even when nothing is open.
bool SimulatedUirtDriver::UUIRTGetUUIRTInfo(UirtHandle, UirtInfo& info) {
    std::lock_guard lock(mutex_);
    ++calls_.info;
    if (script_.infoOk) {
        info = script_.info;
    }
    return script_.infoOk;
}

bool SimulatedUirtDriver::UUIRTGetUUIRTConfig(UirtHandle, uint32_t& config) {
    std::lock_guard lock(mutex_);
    ++calls_.config;
    if (script_.configOk) {
        config = script_.config;
    }
    return script_.configOk;
}

bool SimulatedUirtDriver::UUIRTClose(UirtHandle h) {
    std::lock_guard lock(mutex_);
    // Recorded before the check, so refused and repeated closes show up in calls() too.
    calls_.closed.push_back(h);
    if (h == 0 || h == kUirtInvalidHandle || h != open_) {
        return false;
    }
    open_ = 0;
    proc_ = nullptr;
    user_ = nullptr;
    return true;
}

}  // namespace irdev
