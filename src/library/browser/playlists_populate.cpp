// The root list, the folder listing and the list of external programs.
#include <filesystem>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/busy.h"
#include "core/dbstatus.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "library/appslist.h"
#include "library/browser/errors.h"
#include "library/browser/playlists.h"
#include "library/paths.h"
#include "library/sorts.h"
#include "mediadb/mediatype.h"
#include "platform/ado/Connection.h"
#include "platform/drives/Drives.h"
#include "platform/runtime/Convert.h"

namespace library {

namespace fs = std::filesystem;

namespace {

// For display only: the row's "PATH:" tag keeps the name as it is on disk, so a folder "Best_Of"
// is shown as "Best Of" and still opens.
std::string blanksForUnderscores(std::string_view name) {
    return runtime::replaceAll(name, "_", " ");
}

// A drive's root given as the path itself ("/media/usb0/" or "/media/usb0").
bool isDriveRoot(drives::DriveSystem& d, std::string_view path) {
    // Both sides lose their final slash before they are compared. The test for an empty root keeps
    // a path without a drive from matching as one.
    const std::string root = d.driveOf(path);
    return !root.empty() && withoutTrailingSlash(root) == withoutTrailingSlash(path);
}

// A text as an SQL literal's inside: an apostrophe doubled. Paths are stored
// as the file system names them, so no other change.
std::string sqlText(std::string_view text) {
    return runtime::replaceAll(text, "'", "''");
}

// The first file of a folder ending in ".mpg" (any case), by name; empty
// when there is none.
std::string firstMpg(const std::string& folder) {
    // This form of directory_iterator throws when the folder cannot be opened; fillList lets that
    // through to the attempt in Populate.
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // More than four characters: a file called just ".mpg" is passed over. The disk is asked
        // about the entry only once its name fits.
        if (name.size() > 4 && runtime::equalsIgnoreCase(name.substr(name.size() - 4), ".mpg") &&
            !entry.is_directory()) {
            found.push_back(name);
        }
    }
    // The iterator gives names in no set order, so front() is the first by name only after the
    // sort.
    ASort(found);
    return found.empty() ? std::string() : found.front();
}

}  // namespace

// Runs fillList and, after a file or database error, at most once more on the media root. `failed`
// holds the outcome of the latest run, so a retry that succeeds also clears the first error.
void playlists::Populate() {
    core::Settings& s = core::settings();
    // fillList takes this from the settings only for a folder listing, so the list of programs is
    // shown with it off.
    UCListBox.hideArtist = false;
    std::optional<runtime::Error> failed;
    // A vanished folder, a pulled disc or a busy database is logged and the
    // root list shown instead (a root that fails keeps what it listed); any
    // other error is a fault for the fatal report.
    const auto logged = [&] { return failed && isIoOrDatabase(*failed); };
    {
        core::BusyScope busy;
        failed = core::attempt([&] { fillList(); });
        if (logged()) {
            core::LogError("An error occured in playlists.Populate ", *failed);
            // At the root a second run would read the same folder again, and the program list does
            // not depend on a folder, so neither is retried.
            if (s.CurrentBrowseDir != s.MediaDir && Mode != shell::librarymode::kExternalPrograms) {
                // Mode and both flags go back along with the folder: fillList and addRootEntries
                // read them, and a flag left on would keep the root from being read out of the
                // database.
                Mode = shell::librarymode::kMediaBrowser;
                s.CurrentBrowseDir = s.MediaDir;
                BrowsingCD = false;
                BrowsingRemovable = false;
                failed = core::attempt([&] { fillList(); });
                if (logged()) {
                    core::LogError("An error occured in playlists.Populate ", *failed);
                }
            }
            // fillList calls LoadList last, so an error has skipped it. The rows added before the
            // error are loaded here, and a second failure is ignored.
            if (logged()) {
                core::attempt([&] { UCListBox.LoadList(); });
                lbLoading.setVisible(false);
            }
        }
    }
    // Stands outside the block above, so the BusyScope has ended before the report is made.
    if (failed && !logged()) {
        core::ReportFatalError("An error occured in playlists.Populate ", failed->description(),
                               failed->number());
    }
}

// Adds the rows in a fixed order: the way back or the root entries, then folders, then files, and
// LoadList at the end. It catches nothing itself. It turns BrowsingCD and BrowsingRemovable on but
// not off again; that is left to its callers.
void playlists::fillList() {
    core::Settings& s = core::settings();
    drives::DriveSystem& d = drives::system();
    if (Mode == shell::librarymode::kExternalPrograms) {
        fillApplications();
    } else {
        // Stays false when the drive is "NONE", and addRootEntries then offers no row for the
        // disc. It has to be settled before that call.
        s.CDReady = false;
        if (s.CDDriveLetter != "NONE") {
            // The label may be showing already; it is put back as it was once the drive has
            // answered.
            const bool wasVisible = lbLoading.visible();
            lbLoading.setCaption("Checking CD Rom");
            lbLoading.setVisible(true);
            lbLoading.Refresh();
            s.CDReady = d.isReady(s.CDDriveLetter);
            lbLoading.setCaption("Busy");
            lbLoading.setVisible(wasVisible);
            lbLoading.Refresh();
        }
        std::vector<std::string> folders;
        std::vector<std::string> files;
        // Taken once, so the choice between database and disk made below holds for the whole
        // listing.
        const int16_t dbStatus = s.DBStatus;
        const std::string dir = s.CurrentBrowseDir;
        const bool atRoot = dir == s.MediaDir;
        const bool editing = Mode == shell::librarymode::kPlaylistEditing;
        const bool onCD = s.CDDriveLetter != "NONE" && drives::sameDrive(d, dir, s.CDDriveLetter);

        std::string heading;
        if (atRoot) {
            heading = editing ? "Building Playlist | Browse By Directory " : "Browse By Directory ";
        } else if (!onCD &&
                   (dir.starts_with(joinPath(s.MediaDir, "")) || drives::sameDrive(d, dir, s.MediaDir))) {
            const std::string_view path = withoutTrailingSlash(dir);
            // The last part of the path: "/music/Best_Of/" gives "Best Of ". Without any slash
            // rfind returns npos, and npos + 1 is 0, so the whole text is used.
            heading = blanksForUnderscores(path.substr(path.rfind('/') + 1)) + " ";
            if (editing) {
                heading = "Building Playlist | " + heading;
            }
        } else if (onCD) {
            heading = "Browsing CD/DVD ROM: " + d.volumeLabel(s.CDDriveLetter);
            lbLoading.setCaption("Reading CD/DVD");
            // Also steers the rest of the listing: the database is left aside and disc folders
            // such as VIDEO_TS get a row of their own.
            BrowsingCD = true;
        } else {
            const std::string root = d.driveOf(dir);
            heading = "Browsing removable drive: " + root;
            lbLoading.setCaption("Reading removable drive " + root);
            BrowsingRemovable = true;
        }
        lblCurrentFolderStatus.setCaption(heading);
        fitHeading();

        UCListBox.ClearAllArrays();
        UCListBox.hideArtist = s.hideDupeArtist;
        bool found = false;
        // The root has no way back. Elsewhere the first row's tag holds the folder to return to,
        // and backFolderOf is told when dir is itself the root of a drive.
        if (!atRoot) {
            UCListBox.AddItem("<...>", "", "PATH:" + backFolderOf(dir, s.MediaDir, isDriveRoot(d, dir)),
                              backpic);
        } else {
            addRootEntries();
        }

        const std::string label = BrowsingCD ? d.volumeLabel(s.CDDriveLetter) : std::string();
        // Each file is looked at on the disk once: from the database, its row
        // is; from the disk, the file found in the folder.
        const bool fromDatabase = dbStatus == core::dbstatus::kReady && !BrowsingCD && !BrowsingRemovable;
        // The folder is read even when the files come from the database, because its subfolders
        // are taken from the disk. A folder that has vanished throws here and ends in the fallback
        // of Populate.
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            std::error_code ec;
            // An entry that cannot be examined yields false and no exception. It goes on as a
            // file, and IsPlayableFile drops it later if its size cannot be read.
            if (entry.is_directory(ec)) {
                const std::string upper = runtime::toUpperAscii(name);
                // A video disc is offered as one row: the folders gathered so far are dropped and
                // the search ends.
                if (BrowsingCD && upper == "VIDEO_TS") {
                    UCListBox.AddItem("DVD Video: " + label, "", "FILE:DVDVIDEO", dvdpic);
                    folders.clear();
                    found = true;
                    break;
                }
                if (BrowsingCD && (upper == "MPEG2" || upper == "MPEG")) {
                    const std::string folder = joinPath(dir, name);
                    // The row's tag points straight at this file, so the user has no folder to
                    // open first.
                    const std::string movie = firstMpg(folder);
                    if (!movie.empty()) {
                        UCListBox.AddItem((upper == "MPEG2" ? "SVCD Video: " : "VCD Video: ") + label, "",
                                          "FILE:" + joinPath(folder, movie), dvdpic);
                        folders.clear();
                        found = true;
                    }
                    break;
                }
                folders.push_back(name);
                found = true;
            } else if (!fromDatabase) {
                files.push_back(joinPath(dir, name));
            }
        }

        ASort(folders);
        // Filtered before the rows are numbered, so the numbers run without gaps: of five files
        // with two unfit, the rest become 1 to 3. With the database in use the vector is empty
        // here.
        std::erase_if(files, [&](const std::string& path) { return !IsPlayableFile(path); });
        ASort(files);
        for (const std::string& folder : folders) {
            UCListBox.AddItem(blanksForUnderscores(folder), "", "PATH:" + joinPath(dir, folder), folderpic);
        }

        // Called when there are no files to show. It stays silent at the root, which has entries
        // of its own, and where a subfolder was found, since there is still somewhere to go.
        const auto notice = [&] {
            if (!atRoot && !found) {
                UCListBox.AddItem("No Supported Media Found", "", "", alertPic);
            }
        };
        if (fromDatabase) {
            // The pass keeps ParentDir as the folder's path below MediaDir up
            // to and with its last separator.
            const std::string parentDir =
                mediadb::ParentDirOf(mediadb::RelativePath(joinPath(dir, "x"), s.MediaDir));
            std::string sql = "SELECT Path, Artist, Title, MediaType FROM Media WHERE ParentDir='" +
                              sqlText(parentDir) + "' ";
            if (Mode == shell::librarymode::kFromPlayer) {
                sql += "AND " + mediadb::anyStoredMediaType() + " ";
            }
            // The rows are numbered in the order they arrive, so this choice also decides their
            // numbers.
            sql += s.SortByFilename ? "ORDER BY Path" : "ORDER BY Artist, Title";
            ado::Recordset& rs = dbRS();
            // dbRS() hands out a shared recordset, and ADO refuses to open one that is still open,
            // as after an error that skipped the Close below.
            if (rs.State() == ado::adStateOpen) {
                rs.Close();
            }
            rs.Open(sql, dbConn(), ado::adOpenDynamic);
            // An empty result has both bof and eof set. CurrentSQL is kept only when there are
            // rows, and cleared for an empty result or a listing from disk.
            if (!rs.bof() && !rs.eof()) {
                CurrentSQL = sql;
                int16_t n = 0;
                while (!rs.eof()) {
                    // A row whose file is there lies in the media folder: its
                    // full path needs no second look.
                    const std::string full = s.MediaDir + rs.Fields("Path").toString();
                    // The disk is asked too, so a row whose file has been deleted is left out, and
                    // n does not count it.
                    if (IsPlayableFile(full)) {
                        ++n;
                        AddFileItem(n, UnFixQuotes(rs.Fields("Artist").toString()),
                                    UnFixQuotes(rs.Fields("Title").toString()), full, 1);
                    }
                    // Outside the test above: a skipped row must move the recordset on as well, or
                    // the loop would not end.
                    rs.MoveNext();
                }
            } else {
                CurrentSQL.clear();
                notice();
            }
            rs.Close();
        } else if (!BrowsingCD && !BrowsingRemovable) {
            CurrentSQL.clear();
            for (size_t i = 0; i < files.size(); ++i) {
                // Without the database on line, artist and title are read from each file.
                const tagreader::TagInfo tag = ReadTag(files[i]);
                AddFileItem(int16_t(i + 1), tag.Artist, tag.Title, files[i], 1);
            }
            if (files.empty()) {
                notice();
            }
        } else {
            CurrentSQL.clear();
            for (size_t i = 0; i < files.size(); ++i) {
                const std::string& path = files[i];
                const auto track = int16_t(i + 1);
                // A ".cda" entry has no tag to read. Its number is its place in the sorted list,
                // so the third file becomes "CD Audio Track #3".
                if (path.size() >= 4 && runtime::toUpperAscii(path.substr(path.size() - 4)) == ".CDA") {
                    AddFileItem(track, "", "CD Audio Track #" + std::to_string(track), path, 1);
                } else {
                    const tagreader::TagInfo tag = TagFromFileName(path);
                    AddFileItem(track, tag.Artist, tag.Title, path, 1);
                }
            }
            if (files.empty()) {
                notice();
            }
        }
    }

    // Comes after the last AddItem, and serves the program list as well as the folder listing.
    UCListBox.LoadList();
    lbLoading.setVisible(false);
    if (s.DBStatus == core::dbstatus::kReady && s.SwappedFrom != 0 && DoBrowseHistory) {
        RestoreBrowseHistory();
    }
    if (lbLoading.caption() == "Reading CD/DVD") {
        lbLoading.setCaption("Busy");
    }
}

// Relies on fillList having set CDReady. The start of each tag ("SQL:", "PATH:", "EDIT:", "FILE:",
// "XM:") tells the kind of row. While a play list is being built, only the database row can
// appear.
void playlists::addRootEntries() {
    core::Settings& s = core::settings();
    drives::DriveSystem& d = drives::system();
    const bool editing = Mode == shell::librarymode::kPlaylistEditing;
    if (s.DBStatus == core::dbstatus::kReady) {
        UCListBox.AddItem("Browse Database", "", "SQL:BrowseAll", searchpic);
    }
    if (s.CDReady && !BrowsingCD && !editing) {
        UCListBox.AddItem("Browse CD/DVD drive", "", "PATH:" + s.CDDriveLetter, cdromPic);
    }
    if (!BrowsingRemovable && !editing) {
        const std::string program = core::AppPath().string();
        for (const drives::DriveInfo& drive : d.list()) {
            // The drives holding the media folder and the program itself are left out, so only
            // additional ones are offered.
            if ((drive.type == drives::DriveType::Removable || drive.type == drives::DriveType::Fixed) &&
                !drives::sameDrive(d, drive.root, s.MediaDir) && !drives::sameDrive(d, drive.root, program)) {
                UCListBox.AddItem("Browse Removable Drive " + drive.root, "", "PATH:" + drive.root, hddpic);
            }
        }
    }
    if (!editing) {
        UCListBox.AddItem("Build a new PlayList", "", "EDIT:", playlistpic);
        const std::string favorites = core::appFile("favorites.m3u");
        if (core::FileExists(favorites)) {
            UCListBox.AddItem("Favorites", "", "FILE:" + favorites, playlistpic);
        }
        const std::string presets = core::appFile("presets.lst");
        // Hidden when called from the player, in step with IsPlayableFile, whose range for that
        // mode ends at play lists, short of presets.
        if (Mode != shell::librarymode::kFromPlayer && core::FileExists(presets)) {
            UCListBox.AddItem("Edit Preset Radio Stations", "", "FILE:" + presets, playlistpic);
        }
        if (s.XMEnabled) {
            UCListBox.AddItem("XM Presets & Categories", "", "XM:", xmdefault);
        }
    }
}

// An unreadable file and an empty list differ: the first adds no row at all, the second adds the
// notice. In both cases fillList goes on to LoadList.
void playlists::fillApplications() {
    const core::Settings& s = core::settings();
    lblCurrentFolderStatus.setCaption(std::string(kAppsHeading));
    fitHeading();
    // A file that cannot be read leaves the list as it is.
    const std::optional<std::string> text = navigation::ReadAppsList(navigation::AppsListPath());
    if (!text) {
        return;
    }
    const std::vector<navigation::ExtAppLine> apps = navigation::ToleratedApps(*text);
    // Whether a program runs is looked up while its row is built, so the text shows the state at
    // that moment.
    for (const navigation::ExtAppLine& app : apps) {
        // No icon: the row shows the name alone.
        UCListBox.AddItem(appRowText(app, isAppRunning(app.commandLine, s.LaunchedApps)), "",
                          navigation::AppRowTag(app));
    }
    if (apps.empty()) {
        UCListBox.AddItem(std::string(kNoAppsNotice), "", "", alertPic);
    }
}

// Two tests: the type must suit the current Mode, then the file must exist and hold at least one
// byte. Modes without a case of their own accept nothing.
bool playlists::IsPlayableFile(const std::string& File) const {
    const int16_t type = GetMediaType(File);
    bool allowed = false;
    switch (Mode) {
        case shell::librarymode::kMediaBrowser:
            // A range over the type codes: a type added between Audio and Presets is let in here
            // without further change, so the order of the codes matters.
            allowed = type >= mediadb::code(mediadb::DbMediaType::Audio) &&
                      type <= mediadb::code(mediadb::DbMediaType::Presets);
            break;
        case shell::librarymode::kFromPlayer:
            allowed = type >= mediadb::code(mediadb::DbMediaType::Audio) &&
                      type <= mediadb::code(mediadb::DbMediaType::PlayList);
            break;
        case shell::librarymode::kPlaylistEditing:
            allowed = type == mediadb::code(mediadb::DbMediaType::Audio);
            break;
        default:
            break;
    }
    // The type is settled first, so the disk is not asked about files of the wrong kind.
    if (!allowed) {
        return false;
    }
    std::error_code ec;
    // On failure file_size returns the largest value there is, so the size alone would pass a
    // missing file; ec has to be tested with it.
    const uintmax_t size = fs::file_size(File, ec);
    return !ec && size >= 1;
}

namespace {

// A stored Path of a file outside the media folder (a play list saved
// elsewhere) is kept whole. When MediaDir has no final separator every
// relative Path begins with one too, so only the disk tells them apart.
bool storedOutsideMedia(const std::string& path, const std::string& mediaDir) {
    if (!path.starts_with('/')) {
        return false;
    }
    std::error_code ec;
    // With MediaDir "/music", "/Rock/a.mp3" is relative if "/music/Rock/a.mp3" exists.
    // "/home/a.m3u" counts as outside when it exists and "/music/home/a.m3u" does not. A path
    // found in neither place is taken as relative.
    return !fs::exists(mediaDir + path, ec) && fs::exists(path, ec);
}

}  // namespace

// With flag 1 the path is complete and used as it is; otherwise it is a stored Path and may need
// MediaDir in front. An error costs this one row and the listing goes on.
void playlists::AddFileItem(int16_t track, const std::string& artist, const std::string& title,
                            const std::string& path, int32_t flag) {
    core::attempt([&] {
        const size_t dot = path.rfind('.');
        // Without a dot the whole path is compared. It matches none of the endings, and the row
        // keeps mp3pic.
        const std::string ext = runtime::toLowerAscii(dot == std::string::npos ? path : path.substr(dot));
        const ui::Picture* pic = &mp3pic;
        if (ext == ".wma") {
            pic = &wmapic;
        } else if (ext == ".m3u") {
            pic = &playlistpic;
        } else if (ext == ".cda") {
            pic = &cdapic;
        } else if (ext == ".mpeg" || ext == ".mpg" || ext == ".avi" || ext == ".divx") {
            pic = &moviepic;
        }
        // A track of 0 means no number, even when numbering is on.
        const std::string number =
            core::settings().numberedList && track != 0 ? std::to_string(track) + " - " : std::string();
        std::string first = artist;
        std::string second = title;
        // Artist and title give "Artist - " and "Title"; a title alone moves to the front; an
        // artist alone gets no dash. With numbering, track 3 starts "3 - Artist - ".
        if (first.empty()) {
            first = second;
            second.clear();
        } else if (!second.empty()) {
            first += " - ";
        }
        const std::string& media = core::settings().MediaDir;
        // The flag is tested first, which spares complete paths the look at the disk in
        // storedOutsideMedia.
        const std::string full = flag == 1 || storedOutsideMedia(path, media) ? path : media + path;
        UCListBox.AddItem(number + first, second, "FILE:" + full, *pic);
    });
}

// Puts the label's right edge at the screen's: 12000 twips of screen and a label of 3000 give a
// left of 9000. The width is read afresh, so the caption is set first.
void playlists::fitHeading() {
    core::attempt([&] {
        const ui::Rect label = Frame4.childTwips(lblCurrentFolderStatus);
        Frame4.placeTwips(lblCurrentFolderStatus, core::settings().ScreenWidthTwips - label.width, label.y,
                          label.width, label.height);
    });
}

}  // namespace library
