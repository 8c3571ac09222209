// tagsmdb: the collations and LIKE of tags.mdb as a loadable SQLite
// extension, so the sqlite3 shell can query the media database:
//   sqlite3 -cmd '.load ./tagsmdb' tags.mdb
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "platform/ado/Collations.h"

extern "C" __attribute__((visibility("default"))) int sqlite3_tagsmdb_init(sqlite3* db, char** error,
                                                                           const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    const int rc = ado::registerTextRules(db);
    if (rc != SQLITE_OK && error != nullptr) {
        *error = sqlite3_mprintf("tagsmdb: %s", sqlite3_errstr(rc));
    }
    return rc;
}
