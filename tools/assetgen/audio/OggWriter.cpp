/*
 * Turns mono samples into a complete Ogg Vorbis file in memory. Samples go to the encoder in
 * chunks; after each one, drain moves finished blocks through analysis and bitrate management into
 * packets, and full pages into the output. The headers must come first and the end-of-stream mark
 * last.
 */
#include "tools/assetgen/audio/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace {

constexpr int streamSerial = 0x67617264;
constexpr size_t chunkSamples = 1024;

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The encoder's state with its cleanup in one place, so every early return frees it.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set only after all five parts are initialised. When the encoder refuses the settings, the
    // destructor clears just the comment and info.
    bool ready = false;

    explicit Encoder(float quality) {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        if (vorbis_encode_init_vbr(&info, 1, sampleRate, quality) != 0) {
            return;
        }
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, streamSerial);
        ready = true;
    }
    ~Encoder() {
        if (ready) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The libvorbis structs point at each other, so a copy would hold stale pointers and free them
    // twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void writeHeaders(std::vector<uint8_t>& out) {
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        ogg_page page;
        // Flushing, not pageout, ends the page here: Vorbis requires the audio to begin on a fresh
        // page.
        while (ogg_stream_flush(&stream, &page) != 0) {
            appendPage(out, page);
        }
    }

    void drain(std::vector<uint8_t>& out) {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                }
            }
        }
    }
};

} // namespace

std::vector<uint8_t> encodeOgg(const Samples& samples, float quality) {
    Encoder encoder(quality);
    if (!encoder.ready) {
        return {};
    }
    std::vector<uint8_t> out;
    encoder.writeHeaders(out);
    for (size_t from = 0; from < samples.size(); from += chunkSamples) {
        // The last chunk may be short: 2500 samples go in as 1024, 1024 and 452.
        const size_t count = std::min(chunkSamples, samples.size() - from);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) {
            buffer[0][i] = std::clamp(samples[from + i], -1.0f, 1.0f);
        }
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
        encoder.drain(out);
    }
    // Zero samples mark the end of the stream, which lets the encoder release the blocks it was
    // holding back for lookahead.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    encoder.drain(out);
    ogg_page page;
    // Writes out whatever is still waiting in a partly filled page.
    while (ogg_stream_flush(&encoder.stream, &page) != 0) {
        appendPage(out, page);
    }
    return out;
}
