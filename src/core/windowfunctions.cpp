/*
 * Gathers titled windows into one shared list, finds what is new between two such lists, and
 * activates, raises or closes a window by its handle. An enumeration calls CollectWindowProc per
 * window, and FindNewWindow can then compare the result with an earlier copy. Errors leave by
 * different ways: ForceForegroundWindow runs inside trap, while SetTopMostWindow rethrows them
 * with its own name added to the source.
 */
#include "core/windowfunctions.h"

#include "core/fatal.h"
#include "platform/display/Gamma.h"
#include "platform/extwin/Windows.h"
#include "platform/ipc/Window.h"

namespace core {

std::vector<ExtAppInfo>& WindowList() {
    static std::vector<ExtAppInfo> list(1);
    return list;
}

int32_t CollectWindowProc(int32_t hwnd, int32_t) {
    auto info = extwin::system().info(hwnd);
    if (!info || info->title.empty()) {
        return 1;
    }
    auto& list = WindowList();
    // A blank last element, one whose MainWnd is 0, is filled before another is added: from a list
    // of one blank entry the first window lands at index 0, the second at index 1.
    if (list.empty() || list.back().MainWnd != 0) {
        list.emplace_back();
    }
    ExtAppInfo& last = list.back();
    last.ProcessID = info->processId;
    last.MainWnd = hwnd;
    last.WindowTitle = info->title.substr(0, 254);
    return 1;
}

int32_t FindNewWindow(const std::vector<ExtAppInfo>& newList, const std::vector<ExtAppInfo>& oldList) {
    for (size_t i = 0; i < newList.size(); ++i) {
        bool known = false;
        for (const auto& old : oldList) {
            // Only titles are compared, so a known window whose title has changed counts as new,
            // and a new window sharing an old title does not.
            if (old.WindowTitle == newList[i].WindowTitle) {
                known = true;
                break;
            }
        }
        if (!known) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool ForceForegroundWindow(int32_t hwnd) {
    bool result = false;
    trap("An error occured in modFunctions.ForceForegroundWindow  ", [&] {
        auto& windows = extwin::system();
        if (windows.foregroundWindow() == hwnd) {
            result = true;
            return;
        }
        // The window manager decides about focus; no input attaching is needed here.
        result = windows.activate(hwnd);
        auto info = windows.info(hwnd);
        if (info && info->minimized) {
            windows.restore(hwnd);
        } else {
            windows.show(hwnd);
        }
    });
    return result;
}

int32_t SetTopMostWindow(int32_t hwnd, bool topMost) {
    try {
        if (topMost) {
            return extwin::system().setTopMost(hwnd, true) ? 1 : 0;
        }
        extwin::system().setTopMost(hwnd, false);
        return 0;
    } catch (const runtime::Error& e) {
        throw runtime::Error(e.number(), e.description(), e.source() + "+modAPIStuff/SetTopMostWindow");
    }
}

bool CloseWindow(int32_t hwnd) {
    // Our own programs' windows are endpoints of the message layer, not X11 windows.
    const auto handle = static_cast<ipc::WindowHandle>(hwnd);
    if (handle >= ipc::kFirstHandle) {
        return ipc::postMessage(handle, ipc::kWmClose, 0, 0);
    }
    return extwin::system().postClose(hwnd);
}

runtime::Variant GetDeviceCapsValue(int32_t, int32_t capability) {
    constexpr int32_t kLogPixelsX = 88, kLogPixelsY = 90;
    const auto dpi = display::logicalDpi();
    // At 96 pixels per inch the result is 1440 / 96 = 15; a capability other than these two takes
    // 0 and so ends as Empty.
    const int value = capability == kLogPixelsX ? dpi.x : capability == kLogPixelsY ? dpi.y : 0;
    if (value <= 0) {
        return {};
    }
    return runtime::Variant(static_cast<float>(1440.0 / value));
}

}  // namespace core
