// Bumped whenever a sound, song or voice clip comes out differently, so that the generator rewrites them.
#pragma once

inline constexpr int audioVersion = 3;
