#pragma once

#include <filesystem>

namespace ado {

// Deletes a database file together with the files the database keeps
// beside it (-wal, -shm, -journal), so a later file of the same name never
// meets a stale log. A missing file is no error. Throws runtime::Error.
void deleteDatabaseFile(const std::filesystem::path& file);

// Copies a database file (a template) to `target`, through a temporary file
// renamed into place, so `target` is either whole or absent. Any stale
// -wal/-shm/-journal of `target` goes first. Throws runtime::Error.
void copyDatabaseFile(const std::filesystem::path& from, const std::filesystem::path& target);

// Renames a database file to `target` together with its logs (-wal,
// -journal), which belong to it; its -shm index goes, as it would be made
// anew. Throws runtime::Error. The main file goes first: logs that then
// stay behind are removed by copyDatabaseFile before a new file takes
// the name.
void moveDatabaseFile(const std::filesystem::path& from, const std::filesystem::path& target);

}  // namespace ado
