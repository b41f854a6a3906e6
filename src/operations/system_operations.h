#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

class Panel;

// The client's own version, shown in "About" beside the unit's versions.
inline constexpr std::string_view kDisplayVersion = "1.07";

// The text of "About": the unit's style, its release (bytes 6, 7, 8), BIOS
// (bytes 0, 1) and loadset (bytes 4, 5) versions and the client's display
// version, one per line. Bytes 2 and 3 are not shown.
std::string versionText(const std::array<uint8_t, 9>& bytes, std::string_view style);

// The handlers of the "System" page (608). They keep no state and run on
// the main thread; their questions and messages go through the panel's
// message box.
// "About" (658): the unit's versions from its last version report (zeros
// and no style while none is known).
void showVersion(Panel& panel);
// "Load from Card" (664): asks first, then loads the unit's system settings
// from its memory card; the unit then reports its new settings by itself.
void loadSystem(Panel& panel);
// "Save to Card" (665): asks first, then saves the unit's system settings
// on its memory card.
void saveSystem(Panel& panel);

// Binds 658, 664 and 665 in the panel's action table. Call before the
// "System" page is built.
void bindSystemOperations(Panel& panel);

} // namespace tarvo
