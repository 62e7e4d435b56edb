// The helper imp's colours, shared by his board-screen pictures and his small maze figure, and his head
// as the dialogs show it.
#pragma once

#include "tools/assetgen/Style.h"

namespace imp {

inline constexpr style::Colour skin = style::hex(0x6fb04a);
inline constexpr style::Colour skinShade = style::hex(0x356a2a);
inline constexpr style::Colour earInside = style::hex(0xe08a8e);
inline constexpr style::Colour tunic = style::hex(0x1f6f78);
inline constexpr style::Colour tunicShade = style::hex(0x123e58);
inline constexpr style::Colour trim = style::palette::gold;
inline constexpr style::Colour shoe = style::hex(0x7a3a5e);
inline constexpr style::Colour iris = style::hex(0xe8b23a);

// The box of his resting head on the board screen, ear tips and leaf sprout included.
inline constexpr double headLeft = 20, headTop = 334, headWidth = 108, headHeight = 114;

// His resting head, drawn where it sits on the board screen.
void paintRestingHead(cairo_t* cr);

} // namespace imp
