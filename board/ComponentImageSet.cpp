/*
 * Loads a component's picture with its place in the tile and its halo colour, then builds the
 * picture with the halo drawn in. loadComponentImageSet centres the picture and applies the
 * optional text files, in which an unusable line leaves the default standing. buildGlowPicture
 * runs afterwards, since it needs the final offsets and colour; it moves the original into plain
 * and puts the halo version in its place. clipToTile is also used for other tile pictures.
 */
#include "board/ComponentImageSet.h"

#include "board/TilePixels.h"
#include "engine/Stream.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr int MaxLineLength = 100;
constexpr int GlowWidth = 35, GlowHeight = 36;
constexpr int GlowInset = 8; // the halo's margin around a 35 by 36 component

// Offsets are stored in eight bits, so 200 becomes 127 instead of wrapping to a negative place.
int8_t toOffset(const int value) {
    return static_cast<int8_t>(std::clamp(value, -128, 127));
}

// A missing picture measures 0, so centring still gives a defined offset.
int sizeOf(const std::unique_ptr<Image>& image, const bool width) {
    if (!image || !image->surface)
        return 0;
    return width ? image->surface->w : image->surface->h;
}

// Lays the picture over the glow by its alpha: glow 200, picture 100 and alpha 51 give 160 + 20 =
// 180. Alpha 0 keeps the glow and 255 the picture.
uint8_t over(const int glow, const int picture, const int alpha) {
    return static_cast<uint8_t>(std::min(255, glow * (255 - alpha) / 255 + picture * alpha / 255));
}

} // namespace

// Spaces around the number are accepted, including the carriage return of a Windows line end: "
// 12\r" gives 12. "12px", an empty line and a value outside lo to hi give nothing.
std::optional<int> parseNumberLine(const std::string_view line, const int lo, const int hi) {
    // strtol needs a terminated string, which a string_view does not promise.
    const std::string text(line);
    const char* const start = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE)
        return std::nullopt;
    for (const char* rest = end; *rest; ++rest)
        if (!std::isspace(static_cast<unsigned char>(*rest)))
            return std::nullopt;
    if (value < lo || value > hi)
        return std::nullopt;
    return static_cast<int>(value);
}

// A file that does not open gives no lines, so the callers keep their defaults.
std::vector<std::string> readTextLines(const char* const path, const int count) {
    const FileHandle handle(path, true);
    if (!handle.file)
        return {};
    return readTextLines(handle.file, count);
}

std::vector<std::string> readTextLines(std::FILE* const file, const int count) {
    std::vector<std::string> lines;
    std::string line;
    bool tooLong = false;
    for (int c = std::fgetc(file); static_cast<int>(lines.size()) < count; c = std::fgetc(file)) {
        if (c == EOF || c == '\n') {
            // The end of the file right after a line break does not count as a further, empty
            // line; a last line without a break is still kept.
            if (c == EOF && line.empty() && !tooLong)
                break;
            // Blank and overlong lines keep their slot, because callers tell fields apart by
            // position. "?" is no number, so parseNumberLine rejects it.
            lines.push_back(tooLong ? std::string("?") : line);
            line.clear();
            tooLong = false;
            if (c == EOF)
                break;
        } else if (static_cast<int>(line.size()) < MaxLineLength) {
            line.push_back(static_cast<char>(c));
        } else {
            tooLong = true;
        }
    }
    return lines;
}

void applyOffsetLines(ComponentImageSet& set, const std::vector<std::string>& lines) {
    int8_t* const fields[2] = {&set.x, &set.y};
    // The shift is added to the centred offset: 5 with a line of "-3" gives 2. A bad first line
    // does not stop the second from applying.
    for (size_t i = 0; i < lines.size() && i < 2; ++i)
        if (const std::optional<int> shift = parseNumberLine(lines[i], -MaxOffsetShift, MaxOffsetShift))
            *fields[i] = toOffset(*fields[i] + *shift);
}

// Unlike the offsets, these values replace the defaults, each line on its own.
void applyColourLines(ComponentImageSet& set, const std::vector<std::string>& lines) {
    uint8_t* const fields[3] = {&set.red, &set.green, &set.blue};
    for (size_t i = 0; i < lines.size() && i < 3; ++i)
        if (const std::optional<int> value = parseNumberLine(lines[i], 0, 255))
            *fields[i] = static_cast<uint8_t>(*value);
}

ComponentImageSet loadComponentImageSet(const std::string& stem, const char* const alphaStem) {
    // The offsets follow the mask's stem and the colour follows the picture's, so components
    // sharing a mask share their placement.
    const std::string maskStem = alphaStem ? std::string(alphaStem) : stem;
    ComponentImageSet set;
    set.picture = std::make_unique<Image>((stem + ".bmp").c_str(), (maskStem + "_a.bmp").c_str());
    set.x = toOffset((TileWidth - sizeOf(set.picture, true)) / 2);
    set.y = toOffset((TileHeight - sizeOf(set.picture, false)) / 2);
    applyOffsetLines(set, readTextLines((maskStem + ".off").c_str(), 2));
    applyColourLines(set, readTextLines((stem + ".col").c_str(), 3));
    return set;
}

// Clears the alpha of pixels that fall outside the tile or on the template's frame, with x and y
// as the picture's place in the tile. Colours are kept.
void clipToTile(Surface& picture, const int x, const int y, const Surface* const tileTemplate) {
    if (!isPixel32(picture) || picture.format.aMask == 0)
        return;
    for (int row = 0; row < picture.h; ++row) {
        for (int col = 0; col < picture.w; ++col) {
            const int tx = col + x, ty = row + y;
            const bool inside = tx >= 0 && tx < TileWidth && ty >= 0 && ty < TileHeight;
            if (inside && !isTileFrame(tileTemplate, tx, ty))
                continue;
            Rgba pixel = readPixel(picture, col, row);
            pixel.a = 0;
            writePixel(picture, col, row, pixel);
        }
    }
}

// A filled plain marks a set already done, so a second call does not put a halo around a halo.
void buildGlowPicture(ComponentImageSet& set, const Surface* const tileTemplate, const Surface* const glow) {
    // A kind whose picture did not load gets no halo either: its cells show nothing.
    if (!set.picture || !set.picture->surface || set.picture->surface->w == 0 || set.plain)
        return;
    Surface& component = *set.picture->surface;
    clipToTile(component, set.x, set.y, tileTemplate);
    // The halo picture starts at the component's offset or at the glow's margin, whichever is
    // smaller: x = 10 gives 8, x = 3 gives 3.
    const int gx = std::min<int>(set.x, GlowInset), gy = std::min<int>(set.y, GlowInset);
    auto halo =
        std::make_unique<Image>(std::max(component.w, GlowWidth), std::max(component.h, GlowHeight), true);
    if (!halo->surface)
        return;
    for (int l = 0; l < halo->surface->h; ++l) {
        for (int m = 0; m < halo->surface->w; ++m) {
            // Converts a halo pixel to tile coordinates, then to the glow's. With x = 10, gx is 8,
            // so column m is glow column m and, below, component column m - 2.
            const int u = m + gx - GlowInset, v = l + gy - GlowInset;
            const bool inGlow = glow && u >= 0 && u < GlowWidth && v >= 0 && v < GlowHeight;
            // Scales the glow's red to an alpha: 140 gives 100 and 255 gives 182.
            const int glowAlpha = inGlow ? readPixel(*glow, u, v).r * 100 / 140 : 0;
            Rgba out{set.red, set.green, set.blue, static_cast<uint8_t>(glowAlpha)};
            const int px = m + gx - set.x, py = l + gy - set.y;
            if (insideSurface(component, px, py)) {
                const Rgba p = readPixel(component, px, py);
                out = {over(set.red, p.r, p.a), over(set.green, p.g, p.a), over(set.blue, p.b, p.a),
                       static_cast<uint8_t>(std::min(255, glowAlpha + p.a))};
            }
            writePixel(*halo->surface, m, l, out);
        }
    }
    // The component moves to plain before the halo takes its place, and its offsets are saved
    // before x and y are overwritten.
    set.plain = std::move(set.picture);
    set.plainX = set.x;
    set.plainY = set.y;
    set.picture = std::move(halo);
    set.x = static_cast<int8_t>(gx);
    set.y = static_cast<int8_t>(gy);
}
