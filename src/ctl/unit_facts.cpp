/*
 * Turns what the link knows of the unit (clock, software release, presets) into plain values for
 * the commands. Only the reading of the preset list waits for the unit's reports. Preset names are
 * converted to UTF-8 on the way out, and a name to search for is converted back to code page 1252.
 */
#include "ctl/unit_facts.h"

#include <charconv>
#include <cstdio>

#include "ctl/ctl_output.h"
#include "ctl/unit_session.h"
#include "link/link.h"
#include "platform/text_codec.h"
#include "printing/print_rows.h"

namespace tarvo::ctl {
namespace {

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

} // namespace

std::optional<ClockFact> unitClock(const Link& link) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Both halves must be known: a date without a time, or the reverse, gives nothing.
    if (link.unitTime(h, mi, s) != 0 || link.unitDate(y, mo, d) != 0) return std::nullopt;
    return ClockFact{std::to_string(y) + "-" + twoDigits(mo) + "-" + twoDigits(d),
                     twoDigits(h) + ":" + twoDigits(mi) + ":" + twoDigits(s)};
}

std::string releaseText(const Link& link) {
    const UnitVersion v = unitVersionOf(&link);
    return std::to_string(v.bytes[6]) + "." + std::to_string(v.bytes[7]) + "." + std::to_string(v.bytes[8]);
}

std::optional<PresetFacts> presetFacts(UnitSession& session) {
    if (!session.awaitPresetList(kReportWaitMs)) return std::nullopt;
    Link& link = session.link();
    PresetFacts facts;
    std::string name, algorithm;
    // Entry 0 is the preset on air; the call returns its number in the list, which isUserPreset
    // needs below.
    facts.onAir.number = link.presetEntry(0, &name, &algorithm);
    facts.onAir.name = platform::cp1252ToUtf8(name);
    facts.onAir.algorithm = platform::cp1252ToUtf8(algorithm);
    facts.onAir.user = link.isUserPreset(facts.onAir.number);
    // No count is asked for: the numbers run from 1 until presetEntry returns 0.
    for (int k = 1;; ++k) {
        if (link.presetEntry(k, &name, &algorithm) == 0) break;
        facts.presets.push_back(
            {k, link.isUserPreset(k), platform::cp1252ToUtf8(name), platform::cp1252ToUtf8(algorithm)});
    }
    return facts;
}

QJsonObject presetJson(const PresetFact& preset) {
    return {{"number", preset.number},
            {"kind", preset.user ? "user" : "factory"},
            {"name", QString::fromStdString(preset.name)},
            {"algorithm", QString::fromStdString(preset.algorithm)}};
}

int presetNumberOf(Link& link, const std::string& text) {
    int number = 0;
    const char* end = text.data() + text.size();
    // Only a text that is a number to its last character counts as one: "12" does, while "12 Jazz"
    // or a number too large for int is searched as a name.
    if (const auto [ptr, ec] = std::from_chars(text.data(), end, number); ec == std::errc() && ptr == end)
        return link.presetEntry(number, nullptr, nullptr) != 0 && number > 0 ? number : 0;
    return link.findPreset(platform::utf8ToCp1252(text));
}

} // namespace tarvo::ctl
