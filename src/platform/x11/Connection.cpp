/*
 * Opens and closes an X display and counts protocol errors in one counter shared by the whole
 * process. X reports errors late, so XSync collects those of earlier requests before the handler
 * changes or the count is read.
 */
#include "platform/x11/Connection.h"

#include <X11/Xlib.h>

#include <utility>

namespace x11 {

namespace {

int errorCount = 0;

int recordError(Display*, XErrorEvent*) {
    ++errorCount;
    return 0;
}

}  // namespace

Connection::Connection() : display_(XOpenDisplay(nullptr)) {}

Connection::~Connection() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

Connection::Connection(Connection&& other) noexcept : display_(std::exchange(other.display_, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    // The old display passes to `other`, whose destructor closes it.
    std::swap(display_, other.display_);
    return *this;
}

ErrorTrap::ErrorTrap(_XDisplay* display) : display_(display) {
    XSync(display_, False);
    errorCount = 0;
    previous_ = reinterpret_cast<void*>(XSetErrorHandler(recordError));
}

ErrorTrap::~ErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
}

bool ErrorTrap::failed() {
    XSync(display_, False);
    return std::exchange(errorCount, 0) != 0;
}

}  // namespace x11
