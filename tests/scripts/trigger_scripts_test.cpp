// The trigger script editing against the simulated unit over loopback TCP:
// what it fetches, shows, and sends back.
#include "scripts/trigger_scripts.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "scripts/trigger_script_messages.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "platform/event_sink.h"
#include "support/poll_until.h"
#include "support/sim_process.h"
#include "link/link_events.h"

namespace tarvo {
namespace {

using testing::pollUntil;
using testing::SimProcess;
using Clock = std::chrono::steady_clock;

// Counts the trigger events (link_event::Triggers) and when the last one came.
class TriggerEvents final : public platform::EventSink {
public:
    // The count and the time change under one lock, so settledAfter cannot see a new count paired
    // with the time of an older event.
    void post(int32_t id, int64_t, int64_t) override {
        if (id != link_event::Triggers) return;
        std::lock_guard lock(mutex_);
        ++count_;
        last_ = Clock::now();
    }
    int count() const {
        std::lock_guard lock(mutex_);
        return count_;
    }
    // True once events have come since `before` and none for quietMs.
    bool settledAfter(int before, int quietMs) const {
        // Both conditions are needed: silence alone would also hold before the first report
        // arrives. With before = 3 and quietMs = 250, it takes a fourth event and then more than
        // 250 ms without another.
        std::lock_guard lock(mutex_);
        return count_ > before && Clock::now() - last_ > std::chrono::milliseconds(quietMs);
    }

private:
    mutable std::mutex mutex_;
    int count_ = 0;
    Clock::time_point last_;
};

// Gives each test a link logged in to its own simulated unit, and an editor whose messages are
// collected in messages_. The tests check the lines the unit received, using mark and
// receivedSince to cut out the part that belongs to one action.
class TriggerScriptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is set before the thread starts, so that no trigger event can be posted without
        // being counted.
        link_.setEventSink(&events_);
        ASSERT_EQ(link_.startThread(), 0);
        ASSERT_TRUE(unit_.started());
        ASSERT_EQ(link_.connect(unit_.target()), 0);
        ASSERT_EQ(link_.login("tarvo"), 0);
    }
    void TearDown() override { link_.stopThread(); }

    // Puts a line into the unit's scripts before the editor opens.
    void seed(int trigger, ScriptSide side, int line, const std::string& text) {
        // setTrigger takes the HIGH text and then the LOW text; the side not being seeded is
        // passed as nullopt. Trigger and line count from 0 here, but from 1 in the lines sent to
        // the unit.
        const std::optional<std::string_view> t = text;
        ASSERT_EQ(side == ScriptSide::High ? link_.setTrigger(trigger, line, t, std::nullopt)
                                           : link_.setTrigger(trigger, line, std::nullopt, t),
                  0);
    }

    // Opens the editing and fills it once the unit's reports have settled.
    void openAndFill() {
        // Taken before open, because a report could arrive before open returns and would then be
        // missed by the wait below.
        const int before = events_.count();
        ASSERT_EQ(editing_.open(), 0);
        EXPECT_FALSE(editing_.fieldsEnabled());
        EXPECT_EQ(editing_.fieldText(ScriptSide::High), "< Loading... >");
        EXPECT_EQ(editing_.fieldText(ScriptSide::Low), "< Loading... >");
        ASSERT_TRUE(pollUntil([&] { return events_.settledAfter(before, 250); }));
        ASSERT_TRUE(editing_.fill());
        EXPECT_TRUE(editing_.fieldsEnabled());
    }

    // The lines the unit received (blank lines left out), up to a marker line
    // sent now: nothing sent before the marker is still on its way then.
    std::vector<std::string> receivedUpToMarker() {
        const std::string marker = "timeinfo on";
        auto nonBlank = [&] {
            std::vector<std::string> lines = unit_.receivedLines();
            lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
            return lines;
        };
        const std::vector<std::string> before = nonBlank();
        // Earlier calls left markers of the same text in the list, so the new one is recognised by
        // the count going up, not by its mere presence.
        const auto markers = std::count(before.begin(), before.end(), marker);
        EXPECT_EQ(link_.sendScriptLine(marker), 0);
        std::vector<std::string> lines;
        EXPECT_TRUE(pollUntil([&] {
            lines = nonBlank();
            return std::count(lines.begin(), lines.end(), marker) > markers && lines.back() == marker;
        }));
        // Only the newest marker is removed. Older ones stay in the list, and mark allows for
        // that.
        if (!lines.empty()) lines.pop_back();
        return lines;
    }
    // The added 1 stands for the marker this call has just sent. If the unit had received 5 lines,
    // the marker is the sixth and mark gives 6, the index of the first line that follows it.
    size_t mark() { return receivedUpToMarker().size() + 1; }
    // The lines received since mark.
    std::vector<std::string> receivedSince(size_t from) {
        std::vector<std::string> lines = receivedUpToMarker();
        // When nothing arrived since the mark the size equals from, and the result is an empty
        // list.
        return lines.size() > from ? std::vector<std::string>(lines.begin() + static_cast<long>(from), lines.end())
                                   : std::vector<std::string>{};
    }

    // Members are destroyed in reverse order, so the declarations keep events_ alive longer than
    // link_, and link_ and messages_ longer than editing_, which uses both.
    TriggerEvents events_;
    Link link_;
    SimProcess unit_;
    std::vector<std::string> messages_;
    TriggerScriptEditing editing_{&link_, [this](const std::string& text) { messages_.push_back(text); }};
};

TEST_F(TriggerScriptsTest, OpenFetchesAndTheFillShowsTheReportedScripts) {
    seed(0, ScriptSide::High, 0, "preset 2");
    seed(0, ScriptSide::High, 2, "preset 4");
    for (int line = 0; line < 20; ++line) seed(2, ScriptSide::Low, line, "dpara 1 " + std::to_string(line));
    // Marked after the seeding, so that the seeded trigger lines do not count as sent by the
    // editor.
    const size_t from = mark();
    openAndFill();
    EXPECT_EQ(receivedSince(from), std::vector<std::string>{"triggerinfo on"});

    // Trigger #1: lines 1 and 3, shown as two consecutive lines.
    EXPECT_EQ(editing_.currentTrigger(), 0);
    EXPECT_EQ(editing_.fieldText(ScriptSide::High), "preset 2\r\npreset 4\r\n");
    EXPECT_EQ(editing_.received().script(0, ScriptSide::High).count, 3);
    EXPECT_EQ(editing_.edited().script(0, ScriptSide::High).count, 3);
    EXPECT_FALSE(editing_.edited().script(0, ScriptSide::High).lines[1]);

    // Trigger #3: all 20 LOW lines.
    editing_.showTrigger(2);
    EXPECT_EQ(editing_.received().script(2, ScriptSide::Low).count, 20);
    std::string all;
    for (int line = 0; line < 20; ++line) all += "dpara 1 " + std::to_string(line) + "\r\n";
    EXPECT_EQ(editing_.fieldText(ScriptSide::Low), all);
    EXPECT_FALSE(editing_.changesPending());
    EXPECT_TRUE(messages_.empty());
}

TEST_F(TriggerScriptsTest, WithoutATriggerTableTheFillWaitsAndAsksForIt) {
    const size_t from = mark();
    // Called without open, so no trigger table has been asked for yet; fill has to send the
    // request itself.
    EXPECT_FALSE(editing_.fill());
    EXPECT_FALSE(editing_.fieldsEnabled());
    EXPECT_EQ(editing_.fieldText(ScriptSide::High), "< Loading... >");
    EXPECT_EQ(receivedSince(from), std::vector<std::string>{"triggerinfo on"});
}

TEST_F(TriggerScriptsTest, ApplySendsTheChangedLinesOnly) {
    seed(0, ScriptSide::High, 0, "preset 2");
    seed(0, ScriptSide::High, 2, "preset 4");
    seed(1, ScriptSide::Low, 4, "preset 1");
    seed(3, ScriptSide::High, 0, "para 1 1");
    seed(3, ScriptSide::Low, 0, "para 1 2");
    openAndFill();

    // The cases build on each other: each edit starts from the scripts that the unit reported
    // after the case before it.
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"LOW line 5 of #2 alone",
         [&] {
             editing_.showTrigger(1);
             editing_.fieldEdited(ScriptSide::Low);
             editing_.fieldLeft(ScriptSide::Low, "\r\n\r\n\r\n\r\npreset 3\r\n");
         },
         {"trigger 2 5 preset 3"}},
        {"HIGH line 1 of #1 cleared",
         [&] {
             editing_.showTrigger(0);
             editing_.fieldEdited(ScriptSide::High);
             editing_.fieldLeft(ScriptSide::High, "\r\n\r\npreset 4\r\n");
         },
         {"trigger 9 1 "}},
        {"both lines of #4 line 1, HIGH first",
         [&] {
             editing_.showTrigger(3);
             // No fieldEdited comes first here: reading the field back is enough for apply to find
             // the change.
             editing_.fieldLeft(ScriptSide::High, "para 1 3");
             editing_.fieldLeft(ScriptSide::Low, "para 1 4");
         },
         {"trigger 12 1 para 1 3", "trigger 4 1 para 1 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit();
        const size_t from = mark();
        // Read before apply, so that a report arriving at once still counts as new.
        const int reports = events_.count();
        EXPECT_TRUE(editing_.apply());
        EXPECT_FALSE(editing_.changesPending());
        EXPECT_EQ(receivedSince(from), c.sent);
        // The unit reports the lines it took; the fill makes them the received set.
        ASSERT_TRUE(pollUntil([&] { return events_.settledAfter(reports, 100); }));
        ASSERT_TRUE(editing_.fill());
    }
    // Until the unit reports back, a second Apply sends the same again.
    editing_.showTrigger(1);
    editing_.fieldLeft(ScriptSide::Low, "para 2 2\r\n\r\n\r\n\r\npreset 3");
    const size_t from = mark();
    EXPECT_TRUE(editing_.apply());
    EXPECT_TRUE(editing_.apply());
    EXPECT_EQ(receivedSince(from), (std::vector<std::string>{"trigger 2 1 para 2 2", "trigger 2 1 para 2 2"}));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(TriggerScriptsTest, LinesMoveUpOnceTheFieldIsReadBack) {
    seed(0, ScriptSide::High, 0, "preset 2");
    seed(0, ScriptSide::High, 2, "preset 4");
    openAndFill();
    // The field shows the two lines; reading it back moves line 3 to line 2.
    editing_.fieldLeft(ScriptSide::High, editing_.fieldText(ScriptSide::High));
    const ScriptLines& high = editing_.edited().script(0, ScriptSide::High);
    EXPECT_EQ(high.count, 3);
    EXPECT_EQ(high.lines[1].value_or("none"), "preset 4");
    EXPECT_FALSE(high.lines[2]);
    const size_t from = mark();
    EXPECT_TRUE(editing_.apply());
    EXPECT_EQ(receivedSince(from), (std::vector<std::string>{"trigger 9 2 preset 4", "trigger 9 3 "}));
}

TEST_F(TriggerScriptsTest, MoreThanTwentyLinesAreCutWithAMessage) {
    openAndFill();
    std::string twenty;
    for (int line = 0; line < 20; ++line)
        twenty += "para 2 " + std::to_string(line) + "\r\n"; // 21 field lines, the last empty
    editing_.fieldLeft(ScriptSide::Low, twenty);
    // The empty 21st line, which comes from the last line break, is enough to bring up the
    // message, though no text is lost.
    EXPECT_EQ(messages_, std::vector<std::string>{"Too many lines, extras ignored."});
    const ScriptLines& low = editing_.edited().script(0, ScriptSide::Low);
    EXPECT_EQ(low.count, 20);
    EXPECT_EQ(low.lines[19].value_or("none"), "para 2 19");

    // A long line is cut to 84 characters.
    editing_.fieldLeft(ScriptSide::High, std::string(90, 'x'));
    EXPECT_EQ(editing_.edited().script(0, ScriptSide::High).lines[0].value_or(""), std::string(84, 'x'));
}

TEST_F(TriggerScriptsTest, LinesTheUnitCannotTakeAreNotSent) {
    openAndFill();
    editing_.fieldLeft(ScriptSide::High, "para 1\t2\r\npreset 3");
    // Eight characters: the seven of "preset " and the control character 0x7F.
    editing_.fieldLeft(ScriptSide::Low, std::string("preset \x7f", 8));
    const size_t from = mark();
    EXPECT_FALSE(editing_.apply());
    EXPECT_EQ(receivedSince(from), std::vector<std::string>{"trigger 9 2 preset 3"});
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], std::string(script_text::kScriptLinesRefused) + "#1 HIGH line 1, #1 LOW line 1.");
    // OK keeps the window open while lines were refused.
    EXPECT_FALSE(editing_.ok());
}

TEST_F(TriggerScriptsTest, TestSendsTheFieldsLinesAsTheyStand) {
    openAndFill();
    struct Case {
        const char* what;
        std::string field;
        std::vector<std::string> sent;
        std::vector<std::string> messages;
    };
    // Builds 22 lines, of which the first 20 are expected at the unit and the last two are dropped
    // with a message.
    std::string many;
    std::vector<std::string> first20;
    for (int line = 0; line < 22; ++line) {
        many += "say " + std::to_string(line) + "\r\n";
        if (line < 20) first20.push_back("say " + std::to_string(line));
    }
    const std::vector<Case> cases = {
        {"an empty field", "", {}, {}},
        {"empty lines skipped, formats kept", "say %s 100%\r\n\r\npreset 2", {"say %s 100%", "preset 2"}, {}},
        {"a tab refused",
         "say 1\r\nsay\t2\r\nsay 3",
         {"say 1", "say 3"},
         {std::string(script_text::kTestLinesRefused) + "2."}},
        {"more than 20 lines", many, first20, {"Too many lines, extras ignored."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages_.clear();
        const size_t from = mark();
        // The result counts the lines sent, not the lines in the field: in the tab case three
        // lines give 2, and the message names the refused one by its place in the field.
        EXPECT_EQ(editing_.test(c.field), static_cast<int>(c.sent.size()));
        EXPECT_EQ(receivedSince(from), c.sent);
        EXPECT_EQ(messages_, c.messages);
    }
}

TEST_F(TriggerScriptsTest, LoadAndSaveOnTheCard) {
    seed(4, ScriptSide::High, 0, "preset 5");
    openAndFill();
    editing_.showTrigger(4);
    // Typing alone marks changes as pending, before the field has been read back into the edited
    // scripts.
    editing_.fieldEdited(ScriptSide::High);
    EXPECT_TRUE(editing_.changesPending());

    size_t from = mark();
    // Loading drops the pending edit without sending it, so trigload is the only line expected.
    editing_.loadFromCard();
    EXPECT_EQ(receivedSince(from), std::vector<std::string>{"trigload"});
    EXPECT_FALSE(editing_.fieldsEnabled());
    EXPECT_EQ(editing_.fieldText(ScriptSide::High), "< Loading... >");
    EXPECT_FALSE(editing_.changesPending());

    // The unit's report fills the editor again; Save to Card applies first.
    ASSERT_TRUE(editing_.fill());
    editing_.fieldLeft(ScriptSide::High, "preset 6");
    from = mark();
    // The changed line has to reach the unit before trigsave, or the card would get the old
    // script. Here 13 is the HIGH side of #5.
    editing_.saveToCard();
    EXPECT_EQ(editing_.fieldText(ScriptSide::High), "< Saving... >");
    EXPECT_EQ(receivedSince(from), (std::vector<std::string>{"trigger 13 1 preset 6", "trigsave"}));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(TriggerScriptsTest, WithoutAConnectionNothingIsLost) {
    openAndFill();
    editing_.fieldEdited(ScriptSide::High);
    editing_.fieldLeft(ScriptSide::High, "preset 2");
    // The link is cut only after the edit, so that apply has a change to send and must keep it
    // when sending fails.
    ASSERT_EQ(link_.disconnect(), 0);

    EXPECT_FALSE(editing_.apply());
    EXPECT_EQ(messages_, std::vector<std::string>{"Not sent: there is no connection to the Tarvo."});
    EXPECT_TRUE(editing_.changesPending()) << "Apply may be tried again";

    messages_.clear();
    // Each of the two calls gives one message and must not switch to the loading or saving
    // display, since no report would come to end it.
    editing_.loadFromCard();
    editing_.saveToCard();
    EXPECT_EQ(messages_.size(), 2u);
    EXPECT_TRUE(editing_.fieldsEnabled());
    // The edit was given without a line break; the field is rebuilt from the edited lines, each of
    // which ends with one.
    EXPECT_EQ(editing_.fieldText(ScriptSide::High), "preset 2\r\n");
}

} // namespace
} // namespace tarvo
