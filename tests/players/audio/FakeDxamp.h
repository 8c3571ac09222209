#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ipc/Window.h"
#include "platform/ipc/fake_window.h"
#include "playerlink/protocol.h"

namespace testsupport {

// The player program as the player screen sees it: a window of its class
// that keeps a play state, a list position and a track time, and records
// every command. The program file in the program folder only notes what it
// was asked to add (added()), so list files are seen, not played.
class FakeDxamp {
public:
    explicit FakeDxamp(const std::filesystem::path& programFolder) : folder_(programFolder) {
        const auto program = folder_ / "dxamp";
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \""
                               << (folder_ / "dxamp-added.txt").string() << "\"\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    std::atomic<int32_t> state{0};  // dxamp::kStatePlaying, kStatePaused, kStateStopped
    std::atomic<int32_t> listPosition{0};
    std::atomic<int32_t> positionMs{0};
    std::atomic<int32_t> lengthS{200};
    std::atomic<int32_t> bitRate{128};
    std::atomic<int32_t> entries{0};  // next/previous stop at the ends

    // Commands (WM_COMMAND ids) and requests ("id:data") in the order received.
    std::vector<std::string> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        received_.clear();
    }
    // The argument lines the program file was started with.
    std::vector<std::string> added() const {
        std::vector<std::string> out;
        std::ifstream in(folder_ / "dxamp-added.txt");
        for (std::string line; std::getline(in, line);) {
            out.push_back(line);
        }
        return out;
    }

private:
    int32_t answer(const ipc::Message& m) {
        std::string what;
        int32_t result = 0;
        if (m.msg == ipc::kWmCommand) {
            what = std::to_string(m.wParam);
            switch (m.wParam) {
                case dxamp::kPlay:
                    state = dxamp::kStatePlaying;
                    break;
                case dxamp::kStop:
                    state = dxamp::kStateStopped;
                    break;
                case dxamp::kPause:
                    state = state == dxamp::kStatePaused ? dxamp::kStatePlaying : dxamp::kStatePaused;
                    break;
                case dxamp::kNext:
                    if (listPosition + 1 < entries)
                        ++listPosition;
                    break;
                case dxamp::kPrevious:
                    if (listPosition > 0)
                        --listPosition;
                    break;
                default:
                    break;
            }
        } else if (m.msg == ipc::kWmUser) {
            what = std::to_string(m.lParam) + ":" + std::to_string(m.wParam);
            switch (m.lParam) {
                case dxamp::kGetVersion:
                    result = dxamp::kVersion;
                    break;
                case dxamp::kGetPlayState:
                    result = state;
                    break;
                case dxamp::kGetListPosition:
                    result = listPosition;
                    break;
                case dxamp::kSetListPosition:
                    listPosition = m.wParam;
                    break;
                case dxamp::kGetOutputTime:
                    result = m.wParam == 0 ? positionMs.load() : lengthS.load();
                    break;
                case dxamp::kJumpToTime:
                    positionMs = m.wParam;
                    break;
                case dxamp::kGetInfo:
                    result = bitRate;
                    break;
                case dxamp::kClearPlaylist:
                    listPosition = 0;
                    break;
                default:
                    break;
            }
        } else {
            what = "message " + std::to_string(m.msg);
        }
        std::lock_guard lock(mutex_);
        received_.push_back(what);
        return result;
    }

    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    std::vector<std::string> received_;

public:
    // Last, so that it answers only once the state above exists.
    FakeWindow window{[this](const ipc::Message& m) { return answer(m); }};
};

}  // namespace testsupport
