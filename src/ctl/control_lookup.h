#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tarvo {
class ControlTable;
}

namespace tarvo::ctl {

// A unit parameter as the panel shows it: its control id, the record it is
// drawn from, its caption and the title of its page (line breaks as blanks).
struct ControlRef {
    int controlId = 0;
    int recordIndex = 0;
    std::string caption;
    std::string pageTitle;

    // How output names it: its caption, or "control ID" for one without.
    std::string name() const { return caption.empty() ? "control " + std::to_string(controlId) : caption; }
};

struct ControlLookup {
    std::optional<ControlRef> control;
    std::string error; // why none was found, with the candidates when several match
};

// A caption (case and runs of blanks do not count) or a control id. Only
// parameters the unit keeps are found; a caption several pages share is
// chosen by "PAGE TITLE: CAPTION".
ControlLookup findControl(const ControlTable& table, const std::string& nameOrId);

// A caption or label made comparable: line breaks and runs of blanks as one
// blank, no blanks at either end, lower case.
std::string normalisedText(const std::string& text);

// The same with the case kept: a caption or label as tarvo-ctl shows it.
std::string normalisedShown(const std::string& text);

// The label the control shows at position; the position as a number when
// the control has no label there.
std::string positionLabel(const ControlTable& table, const ControlRef& control, int position);

// The position a value names: one of the control's labels, else a position
// number within its range; nothing when it names neither.
std::optional<int> positionOf(const ControlTable& table, const ControlRef& control, const std::string& value);

// The labels of the control, one per position (empty when it has none).
std::vector<std::string> controlLabels(const ControlTable& table, const ControlRef& control);

} // namespace tarvo::ctl
