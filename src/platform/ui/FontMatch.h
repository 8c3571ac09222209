#pragma once

#include <optional>
#include <string>

namespace ui {

// What fontconfig answers for a face name and style.
struct FontMatch {
    std::string file;
    int index = 0;
    std::string family;
    bool bold = false;    // the face itself is bold
    bool italic = false;  // the face itself is italic or oblique
};

// Cached; nullopt when fontconfig has no font at all.
std::optional<FontMatch> matchFont(const std::string& name, bool bold, bool italic);

}  // namespace ui
