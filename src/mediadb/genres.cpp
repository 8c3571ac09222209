/*
 * Turns a genre name into its GenreID: one lookup when the row exists, else an insert and a second
 * lookup with the same stored text.
 */
#include "mediadb/genres.h"

#include "mediadb/mdlDB.h"
#include "platform/ado/Connection.h"

namespace mediadb {

namespace {

constexpr const char* kLookup = "SELECT GenreID FROM Genres WHERE Description=?";
constexpr const char* kInsert = "INSERT INTO Genres(Description) VALUES(?)";

void setMarker(std::string* marker, const char* value) {
    if (marker != nullptr) {
        *marker = value;
    }
}

}  // namespace

int16_t GenreIdOf(ado::Connection& conn, ado::Recordset& rs, const std::string& genre, std::string* marker) {
    const std::string stored = FixQuotes(genre.empty() ? std::string("(Empty)") : genre);
    setMarker(marker, "8a");
    // The caller's recordset may still be open from an earlier query; on success it goes back
    // closed.
    if (rs.State() == ado::adStateOpen) {
        rs.Close();
    }
    rs.Open(kLookup, conn, ado::adOpenDynamic, {stored});
    int16_t id;
    if (rs.bof()) {
        // Set before the insert, so an error thrown there is reported under this step.
        setMarker(marker, "8b");
        rs.Close();
        conn.Execute(kInsert, {stored});
        rs.Open(kLookup, conn, ado::adOpenDynamic, {stored});
        id = rs.Fields("GenreID").toInteger();
    } else {
        setMarker(marker, "8c");
        id = rs.Fields("GenreID").toInteger();
    }
    rs.Close();
    return id;
}

}  // namespace mediadb
