#pragma once
#include <QWidget>

namespace tarvo::platform {

// Marks a window of the program whose user input waits while the main thread
// waits for the unit: the application keeps such input and hands it on, in
// order, once the wait is over. Windows without the mark (a file or message
// dialog opened from inside a wait) stay usable.
inline constexpr const char* kHoldsInputProperty = "tarvoHoldsInput";

inline void holdInputDuringWaits(QWidget& window) { window.setProperty(kHoldsInputProperty, true); }
inline bool holdsInputDuringWaits(const QWidget& window) { return window.property(kHoldsInputProperty).toBool(); }

} // namespace tarvo::platform
