#include <cstdio>
#include <string>

#include "shell/startup/startup.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = shell::parseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr,
                     "drivolantix: %s\n"
                     "usage: drivolantix [--program-folder DIR] [--system-folder DIR] [--headless]\n",
                     error.c_str());
        return 2;
    }
    return shell::RunFrontEnd(*options);
}
