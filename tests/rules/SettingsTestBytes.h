// Settings files written byte by byte at the offsets of the file's layout, independently of the game's
// own reader and writer, so tests can tell whether the two agree with the layout.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace settings_bytes {

constexpr size_t Header = 19;
constexpr size_t Record = 396;
constexpr size_t OldRecord = 268;

inline void put8(std::vector<uint8_t>& bytes, const size_t at, const uint8_t value) {
    bytes.at(at) = value;
}

inline void put32(std::vector<uint8_t>& bytes, const size_t at, const int32_t value) {
    const auto word = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<uint8_t>(word >> (8 * i));
}

inline void putName(std::vector<uint8_t>& bytes, const size_t record, const char* name) {
    const size_t length = std::strlen(name);
    put32(bytes, record + 12, static_cast<int32_t>(length));
    for (size_t i = 0; i < 20; ++i)
        bytes.at(record + 16 + i) = i < length ? static_cast<uint8_t>(name[i]) : 0;
}

// A header of full screen 0, music 100, sound 64, highlights 1, imp muted, the given current and count.
inline std::vector<uint8_t> header(const int32_t current, const int32_t count) {
    std::vector<uint8_t> bytes(Header);
    put8(bytes, 0, 0);
    put32(bytes, 1, 100);
    put32(bytes, 5, 64);
    put8(bytes, 9, 1);
    put8(bytes, 10, 1);
    put32(bytes, 11, current);
    put32(bytes, 15, count);
    return bytes;
}

// A plain profile in range: stage 2, level 3, difficulty 1, no cut-scene seen, the usual duel set-up.
inline void appendPlainRecord(std::vector<uint8_t>& bytes, const char* name, const int32_t score,
                              const size_t recordBytes = Record) {
    const size_t at = bytes.size();
    bytes.resize(at + recordBytes);
    put32(bytes, at + 0, score);
    put8(bytes, at + 8, 2);
    put8(bytes, at + 9, 3);
    put8(bytes, at + 10, 1);
    putName(bytes, at, name);
    put32(bytes, at + 72, -1);
    if (recordBytes < Record)
        return;
    for (size_t row = 0; row < 6; ++row) {
        put32(bytes, at + 268 + 4 * row, row < 5 ? 30 : 0);
        put32(bytes, at + 292 + 4 * row, row < 5 ? 30 : 0);
        put32(bytes, at + 316 + 4 * row, static_cast<int32_t>(row));
    }
    put32(bytes, at + 340, 2);
    put32(bytes, at + 352, 1);
    put32(bytes, at + 364, 50);
    put32(bytes, at + 368, 50);
}

} // namespace settings_bytes
