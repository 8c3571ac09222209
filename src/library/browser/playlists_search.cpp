// The text searches: their menu, the earlier searches of each kind, the
// search itself and the files that remember the searches.
#include <string>
#include <vector>

#include "core/app.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "library/browser/playlists.h"
#include "library/browsesql.h"
#include "library/searchhistory.h"
#include "platform/ado/Connection.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Error.h"

namespace library {

namespace {

// One search kind (0 artist, 1 title, 2 genre, 3 file name).
struct SearchKindInfo {
    const char* procedure;
    const char* heading;
    const char* key;
    const char* word;
};

constexpr SearchKindInfo kKinds[] = {
    {"SearchArtist", "Search Artist ", "Artist", "SearchArtist"},
    {"SearchTitle", "Search Title ", "Title", "SearchTitle"},
    {"SearchGenre", "Search Genre ", "Genre", "SearchGenre"},
    {"SearchFileName", "Search Filename ", "Path", "SearchPath"},
};

const SearchKindInfo& kindInfo(int32_t kind) {
    if (kind < 0 || kind > 3) {
        throw runtime::makeError(runtime::err::kInvalidProcedureCall, "library");
    }
    return kKinds[kind];
}

// The file of a kind's earlier searches, in the program folder.
std::string historyFile(int32_t kind) {
    return core::appFile("searches_" + std::to_string(kind) + ".lst");
}

// Its lines as written; a file that is there but cannot be read is an
// error of its own.
std::vector<std::string> historyLines(const std::string& file) {
    const std::optional<std::string> text = profile::readFileText(file);
    if (!text) {
        throw runtime::makeError(runtime::err::kPathFileAccessError, file);
    }
    return searchHistoryLines(*text);
}

}  // namespace

void playlists::TextSearch() {
    try {
        setHeading("Text Search Options ");
        UCListBox.ClearAllArrays();
        UCListBox.AddItem("<...>", "", "SQL:BrowseAll", backpic);
        UCListBox.AddItem("---Search by Title---", "", "SQL:SearchTitle", searchpic);
        UCListBox.AddItem("---Search by Artist---", "", "SQL:SearchArtist", searchpic);
        UCListBox.AddItem("---Search by Genre---", "", "SQL:SearchGenre", searchpic);
        UCListBox.AddItem("---Search by Filename---", "", "SQL:SearchPath", searchpic);
        UCListBox.LoadList();
        Frame1.setVisible(false);
        lbLoading.setVisible(false);
    } catch (const std::exception& e) {
        listFailed("An error occured in playlists.TextSearch  ", e);
    }
}

void playlists::SearchArtist(const std::string& Condition) {
    searchMenu(0, Condition);
}

void playlists::SearchTitle(const std::string& Condition) {
    searchMenu(1, Condition);
}

void playlists::SearchGenre(const std::string& Condition) {
    searchMenu(2, Condition);
}

void playlists::SearchFileName(const std::string& Condition) {
    searchMenu(3, Condition);
}

// The earlier searches of a kind under "<New Search>"; the keyboard for a
// new one; or an earlier one run again.
void playlists::searchMenu(int32_t kind, const std::string& Condition) {
    const SearchKindInfo& info = kindInfo(kind);
    try {
        const std::string key = info.key;
        const std::string word = info.word;
        SearchRunning = true;
        SearchKind = kind;
        setHeading(info.heading);
        UCListBox.ClearAllArrays();
        const std::string file = historyFile(kind);
        if (Condition.empty() && core::FileExists(file)) {
            UCListBox.AddItem("<...>", "", "SQL:TextSearch", backpic);
            UCListBox.AddItem("<New Search>", "", "SQL:" + word + "|" + key + "=''", searchpic);
            for (const std::string& line : historyLines(file)) {
                if (!line.empty()) {
                    UCListBox.AddItem(line, "", "SQL:" + word + "|" + key + "='" + line + "'", searchpic);
                }
            }
            UCListBox.LoadList();
            Frame1.setVisible(false);
            lbLoading.setVisible(false);
        } else if (Condition.empty() || Condition == key + "=''") {
            UCKeyboard.ClearInput();
            ShowOSK();
        } else {
            Frame1.setVisible(false);
            lbLoading.setVisible(false);
            // Only the tag's own quoting goes: a text with an apostrophe runs
            // again as it was typed.
            RunTextSearch(SearchKind, EarlierSearchText(Condition, key));
        }
    } catch (const std::exception& e) {
        listFailed(std::string("An error occured in playlists.") + info.procedure + "  ", e);
    }
}

// Appends to the list, which the caller has emptied, every file the text
// finds, and puts a text that found something at the top of its kind's
// earlier searches.
void playlists::RunTextSearch(int32_t Kind, std::string SearchText) {
    const core::Settings& s = core::settings();
    const SearchKindInfo& info = kindInfo(Kind);
    const std::string file = historyFile(Kind);
    const std::string backTag = "SQL:" + std::string(info.word);
    if (!SearchText.empty() && !SearchText.ends_with("=''")) {
        setHeading(lblCurrentFolderStatus.caption() + " : " + SearchText);
    }
    const BrowseQuery q = TextSearchSql(Kind, SearchText);
    ado::Recordset& rs = dbRS();
    OpenBrowseQuery(rs, dbConn(), q);
    if (!rs.bof() && !rs.eof()) {
        UCListBox.AddItem("<...>", "", backTag, backpic);
        CurrentSQL = q.text;
        for (int32_t n = 1; !rs.eof(); ++n, rs.MoveNext()) {
            addFileRow(n, rs);
        }
        const int32_t keep = s.SearchesToSave.toDouble() > 0 ? s.SearchesToSave.toLong() : 1;
        const std::vector<std::string> older =
            core::FileExists(file) ? historyLines(file) : std::vector<std::string>();
        profile::replaceFileAtomically(file, rewrittenHistory(SearchText, older, keep));
    } else {
        UCListBox.AddItem("<...>", "", core::FileExists(file) ? backTag : "SQL:TextSearch", backpic);
        UCListBox.AddItem("No Supported Media Found", "", "", alertPic);
    }
    UCListBox.LoadList();
    Frame1.setVisible(false);
}

}  // namespace library
