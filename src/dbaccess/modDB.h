#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mediadb/mdlDB.h"
#include "tagreader/TagInfo.h"

namespace ado {
class Connection;
class Recordset;
}  // namespace ado

namespace library {

// The front end's one connection to tags.mdb and the one recordset every
// query reuses (close it when open, open it, read, close it).
ado::Connection& dbConn();
ado::Recordset& dbRS();

// Prepares the database: makes tags_empty.mdb when the program folder lacks
// it, copies it to tags.mdb when that is missing, opens dbConn and sets
// DBStatus (1 fresh copy, 2 open, 4 manual mode, -1 no database). A
// tags.mdb that is no media database (damaged, cut short, empty) is moved
// to tags.mdb.damaged-<yyyymmdd-hhnnss>, the template takes its place and
// a pass is asked for (UpdateDBRequested), with a line in the debug log.
void InitDB(bool KeepStatus);

// Adds the row of one file, or refreshes it when its stamp changed.
// Errors go to the caller.
void UpdateMediaRecord(const std::string& path);

// The tag of a file: from the database when it is Ready and has the row,
// else from the file itself.
tagreader::TagInfo GetDBTag(const std::string& path);

// 1 audio, 2 video, 3 ".M3U", 4 ".LST", else 0, by the settings' lists.
int16_t GetMediaType(const std::string& path);

// A stored tag text back for display: trimmed, every double quote an
// apostrophe again. Paths (Path, ParentDir) are stored as the file system
// names them and need no turning back.
std::string UnFixQuotes(std::string_view text);

using mediadb::FixQuotes;
using mediadb::TrimNulls;

// The tag readers as the front end runs them: reader errors are kept in
// LastError and written to the debug log; ReadTag keeps the cover picture.
tagreader::TagInfo ReadTag(const std::string& FileName);
tagreader::TagInfo TagFromFileName(const std::string& FileName);

// The front end's part of the rebuild handshake (the UnhookDB handler):
// closes its connection, deletes tags.mdb, copies the template in its place
// and reopens it. Returns true when the file was replaced; on false the
// failure is logged, the old file (if any) is open again and DBStatus is as
// it was, and RehookDB must not be sent.
bool ReplaceDatabaseForRebuild();

}  // namespace library
