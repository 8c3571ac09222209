#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Installed.h"

namespace event {
class EventLoop;
}

namespace nav {

// Result codes of *route to address* that callers read.
namespace result {
constexpr int32_t kOk = 0;
constexpr int32_t kNotRoutable = -4;
}  // namespace result

// Error numbers a failing operation throws (runtime::Error).
namespace err {
constexpr int32_t kNotSupported = 438;  // the navigator has no such operation
constexpr int32_t kNotRunning = 91;     // called before *start* or after *shut down*
constexpr int32_t kCallFailed = 440;    // the navigator refused or did not answer
}  // namespace err

// The eight values of *read settings* / *write settings*, in the navigator's order.
struct Settings {
    int32_t carOrManual = 0;
    int32_t dayOrNight = 0;
    int32_t autoZoom = 0;
    int32_t headingUp = 0;
    int32_t quickestOrShortest = 0;
    int32_t kilometresOrMiles = 0;
    int32_t overSpeedLimit = 0;
    int32_t recalculationPrompt = 0;
    friend bool operator==(const Settings&, const Settings&) = default;
};

// The two values of *current position*, in the order the navigator gives them.
struct Position {
    double first = 0;
    double second = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

// The four texts and the code of *reverse geocode*.
struct Address {
    std::string city;
    std::string street;
    std::string houseNumber;
    std::string fourth;
    int32_t code = 0;
    friend bool operator==(const Address&, const Address&) = default;
};

// A batch of bytes the navigator read from the GPS receiver: the count, then
// at least that many bytes.
using DataEvent = std::function<void(int32_t NumberOfBytes, const std::vector<uint8_t>& ByteArray)>;

// One navigator. The operations stand in the navigator's own order; each
// throws runtime::Error when the call fails. Its data event runs on the
// event loop the navigator was created on.
class Navigator {
public:
    virtual ~Navigator() = default;

    virtual int32_t start(int32_t mode) = 0;
    virtual int32_t showCurrentRoute() = 0;
    virtual Position currentPosition() = 0;
    virtual Settings readSettings() = 0;
    virtual void writeSettings(const Settings& settings) = 0;
    virtual int32_t routeToAddress(const std::string& city, const std::string& street,
                                   const std::string& houseNumber, const std::string& fourth,
                                   const std::string& fifth) = 0;
    virtual Address reverseGeocode(double first, double second) = 0;
    virtual int32_t openGpsPort() = 0;
    virtual void closeGpsPort() = 0;
    virtual void shutDown() = 0;
    virtual int32_t readViewState() = 0;
    virtual void writeViewState(int32_t state) = 0;
    virtual void cancelRoute() = 0;

    void setOnGetDataFromCOMPort(DataEvent handler) { onData_ = std::move(handler); }

protected:
    // Hands a batch to the handler; an exception from it stops here.
    void raiseData(const std::vector<uint8_t>& bytes) noexcept;

private:
    DataEvent onData_;
};

// Whether the navigator can run here, and the version it reports.
struct Installation {
    bool installed = false;
    std::string version;
};

// The navigation component: it says whether it can run, makes navigators
// and names the title of the map window its navigators open.
class NavigatorSystem {
public:
    virtual ~NavigatorSystem() = default;
    virtual Installation installation() = 0;
    // Throws runtime::Error (429) when the component cannot run here.
    virtual std::unique_ptr<Navigator> create(event::EventLoop& loop) = 0;
    virtual std::string windowTitle() const = 0;
};

// The program's component: Navit unless another is installed.
NavigatorSystem& system();
void setSystem(NavigatorSystem* system);

using ScopedSystem = runtime::Installed<NavigatorSystem>::Scope;

}  // namespace nav
