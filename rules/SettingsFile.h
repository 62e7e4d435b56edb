// The settings file's bytes: a 19-byte header (little-endian, packed) and the profile records, 396 bytes
// each, or 268 in the older "data4.cnf". Turned into settings and back without touching the disk.
#pragma once

#include "rules/Settings.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr size_t SettingsHeaderBytes = 19;
// Far more players than one machine has; it bounds what a damaged count can make the game read.
constexpr int32_t MaxProfiles = 10000;
constexpr size_t MaxSettingsFileBytes = SettingsHeaderBytes + size_t{MaxProfiles} * ProfileBytes;

enum class RecordFormat {
    Current, // "data5.cnf", 396-byte records
    Old,     // "data4.cnf", 268-byte records without the duel set-up and statistics
};

struct ParsedSettings {
    Settings settings;
    // Something in the bytes was out of range, missing or left over, so the bytes written back will
    // differ from those read.
    bool mended = false;
    // The first thing mended, in words for the player: "record 3 was cut short".
    std::string why;
};

// Never fails: a header field that is missing keeps its default, a value out of range is brought into
// it, and every whole record with a name is kept, at most MaxProfiles. Records of the older format get the
// duel set-up a new profile gets (PairPaws as given).
ParsedSettings parseSettings(std::span<const uint8_t> bytes, RecordFormat format, bool pairPawsOn);
std::vector<uint8_t> serialiseSettings(const Settings& settings);

void encodeProfile(const Profile& profile, uint8_t* out);
Profile decodeProfile(const uint8_t* bytes);
