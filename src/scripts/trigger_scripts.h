#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "scripts/script_field.h"

namespace tarvo {

class Link;

enum class ScriptSide { High = 0, Low = 1 };

// One script: up to 20 lines, an empty line held as none; count is one past
// the last line that counts (0 for an empty script).
struct ScriptLines {
    std::array<std::optional<std::string>, script_field::kMaxLines> lines;
    int count = 0;
};

// The HIGH and LOW scripts of the unit's eight trigger inputs (#1 to #8 are
// triggers 0 to 7).
struct TriggerScriptSet {
    static constexpr int kTriggers = 8;

    ScriptLines& script(int trigger, ScriptSide side) { return scripts[trigger][static_cast<int>(side)]; }
    const ScriptLines& script(int trigger, ScriptSide side) const { return scripts[trigger][static_cast<int>(side)]; }
    void clear() { scripts = {}; }

    std::array<std::array<ScriptLines, 2>, kTriggers> scripts{};
};

// What the trigger script editor window shows and sends, without the window:
// the lines as the unit last reported them, the lines as the user edits them,
// and the commands for the unit. The window calls the steps below on the
// main thread and shows the state they leave (fieldText, fieldsEnabled,
// changesPending). Messages go to the given sink (caption "Tarvo", OK).
class TriggerScriptEditing {
public:
    using MessageSink = std::function<void(const std::string& text)>;
    // The fill runs this long after the last trigger report.
    static constexpr int kFillDelayMs = 500;

    TriggerScriptEditing(Link* link, MessageSink message);

    // The window opens: both sets empty, trigger #1, the fields disabled with
    // "< Loading... >", and the link asked for the unit's trigger scripts.
    // Returns the fetch's result code.
    int32_t open();
    // The fill (the editor's timer, 500 ms after the last trigger report):
    // copies the link's trigger table into both sets and shows the current
    // trigger. False, with the fields left as they were, while the link holds
    // no trigger table yet.
    bool fill();

    int currentTrigger() const { return current_; }
    // Shows trigger t (a radio button was clicked).
    void showTrigger(int trigger);
    // The text of a field: the current trigger's lines that are not empty,
    // each followed by CR LF; "< Loading... >" or "< Saving... >" while the
    // fields are disabled.
    std::string fieldText(ScriptSide side) const;
    bool fieldsEnabled() const { return phase_ == Phase::Shown; }
    // Whether OK and Apply are enabled.
    bool changesPending() const { return changesPending_; }

    // The user changed the text of a field: OK and Apply are enabled.
    void fieldEdited(ScriptSide side);
    // Whether the field has edits that were not read back yet (it has not
    // lost the focus since).
    bool fieldUnread(ScriptSide side) const { return unread_[static_cast<int>(side)]; }
    // The field lost the focus: its lines become the current trigger's script
    // ("Too many lines, extras ignored." above 20 lines).
    void fieldLeft(ScriptSide side, std::string_view text);

    // Sends each line that differs from what the unit reported. True when
    // every changed line went out; lines the unit cannot take, and a missing
    // connection, are reported as messages.
    bool apply();
    // OK: true when the window may close (everything applied).
    bool ok();
    // "Load from Card", "Save to Card"; the fields stay disabled until the
    // unit's next report fills them.
    void loadFromCard();
    void saveToCard();
    // "Test": sends the field's lines to the unit at once (nothing while the
    // fields are disabled).
    int test(std::string_view text);

    const TriggerScriptSet& edited() const { return edited_; }
    const TriggerScriptSet& received() const { return received_; }

private:
    enum class Phase { Loading, Saving, Shown };
    enum class ApplyOutcome { AllSent, SomeRefused, NoConnection };

    ApplyOutcome applyChanges();

    void message(std::string_view text) const;

    Link* link_;
    MessageSink message_;
    TriggerScriptSet edited_;
    TriggerScriptSet received_;
    int current_ = 0;
    Phase phase_ = Phase::Loading;
    bool changesPending_ = false;
    std::array<bool, 2> unread_{};
};

} // namespace tarvo
