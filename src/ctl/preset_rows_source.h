#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tarvo::ctl {

class UnitSession;

// One parameter of a preset as a printout shows it (UTF-8, line breaks as
// blanks): the page it is on, its caption and its value label.
struct PresetRow {
    std::string group;
    std::string caption;
    std::string value;
};

// The word that names the unit's running preset instead of a file.
inline constexpr const char* kUnitSource = "unit";

// The rows of a preset: the unit's running preset (source "unit"), a preset
// file, or the on-air preset of a backup folder. A file is loaded into a
// panel of its own, without a unit. Nothing, and why in error, when the
// file cannot be read.
std::optional<std::vector<PresetRow>> presetRowsOf(const std::string& source, UnitSession& session, std::string& error);

} // namespace tarvo::ctl
