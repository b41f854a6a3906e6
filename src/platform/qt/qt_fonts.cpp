#include "platform/qt/qt_fonts.h"

#include <cmath>

namespace tarvo::platform {

namespace {
// Liberation Sans: ascent plus descent is about 1.15 em, so a cell height
// (positive height) holds a character height of height / 1.15.
constexpr double kCellPerEm = 1.15;

QFont::Weight qtWeight(int weight) {
    if (weight >= 900) return QFont::Black;
    if (weight >= 800) return QFont::ExtraBold;
    if (weight >= 700) return QFont::Bold;
    if (weight >= 600) return QFont::DemiBold;
    // The faces have no medium weight: 500 is drawn regular rather than
    // synthesised.
    if (weight >= 400 || weight <= 0) return QFont::Normal;
    return QFont::Light;
}
} // namespace

QFont qtFontFor(const FontSpec& wanted, bool antialiased) {
    QFont font;
    switch (wanted.face) {
    case FontFace::MsSansSerif: font.setFamily(kPanelFamily); break;
    case FontFace::Arial: font.setFamily(kArialFamily); break;
    case FontFace::ArialBlack: font.setFamily(kArialBlackFamily); break;
    }
    const int pixels = wanted.height < 0 ? -wanted.height : static_cast<int>(std::lround(wanted.height / kCellPerEm));
    font.setPixelSize(pixels > 0 ? pixels : 11);
    int weight = wanted.weight;
    if (wanted.face == FontFace::ArialBlack && weight < 900) weight = 900;
    font.setWeight(qtWeight(weight));
    font.setStyleStrategy(antialiased ? QFont::PreferAntialias : QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace tarvo::platform
