#include "rules/SettingsFile.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Reads little-endian fields in order; a field past the end keeps its value and marks the read short.
class ByteReader {
  public:
    explicit ByteReader(const std::span<const uint8_t> bytes) : bytes_(bytes) {}

    void operator()(uint8_t& value) {
        if (!has(1))
            return;
        value = bytes_[position_++];
    }
    void operator()(char& value) {
        uint8_t byte = static_cast<uint8_t>(value);
        (*this)(byte);
        value = static_cast<char>(byte);
    }
    void operator()(uint16_t& value) {
        if (!has(2))
            return;
        value = static_cast<uint16_t>(bytes_[position_] | bytes_[position_ + 1] << 8);
        position_ += 2;
    }
    void operator()(int32_t& value) {
        if (!has(4))
            return;
        uint32_t word = 0;
        for (int i = 3; i >= 0; --i)
            word = word << 8 | bytes_[position_ + i];
        value = static_cast<int32_t>(word);
        position_ += 4;
    }
    template <typename T, size_t N>
    void operator()(T (&values)[N]) {
        for (T& value : values)
            (*this)(value);
    }
    template <size_t N>
    void operator()(uint8_t (&values)[N]) {
        bytes(values, N);
    }
    template <size_t N>
    void operator()(char (&values)[N]) {
        bytes(values, N);
    }

    bool shortRead() const { return short_; }
    size_t position() const { return position_; }

  private:
    void bytes(void* const out, const size_t count) {
        if (!has(count))
            return;
        std::memcpy(out, bytes_.data() + position_, count);
        position_ += count;
    }
    bool has(const size_t count) {
        if (bytes_.size() - position_ >= count)
            return true;
        short_ = true;
        position_ = bytes_.size();
        return false;
    }

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    bool short_ = false;
};

class ByteWriter {
  public:
    explicit ByteWriter(uint8_t* out) : out_(out) {}

    void operator()(const uint8_t value) { out_[position_++] = value; }
    void operator()(const char value) { (*this)(static_cast<uint8_t>(value)); }
    void operator()(const uint16_t value) {
        (*this)(static_cast<uint8_t>(value));
        (*this)(static_cast<uint8_t>(value >> 8));
    }
    void operator()(const int32_t value) {
        const auto word = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            (*this)(static_cast<uint8_t>(word >> shift));
    }
    template <typename T, size_t N>
    void operator()(const T (&values)[N]) {
        for (const T& value : values)
            (*this)(value);
    }
    template <size_t N>
    void operator()(const uint8_t (&values)[N]) {
        bytes(values, N);
    }
    template <size_t N>
    void operator()(const char (&values)[N]) {
        bytes(values, N);
    }

    size_t position() const { return position_; }

  private:
    void bytes(const void* const in, const size_t count) {
        std::memcpy(out_ + position_, in, count);
        position_ += count;
    }

    uint8_t* out_;
    size_t position_ = 0;
};

// Every field of a record in file order, for reading and for writing alike.
template <typename Io, typename P>
void profileFields(Io& io, P& p) {
    io(p.score), io(p.magicPoints), io(p.stage), io(p.level), io(p.difficulty), io(p.reserved11);
    io(p.nameLength), io(p.name), io(p.longestCluster), io(p.reserved37);
    io(p.bestClusterScore), io(p.spellsCast), io(p.bestLevelScore), io(p.mostMagicGathered);
    io(p.noticeFlags), io(p.swapCostLevel), io(p.swapSpeedLevel), io(p.reshuffleCostLevel);
    io(p.reshuffleSpeedLevel), io(p.magicOrbs), io(p.reserved70), io(p.highestCutScene);
    io(p.tipFlags), io(p.reserved78), io(p.reserved79), io(p.componentsGathered), io(p.trophies);
    io(p.mazesCleared), io(p.reserved253), io(p.bonusCoins), io(p.shieldsDestroyed);
    io(p.noPotionWarning), io(p.duelIntroShown), io(p.tutorialOff), io(p.muteAsked);
    auto& d = p.duelSetup;
    io(d.whiteCounts), io(d.blackCounts), io(d.componentKinds), io(d.moveSpeedIndex), io(d.pairPawsOn);
    io(d.reserved345), io(d.whiteKind), io(d.blackKind), io(d.whiteIntelligence);
    io(d.blackIntelligence), io(d.whiteMagicPoints), io(d.blackMagicPoints), io(p.duelStats);
}

template <typename Io, typename S>
void headerFields(Io& io, S& s) {
    io(s.fullScreen), io(s.musicVolume), io(s.soundVolume), io(s.chainHighlights), io(s.muteImp);
    io(s.currentProfile);
}

template <typename T>
bool mend(T& field, const T low, const T high) {
    const T clamped = std::clamp(field, low, high);
    const bool changed = clamped != field;
    field = clamped;
    return changed;
}

bool mendHeader(Settings& settings) {
    bool mended = mend<uint8_t>(settings.fullScreen, 0, 1);
    mended |= mend<int32_t>(settings.musicVolume, 0, MaxVolume);
    mended |= mend<int32_t>(settings.soundVolume, 0, MaxVolume);
    mended |= mend<uint8_t>(settings.chainHighlights, ChainHighlightsOff, ChainHighlightsStrong);
    mended |= mend<uint8_t>(settings.muteImp, 0, 1);
    return mended;
}

// The records the file really holds, up to the count it claims and the cap.
int32_t recordsToRead(const int32_t claimed, const size_t available, const size_t recordBytes) {
    const size_t whole = std::min(available / recordBytes, size_t{MaxProfiles});
    return claimed < 0 ? 0 : static_cast<int32_t>(std::min(size_t(claimed), whole));
}

Profile readRecord(const uint8_t* bytes, const RecordFormat format, const bool pairPawsOn) {
    if (format == RecordFormat::Current)
        return decodeProfile(bytes);
    Profile upgraded{};
    upgraded.duelSetup = makeDuelSetup(pairPawsOn);
    uint8_t whole[ProfileBytes];
    encodeProfile(upgraded, whole);
    std::memcpy(whole, bytes, OldProfileBytes);
    return decodeProfile(whole);
}

bool nameTaken(const std::vector<Profile>& profiles, const size_t before, const char* name) {
    for (size_t i = 0; i < before; ++i)
        if (std::strcmp(profiles[i].name, name) == 0)
            return true;
    return false;
}

// Names are told apart by the game; a repeated one gets a number.
bool makeNamesUnique(std::vector<Profile>& profiles) {
    bool mended = false;
    for (size_t i = 1; i < profiles.size(); ++i) {
        Profile& profile = profiles[i];
        for (int32_t number = 2; nameTaken(profiles, i, profile.name); ++number) {
            std::string suffix(" ");
            suffix += std::to_string(number);
            std::string name = profile.name;
            name.resize(std::min(name.size(), ProfileNameMaxLength - suffix.size()));
            name += suffix;
            setProfileName(profile, name.c_str());
            mended = true;
        }
    }
    return mended;
}

bool mendCurrent(Settings& settings) {
    if (settings.currentProfile >= -1 && settings.currentProfile < settings.profileCount())
        return false;
    settings.currentProfile = settings.profiles.empty() ? -1 : 0;
    return true;
}

} // namespace

void encodeProfile(const Profile& profile, uint8_t* const out) {
    ByteWriter writer(out);
    profileFields(writer, profile);
}

Profile decodeProfile(const uint8_t* const bytes) {
    Profile profile{};
    ByteReader reader({bytes, ProfileBytes});
    profileFields(reader, profile);
    return profile;
}

ParsedSettings parseSettings(const std::span<const uint8_t> bytes, const RecordFormat format,
                             const bool pairPawsOn) {
    ParsedSettings parsed;
    Settings& settings = parsed.settings;
    ByteReader header(bytes);
    headerFields(header, settings);
    int32_t claimed = 0;
    header(claimed);
    parsed.mended = mendHeader(settings);
    parsed.mended |= header.shortRead();

    const size_t recordBytes = format == RecordFormat::Current ? ProfileBytes : OldProfileBytes;
    const std::span<const uint8_t> records = bytes.subspan(header.position());
    const int32_t count = recordsToRead(claimed, records.size(), recordBytes);
    parsed.mended |= count != claimed || records.size() != size_t(count) * recordBytes;
    settings.profiles.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        settings.profiles.push_back(readRecord(records.data() + size_t(i) * recordBytes, format, pairPawsOn));
        parsed.mended |= repairProfile(settings.profiles.back());
    }
    parsed.mended |= makeNamesUnique(settings.profiles);
    parsed.mended |= mendCurrent(settings);
    return parsed;
}

std::vector<uint8_t> serialiseSettings(const Settings& settings) {
    std::vector<uint8_t> bytes(SettingsHeaderBytes + settings.profiles.size() * ProfileBytes);
    ByteWriter header(bytes.data());
    headerFields(header, settings);
    header(settings.profileCount());
    for (size_t i = 0; i < settings.profiles.size(); ++i)
        encodeProfile(settings.profiles[i], bytes.data() + SettingsHeaderBytes + i * ProfileBytes);
    return bytes;
}
