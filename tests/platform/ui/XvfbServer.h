#pragma once

#include <string>

namespace testsupport {

// A private X server for one test: Xvfb on a display number it picks
// itself, ended when the object goes. running() is false when Xvfb is not
// installed or does not come up.
class XvfbServer {
public:
    explicit XvfbServer(const std::string& screen = "1024x768x24");
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const noexcept { return pid_ > 0 && !display_.empty(); }
    const std::string& display() const noexcept { return display_; }
    const std::string& why() const noexcept { return why_; }

private:
    int pid_ = -1;
    std::string display_;
    std::string why_;
};

}  // namespace testsupport
