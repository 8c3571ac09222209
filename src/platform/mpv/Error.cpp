/*
 * Turns libmpv's error codes into a standard error category and into text.
 */
#include "platform/mpv/Error.h"

#include <mpv/client.h>

namespace mpv {

namespace {

class Category final : public std::error_category {
public:
    const char* name() const noexcept override { return "mpv"; }
    std::string message(int code) const override { return mpv_error_string(code); }
};

}  // namespace

const std::error_category& errorCategory() noexcept {
    // Error categories compare by address, so all errors must share this one object.
    static const Category category;
    return category;
}

std::string errorText(int code) {
    return mpv_error_string(code);
}

}  // namespace mpv
