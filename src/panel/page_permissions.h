#pragma once
#include <array>
#include <cstdint>

#include "tables/control_ids.h"

namespace tarvo {

// Which main-menu pages the unit lets levels 0 to 2 open: one 0/1 entry per
// page button, in the column order 605, 602, 603, 606, 604, 607.
class PagePermissions {
public:
    static constexpr int kLevels = 3;
    static constexpr int kColumns = 6;
    static constexpr std::array<int, kColumns> kColumnPage{page_id::Preset,   page_id::Process,  page_id::Input,
                                                           page_id::Schedule, page_id::Encoding, page_id::Output};

    PagePermissions();

    // A level outside 0 to 2 (or a column outside 0 to 5) reads as 0 and is not stored.
    int get(int level, int column) const;
    void set(int level, int column, int value);

    // Column of a main-menu page button, or −1 for 608 and any other id.
    static int columnOf(int pageButtonId);

private:
    std::array<std::array<uint16_t, kColumns>, kLevels> entries_{};
};

// What the main menu's page button buttonId is at a security level:
// 1 enabled, 0 disabled, −1 the level changes nothing.
int menuButtonState(int level, int buttonId, const PagePermissions& permissions);

// The seven page buttons of the main menu, in the order they are gated.
inline constexpr std::array<int, 7> kMenuPageButtons{page_id::Preset,   page_id::Process,  page_id::Input,
                                                     page_id::Schedule, page_id::Encoding, page_id::Output,
                                                     page_id::System};

} // namespace tarvo
