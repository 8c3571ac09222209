// A screen held in use by a handler that lets events run outlives its
// release until the last hold is let go.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "MenuFixture.h"
#include "shell/FormSet.h"
#include "shell/ScreenForm.h"
#include "shell/startup/shellforms.h"

namespace {

constexpr const char* kName = "waiting";

class WaitingScreen final : public shell::ScreenForm {
public:
    explicit WaitingScreen(bool& alive) : ScreenForm(kName), alive_(alive) { alive_ = true; }
    ~WaitingScreen() override { alive_ = false; }

    // Holds the screen `depth` times, one handler inside the other; runs
    // `innermost` under the last hold and `afterInner` in each outer one
    // once the handler inside it has returned.
    template <typename Inner, typename After>
    void hold(int depth, Inner&& innermost, After&& afterInner) {
        InUse inUse(*this);
        if (depth > 1) {
            hold(depth - 1, innermost, afterInner);
            afterInner();
        } else {
            innermost();
        }
    }

private:
    bool& alive_;
};

struct Case {
    const char* what;
    int holds;
    bool errorLeaves;  // the innermost handler ends by an error
};

TEST(ScreenFormInUse, AReleasedScreenLivesUntilItsLastHoldIsLetGo) {
    const Case cases[] = {
        {"no handler running", 0, false},
        {"one handler waiting", 1, false},
        {"a handler waiting inside others", 3, false},
        {"the waiting handler ends by an error", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::MenuFixture f;
        bool alive = false;
        shell::FormSet forms(
            f.loop, shell::withShellForms({{kName, [&] { return std::make_unique<WaitingScreen>(alive); }}}));
        auto* screen = dynamic_cast<WaitingScreen*>(forms.create(kName));
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->inUse());

        bool failed = false;
        if (c.holds == 0) {
            forms.release(kName);
            EXPECT_TRUE(alive) << "not gone inside the release itself";
        } else {
            try {
                screen->hold(
                    c.holds,
                    [&] {
                        EXPECT_TRUE(screen->inUse());
                        // The release comes in while the handler lets events run.
                        forms.release(kName);
                        f.loop.pumpPending();
                        EXPECT_TRUE(alive) << "released under the innermost hold";
                        if (c.errorLeaves) {
                            throw std::runtime_error("the handler failed");
                        }
                    },
                    [&] {
                        // The handler inside is done; this one still waits.
                        f.loop.pumpPending();
                        EXPECT_TRUE(alive) << "released under an outer hold";
                        EXPECT_TRUE(screen->inUse());
                    });
            } catch (const std::runtime_error&) {
                failed = true;
            }
            EXPECT_EQ(failed, c.errorLeaves);
            ASSERT_TRUE(alive);
            EXPECT_FALSE(screen->inUse());
        }
        // Every hold let go: the next turn of the loop lets the screen go.
        f.loop.pumpPending();
        EXPECT_FALSE(alive);
        EXPECT_EQ(shell::formNamed<WaitingScreen>(kName), nullptr);
    }
}

}  // namespace
