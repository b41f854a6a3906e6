// "get" and "set": one parameter by its id or caption, shown and taken as
// the panel shows it (the value label) or as a position.
#include "ctl/command_context.h"
#include "ctl/command_entry.h"
#include "ctl/control_lookup.h"
#include "ctl/exit_status.h"
#include "ctl/unit_session.h"
#include "link/result_codes.h"
#include "panel/panel.h"

namespace tarvo::ctl {
namespace {

// A refusal lists the labels a control takes up to this many, else the first and the last.
constexpr size_t kLabelsListed = 12;

// Used by both get and set, so a caller can parse the two results alike.
QJsonObject valueJson(const ControlRef& control, int position, const std::string& label) {
    return {{"id", control.controlId},
            {"caption", QString::fromStdString(control.caption)},
            {"page", QString::fromStdString(control.pageTitle)},
            {"position", position},
            {"label", QString::fromStdString(label)}};
}

// Sets status only when no control is found, after the error has been reported; the caller then
// just returns it.
std::optional<ControlRef> lookUp(CommandContext& c, int& status) {
    const ControlLookup lookup = findControl(c.session.panel().controlTable(), c.line.word(1));
    if (!lookup.control) status = c.out.fail({exit_status::Usage, lookup.error});
    return lookup.control;
}

int show(CommandContext& c, const ControlRef& control) {
    Panel& panel = c.session.panel();
    int position = 0;
    const int32_t code = panel.readPosition(control.controlId, position);
    // Checked before position is used: after a failed read the 0 it starts with would look like a
    // real position.
    if (code != result::Ok) return c.out.fail(unitFailure("get " + control.name(), code));
    const std::string label = positionLabel(panel.controlTable(), control, position);
    c.out.line(control.name() + ": " + label);
    c.out.object(valueJson(control, position, label));
    return exit_status::Ok;
}

int runGet(CommandContext& c) {
    // The command's own name counts as a word, so "get X" has two. A caption with a space must
    // therefore arrive as one word.
    if (c.line.words.size() != 2) return c.usage("get needs one parameter: its id or caption");
    int status = exit_status::Ok;
    const auto control = lookUp(c, status);
    // An empty control means that lookUp has already reported the error, so nothing more is
    // printed.
    return control ? show(c, *control) : status;
}

// Every check comes before setValue: a wrong number of words, an unknown control or a value that
// fits no position returns before anything is set.
int runSet(CommandContext& c) {
    if (c.line.words.size() != 3) return c.usage("set needs a parameter and its value");
    int status = exit_status::Ok;
    const auto control = lookUp(c, status);
    if (!control) return status;
    Panel& panel = c.session.panel();
    // The value may be a label or a position number; from here on only the position is used.
    const auto position = positionOf(panel.controlTable(), *control, c.line.word(2));
    if (!position) {
        const std::vector<std::string> labels = controlLabels(panel.controlTable(), *control);
        std::string known;
        // With 12 labels all are listed, with 13 only the first and last. The test also ensures
        // that the list is not empty when front and back are called.
        if (labels.size() > kLabelsListed) {
            known = labels.front() + " to " + labels.back();
        } else {
            // The labels "Off" and "On" become "Off, On": the separator is left out before the
            // first.
            for (const std::string& label : labels) known += (known.empty() ? "" : ", ") + label;
        }
        // A control without labels leaves known empty, and the message then ends after the refused
        // value.
        return c.out.fail({exit_status::Usage, control->name() + " cannot take \"" + c.line.word(2) + "\"" +
                                                   (known.empty() ? "" : "; it takes " + known)});
    }
    const int32_t code = panel.setValue(control->controlId, *position);
    if (code != result::Ok) return c.out.fail(unitFailure("set " + control->name(), code));
    // Made from the position that was sent, not from a new reading. A value given as a number is
    // thus still shown by its label.
    const std::string label = positionLabel(panel.controlTable(), *control, *position);
    c.out.line(control->name() + ": " + label);
    c.out.object(valueJson(*control, *position, label));
    return exit_status::Ok;
}

} // namespace

const CommandEntry kGetCommand{"get", "get CONTROL",
                               "Shows one parameter's value as the panel labels it (\"+1.5dB\"). CONTROL is\n"
                               "its control id or its caption (\"Clipper Drive\"); a caption that several\n"
                               "pages share is written \"PAGE: CAPTION\".",
                               nullptr, runGet};

// The two forms of VALUE in this help are those positionOf is asked to resolve in runSet; keep
// them in step.
const CommandEntry kSetCommand{"set", "set CONTROL VALUE",
                               "Sets one parameter. VALUE is one of its value labels (\"+1.5dB\", \"On\") or a\n"
                               "position number from 0.",
                               nullptr, runSet};

} // namespace tarvo::ctl
