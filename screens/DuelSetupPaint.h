// The duel set-up's one-time painting: its backdrop, the two players' halves, the button shadows, the
// value boxes and the step buttons; and the exchange that ticks and clears a check box.
#pragma once

#include "engine/Surface.h"

// The tiled background, the mirrored borders above and below, the grain and the darkened foot rows.
void paintSetupBackdrop(Surface& screen);
// White's lighter half and Black's darker one below the panel's title, with a ragged seam.
void paintPlayerHalves(Surface& screen);
void paintButtonShadows(Surface& screen);
// The frame side pieces that hold the three bottom buttons.
void paintButtonHolders(Surface& screen);
void paintValueBoxes(Surface& screen);
// The minus and plus buttons beside every value.
void paintStepButtons(Surface& screen);
// Swaps the screen's area at (x, y) with the picture, pixel for pixel.
void exchangeArea(Surface& screen, Surface& picture, int x, int y);
