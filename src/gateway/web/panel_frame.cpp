/*
 * Turns a PanelFrame into one binary message and back, with numbers in big-endian order. As
 * written, a message is a 4-byte header, then for each picture 14 bytes of header, 12 bytes an
 * entry and the PNG itself. The encoder checks the whole frame before writing a byte and returns
 * an empty array when something does not fit; the decoder walks the bytes with Reader and returns
 * nullopt instead. Both apply entriesFit and panesDistinct, and a change of layout must be made on
 * both sides.
 */
#include "gateway/web/panel_frame.h"

#include <QtEndian>
#include <limits>
#include <set>

namespace tarvo::gateway {

namespace {

constexpr int kMax16 = std::numeric_limits<quint16>::max();
constexpr int kMax8 = std::numeric_limits<quint8>::max();

quint8 paneCode(PaneId pane) {
    switch (pane) {
    case PaneId::Meters: return kFrameMeters;
    case PaneId::Block: return kFrameBlock;
    default: return kFrameControls;
    }
}

std::optional<PaneId> paneOfCode(quint8 code) {
    switch (code) {
    case kFrameMeters: return PaneId::Meters;
    case kFrameControls: return PaneId::Controls;
    case kFrameBlock: return PaneId::Block;
    default: return std::nullopt;
    }
}

// Guards the casts in put16, which would otherwise wrap: 65536 would be written as 0.
bool fits16(int value) { return value >= 0 && value <= kMax16; }

void put8(QByteArray& out, int value) { out.append(static_cast<char>(value)); }

void put16(QByteArray& out, int value) {
    uchar bytes[2];
    // The most significant byte goes first: 258 is written as 1, 2.
    qToBigEndian(static_cast<quint16>(value), bytes);
    out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void put32(QByteArray& out, qsizetype value) {
    uchar bytes[4];
    qToBigEndian(static_cast<quint32>(value), bytes);
    out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Reads the message front to back; any read past its end fails the reader.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
    // The reads below move on without checking, so callers ask has first. Comparing with what is
    // left avoids adding n to at_, which could overflow for a huge n.
    bool has(qsizetype n) const { return n >= 0 && bytes_.size() - at_ >= n; }
    bool atEnd() const { return at_ == bytes_.size(); }
    quint8 u8() { return static_cast<quint8>(bytes_[at_++]); }
    int u16() {
        const int v = qFromBigEndian<quint16>(data());
        at_ += 2;
        return v;
    }
    qint64 u32() {
        // Widened to 64 bits so that lengths from 2^31 up stay positive.
        const qint64 v = qFromBigEndian<quint32>(data());
        at_ += 4;
        return v;
    }
    QByteArray take(qsizetype n) {
        QByteArray part = bytes_.mid(at_, n);
        at_ += n;
        return part;
    }

private:
    const uchar* data() const { return reinterpret_cast<const uchar*>(bytes_.constData()) + at_; }
    // Held by reference: the array must outlive the reader.
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

// Every entry non-empty, within the atlas and over no other one.
bool entriesFit(const PanePicture& picture) {
    const QRect atlas(QPoint(0, 0), picture.atlasSize);
    if (atlas.isEmpty() || picture.entries.empty()) return false;
    for (size_t i = 0; i < picture.entries.size(); ++i) {
        const QRect& r = picture.entries[i].atlas;
        if (r.isEmpty() || !atlas.contains(r)) return false;
        // Compares each entry with those before it, so 4 entries take at most 6 tests.
        for (size_t j = 0; j < i; ++j)
            if (picture.entries[j].atlas.intersects(r)) return false;
    }
    return true;
}

// At most one picture per pane.
bool panesDistinct(const std::vector<PanePicture>& pictures) {
    std::set<PaneRef> seen;
    for (const PanePicture& p : pictures)
        if (!seen.insert(p.pane).second) return false;
    return true;
}

bool fieldsFit(const PanePicture& p) {
    // The atlas rectangles need no test here: entriesFit keeps them inside an atlas whose sides
    // fit 16 bits.
    if (!fits16(p.pane.block) || !fits16(p.atlasSize.width()) || !fits16(p.atlasSize.height()) ||
        static_cast<qsizetype>(p.entries.size()) > kMaxPictureEntries || p.png.isEmpty() ||
        p.png.size() > std::numeric_limits<quint32>::max())
        return false;
    for (const AtlasEntry& e : p.entries)
        if (!fits16(e.pane.x()) || !fits16(e.pane.y())) return false;
    return true;
}

} // namespace

QByteArray encodePanelFrame(const PanelFrame& frame) {
    const auto count = static_cast<qsizetype>(frame.pictures.size());
    if (count == 0 || count > kMaxFramePictures || frame.scale < 1 || frame.scale > kMax8 ||
        !panesDistinct(frame.pictures))
        return {};
    qsizetype total = kFrameHeaderBytes;
    for (const PanePicture& p : frame.pictures) {
        // fieldsFit goes first, so its entry limit bounds the pairwise comparison in entriesFit.
        if (!fieldsFit(p) || !entriesFit(p)) return {};
        // One picture with 2 entries and a 100-byte PNG is written as 4 + 14 + 24 + 100 = 142
        // bytes.
        total += kPictureHeaderBytes + static_cast<qsizetype>(p.entries.size()) * kEntryBytes + p.png.size();
    }
    QByteArray out;
    out.reserve(total);
    put8(out, kFrameVersion);
    put8(out, frame.scale);
    put16(out, static_cast<int>(count));
    for (const PanePicture& p : frame.pictures) {
        put8(out, paneCode(p.pane.pane));
        // Reserved byte, which the decoder reads and ignores.
        put8(out, 0);
        put16(out, p.pane.pane == PaneId::Block ? p.pane.block : 0);
        put16(out, p.atlasSize.width());
        put16(out, p.atlasSize.height());
        put16(out, static_cast<int>(p.entries.size()));
        put32(out, p.png.size());
        for (const AtlasEntry& e : p.entries) {
            put16(out, e.atlas.x());
            put16(out, e.atlas.y());
            put16(out, e.atlas.width());
            put16(out, e.atlas.height());
            put16(out, e.pane.x());
            put16(out, e.pane.y());
        }
        out.append(p.png);
    }
    return out;
}

std::optional<PanelFrame> decodePanelFrame(const QByteArray& bytes) {
    Reader in(bytes);
    // The length test stands first, since u8 reads without one.
    if (!in.has(kFrameHeaderBytes) || in.u8() != kFrameVersion) return std::nullopt;
    PanelFrame frame;
    frame.scale = in.u8();
    const int count = in.u16();
    if (frame.scale == 0 || count == 0) return std::nullopt;
    frame.pictures.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (!in.has(kPictureHeaderBytes)) return std::nullopt;
        PanePicture p;
        const std::optional<PaneId> pane = paneOfCode(in.u8());
        in.u8(); // reserved
        if (!pane) return std::nullopt;
        p.pane = {*pane, in.u16()};
        // Only a block window has a number.
        if (p.pane.pane != PaneId::Block && p.pane.block != 0) return std::nullopt;
        const int width = in.u16();
        const int height = in.u16();
        p.atlasSize = QSize(width, height);
        const int entries = in.u16();
        const qint64 pngBytes = in.u32();
        // Tested before the reserve below, so an entry count the message cannot hold allocates
        // nothing: 1000 entries need 12000 bytes to be left.
        if (pngBytes == 0 || !in.has(static_cast<qint64>(entries) * kEntryBytes)) return std::nullopt;
        p.entries.reserve(static_cast<size_t>(entries));
        for (int e = 0; e < entries; ++e) {
            const int ax = in.u16();
            const int ay = in.u16();
            const int w = in.u16();
            const int h = in.u16();
            const int px = in.u16();
            const int py = in.u16();
            p.entries.push_back({QRect(ax, ay, w, h), QPoint(px, py)});
        }
        // The PNG length is tested before take, because mid would quietly return fewer bytes while
        // at_ moved on by the full length.
        if (!entriesFit(p) || !in.has(pngBytes)) return std::nullopt;
        p.png = in.take(pngBytes);
        frame.pictures.push_back(std::move(p));
    }
    // Bytes left over after the last picture make the message invalid.
    if (!in.atEnd() || !panesDistinct(frame.pictures)) return std::nullopt;
    return frame;
}

} // namespace tarvo::gateway
