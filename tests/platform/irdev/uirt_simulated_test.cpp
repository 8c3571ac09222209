/*
 * Checks the simulated UIRT driver and the factory that selects it. A Script fixes in advance what
 * the calls answer, calls() tells which calls were made, and send() plays the part of the remote
 * by passing a code to the callback that was set. The last test covers the environment variable
 * that makes the factory return this driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/irdev/SimulatedUirtDriver.h"

namespace {

using namespace irdev;
using Script = SimulatedUirtDriver::Script;

TEST(SimulatedUirtDriver, AnswersAsScripted) {
    SimulatedUirtDriver fine;
    uint32_t api = 0, version = 0, config = 0;
    UirtInfo info;
    EXPECT_TRUE(fine.UUIRTGetDrvInfo(api));
    EXPECT_EQ(api, kUirtApiVersion);
    EXPECT_TRUE(fine.UUIRTGetDrvVersion(version));
    EXPECT_EQ(version, 2700u);
    // With no script given, the open succeeds with handle 1, and the calls below use it.
    EXPECT_EQ(fine.UUIRTOpen(), 1);
    EXPECT_TRUE(fine.UUIRTSetReceiveCallback(
        1, [](const char*, void*) {}, nullptr));
    EXPECT_TRUE(fine.UUIRTGetUUIRTInfo(1, info));
    EXPECT_TRUE(fine.UUIRTGetUUIRTConfig(1, config));

    Script broken;
    broken.drvInfoOk = false;
    broken.drvVersionOk = false;
    broken.infoOk = false;
    broken.configOk = false;
    broken.callbackOk = false;
    broken.openHandle = 7;
    SimulatedUirtDriver failing(broken);
    // Zeroed again because the successful calls above filled them; otherwise the checks for
    // untouched values would prove nothing.
    api = version = config = 0;
    EXPECT_FALSE(failing.UUIRTGetDrvInfo(api));
    EXPECT_FALSE(failing.UUIRTGetDrvVersion(version));
    EXPECT_EQ(api, 0u);  // a failed call leaves the caller's value alone
    EXPECT_EQ(version, 0u);
    EXPECT_EQ(failing.UUIRTOpen(), 7);
    EXPECT_FALSE(failing.UUIRTSetReceiveCallback(
        7, [](const char*, void*) {}, nullptr));
    EXPECT_FALSE(failing.UUIRTGetUUIRTInfo(7, info));
    EXPECT_FALSE(failing.UUIRTGetUUIRTConfig(7, config));

    const auto calls = failing.calls();
    // Each of the six methods was called once on this driver, so the sum is 6 only if calls
    // scripted to fail are counted as well.
    EXPECT_EQ(calls.drvInfo + calls.drvVersion + calls.open + calls.setCallback + calls.info + calls.config,
              6);
}

TEST(SimulatedUirtDriver, FailedOpenGivesItsLastError) {
    // The last value is none of the named errors: the driver has to hand on whatever number the
    // script holds, unchanged.
    for (uint32_t error : {kUirtErrNoDeviceConnection, kUirtErrNoCommunication, kUirtErrDriverMissing,
                           kUirtErrFirmwareIncompatible, 0x12345678u}) {
        Script script;
        script.openHandle = kUirtInvalidHandle;
        script.openError = error;
        SimulatedUirtDriver driver(script);
        EXPECT_EQ(driver.UUIRTOpen(), kUirtInvalidHandle);
        EXPECT_EQ(driver.lastError(), error);
    }
}

TEST(SimulatedUirtDriver, RecordsClosesInOrder) {
    SimulatedUirtDriver driver;
    EXPECT_FALSE(driver.UUIRTClose(kUirtInvalidHandle));
    const UirtHandle h = driver.UUIRTOpen();
    EXPECT_TRUE(driver.UUIRTClose(h));
    EXPECT_FALSE(driver.UUIRTClose(h));
    // Refused closes are recorded too: the invalid handle, the real close of 1 and its repeat give
    // three entries, though only the middle one returned true.
    EXPECT_EQ(driver.calls().closed, (std::vector<UirtHandle>{kUirtInvalidHandle, 1, 1}));
    EXPECT_EQ(driver.calls().open, 1);
}

TEST(SimulatedUirtDriver, SendCallsTheProcedureOnAnotherThreadUntilClosed) {
    SimulatedUirtDriver driver;
    // No lock guards these vectors. The test thread reads them only after UUIRTClose, so the
    // callbacks have to be over by then.
    std::vector<std::string> codes;
    std::vector<std::thread::id> threads;
    int user = 0;
    auto proc = [&](const char* code, void* u) {
        codes.emplace_back(code);
        threads.push_back(std::this_thread::get_id());
        EXPECT_EQ(u, &user);
    };

    // Dropped, not queued: a code kept until a callback was set would turn up first in the list
    // compared below.
    driver.send("lost before any callback");
    const UirtHandle h = driver.UUIRTOpen();
    ASSERT_TRUE(driver.UUIRTSetReceiveCallback(h, proc, &user));
    driver.send("0000000000a0b0c0");
    driver.send("0000000000a0b0c0");
    ASSERT_TRUE(driver.UUIRTClose(h));
    driver.send("lost after close");

    EXPECT_EQ(codes, (std::vector<std::string>{"0000000000a0b0c0", "0000000000a0b0c0"}));
    for (auto id : threads) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST(UirtDriverChoice, SimulatedOnlyWhenAsked) {
    struct Case {
        const char* value;  // nullptr: unset
        bool simulated;
    };
    for (const Case& c : {Case{"simulated", true}, Case{"lirc", false}, Case{nullptr, false}}) {
        // setenv needs a real string, so the unset case takes its own branch. It also clears the
        // value left by the case before.
        if (c.value != nullptr) {
            ::setenv("DRIVOLANTIX_UIRT", c.value, 1);
        } else {
            ::unsetenv("DRIVOLANTIX_UIRT");
        }
        auto driver = makeUirtDriver();
        // The cast gives null for any other driver type, so "lirc" and the unset variable must
        // both lead to something that is not the simulation.
        EXPECT_EQ(dynamic_cast<SimulatedUirtDriver*>(driver.get()) != nullptr, c.simulated)
            << (c.value ? c.value : "unset");
    }
    ::unsetenv("DRIVOLANTIX_UIRT");
}

}  // namespace
