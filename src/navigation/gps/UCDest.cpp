/*
 * Hosts the navigator's window inside a form and carries requests and receiver data between the
 * two. CreateDestWindow makes and starts the navigator, finds its top-level window by title and
 * gives it to SetDestParent, which stores the handle in wndDestinator; UserControl_Resize then
 * keeps that window in place. Bytes from the navigator go to decoder_, whose callbacks raise the
 * public events. Requests go through dest(), which throws while there is no navigator: the route,
 * address and read methods absorb that, while SetDestSettings and the port methods let it reach
 * the caller.
 */
#include "navigation/gps/UCDest.h"

#include <cctype>
#include <sstream>

#include "core/debuglog.h"
#include "core/settings.h"
#include "platform/extwin/Windows.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Form.h"

namespace navigation {
namespace {

constexpr int32_t kStartMode = 4;
constexpr int16_t kDestinatorModule = 1;
constexpr const char* kCreateFailed = "Destnator window could not be created";

std::string lower(std::string s) {
    for (char& c : s) {
        // Passing a negative char to tolower is undefined, hence the cast through unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Runs one step of the window's creation; a failure is logged and the next
// step goes on.
template <typename Step>
void createStep(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
        // The text is the same whichever step failed, so this entry in the log does not prove that
        // the window is missing.
        core::WriteDebugLog(kCreateFailed);
    }
}

// A navigator value in its text form.
std::string numberText(int32_t v) {
    return std::to_string(v);
}

}  // namespace

UCDest::UCDest(ui::Form& parent, event::EventLoop& loop) : ui::Control(parent), loop_(loop) {
    // The decoder raises the control's events, which callers may set later.
    decoder_.GPSStatusChange = [this](int32_t v) {
        // Tested at each event, because calling an empty std::function throws.
        if (GPSStatusChange)
            GPSStatusChange(v);
    };
    decoder_.GPSTimeUpdate = [this](const std::string& v) {
        if (GPSTimeUpdate)
            GPSTimeUpdate(v);
    };
    decoder_.GPSLatUpdate = [this](const std::string& v) {
        if (GPSLatUpdate)
            GPSLatUpdate(v);
    };
    decoder_.GPSLongUpdate = [this](const std::string& v) {
        if (GPSLongUpdate)
            GPSLongUpdate(v);
    };
    decoder_.GPSSpeedUpdate = [this](const std::string& v) {
        if (GPSSpeedUpdate)
            GPSSpeedUpdate(v);
    };
    decoder_.GPSTrackUpdate = [this](const std::string& v) {
        if (GPSTrackUpdate)
            GPSTrackUpdate(v);
    };
    decoder_.GPSDateUpdate = [this](const std::string& v) {
        if (GPSDateUpdate)
            GPSDateUpdate(v);
    };
}

UCDest::~UCDest() {
    // The navigator must go before the members do: decoder_ is declared after MainDest_ and so is
    // destroyed first, and bytes delivered after that would reach a dead decoder.
    UserControl_Terminate();
}

// Throws before CreateDestWindow, after a failed creation and after UserControl_Terminate. The
// reference holds only until MainDest_ is replaced or reset.
nav::Navigator& UCDest::dest() {
    if (!MainDest_) {
        throw runtime::Error(nav::err::kNotRunning, "Object variable or With block variable not set");
    }
    return *MainDest_;
}

void UCDest::CreateDestWindow() {
    createStep([&] {
        MainDest_ = nav::system().create(loop_);
        // Set before the navigator is started, so that data arriving right after the start is
        // already decoded.
        MainDest_->setOnGetDataFromCOMPort([this](int32_t n, const std::vector<uint8_t>& bytes) {
            MainDest_OnGetDataFromCOMPort(n, bytes);
        });
    });
    createStep([&] { dest().start(kStartMode); });
    // The port stays closed until the screen is shown.
    createStep([&] { dest().closeGpsPort(); });
    std::string title;
    createStep([&] { title = nav::system().windowTitle(); });
    createStep([&] {
        // An empty title would equal that of every untitled top-level window, so no search is made
        // with one.
        if (core::settings().GPSModule != kDestinatorModule || title.empty()) {
            return;
        }
        const std::string wanted = lower(title);
        for (extwin::Handle h : extwin::system().topLevelWindows()) {
            auto info = extwin::system().info(h);
            if (info && lower(info->title) == wanted) {
                // SetDestParent takes a non-const reference, so the handle needs a variable of its
                // own.
                int32_t handle = h;
                SetDestParent(handle);
            }
        }
    });
    createStep([&] {
        // Runs only when the exact comparison adopted nothing; the stars let the title stand
        // inside a longer one.
        if (wndDestinator == 0 && !title.empty()) {
            int32_t found = FindWindowByTitle("*" + title + "*");
            if (found != 0) {
                SetDestParent(found);
            }
        }
    });
    createStep([&] {
        // With Use3Dmaps off nothing is written, and the navigator keeps the view state it has.
        if (core::settings().Use3Dmaps) {
            dest().writeViewState(1);
        }
    });
}

void UCDest::SetDestParent(int32_t& hWnd) {
    if (hWnd == 0) {
        return;
    }
    const ui::Rect r = rect();
    // The extra 4 on the width is also in UserControl_Resize. The two must agree, or the call at
    // the end would change the size just set.
    extwin::system().adopt(hWnd, static_cast<extwin::Handle>(parent().hWnd()),
                           {r.x, r.y, r.width + 4, r.height});
    // Stored only after adopt has succeeded, and before UserControl_Resize, which does nothing
    // while the handle is 0.
    wndDestinator = hWnd;
    StripWindowFrame(hWnd);
    UserControl_Resize();
}

void UCDest::UserControl_Resize() {
    try {
        // resized() can lead here before a window is adopted or after it has closed; both cases
        // leave everything as it is.
        if (wndDestinator == 0 || !extwin::system().info(wndDestinator)) {
            return;
        }
        const ui::Rect r = rect();
        extwin::system().adopt(wndDestinator, static_cast<extwin::Handle>(parent().hWnd()),
                               {r.x, r.y, r.width + 4, r.height});
    } catch (const std::exception&) {
        // The window went away meanwhile.
    }
}

int32_t UCDest::CalculateRouteToAddress(const std::string& City, const std::string& Street,
                                        const std::string& HouseNum) {
    try {
        // The result goes back unchanged. The screen reads 0 as success and has a text of its own
        // for -4, so the -1 below gets the general failure message.
        return dest().routeToAddress(City, Street, HouseNum, "", "");
    } catch (const std::exception&) {
        // No route is being made: the screen must not read it as one.
        return -1;
    }
}

// Does nothing when there is no navigator, so it may be called at any time.
void UCDest::CancelRoute() {
    try {
        dest().cancelRoute();
    } catch (const std::exception&) {
    }
}

void UCDest::ShowCurrentRoute() {
    try {
        dest().showCurrentRoute();
    } catch (const std::exception&) {
    }
}

std::string UCDest::ReverseGeoCode() {
    try {
        const nav::Position at = dest().currentPosition();
        const nav::Address a = dest().reverseGeocode(at.first, at.second);
        // A successful answer has three bars even when parts are empty, so "|||" is possible and
        // differs from the empty string returned on failure.
        return a.city + "|" + a.street + "|" + a.houseNumber + "|" + a.fourth;
    } catch (const std::exception&) {
        return {};
    }
}

// Returns nine fields in a fixed order with eight bars between them. A failed read leaves its
// fields empty but keeps their places: if only the view state can be read and is 1, the result is
// "||||||||1".
std::string UCDest::GetDestSettings() {
    std::string fields[9];
    try {
        const nav::Settings s = dest().readSettings();
        fields[0] = numberText(s.autoZoom);
        fields[1] = numberText(s.carOrManual);
        fields[2] = numberText(s.dayOrNight);
        fields[3] = numberText(s.headingUp);
        fields[4] = numberText(s.kilometresOrMiles);
        fields[5] = numberText(s.overSpeedLimit);
        fields[6] = numberText(s.quickestOrShortest);
        fields[7] = numberText(s.recalculationPrompt);
    } catch (const std::exception&) {
    }
    // Read in a try of its own, so that a failure of the settings does not cost the view state, or
    // the reverse.
    try {
        fields[8] = numberText(dest().readViewState());
    } catch (const std::exception&) {
    }
    std::string out = fields[0];
    for (int i = 1; i < 9; ++i) {
        out += "|" + fields[i];
    }
    return out;
}

void UCDest::SetDestSettings(int32_t AutoZoom, int32_t CarManual, int32_t DayNight, int32_t HeadingUpNorth,
                             int32_t KilometersMiles, int32_t overspeedlimit, int32_t QuickestShortest,
                             int32_t RecalculationPrompt, int32_t ViewState) {
    (void)overspeedlimit;
    (void)RecalculationPrompt;
    (void)ViewState;
    nav::Settings s;
    s.carOrManual = CarManual;
    s.dayOrNight = DayNight;
    s.autoZoom = AutoZoom;
    s.headingUp = HeadingUpNorth;
    s.quickestOrShortest = QuickestShortest;
    s.kilometresOrMiles = KilometersMiles;
    dest().writeSettings(s);
}

// CreateDestWindow leaves the port closed, so this must follow it before position events can be
// expected.
void UCDest::OpenComPort() {
    dest().openGpsPort();
}

void UCDest::CloseComPort() {
    dest().closeGpsPort();
}

void UCDest::MainDest_OnGetDataFromCOMPort(int32_t NumberOfBytes, const std::vector<uint8_t>& ByteArray) {
    decoder_.MainDest_OnGetDataFromCOMPort(NumberOfBytes, ByteArray);
}

void UCDest::UserControl_Terminate() noexcept {
    if (!MainDest_) {
        return;
    }
    try {
        // The handler goes first, so that bytes arriving during shutDown no longer reach this
        // object. The reset below runs even if shutDown throws, and a second call returns at the
        // top.
        MainDest_->setOnGetDataFromCOMPort(nullptr);
        MainDest_->shutDown();
    } catch (const std::exception&) {
    }
    MainDest_.reset();
}

}  // namespace navigation
