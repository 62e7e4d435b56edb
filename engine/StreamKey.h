// The scramble of the game's data files: byte i of a file is stored XORed with streamKey[i % 15].
// The game's streams and the content generator share this one table.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::array<uint8_t, 15> streamKey = {0x5A, 0xC3, 0x17, 0x9E, 0x66, 0x2B, 0xF1, 0x48,
                                                      0xD4, 0x0F, 0xB7, 0x73, 0x8C, 0x25, 0xE9};
