#pragma once

#include <string>
#include <vector>

#include "LibraryFixture.h"
#include "core/dbstatus.h"
#include "mediadb/schema.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Input.h"

namespace testsupport {

// tags.mdb as the database pass leaves it for a small collection: stored
// texts with double quotes for apostrophes, paths relative to the media
// folder (which has no final "/", so they begin with one), stamps growing
// row by row.
struct StoredRow {
    const char* path;
    const char* title;
    const char* artist;
    int16_t genre;
    const char* album;
    int16_t type;
    int32_t track;
};

inline const StoredRow kStoredRows[] = {
    {"/Rock/Back in Black.mp3", "Back in Black", "AC/DC", 1, "Back in Black", 1, 6},
    {"/Rock/Hells Bells.mp3", "Hells Bells", "AC/DC", 1, "Back in Black", 1, 1},
    {"/Rock/Thunder.mp3", "Thunderstruck", "AC/DC", 1, "The Razors Edge", 1, 1},
    {"/Rock/Cry.mp3", "Don\"t Cry", "Guns N\" Roses", 1, "Use Your Illusion", 1, 4},
    {"/Pop/untagged.mp3", "untagged", "(Unknown Artist)", 3, "", 1, 0},
    {"/Pop/Lonely.mp3", "Lonely", "", 3, "", 1, 0},
    {"/Misc/orphan.mp3", "Orphan", "Band", 99, "", 1, 0},
    {"/Video/clip.avi", "Clip", "Band", 0, "", 2, 0},
    {"/Lists/Road.m3u", "Road", "", 0, "", 3, 0},
    {"/Lists/Mix.m3u", "Mix", "", 0, "", 3, 0},
};

// Opens the front end's tags.mdb, fills it and marks the database Ready.
// Genres: 1 Rock, 2 (Empty), 3 Pop, 4 Jazz (no songs); 99 has no row.
inline void seedLibrary(bool withRows = true) {
    library::InitDB(false);
    core::settings().DBStatus = core::dbstatus::kReady;
    if (!withRows) {
        return;
    }
    ado::Connection& db = library::dbConn();
    int32_t id = 1;
    for (const char* genre : {"Rock", "(Empty)", "Pop", "Jazz"}) {
        db.Execute("INSERT INTO Genres(GenreID, Description) VALUES(?, ?)", {id++, std::string(genre)});
    }
    int day = 1;
    for (const StoredRow& r : kStoredRows) {
        std::string path = r.path;
        db.Execute(mediadb::kInsertMediaSql,
                   {path, runtime::Date::fromParts(2005, 1, day++, 12, 0, 0), std::string(r.title),
                    std::string(r.artist), r.genre, std::string(r.album), r.type,
                    path.substr(0, path.rfind('/') + 1), r.track});
    }
}

// Selects the row whose tag is `tag` and acts on it.
inline void activate(LibraryFixture& l, const std::string& tag) {
    const int32_t row = l.lib->UCListBox.MatchItem(tag);
    ASSERT_GE(row, 0) << tag;
    l.lib->UCListBox.SelectItem(row);
    l.lib->runok();
}

// The list's rows as "first text | second text => tag" (no "|" part when
// the second text is empty).
inline std::vector<std::string> entries(const LibraryFixture& l) {
    std::vector<std::string> out;
    const controls::UCListBox& list = l.lib->UCListBox;
    for (int32_t i = 0; i < list.ilistCount; ++i) {
        const std::string second = list.GetTitleListusercontrol(i);
        out.push_back(list.GetArtistListusercontrol(i) + (second.empty() ? "" : " | " + second) + " => " +
                      list.GetFileNameListusercontrol(i));
    }
    return out;
}

inline std::string heading(const LibraryFixture& l) {
    return l.lib->lblCurrentFolderStatus.caption();
}

}  // namespace testsupport
