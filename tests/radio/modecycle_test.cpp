/*
 * Drives the mode button's cycle through files, FM and XM as a table of presses. Each press feeds
 * the mode it entered into the next call, so a wrong step also upsets the presses after it. A
 * second test covers inputs with no defined next mode, and radio modes whose radios are disabled.
 */
#include <gtest/gtest.h>

#include <string>

#include "radio/modecycle.h"

namespace {

using radio::ButtonPicture;
using radio::Enter;
using radio::Leave;
using radio::ModeStep;

constexpr int32_t kFM = 1, kXM = 2, kFiles = 3;

struct Radios {
    bool xm;
    bool fm;
    int32_t first;
};
// With both radios, first 0 puts FM first and 1 puts XM first; 2 is an unknown order. The
// single-radio sets name the absent radio as first, which must not matter.
constexpr Radios kBothFMFirst{true, true, 0}, kBothXMFirst{true, true, 1}, kOnlyXM{true, false, 0},
    kOnlyFM{false, true, 1}, kNeither{false, false, 0}, kBothUnknown{true, true, 2};

// Walks the presses from files mode; the button must always show where the
// next press goes.
TEST(RadioModeCycle, PressesWalkTheCycleAndTheButtonShowsTheNextMode) {
    struct Case {
        const char* name;
        Radios r;
        std::vector<int32_t> modes;  // after each press, starting from files
    };
    const Case cases[] = {
        {"both, FM first", kBothFMFirst, {kFM, kXM, kFiles}},
        {"both, XM first", kBothXMFirst, {kXM, kFM, kFiles}},
        {"only XM", kOnlyXM, {kXM, kFiles, kXM}},
        {"only FM", kOnlyFM, {kFM, kFiles, kFM}},
    };
    // Enter::None would also map to files here, hence the separate check for None before the
    // step's result is converted.
    const auto modeOf = [](Enter e) { return e == Enter::FM ? kFM : e == Enter::XM ? kXM : kFiles; };
    const auto pictureOf = [](int32_t mode) {
        return mode == kFM ? ButtonPicture::FM : mode == kXM ? ButtonPicture::XM : ButtonPicture::Player;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t mode = kFiles;
        for (const int32_t expected : c.modes) {
            const ModeStep step = radio::NextMode(mode, c.r.xm, c.r.fm, c.r.first);
            // What is shut down depends only on the mode being left, not on where the press leads.
            EXPECT_EQ(step.leave, mode == kFM   ? Leave::TurnOffFM
                                  : mode == kXM ? Leave::StandbyXM
                                                : Leave::None);
            ASSERT_NE(step.enter, Enter::None);
            const int32_t next = modeOf(step.enter);
            // Looks one press further: with both radios and FM first, the press from files enters
            // FM, so the button must already show XM.
            EXPECT_EQ(next, expected);
            // The press's picture, and the one for the new mode, name the mode after it.
            const int32_t after = modeOf(radio::NextMode(next, c.r.xm, c.r.fm, c.r.first).enter);
            EXPECT_EQ(step.picture, pictureOf(after));
            EXPECT_EQ(radio::ButtonFor(next, c.r.xm, c.r.fm, c.r.first), pictureOf(after));
            mode = next;
        }
    }
}

TEST(RadioModeCycle, UnknownSituationsChangeNothingNotEvenTheRadio) {
    struct Case {
        int32_t mode;
        Radios r;
    };
    const Case cases[] = {
        {kFiles, kNeither},  {kFiles, kBothUnknown}, {kFM, kBothUnknown},
        {kXM, kBothUnknown}, {0, kBothFMFirst},      {0, kOnlyFM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " first " + std::to_string(c.r.first));
        // The whole step must equal the default, so in FM with an unknown order the press must not
        // turn FM off either.
        EXPECT_EQ(radio::NextMode(c.mode, c.r.xm, c.r.fm, c.r.first), ModeStep{});
        EXPECT_EQ(radio::ButtonFor(c.mode, c.r.xm, c.r.fm, c.r.first), ButtonPicture::Unchanged);
    }
    // A radio mode with the radios switched off in the settings goes back to files.
    EXPECT_EQ(radio::NextMode(kFM, false, false, 0),
              (ModeStep{Leave::TurnOffFM, ButtonPicture::FM, Enter::Audio}));
    // The picture stays on the radio just left, since with both disabled files mode has no next
    // mode to show.
    EXPECT_EQ(radio::NextMode(kXM, false, false, 0),
              (ModeStep{Leave::StandbyXM, ButtonPicture::XM, Enter::Audio}));
}

}  // namespace
