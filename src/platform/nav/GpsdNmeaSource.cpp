/*
 * Opens a libgps connection, asks gpsd for NMEA, and from then on reads the socket itself whenever
 * the event loop finds it readable. Each read goes through the line filter, which holds back an
 * unfinished line until the rest arrives, and what is complete goes to the receiver. The session
 * marks the source as open.
 */
#include "platform/nav/GpsdNmeaSource.h"

#include <gps.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/event/FdWatch.h"
#include "platform/runtime/Error.h"

namespace nav {

std::string GpsdLineFilter::feed(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        if (!dropping_) {
            partial_.push_back(c);
        }
        if (c == '\n') {
            // The line end was just stored, so front() exists even for an empty line. It is also
            // tested before the limit: 4096 characters and their line end still pass.
            if (!dropping_ && partial_.front() != '{') {
                out += partial_;
            }
            partial_.clear();
            dropping_ = false;
        } else if (partial_.size() > kMaxLine) {
            partial_.clear();
            dropping_ = true;
        }
    }
    return out;
}

// One libgps connection; closed with it.
struct GpsdNmeaSource::Session {
    gps_data_t data{};
    bool opened = false;
    // gps_close may only follow a gps_open that worked; a refused watch in open also ends here.
    ~Session() {
        if (opened) {
            gps_close(&data);
        }
    }
};

GpsdNmeaSource::GpsdNmeaSource(std::string host, std::string port)
    : host_(std::move(host)), port_(std::move(port)) {}

GpsdNmeaSource::~GpsdNmeaSource() {
    close();
}

void GpsdNmeaSource::open(event::EventLoop& loop, Received received) {
    if (session_) {
        return;
    }
    auto session = std::make_unique<Session>();
    if (gps_open(host_.c_str(), port_.c_str(), &session->data) != 0) {
        throw runtime::Error(runtime::err::kDeviceIOError,
                             "gpsd at " + host_ + ":" + port_ + " does not answer", "nav");
    }
    session->opened = true;
    if (gps_stream(&session->data, WATCH_ENABLE | WATCH_NMEA, nullptr) != 0) {
        throw runtime::Error(runtime::err::kDeviceIOError, "gpsd refuses the NMEA watch", "nav");
    }
    received_ = std::move(received);
    // Half a line left from an earlier connection must not be joined to the first of this one.
    filter_ = {};
    const int fd = static_cast<int>(session->data.gps_fd);
    session_ = std::move(session);
    watch_ = std::make_unique<event::FdWatch>(loop, fd, POLLIN, [this](short) { onReadable(); });
}

void GpsdNmeaSource::close() noexcept {
    // The watch goes first, while its descriptor is still open.
    watch_.reset();
    session_.reset();
}

void GpsdNmeaSource::onReadable() noexcept {
    // The socket is read directly, so every byte comes out as gpsd sent it.
    char buffer[4096];
    const ssize_t n = ::read(static_cast<int>(session_->data.gps_fd), buffer, sizeof buffer);
    if (n <= 0) {
        if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            close();  // gpsd has gone; the next open tries again
        }
        return;
    }
    const std::string nmea = filter_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    if (!nmea.empty() && received_) {
        received_(nmea);
    }
}

}  // namespace nav
