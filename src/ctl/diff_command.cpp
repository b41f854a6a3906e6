// "diff A B": the parameters in which two presets differ, by caption and
// value label.
#include <QJsonArray>
#include <map>

#include "ctl/command_context.h"
#include "ctl/command_entry.h"
#include "ctl/exit_status.h"
#include "ctl/preset_rows_source.h"
#include "ctl/unit_session.h"

namespace tarvo::ctl {
namespace {

constexpr const char* kArrow = " \u2192 ";
constexpr const char* kMissing = "(none)";

// runCtl calls this to decide whether to connect, before runDiff has checked the number of words.
// Word 0 is the command, so A and B are words 1 and 2.
bool namesUnit(const CommandLine& line) { return line.word(1) == kUnitSource || line.word(2) == kUnitSource; }

int runDiff(CommandContext& c) {
    if (c.line.words.size() != 3) return c.usage("diff needs two presets: files, backup folders or unit");
    std::string error;
    const auto a = presetRowsOf(c.line.word(1), c.session, error);
    if (!a) return c.out.fail({exit_status::Failed, "diff: " + error});
    const auto b = presetRowsOf(c.line.word(2), c.session, error);
    if (!b) return c.out.fail({exit_status::Failed, "diff: " + error});

    // Rows are matched by page and caption: presets of two styles differ in
    // the parameters they hold.
    std::map<std::pair<std::string, std::string>, std::string> valuesOfB;
    std::map<std::string, int> captionUses;
    for (const PresetRow& row : *b) valuesOfB[{row.group, row.caption}] = row.value;
    for (const PresetRow& row : *a) ++captionUses[row.caption];
    QJsonArray differences;
    // Writes one difference in both forms: the text line goes out at once, while the JSON entry is
    // gathered for the single object at the end.
    const auto report = [&](const PresetRow& row, const std::string& before, const std::string& after) {
        // A caption that several rows of A share is not clear by itself, so the text line puts the
        // page before it. The JSON entry has the page in its own field every time.
        const std::string name = captionUses[row.caption] > 1 ? row.group + ": " + row.caption : row.caption;
        c.out.line(name + ": " + before + kArrow + after);
        differences.append(QJsonObject{{"page", QString::fromStdString(row.group)},
                                       {"caption", QString::fromStdString(row.caption)},
                                       {"a", QString::fromStdString(before)},
                                       {"b", QString::fromStdString(after)}});
    };
    for (const PresetRow& row : *a) {
        const auto it = valuesOfB.find({row.group, row.caption});
        // A row that B lacks gets "(none)" as its value and goes through the same comparison as
        // the others.
        const std::string other = it == valuesOfB.end() ? kMissing : it->second;
        if (other != row.value) report(row, row.value, other);
        // Removing what A has matched leaves the rows only B holds. If A has Drive and Tilt and B
        // has Drive and Gain, Gain remains for the last loop.
        if (it != valuesOfB.end()) valuesOfB.erase(it);
    }
    // Walks B itself and not the map, so that these rows come in B's order rather than sorted by
    // page and caption.
    for (const PresetRow& row : *b)
        if (valuesOfB.count({row.group, row.caption})) report(row, kMissing, row.value);
    // Written even when nothing differs, with a count of 0, so that a reader of the JSON can tell
    // equal presets from a failure.
    c.out.object({{"differences", differences}, {"count", differences.size()}});
    return exit_status::Ok;
}

} // namespace

const CommandEntry kDiffCommand{
    "diff", "diff A B",
    "Prints every parameter in which the presets A and B differ, by caption and\n"
    "value label (\"Clipper Drive: -1.0dB \u2192 +0.5dB\"). A and B are each a preset file,\n"
    "a backup folder (its preset on air) or \"unit\" (the unit's running preset; only\n"
    "then does diff connect). Ends with 0 whether or not they differ.",
    namesUnit, runDiff};

} // namespace tarvo::ctl
