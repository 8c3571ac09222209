/*
 * Turns the command line into a dxamp::run call and returns its result; a failed parse prints
 * error and usage and returns 2.
 */
#include <cstdio>
#include <string>

#include "dxamp/app.h"
#include "dxamp/commandline.h"

int main(int argc, char** argv) {
    std::string error;
    auto commandLine = dxamp::parseCommandLine(argc, argv, error);
    if (!commandLine) {
        std::fprintf(stderr, "dxamp: %s\nusage: dxamp [--program-folder DIR] [--ao NAME] [/ADD file]...\n",
                     error.c_str());
        return 2;
    }
    return dxamp::run(*commandLine);
}
