/*
 * Converts between Settings and the bytes of the settings file, mending what a damaged file gets
 * wrong. One field list, run with a reader or a writer, sets the layout for both directions.
 * parseSettings reads the header, works out how many whole records there are, then decodes,
 * repairs and filters them one by one. Names and the chosen profile are mended last, since both
 * depend on which records were kept. Changes go into one RepairNotes that keeps the first reason,
 * so the order of the checks decides what is reported.
 */
#include "rules/SettingsFile.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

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
        // The low byte comes first: hex 34 12 reads as 0x1234.
        value = static_cast<uint16_t>(bytes_[position_] | bytes_[position_ + 1] << 8);
        position_ += 2;
    }
    void operator()(int32_t& value) {
        if (!has(4))
            return;
        uint32_t word = 0;
        // Built from the highest byte down in an unsigned word, so the shifts cannot overflow a
        // signed number.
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
    // Byte arrays are copied whole, so one that is cut short keeps all its old values, whereas an
    // int32_t array keeps the elements read before the cut.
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
        // position_ stays within the size, so the subtraction cannot wrap. A failed read jumps to
        // the end so that a later, smaller field cannot take the leftover bytes for its own.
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

// Mirrors ByteReader's overloads so that one field list serves both. It checks no bounds: the
// caller must provide room for everything it writes.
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
        // Shifting the unsigned word works for negative values too: -1 goes out as four 0xFF
        // bytes.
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
    // This order is the file layout, so a field moved or inserted here shifts those after it and
    // misreads files already written. Reserved fields are carried along to hold their places.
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
    // These take 1 + 4 + 4 + 1 + 1 + 4 = 15 bytes. The profile count that follows adds 4 more; it
    // is handled by the callers because Settings stores it only as the length of its vector.
    io(s.fullScreen), io(s.musicVolume), io(s.soundVolume), io(s.chainHighlights), io(s.muteImp);
    io(s.currentProfile);
}

// currentProfile is not mended here: whether it fits is known only once the records are read, so
// mendCurrent deals with it.
void mendHeader(Settings& settings, RepairNotes& notes) {
    notes.clamp(settings.fullScreen, "the full-screen choice", 0, 1);
    notes.clamp(settings.musicVolume, "the music volume", 0, MaxVolume);
    notes.clamp(settings.soundVolume, "the sound volume", 0, MaxVolume);
    notes.clamp(settings.chainHighlights, "the chain highlights", ChainHighlightsOff, ChainHighlightsStrong);
    notes.clamp(settings.muteImp, "the imp's mute choice", 0, 1);
}

// The records the file really holds, up to the count it claims and the cap.
int32_t recordsToRead(const int32_t claimed, const size_t available, const size_t recordBytes) {
    // Room for three and a half records with a claim of 5 gives 3. A negative claim is caught
    // before the cast to size_t, which would make it huge.
    const size_t whole = std::min(available / recordBytes, size_t{MaxProfiles});
    return claimed < 0 ? 0 : static_cast<int32_t>(std::min(size_t(claimed), whole));
}

// Why the records read are not exactly those the header claims, if they are not.
void noteRecordCount(RepairNotes& notes, const int32_t claimed, const int32_t count, const size_t available,
                     const size_t recordBytes) {
    const auto number = [](const int64_t n) { return std::to_string(n); };
    // count never exceeds a claim of 0 or more, so in the last case the two are equal and only
    // surplus bytes remain to report. A claim of 5 with three and a half records present reports
    // record 4 as cut short.
    if (claimed < 0)
        notes.note([&] { return "it claims " + number(claimed) + " profiles"; });
    else if (claimed > count && available % recordBytes != 0)
        notes.note([&] { return "record " + number(count + 1) + " was cut short"; });
    else if (claimed > count)
        notes.note([&] { return "it claims " + number(claimed) + " profiles but holds " + number(count); });
    else if (available != size_t(count) * recordBytes)
        notes.note([&] {
            return number(int64_t(available - size_t(count) * recordBytes)) +
                   " bytes follow the last profile";
        });
}

// An old record is laid over the start of a freshly encoded profile, so whatever it lacks comes
// from that profile and its new duel setup, and one decoder serves both formats. bytes must hold a
// full record of the given format, which recordsToRead ensures.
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

// "Rowan" numbered: the base is shortened so that name and number fit a name's 14 characters.
std::string numberedName(const std::string& name, const int32_t number) {
    std::string suffix(1, ' ');
    suffix += std::to_string(number);
    // "Rowan of Thorn" with 1000 is cut to "Rowan of " to make room for five characters; the
    // trailing space is then dropped, giving "Rowan of 1000" without a double space.
    std::string base =
        name.substr(0, ProfileNameMaxLength - std::min(suffix.size(), size_t(ProfileNameMaxLength)));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    return base + suffix;
}

// Names are told apart by the game: a name repeated later in the file is numbered from its own
// ("Rowan 2", "Rowan 3"), skipping any name the file already holds. Each name is looked up once and
// each number tried once, so ten thousand records of one name take no longer than ten thousand others.
void makeNamesUnique(std::vector<Profile>& profiles, RepairNotes& notes) {
    std::unordered_set<std::string> taken;
    std::vector<bool> repeated(profiles.size(), false);
    // All names are gathered before any is changed, so a new name cannot collide with one further
    // down. "Rowan", "Rowan", "Rowan 2" leaves the third alone and turns the second into "Rowan
    // 3".
    for (size_t i = 0; i < profiles.size(); ++i)
        repeated[i] = !taken.insert(profiles[i].name).second;
    std::unordered_map<std::string, int32_t> nextNumber;
    for (size_t i = 0; i < profiles.size(); ++i) {
        if (!repeated[i])
            continue;
        const std::string original = profiles[i].name;
        // A reference into the map, so the increments below carry over to the next record of the
        // same name.
        int32_t& number = nextNumber.try_emplace(original, 2).first->second;
        std::string name = numberedName(original, number++);
        while (!taken.insert(name).second)
            name = numberedName(original, number++);
        setProfileName(profiles[i], name.c_str());
        notes.note([&] {
            return "record " + std::to_string(i + 1) + " repeated the name " + original + " and is now " +
                   name;
        });
    }
}

// The profile the file chose, where it now stands; the first one when it is not among those kept.
void mendCurrent(Settings& settings, const int32_t chosenInFile, RepairNotes& notes) {
    // -1 in the file properly means that none was chosen and passes without a note. A current
    // index of 0 or more was set while the records were read.
    if (chosenInFile == -1 || settings.currentProfile >= 0)
        return;
    settings.currentProfile = settings.profiles.empty() ? -1 : 0;
    notes.note([] { return "its chosen profile is not among its records"; });
}

} // namespace

void encodeProfile(const Profile& profile, uint8_t* const out) {
    ByteWriter writer(out);
    profileFields(writer, profile);
}

// bytes must point at ProfileBytes readable bytes; the reader takes that size on trust.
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
    RepairNotes notes;
    // An overlong file is still parsed; recordsToRead caps how many records are taken from it.
    if (bytes.size() > MaxSettingsFileBytes)
        notes.note([] { return "it is longer than any settings file can be"; });
    ByteReader header(bytes);
    headerFields(header, settings);
    // Stays 0 when the header is cut short, so no records are read.
    int32_t claimed = 0;
    header(claimed);
    if (header.shortRead())
        notes.note([] { return "its header was cut short"; });
    mendHeader(settings, notes);

    const size_t recordBytes = format == RecordFormat::Current ? ProfileBytes : OldProfileBytes;
    // Even after a short read, position() is at most the file's size, as subspan requires.
    const std::span<const uint8_t> records = bytes.subspan(header.position());
    const int32_t count = recordsToRead(claimed, records.size(), recordBytes);
    noteRecordCount(notes, claimed, count, records.size(), recordBytes);
    const int32_t chosenInFile = settings.currentProfile;
    // Cleared so that mendCurrent can tell whether the chosen record was kept.
    settings.currentProfile = -1;
    settings.profiles.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        Profile profile = readRecord(records.data() + size_t(i) * recordBytes, format, pairPawsOn);
        // Repair comes before the name test, which therefore judges the mended record.
        const RepairNotes repaired = repairProfile(profile);
        const auto record = [i] { return "record " + std::to_string(i + 1); };
        // A record without a name is nothing a player made: noise, or what is left of a profile.
        if (profile.nameLength == 0) {
            notes.note([&] { return record() + " has no name and was left out"; });
            continue;
        }
        if (repaired.changed())
            notes.note([&] { return record() + ": " + repaired.first(); });
        // Records left out shift the later ones down: without record 0, a chosen 1 becomes 0. The
        // count is taken before push_back, so it is the index this profile is about to get.
        if (i == chosenInFile)
            settings.currentProfile = settings.profileCount();
        settings.profiles.push_back(profile);
    }
    makeNamesUnique(settings.profiles, notes);
    mendCurrent(settings, chosenInFile, notes);
    parsed.mended = notes.changed();
    parsed.why = notes.first();
    return parsed;
}

std::vector<uint8_t> serialiseSettings(const Settings& settings) {
    // Sized in full beforehand, because the writers below fill it without checking bounds.
    std::vector<uint8_t> bytes(SettingsHeaderBytes + settings.profiles.size() * ProfileBytes);
    ByteWriter header(bytes.data());
    headerFields(header, settings);
    // The count goes where parseSettings reads it, right after the header fields. Records are
    // written in the current format, whichever one they were read from.
    header(settings.profileCount());
    for (size_t i = 0; i < settings.profiles.size(); ++i)
        encodeProfile(settings.profiles[i], bytes.data() + SettingsHeaderBytes + i * ProfileBytes);
    return bytes;
}
