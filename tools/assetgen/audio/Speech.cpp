#include "tools/assetgen/audio/Speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace {

constexpr int mostTakes = 6;

// The WAV the program writes to its standard output; empty when it fails.
std::vector<uint8_t> speak(const std::vector<std::string>& arguments, std::string_view words) {
    int channel[2];
    // Close-on-exec, so a clip spoken on another thread at the same moment cannot hold this pipe open.
    if (pipe2(channel, O_CLOEXEC) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    const std::string text(words);
    std::vector<char*> argv;
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(const_cast<char*>(text.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    std::vector<uint8_t> wav;
    if (spawned == 0) {
        uint8_t buffer[16384];
        ssize_t got = 0;
        while ((got = read(channel[0], buffer, sizeof buffer)) > 0) {
            wav.insert(wav.end(), buffer, buffer + got);
        }
    }
    close(channel[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return {};
    }
    return wav;
}

uint32_t littleEndian(const std::vector<uint8_t>& b, size_t at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) {
        v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
    }
    return v;
}

// The samples of a 16-bit mono PCM WAV at the game's rate; empty for anything else. The program writes
// a streaming header whose data size may be larger than the file, so the size is bounded by the bytes.
Samples samplesOfWav(const std::vector<uint8_t>& wav) {
    if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0 ||
        std::memcmp(wav.data() + 8, "WAVE", 4) != 0) {
        return {};
    }
    bool format = false;
    size_t at = 12;
    while (at + 8 <= wav.size()) {
        const size_t size = littleEndian(wav, at + 4, 4);
        const size_t body = at + 8;
        const size_t available = std::min(size, wav.size() - body);
        if (std::memcmp(wav.data() + at, "fmt ", 4) == 0 && available >= 16) {
            format = littleEndian(wav, body, 2) == 1 && littleEndian(wav, body + 2, 2) == 1 &&
                     littleEndian(wav, body + 4, 4) == sampleRate && littleEndian(wav, body + 14, 2) == 16;
        } else if (std::memcmp(wav.data() + at, "data", 4) == 0 && format) {
            Samples s(available / 2);
            for (size_t i = 0; i < s.size(); ++i) {
                const auto v = static_cast<int16_t>(littleEndian(wav, body + 2 * i, 2));
                s[i] = static_cast<float>(v / 32768.0);
            }
            return s;
        }
        if (available < size) {
            break;
        }
        at = body + size + (size & 1);
    }
    return {};
}

} // namespace

Samples speakReproducibly(const std::vector<std::string>& arguments, std::string_view words) {
    std::vector<std::vector<uint8_t>> takes;
    for (int take = 0; take < mostTakes; ++take) {
        std::vector<uint8_t> wav = speak(arguments, words);
        if (wav.empty()) {
            return {};
        }
        if (std::find(takes.begin(), takes.end(), wav) != takes.end()) {
            return samplesOfWav(wav);
        }
        takes.push_back(std::move(wav));
    }
    return {};
}
