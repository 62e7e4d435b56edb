// Computer duels played to their verdict on the screen, headless, one after another.
#pragma once

// Plays `duels` duels and prints "soak: N duels, M moves, F frames, longest L frames, R moves/s" last;
// answers the program's exit status: non-zero when a duel did not end within its frame bound or a frame
// of the computer's thinking left the board changed.
int runDuelSoak(int duels);
