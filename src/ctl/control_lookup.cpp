#include "ctl/control_lookup.h"

#include <cctype>
#include <charconv>

#include "platform/text_codec.h"
#include "tables/control_record.h"
#include "tables/control_table.h"
#include "tables/label_index.h"
#include "tables/param_class.h"

namespace tarvo::ctl {
namespace {

// A parameter without value labels takes the positions the unit's cells hold.
constexpr int kHighestCellValue = 32767;
constexpr const char* kPageSeparator = ":";

std::string shown(const char* text) { return text ? normalisedShown(text) : std::string(); }

std::optional<int> parseNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

ControlRef refOf(const ControlTable& table, int index) {
    const ControlRecord& record = table.record(index);
    return {record.controlId, index, shown(record.caption()), shown(table.pageTitleOf(index, record.pageId))};
}

} // namespace

// Line breaks and runs of blanks as one blank, none at the ends; the case kept.
std::string normalisedShown(const std::string& text) {
    std::string out;
    for (char c : platform::cp1252ToUtf8(text)) {
        const bool blank = c == ' ' || c == '\r' || c == '\n' || c == '\t';
        if (blank) {
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string normalisedText(const std::string& text) {
    std::string out = normalisedShown(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

ControlLookup findControl(const ControlTable& table, const std::string& nameOrId) {
    ControlLookup lookup;
    if (const auto id = parseNumber(nameOrId)) {
        const auto found = isParameter(*id) ? table.findRecord(*id) : std::nullopt;
        if (!found) {
            lookup.error = "no parameter has the id " + nameOrId;
            return lookup;
        }
        lookup.control = refOf(table, found->index);
        return lookup;
    }
    std::string wanted = normalisedText(nameOrId);
    std::string wantedPage;
    if (const size_t sep = nameOrId.find(kPageSeparator); sep != std::string::npos) {
        wantedPage = normalisedText(nameOrId.substr(0, sep));
        wanted = normalisedText(nameOrId.substr(sep + 1));
    }
    std::vector<ControlRef> matches;
    for (int i = 0; i < table.size(); ++i) {
        const ControlRecord& record = table.record(i);
        if (!isParameter(record.controlId) || !record.caption()) continue;
        ControlRef ref = refOf(table, i);
        if (normalisedText(ref.caption) != wanted) continue;
        if (!wantedPage.empty() && normalisedText(ref.pageTitle) != wantedPage) continue;
        bool seen = false;
        for (const ControlRef& m : matches) seen = seen || m.controlId == ref.controlId;
        if (!seen) matches.push_back(std::move(ref));
    }
    if (matches.size() == 1) {
        lookup.control = matches.front();
    } else if (matches.empty()) {
        lookup.error = "no parameter is captioned \"" + nameOrId + "\"";
    } else {
        lookup.error = "\"" + nameOrId + "\" names several parameters; give the id or \"PAGE: CAPTION\":";
        for (const ControlRef& m : matches)
            lookup.error += "\n  " + std::to_string(m.controlId) + "  " + m.pageTitle + ": " + m.caption;
    }
    return lookup;
}

std::vector<std::string> controlLabels(const ControlTable& table, const ControlRef& control) {
    std::vector<std::string> labels;
    const ControlRecord& record = table.record(control.recordIndex);
    const int count = labelCountOf(record);
    for (int position = 0; position < count; ++position) {
        const char* label = valueLabelOf(record, position);
        labels.push_back(label ? normalisedShown(label) : std::to_string(position));
    }
    return labels;
}

std::string positionLabel(const ControlTable& table, const ControlRef& control, int position) {
    const char* label = valueLabelOf(table.record(control.recordIndex), position);
    return label ? normalisedShown(label) : std::to_string(position);
}

std::optional<int> positionOf(const ControlTable& table, const ControlRef& control, const std::string& value) {
    const std::vector<std::string> labels = controlLabels(table, control);
    const std::string wanted = normalisedText(value);
    for (size_t i = 0; i < labels.size(); ++i)
        if (normalisedText(labels[i]) == wanted) return static_cast<int>(i);
    const auto number = parseNumber(value);
    if (!number || *number < 0) return std::nullopt;
    const int highest = labels.empty() ? kHighestCellValue : static_cast<int>(labels.size()) - 1;
    if (*number > highest) return std::nullopt;
    return number;
}

} // namespace tarvo::ctl
