/*
 * Compares two samples of a process and words the outcome. Both judgements collect what grew in a
 * GrowthNotes and take the verdict from it; the full one also weighs resident memory, the other
 * stops at threads and descriptors. The samples come in time order, earlier first, and a fall in a
 * figure is no growth.
 */
#include "soak/growth_rule.h"

#include <algorithm>

namespace tarvo::soak {

namespace {

class GrowthNotes {
public:
    void note(const std::string& what, long before, long after) {
        if (!text_.empty()) text_ += "; ";
        text_ += what + " " + std::to_string(before) + " -> " + std::to_string(after);
    }
    void countsOf(const ProcessUsage& earlier, const ProcessUsage& later) {
        if (later.threads > earlier.threads) note("threads", earlier.threads, later.threads);
        if (later.descriptors > earlier.descriptors) note("fds", earlier.descriptors, later.descriptors);
    }
    GrowthVerdict verdict() const {
        // The text doubles as the flag: growth is whatever left a note, so a new kind of check has
        // only to call note.
        if (text_.empty()) return {false, "no growth beyond noise"};
        return {true, "growth: " + text_};
    }

private:
    std::string text_;
};

} // namespace

GrowthVerdict judgeGrowth(const ProcessUsage& afterWarmUp, const ProcessUsage& atEnd) {
    GrowthNotes notes;
    notes.countsOf(afterWarmUp, atEnd);
    // At 10240 kB the share is 204 kB, so 1024 kB is allowed; at 102400 kB the share of 2048 kB
    // takes over. Growth equal to the allowance already counts.
    const long allowedKb = std::max(
        kResidentNoiseKb, static_cast<long>(static_cast<double>(afterWarmUp.residentKb) * kResidentNoiseShare));
    if (atEnd.residentKb - afterWarmUp.residentKb >= allowedKb)
        notes.note("rss_kb (allowed growth " + std::to_string(allowedKb) + ")", afterWarmUp.residentKb,
                   atEnd.residentKb);
    return notes.verdict();
}

GrowthVerdict judgeHeldCounts(const ProcessUsage& first, const ProcessUsage& last) {
    GrowthNotes notes;
    notes.countsOf(first, last);
    return notes.verdict();
}

std::string growthRuleText() {
    // The limits are written out here, so this text has to change together with the constants in
    // the header.
    return "threads and fds at the end not above their count after the warm-up; rss growth below 1024 kB or below 2 % "
           "of the rss after the warm-up";
}

} // namespace tarvo::soak
