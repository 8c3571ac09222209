#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ado {
class Connection;
}

namespace mediadb {

// The insert of one Media row up to its values, and the same with its nine
// values as parameters.
inline constexpr std::string_view kInsertMediaHead =
    "INSERT INTO Media(Path, TStamp, Title, Artist, GenreID, Album, MediaType, ParentDir, Track) ";
inline const std::string kInsertMediaSql = std::string(kInsertMediaHead) + "VALUES(?,?,?,?,?,?,?,?,?)";

// "Driver={Microsoft Access Driver (*.mdb)};DBQ=" followed by the path.
std::string ConnectionString(const std::string& dbFile);

// Makes an empty media database (tables Media and Genres, no rows) at
// `file`, through a temporary file renamed into place. Throws runtime::Error.
void CreateMediaDatabase(const std::filesystem::path& file);

// Reads the tables Media and Genres: each must be there with the columns
// the system uses, and its first page readable. Throws
// ado::DamagedDatabase when the file is no media database (a missing
// table or column, a damaged page), runtime::Error when it cannot be read
// now (a lock, a read error).
void CheckMediaSchema(ado::Connection& connection);

// Adds the indexes a database made by an older build lacks (none of them
// changes a column). Needs the write lock. Throws runtime::Error.
void AddMissingIndexes(ado::Connection& connection);

// Gathers the planner's statistics (ANALYZE): with them the artist list
// skips through its index from one name to the next instead of reading
// every row. They are rows of the database, so no column changes. Needs
// the write lock. Throws runtime::Error.
void RefreshStatistics(ado::Connection& connection);

}  // namespace mediadb
