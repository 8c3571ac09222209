/*
 * Plays a scripted navigator in place of a real one. SimNavigation holds the script and the call
 * log; the navigators it creates work on both by reference, so it must outlive them. An operation
 * first records itself and fails if the script says so, then answers from the script. While the
 * GPS port is open, a timer cuts the scripted bytes into batches and raises them as received data.
 */
#include "platform/nav/SimNavigator.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "platform/event/Timer.h"
#include "platform/extwin/SimWindows.h"
#include "platform/runtime/Error.h"

namespace nav {

namespace {

class SimNavigator final : public Navigator {
public:
    SimNavigator(SimNavigation& owner, event::EventLoop& loop)
        : owner_(owner), script_(owner.script), timer_(loop, [this] { deliverBatch(); }) {}

    ~SimNavigator() override { removeWindow(); }

    int32_t start(int32_t mode) override {
        enter("start " + std::to_string(mode));
        // A second start finds table_ set and does not add the window again.
        if (script_.window && table_ == nullptr) {
            // The cast gives null when the program's window system is not a simulated one; the
            // navigator then runs without a window.
            table_ = owner_.windows != nullptr ? owner_.windows
                                               : dynamic_cast<extwin::SimWindows*>(&extwin::system());
            if (table_ != nullptr) {
                table_->add(script_.windowHandle, "Destinator", "Destinator");
            }
        }
        return code("start");
    }
    int32_t showCurrentRoute() override {
        enter("showCurrentRoute");
        return code("showCurrentRoute");
    }
    Position currentPosition() override {
        enter("currentPosition");
        return script_.position;
    }
    Settings readSettings() override {
        enter("readSettings");
        return script_.settings;
    }
    void writeSettings(const Settings& s) override {
        enter("writeSettings " +
              join({s.carOrManual, s.dayOrNight, s.autoZoom, s.headingUp, s.quickestOrShortest,
                    s.kilometresOrMiles, s.overSpeedLimit, s.recalculationPrompt}));
        script_.settings = s;
    }
    int32_t routeToAddress(const std::string& city, const std::string& street, const std::string& houseNumber,
                           const std::string& fourth, const std::string& fifth) override {
        enter("routeToAddress " + city + "|" + street + "|" + houseNumber + "|" + fourth + "|" + fifth);
        // An unknown address is turned down before the scripted code is looked up, so a code for
        // "routeToAddress" counts only for places that can be reached.
        if (!routable(city, street)) {
            return result::kNotRoutable;
        }
        return code("routeToAddress");
    }
    Address reverseGeocode(double first, double second) override {
        enter("reverseGeocode " + number(first) + " " + number(second));
        return script_.address;
    }
    int32_t openGpsPort() override {
        enter("openGpsPort");
        // Opening an open port leaves the timer as it is; a changed intervalMs takes effect after
        // the port is closed and opened again.
        if (!timer_.enabled()) {
            timer_.setInterval(std::max(1, script_.intervalMs));
            timer_.setEnabled(true);
        }
        return code("openGpsPort");
    }
    void closeGpsPort() override {
        enter("closeGpsPort");
        // next_ and batch_ are kept, so a reopened port goes on where the stream stopped.
        timer_.setEnabled(false);
    }
    void shutDown() override {
        enter("shutDown");
        timer_.setEnabled(false);
        removeWindow();
    }
    int32_t readViewState() override {
        enter("readViewState");
        return script_.viewState;
    }
    void writeViewState(int32_t state) override {
        enter("writeViewState " + std::to_string(state));
        script_.viewState = state;
    }
    void cancelRoute() override { enter("cancelRoute"); }

private:
    // Records the call, then fails it when the script says so.
    void enter(const std::string& call) {
        // Logged before the check, so a call that is made to fail still shows in the record.
        owner_.calls.push_back(call);
        // The name ends at the first space: "start 4" is looked up as "start". A call without
        // arguments has no space and is taken whole.
        const std::string name = call.substr(0, call.find(' '));
        if (script_.failing.count(name) != 0) {
            throw runtime::Error(err::kCallFailed, "The navigator failed " + name, "nav");
        }
    }
    bool routable(const std::string& city, const std::string& street) const {
        auto same = [](const std::string& a, const std::string& b) {
            // The characters are compared as unsigned char because std::tolower is undefined for
            // negative values other than EOF, which bytes of UTF-8 text can be where char is
            // signed.
            return std::ranges::equal(
                a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
        };
        return script_.places.empty() || std::ranges::any_of(script_.places, [&](const Address& a) {
                   return same(a.city, city) && same(a.street, street);
               });
    }
    int32_t code(const std::string& name) const {
        auto it = script_.codes.find(name);
        return it == script_.codes.end() ? 0 : it->second;
    }
    static std::string join(std::initializer_list<int32_t> values) {
        std::string out;
        for (int32_t v : values) {
            out += (out.empty() ? "" : " ") + std::to_string(v);
        }
        return out;
    }
    static std::string number(double v) {
        std::string text = std::to_string(v);
        // std::to_string writes six decimals. 48.1173 comes as "48.117300" and is cut to
        // "48.1173"; 48 comes as "48.000000", is cut to "48." and then loses its point. The point
        // stops the search, so zeros before it stay.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    }
    void removeWindow() {
        // table_ is set just while the window stands, so a shutDown followed by the destructor
        // removes it once. The handle is read from the live script and must not change in between.
        if (table_ != nullptr) {
            table_->remove(script_.windowHandle);
        }
        table_ = nullptr;
    }
    void deliverBatch() {
        const std::string& stream = script_.nmea;
        // At the end the stream either stops the timer or starts over. An empty stream stops it
        // even with `repeat`, as there is nothing to send.
        if (next_ >= stream.size()) {
            if (!script_.repeat || stream.empty()) {
                timer_.setEnabled(false);
                return;
            }
            next_ = 0;
        }
        std::size_t size = stream.size() - next_;
        if (!script_.batches.empty()) {
            // batch_ runs on when the stream starts over, so the cuts shift from pass to pass.
            // With the sizes 23, 50, 71, 12 and a stream of 350 bytes, nine batches carry 335
            // bytes and the tenth is trimmed from 50 to 15; the next pass then begins with 71.
            size = std::min(size, script_.batches[batch_++ % script_.batches.size()]);
        }
        const auto* from = reinterpret_cast<const uint8_t*>(stream.data()) + next_;
        // The position moves on and the bytes are copied before listeners run, so a listener may
        // change the script without harming this batch.
        next_ += size;
        raiseData(std::vector<uint8_t>(from, from + size));
    }

    SimNavigation& owner_;
    SimScript& script_;  // live: a test may change the answers between calls
    event::Timer timer_;
    std::size_t next_ = 0;
    std::size_t batch_ = 0;
    extwin::SimWindows* table_ = nullptr;  // where our window stands while it does
};

// A short drive, one fix a second, in pieces as a receiver hands them over.
constexpr std::string_view kDrive =
    "$GPRMC,120000,A,4807.038,N,01131.000,E,022.4,084.4,170626,003.1,W*6F\r\n"
    "$GPRMC,120001,A,4807.040,N,01131.010,E,023.1,085.0,170626,003.1,W*61\r\n"
    "$GPRMC,120002,A,4807.042,N,01131.020,E,024.0,086.2,170626,003.1,W*64\r\n"
    "$GPRMC,120003,A,4807.045,N,01131.031,E,024.6,087.9,170626,003.1,W*6E\r\n"
    "$GPRMC,120004,V,4807.045,N,01131.031,E,000.0,000.0,170626,003.1,W*78\r\n";

}  // namespace

std::unique_ptr<Navigator> SimNavigation::create(event::EventLoop& loop) {
    // A refused attempt is logged too, but `created` does not count it.
    calls.push_back("create");
    if (refuseCreate) {
        throw runtime::makeError(runtime::err::kCannotCreateObject, "nav");
    }
    ++created;
    return std::make_unique<SimNavigator>(*this, loop);
}

std::unique_ptr<SimNavigation> simulatedNavigationFromEnvironment() {
    const char* choice = std::getenv("DRIVOLANTIX_NAV");
    if (choice == nullptr || std::string_view(choice) != "simulated") {
        return nullptr;
    }
    auto sim = std::make_unique<SimNavigation>();
    sim->script.nmea = kDrive;
    // The drive's sentences are 70 bytes long, so these sizes cut them in the middle and the
    // reader has to join the pieces.
    sim->script.batches = {23, 50, 71, 12};
    sim->script.intervalMs = 250;
    sim->script.repeat = true;
    // The drive's first fix, longitude first as the navigator gives it.
    sim->script.position = {11.516667, 48.117300};
    sim->script.address = {"Munich", "Westendstrasse", "12", "Germany", 0};
    // City and street are enough, since routable() compares nothing else.
    for (const char* street : {"Westendstrasse", "Leopoldstrasse", "Marienplatz"}) {
        Address place;
        place.city = "Munich";
        place.street = street;
        sim->script.places.push_back(place);
    }
    return sim;
}

}  // namespace nav
