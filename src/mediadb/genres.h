#pragma once

#include <cstdint>
#include <string>

namespace ado {
class Connection;
class Recordset;
}  // namespace ado

namespace mediadb {

// The GenreID of a genre name, its Genres row added when missing. An empty
// name (tested before trimming) is "(Empty)"; the name is looked up in its
// stored form (FixQuotes). `marker`, when given, follows the steps ("8a"
// lookup, "8b" insert, "8c" found) for the updater's error report.
// Throws runtime::Error.
int16_t GenreIdOf(ado::Connection& conn, ado::Recordset& rs, const std::string& genre,
                  std::string* marker = nullptr);

}  // namespace mediadb
