#pragma once
#include <array>
#include <optional>

#include "tables/control_ids.h"

namespace tarvo {

// Which main-menu pages the unit lets levels 0 to 2 open: one entry per
// page button, in the column order of kColumnPage.
class PagePermissions {
public:
    static constexpr int kLevels = 3;
    static constexpr int kColumns = 6;
    static constexpr std::array<int, kColumns> kColumnPage{page_id::Preset,   page_id::Process,  page_id::Input,
                                                           page_id::Schedule, page_id::Encoding, page_id::Output};

    PagePermissions();

    // A level outside 0 to 2 (or a column outside 0 to 5) reads as not
    // allowed and is not stored.
    bool get(int level, int column) const;
    void set(int level, int column, bool allowed);

    // Column of a main-menu page button, or −1 for the system page's button and any other id.
    static int columnOf(int pageButtonId);

private:
    std::array<std::array<bool, kColumns>, kLevels> entries_{};
};

// Whether the main menu's page button buttonId is enabled at a security
// level; nothing for a level that changes nothing.
std::optional<bool> menuButtonState(int level, int buttonId, const PagePermissions& permissions);

// The seven page buttons of the main menu, in the order they are gated.
inline constexpr std::array<int, 7> kMenuPageButtons{page_id::Preset,   page_id::Process,  page_id::Input,
                                                     page_id::Schedule, page_id::Encoding, page_id::Output,
                                                     page_id::System};

} // namespace tarvo
