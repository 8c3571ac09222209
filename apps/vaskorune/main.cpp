#include "mediadb/server.h"

int main(int argc, char** argv) {
    return mediadb::RunVaskorune(argc, argv);
}
