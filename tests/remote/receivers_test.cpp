// Starting the receivers and their receive paths: the serial receivers on
// simulated ports, the USB-UIRT on the simulated driver, the X10 remote.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "RemoteRig.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/event/Timer.h"
#include "platform/irdev/SimulatedUirtDriver.h"
#include "platform/irdev/X10Remote.h"

namespace {

using namespace std::chrono_literals;
using remotetest::Texts;
using Script = irdev::SimulatedUirtDriver::Script;

constexpr int16_t kPort = 4;

// A rig with its settings written, ready for a test to call InitRemote. The rig is a member and so
// already exists when the constructor's body writes to the settings file. Times are given in
// milliseconds and come out of the start in seconds: delay 700 as 0.7, speed 171 as 0.171, learn
// 40 as 0.04.
struct Start {
    explicit Start(const std::string& type, Script script = {}) {
        core::WriteINI(core::settingsFile(), "remote", "type", type);
        core::WriteINI(core::settingsFile(), "remote", "learn", "40");
        core::Settings& s = core::settings();
        s.RemoteStatus = true;
        s.RemoteComPort = kPort;
        s.RemoteDelay = 700;
        s.RemoteSpeed = 171;
        s.CurrentForm = core::form::kMainMenu;
        s.irOk = "123456";
        // The receivers own the driver; the plain pointer kept here lets a test change its script
        // and read its calls. It stays null until a start asks for a driver.
        rig.receivers.makeDriver = [this, script] {
            auto d = std::make_unique<irdev::SimulatedUirtDriver>(script);
            driver = d.get();
            return d;
        };
        rig.receivers.makeX10 = [this](event::EventLoop&) -> std::unique_ptr<irdev::X10Remote> {
            ++x10Made;
            // x10Fails is read when the start asks for the remote, so a test can set it after
            // construction, as long as that is before InitRemote.
            return x10Fails ? nullptr : std::make_unique<irdev::SimulatedX10Remote>();
        };
    }
    serial::SimPorts::State& port() { return rig.f.machine.ports.state(kPort); }
    Texts boxes() {
        Texts out;
        for (const auto& box : rig.f.folder.messageBox().shown()) {
            out.push_back(box.title + ": " + box.prompt);
        }
        return out;
    }

    remotetest::Rig rig;
    remotetest::ListingPage page;
    irdev::SimulatedUirtDriver* driver = nullptr;
    int x10Made = 0;
    bool x10Fails = false;
};

TEST(SerialReceivers, StartOnTheirPortWithTheirLineSettingsAndGreeting) {
    struct Case {
        const char* type;
        int baud;
        int16_t threshold;
    };
    // The two receivers differ in line speed and in how many waiting bytes raise a receive event:
    // one for irman, six for CREATIVE.
    for (const Case c : {Case{"irman", 9600, 1}, Case{"CREATIVE", 2400, 6}}) {
        Start t(c.type);
        t.rig.f.machine.ports.addPort(kPort);
        const auto before = t.rig.f.loop.clock().now();
        // When each greeting letter has gone out, on the loop's clock: seen
        // every 10 ms while the start waits, and once more when it is over.
        std::optional<std::chrono::steady_clock::time_point> sentI, sentR;
        const auto note = [&] {
            // The comparison is with everything written so far, so "I" is timed only while nothing
            // follows it.
            const std::string& written = t.port().written;
            if (!sentI && written == "I") {
                sentI = t.rig.f.loop.clock().now();
            }
            if (!sentR && written == "IR") {
                sentR = t.rig.f.loop.clock().now();
            }
        };
        // The timer can fire during the start only because the start waits by running the loop. It
        // may see "I" up to 10 ms late, so the gap measured between the letters can come out that
        // much short of the real one.
        event::Timer watch(t.rig.f.loop, note);
        watch.setInterval(10);
        watch.setEnabled(true);
        ASSERT_TRUE(t.rig.receivers.InitRemote()) << c.type;
        watch.setEnabled(false);
        note();
        EXPECT_TRUE(t.rig.fields.HasStartedIR);
        EXPECT_GE(t.rig.f.loop.clock().now() - before, 300ms) << "the receiver's time to wake";
        ASSERT_TRUE(sentI && sentR) << c.type;
        EXPECT_GE(*sentR - *sentI, 190ms) << "the receiver's pause between \"I\" and \"R\"";
        EXPECT_EQ(t.port().settings.baud, c.baud) << c.type;
        EXPECT_EQ(t.rig.MSComm1.RThreshold(), c.threshold) << c.type;
        EXPECT_TRUE(t.port().dtr && t.port().rts);
        EXPECT_EQ(t.port().written, "IR");
        EXPECT_EQ(t.rig.fields.irPTdelay, 0.7);
        EXPECT_EQ(t.rig.fields.irXdelay, 0.171);
        EXPECT_EQ(t.rig.fields.IRLearn, 0.04);
        EXPECT_EQ(t.rig.host.log, Texts{"release acc 4"}) << "the accessory watch lets go of the port";

        // Started once: a second start touches nothing.
        t.port().written.clear();
        EXPECT_TRUE(t.rig.receivers.InitRemote());
        EXPECT_TRUE(t.port().written.empty());
    }
}

TEST(SerialReceivers, AFrameIsOneCodeWhetherItCameWholeOrInPieces) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        Texts verbs;
    };
    // A code is the decimal values of the frame's bytes run together: these six bytes give
    // "123456", and the two-byte frame below gives "78".
    const std::string frame = "\x01\x02\x03\x04\x05\x06";
    const Case cases[] = {
        {"whole", {frame}, {"LoadGPS 0"}},
        {"in pieces", {frame.substr(0, 1), frame.substr(1, 3), frame.substr(4)}, {"LoadGPS 0"}},
        {"a short frame ends at the pause", {"\x07\x08"}, {"LoadGPS 0"}},
    };
    for (const Case& c : cases) {
        Start t("IRMAN");
        // The GPS code is set to what the whole frame should produce, so a frame split into
        // several codes would not give the single entry expected.
        core::settings().irShowGPS = c.pieces.size() == 1 && c.pieces[0].size() == 2 ? "78" : "123456";
        t.rig.f.machine.ports.addPort(kPort);
        ASSERT_TRUE(t.rig.receivers.InitRemote());
        t.rig.host.log.clear();
        for (const std::string& piece : c.pieces) {
            t.rig.f.machine.ports.receive(kPort, piece);
            // 1 ms between pieces is too short to end a frame. The 20 ms after the last piece is
            // long enough to end the short one, which never reaches six bytes.
            t.rig.f.loop.advance(1ms);
        }
        t.rig.f.loop.advance(20ms);
        EXPECT_EQ(t.rig.host.log, c.verbs) << c.what;
        EXPECT_TRUE(core::settings().RemoteBuffer.empty());
    }
}

TEST(SerialReceivers, APortThatWillNotOpenFailsTheStartAndTheLineIsWatchedAgain) {
    Start t("IRMAN");  // no port 4 on this machine
    EXPECT_FALSE(t.rig.receivers.InitRemote());
    EXPECT_FALSE(t.rig.fields.HasStartedIR);
    // The accessory watch gives up the port before the open is tried, so a failed start has to let
    // it watch again; the order of the two entries matters.
    EXPECT_EQ(t.rig.host.log, (Texts{"release acc 4", "watch acc"}));
    EXPECT_TRUE(t.boxes().empty()) << "no message";
}

TEST(SerialReceivers, TheCarrierLineOfASharedPortIsTheAccessoryLine) {
    for (const bool shared : {true, false}) {
        Start t("IRMAN");
        core::settings().accSensePort = shared ? kPort : 2;
        t.rig.f.machine.ports.addPort(kPort);
        // The carrier is up before the start and the log is cleared after it, so what follows is
        // one drop and one rise.
        t.rig.f.machine.ports.setCarrier(kPort, true);
        ASSERT_TRUE(t.rig.receivers.InitRemote());
        t.rig.host.log.clear();
        t.rig.f.machine.ports.setCarrier(kPort, false);
        // The loop runs after each change, so that one is handled before the line moves again.
        t.rig.f.loop.pumpPending();
        t.rig.f.machine.ports.setCarrier(kPort, true);
        t.rig.f.loop.pumpPending();
        const Texts expected = shared ? Texts{"acc line low", "acc line high"} : Texts{};
        EXPECT_EQ(t.rig.host.log, expected) << shared;
    }
}

TEST(Receivers, TypeWordsOtherThanTheSerialAndUsbOnesStartTheX10Remote) {
    // The empty word and an unknown one end up at the X10 remote just as its own name does.
    for (const char* type : {"X10", "", "foo", "x10"}) {
        Start t(type);
        EXPECT_TRUE(t.rig.receivers.InitRemote()) << type;
        EXPECT_EQ(t.x10Made, 1) << type;
        ASSERT_NE(t.rig.fields.CPRemote, nullptr);
        core::settings().irShowGPS = "KEY_MENU";
        // The cast holds because makeX10 in Start makes this type. The key's name is itself the
        // code, with no conversion from bytes. The log was not cleared after the start, so its
        // single entry also shows that this start asks for no release of the accessory port.
        static_cast<irdev::SimulatedX10Remote&>(*t.rig.fields.CPRemote).raise("KEY_MENU", 0);
        EXPECT_EQ(t.rig.host.log, Texts{"LoadGPS 0"}) << type;
    }
    Start failing("X10");
    failing.x10Fails = true;
    EXPECT_FALSE(failing.rig.receivers.InitRemote());
    EXPECT_FALSE(failing.rig.fields.HasStartedIR);
    EXPECT_TRUE(failing.boxes().empty());
}

TEST(UsbUirt, OpenFailuresShowTheirBoxAndKeepTheFailedHandle) {
    struct Case {
        uint32_t error;
        const char* starts;
    };
    const Case cases[] = {
        {irdev::kUirtErrDriverMissing, "ERROR: Unable to find USB-UIRT Driver."},
        {irdev::kUirtErrNoDeviceConnection, "ERROR: Unable to connect to USB-UIRT device!"},
        {irdev::kUirtErrNoCommunication, "ERROR: Unable to communicate with USB-UIRT device!"},
        {irdev::kUirtErrFirmwareIncompatible, "ERROR: Your USB-UIRT's firmware is not compatible"},
        {7, "ERROR: Unable to initialize USB-UIRT (unknown error)!"},
    };
    for (const Case& c : cases) {
        Script script;
        script.openHandle = irdev::kUirtInvalidHandle;
        script.openError = c.error;
        Start t("USBUIRT", script);
        core::settings().CurrentForm = core::form::kSettingsRemote;  // still a box
        EXPECT_FALSE(t.rig.receivers.InitRemote());
        const Texts boxes = t.boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.error;
        EXPECT_EQ(boxes[0].rfind(c.starts, 0), 0u) << boxes[0];
        EXPECT_EQ(t.rig.fields.hUSBUIRT, -1);

        // The next start closes no failed handle before it opens again.
        t.driver->setScript(Script{});
        EXPECT_TRUE(t.rig.receivers.InitRemote());
        EXPECT_TRUE(t.driver->calls().closed.empty());
        EXPECT_EQ(t.rig.fields.hUSBUIRT, 1);
    }
}

TEST(UsbUirt, VersionWarningsGoToThePageOrABoxAndTheStartGoesOn) {
    struct Case {
        const char* what;
        Script script;
        bool onPage;
        Texts expected;
    };
    // Neither problem stops the start: both boxes appear, in the order listed below, and
    // InitRemote still returns true.
    Script noInfo;
    noInfo.drvInfoOk = false;
    noInfo.apiVersion = 0;
    Script oldDriver;
    // 2609 counts as older than the 2.6.1 the message asks for.
    oldDriver.drvVersion = 2609;
    Script badApi;
    badApi.apiVersion = 0x101;
    const std::string oldLine =
        "This application requires USB-UIRT API driver DLL (UUIRTDRV.DLL) version 2.6.1 or later.";
    // The report is expected only on the page; the cases shown in boxes end with their warnings.
    const Texts report = {"FirmwareVer=2.8", " ProtVer=1.1", " FirmwareDate=6/15/2009",
                          "Config = 3 (LED_RX=True, LED_TX=True, LEGACY_RX=False)"};
    // Warnings come first and the report after them, which is the order the page must list them
    // in.
    auto withReport = [&](Texts lines) {
        lines.insert(lines.end(), report.begin(), report.end());
        return lines;
    };
    const Case cases[] = {
        {"no driver information",
         noInfo,
         false,
         {"ERROR: Unable to retrieve uuirtdrv version!", "ERROR: Invalid uuirtdrv version!"}},
        {"another interface", badApi, true, withReport({"Invalid uuirtdrv version!"})},
        {"an old driver in a box",
         oldDriver,
         false,
         {"ERROR: " + oldLine +
          " Please verify you are running the latest API DLL and that you're using the latest version of "
          "USB-UIRT firmware!  If problem persists, contact Technical Support!"}},
        {"an old driver on the page", oldDriver, true, withReport({oldLine})},
        {"all well on the page", Script{}, true, report},
    };
    for (const Case& c : cases) {
        Start t("USBUIRT", c.script);
        core::settings().CurrentForm = c.onPage ? core::form::kSettingsRemote : core::form::kMainMenu;
        EXPECT_TRUE(t.rig.receivers.InitRemote()) << c.what;
        EXPECT_EQ(c.onPage ? t.page.lines : t.boxes(), c.expected) << c.what;
    }
}

TEST(UsbUirt, AFailedCallbackRegistrationClosesTheHandleOnce) {
    Script script;
    script.callbackOk = false;
    Start t("USBUIRT", script);
    // The open gives handle 1, then the registration fails, and the start itself closes the handle
    // and leaves 0 in the field. With no handle left, the later closeUSBUIRT closes nothing more.
    EXPECT_FALSE(t.rig.receivers.InitRemote());
    EXPECT_EQ(t.driver->calls().closed, std::vector<irdev::UirtHandle>{1});
    EXPECT_EQ(t.rig.fields.hUSBUIRT, 0);
    t.rig.receivers.closeUSBUIRT();
    EXPECT_EQ(t.driver->calls().closed.size(), 1u);
}

TEST(UsbUirt, ACodeFromTheDriversThreadIsHandledOnTheLoop) {
    Start t("USBUIRT");
    ASSERT_TRUE(t.rig.receivers.InitRemote());
    core::settings().CurrentForm = core::form::kSettingsRemote;
    const auto loopThread = std::this_thread::get_id();
    std::thread::id handledOn;
    // The hook passes the code on to the receivers itself; the single line expected on the page
    // comes from that call.
    t.rig.host.received = [&](const std::string& code) {
        handledOn = std::this_thread::get_id();
        t.rig.receivers.USBUIRTreceived(code);
    };
    t.driver->send("0123456789ABCDEFGH");
    EXPECT_TRUE(t.page.lines.empty()) << "nothing before the loop runs";
    t.rig.f.loop.pumpPending();
    EXPECT_EQ(handledOn, loopThread);
    // Eighteen characters were sent, so the last two, G and H, are cut off.
    EXPECT_EQ(t.page.lines, Texts{"0123456789ABCDEF"}) << "at most 16 bytes";

    t.rig.receivers.closeUSBUIRT();
    EXPECT_EQ(t.driver->calls().closed, std::vector<irdev::UirtHandle>{1});
    EXPECT_EQ(t.rig.fields.hUSBUIRT, 0);
}

TEST(Receivers, ClearBuffKeepsThePendingCodeWhileTheRemoteIsOff) {
    Start t("X10");
    core::Settings& s = core::settings();
    s.RemoteBuffer = "pending";
    s.RemoteStatus = false;
    // With RemoteStatus off the call leaves the buffer as it is, so a caller cannot count on an
    // empty buffer afterwards.
    t.rig.receivers.ClearBuff();
    EXPECT_EQ(s.RemoteBuffer, "pending");
    s.RemoteStatus = true;
    t.rig.receivers.ClearBuff();
    EXPECT_TRUE(s.RemoteBuffer.empty());
}

}  // namespace
