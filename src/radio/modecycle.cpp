/*
 * Decides what the source button does and which picture it shows, as two stateless tables over the
 * mode, the enabled radios and the first radio. With both radios enabled, a first radio of 0 goes
 * files, FM, XM, files, and 1 goes files, XM, FM, files. The tables must be changed together: for
 * such a cycle, the picture NextMode returns is the one ButtonFor gives for the mode entered.
 */
#include "radio/modecycle.h"

namespace radio {

namespace {

constexpr int32_t kFM = 1;
constexpr int32_t kXM = 2;
constexpr int32_t kFiles = 3;

}  // namespace

ModeStep NextMode(int32_t mediaType, bool xmEnabled, bool fmEnabled, int32_t firstRadio) {
    const bool both = xmEnabled && fmEnabled;
    using P = ButtonPicture;
    switch (mediaType) {
        case kFiles:
            if (both) {
                if (firstRadio == 0) {
                    return {Leave::None, P::XM, Enter::FM};
                }
                if (firstRadio == 1) {
                    return {Leave::None, P::FM, Enter::XM};
                }
                // An empty step is made of None, Unchanged and None, so the caller has nothing to
                // leave, draw or enter.
                return {};
            }
            if (xmEnabled) {
                return {Leave::None, P::Player, Enter::XM};
            }
            if (fmEnabled) {
                return {Leave::None, P::Player, Enter::FM};
            }
            return {};
        case kFM:
            // This also holds when neither radio is enabled, so a mode whose radio has since been
            // disabled still leads back to the files.
            if (!both) {
                return {Leave::TurnOffFM, P::FM, Enter::Audio};
            }
            if (firstRadio == 0) {
                return {Leave::TurnOffFM, P::Player, Enter::XM};
            }
            if (firstRadio == 1) {
                return {Leave::TurnOffFM, P::XM, Enter::Audio};
            }
            // Turning the tuner off and staying in FM would leave it silent.
            return {};
        case kXM:
            if (!both) {
                return {Leave::StandbyXM, P::XM, Enter::Audio};
            }
            if (firstRadio == 0) {
                return {Leave::StandbyXM, P::FM, Enter::Audio};
            }
            if (firstRadio == 1) {
                return {Leave::StandbyXM, P::Player, Enter::FM};
            }
            return {};
        default:
            return {};
    }
}

ButtonPicture ButtonFor(int32_t mediaType, bool xmEnabled, bool fmEnabled, int32_t firstRadio) {
    const bool both = xmEnabled && fmEnabled;
    using P = ButtonPicture;
    // Picks by the first radio; a value other than 0 or 1 leaves the picture alone, matching the
    // empty step in NextMode.
    const auto byFirst = [&](P first0, P first1) {
        return firstRadio == 0 ? first0 : firstRadio == 1 ? first1 : P::Unchanged;
    };
    switch (mediaType) {
        case kFiles:
            if (both) {
                return byFirst(P::FM, P::XM);
            }
            return xmEnabled ? P::XM : fmEnabled ? P::FM : P::Unchanged;
        case kFM:
            // With a single radio the next press goes back to the files, hence Player.
            return both ? byFirst(P::XM, P::Player) : P::Player;
        case kXM:
            return both ? byFirst(P::Player, P::FM) : P::Player;
        default:
            return P::Unchanged;
    }
}

}  // namespace radio
