#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tarvo {

class Link;
class ScriptHolder;

enum class DaypartScript { Start, End };

// What the "Scripts" window of the daypart editor shows and changes, without
// the window: the start and end scripts and their two enable flags, held by
// the editor page's ScriptHolder. Every edit goes straight into the holder.
// Main thread only.
class ScheduleScriptsEditing {
public:
    using MessageSink = std::function<void(const std::string& text)>;
    // partFlags bits: 2 "Enable Start Script Execution", 4 "Enable End Script Execution".
    static constexpr std::uint8_t kStartEnabled = 2;
    static constexpr std::uint8_t kEndEnabled = 4;

    ScheduleScriptsEditing(ScriptHolder& holder, Link* link, MessageSink message);

    // The holder goes (with its page): nothing is read or written any more.
    void detach() { holder_ = nullptr; }
    bool attached() const { return holder_ != nullptr; }

    // The scripts below the holder's count joined by CR LF; an empty script
    // stays an empty line.
    std::string fieldText(DaypartScript which) const;
    bool executionEnabled(DaypartScript which) const;

    // The field lost the focus: its lines (at most 20) become the scripts.
    void fieldLeft(DaypartScript which, std::string_view text);
    // The check box of the script was clicked.
    void setExecutionEnabled(DaypartScript which, bool ticked);
    // "Test": sends the field's lines to the unit at once.
    int test(std::string_view text);

private:
    ScriptHolder* holder_;
    Link* link_;
    MessageSink message_;
};

} // namespace tarvo
