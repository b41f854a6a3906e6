/*
 * Builds the panel's label texts from kLabelListRules and serves them as views. The first call to
 * any accessor runs build(), which appends the lists to one vector and notes where each starts and
 * how long it is; later calls only slice that vector. The C-string array runs parallel to it, so
 * the same start and count serve both.
 */
#include "tables/value_label_table.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tarvo {
namespace {

// Position k of a run, in hundredths, rounded half away from zero.
int64_t runValue(const NumberRun& run, int32_t k) {
    const int64_t num = static_cast<int64_t>(k) * run.stepNum;
    const int64_t den = run.stepDen;
    // Adding half the divisor before dividing rounds to nearest. Integer division truncates toward
    // zero, so negative products are negated first to round the same way. For CompositeVolts at k
    // = 127 the product is 104775, the offset (209550 + 254) / 508 = 413 and the value 538.
    const int64_t offset = num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
    return run.first + offset;
}

std::string runLabel(const NumberRun& run, int32_t k) {
    return formatHundredths(runValue(run, k), run.minDecimals, run.plus) + run.suffix;
}

struct Built {
    std::vector<std::string> labels;
    std::vector<const char*> texts; // labels[i].c_str(), made once labels is complete
    std::array<int, kLabelListCount> start{};
    std::array<int, kLabelListCount> count{};
};

Built build() {
    Built b;
    for (const LabelListRule& rule : kLabelListRules) {
        const auto n = static_cast<size_t>(rule.list);
        b.start[n] = static_cast<int>(b.labels.size());
        for (const char* w : rule.words) b.labels.emplace_back(w);
        // Override positions count from the first run label, not from any words before it.
        const int firstRun = static_cast<int>(b.labels.size());
        for (int32_t k = 0; k < rule.run.count; ++k) {
            std::string label = runLabel(rule.run, k);
            if (k < rule.secondLine.count) label += "\r\n" + runLabel(rule.secondLine, k);
            b.labels.push_back(std::move(label));
        }
        for (const LabelOverride& o : rule.overrides)
            if (o.position >= 0 && o.position < rule.run.count)
                b.labels[static_cast<size_t>(firstRun + o.position)] = o.text;
        b.count[n] = static_cast<int>(b.labels.size()) - b.start[n];
    }
    // Pointers are taken only after the last label is added, since growing the vector moves the
    // strings and can invalidate their c_str().
    for (const std::string& label : b.labels) b.texts.push_back(label.c_str());
    return b;
}

const Built& built() {
    static const Built table = build();
    return table;
}

} // namespace

// The sign is set aside first because -50 / 100 is 0 and would lose it. With minDecimals 1, -50
// gives "-0.5" and 25 gives "0.25"; with 0, 700 loses both decimals and the point and gives "7".
std::string formatHundredths(int64_t hundredths, int minDecimals, bool plus) {
    const bool negative = hundredths < 0;
    const int64_t magnitude = negative ? -hundredths : hundredths;
    std::string digits = std::to_string(magnitude / 100);
    const int64_t fraction = magnitude % 100;
    std::string decimals{static_cast<char>('0' + fraction / 10), static_cast<char>('0' + fraction % 10)};
    while (static_cast<int>(decimals.size()) > minDecimals && decimals.back() == '0') decimals.pop_back();
    std::string text;
    if (negative)
        text = "-";
    else if (plus && magnitude > 0)
        text = "+";
    text += digits;
    if (!decimals.empty()) text += "." + decimals;
    return text;
}

std::span<const std::string> valueLabelTable() { return built().labels; }

std::span<const std::string> labelList(LabelList list) {
    const Built& b = built();
    const auto n = static_cast<size_t>(list);
    // A value outside the enum gives an empty span instead of indexing past the arrays.
    if (n >= b.start.size()) return {};
    return std::span<const std::string>(b.labels).subspan(static_cast<size_t>(b.start[n]),
                                                          static_cast<size_t>(b.count[n]));
}

std::span<const char* const> labelListTexts(LabelList list) {
    const Built& b = built();
    const auto n = static_cast<size_t>(list);
    if (n >= b.start.size()) return {};
    return std::span<const char* const>(b.texts).subspan(static_cast<size_t>(b.start[n]),
                                                         static_cast<size_t>(b.count[n]));
}

int labelListStart(LabelList list) {
    const auto n = static_cast<size_t>(list);
    return n < built().start.size() ? built().start[n] : -1;
}

} // namespace tarvo
