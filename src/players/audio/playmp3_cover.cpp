/*
 * Chooses the picture in the cover box by the current media type and draws it over the screen
 * background. ShowCoverArt looks up a picture for one key and, for files with several folder
 * pictures, fills the shared coverRotation, which ShowNextCover then steps through. Where files or
 * FM yield no picture, SetMediaTypeIcon draws a general one for the media type instead. All of
 * them draw through the DrawCover overloads.
 */
#include <string>
#include <utility>

#include "controls/ListMath.h"
#include "core/app.h"
#include "core/busy.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "layout/skinfo.h"
#include "layout/twips.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/Picture.h"
#include "players/audio/coverfiles.h"
#include "players/audio/figures.h"
#include "players/audio/playmp3.h"
#include "radio/xmlogo.h"
#include "shell/screens/XMChannelInfo.h"

namespace players {

namespace {

using shell::mediatype::kFmRadio;
using shell::mediatype::kPlayerProgram;
using shell::mediatype::kXmRadio;

// A failing step of the cover choice is logged, and the next step runs.
template <typename Action>
void step(Action&& action) {
    // The error goes to the log and not to the caller, so a return that follows a failed step
    // still runs.
    if (auto error = core::attempt(std::forward<Action>(action))) {
        core::WriteDebugLog("error in playmp3.ShowCoverArt(), " + error->description());
    }
}

// The box's place on the screen in twips, as it takes it.
std::pair<int32_t, int32_t> twipsPlace(const controls::UCBlitBox& box) {
    return {controls::cint(layout::PixelsToTwipsX(controls::cint(box.left()))),
            controls::cint(layout::PixelsToTwipsY(controls::cint(box.top())))};
}

// Both 0 and -1 count as no disc.
bool isListTiedToDisc(int32_t volumeSerial) {
    return volumeSerial != -1 && volumeSerial != 0;
}

}  // namespace

void playmp3::DrawCover(const std::string& file) {
    const auto [x, y] = twipsPlace(imgCoverArt);
    imgCoverArt.ShowPic(file, backgroundPath(), x, y);
}

void playmp3::DrawCover(const ui::Picture& picture) {
    const auto [x, y] = twipsPlace(imgCoverArt);
    imgCoverArt.ShowPicture(picture, backgroundPath(), x, y);
}

// The meaning of Key follows MediaType: a track's path for files, the text FmPictureName turns
// into a file name for FM, a channel number as text for XM.
void playmp3::ShowCoverArt(const std::string& Key) {
    core::BusyScope busy;
    // Index 0 means no rotation, so each early return below leaves ShowNextCover with nothing to
    // do.
    coverRotation.CoverPics.assign(2, std::string());
    coverRotation.CoverPicIndex = 0;
    switch (MediaType) {
        case kPlayerProgram: {
            // A disc's list returns before the tag is read, and the box keeps what it shows.
            if (isListTiedToDisc(VolumeSerial)) {
                return;
            }
            std::string picture;
            step([&] { picture = library::ReadTag(Key).Picture; });
            if (!picture.empty()) {
                // Decoded from memory, and only as a cover format: the
                // tag's bytes come from any file on a stick.
                step([&] {
                    if (const auto cover = ui::Picture::decodeCover(picture)) {
                        DrawCover(*cover);
                    }
                });
                // A tag picture ends the search even if it could not be decoded; the folder is not
                // tried then.
                return;
            }
            std::vector<std::string> found;
            step([&] {
                const size_t slash = Key.rfind('/');
                if (slash != std::string::npos) {
                    // The slash is kept: "/a/b/c.mp3" searches "/a/b/".
                    found = CoverPictures(Key.substr(0, slash + 1));
                }
            });
            if (found.empty()) {
                step([&] { SetMediaTypeIcon(); });
                return;
            }
            // Slot 0 stays blank so that the pictures count from 1: three found give a size of 4
            // and indexes 1 to 3.
            coverRotation.CoverPics.resize(1);
            coverRotation.CoverPics.insert(coverRotation.CoverPics.end(), found.begin(), found.end());
            // A single picture leaves the index at 0, as there is nothing to rotate.
            if (found.size() >= 2) {
                coverRotation.CoverPicIndex = 1;
            }
            step([&] { DrawCover(coverRotation.CoverPics[1]); });
            return;
        }
        case kFmRadio: {
            const std::string stem = core::appFile("COMMON/FMPICS/" + FmPictureName(Key));
            // The order is the preference: with both a .jpg and a .png present, the .jpg is drawn.
            for (const char* extension : {".jpg", ".gif", ".png", ".bmp"}) {
                if (core::FileExists(stem + extension)) {
                    step([&] { DrawCover(stem + extension); });
                    return;
                }
            }
            step([&] { SetMediaTypeIcon(); });
            return;
        }
        case kXmRadio:
            step([&] {
                const std::string logo = radio::GetXMLogo(runtime::Variant(Key).toInteger());
                // Without a logo the box is left as it was; unlike FM, there is no fallback icon
                // here.
                if (!logo.empty()) {
                    DrawCover(logo);
                }
            });
            return;
        default:
            return;
    }
}

void playmp3::ShowNextCover() {
    core::BusyScope busy;
    if (MediaType == kPlayerProgram && coverRotation.CoverPicIndex >= 1) {
        // Wraps to 1 and not 0, passing over the blank slot: with a size of 4 the index runs 1, 2,
        // 3, 1.
        coverRotation.CoverPicIndex =
            coverRotation.CoverPicIndex >= int32_t(coverRotation.CoverPics.size()) - 1
                ? 1
                : coverRotation.CoverPicIndex + 1;
        DrawCover(coverRotation.CoverPics.at(size_t(coverRotation.CoverPicIndex)));
    }
}

void playmp3::SetMediaTypeIcon() {
    std::string picture;
    switch (MediaType) {
        case kFmRadio:
            picture = layout::SkinFile("radio.gif");
            break;
        case kXmRadio:
            picture = radio::GetXMLogo(0);
            if (picture.empty()) {
                return;
            }
            DrawCover(picture);
            return;
        case kPlayerProgram: {
            const std::string row = UCListBox.GetSelectedFileName();
            // The length test comes first, since size() - 4 would wrap round on a shorter name and
            // substr would throw.
            const bool discTrack =
                row.size() >= 4 && runtime::toUpperAscii(row.substr(row.size() - 4)) == ".CDA";
            // The disc icon needs both a disc's serial and a .CDA row selected; a file row in a
            // disc's list gets the mp3 icon.
            picture =
                layout::SkinFile(isListTiedToDisc(VolumeSerial) && discTrack ? "cdicon.gif" : "mp3icon.gif");
            break;
        }
        default:
            return;
    }
    // A skin without the picture leaves the box unchanged.
    if (core::FileExists(picture)) {
        DrawCover(picture);
    }
}

}  // namespace players
