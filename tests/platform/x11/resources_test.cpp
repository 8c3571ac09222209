/*
 * Runs a table of resource texts through x11::xftDpi and compares each answer with the expected
 * whole number, or with nullopt where no usable one is given.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/x11/Resources.h"

namespace {

TEST(XResources, XftDpiIsReadFromTheResourceTextAndIgnoredWhenItIsNoNumber) {
    struct Case {
        const char* resources;
        std::optional<int> dpi;
    };
    // A fraction is dropped, 96.4 giving 96, and zero or a negative number counts as no answer,
    // just like a word.
    const Case cases[] = {
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"Xcursor.size:\t24\n", std::nullopt},
        {"Xft.dpi:\t120\n", 120},
        {"Xft.antialias:\t1\nXft.dpi:\t133\nXft.hinting:\t1\n", 133},
        {"Xft.dpi: 96.4\n", 96},
        {"*dpi: 110\n", 110},
        {"Xft.dpi: large\n", std::nullopt},
        {"Xft.dpi: 0\n", std::nullopt},
        {"Xft.dpi: -96\n", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(x11::xftDpi(c.resources), c.dpi) << (c.resources ? c.resources : "(none)");
    }
}

}  // namespace
