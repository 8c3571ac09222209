// deps: dx_dbaccess dx_core dx_platform_ado
// Play queues with query lines, read on an in-memory media database: the
// first byte is TrackNo, the rest the queue. Whatever the lines hold, the
// database is only read, the rows are numbered upwards, and no start row
// means no lost resume.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "core/app.h"
#include "core/dbstatus.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "dbaccess/queuereader.h"
#include "platform/ado/Connection.h"
#include "platform/event/Clock.h"

namespace {

int32_t mediaRows() {
    ado::Recordset rs;
    rs.Open("SELECT COUNT(*) AS n FROM Media", library::dbConn());
    return rs.Fields("n").toLong();
}

int32_t setUp() {
    // The debug log goes to a folder of its own.
    const auto folder = std::filesystem::temp_directory_path() / "dx_queue_query_fuzz";
    std::filesystem::create_directories(folder);
    core::setAppPath(folder);
    ado::Connection& db = library::dbConn();
    db.Open("Driver={Microsoft Access Driver (*.mdb)};DBQ=:memory:");
    db.Execute(
        "CREATE TABLE Media (RecID INTEGER PRIMARY KEY, Path TEXT, TStamp DATETIME, Title TEXT, Artist TEXT, "
        "GenreID SMALLINT, Album TEXT, MediaType INTEGER, ParentDir TEXT, Track LONG)");
    db.Execute("CREATE TABLE Genres (GenreID INTEGER PRIMARY KEY, Description TEXT)");
    db.Execute("INSERT INTO Genres VALUES(1, 'Rock')");
    // Two tracks of the fuzz's own media folder, a video and a track gone.
    for (const char* name : {"a.mp3", "b.mp3", "c.avi"}) {
        std::ofstream(folder / name) << "ID3";
    }
    db.Execute(
        "INSERT INTO Media(Path, Title, Artist, GenreID, MediaType, ParentDir) VALUES"
        "('/a.mp3', 'A', 'It''s', 1, 1, '/'), ('/b.mp3', 'B', 'B', 1, 1, '/'), ('/c.avi', 'C', 'C', 1, 2, "
        "'/'),"
        "('/gone.mp3', 'Gone', 'D', 1, 1, '/')");
    core::settings().MediaDir = folder.string();
    core::settings().DBStatus = core::dbstatus::kReady;
    return mediaRows();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int32_t rows = setUp();
    if (size == 0) {
        return 0;
    }
    const int32_t trackNo = static_cast<int8_t>(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const library::AudioQueue q = library::readAudioQueueText(text, trackNo, event::realClock());
    int32_t last = 0;
    for (const library::QueueTrack& t : q.tracks) {
        if (t.number <= last || t.path.empty()) {
            std::abort();
        }
        last = t.number;
    }
    if ((trackNo <= 0 && q.resumeLost) || mediaRows() != rows ||
        library::dbRS().State() == ado::adStateOpen) {
        std::abort();
    }
    return 0;
}
