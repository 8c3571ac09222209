#pragma once

struct sqlite3;

namespace ado {

// Registers on a connection what tags.mdb's schema and our queries expect
// of it: the collations TEXTNOCASE (compareText) and DATETEXT
// (compareDateText), and LIKE with letter case folded beyond ASCII
// (likeMatch). Returns an SQLite result code.
int registerTextRules(sqlite3* db) noexcept;

}  // namespace ado
