#pragma once

#include <string>
#include <vector>

namespace testsupport {

// A private X server for one test: Xvfb on a display number it picks
// itself, ended when the object goes; `extra` goes to its command line
// (such as "-dpi", "133"). running() is false when Xvfb is not installed or
// does not come up.
class XvfbServer {
public:
    explicit XvfbServer(const std::string& screen = "1024x768x24",
                        const std::vector<std::string>& extra = {});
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
