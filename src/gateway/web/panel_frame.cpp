#include "gateway/web/panel_frame.h"

#include <QtEndian>
#include <limits>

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

bool fits16(int value) { return value >= 0 && value <= kMax16; }

void put8(QByteArray& out, int value) { out.append(static_cast<char>(value)); }

void put16(QByteArray& out, int value) {
    uchar bytes[2];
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
    bool has(qsizetype n) const { return n >= 0 && bytes_.size() - at_ >= n; }
    bool atEnd() const { return at_ == bytes_.size(); }
    quint8 u8() { return static_cast<quint8>(bytes_[at_++]); }
    int u16() {
        const int v = qFromBigEndian<quint16>(data());
        at_ += 2;
        return v;
    }
    qint64 u32() {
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
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

} // namespace

QByteArray encodePanelFrame(const PanelFrame& frame) {
    const auto count = static_cast<qsizetype>(frame.patches.size());
    if (count == 0 || count > kMaxFramePatches || frame.scale < 1 || frame.scale > kMax8) return {};
    qsizetype total = kFrameHeaderBytes;
    for (const FramePatch& p : frame.patches) {
        if (!fits16(p.pane.block) || !fits16(p.rect.x()) || !fits16(p.rect.y()) || !fits16(p.rect.width()) ||
            !fits16(p.rect.height()) || p.png.size() > std::numeric_limits<quint32>::max())
            return {};
        total += kPatchHeaderBytes + p.png.size();
    }
    QByteArray out;
    out.reserve(total);
    put8(out, kFrameVersion);
    put8(out, frame.scale);
    put16(out, static_cast<int>(count));
    for (const FramePatch& p : frame.patches) {
        put8(out, paneCode(p.pane.pane));
        put8(out, 0);
        put16(out, p.pane.block);
        put16(out, p.rect.x());
        put16(out, p.rect.y());
        put16(out, p.rect.width());
        put16(out, p.rect.height());
        put32(out, p.png.size());
        out.append(p.png);
    }
    return out;
}

std::optional<PanelFrame> decodePanelFrame(const QByteArray& bytes) {
    Reader in(bytes);
    if (!in.has(kFrameHeaderBytes) || in.u8() != kFrameVersion) return std::nullopt;
    PanelFrame frame;
    frame.scale = in.u8();
    const int count = in.u16();
    if (frame.scale == 0 || count == 0) return std::nullopt;
    frame.patches.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (!in.has(kPatchHeaderBytes)) return std::nullopt;
        FramePatch p;
        const std::optional<PaneId> pane = paneOfCode(in.u8());
        in.u8(); // reserved
        if (!pane) return std::nullopt;
        p.pane = {*pane, in.u16()};
        const int x = in.u16();
        const int y = in.u16();
        const int width = in.u16();
        const int height = in.u16();
        const qint64 pngBytes = in.u32();
        if (width == 0 || height == 0 || pngBytes == 0 || !in.has(pngBytes)) return std::nullopt;
        p.rect = QRect(x, y, width, height);
        p.png = in.take(pngBytes);
        frame.patches.push_back(std::move(p));
    }
    if (!in.atEnd()) return std::nullopt;
    return frame;
}

} // namespace tarvo::gateway
