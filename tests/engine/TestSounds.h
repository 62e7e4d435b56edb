// Small Ogg Vorbis files made in memory with libvorbisenc, in the game's layout or in the layouts the
// game must refuse, and the decoded samples a test compares what was heard with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsounds {

using Bytes = std::vector<uint8_t>;

constexpr long GameRate = 22050;

// A sine of the given length, frequency and peak (0..1), with 5 ms edges so it starts and ends softly.
std::vector<float> tone(double seconds, double hz, double peak, long rate = GameRate);
// Hiss: it packs into many small pages, so a lost page leaves a gap in the middle of the sound.
std::vector<float> noise(double seconds, double peak);
// The file without its page at the given index (0 and 1 hold the headers).
Bytes withoutPage(const Bytes& ogg, size_t page);
// The file with its last page claiming the given end position in samples, its checksum made good, as a
// damaged or hostile file could.
Bytes withLastGranule(const Bytes& ogg, int64_t granule);
// Every channel carries the same samples. Empty when the encoder refuses the layout.
Bytes encodeOgg(const std::vector<float>& samples, int channels = 1, long rate = GameRate);

// The file's samples as 16-bit mono, decoded through the game's own decoder from memory; empty when
// the decoder refuses the file.
std::vector<int16_t> decodeGameSound(const Bytes& ogg);

} // namespace testsounds
