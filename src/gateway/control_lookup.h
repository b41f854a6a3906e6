#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace tarvo {
class ControlTable;
}

namespace tarvo::gateway {

// A parameter control found by its id ("1941") or its caption ("Clipper
// Drive", any case, line breaks as spaces), with its value labels.
struct ControlMatch {
    int controlId = 0;
    QString caption;
    int positions = 0;  // how many positions it has (0: unknown)
    QStringList labels; // one per position, as the panel shows them; may be empty
};

struct ControlLookup {
    std::optional<ControlMatch> match;
    QString problem; // why none was found (unknown, or a caption of several controls)
};

ControlLookup findControl(const ControlTable& table, const QString& idOrCaption);

// The position a PUT names: a number in range, or one of the labels.
std::optional<int> positionFor(const ControlMatch& control, const QString& label);

} // namespace tarvo::gateway
