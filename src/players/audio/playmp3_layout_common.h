#pragma once

// What the player's layout files share: skin pictures and the step rule.
#include <cstdint>
#include <optional>
#include <string>

#include "core/fatal.h"
#include "core/ini.h"
#include "layout/skinfo.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Font.h"
#include "platform/ui/Picture.h"
#include "shell/screens/AudioPlayerScreen.h"

namespace players::layoutsteps {

inline int whole(double value) {
    return int(runtime::roundHalfEven(value));
}

// Every step on its own: one that fails is skipped, silently, and the rest run.
template <typename Body>
void step(Body&& body) {
    core::attempt(body);
}

// Loads a skin picture into `picture` when the skin has the file; a file
// that is there but is no picture leaves `picture` as it was.
inline bool loadSkinPicture(ui::Picture& picture, const std::string& name) {
    const std::string path = layout::SkinFile(name);
    if (!core::FileExists(path)) {
        return false;
    }
    if (auto loaded = ui::Picture::load(path)) {
        picture = *loaded;
    }
    return true;
}

// The source button offers the other source: the radio while files play,
// the files in a radio mode or when unused.
inline const char* sourceButtonFile(int32_t mediaType) {
    return mediaType == shell::mediatype::kPlayerProgram ? "fm.gif" : "player.gif";
}

inline ui::Font fontOf(const std::string& name, double size, bool bold, bool italic) {
    if (!(size > 0)) {
        throw runtime::makeError(runtime::err::kInvalidProcedureCall, "Font.Size");
    }
    return ui::Font(name, float(size), bold, italic);
}

}  // namespace players::layoutsteps
