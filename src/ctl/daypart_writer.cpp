/*
 * Checks a new daypart against the present schedule, adds it through the link and then sends its
 * filled scripts one at a time. The checks come first, so their failures leave the unit as it was.
 * A script that fails ends the call after the daypart itself was added. The schedule is only read,
 * so a caller that adds several dayparts must bring it up to date in between.
 */
#include "ctl/daypart_writer.h"

#include <QThread>

#include "ctl/exit_status.h"
#include "ctl/schedule_facts.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "operations/daypart_rules.h"
#include "operations/schedule_operations.h"

namespace tarvo::ctl {
namespace {

// Start script k (from 1) is slot k, end script k slot kDaypartScriptSlots + k.
constexpr int kEndScriptSlot0 = kDaypartScriptSlots;

std::string describe(const DaypartInfo& d) {
    return std::string(spinnerDayWord(d.day)) + " " + timeOfDayText(d.startHour, d.startMinute, d.startSecond) + " - " +
           timeOfDayText(d.endHour, d.endMinute, d.endSecond);
}

} // namespace

std::optional<CtlFailure> addDaypartWithScripts(Link& link, const DaypartInfo& d,
                                                const std::vector<DaypartInfo>& schedule) {
    const std::string what = "daypart " + describe(d);
    if (d.preset <= 0) return CtlFailure{exit_status::Usage, what + ": the unit has no such preset"};
    const DaypartSpan span = spanOf(d);
    // An end equal to the start is refused too.
    if (span.end <= span.start) return CtlFailure{exit_status::Usage, what + ": the end must be after the start"};
    for (const DaypartInfo& other : schedule)
        if (daypartsOverlap(span, spanOf(other)))
            return CtlFailure{exit_status::UnitRefused, what + ": overlaps the daypart " + describe(other)};
    const int32_t added = link.addDaypart(d.day, d.startHour, d.startMinute, d.startSecond, d.endHour, d.endMinute,
                                          d.endSecond, d.preset, d.flags);
    // Handled before unitFailure, which gives the same status 5 but could not name the overlap.
    if (added == result::ErrorReply)
        return CtlFailure{exit_status::UnitRefused, what + ": the unit refused it (overlap)"};
    if (added != result::Ok) return unitFailure(what, added);
    for (int k = 0; k < kDaypartScriptSlots; ++k) {
        // Slots count from 1 and the arrays from 0: k = 0 sends startScripts[0] to slot 1 and
        // endScripts[0] to slot kDaypartScriptSlots + 1.
        for (const auto& [slot, text] : {std::pair{k + 1, &d.startScripts[static_cast<size_t>(k)]},
                                         std::pair{kEndScriptSlot0 + k + 1, &d.endScripts[static_cast<size_t>(k)]}}) {
            if (text->empty()) continue;
            // The pause stands before each script sent, so it also separates the first one from
            // the add.
            QThread::msleep(ScheduleOperations::kScriptPauseMs);
            const int32_t r = link.setDaypartScript(d.day, d.startHour, d.startMinute, d.startSecond, d.endHour,
                                                    d.endMinute, d.endSecond, slot, std::string_view(*text));
            if (r != result::Ok) return unitFailure(what + " script " + std::to_string(slot), r);
        }
    }
    return std::nullopt;
}

} // namespace tarvo::ctl
