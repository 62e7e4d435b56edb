// soakcheck SETTINGS [BEFORE]: prints "settings: N profiles" when the file passes, else why not.
#include "tests/soak/SettingsCheck.h"

#include <cstdio>

int main(const int argc, char** const argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: soakcheck SETTINGS [BEFORE]\n");
        return 2;
    }
    const SettingsCheck check = checkSettingsAfterEnd(argv[1], argc == 3 ? argv[2] : nullptr);
    if (!check.passed) {
        std::printf("%s\n", check.why.c_str());
        return 1;
    }
    std::printf("settings: %d profiles\n", check.profilesChecked);
    return 0;
}
