#include "gateway/web/exact_palette.h"

#include <array>
#include <cstdint>

namespace tarvo::gateway {

namespace {

// Colours to their palette index: open addressing in a table twice the
// palette's size, so that a probe stays short.
class ColourIndex {
public:
    static constexpr int kSlots = 2 * kMaxPaletteColours;
    static constexpr int kEmpty = -1;

    ColourIndex() { index_.fill(kEmpty); }

    // The colour's index, added when new; kEmpty once the palette is full.
    int indexOf(QRgb colour) {
        std::uint32_t slot = hash(colour);
        while (index_[slot] != kEmpty) {
            if (colours_[slot] == colour) return index_[slot];
            slot = (slot + 1) % kSlots;
        }
        if (table_.size() == kMaxPaletteColours) return kEmpty;
        colours_[slot] = colour;
        index_[slot] = static_cast<int>(table_.size());
        table_.push_back(colour);
        return index_[slot];
    }
    const QList<QRgb>& table() const { return table_; }

private:
    static std::uint32_t hash(QRgb colour) {
        constexpr std::uint32_t kGolden = 2654435761u; // Knuth's multiplicative hash
        return (colour * kGolden) % kSlots;
    }

    std::array<QRgb, kSlots> colours_{};
    std::array<int, kSlots> index_{};
    QList<QRgb> table_;
};

} // namespace

std::optional<QImage> exactPaletteImage(const QImage& opaque) {
    if (opaque.format() != QImage::Format_RGB32 || opaque.isNull()) return std::nullopt;
    QImage out(opaque.size(), QImage::Format_Indexed8);
    ColourIndex colours;
    for (int y = 0; y < opaque.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        uchar* line = out.scanLine(y);
        // Runs of one colour are common: the last colour's index is kept.
        QRgb last = 0;
        int lastIndex = ColourIndex::kEmpty;
        for (int x = 0; x < opaque.width(); ++x) {
            // Format_RGB32 leaves the top byte undefined: it is opaque.
            const QRgb colour = in[x] | 0xff000000u;
            if (lastIndex == ColourIndex::kEmpty || colour != last) {
                lastIndex = colours.indexOf(colour);
                if (lastIndex == ColourIndex::kEmpty) return std::nullopt;
                last = colour;
            }
            line[x] = static_cast<uchar>(lastIndex);
        }
    }
    out.setColorTable(colours.table());
    return out;
}

} // namespace tarvo::gateway
