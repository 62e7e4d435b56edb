// Data files a damaged installation holds: each picture, font, sound or song that cannot be used whole
// is named in one line, by the path as the player's system writes it and what was wrong with it.
#include "SoundFixture.h"

#include "engine/Font.h"
#include "engine/Image.h"
#include "engine/Music.h"
#include "engine/Sound.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

using testpictures::Bytes;

// The product starts as size_t, so the multiplication is not done in int. Each channel, alpha
// included, is 0x80, which makes half-transparent grey.
Bytes picture(const int width, const int height) {
    testpictures::PngPicture png;
    png.width = width;
    png.height = height;
    png.colourType = 6; // RGBA, as the font pictures are
    png.rows.assign(size_t(width) * height * 4, 0x80);
    return testpictures::encodePng(png);
}

// Works on its own copy, so the shared pictures below stay whole. resize would pad with zeros if
// keep were past the end, so keep has to be shorter than the file.
Bytes cut(Bytes bytes, const size_t keep) {
    bytes.resize(keep);
    return bytes;
}

// Encoded once at the first call and kept for the whole run; the table's lambdas return copies of
// it, which cut() may shorten.
const Bytes& picture64() {
    static const Bytes bytes = picture(64, 64);
    return bytes;
}

const Bytes& sound() {
    static const Bytes bytes = testsounds::encodeOgg(testsounds::tone(0.5, 440, 0.5));
    return bytes;
}

void loadPicture(const char* path) {
    const Image image(path);
}

// The result of openStream is not looked at, so for a missing file Font::load runs on the stream
// as it was left. The table expects one line even then, so the two steps must not both complain.
void loadFont(const char* path) {
    Stream stream;
    openStream(stream, path, true);
    const std::unique_ptr<Font> font = Font::load(stream);
}

void loadSound(const char* path) {
    Sound effect;
    effect.load(path);
}

void loadSong(const char* path) {
    const GgSoundMusicThread song(path, false);
}

// One row of the table: the file to put on disk, the loader to run on it and the text that must
// come out.
struct DamagedFile {
    const char* what;
    const char* path;             // as the game spells it
    std::function<Bytes()> bytes; // none: the file is missing
    void (*load)(const char* path);
    // The full text expected on standard error. It is compared exactly, so an extra or repeated
    // line fails the row too.
    const char* said;
};

// Paths go in with backslashes, single or doubled, and must come out with single forward slashes.
// The two cuts fall on either side of the PNG header, which ends at byte 33 (8 of signature, 25 of
// header chunk): 120 bytes keep the size and may show some rows, while 20 bytes end after the
// width and before the height, so there is nothing to show.
const DamagedFile damagedFiles[] = {
    {"a whole picture", "data\\pictures\\whole.png", [] { return picture64(); }, loadPicture, ""},
    {"a missing picture", "data\\pictures\\gone.png", nullptr, loadPicture,
     "Glyph Garden: data/pictures/gone.png is missing\n"},
    {"a picture cut short", "data\\pictures\\cut.png", [] { return cut(picture64(), 120); }, loadPicture,
     "Glyph Garden: the picture data/pictures/cut.png is cut short; it shows as far as it goes\n"},
    {"a picture cut in its header", "data\\\\pictures\\\\head.png", [] { return cut(picture64(), 20); },
     loadPicture, "Glyph Garden: the picture data/pictures/head.png is cut short; it is not shown\n"},
    {"text under a picture's name", "data\\pictures\\text.png", [] { return Bytes(300, 'x'); }, loadPicture,
     "Glyph Garden: the picture data/pictures/text.png is not a picture the game can read; it is not "
     "shown\n"},
    {"a font picture cut short", "data\\fonts\\font.png", [] { return cut(picture64(), 120); }, loadFont,
     "Glyph Garden: the font picture data/fonts/font.png is cut short; it shows as far as it goes\n"},
    {"a missing font picture", "data\\fonts\\gone.png", nullptr, loadFont,
     "Glyph Garden: data/fonts/gone.png is missing\n"},
    {"a whole sound", "data\\sounds\\whole.ogg", [] { return sound(); }, loadSound, ""},
    {"a sound that is no Ogg Vorbis", "data\\sounds\\bad.ogg", [] { return Bytes(3000, 'x'); }, loadSound,
     "Glyph Garden: the sound data/sounds/bad.ogg is not a mono Ogg Vorbis sound at 22050 Hz; it stays "
     "silent\n"},
    {"a stereo sound", "data\\sounds\\stereo.ogg",
     [] { return testsounds::encodeOgg(testsounds::tone(0.2, 440, 0.5), 2); }, loadSound,
     "Glyph Garden: the sound data/sounds/stereo.ogg is not a mono Ogg Vorbis sound at 22050 Hz; it stays "
     "silent\n"},
    {"a missing sound", "data\\sounds\\gone.ogg", nullptr, loadSound,
     "Glyph Garden: data/sounds/gone.ogg is missing\n"},
    {"a song that is no Ogg Vorbis", "data\\music\\bad.ogg", [] { return Bytes(3000, 'x'); }, loadSong,
     "Glyph Garden: the song data/music/bad.ogg is not a mono Ogg Vorbis song at 22050 Hz; no music "
     "plays\n"},
};

using DamagedFiles = SoundGame;

TEST_F(DamagedFiles, EachFileThatCannotBeUsedWholeIsNamedOnceWithWhatWasWrong) {
    std::filesystem::create_directories("data/pictures");
    std::filesystem::create_directories("data/fonts");
    for (const DamagedFile& file : damagedFiles) {
        SCOPED_TRACE(file.what);
        // A row made with nullptr has an empty function, so nothing is written and the loader
        // meets a missing file. The file is written under the normalised path, but the loader gets
        // the game's spelling and has to find the same file itself.
        if (file.bytes)
            writeGameFile(platform::normalisePath(file.path), file.bytes());
        // Capturing starts after the file is written, so the compared text comes from the loader
        // alone.
        testing::internal::CaptureStderr();
        file.load(file.path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), file.said);
    }
}

// No sound card: the game plays silent and says so, with the sound system's reason.
TEST_F(DamagedFiles, WithoutASoundDeviceTheGameSaysSoundIsOffAndWhy) {
    // The manager must go first: the instance() call below then builds a new one, which looks for
    // a device under the changed driver name.
    SoundManager::destroyInstance();
    const char* const driver = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string previous = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::setSoundOutput(platform::SoundOutput::Speakers);
    testing::internal::CaptureStderr();
    // Called inside the capture, since the message is printed while the new manager starts.
    const bool device = SoundManager::instance().hasDevice();
    const std::string said = testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    EXPECT_FALSE(device);
    // rfind with position 0 tests whether the text starts with this prefix.
    EXPECT_EQ(said.rfind("Glyph Garden: sound is off: no sound device can be opened (", 0), 0u) << said;
    // Longer than the same line with empty brackets, so some reason stands between them whatever
    // its wording.
    EXPECT_GT(said.size(),
              std::string("Glyph Garden: sound is off: no sound device can be opened ()\n").size());
    EXPECT_EQ(said.back(), '\n');
    // The first line break is also the last character, so exactly one line was printed.
    EXPECT_EQ(said.find('\n'), said.size() - 1);
}

} // namespace
