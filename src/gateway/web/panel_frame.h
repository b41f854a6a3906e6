#pragma once
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

#include "gateway/web/web_panel_windows.h"

namespace tarvo::gateway {

// A frame: everything that changed in one frame interval at one scale, as
// one binary WebSocket message, with at most one picture per pane: the
// pane's changed rectangles packed together into one PNG (an atlas), and a
// table of where each rectangle of it goes. A page decodes one image per
// pane and copies each rectangle out of it at the same size.
//
// Numbers are big-endian. A header of kFrameHeaderBytes:
//   u8 version (kFrameVersion), u8 scale, u16 picture count (at least one),
// then each picture, a header of kPictureHeaderBytes:
//   u8 pane (kFrame* below), u8 reserved (0), u16 block window (0 but for a block),
//   u16 atlas width, u16 atlas height (pane pixels),
//   u16 entry count (at least one), u32 PNG bytes,
// then its entries, kEntryBytes each:
//   u16 atlas x, u16 atlas y, u16 width, u16 height, u16 pane x, u16 pane y
// (pane pixels; each within the atlas, no two overlapping in it), then the
// PNG of atlas width × scale by atlas height × scale device pixels.
// Nothing follows the last picture.
inline constexpr int kFrameHeaderBytes = 4;
inline constexpr int kPictureHeaderBytes = 14;
inline constexpr int kEntryBytes = 12;
inline constexpr quint8 kFrameVersion = 3;
inline constexpr quint8 kFrameMeters = 0;
inline constexpr quint8 kFrameControls = 1;
inline constexpr quint8 kFrameBlock = 2;
inline constexpr int kMaxFramePictures = 0xFFFF;
inline constexpr int kMaxPictureEntries = 0xFFFF;

// One rectangle of an atlas and where it goes in its pane.
struct AtlasEntry {
    QRect atlas; // pane pixels within the atlas
    QPoint pane; // its top left in the pane

    bool operator==(const AtlasEntry&) const = default;
};

// The changed rectangles of one pane in one frame, packed into one PNG.
struct PanePicture {
    PaneRef pane;
    QSize atlasSize; // pane pixels
    std::vector<AtlasEntry> entries;
    QByteArray png;
};

struct PanelFrame {
    int scale = 1;
    std::vector<PanePicture> pictures;
};

// The message of a frame; empty for a frame that cannot be one (no
// picture, a picture without entries, two of one pane, an entry outside
// its atlas or over another, or a number out of its field's range).
QByteArray encodePanelFrame(const PanelFrame& frame);
// The frame a message holds; nullopt for bytes that are none (a wrong
// version, pane or length, a block number on another pane, a second
// picture of a pane, an empty atlas,
// entry or PNG, an entry outside its atlas or over another, bytes left
// over).
std::optional<PanelFrame> decodePanelFrame(const QByteArray& bytes);

} // namespace tarvo::gateway
