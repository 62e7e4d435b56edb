/*
 * Plays Ogg songs through the streaming music player and compares the mixed output, sample by
 * sample, with what the game's own decoder makes of the same file. A player thread refills a ring
 * buffer one half at a time while the test takes the place of the audio output, mixing blocks and
 * waiting for the refills. A song has to be written, then started, then listened to, because the
 * listening helpers count from its first sample. The last fixture swaps the test's mixing for
 * SDL's disk driver and checks the recording.
 */
#include "SoundFixture.h"

#include "engine/Music.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

using testsounds::Bytes;
using testsounds::decodeGameSound;
using testsounds::encodeOgg;
using testsounds::tone;

namespace {

using Clock = std::chrono::steady_clock;

// The buffer sizes are in bytes and a sample takes two.
constexpr size_t HalfSamples = GgSoundMusicThread::HalfBytes / 2;
constexpr size_t RingSamples = GgSoundMusicThread::RingBytes / 2;
constexpr size_t OutputBlock = 512;

// Polls until the condition holds or the limit has passed. The condition is tested before the
// clock, so it is tried at least once, and the steady clock keeps changes of the system time out
// of the limit.
bool waitFor(const std::function<bool()>& done, const std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

class Songs : public SoundGame {
  protected:
    // Writes the song and answers what the game's decoder makes of it.
    std::vector<int16_t> makeSong(const char* name, const double seconds, const double hz = 330) {
        // Vorbis is lossy, so the tone itself cannot serve as the expected result; the decoded
        // file can be compared exactly.
        const Bytes file = encodeOgg(tone(seconds, hz, 0.5));
        writeGameFile(std::string("data/music/") + name + ".ogg", file);
        return decodeGameSound(file);
    }

    // Starts the song and waits for its thread to set it going, so the first sample mixed is its first.
    bool startSong(const char* name, const bool loop) {
        const std::string path = std::string("data\\music\\") + name + ".ogg";
        SoundManager& manager = SoundManager::instance();
        if (!manager.startMusic(path.c_str(), loop))
            return false;
        // The count starts again with each song, since the new player counts its written halves
        // from its own start.
        mixed_ = 0;
        return waitFor([&] { return manager.isMusicPlaying(); }, std::chrono::seconds(5));
    }

    // Mixes as the output would, block by block; each time the cursor leaves a half, waits until the
    // player has written it again (or has ended), as it would have long before that half came round.
    std::vector<int16_t> listenToSong(const size_t samples) {
        std::vector<int16_t> heard;
        while (heard.size() < samples) {
            // The last block is shortened, so exactly the requested number of samples is mixed and
            // the next call goes on at the following one.
            const std::vector<int16_t> block = listen(std::min(OutputBlock, samples - heard.size()));
            heard.insert(heard.end(), block.begin(), block.end());
            mixed_ += block.size();
            waitForPlayer();
        }
        return heard;
    }

    // Needs a successfully started song, as there is no music thread after a failed start. The
    // division drops the half still being played: at two and a half halves mixed, two must have
    // been written again. A song that has ended writes no more halves, so its stopping also ends
    // the wait.
    void waitForPlayer() const {
        SoundManager& manager = SoundManager::instance();
        const GgSoundMusicThread* const song = manager.musicThread();
        const uint32_t crossed = static_cast<uint32_t>(mixed_ / HalfSamples);
        EXPECT_TRUE(waitFor([&] { return song->halvesWritten() >= crossed || !manager.isMusicPlaying(); },
                            std::chrono::seconds(5)));
    }

    static bool stopsSoon() {
        return waitFor([] { return !SoundManager::instance().isMusicPlaying(); }, std::chrono::seconds(2));
    }

    size_t mixed_ = 0;
};

// The range must lie inside the samples; nothing here checks it.
std::vector<int16_t> part(const std::vector<int16_t>& samples, const size_t from, const size_t count) {
    return {samples.begin() + from, samples.begin() + from + count};
}

TEST_F(Songs, LoopingSongShorterThanTheRingRepeatsWithoutAGap) {
    const std::vector<int16_t> song = makeSong("short", 0.5);
    // Being shorter than a half, the song has to start over within a single refill, at a different
    // place each time.
    ASSERT_LT(song.size(), HalfSamples);
    ASSERT_TRUE(startSong("short", true));
    const std::vector<int16_t> heard = listenToSong(3 * RingSamples);
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], song[i % song.size()]) << "sample " << i << ", pass " << i / song.size();
}

TEST_F(Songs, LoopingSongLongerThanTheRingRepeatsWithoutAGap) {
    const std::vector<int16_t> song = makeSong("long", 2.5);
    ASSERT_GT(song.size(), RingSamples);
    ASSERT_TRUE(startSong("long", true));
    // Goes through the join twice and 1000 samples into the third pass, with the end of the song
    // falling inside a refill.
    const std::vector<int16_t> heard = listenToSong(2 * song.size() + 1000);
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], song[i % song.size()]) << "sample " << i;
}

TEST_F(Songs, SinglePlaySongIsHeardToItsLastSampleThenStops) {
    // One ends while the ring is first filled, one in a later half.
    for (const double seconds : {1.2, 3.0}) {
        const std::vector<int16_t> song = makeSong("once", seconds);
        ASSERT_TRUE(startSong("once", false)) << seconds;
        // Listens for one full ring beyond the end, long enough for anything left in either half
        // to come round again.
        const std::vector<int16_t> heard = listenToSong(song.size() + RingSamples);
        EXPECT_EQ(part(heard, 0, song.size()), song) << seconds << " s";
        EXPECT_TRUE(silent(part(heard, song.size(), RingSamples))) << seconds << " s";
        EXPECT_TRUE(stopsSoon()) << seconds << " s";
        EXPECT_TRUE(SoundManager::instance().musicThread()->songEnded());
    }
}

TEST_F(Songs, LatePollPastTheEndPlaysNoStaleMusic) {
    const std::vector<int16_t> song = makeSong("once", 1.2);
    ASSERT_TRUE(startSong("once", false));
    // Stops 100 samples short of the end. The next block is then mixed with listen alone, which
    // does not wait for the player, so it must hold those 100 samples followed by 6900 silent ones
    // that were in the ring already.
    const std::vector<int16_t> before = listenToSong(song.size() - 100);
    // The player is held up for a third of a second while the output runs on past the end.
    const std::vector<int16_t> late = listen(7000);
    const std::vector<int16_t> after = listenToSong(RingSamples);
    EXPECT_EQ(part(before, 0, 1000), part(song, 0, 1000));
    EXPECT_EQ(part(late, 0, 100), part(song, song.size() - 100, 100));
    EXPECT_TRUE(silent(part(late, 100, late.size() - 100)));
    EXPECT_TRUE(silent(after)) << "what stays in the ring must not come round again";
    EXPECT_TRUE(stopsSoon());
}

TEST_F(Songs, StopEndsASinglePlaySongStillPlayingOut) {
    const std::vector<int16_t> song = makeSong("once", 1.2);
    ASSERT_TRUE(startSong("once", false));
    listenToSong(song.size() / 2);
    // The flag tells that the file has been written to the ring in full, not that it has been
    // heard: here half the song is still to come, and stopping must cut it off.
    ASSERT_TRUE(SoundManager::instance().musicThread()->songEnded()) << "all of it is in the ring";
    SoundManager::instance().stopMusic();
    EXPECT_TRUE(stopsSoon());
    EXPECT_TRUE(silent(listen(1000)));
}

TEST_F(Songs, NewSongStopsTheOldOneAndStartsFromItsBeginning) {
    makeSong("first", 2.0, 330);
    // A different pitch, so that leftovers of the first song would show up in the comparison.
    const std::vector<int16_t> second = makeSong("second", 2.0, 550);
    ASSERT_TRUE(startSong("first", true));
    listenToSong(30000);
    const auto before = Clock::now();
    ASSERT_TRUE(startSong("second", true));
    // The time covers stopping the old song, opening the new one and waiting for it to play.
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(2));
    EXPECT_EQ(listenToSong(5000), part(second, 0, 5000));

    SoundManager::instance().stopMusic();
    EXPECT_TRUE(stopsSoon());
}

TEST_F(Songs, MusicVolumeAndMuteReachThePlayingSong) {
    const std::vector<int16_t> song = makeSong("loop", 2.0);
    SoundManager& manager = SoundManager::instance();
    manager.toggleMute();
    ASSERT_TRUE(startSong("loop", true));
    const platform::SoundBuffer* const ring = manager.musicThread()->buffer();
    EXPECT_EQ(platform::soundBufferVolume(ring), platform::SoundVolumeSilent);
    // A muted song still moves on, so these 4000 samples count as played and the next comparison
    // starts at 4000, the one after it at 6000.
    EXPECT_TRUE(silent(listenToSong(4000))) << "a muted game starts its songs silent";

    manager.toggleMute();
    EXPECT_EQ(part(listenToSong(2000), 0, 2000), part(song, 4000, 2000));
    manager.setMusicVolume(-2000);
    const std::vector<int16_t> lowered = listenToSong(2000);
    // Volumes are in hundredths of a decibel: -2000 is -20 dB, a factor of 0.1, or 6554 in 16-bit
    // fixed point. A sample of 10000 gives 65540000 >> 16 = 1000. The shift rounds down, so -10000
    // gives -1001.
    const int32_t gain = static_cast<int32_t>(std::lround(65536 * 0.1));
    for (size_t i = 0; i < lowered.size(); ++i)
        ASSERT_EQ(lowered[i], (song[6000 + i] * gain) >> 16) << "sample " << i;
}

TEST_F(Songs, BadSongsStartNothing) {
    const std::vector<float> samples = tone(1.0, 330, 0.8);
    const Bytes good = encodeOgg(samples);
    struct BadCase {
        const char* what;
        Bytes bytes;
    };
    // Each case fails for one reason: no Ogg data at all, the wrong channel count, the wrong
    // sample rate, or headers that break off.
    const BadCase cases[] = {
        {"not an Ogg file", Bytes(5000, 0xa5)},
        {"stereo", encodeOgg(samples, 2)},
        {"44100 Hz", encodeOgg(tone(1.0, 330, 0.8, 44100), 1, 44100)},
        {"cut inside its headers", Bytes(good.begin(), good.begin() + 300)},
    };
    SoundManager& manager = SoundManager::instance();
    for (const BadCase& c : cases) {
        writeGameFile("data/music/bad.ogg", c.bytes);
        EXPECT_FALSE(manager.startMusic("data\\music\\bad.ogg", true)) << c.what;
        EXPECT_EQ(manager.musicThread(), nullptr) << c.what;
        // A ring's worth of output shows that no leftover buffer keeps playing after the refusal.
        EXPECT_TRUE(silent(listen(RingSamples))) << c.what;
    }
    EXPECT_FALSE(manager.startMusic("data\\music\\missing.ogg", true));
}

TEST_F(Songs, CutSongPlaysItsOwnBeginningThenSilence) {
    const Bytes whole = encodeOgg(tone(5.0, 330, 0.5));
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * 9 / 10));
    const std::vector<int16_t> kept = decodeGameSound(cut);
    // The cut song must outlast the ring, so that its end is met during a refill and not in the
    // first fill.
    ASSERT_GT(kept.size(), RingSamples);
    EXPECT_EQ(kept, part(decodeGameSound(whole), 0, kept.size()));
    writeGameFile("data/music/cut.ogg", cut);
    ASSERT_TRUE(startSong("cut", false));
    const std::vector<int16_t> heard = listenToSong(kept.size() + RingSamples);
    EXPECT_EQ(part(heard, 0, kept.size()), kept);
    EXPECT_TRUE(silent(part(heard, kept.size(), RingSamples)));
    EXPECT_TRUE(stopsSoon());
}

TEST_F(Songs, SongWithALostPageGoesOnAfterTheGap) {
    // Noise suits this test because, unlike a pause in a tune, a silent stretch in it can just
    // come from the player.
    const Bytes whole = encodeOgg(testsounds::noise(3.0, 0.1));
    const Bytes holed = testsounds::withoutPage(whole, 4);
    const std::vector<int16_t> kept = decodeGameSound(holed);
    ASSERT_GT(kept.size(), RingSamples);
    writeGameFile("data/music/holed.ogg", holed);
    ASSERT_TRUE(startSong("holed", false));
    const std::vector<int16_t> heard = listenToSong(kept.size() + RingSamples);
    EXPECT_EQ(part(heard, 0, kept.size()), kept);
    // Ten milliseconds of silence anywhere in the hiss would be the rest of a half left unfilled.
    for (size_t from = 0; from + 220 < kept.size(); from += 220)
        ASSERT_FALSE(silent(part(heard, from, 220))) << "at sample " << from;
}

TEST_F(Songs, ProgramEndsWithStatusZeroWhileASongPlays) {
    // In this style the child process runs the test again from its start instead of carrying on
    // from a bare fork, which matters when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    makeSong("loop", 2.0);
    EXPECT_EXIT(
        {
            SoundManager::instance().startMusic("data\\music\\loop.ogg", true);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// SDL's disk driver writes exactly what the output played, in real time.
class DiskOutput : public Songs {
  protected:
    void SetUp() override {
        const char* const home = std::getenv("HOME");
        ASSERT_NE(home, nullptr);
        recording_ = std::string(home) + "/heard.raw";
        // The variables and the output choice have to be in place before the base class sets up
        // the sound, as SDL picks its driver when audio is opened.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording_.c_str(), 1);
        output_ = platform::SoundOutput::Speakers;
        Songs::SetUp();
    }
    void TearDown() override {
        Songs::TearDown();
        // The environment outlives the test, so the driver goes back to the silent one for those
        // that follow.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    std::vector<int16_t> recording() const {
        const Bytes bytes = testpictures::readFile(recording_);
        // Joins byte pairs with the low byte first, 34 12 giving 0x1234. An odd byte at the end is
        // dropped.
        std::vector<int16_t> samples(bytes.size() / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        return samples;
    }

    std::string recording_;
};

// Returns the size when every sample is zero, an index one past the end.
size_t firstSounding(const std::vector<int16_t>& samples) {
    return static_cast<size_t>(
        std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; }) - samples.begin());
}

TEST_F(DiskOutput, RecordingHoldsTheSongAsPlayedThenSilence) {
    const std::vector<int16_t> song = makeSong("once", 1.0);
    ASSERT_TRUE(startSong("once", false));
    EXPECT_TRUE(waitFor([] { return !SoundManager::instance().isMusicPlaying(); }, std::chrono::seconds(10)));
    // Lets the output run on a little, so the recording has some silence after the song to check.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    SoundManager::destroyInstance(); // closes the recording

    const std::vector<int16_t> heard = recording();
    const size_t start = firstSounding(heard);
    const size_t songStart = firstSounding(song);
    // The recording opens with silence of unknown length, and the song's own leading zeros blend
    // into it, so the two are lined up by their first nonzero samples. With 5000 in the recording
    // and 2 in the song, the song starts at 4998. This check keeps the unsigned subtraction from
    // wrapping.
    ASSERT_GE(start, songStart);
    const size_t offset = start - songStart;
    // Keeps the ranges below inside the recording, and also fails if nothing was heard at all.
    ASSERT_GE(heard.size(), offset + song.size());
    EXPECT_EQ(part(heard, offset, song.size()), song);
    EXPECT_TRUE(silent(part(heard, offset + song.size(), heard.size() - offset - song.size())));
}

} // namespace
