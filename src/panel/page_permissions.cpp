/*
 * Holds the table of main-menu pages that levels 0 to 2 may open and tells whether a menu button
 * is enabled. menuButtonState settles levels −2, 0, 3 and 4 without the table; for levels 1 and 2
 * it turns the button id into a column and looks the answer up.
 */
#include "panel/page_permissions.h"

namespace tarvo {

PagePermissions::PagePermissions() {
    // Level 1 may open the presets; level 2 the presets, the processing and the schedule.
    entries_[1][columnOf(page_id::Preset)] = true;
    entries_[2][columnOf(page_id::Preset)] = true;
    entries_[2][columnOf(page_id::Process)] = true;
    entries_[2][columnOf(page_id::Schedule)] = true;
}

int PagePermissions::columnOf(int pageButtonId) {
    for (int c = 0; c < kColumns; ++c) {
        if (kColumnPage[c] == pageButtonId) {
            return c;
        }
    }
    return -1;
}

bool PagePermissions::get(int level, int column) const {
    if (level < 0 || level >= kLevels || column < 0 || column >= kColumns) {
        return false;
    }
    return entries_[level][column];
}

void PagePermissions::set(int level, int column, bool allowed) {
    if (level < 0 || level >= kLevels || column < 0 || column >= kColumns) {
        return;
    }
    entries_[level][column] = allowed;
}

std::optional<bool> menuButtonState(int level, int buttonId, const PagePermissions& permissions) {
    switch (level) {
    case -2: // a file opened without a connection: only the processing page
        return buttonId == page_id::Process;
    case 0: return false;
    case 1:
    case 2: {
        const int column = PagePermissions::columnOf(buttonId);
        // The system page's button has column −1, so it stays disabled at levels 1 and 2 whatever
        // set has stored.
        return column >= 0 && permissions.get(level, column);
    }
    case 3:
    case 4: return true;
    default: return std::nullopt;
    }
}

} // namespace tarvo
