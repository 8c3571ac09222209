// What the XM lists will do when they come; until then each call is logged
// and the list stays as it is.
#include <string>

#include "core/debuglog.h"
#include "library/playlists/playlists.h"

namespace library {

namespace {

void notAvailable(const std::string& name) {
    core::WriteDebugLog(name + " is not available");
}

}  // namespace

void playlists::showXmMenu() {
    notAvailable("The XM menu");
}

void playlists::ShowXMCategories(const std::string& /*Category*/) {
    notAvailable("ShowXMCategories");
}

void playlists::ShowXMChannels() {
    notAvailable("ShowXMChannels");
}

void playlists::ReadXMChannelList(const std::string& /*ListPath*/, const std::string& /*ListName*/) {
    notAvailable("ReadXMChannelList");
}

void playlists::PlayXMList(int32_t /*Row*/, bool /*AllChannels*/) {
    notAvailable("PlayXMList");
}

void playlists::EditXMChannelList(const std::string& /*ListPath*/) {
    notAvailable("EditXMChannelList");
}

}  // namespace library
