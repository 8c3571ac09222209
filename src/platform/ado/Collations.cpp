// Built twice: into the database layer, calling SQLite directly, and into
// the tagsmdb extension (DX_SQLITE_EXTENSION), calling it through the
// routines of the program that loads the extension.
#include "platform/ado/Collations.h"

#ifdef DX_SQLITE_EXTENSION
#include <sqlite3ext.h>
// Only declares the pointer to the host's SQLite routines; another source of the extension has to
// define it and set it at load.
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

#include <string_view>

#include "platform/ado/TextRules.h"

namespace ado {

namespace {

// SQLite passes a length and no terminating NUL. Empty text may come with a null pointer, so the
// pointer is not used then.
std::string_view textOf(int len, const void* data) {
    return len <= 0 ? std::string_view()
                    : std::string_view(static_cast<const char*>(data), static_cast<size_t>(len));
}

int textCollation(void*, int la, const void* a, int lb, const void* b) {
    return compareText(textOf(la, a), textOf(lb, b));
}

int dateCollation(void*, int la, const void* a, int lb, const void* b) {
    return compareDateText(textOf(la, a), textOf(lb, b));
}

// like(pattern, text [, escape]): the driver's LIKE with letter case folded
// beyond ASCII.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // As usual in SQL, a NULL pattern, text or escape makes the result NULL rather than false.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    auto text = [](sqlite3_value* v) {
        // The order counts: sqlite3_value_text may convert the value to UTF-8, and only after that
        // does sqlite3_value_bytes give the length of this text.
        const unsigned char* s = sqlite3_value_text(v);
        return std::string_view(reinterpret_cast<const char*>(s),
                                static_cast<size_t>(sqlite3_value_bytes(v)));
    };
    char32_t escape = 0;
    if (argc == 3) {
        std::string_view e = text(argv[2]);
        // Size is in bytes, so an escape character beyond ASCII, which takes two or more in UTF-8,
        // is refused as well.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = static_cast<unsigned char>(e[0]);
    }
    // SQLite turns "x LIKE p" into like(p, x), so the pattern is argument 0. An escape of 0 stands
    // for no ESCAPE clause.
    sqlite3_result_int(ctx, likeMatch(text(argv[0]), text(argv[1]), escape) ? 1 : 0);
}

}  // namespace

// Stops at the first registration that fails and returns its code; those made before it stay in
// place.
int registerTextRules(sqlite3* db) noexcept {
    int rc = sqlite3_create_collation(db, "TEXTNOCASE", SQLITE_UTF8, nullptr, textCollation);
    if (rc == SQLITE_OK) {
        rc = sqlite3_create_collation(db, "DATETEXT", SQLITE_UTF8, nullptr, dateCollation);
    }
    // SQLite tells functions apart by argument count: two serve plain LIKE, three serve LIKE with
    // ESCAPE. Both must be replaced, or one form would keep the built-in rules.
    for (int args = 2; args <= 3 && rc == SQLITE_OK; ++args) {
        rc = sqlite3_create_function(db, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                     likeFunction, nullptr, nullptr);
    }
    return rc;
}

}  // namespace ado
