// A folder's whole tree as one flat list of files: from the database when
// the folder lies in the media folder and the database is on line, else by
// walking the disk.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/app.h"
#include "core/busy.h"
#include "core/dbstatus.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "library/browsehistory.h"
#include "library/browser/playlists.h"
#include "library/browsesql.h"
#include "library/paths.h"
#include "library/sorts.h"
#include "platform/ado/Connection.h"
#include "platform/drives/Drives.h"
#include "platform/runtime/Error.h"

namespace library {

namespace fs = std::filesystem;

namespace {

// Also how RecurseFolder recognises the way back, so it must stay the same as the text fillList
// gives that row.
constexpr std::string_view kBackText = "<...>";
constexpr std::string_view kNoMedia = "No Supported Media Found";

bool isDriveRoot(drives::DriveSystem& d, std::string_view path) {
    const std::string root = d.driveOf(path);
    return !root.empty() && withoutTrailingSlash(root) == withoutTrailingSlash(path);
}

// The "PATH:" in front is what RecurseFolder looks for and cuts off again when such a row is
// selected.
std::string backTag(drives::DriveSystem& d, const std::string& path, const std::string& mediaDir) {
    return "PATH:" + backFolderOf(path, mediaDir, isDriveRoot(d, path));
}

// Errors of files, discs and the database: the list falls back to the root
// and the program goes on.
bool isIoOrDatabase(const runtime::Error& e) {
    const int32_t n = e.number();
    // 76 and 3021 pass and lead back to the root list; 13 or 4000 do not and go to the fatal
    // report.
    return n < 0 || (n >= 52 && n <= 76) || (n >= 3000 && n < 4000);
}

}  // namespace

// Walks depth first and appends to sArray without clearing or sorting it; the caller does both. A
// subfolder that cannot be opened is skipped, while an error in the middle of reading one throws
// and ends the whole walk.
void playlists::Recurse(const std::string& sPath, std::vector<std::string>& sArray) {
    const std::string folder(withoutTrailingSlash(sPath));
    std::error_code ec;
    // An empty text stands for the root, since an empty path could not be opened.
    fs::directory_iterator it(folder.empty() ? "/" : folder, ec);
    // A folder that cannot be searched has nothing to give.
    if (ec) {
        return;
    }
    // increment(ec) does not throw: on an error the iterator becomes the end iterator, the loop
    // stops, and ec is looked at below it.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const std::string full = joinPath(folder, entry.path().filename().string());
        std::error_code statError;
        // Looks at the entry itself and not at what a link points to, so the recursion below
        // enters real folders only.
        const fs::file_status own = entry.symlink_status(statError);
        if (statError) {
            continue;  // gone since it was listed
        }
        if (fs::is_directory(own)) {
            Recurse(full, sArray);
            continue;
        }
        // A link to a folder is not followed, as the database pass does not,
        // so a link back up the tree cannot make the walk endless.
        if (fs::is_symlink(own) && fs::is_directory(fs::status(entry.path(), statError))) {
            continue;
        }
        // A link to a file gets this far and is judged by the file it points to.
        if (IsPlayableFile(full)) {
            sArray.push_back(full);
        }
    }
    if (ec) {
        throw runtime::errnoError(ec.value(), "read folder " + folder);
    }
}

// Lists the selected folder's tree in one of two ways: a query when the database is ready and no
// disc or removable drive is being browsed, else Recurse. Errors from either way meet in the
// handler at the end.
void playlists::RecurseFolder() {
    core::Settings& s = core::settings();
    const std::optional<runtime::Error> failed = core::attempt([&] {
        const std::string tag = UCListBox.GetSelectedFileName();
        // Only folder rows can be flattened; for any other row the label is hidden and the list
        // stays as it is.
        if (!tag.starts_with("PATH:")) {
            lbLoading.setVisible(false);
            return;
        }
        std::string path = tag.substr(5);
        drives::DriveSystem& d = drives::system();
        const bool onCD = s.CDDriveLetter != "NONE" && drives::sameDrive(d, path, s.CDDriveLetter);
        // Under the media folder, on its drive or on the program's drive: none of these counts as
        // removable.
        const bool onMediaDrive = path.starts_with(joinPath(s.MediaDir, "")) ||
                                  drives::sameDrive(d, path, s.MediaDir) ||
                                  drives::sameDrive(d, path, core::AppPath().string());
        if (onCD) {
            lbLoading.setCaption("Reading CD/DVD");
            lblCurrentFolderStatus.setCaption("Browsing CD/DVD ROM: " + d.volumeLabel(s.CDDriveLetter));
            BrowsingCD = true;
        } else if (!onMediaDrive) {
            const std::string root = d.driveOf(path);
            lbLoading.setCaption("Reading removable drive " + root);
            lblCurrentFolderStatus.setCaption("Browsing removable drive: " + root);
            BrowsingRemovable = true;
        }
        // The way back looks like a folder by its tag, so only its text tells it apart. It is not
        // flattened.
        const bool isBack = UCListBox.GetSelectedItemArtist() == kBackText;
        const std::string rel(withoutTrailingSlash(mediadb::RelativePath(path, s.MediaDir)));

        if (!isBack && s.DBStatus == core::dbstatus::kReady && !BrowsingRemovable && !BrowsingCD) {
            // runok has taken the step already when it called us; the forward
            // key has not. Twice, one step back would go nowhere.
            const std::vector<std::string> steps = SplitBrowseHistory(BrowseHistory);
            if (steps.empty() || steps.back() != tag) {
                BrowseHistory = AppendBrowseHistory(BrowseHistory, tag);
            }
            const BrowseQuery query = RecurseFolderSql(ParentDirOfFolder(path, s.MediaDir));
            ado::Recordset& rs = dbRS();
            OpenBrowseQuery(rs, dbConn(), query);
            CurrentSQL = query.text;
            // Cleared only once the query is open, so an error in opening it has not yet cost the
            // rows on screen.
            UCListBox.ClearAllArrays();
            UCListBox.AddItem(std::string(kBackText), "", backTag(d, path, s.MediaDir), backpic);
            if (!rs.bof() && !rs.eof()) {
                int16_t n = 0;
                while (!rs.eof()) {
                    ++n;
                    // Flag 0: Path is passed as stored and AddFileItem completes it. Unlike in
                    // fillList, rows are not checked with IsPlayableFile, so each one is counted.
                    AddFileItem(n, UnFixQuotes(rs.Fields("Artist").toString()),
                                UnFixQuotes(rs.Fields("Title").toString()), rs.Fields("Path").toString(), 0);
                    rs.MoveNext();
                }
            } else {
                UCListBox.AddItem(std::string(kNoMedia), "", "", alertPic);
            }
            rs.Close();
            UCListBox.LoadList();
            lblCurrentFolderStatus.setCaption("Recurse Folder: " + rel);
            lbLoading.setVisible(false);
            return;
        }

        if (isBack) {
            lbLoading.setVisible(false);
            return;
        }
        std::vector<std::string> files;
        UCListBox.ClearAllArrays();
        const bool cdRootItself = onCD && withoutTrailingSlash(path) == withoutTrailingSlash(s.CDDriveLetter);
        if (cdRootItself) {
            path = joinPath(withoutTrailingSlash(path), "");
            lbLoading.setCaption("Reading CD/DVD");
            BrowsingCD = true;
            UCListBox.AddItem(std::string(kBackText), "", "PATH:" + s.MediaDir, backpic);
        } else {
            lbLoading.setCaption(BrowsingCD ? "Reading CD/DVD" : "Busy");
            UCListBox.AddItem(std::string(kBackText), "", backTag(d, path, s.MediaDir), backpic);
        }
        // Shown and drawn before the walk, which does not return until the whole tree has been
        // read.
        lbLoading.setVisible(true);
        lbLoading.Refresh();
        Recurse(path, files);
        // The walk yields the order of the directories on disk; sorting comes before the numbers
        // are given out.
        ShellSortVariantArray(files);
        if (!files.empty()) {
            for (size_t i = 0; i < files.size(); ++i) {
                const tagreader::TagInfo info = GetDBTag(files[i]);
                AddFileItem(int16_t(i + 1), info.Artist, info.Title, files[i], 1);
            }
        } else {
            UCListBox.AddItem(std::string(kNoMedia), "", "", alertPic);
        }
        UCListBox.LoadList();
        if (BrowsingCD) {
            const std::string label = d.volumeLabel(s.CDDriveLetter);
            std::string shown = label;
            if (!cdRootItself) {
                // The mount path gives way to the disc's label: with the drive at "/media/cdrom"
                // and the label "HITS", "/media/cdrom/Live/One" is shown as "HITS/Live/One".
                const std::string root = joinPath(withoutTrailingSlash(s.CDDriveLetter), "");
                shown = path.starts_with(root) ? joinPath(label, path.substr(root.size())) : path;
            }
            lblCurrentFolderStatus.setCaption("Recurse CD/DVD: " + shown);
        } else {
            lblCurrentFolderStatus.setCaption("Recurse Folder: " + rel);
        }
        if (lbLoading.caption() != "Busy") {
            lbLoading.setCaption("Busy");
        }
        lbLoading.setVisible(false);
    });
    if (failed) {
        // A vanished folder, a pulled disc or a busy database: logged, and
        // the root list instead.
        core::ClearBusy();
        // Any other error is reported and the method ends there, without the return to the root
        // list.
        if (!isIoOrDatabase(*failed)) {
            core::ReportFatalError("An error occured in playlists.RecurseFolder ", failed->description(),
                                   failed->number());
            return;
        }
        core::LogError("An error occured in playlists.RecurseFolder ", *failed);
        // Populate reads the mode, the folder and the flags, so they are reset before it is
        // called; otherwise it would try the failed place again. It logs its own file and database
        // errors.
        Mode = shell::librarymode::kMediaBrowser;
        s.CurrentBrowseDir = s.MediaDir;
        BrowsingCD = false;
        BrowsingRemovable = false;
        ShowingDatabaseList = false;
        Populate();
        lbLoading.setVisible(false);
    }
}

}  // namespace library
