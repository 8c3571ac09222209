// IsBusy over a span of work: every span gives back what it found.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlayerFixture.h"
#include "core/settings.h"
#include "shell/applyskin.h"

namespace {

using testsupport::PlayerFixture;

// The skin change of the day and night used to end the flag whatever it
// found, the cover choice to give it back: a skin change inside a fill
// let input in under the fill.
TEST(BusySpans, ASpanInsideAnotherLeavesTheOuterOneBusy) {
    struct Case {
        const char* span;
        std::function<void(PlayerFixture&)> run;
    };
    const Case cases[] = {
        {"the skin change", [](PlayerFixture&) { shell::ApplySkinToAllForms(); }},
        {"the cover choice", [](PlayerFixture& p) { p.player->ShowCoverArt("missing.mp3"); }},
        {"the play mode's save", [](PlayerFixture& p) { p.player->switchingform(); }},
    };
    for (const Case& c : cases) {
        for (bool outer : {true, false}) {
            SCOPED_TRACE(std::string(c.span) + (outer ? " inside a span" : " alone"));
            PlayerFixture p;
            p.start();
            core::settings().IsBusy = outer;
            c.run(p);
            EXPECT_EQ(core::settings().IsBusy, outer);
        }
    }
}

}  // namespace
