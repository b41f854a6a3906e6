#pragma once
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <optional>

#include "gateway/web/web_panel_windows.h"

namespace tarvo::gateway {

// A frame: one changed rectangle of one pane as a binary WebSocket
// message. A header of kFrameHeaderBytes, numbers big-endian:
//   u8 version (kFrameVersion), u8 pane (kFrame* below), u16 block window,
//   u16 x, u16 y, u16 width, u16 height (pane pixels), u8 scale, u8 reserved,
// then a PNG of width × scale by height × scale device pixels.
inline constexpr int kFrameHeaderBytes = 14;
inline constexpr quint8 kFrameVersion = 1;
inline constexpr quint8 kFrameMeters = 0;
inline constexpr quint8 kFrameControls = 1;
inline constexpr quint8 kFrameBlock = 2;

struct PanelFrame {
    PaneRef pane;
    QRect rect; // pane pixels
    int scale = 1;
    QByteArray png;
};

// The frame of rect (pane pixels) of a pane image drawn at scale.
QByteArray encodePanelFrame(const PaneRef& pane, const QRect& rect, int scale, const QImage& image);
// The header and PNG of a frame; nullopt for bytes that are none.
std::optional<PanelFrame> decodePanelFrame(const QByteArray& bytes);

} // namespace tarvo::gateway
