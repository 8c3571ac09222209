#pragma once

#include <filesystem>
#include <string>

namespace mediadb {

// "Driver={Microsoft Access Driver (*.mdb)};DBQ=" followed by the path.
std::string ConnectionString(const std::string& dbFile);

// Makes an empty media database (tables Media and Genres, no rows) at
// `file`, through a temporary file renamed into place. Throws runtime::Error.
void CreateMediaDatabase(const std::filesystem::path& file);

}  // namespace mediadb
