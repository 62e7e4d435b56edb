// Prints, flushed: "save folder: PATH", then "open: TITLE" and "closed: TITLE" as each dialog or child is
// built and deleted.
#include "tools/ggdev/DialogScreen.h"

#include "app/SettingsStore.h"
#include "dialogs/GgProfileDialogs.h"
#include "engine/Font.h"
#include "engine/Window.h"
#include "main/GameRoot.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs one named dialog, or the whole devDialogs table in turn, over a painted background. The two
// make functions parse the arguments and hand over to startDialogs, which moves saving to a
// temporary folder, fills in sample profiles and builds a DialogScreen. That screen opens its
// first dialog once the background has been presented, and the next one after a click or, in the
// tour, as soon as the last has gone. After each change it compares the chain of open frames with
// the one it last reported and prints the difference. The folders stay listed until
// removeTemporarySaveFolders deletes them.
constexpr int ScreenW = 800, ScreenH = 600;
constexpr uint8_t EscapeKey = 27;
// Also keeps the made-up names short: the highest index is 9998, so a name has at most 8 + 1 + 4 =
// 13 characters.
constexpr int MaxSampleProfiles = 9999;
constexpr int TourProfiles = 12;

constexpr std::array<const char*, 16> SampleNames = {
    "Rowan",  "Mireille", "Tobias", "Ada Quill", "Juniper", "Oskar",  "Linnea", "Bramble",
    "Castor", "Wren",     "Imogen", "Pell",      "Sorrel",  "Tamsin", "Ulric",  "Vesper"};

// Invented names, falling scores, assorted progress, the third one has completed the game; the first is
// current.
void makeSampleProfiles(ScreenHost& host, const int count) {
    host.settings().profiles.clear();
    host.settings().currentProfile = -1;
    for (int i = 0; i < count; ++i) {
        const size_t nameIndex = static_cast<size_t>(i) % SampleNames.size();
        // The first 16 profiles use the names as they stand. Later ones reuse them, cut to 8
        // characters and numbered so that they stay distinct: profile 19 takes entry 3 and becomes
        // "Ada Quil 19".
        const std::string name =
            i < static_cast<int>(SampleNames.size())
                ? SampleNames[nameIndex]
                : std::string(SampleNames[nameIndex]).substr(0, 8) + " " + std::to_string(i);
        Profile profile = makeProfile(name.c_str(), i % 2 == 0, false);
        // Falls by 48731 a profile: number 25 still has 31725, and from number 26 on the score is
        // held at 0 instead of going negative.
        profile.score = std::max(0, 1250000 - i * 48731);
        // The remainders keep stage in 1..6, level in 1..7 and difficulty in 1..3. Profile 0 gets
        // 1, 1, 1, which is the stage 1 level 1 start the front door's dialogs count on; profile 1
        // gets 6, 4, 2.
        profile.stage = static_cast<uint8_t>(1 + (i * 5) % 6);
        profile.level = static_cast<uint8_t>(1 + (i * 3) % 7);
        profile.difficulty = static_cast<uint8_t>(1 + i % 3);
        if (i == 2) {
            profile.stage = 6;
            profile.level = 8;
        }
        host.settings().profiles.push_back(profile);
    }
    // With no profiles the index stays -1, so none is current.
    if (count > 0)
        host.settings().currentProfile = 0;
    host.saveSettings();
}

// Writes number only on success, so a caller's default survives a bad argument. The whole text
// must be a decimal number: "" stops at its start and "12x" leaves a rest, and both fail. strtol
// clamps a value too large for long, and the range test then turns it down.
bool parseNumber(const char* text, const ValueRange range, int& number) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || end == text || *end != 0 || value < range.lowest || value > range.highest)
        return false;
    number = static_cast<int>(value);
    return true;
}

bool parseCount(const char* text, int& count) {
    return parseNumber(text, {0, MaxSampleProfiles}, count);
}

bool parseWord(const DevDialog& dialog, const std::string_view text, int& value) {
    for (size_t i = 0; i < dialog.words.size(); ++i) {
        // Unused word slots are empty, so they are skipped; otherwise an empty argument would
        // match one of them.
        if (!dialog.words[i].empty() && dialog.words[i] == text) {
            value = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// The dialog's own numbers, each within its range, or PROFILES for a dialog without numbers.
bool parseDialogArguments(const DevDialog& dialog, const std::span<const char* const> given, int& profiles,
                          std::vector<int>& values) {
    // Leaving PROFILES out is valid and keeps the caller's number.
    if (dialog.valueCount == 0)
        return given.size() <= 1 && (given.empty() || parseCount(given[0], profiles));
    if (given.size() != static_cast<size_t>(dialog.valueCount))
        return false;
    for (size_t i = 0; i < given.size(); ++i) {
        int value = 0;
        // A number is tried first, then a word, so for duelend both "lost" and "1" give 1. On
        // failure the values already added stay in the vector, and the caller must drop them.
        if (!parseNumber(given[i], dialog.ranges[i], value) && !parseWord(dialog, given[i], value))
            return false;
        values.push_back(value);
    }
    return true;
}

const DevDialog* findDialog(const std::string_view name) {
    for (const DevDialog& dialog : devDialogs) {
        if (dialog.name == name)
            return &dialog;
    }
    return nullptr;
}

// Deep blue above, a warm glow low on the horizon.
void paintDusk(Surface& screen) {
    for (int row = 0; row < ScreenH; ++row) {
        // Dividing by ScreenH - 1 makes t exactly 1 on the last row, so the bottom colour is
        // reached in full.
        const float t = static_cast<float>(row) / (ScreenH - 1);
        const auto mix = [t](const int top, const int bottom) {
            // Squaring t holds the upper colour longer: halfway down, at row 300, only about a
            // quarter of the change has happened and red is 91 on its way from 46 to 226.
            return static_cast<int>(static_cast<float>(top) + (static_cast<float>(bottom - top)) * t * t);
        };
        Rect line = makeRect(0, row, ScreenW, 1);
        screen.fillRect(&line, opaqueColour(mix(46, 226), mix(50, 128), mix(112, 84)));
    }
}

// What the screens' own drawing functions make: a frame box and the two kinds of button.
void paintSamples(Surface& screen, const ScreenHost& host) {
    const Font* const font = host.uiFont();
    drawFrameBox(screen, 1, 0, -18, -33, font, "Box", 130, 0);
    // Lives only until this function returns. Without a font there is no outline either, and both
    // are passed on as null.
    const std::unique_ptr<Font> outline = font ? font->recoloured(0, 0, 0) : nullptr;
    drawButtonGraphic(screen, 8, 548, 2, "BUTTON", font, outline.get());
    drawUnavailableButton(screen, 657, 548, font);
}

void say(const char* what, const char* title) {
    std::printf("%s: %s\n", what, title);
    std::fflush(stdout);
}

class DialogScreen : public AppState {
  public:
    DialogScreen(ScreenHost& host, std::vector<const DevDialog*> dialogs, std::vector<int> values,
                 const bool tour)
        : AppState(host), dialogs(std::move(dialogs)), values(std::move(values)), tour(tour) {}

    void draw() override {
        Surface* const screen = screenSurface();
        if (!screen)
            return;
        // The first draw with a surface paints the background once and only then opens a dialog.
        // Without a surface painted stays false, so the next draw tries again.
        if (!painted) {
            paintDusk(*screen);
            paintSamples(*screen, host);
            painted = true;
            AppState::present();
            if (!modalFrame)
                openNext();
            return;
        }
        if (modalFrame)
            modalFrame->draw(screen);
        else
            host.drawOverlaysAndPresent();
    }

    bool update(const float timeStep) override {
        // Remembered before the update, because the tour moves on only when a frame was there and
        // has just gone.
        const bool hadFrame = modalFrame != nullptr;
        (void)updateModalFrame(*this, timeStep);
        // Must come before openNext: a new dialog could be given the address of the deleted one,
        // and report would then see no change and print nothing.
        report();
        if (hadFrame && !modalFrame && tour)
            openNext();
        return true;
    }

    bool handleEvent(const Event& event) override {
        if (event.type == KeyDown && event.key.key == EscapeKey)
            return false;
        if (event.type == MouseButtonDown && event.button.button == ButtonLeft && !tour && !modalFrame)
            openNext();
        return true;
    }

    ~DialogScreen() override {
        // The frame is deleted here, not later by the base class, so that report finds no frame
        // and prints "closed" for whatever was still open.
        modalFrame.reset();
        report();
    }

  private:
    void openNext() {
        if (next >= dialogs.size()) {
            // The tour ends after its last dialog; a single dialog opens again.
            if (tour) {
                postQuitEvent();
                return;
            }
            next = 0;
        }
        const DevDialog& dialog = *dialogs[next];
        std::vector<int> given = values;
        // The tour shows each dialog at its lowest numbers.
        if (tour || given.size() != static_cast<size_t>(dialog.valueCount)) {
            given.clear();
            for (int i = 0; i < dialog.valueCount; ++i)
                given.push_back(dialog.ranges[static_cast<size_t>(i)].lowest);
        }
        // The factory receives a view of the local vector, so it may read the numbers only during
        // this call.
        modalFrame = dialog.open(host, given);
        ++next;
        report();
    }

    // The dialog and its children as they stand, against what was last reported.
    void report() {
        std::vector<std::pair<const GgFrame*, const char*>> now;
        for (const GgFrame* frame = shownFrame(*this); frame; frame = frame->childFrame())
            now.emplace_back(frame, frame->frameTitle());
        // Counts the outer frames that are unchanged; everything beyond them has closed or opened.
        // If A with child B becomes A with child C, same is 1 and the lines are "closed: B",
        // "open: C".
        size_t same = 0;
        while (same < now.size() && same < shown.size() && now[same] == shown[same])
            ++same;
        // Backwards, so a child is reported closed before its parent.
        for (size_t i = shown.size(); i > same; --i)
            say("closed", shown[i - 1].second);
        for (size_t i = same; i < now.size(); ++i)
            say("open", now[i].second);
        shown = std::move(now);
    }

    std::vector<const DevDialog*> dialogs;
    std::vector<int> values;
    bool tour;
    size_t next = 0;
    bool painted = false;
    // Outermost frame first. The pointers may belong to deleted frames and are only compared,
    // never followed; the titles are printed after their frame has gone, so they must outlive it.
    std::vector<std::pair<const GgFrame*, const char*>> shown;
};

std::unique_ptr<AppState> startDialogs(App& app, std::vector<const DevDialog*> dialogs, int profiles,
                                       std::vector<int> values, const bool tour) {
    bool needsProfile = false;
    for (const DevDialog* dialog : dialogs)
        needsProfile = needsProfile || dialog->needsProfile;
    // One dialog that needs a profile is enough to raise 0 to 1, for the tour as well.
    if (needsProfile && profiles == 0)
        profiles = 1;
    // Has to come before makeSampleProfiles, which replaces the profile list and saves it.
    const std::string folder = useTemporarySaveFolder();
    if (folder.empty())
        return nullptr;
    std::printf("save folder: %s\n", folder.c_str());
    std::fflush(stdout);
    makeSampleProfiles(app, profiles);
    return std::make_unique<DialogScreen>(app, std::move(dialogs), std::move(values), tour);
}

} // namespace

namespace {

std::vector<std::string> temporaryFolders;

} // namespace

std::string useTemporarySaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ggdev-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data()))
        return {};
    // Listed before anything else can fail, so the folder is removed even when setenv fails.
    temporaryFolders.push_back(pattern);
    // Replaces an existing value and stays set for the rest of the process.
    if (setenv("XDG_DATA_HOME", pattern.c_str(), 1) != 0)
        return {};
    return getSaveFolder();
}

void removeTemporarySaveFolders() {
    for (const std::string& folder : temporaryFolders) {
        std::error_code ignored;
        // The overload with an error code doesn't throw, so one folder that can't be removed
        // doesn't keep the others from being tried.
        std::filesystem::remove_all(folder, ignored);
    }
    temporaryFolders.clear();
}

// Like the three factories below, it leaves the values unnamed: their rows in devDialogs have no
// numbers, so the span is empty.
std::unique_ptr<GgFrame> openProfilesDialog(ScreenHost& host, DevDialogValues) {
    return std::make_unique<GgFrameProfiles>(host);
}

std::unique_ptr<GgFrame> openNewProfileDialog(ScreenHost& host, DevDialogValues) {
    return std::make_unique<GgFrameNewProfiles>(host, nullptr);
}

std::unique_ptr<GgFrame> openRenameDialog(ScreenHost& host, DevDialogValues) {
    return std::make_unique<GgFrameRename>(host, nullptr);
}

std::unique_ptr<GgFrame> openConfirmDialog(ScreenHost& host, DevDialogValues) {
    return std::make_unique<GgFrameConfirm>(host, nullptr);
}

namespace {

// Goes to stderr, which keeps stdout for the reported lines. The lengths are passed because a
// string_view need not end in a null character.
void listDialogs() {
    std::fprintf(stderr, "dialogs:\n");
    for (const DevDialog& dialog : devDialogs)
        std::fprintf(stderr, "  %.*s %.*s\n", static_cast<int>(dialog.name.size()), dialog.name.data(),
                     static_cast<int>(dialog.arguments.size()), dialog.arguments.data());
}

} // namespace

std::unique_ptr<AppState> makeDialogScreen(GameRoot& root, const std::span<const char* const> args) {
    App& app = root.app();
    const DevDialog* const dialog = args.empty() ? nullptr : findDialog(args[0]);
    int profiles = 0;
    std::vector<int> values;
    // The null test comes first: a dialog was found only if args has a name, and only then is
    // subspan(1) valid.
    if (!dialog || !parseDialogArguments(*dialog, args.subspan(1), profiles, values)) {
        listDialogs();
        return nullptr;
    }
    return startDialogs(app, {dialog}, profiles, std::move(values), false);
}

std::unique_ptr<AppState> makeDialogTourScreen(GameRoot& root, const std::span<const char* const> args) {
    App& app = root.app();
    int profiles = TourProfiles;
    if (args.size() > 1 || (args.size() == 1 && !parseCount(args[0], profiles)))
        return nullptr;
    std::vector<const DevDialog*> all;
    // The table has static storage, so these pointers stay valid as long as the screen.
    for (const DevDialog& dialog : devDialogs)
        all.push_back(&dialog);
    return startDialogs(app, std::move(all), profiles, {}, true);
}
