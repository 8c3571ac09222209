/*
 * Checks that a busy span sets the shared IsBusy flag and afterwards puts back the value it found,
 * for both starting values and for a normal end as well as a thrown error.
 */
#include "core/busy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// However a span ends, the flag is what the span found.
TEST(BusyScope, GivesBackWhatItFoundHoweverTheSpanEnds) {
    for (bool before : {false, true}) {
        for (bool fails : {false, true}) {
            SCOPED_TRACE(std::string(before ? "busy before" : "free before") + (fails ? ", error" : ""));
            core::settings().IsBusy = before;
            try {
                core::BusyScope busy;
                EXPECT_TRUE(core::settings().IsBusy);
                { core::BusyScope inner; }
                EXPECT_TRUE(core::settings().IsBusy) << "an inner span ended the outer one";
                if (fails) {
                    throw std::runtime_error("failed");
                }
            } catch (const std::runtime_error&) {
            }
            EXPECT_EQ(core::settings().IsBusy, before);
        }
    }
    // The settings outlive the test and the last round leaves the flag set, so it is cleared for
    // later tests.
    core::settings().IsBusy = false;
}

}  // namespace
