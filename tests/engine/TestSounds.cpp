/*
 * Builds test signals, encodes them to Ogg Vorbis in memory and decodes them again through
 * SoundDecoder. The samples from tone and noise go into encodeOgg, whose bytes can be handed to
 * decodeGameSound directly or after withoutPage or withLastGranule has altered them. Those two
 * work on the finished file: pageStarts finds the pages by their capture pattern, and a page whose
 * header changes needs a new checksum. Nothing is kept between calls, so equal arguments describe
 * the same signal each time.
 */
#include "TestSounds.h"

#include "engine/SoundDecoder.h"
#include "engine/StreamKey.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <utility>

namespace testsounds {

namespace {

constexpr int Serial = 0x7465;
// Samples per channel handed to the encoder at a time; 2500 samples go in as 1024, 1024 and 452.
constexpr int Chunk = 1024;

void append(Bytes& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Drains each block the encoder has ready, passing its packets through the bitrate manager into
// the Ogg stream. Only pages that have filled up are written; packets of an unfinished page stay
// in the stream until a later call or the final flush in encodeOgg.
void flushPackets(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& ogg, Bytes& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&ogg, &packet);
            while (ogg_stream_pageout(&ogg, &page))
                append(out, page);
        }
    }
}

} // namespace

std::vector<float> tone(const double seconds, const double hz, const double peak, const long rate) {
    const size_t count = static_cast<size_t>(seconds * rate);
    const double edge = 0.005 * rate;
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        // Distance to the nearer end, so the same ramp serves as fade-in and fade-out. At 22050 Hz
        // the edge is 110.25 samples: sample 0 is silent and sample 55 has about half the peak.
        const double fromEdge = std::min<double>(i, count - 1 - i);
        const double envelope = std::min(1.0, fromEdge / edge);
        samples[i] = static_cast<float>(peak * envelope * std::sin(2 * std::numbers::pi * hz * i / rate));
    }
    return samples;
}

std::vector<float> noise(const double seconds, const double peak) {
    std::vector<float> samples(static_cast<size_t>(seconds * GameRate));
    uint32_t state = 1;
    for (float& sample : samples) {
        // The fixed start value and the wrap at 32 bits make the sequence repeat exactly on every
        // call.
        state = state * 1103515245u + 12345u;
        // Fifteen bits, 0 to 32767, divided by 16383.5 give 0 to 2, and so -1 to 1 before scaling
        // by the peak.
        sample = static_cast<float>(peak * (((state >> 16) & 0x7fff) / 16383.5 - 1.0));
    }
    return samples;
}

namespace {

std::vector<size_t> pageStarts(const Bytes& ogg) {
    std::vector<size_t> starts;
    // Adding 4 on the left keeps the unsigned comparison right for inputs shorter than the
    // pattern.
    for (size_t i = 0; i + 4 <= ogg.size(); ++i) {
        if (std::memcmp(&ogg[i], "OggS", 4) == 0)
            starts.push_back(i);
    }
    return starts;
}

// The page checksum: CRC-32 with the polynomial 0x04c11db7, unreflected, over the page with its own
// checksum field zeroed.
uint32_t pageChecksum(const uint8_t* page, const size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint32_t>(i >= 22 && i < 26 ? 0 : page[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? crc << 1 ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

} // namespace

Bytes withLastGranule(const Bytes& ogg, const int64_t granule) {
    const std::vector<size_t> starts = pageStarts(ogg);
    if (starts.empty())
        return ogg;
    Bytes out = ogg;
    uint8_t* const page = out.data() + starts.back();
    // The end position is stored in bytes 6 to 13, low byte first. The unsigned cast lets negative
    // values through too: -1 becomes eight 0xff bytes.
    for (int i = 0; i < 8; ++i)
        page[6 + i] = static_cast<uint8_t>(static_cast<uint64_t>(granule) >> (8 * i));
    // Computed after the position is in place, because the checksum covers it. The last page runs
    // to the end of the file.
    const uint32_t crc = pageChecksum(page, out.size() - starts.back());
    for (int i = 0; i < 4; ++i)
        page[22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    return out;
}

Bytes withoutPage(const Bytes& ogg, const size_t page) {
    const std::vector<size_t> starts = pageStarts(ogg);
    if (page >= starts.size())
        return ogg;
    // The last page has no successor, so it ends where the file does. The later pages keep their
    // sequence numbers, which is how a reader can notice the gap.
    const size_t end = page + 1 < starts.size() ? starts[page + 1] : ogg.size();
    Bytes out(ogg.begin(), ogg.begin() + static_cast<std::ptrdiff_t>(starts[page]));
    out.insert(out.end(), ogg.begin() + static_cast<std::ptrdiff_t>(end), ogg.end());
    return out;
}

Bytes encodeOgg(const std::vector<float>& samples, const int channels, const long rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.6f) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state ogg;
    ogg_stream_init(&ogg, Serial);

    Bytes out;
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers)
        ogg_stream_packetin(&ogg, &header);
    ogg_page page;
    // Flushing forces the headers out even though their page is not full, so that the audio begins
    // on a fresh page as Vorbis requires.
    while (ogg_stream_flush(&ogg, &page))
        append(out, page);
    for (size_t from = 0; from < samples.size(); from += Chunk) {
        const int count = static_cast<int>(std::min<size_t>(Chunk, samples.size() - from));
        float** const planes = vorbis_analysis_buffer(&dsp, count);
        for (int c = 0; c < channels; ++c)
            std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(from), count, planes[c]);
        vorbis_analysis_wrote(&dsp, count);
        flushPackets(dsp, block, ogg, out);
    }
    // A count of zero tells the encoder that the input has ended; it then releases its remaining
    // blocks and marks the last packet as the end of the stream.
    vorbis_analysis_wrote(&dsp, 0);
    flushPackets(dsp, block, ogg, out);
    while (ogg_stream_flush(&ogg, &page))
        append(out, page);

    // The block and the analysis state refer to the info structure, so they are cleared before it.
    ogg_stream_clear(&ogg);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Applies the repeating key by XOR so that the stream's own unscrambling restores the file. The
// buffer is declared before the decoder and so outlives it, which matters because fmemopen reads
// from it in place.
std::vector<int16_t> decodeGameSound(const Bytes& ogg) {
    Bytes scrambled = ogg;
    for (size_t i = 0; i < scrambled.size(); ++i)
        scrambled[i] ^= streamKey[i % streamKey.size()];
    // An empty vector may have a null data pointer; reserving a byte gives fmemopen a real
    // address.
    scrambled.reserve(1);
    Stream stream;
    openStream(stream, fmemopen(scrambled.data(), scrambled.size(), "rb"));
    SoundDecoder decoder;
    if (!decoder.open(std::move(stream)))
        return {};
    std::vector<int16_t> samples;
    int16_t block[2048];
    long got;
    // The decoder counts in bytes, two for each sample. Zero or a negative result ends the loop,
    // and what was decoded up to then is returned.
    while ((got = decoder.read(reinterpret_cast<uint8_t*>(block), sizeof block)) > 0)
        samples.insert(samples.end(), block, block + got / 2);
    return samples;
}

} // namespace testsounds
