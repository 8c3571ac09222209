#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SeededLibrary.h"
#include "core/app.h"
#include "platform/ado/Connection.h"

namespace testsupport {

// The library with three songs in media/Rock, a play-list folder
// media/Lists, an empty Ready database, and the second list set up as the
// editing layout sets it up.
struct EditorFixture {
    static constexpr int kOkKey = 29;

    EditorFixture() {
        core::Settings& s = core::settings();
        seedLibrary(false);
        s.numberedList = true;
        s.PlayListDir = lists().string();
        std::filesystem::create_directories(lists());
        l.song("Rock/a.mp3", "Alpha", "Band");
        l.song("Rock/b.mp3", "Beta", "Band");
        l.song("Rock/c.mp3", "Gamma", "Crew");
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
            library::UpdateMediaRecord(song(name));
        }
        l.lib->UCListBox2.move({0, 0, 400, 300});
        l.lib->UCListBox2.SetiMaxVis(l.lib->picFILLER, 0, 0, 12, 15, l.lib->picFILLER, l.lib->picFILLER);
        l.open();
    }

    std::filesystem::path lists() const { return l.media() / "Lists"; }
    std::string song(const std::string& name) const { return (l.media() / "Rock" / name).string(); }
    std::string rockTag() const { return "PATH:" + (l.media() / "Rock").string(); }

    // An "EDIT:" row as a shown list offers it, activated.
    void edit(const std::string& path) {
        l.lib->UCListBox.AddItem("<Edit This List>", "", "EDIT:" + path);
        l.lib->UCListBox.LoadList();
        activate(l, "EDIT:" + path);
    }
    // Adds the songs from the Rock folder while a list is built.
    void add(const std::vector<std::string>& names) {
        if (l.lib->UCListBox.MatchItem(rockTag()) >= 0) {
            activate(l, rockTag());
        }
        for (const std::string& name : names) {
            activate(l, "FILE:" + song(name));
        }
    }
    // The back verb offers the name; the typed name and OK save.
    void save(const std::string& name) {
        l.lib->doquit();
        ASSERT_TRUE(l.lib->OSKVisible);
        l.lib->UCKeyboard.SetValue(name);
        l.lib->UCKeyboard.KeyClick(kOkKey);
    }
    // The second list's rows as "first text | second text => tag".
    std::vector<std::string> built() const {
        std::vector<std::string> out;
        const controls::UCListBox& list = l.lib->UCListBox2;
        for (int32_t i = 0; i < list.ilistCount; ++i) {
            const std::string second = list.GetTitleListusercontrol(i);
            out.push_back(list.GetArtistListusercontrol(i) + (second.empty() ? "" : " | " + second) + " => " +
                          list.GetFileNameListusercontrol(i));
        }
        return out;
    }
    // Whether tags.mdb has a row for the file.
    bool registered(const std::string& path) const {
        ado::Recordset& rs = library::dbRS();
        if (rs.State() != 0) {
            rs.Close();
        }
        const std::string rel = path.substr(core::settings().MediaDir.size());
        rs.Open("SELECT Path FROM Media WHERE Path='" + rel + "'", library::dbConn());
        const bool found = !rs.eof();
        rs.Close();
        return found;
    }

    LibraryFixture l;
};

}  // namespace testsupport
