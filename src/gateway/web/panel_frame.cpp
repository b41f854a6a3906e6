#include "gateway/web/panel_frame.h"

#include <QBuffer>
#include <QtEndian>

namespace tarvo::gateway {

namespace {

quint8 paneCode(PaneId pane) {
    switch (pane) {
    case PaneId::Meters: return kFrameMeters;
    case PaneId::Block: return kFrameBlock;
    default: return kFrameControls;
    }
}

void put16(QByteArray& out, int offset, int value) {
    qToBigEndian(static_cast<quint16>(value), reinterpret_cast<uchar*>(out.data()) + offset);
}

int get16(const QByteArray& in, int offset) {
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(in.constData()) + offset);
}

} // namespace

QByteArray encodePanelFrame(const PaneRef& pane, const QRect& rect, int scale, const QImage& image) {
    const QRect device(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
    QImage part = image.copy(device);
    part.setDevicePixelRatio(1.0);
    // The panes are opaque: PNG without alpha is smaller and the same picture.
    part.convertTo(QImage::Format_RGB32);
    QByteArray out(kFrameHeaderBytes, '\0');
    out[0] = static_cast<char>(kFrameVersion);
    out[1] = static_cast<char>(paneCode(pane.pane));
    put16(out, 2, pane.block);
    put16(out, 4, rect.x());
    put16(out, 6, rect.y());
    put16(out, 8, rect.width());
    put16(out, 10, rect.height());
    out[12] = static_cast<char>(scale);
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    part.save(&buffer, "PNG");
    return out;
}

std::optional<PanelFrame> decodePanelFrame(const QByteArray& bytes) {
    if (bytes.size() < kFrameHeaderBytes || static_cast<quint8>(bytes[0]) != kFrameVersion) return std::nullopt;
    PanelFrame f;
    switch (static_cast<quint8>(bytes[1])) {
    case kFrameMeters: f.pane.pane = PaneId::Meters; break;
    case kFrameControls: f.pane.pane = PaneId::Controls; break;
    case kFrameBlock: f.pane.pane = PaneId::Block; break;
    default: return std::nullopt;
    }
    f.pane.block = get16(bytes, 2);
    f.rect = QRect(get16(bytes, 4), get16(bytes, 6), get16(bytes, 8), get16(bytes, 10));
    f.scale = static_cast<quint8>(bytes[12]);
    f.png = bytes.mid(kFrameHeaderBytes);
    return f;
}

} // namespace tarvo::gateway
