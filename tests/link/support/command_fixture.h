#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "link/link.h"
#include "link/link_events.h"
#include "link/support/command_unit.h"
#include "link/support/payload_builder.h"
#include "link/support/recording_sink.h"
#include "platform/event_sink.h"

namespace tarvo::test {

// Waits for one more event of this id than the seen ones, and gives the newest.
inline bool waitForNewEvent(RecordingSink& sink, int32_t id, size_t seen, RecordingSink::Event& out, int timeoutMs) {
    if (!sink.waitFor(id, seen + 1, timeoutMs)) return false;
    out = sink.events(id).back();
    return true;
}

// A link connected to a CommandUnit and logged in; lines sent by the test
// body are those after mark.
class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        link.setEventSink(&sink);
        ASSERT_EQ(link.startThread(), 0);
        ASSERT_EQ(link.connect(unit.target()), 0);
        ASSERT_EQ(link.login("secret"), 0) << ::testing::PrintToString(unit.lineTexts());
        ASSERT_TRUE(unit.waitForLine("presetinfo on", 2000));
        mark = unit.lineCount();
    }
    void TearDown() override { link.stopThread(); }

    // The lines the client sent since the test body began, once `n` are there.
    std::vector<std::string> sent(size_t n, int timeoutMs = 2000) {
        unit.waitForLines(mark, n, timeoutMs);
        return unit.linesSince(mark);
    }
    void markNow() { mark = unit.lineCount(); }

    // Makes the preset list known: three factory presets and two user presets.
    void sendPresets(const std::string& current = "Rock") {
        size_t seen = sink.events(link_event::Presets).size();
        unit.sendRecord(2, presetReport(current, "FM-A",
                                        {{'F', "Rock", "FM-A"},
                                         {'F', "Talk", "FM-B"},
                                         {'F', "Jazz", "FM-A"},
                                         {'U', "Mine", "FM-C"},
                                         {'U', "Spare", "FM-C"}}));
        ASSERT_TRUE(sink.waitFor(link_event::Presets, seen + 1, 2000));
    }

    CommandUnit unit; // outlives the link
    RecordingSink sink;
    Link link;
    size_t mark = 0;
};

} // namespace tarvo::test
