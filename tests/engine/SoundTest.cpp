/*
 * Drives the sound bank, single sounds and the volume settings of the shared manager, and judges
 * them mostly by the samples that come out. The fixture stores one encoded beep and keeps its
 * decoded samples, so a test plays a sound, pulls a stretch of the mix and compares it with those
 * samples. Pulling is also what moves playback forward: no position changes until a test listens.
 * Volume and mute live in the manager and reach a voice that is already playing only through
 * applyVolume. The last test works without a device and therefore stands outside the fixture.
 */
#include "SoundFixture.h"

#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Window.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

using testsounds::Bytes;
using testsounds::decodeGameSound;
using testsounds::encodeOgg;
using testsounds::tone;

namespace {

// Loads use backslashes while the fixture writes the same file with forward slashes, so a
// successful load also shows that separators are translated.
constexpr const char* BeepPath = "data\\sounds\\beep.ogg";

// Root mean square of count samples starting at from. The sum is a double because squares of
// 16-bit samples soon outgrow an int; count must not be zero and the range must lie inside the
// vector.
double rms(const std::vector<int16_t>& samples, const size_t from, const size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / count);
}

class SoundEffects : public SoundGame {
  protected:
    // The base set-up comes first: it creates the sound folder and makes it reachable by a
    // relative path.
    void SetUp() override {
        SoundGame::SetUp();
        // Quiet enough that nine copies never clip, so every mix is an exact sum.
        beepFile = encodeOgg(tone(0.2, 440, 0.1));
        beep = decodeGameSound(beepFile);
        // Later tests read the beep by index, up to sample 3000 in the volume test, so a shorter
        // one must stop the test here.
        ASSERT_GT(beep.size(), 4000u);
        writeGameFile("data/sounds/beep.ogg", beepFile);
    }
    Bytes beepFile;
    std::vector<int16_t> beep;
};

// The files have to be written before the bank is built, because its constructor loads them. That
// first load counts as the bank's own single reference.
TEST_F(SoundEffects, FreshBankHandsOutTheInterfaceSoundsAsOneToFour) {
    for (const char* name : {"click", "fade", "tick", "error"})
        writeGameFile(std::string("data/sounds/") + name + ".ogg", beepFile);
    SoundBank bank;
    EXPECT_EQ(bank.click, 1);
    EXPECT_EQ(bank.fade, 2);
    EXPECT_EQ(bank.tick, 3);
    EXPECT_EQ(bank.error, 4);
    for (const int32_t handle : {bank.click, bank.fade, bank.tick, bank.error}) {
        EXPECT_EQ(bank.references(handle), 1);
        ASSERT_NE(bank.sound(handle), nullptr);
        EXPECT_EQ(bank.sound(handle)->voiceCount(), Sound::VoiceCount);
    }
}

// Keys the player types into another program must not reach the game: a load asks the window nothing.
TEST_F(SoundEffects, LoadingASoundLeavesTheKeyboardFocusAlone) {
    const Display display;
    ASSERT_NE(display.screen, nullptr);
    ASSERT_EQ(SDL_GetWindowFlags(reinterpret_cast<SDL_Window*>(mainWindow())) & SDL_WINDOW_INPUT_FOCUS, 0u);
    // Clears any text left by opening the window, so what is read after the load can only come
    // from the load.
    SDL_ClearError();
    Sound sound;
    ASSERT_TRUE(sound.load(BeepPath));
    EXPECT_STREQ(SDL_GetError(), "") << "the window was asked to take the focus";
}

TEST_F(SoundEffects, SharedPathsAreCountedAndTheLastReleaseUnloads) {
    SoundBank bank; // the interface sounds are missing here: their handles exist and play nothing
    EXPECT_EQ(bank.sound(bank.click)->voiceCount(), 0);
    // The path matches an entry the bank already holds, so the same handle comes back and the
    // count goes from the bank's own 1 to 2, even though no file could be loaded.
    EXPECT_EQ(bank.acquire("data\\sounds\\click.ogg"), bank.click);
    EXPECT_EQ(bank.references(bank.click), 2);

    const int32_t beepHandle = bank.acquire(BeepPath);
    // Handles 1 to 4 belong to the interface sounds, so the first acquired path gets 5. Two
    // acquires need two releases before the sound goes, and the next acquire then gets 6, not the
    // freed 5.
    EXPECT_EQ(beepHandle, 5);
    EXPECT_EQ(bank.acquire(BeepPath), beepHandle);
    bank.release(beepHandle);
    EXPECT_EQ(bank.references(beepHandle), 1);
    bank.release(beepHandle);
    EXPECT_EQ(bank.references(beepHandle), 0);
    EXPECT_EQ(bank.sound(beepHandle), nullptr);
    bank.release(beepHandle); // a third release does nothing
    // A released handle and handle 0 must both be harmless to play, and the mix afterwards proves
    // that neither started a voice.
    bank.play(beepHandle);
    bank.play(0);
    EXPECT_FALSE(bank.isPlaying(beepHandle));
    EXPECT_TRUE(silent(listen(1000)));
    EXPECT_EQ(bank.acquire(BeepPath), 6) << "a handle is never given twice";
}

TEST_F(SoundEffects, BankPlaysWhatTheFileHolds) {
    SoundBank bank;
    const int32_t handle = bank.acquire(BeepPath);
    bank.play(handle);
    EXPECT_TRUE(bank.isPlaying(handle));
    // Listens 500 samples past the end, so the comparison covers the whole sound and the silence
    // that must follow it.
    const std::vector<int16_t> heard = listen(beep.size() + 500);
    EXPECT_EQ(std::vector<int16_t>(heard.begin(), heard.begin() + beep.size()), beep);
    EXPECT_TRUE(silent({heard.begin() + beep.size(), heard.end()}));
    EXPECT_FALSE(bank.isPlaying(handle)) << "a voice played once stops at its end";
}

TEST_F(SoundEffects, TenthPlayRestartsADrawnVoiceFromItsStart) {
    Sound sound;
    ASSERT_TRUE(sound.load(BeepPath));
    for (int i = 0; i < Sound::VoiceCount; ++i)
        sound.play();
    for (int i = 0; i < Sound::VoiceCount; ++i)
        EXPECT_TRUE(platform::soundBufferPlaying(sound.voice(i))) << "voice " << i;
    constexpr size_t Played = 1000;
    // Moves the nine voices off their start; otherwise a restarted voice could not be told from
    // the others.
    listen(Played);

    seedGameRand(77);
    // Predicts the voice by making the same draw from the same seed, then seeds again so that play
    // repeats it. This holds only while play takes its voice from the first number drawn.
    const int drawn = gameRand() % Sound::VoiceCount;
    seedGameRand(77);
    sound.play();
    // Positions count bytes and a sample has two, so 1000 samples heard put the untouched voices
    // at 2000.
    for (int i = 0; i < Sound::VoiceCount; ++i)
        EXPECT_EQ(platform::soundBufferPosition(sound.voice(i)), i == drawn ? 0 : Played * 2)
            << "voice " << i;

    // Eight copies go on; the cut one starts the sound again.
    const std::vector<int16_t> heard = listen(500);
    // At about a tenth of full scale one copy peaks near 3277, so nine add up to roughly 29500,
    // below the 32767 where clipping would spoil the exact sum.
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], 8 * beep[Played + i] + beep[i]) << "sample " << i;
}

TEST_F(SoundEffects, VolumeInDecibelsReachesAPlayingVoice) {
    Sound sound;
    ASSERT_TRUE(sound.load(BeepPath));
    sound.play();
    // Uses up the first 1500 samples, which is why the lowered part is compared from beep[1500]
    // on.
    const std::vector<int16_t> full = listen(1500);
    SoundManager::instance().setSoundVolume(-600);
    EXPECT_EQ(platform::soundBufferVolume(sound.voice(0)), 0) << "stored until applied";
    sound.applyVolume();
    const std::vector<int16_t> lowered = listen(1500);

    // Volumes are hundredths of a decibel and the gain is a 16.16 fixed-point factor: -600 gives
    // 10^-0.3, or 0.5012, times 65536, which rounds to 32846. The shift rounds down, so a sample
    // of -3 becomes -2, not -1.
    const int32_t gain = static_cast<int32_t>(std::lround(65536 * std::pow(10.0, -600 / 2000.0)));
    for (size_t i = 0; i < lowered.size(); ++i)
        ASSERT_EQ(lowered[i], (beep[1500 + i] * gain) >> 16) << "sample " << i;
    EXPECT_NEAR(rms(lowered, 0, 1500) / rms(beep, 1500, 1500), 0.501, 0.005) << "-6 dB is half the level";
    EXPECT_GT(rms(full, 500, 1000), 0);
}

TEST_F(SoundEffects, MutedPlaysGoOnSilently) {
    Sound sound;
    ASSERT_TRUE(sound.load(BeepPath));
    SoundManager& manager = SoundManager::instance();
    EXPECT_TRUE(manager.toggleMute());
    sound.play();
    EXPECT_TRUE(sound.isPlaying());
    // The muted voice still advances by these 1000 samples. Unmuting alone does not reach it;
    // applyVolume must follow before the rest of the beep is heard.
    EXPECT_TRUE(silent(listen(1000)));
    EXPECT_FALSE(manager.toggleMute());
    sound.applyVolume();
    EXPECT_FALSE(silent(listen(1000)));
}

TEST_F(SoundEffects, LevelsBecomeDecibelsAndUnmute) {
    struct LevelCase {
        int32_t level;
        int32_t volume;
    };
    // A level maps to (level - 128) * 40 hundredths of a decibel: 64 gives -64 * 40 = -2560, and
    // 127 gives -40.
    const LevelCase cases[] = {{128, 0}, {64, -2560}, {0, -5120}, {127, -40}};
    SoundManager& manager = SoundManager::instance();
    for (const LevelCase& c : cases) {
        // Toggling mutes here only because the manager starts unmuted and each level setter below
        // clears the mute again.
        manager.toggleMute();
        ASSERT_TRUE(manager.isMuted());
        setSoundVolumeLevel(c.level);
        EXPECT_FALSE(manager.isMuted()) << "level " << c.level;
        EXPECT_EQ(manager.soundVolume(), c.volume) << "level " << c.level;
        manager.toggleMute();
        setMusicVolumeLevel(c.level);
        EXPECT_FALSE(manager.isMuted()) << "level " << c.level;
        EXPECT_EQ(manager.musicVolume(), c.volume) << "level " << c.level;
    }
}

TEST_F(SoundEffects, VolumesStayBetweenSilenceAndFull) {
    SoundManager& manager = SoundManager::instance();
    // Stored volumes are held between -10000 and 0, so both calls ask for a value outside the
    // range, one at each end.
    manager.setMusicVolume(-25500);
    EXPECT_EQ(manager.musicVolume(), -10000);
    manager.setSoundVolume(300);
    EXPECT_EQ(manager.soundVolume(), 0);

    Sound sound;
    ASSERT_TRUE(sound.load(BeepPath));
    sound.play();
    const std::vector<int16_t> heard = listen(1000);
    EXPECT_EQ(heard, std::vector<int16_t>(beep.begin(), beep.begin() + 1000)) << "never louder than the file";
}

TEST_F(SoundEffects, BadFilesLoadNothingAndStaySilent) {
    const std::vector<float> samples = tone(0.2, 440, 0.8);
    const Bytes good = encodeOgg(samples);
    struct BadCase {
        const char* what;
        Bytes bytes;
    };
    const BadCase cases[] = {
        {"not an Ogg file", Bytes(3000, 0x5a)},
        {"stereo", encodeOgg(samples, 2)},
        {"44100 Hz", encodeOgg(tone(0.2, 440, 0.8, 44100), 1, 44100)},
        {"cut inside its headers", Bytes(good.begin(), good.begin() + 200)},
        {"empty", {}},
    };
    for (const BadCase& c : cases) {
        // If the encoder returned nothing, a case would be refused merely for being empty; this
        // guard lets only the case named empty have no bytes.
        ASSERT_TRUE(c.what == std::string("empty") || !c.bytes.empty()) << c.what;
        writeGameFile("data/sounds/bad.ogg", c.bytes);
        Sound sound;
        EXPECT_FALSE(sound.load("data\\sounds\\bad.ogg")) << c.what;
        EXPECT_EQ(sound.voiceCount(), 0) << c.what;
        sound.play();
        EXPECT_FALSE(sound.isPlaying()) << c.what;
        EXPECT_TRUE(silent(listen(2000))) << c.what;
    }
    Sound missing;
    EXPECT_FALSE(missing.load("data\\sounds\\missing.ogg"));
}

TEST_F(SoundEffects, CutFilePlaysOnlyItsOwnBeginning) {
    const Bytes whole = encodeOgg(tone(5.0, 440, 0.8));
    const std::vector<int16_t> reference = decodeGameSound(whole);
    int loaded = 0;
    for (const double part : {0.5, 0.75, 0.9}) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * part));
        writeGameFile("data/sounds/cut.ogg", cut);
        Sound sound;
        // A cut file may be refused or may load in part; both are accepted as long as a refused
        // one stays silent. The count after the loop demands that at least one part loads.
        if (!sound.load("data\\sounds\\cut.ogg")) {
            EXPECT_TRUE(silent(listen(2000))) << "part " << part;
            continue;
        }
        ++loaded;
        sound.play();
        const std::vector<int16_t> heard = listen(reference.size() + 1000);
        size_t sounding = 0;
        for (size_t i = 0; i < reference.size(); ++i) {
            // Zeros are skipped because they may be silence after the cut or true zero samples.
            // Whatever sounds must equal the uncut sound at the same place, and the last such
            // index shows how far it reached.
            if (heard[i] != 0) {
                ASSERT_EQ(heard[i], reference[i]) << "part " << part << " sample " << i;
                sounding = i;
            }
        }
        EXPECT_LT(sounding, reference.size() * part) << "part " << part;
        EXPECT_TRUE(silent({heard.begin() + reference.size(), heard.end()})) << "part " << part;
    }
    EXPECT_GT(loaded, 0) << "a file cut after its first pages still holds a sound";
}

TEST_F(SoundEffects, FileClaimingAnEndlessSoundLoadsNothing) {
    // Hiss fills several pages, so the last page's end position is what the file claims as its length.
    const Bytes hiss = encodeOgg(testsounds::noise(1.0, 0.1));
    // The two claims fail differently: 100,000,000 samples take 200 MB, which still fits a 32-bit
    // size and must be refused as too long, while 1 << 40 would become 0 if cut to 32 bits.
    for (const int64_t claimed : {int64_t{100'000'000}, int64_t{1} << 40}) {
        writeGameFile("data/sounds/endless.ogg", testsounds::withLastGranule(hiss, claimed));
        Sound sound;
        EXPECT_FALSE(sound.load("data\\sounds\\endless.ogg")) << claimed;
        sound.play();
        EXPECT_TRUE(silent(listen(1000))) << claimed;
    }
    // A claim beyond the samples but within reason loads: the sound, then silence.
    const Bytes longer = testsounds::withLastGranule(hiss, 10 * testsounds::GameRate);
    const std::vector<int16_t> samples = decodeGameSound(longer);
    writeGameFile("data/sounds/long.ogg", longer);
    Sound sound;
    ASSERT_TRUE(sound.load("data\\sounds\\long.ogg"));
    sound.play();
    // The extra 20000 samples end well before the ten seconds claimed, so the voice must still be
    // playing in silence.
    const std::vector<int16_t> heard = listen(samples.size() + 20000);
    EXPECT_EQ(std::vector<int16_t>(heard.begin(), heard.begin() + samples.size()), samples);
    EXPECT_TRUE(silent({heard.begin() + samples.size(), heard.end()}));
    EXPECT_TRUE(sound.isPlaying()) << "the claimed length plays on in silence";
}

// A plain test, since the fixture's set-up insists on a device. The driver name must be set before
// the first call to instance, which then finds no output to open.
TEST(SoundWithoutDevice, EveryOperationReturnsAtOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SoundManager& manager = SoundManager::instance();
    EXPECT_FALSE(manager.hasDevice());
    Sound sound;
    EXPECT_FALSE(sound.load("data\\sounds\\click.ogg"));
    sound.play();
    EXPECT_FALSE(sound.isPlaying());
    {
        // The inner block ends the bank's life while the manager still exists, so its destructor
        // runs without a device too.
        SoundBank bank;
        bank.play(bank.click);
        EXPECT_FALSE(bank.isPlaying(bank.click));
        bank.applyVolume();
    }
    EXPECT_FALSE(manager.startMusic("data\\music\\game.ogg", true));
    manager.stopMusic();
    setMusicVolumeLevel(64);
    // Settings are kept without a device: level 64 gives (64 - 128) * 40 = -2560.
    EXPECT_EQ(manager.musicVolume(), -2560);
    EXPECT_TRUE(manager.toggleMute());
    // Drops the manager that has no device, so that a later test creates a new one under the
    // driver set below.
    SoundManager::destroyInstance();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
