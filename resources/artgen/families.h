#pragma once
// The bitmap families. Each paints the bitmaps it knows in panel pixels on a
// painter scaled for the target image and answers false for any other id.

#include <QPainter>

namespace tarvo::artgen {

bool paintBackground(int id, QPainter& p); // backgrounds.cpp
bool paintMenuButton(int id, QPainter& p); // menu_buttons.cpp
bool paintButton(int id, QPainter& p);     // buttons.cpp
bool paintKnobPart(int id, QPainter& p);   // knobs.cpp: knob, value label, volume
bool paintMeterPart(int id, QPainter& p);  // meters.cpp: bars, columns, dots, indicators

// Icons (icons.cpp): the application icon at a size, a connecting-animation frame.
void paintAppIcon(QPainter& p, int size);
void paintConnectingIcon(QPainter& p, int frame);

} // namespace tarvo::artgen
