#include "FuzzInput.h"

#include "engine/Font.h"

#include <memory>

// A font picture from outside: cut into glyphs, measured, recoloured and drawn, as the game uses it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFile file(data, size);
    const std::unique_ptr<Font> font = Font::load(file.stream);
    if (!font)
        return 0;
    const SurfacePtr target(createSurface(64, 32, 32, 0xff0000, 0xff00, 0xff, 0));
    const char* const text = "Glyph Garden 0123 !~\xe9\xff";
    font->drawText(*target, 2, 2, text);
    font->drawTextTight(*target, -5, 20, text);
    font->drawTextCentred(*target, 10, text);
    font->textWidth(text);
    const std::unique_ptr<Font> gold = font->recoloured(244, 206, 131);
    if (gold)
        gold->drawFormatted(*target, 0, 0, "%d", 42);
    return 0;
}
