// The clock, sleep, the developer's output line and the command line.
#include "platform/Platform.h"

#include <pthread.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace platform {

namespace {

const auto startUp = std::chrono::steady_clock::now();

} // namespace

uint32_t ticksMs() {
    const auto elapsed = std::chrono::steady_clock::now() - startUp;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void sleepRealMs(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void nameThisThread(const char* name) {
    char kept[16] = {};
    std::strncpy(kept, name ? name : "", sizeof kept - 1);
    pthread_setname_np(pthread_self(), kept);
}

void debugOutput(const char* line) {
    // Lines written for the desktop's debugger often end in their own newline already.
    const char* text = line ? line : "";
    const size_t length = std::strlen(text);
    const bool ended = length > 0 && text[length - 1] == '\n';
    std::fprintf(stderr, ended ? "%s" : "%s\n", text);
}

std::string commandTail(int argc, const char* const* argv) {
    std::string tail;
    for (int i = 1; i < argc && argv[i]; ++i) {
        if (i > 1)
            tail += ' ';
        tail += argv[i];
    }
    return tail;
}

} // namespace platform
