/*
 * Lays out the payloads of the unit's reports. PayloadBuilder appends to one vector and returns
 * itself, so the order of the chained calls is the byte order of the result. The functions after
 * it build whole reports that way and finish with take(), which moves the vector out and therefore
 * has to come last.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::test {

// Builds record payloads byte by byte, the way the unit lays them out.
class PayloadBuilder {
public:
    PayloadBuilder& byte(uint8_t b) {
        bytes_.push_back(b);
        return *this;
    }
    PayloadBuilder& word(uint32_t w) {
        // Least significant byte first: 0x01020304 is stored as 04 03 02 01.
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(w >> (8 * i)));
        return *this;
    }
    // text, then zeros up to the field's size (the text is cut to the field).
    PayloadBuilder& field(const std::string& text, size_t size) {
        // "ab" in a field of 4 gives 'a', 'b', 0, 0; a text that fills the field has no
        // terminating zero.
        for (size_t i = 0; i < size; ++i) bytes_.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
        return *this;
    }
    // text and its terminating zero
    PayloadBuilder& text(const std::string& t) {
        bytes_.insert(bytes_.end(), t.begin(), t.end());
        bytes_.push_back(0);
        return *this;
    }
    // Adds neither padding nor a terminator, unlike field() and text().
    PayloadBuilder& raw(const std::string& t) {
        bytes_.insert(bytes_.end(), t.begin(), t.end());
        return *this;
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> take() { return std::move(bytes_); }
    size_t size() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
};

struct PresetSpec {
    char kind;
    std::string name;
    std::string algorithm;
};

// A full preset report: the current entry, then one 51-byte entry per preset.
inline std::vector<uint8_t> presetReport(const std::string& currentName, const std::string& currentAlgorithm,
                                         const std::vector<PresetSpec>& presets) {
    PayloadBuilder b;
    b.field(currentName, 25).field(currentAlgorithm, 25);
    // 1 + 25 + 25 = 51 bytes each, so two presets after the 50-byte current entry make 152.
    for (const auto& p : presets) b.byte(static_cast<uint8_t>(p.kind)).field(p.name, 25).field(p.algorithm, 25);
    return b.take();
}

struct DaypartSpec {
    std::string presetName;
    uint32_t start;
    uint32_t end;
    uint8_t day;
    uint8_t flags;
    std::vector<std::string> startScripts; // given slots from 0; the rest empty
    std::vector<std::string> endScripts;
};

inline void appendDaypart(PayloadBuilder& b, const DaypartSpec& d) {
    // The fixed part is 32 + 4 * 4 + 2 = 50 bytes; a zero word follows each of the two times.
    b.field(d.presetName, 32).word(d.start).word(0).word(d.end).word(0).byte(d.day).byte(d.flags);
    // An empty slot still takes its zero byte, so a daypart without scripts is 50 + 20 + 20 = 90
    // bytes long. Scripts past the twentieth are dropped.
    for (size_t i = 0; i < 20; ++i) b.text(i < d.startScripts.size() ? d.startScripts[i] : "");
    for (size_t i = 0; i < 20; ++i) b.text(i < d.endScripts.size() ? d.endScripts[i] : "");
}

inline std::vector<uint8_t> daypartReport(const std::vector<DaypartSpec>& dayparts) {
    PayloadBuilder b;
    for (const auto& d : dayparts) appendDaypart(b, d);
    return b.take();
}

inline std::vector<uint8_t> triggerReport(uint8_t x, uint8_t line, const std::string& first,
                                          const std::string& second) {
    // 2 + 85 + 85 = 172 bytes, whatever the length of the texts.
    return PayloadBuilder().byte(x).byte(line).field(first, 85).field(second, 85).take();
}

inline std::vector<uint8_t> versionReport(uint32_t a, uint32_t b, const std::string& text, uint8_t last) {
    return PayloadBuilder().word(a).word(b).field(text, 25).byte(last).take();
}

} // namespace tarvo::test
