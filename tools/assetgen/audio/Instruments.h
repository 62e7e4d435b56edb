// The garden's band: each instrument adds one note (start and length in seconds, pitch in Hz, velocity
// 0..1) to a buffer. Effects and songs share them so that the whole game sounds like one place.
#pragma once

#include "tools/assetgen/audio/Synth.h"

using Instrument = void (*)(Samples& out, double at, double duration, double hz, double velocity);

void harp(Samples& out, double at, double duration, double hz, double velocity);
void pizzicato(Samples& out, double at, double duration, double hz, double velocity);
void celesta(Samples& out, double at, double duration, double hz, double velocity);
void glassChime(Samples& out, double at, double duration, double hz, double velocity);
void marimba(Samples& out, double at, double duration, double hz, double velocity);
void flute(Samples& out, double at, double duration, double hz, double velocity);
void ocarina(Samples& out, double at, double duration, double hz, double velocity);
void pad(Samples& out, double at, double duration, double hz, double velocity);
void strings(Samples& out, double at, double duration, double hz, double velocity);
void bass(Samples& out, double at, double duration, double hz, double velocity);
void brass(Samples& out, double at, double duration, double hz, double velocity);
void timpani(Samples& out, double at, double duration, double hz, double velocity);

// Light percussion; the seed varies the noise from hit to hit.
using Drum = void (*)(Samples& out, double at, double velocity, uint32_t seed);

void softKick(Samples& out, double at, double velocity, uint32_t seed);
void shaker(Samples& out, double at, double velocity, uint32_t seed);
void rimClick(Samples& out, double at, double velocity, uint32_t seed);
void brushSnare(Samples& out, double at, double velocity, uint32_t seed);
void lowTom(Samples& out, double at, double velocity, uint32_t seed);
void tambourine(Samples& out, double at, double velocity, uint32_t seed);
void fingerCymbal(Samples& out, double at, double velocity, uint32_t seed);
