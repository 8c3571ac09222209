// Build step: writes the empty media database template tags_empty.mdb.
#include <cstdio>
#include <exception>

#include "mediadb/schema.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dx_make_media_template FILE\n");
        return 2;
    }
    try {
        mediadb::CreateMediaDatabase(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dx_make_media_template: %s\n", e.what());
        return 1;
    }
    return 0;
}
