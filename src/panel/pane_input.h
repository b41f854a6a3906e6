#pragma once

namespace tarvo {

// Input as the panel's routing sees it: pane pixels and the unit's key
// codes (13 Enter, 33 Page Up, 34 Page Down, 37..40 arrows, 45 Insert,
// 46 Delete). Characters are Windows-1252 bytes.
enum class PaneId { Meters, Controls, Main, Block };

struct PaneEvent {
    PaneId pane = PaneId::Controls;
    int blockWindow = 0; // for PaneId::Block
};

class PaneInput {
public:
    virtual ~PaneInput() = default;
    virtual void leftButtonDown(const PaneEvent& where, int x, int y) = 0;
    virtual void leftButtonUp(const PaneEvent& where, int x, int y) = 0;
    virtual void mouseMove(const PaneEvent& where, int x, int y, bool leftHeld) = 0;
    virtual void wheel(const PaneEvent& where, int amount) = 0;
    // Main window and panes act on key up; block windows on key down, with repeats.
    virtual void key(const PaneEvent& where, int keyCode) = 0;
    virtual void character(const PaneEvent& where, unsigned char c) = 0;
};

namespace keys {
inline constexpr int Enter = 13;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Backspace = 8;
} // namespace keys

} // namespace tarvo
