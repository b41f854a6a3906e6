/*
 * Lays out the body of each report as raw bytes, before any record framing or character encoding.
 * The payload functions read the unit's state and append to a string through putField, putU32 and
 * putEntry, which fix the widths and the byte order. A client finds fields by their offset, so
 * order and widths are part of the protocol.
 */
#include "sim/report_payloads.h"

namespace tarvo::sim {

namespace {

// Keeps at most width - 1 bytes of the text, so a zero always ends the field; width must be at
// least 1.
void putField(std::string& out, const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width - 1);
    field.resize(width, '\0');
    out += field;
}

void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A null preset gives two fields of zeros, so the entry keeps its size.
void putEntry(std::string& out, const Preset* p) {
    putField(out, p ? p->name : "", kNameField);
    putField(out, p ? p->algorithm : "", kNameField);
}

} // namespace

std::string meterPayload(const std::array<std::uint8_t, 30>& readings) {
    return std::string(readings.begin(), readings.end());
}

std::string presetListPayload(const UnitState& state) {
    // The leading current entry has no 'U' or 'F' byte, unlike the entries after it.
    std::string out = currentPresetPayload(state);
    for (const Preset& p : state.presets()) {
        out += p.user ? 'U' : 'F';
        putEntry(out, &p);
    }
    return out;
}

std::string currentPresetPayload(const UnitState& state) {
    std::string out;
    putEntry(out, state.preset(state.currentPreset()));
    return out;
}

std::string valuePayload(const std::vector<ParamChange>& values) {
    std::string out;
    // Values past the limit are not sent; a caller with more must split them over several reports.
    const std::size_t n = values.size() < kValuesPerReport ? values.size() : kValuesPerReport;
    out += static_cast<char>(n & 0xFF);
    out += '\0';
    for (std::size_t i = 0; i < n; ++i) {
        const ParamChange& c = values[i];
        const unsigned index = static_cast<unsigned>(c.index) & 0xFFF;
        // The masks keep a large number from spilling into its neighbours' bits. Table 0, index
        // 662 (296 hex), value 600 (258 hex) gives the bytes 28 96 58 hex.
        const unsigned value = static_cast<unsigned>(c.value) & 0x3FF;
        // x: table in bits 0-1, value bits 8-9 in bits 2-3, index bits 8-11 in bits 4-7
        const unsigned x = (static_cast<unsigned>(c.table) & 3) | ((value >> 8) << 2) | ((index >> 8) << 4);
        out += static_cast<char>(x);
        out += static_cast<char>(index & 0xFF);
        out += static_cast<char>(value & 0xFF);
    }
    return out;
}

std::string versionPayload(const UnitIdentity& identity) {
    std::string out(identity.versionBytes.begin(), identity.versionBytes.end());
    // Room for 24 characters and the closing zero, the same limit that --style enforces.
    putField(out, identity.style, 25);
    out += static_cast<char>(identity.releasePatch);
    return out;
}

std::string daypartPayload(const std::vector<Daypart>& dayparts) {
    std::string out;
    for (const Daypart& d : dayparts) {
        putField(out, d.preset, 32);
        putU32(out, static_cast<std::uint32_t>(d.start));
        // The zero word fills the upper half of an eight-byte time.
        putU32(out, 0);
        putU32(out, static_cast<std::uint32_t>(d.end));
        putU32(out, 0);
        out += static_cast<char>(d.day);
        out += static_cast<char>(d.flags);
        // Scripts have no fixed width and no count; an empty one still takes its zero byte, which
        // keeps the later ones in place.
        for (const std::string& s : d.startScripts) out += s + '\0';
        for (const std::string& s : d.endScripts) out += s + '\0';
    }
    return out;
}

std::string clockPayload(std::int64_t unitSeconds) {
    std::string out;
    putU32(out, static_cast<std::uint32_t>(unitSeconds));
    putU32(out, 0);
    return out;
}

// Both numbers index the scripts directly, so the caller must pass ones that exist.
std::string triggerPayload(const TriggerScripts& triggers, int trigger, int line) {
    std::string out;
    out += static_cast<char>(trigger);
    out += static_cast<char>(line);
    putField(out, triggers[trigger][0][line], kTriggerLineField);
    putField(out, triggers[trigger][1][line], kTriggerLineField);
    return out;
}

} // namespace tarvo::sim
