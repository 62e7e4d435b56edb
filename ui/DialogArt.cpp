/*
 * Small drawing and closing helpers for dialogs, which reach fonts, surface and sounds through the
 * frame passed in; the drawing ones do nothing when the surface or the font is missing.
 */
#include "ui/DialogArt.h"

#include "engine/Font.h"
#include "ui/GgControls.h"

void drawTextAt(GgFrame& frame, const int x, const int y, const char* const text, const FrameFont kind) {
    const Font* const font = frame.fontOf(kind);
    Surface* const surface = frame.frameSurface();
    // The text goes in as an argument, not as the format, so a percent sign in it, as in "50%", is
    // drawn as it stands.
    if (font && surface)
        font->drawFormatted(*surface, x, y, "%s", text);
}

void drawTextCentredAt(GgFrame& frame, const int y, const char* const text, const FrameFont kind) {
    const Font* const font = frame.fontOf(kind);
    Surface* const surface = frame.frameSurface();
    if (font && surface)
        font->drawFormattedCentred(*surface, y, "%s", text);
}

void blitPictureAt(GgFrame& frame, const char* const path, const char* const maskPath, const int x,
                   const int y) {
    Surface* const surface = frame.frameSurface();
    if (!surface)
        return;
    // The picture is loaded anew on each call and freed on return, so this suits drawing once
    // rather than every frame.
    const Image picture = maskPath ? Image(path, maskPath) : Image(path);
    if (picture.surface)
        blitAt(*picture.surface, *surface, x, y);
}

GgCButton* addTextButton(GgFrame& frame, const int tiles, const char* const caption, const int dx,
                         const int dy, const uint8_t flags, const int id) {
    return frame.addNew<GgCButton>(tiles, caption, dx, dy, frame, flags, id, false, nullptr);
}

void fadeAndClose(GgFrame& frame) {
    frame.playSound(UiSound::Fade);
    frame.requestClose();
}
