#include <cstdio>
#include <string_view>

#include "base/version.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--version" || arg == "-V") {
            std::puts(korvane::version_line().c_str());
            return 0;
        }
    }
    std::puts("Korvane: the window is not built yet.");
    return 0;
}
