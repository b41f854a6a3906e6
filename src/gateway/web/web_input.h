#pragma once
#include "panel/pane_input.h"

namespace tarvo::gateway {

// One input of a browser viewer, in pane pixels, as the panel's routing takes it.
enum class WebInputType { Down, Up, Move, Wheel, Key, Char };

struct WebInput {
    WebInputType type = WebInputType::Down;
    PaneEvent where;
    int x = 0;
    int y = 0;
    int amount = 0;              // wheel: above 0 a step forward, else backward
    int key = 0;                 // key: the unit's key code (keys::Enter, ...)
    unsigned char character = 0; // char: a Windows-1252 byte
    bool leftHeld = false;       // move: the viewer's button is down (set by the hub)
};

// The pane sizes the coordinates are clipped to.
namespace pane_size {
inline constexpr int PaneWidth = 320;
inline constexpr int PaneHeight = 240;
inline constexpr int BlockWidth = 326;
inline constexpr int BlockHeight = 225;
} // namespace pane_size

} // namespace tarvo::gateway
