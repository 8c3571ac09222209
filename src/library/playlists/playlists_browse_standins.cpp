// The database browse modes, the searches and the keyboard, as runok calls
// them; until they come each call is logged and the list shows its back
// entry alone, so the driver can leave it.
#include <string>

#include "core/debuglog.h"
#include "library/playlists/playlists.h"

namespace library {

namespace {

void notAvailable(controls::UCListBox& list, const std::string& name) {
    core::WriteDebugLog(name + " is not available");
    list.LoadList();
}

}  // namespace

void playlists::BrowseAll() {
    notAvailable(UCListBox, "BrowseAll");
}

void playlists::BrowseArtist(const std::string& /*Condition*/) {
    notAvailable(UCListBox, "BrowseArtist");
}

void playlists::BrowseGenre(const std::string& /*Condition*/) {
    notAvailable(UCListBox, "BrowseGenre");
}

void playlists::BrowsePlaylists() {
    notAvailable(UCListBox, "BrowsePlaylists");
}

void playlists::BrowseMusic() {
    notAvailable(UCListBox, "BrowseMusic");
}

void playlists::BrowseVideo() {
    notAvailable(UCListBox, "BrowseVideo");
}

void playlists::BrowseNewMusic() {
    notAvailable(UCListBox, "BrowseNewMusic");
}

void playlists::TextSearch() {
    notAvailable(UCListBox, "TextSearch");
}

void playlists::SearchArtist(const std::string& /*Condition*/) {
    notAvailable(UCListBox, "SearchArtist");
}

void playlists::SearchTitle(const std::string& /*Condition*/) {
    notAvailable(UCListBox, "SearchTitle");
}

void playlists::SearchGenre(const std::string& /*Condition*/) {
    notAvailable(UCListBox, "SearchGenre");
}

void playlists::SearchFileName(const std::string& /*Condition*/) {
    notAvailable(UCListBox, "SearchFileName");
}

void playlists::ShowOSK(const std::string& /*msg*/, const std::string& /*Value*/) {
    core::WriteDebugLog("ShowOSK is not available");
}

}  // namespace library
