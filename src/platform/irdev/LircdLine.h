#pragma once
// lircd's socket protocol: one line per received code, "<code> <repeat>
// <button> <remote>", with reply blocks (BEGIN ... END) between them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irdev {

// A received code as the receive path sees it: codeText is lircd's code field
// (16 hex digits), which fits the 16 bytes a receiver's code text may hold.
struct LircdCode {
    std::string codeText;
    uint32_t repeat = 0;
    std::string button;
    std::string remote;

    bool operator==(const LircdCode&) const = default;
};

inline constexpr std::size_t kCodeTextMax = 16;

// One line without its '\n' (a trailing '\r' is allowed). Anything that is not
// a well-formed code line gives nullopt.
std::optional<LircdCode> parseLircdLine(std::string_view line);

// Cuts received bytes into lines. A partial line is kept for the next feed; a
// line longer than maxLine is dropped whole, up to its '\n'.
class LineSplitter {
public:
    explicit LineSplitter(std::size_t maxLine = 256) : maxLine_(maxLine) {}

    std::vector<std::string> feed(std::string_view bytes);
    std::size_t pending() const { return partial_.size(); }

private:
    std::size_t maxLine_;
    std::string partial_;
    bool overlong_ = false;
};

// Lines to codes: skips the daemon's reply blocks, whose data lines are not codes.
class LircdReader {
public:
    std::vector<LircdCode> feed(std::string_view bytes);

private:
    LineSplitter lines_;
    bool inReply_ = false;
};

}  // namespace irdev
