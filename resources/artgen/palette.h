#pragma once
// The look of the front panel in one place: the widget colours that the widgets
// draw around and over the bitmaps, and the colours of the artwork itself.

#include <QColor>

namespace tarvo::artgen {

// Colours the widgets draw with (captions, outlines, fills); the art is made to match.
namespace widget {
inline const QColor PanelBlue{0, 0, 96};
inline const QColor Silver{164, 206, 206};
inline const QColor Amber{255, 192, 0};
inline const QColor PaleCyan{159, 255, 255};
inline const QColor Grey{160, 160, 160};
inline const QColor LightGrey{208, 208, 208};
inline const QColor DarkRed{118, 0, 0};
inline const QColor TitleWhite{224, 224, 240};
inline const QColor HelpLine{44, 69, 138};
} // namespace widget

// Artwork colours.
namespace art {
// Panel metal: deep blue, brushed.
inline const QColor PanelTop{22, 52, 108};
inline const QColor PanelBottom{12, 32, 76};
inline const QColor PanelDeep{7, 20, 52};
inline const QColor EngraveLight{120, 170, 220};
inline const QColor EngraveDark{0, 6, 24};

// Silver bevels and outlines.
inline const QColor SilverHigh{236, 248, 248};
inline const QColor SilverMid{164, 206, 206};
inline const QColor SilverLow{76, 104, 118};
inline const QColor SilverShade{34, 48, 62};

// Button faces.
inline const QColor FaceTop{36, 78, 150};
inline const QColor FaceBottom{12, 36, 92};
inline const QColor ActiveTop{226, 255, 255};
inline const QColor ActiveBottom{128, 226, 236};
inline const QColor FocusRing{255, 192, 0};
inline const QColor FocusGlow{255, 214, 96};
inline const QColor DisabledTop{70, 78, 92};
inline const QColor DisabledBottom{44, 50, 62};
inline const QColor DisabledEdge{120, 126, 136};
inline const QColor SunkenTop{8, 22, 58};
inline const QColor SunkenBottom{20, 40, 84};

// Readouts and slots.
inline const QColor Readout{4, 14, 48};
inline const QColor SlotBlack{2, 6, 18};

// Meter segments: lit and unlit.
inline const QColor LitGreen{64, 232, 112};
inline const QColor LitCyan{96, 226, 255};
inline const QColor LitAmber{255, 192, 0};
inline const QColor LitOrange{255, 128, 16};
inline const QColor LitRed{255, 52, 40};
inline const QColor UnlitGreen{14, 46, 34};
inline const QColor UnlitCyan{12, 40, 58};
inline const QColor UnlitAmber{52, 40, 10};
inline const QColor UnlitRed{56, 14, 14};
inline const QColor SegmentGap{3, 8, 22};

// Knob.
inline const QColor KnobCapHigh{250, 255, 255};
inline const QColor KnobCapLow{150, 176, 186};
inline const QColor KnobRim{46, 66, 82};
inline const QColor KnobRimEdge{14, 22, 32};
inline const QColor KnobTick{200, 232, 236};
} // namespace art

} // namespace tarvo::artgen
