#include "core/winamp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/app.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "platform/event/EventLoop.h"
#include "platform/ipc/Window.h"
#include "platform/process/Process.h"
#include "platform/runtime/Error.h"
#include "platform/ui/FormRegistry.h"
#include "playerlink/protocol.h"

namespace core {

namespace {

using namespace std::chrono_literals;

// How long a start waits for the new player's window to answer, and an
// "/ADD" for the player that takes the file to end.
constexpr auto kStartBound = 10s;
constexpr auto kAddBound = 5s;
// The whole track-length poll: a hung player must not hold the front end
// for 101 requests' bounds.
constexpr auto kLengthPollBound = 5s;

std::string trapMessage(const char* member) {
    return std::string("An error occured in modWinamp_Control.") + member + "  ";
}

ipc::WindowHandle toHandle(int32_t h) {
    return static_cast<ipc::WindowHandle>(h);
}

// The player program of the program folder with `arguments`; it ends with us.
process::StartInfo playerStart(std::vector<std::string> arguments) {
    process::StartInfo start{AppPath() / kPlayerProgram, std::move(arguments), AppPath(), {}};
    start.endsWithUs = true;
    return start;
}

}  // namespace

cWinamp::cWinamp(event::EventLoop& loop) : loop_(loop) {}

cWinamp::~cWinamp() {
    try {
        WinAMP_ClearPlaylist();
        WinAMP_SCM(dxamp::kStop);
        WinAMP_SCM(dxamp::kClose);
    } catch (const std::exception& e) {
        // Nothing is left to report to while the controller goes: the log only.
        LogError(trapMessage("Class_Terminate"), asRuntimeError(e));
    } catch (...) {
        LogError(trapMessage("Class_Terminate"), runtime::makeError(runtime::err::kInternalError));
    }
}

int32_t cWinamp::request(int32_t data, int32_t id) {
    return ipc::sendMessage(toHandle(hWndWinAMP), ipc::kWmUser, data, id);
}

void cWinamp::WinAMP_FF() {
    trap(trapMessage("WinAMP_FF"), [&] { WinAMP_SCM(dxamp::kForward5s); });
}

std::string cWinamp::WinAmp_GetBitRate() {
    return std::to_string(request(1, dxamp::kGetInfo));
}

void cWinamp::WinAMP_RW() {
    trap(trapMessage("WinAMP_RW"), [&] { WinAMP_SCM(dxamp::kBack5s); });
}

void cWinamp::WinAMP_SetEQValue(int32_t EQ_Index, int32_t EQ_Value) {
    trap(trapMessage("WinAMP_SetEQValue"), [&] {
        if (EQ_Index >= 0 && EQ_Index <= 9 && EQ_Value >= 0 && EQ_Value <= 63) {
            request(EQ_Index, dxamp::kGetEqData);
            request(EQ_Value, dxamp::kSetEqData);
        }
    });
}

void cWinamp::WinAMP_SetPreAmpValue(int32_t PreAmp_Value) {
    trap(trapMessage("WinAMP_SetPreAmpValue"), [&] {
        if (PreAmp_Value >= 0 && PreAmp_Value <= 63) {
            request(10, dxamp::kGetEqData);
            request(PreAmp_Value, dxamp::kSetEqData);
        }
    });
}

void cWinamp::WinAMP_ClearPlaylist() {
    trap(trapMessage("WinAMP_ClearPlaylist"), [&] { request(0, dxamp::kClearPlaylist); });
}

bool cWinamp::WinAMP_FindWindow() {
    // A player that has ended is collected, so none stays a zombie.
    process::reapEnded();
    hWndWinAMP = static_cast<int32_t>(ipc::findWindow(dxamp::kWindowClass));
    if (hWndWinAMP == 0) {
        return false;
    }
    // Waits (within the bound) until the window answers.
    WinAMP_GetVersion();
    return true;
}

int32_t cWinamp::WinAMP_GetHwnd() {
    hWndWinAMP = static_cast<int32_t>(ipc::findWindow(dxamp::kWindowClass));
    return hWndWinAMP;
}

std::string cWinamp::WinAMP_GetStatus() {
    std::string status = "0";
    trap(trapMessage("WinAMP_GetStatus"), [&] {
        switch (request(0, dxamp::kGetPlayState)) {
            case 1:
                status = "1";
                break;
            case 3:
                status = "2";
                break;
            default:
                status = "0";
                break;
        }
    });
    return status;
}

int32_t cWinamp::WinAMP_GetTrackPosition() {
    int32_t seconds = 0;
    trap(trapMessage("WinAMP_GetTrackPosition"), [&] {
        int32_t ms = request(0, dxamp::kGetOutputTime);
        seconds = ms == -1 ? -1 : ms / 1000;
    });
    return seconds;
}

int32_t cWinamp::WinAMP_GetEQValue(int32_t EQ_Index) {
    int32_t value = 0;
    trap(trapMessage("WinAMP_GetEQValue"),
         [&] { value = EQ_Index >= 0 && EQ_Index <= 9 ? request(EQ_Index, dxamp::kGetEqData) : -1; });
    return value;
}

int32_t cWinamp::WinAMP_GetPreAmpValue() {
    int32_t value = 0;
    trap(trapMessage("WinAMP_GetPreAmpValue"), [&] { value = request(10, dxamp::kGetEqData); });
    return value;
}

void cWinamp::WinAMP_SeekToPosition(int32_t PositionInSec) {
    trap(trapMessage("WinAMP_SeekToPosition"), [&] {
        int32_t length = WinAMP_GetTrackLength();
        if (PositionInSec >= 0 && PositionInSec <= length) {
            request(PositionInSec * 1000, dxamp::kJumpToTime);
        }
    });
}

void cWinamp::WinAMP_SetVolume(int32_t VolumeValue) {
    trap(trapMessage("WinAMP_SetVolume"), [&] {
        if (VolumeValue >= 0 && VolumeValue <= 255) {
            request(VolumeValue, dxamp::kSetVolume);
        }
    });
}

void cWinamp::WinAMP_SetBalance(int32_t BalanceValue) {
    trap(trapMessage("WinAMP_SetBalance"), [&] {
        if (BalanceValue >= -127 && BalanceValue <= 127) {
            request(BalanceValue < 0 ? BalanceValue + 255 : BalanceValue, dxamp::kSetBalance);
        }
    });
}

int32_t cWinamp::WinAMP_GetTrackLength() {
    int32_t answer = 0;
    trap(trapMessage("WinAMP_GetTrackLength"), [&] {
        // The player answers 0 while it is still opening the track; one that
        // does not answer at all is not asked again.
        const auto deadline = loop_.clock().now() + kLengthPollBound;
        int32_t counter = 0;
        do {
            loop_.pumpPending();
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - loop_.clock().now());
            if (left.count() <= 0) {
                break;
            }
            auto reply = ipc::sendMessageTimeout(toHandle(hWndWinAMP), ipc::kWmUser, 1, dxamp::kGetOutputTime,
                                                 std::min(ipc::replyTimeout(), left));
            answer = reply.value_or(0);
            if (!reply) {
                break;
            }
            ++counter;
        } while (!(answer > 0 || counter > 100));
    });
    return answer;
}

std::string cWinamp::WinAMP_GetVersion() {
    std::string text;
    trap(trapMessage("WinAMP_GetVersion"), [&] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", static_cast<uint32_t>(request(0, dxamp::kGetVersion)));
        std::string digits = hex;
        text = digits.size() > 3 ? digits.substr(0, 1) + "." + digits.substr(2) : "UNKNOWN";
    });
    return text;
}

void cWinamp::WinAMP_SCM(int32_t CommandMessage) {
    ipc::sendMessage(toHandle(hWndWinAMP), ipc::kWmCommand, CommandMessage, 0);
}

void cWinamp::WinAMP_loadtracknum(int32_t Track) {
    trap(trapMessage("WinAMP_loadtracknum"), [&] { request(Track, dxamp::kSetListPosition); });
}

int32_t cWinamp::WinAMP_gettracknum() {
    int32_t track = 0;
    trap(trapMessage("WinAMP_gettracknum"), [&] { track = request(0, dxamp::kGetListPosition); });
    return track;
}

bool cWinamp::WinAMP_Start() {
    try {
        if (WinAMP_FindWindow()) {
            return true;
        }
        int32_t pid = 0;
        try {
            pid = process::start(playerStart({"--program-folder", AppPath().string()}));
        } catch (const runtime::Error&) {
            return false;  // no player in the program folder, or not startable
        }
        // The window appears once the player is ready; bounded, and over at
        // once should the player end instead.
        process::waitUntil(
            [&] {
                if (!process::isRunning(pid)) {
                    return true;
                }
                auto window = ipc::findWindow(dxamp::kWindowClass);
                return window != 0 && ipc::sendMessage(window, ipc::kWmUser, 0, dxamp::kGetVersion) != 0;
            },
            kStartBound);
        return true;
    } catch (const std::exception& e) {
        // Any other failure here ends the program, without a message box or a log line.
        std::fprintf(stderr, "drivolantix: starting the audio player failed: %s\n", e.what());
        ui::forms().unloadAll();
        return false;
    }
}

bool cWinamp::WinAMP_OpenFile(const std::string& strFileName) {
    bool started = false;
    trap(trapMessage("WinAMP_OpenFile"), [&] {
        if (!FileExists(strFileName)) {
            return;
        }
        // The path is one argument of its own: no shell, nothing in the name is special.
        int32_t pid =
            process::start(playerStart({"--program-folder", AppPath().string(), "/ADD", strFileName}));
        started = pid != 0;
        // Adds must arrive in order and before the next request: wait for
        // this one to have been handed over (the program ends), or, when no
        // player ran, for it to have become the player with the file.
        process::waitUntil(
            [&] {
                if (!process::isRunning(pid)) {
                    return true;
                }
                auto window = ipc::findWindow(dxamp::kWindowClass);
                return window != 0 && ipc::windowProcessId(window) == pid;
            },
            kAddBound);
    });
    return started;
}

runtime::Variant cWinamp::WinAMP_setvol(int32_t Volume) {
    trap(trapMessage("WinAMP_setvol"), [&] { request(Volume, dxamp::kSetVolume); });
    return runtime::Variant();
}

}  // namespace core
