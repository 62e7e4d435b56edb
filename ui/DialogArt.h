// What the dialogs of the menus, the game and the journey map draw onto their frame surface: texts at
// screen positions, texts centred on the screen's width and pictures blitted at screen positions.
#pragma once

#include "ui/GgFrame.h"

class GgCButton;

void drawTextAt(GgFrame& frame, int x, int y, const char* text, FrameFont kind = FrameFont::Frame);
void drawTextCentredAt(GgFrame& frame, int y, const char* text, FrameFont kind = FrameFont::Frame);
// A missing picture draws nothing; a null mask loads the picture alone.
void blitPictureAt(GgFrame& frame, const char* path, const char* maskPath, int x, int y);
GgCButton* addTextButton(GgFrame& frame, int tiles, const char* caption, int dx, int dy, uint8_t flags,
                         int id);
// What every OK-like button does when released.
void fadeAndClose(GgFrame& frame);
