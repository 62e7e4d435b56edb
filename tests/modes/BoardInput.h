// A person's pointer on a board screen, as the App hands it on: at a cell's centre, pressed, dragged
// through a chain and let go.
#pragma once

#include "app/App.h"
#include "board/TilePixels.h"
#include "engine/Pointer.h"
#include "rules/BoardModel.h"
#include "tests/board/WidgetFixture.h"

#include <gtest/gtest.h>

#include <vector>

inline Point centreOf(const CellPos cell) {
    return {tileX(cell.row, cell.col) + 25, tileY(cell.row, cell.col) + 26};
}

inline void sendPointer(App& app, const EventType type, const Point at, const uint8_t button = ButtonLeft) {
    mousePosition = at;
    Event event = pointerEvent(type, button);
    if (type == MouseMotion)
        event.motion = {static_cast<uint16_t>(at.x), static_cast<uint16_t>(at.y)};
    EXPECT_TRUE(app.handleEvent(event));
}

// Presses the first cell, drags through the others and lets go on the last.
inline void dragChain(App& app, const std::vector<CellPos>& cells) {
    sendPointer(app, MouseButtonDown, centreOf(cells.front()));
    for (size_t i = 1; i < cells.size(); ++i)
        sendPointer(app, MouseMotion, centreOf(cells[i]));
    sendPointer(app, MouseButtonUp, centreOf(cells.back()));
}
