#pragma once
#include <QByteArray>
#include <QRect>
#include <optional>
#include <vector>

#include "gateway/web/web_panel_windows.h"

namespace tarvo::gateway {

// A frame: everything that changed in one frame interval at one scale, as
// one binary WebSocket message. Numbers are big-endian. A header of
// kFrameHeaderBytes:
//   u8 version (kFrameVersion), u8 scale, u16 patch count (at least one),
// then each patch, a header of kPatchHeaderBytes:
//   u8 pane (kFrame* below), u8 reserved (0), u16 block window,
//   u16 x, u16 y, u16 width, u16 height (pane pixels), u32 PNG bytes,
// followed by that many bytes of a PNG of width × scale by height × scale
// device pixels. Nothing follows the last patch.
inline constexpr int kFrameHeaderBytes = 4;
inline constexpr int kPatchHeaderBytes = 16;
inline constexpr quint8 kFrameVersion = 2;
inline constexpr quint8 kFrameMeters = 0;
inline constexpr quint8 kFrameControls = 1;
inline constexpr quint8 kFrameBlock = 2;
inline constexpr int kMaxFramePatches = 0xFFFF;

// One changed rectangle of one pane.
struct FramePatch {
    PaneRef pane;
    QRect rect; // pane pixels
    QByteArray png;
};

struct PanelFrame {
    int scale = 1;
    std::vector<FramePatch> patches;
};

// The message of a frame; empty for a frame that cannot be one (no patch,
// too many, or a number out of its field's range).
QByteArray encodePanelFrame(const PanelFrame& frame);
// The frame a message holds; nullopt for bytes that are none (a wrong
// version, pane or length, an empty rectangle or PNG, bytes left over).
std::optional<PanelFrame> decodePanelFrame(const QByteArray& bytes);

} // namespace tarvo::gateway
