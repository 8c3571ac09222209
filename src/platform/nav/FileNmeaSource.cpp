/*
 * Replays a recorded drive: open reads the file whole, nmeaFixes cuts it into groups, and a timer
 * on the caller's loop hands out one group a tick, starting over after the last. The timer doubles
 * as the open flag, so open creates it last, and an open that failed can be tried again.
 */
#include "platform/nav/FileNmeaSource.h"

#include <cstdio>
#include <exception>
#include <fstream>

#include "platform/event/Timer.h"
#include "platform/runtime/Error.h"

namespace nav {

namespace {

// "$GPRMC", "$GNRMC", ...: the talker does not matter for where a fix starts.
bool startsFix(std::string_view line) {
    // The length check comes first, so a short line never reaches the index; in "$GPRMC" positions
    // 3 to 5 hold "RMC".
    return line.size() >= 6 && line[0] == '$' && line.substr(3, 3) == "RMC";
}

}  // namespace

std::vector<std::string> nmeaFixes(std::string_view text) {
    std::vector<std::string> fixes;
    bool open = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a line end, npos + 1 would wrap to 0 and the loop would never finish.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (!line.starts_with('$')) {
            continue;
        }
        if (!open || startsFix(line)) {
            fixes.emplace_back();
            open = true;
        }
        fixes.back().append(line).append("\r\n");
    }
    return fixes;
}

FileNmeaSource::FileNmeaSource(std::string path, std::chrono::milliseconds interval)
    : path_(std::move(path)), interval_(interval) {}

FileNmeaSource::~FileNmeaSource() = default;

void FileNmeaSource::open(event::EventLoop& loop, Received received) {
    if (timer_) {
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        throw runtime::Error(runtime::err::kFileNotFound, "Cannot read " + path_, "nav");
    }
    // One byte more than allowed is asked for, so too long a file shows itself without being read
    // whole.
    std::string text(kMaxFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFile) {
        throw runtime::Error(runtime::err::kInvalidProcedureCall, path_ + " is too long for a drive", "nav");
    }
    fixes_ = nmeaFixes(text);
    if (fixes_.empty()) {
        throw runtime::Error(runtime::err::kFileNotFound, "No NMEA sentences in " + path_, "nav");
    }
    next_ = 0;
    received_ = std::move(received);
    timer_ = std::make_unique<event::Timer>(loop, [this] { tick(); });
    timer_->setInterval(static_cast<int>(interval_.count()));
    timer_->setEnabled(true);
}

void FileNmeaSource::close() noexcept {
    timer_.reset();
}

void FileNmeaSource::tick() noexcept {
    const std::string& fix = fixes_[next_];
    // Moved on before the handler runs, so a fix whose handler throws is not repeated; three fixes
    // go 0, 1, 2, 0.
    next_ = (next_ + 1) % fixes_.size();
    try {
        received_(fix);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nav: the drive's reader failed: %s\n", e.what());
    }
}

}  // namespace nav
