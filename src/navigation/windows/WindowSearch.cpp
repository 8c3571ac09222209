/*
 * Finds other programs' windows by title and acts on them through the extwin layer. Titles are cut
 * and lowered the same way for the pattern search and for the Destinator check, so letter case
 * plays no part in either. A window without info counts as having an empty title.
 */
#include "navigation/windows/WindowSearch.h"

#include <cctype>

#include "core/settings.h"
#include "navigation/windows/Like.h"
#include "platform/extwin/Windows.h"
#include "platform/runtime/Error.h"

namespace navigation {

namespace {

constexpr size_t kTitleLength = 254;
constexpr int16_t kDestinatorModule = 1;

std::string lower(std::string s) {
    for (char& c : s) {
        // The step through unsigned char is needed because tolower is undefined for negative
        // values, which bytes above 127 can be as plain char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

std::string trimBlanks(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The title as a fixed buffer would give it: up to the first NUL, cut.
std::string titleOf(int32_t hWnd) {
    auto info = extwin::system().info(hWnd);
    if (!info) {
        return {};
    }
    // Without a NUL, find returns npos and substr keeps the whole title.
    std::string title = info->title.substr(0, info->title.find('\0'));
    return title.substr(0, kTitleLength);
}

}  // namespace

void StripWindowFrame(int32_t hWnd) {
    if (hWnd != 0) {
        extwin::system().stripDecorations(hWnd);
    }
}

int32_t FindWindowByTitle(const std::string& Pattern) {
    // Lowering covers bracket lists too, so "[A-Z]*" is searched as "[a-z]*". A pattern of blanks
    // only becomes empty and matches just an empty title.
    const std::string pattern = lower(trimBlanks(Pattern));
    for (extwin::Handle h : extwin::system().stackTopFirst()) {
        if (Like(lower(titleOf(h)), pattern)) {
            return h;
        }
    }
    return 0;
}

bool FindDestinatorWindowProc(int32_t hWnd, int32_t) {
    try {
        if (core::settings().GPSModule == kDestinatorModule && lower(titleOf(hWnd)) == "destinator") {
            if (DestinatorHost* host = runtime::Installed<DestinatorHost>::get()) {
                // The reference is to this call's own parameter, so a value the host writes back
                // does not reach the caller.
                host->SetDestParent(hWnd);
            }
        }
    } catch (const runtime::Error&) {
        // That window is left; the enumeration goes on.
    }
    return true;
}

}  // namespace navigation
