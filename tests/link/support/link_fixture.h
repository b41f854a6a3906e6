#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/reports/info_record.h"
#include "link/link.h"
#include "link/support/recording_sink.h"
#include "link/support/scripted_unit.h"

namespace tarvo::test {

// A record as the unit sends it: after a line end, followed by one.
inline std::string recordBytes(int type, const std::vector<uint8_t>& payload) {
    const std::vector<uint8_t> record = info_record::encode(type, payload);
    return "\r\n" + std::string(record.begin(), record.end()) + "\r\n";
}

// The payload of a version report: two 32-bit values, the version text in a
// 25-byte field, one byte.
inline std::vector<uint8_t> versionPayload(const std::string& text) {
    std::vector<uint8_t> payload = {1, 0, 0, 0, 7, 0, 0, 0};
    for (size_t i = 0; i < 25; ++i) payload.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    payload.push_back(3);
    return payload;
}

// A started link, a scripted unit that answers "echo", and the events the link posts.
class LinkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        unit.on("echo", ScriptedUnit::reply("echo."));
        link.setEventSink(&sink);
        ASSERT_EQ(link.startThread(), 0);
    }
    void TearDown() override { link.stopThread(); }
    void connect() { ASSERT_EQ(link.connect(unit.target()), 0); }

    ScriptedUnit unit;
    RecordingSink sink;
    Link link;
};

} // namespace tarvo::test
