// The unit's daypart schedule: requests 13 to 16 and 21.
#include <array>

#include "link/commands/command_handlers.h"
#include "link/commands/command_steps.h"
#include "link/link.h"
#include "link/link_timing.h"

namespace tarvo {

namespace {

using command_steps::packedHour;
using command_steps::packedMinute;
using command_steps::packedSecond;
using command_steps::packTime;

// Day names by day code, as the unit reads them in daypart commands.
constexpr std::array<const char*, 10> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu",
                                                   "Fri", "Sat", "M-F", "S-S", "All"};

// Days 0 to 9 match the entries of kDayNames, so a day that passes can index it. The latest time
// is 23:59:59; 24:00:00 is refused. The order of start and end is not compared.
bool validDaypart(int day, int startHour, int startMinute, int startSecond, int endHour, int endMinute, int endSecond) {
    auto hourOk = [](int h) { return h >= 0 && h <= 23; };
    auto sixtyOk = [](int v) { return v >= 0 && v <= 59; };
    return day >= 0 && day <= 9 && hourOk(startHour) && sixtyOk(startMinute) && sixtyOk(startSecond) &&
           hourOk(endHour) && sixtyOk(endMinute) && sixtyOk(endSecond);
}

// The preset or slot shares its argument with the day (day × 65536 + number).
bool packable(int number) { return number >= 0 && number < 65536; }

// For commands whose line takes no arguments. On an error reply the caller gets its result before
// the reader is released.
void finishReplied(Link& link, LineFormat<> line, std::initializer_list<ExpectedReply> replies) {
    int32_t r = command_steps::sendAndAwait(link, replies, link_timing::kCommandReply, BlankLines::AtOnce, line);
    command_steps::finishReleasingErrors(link, r);
}

} // namespace

int32_t Link::addDaypart(int day, int startHour, int startMinute, int startSecond, int endHour, int endMinute,
                         int endSecond, int preset, int flags) {
    // The fields are packed without masks, so ranges are checked first: day 1 with preset -1 would
    // make 65535 and come out as day 0, preset 65535.
    if (!validDaypart(day, startHour, startMinute, startSecond, endHour, endMinute, endSecond) || !packable(preset))
        return result::InvalidArgument;
    // Day 7 with preset 12 travels as 458764, which the handler splits by / and % 65536 into 7 and
    // 12 again. A start of 8:30:15 travels as 531983.
    return request(command::AddDaypart, static_cast<intptr_t>(day) * 65536 + preset,
                   packTime(startHour, startMinute, startSecond), packTime(endHour, endMinute, endSecond), flags);
}

int32_t Link::setDaypartScript(int day, int startHour, int startMinute, int startSecond, int endHour, int endMinute,
                               int endSecond, int slot, std::optional<std::string_view> script) {
    if (!validDaypart(day, startHour, startMinute, startSecond, endHour, endMinute, endSecond) || !packable(slot))
        return result::InvalidArgument;
    // Tries the same line the handler will send, so a script with bytes that cannot be sent, or
    // one that makes the line too long, is refused here. Without a script the line holds only
    // checked numbers and a day name.
    if (script && command_steps::checkLine("partmod \"%s %i:%02i:%02i\" \"%i:%02i:%02i\" %i %s",
                                           kDayNames[static_cast<size_t>(day)], startHour, startMinute, startSecond,
                                           endHour, endMinute, endSecond, slot, *script) != result::Ok)
        return result::InvalidArgument;
    std::string_view text = script.value_or(std::string_view());
    // The address of the local text stays good because the caller waits here until the handler has
    // finished. A missing script goes as 0, an empty one still as a pointer.
    return request(command::ModifyDaypart, static_cast<intptr_t>(day) * 65536 + slot,
                   packTime(startHour, startMinute, startSecond), packTime(endHour, endMinute, endSecond),
                   script ? requestArg(&text) : 0);
}

int32_t Link::removeDaypart(int number) { return request(command::RemoveDaypart, number); }

int32_t Link::saveDayparts() { return request(command::SaveDayparts); }

int32_t Link::loadDayparts() { return request(command::LoadDayparts); }

void addDaypartHandler(Link& link) {
    LinkRequest* req = link.currentRequest();
    const int day = static_cast<int>(req->arg0 / 65536);
    const int preset = static_cast<int>(req->arg0 % 65536);
    const intptr_t start = req->arg1;
    const intptr_t end = req->arg2;
    const int flags = static_cast<int>(req->arg3);
    // Checked again before the day indexes kDayNames. Nothing has been sent yet, so the phase is
    // set here; on the normal path sendAndAwait sets it.
    if (day < 0 || day > 9) {
        link.setPhase(ReplyPhase::Working);
        link.finish(result::InvalidArgument);
        return;
    }
    // No success line of partadd is awaited, so echo is sent behind it: its answer ends the wait
    // when no overlap error came first. Day 7 from 8:30:15 to 17:00:00 with preset 12 and flags 1
    // gives partadd "M-F 8:30:15" "17:00:00" 12 1.
    int32_t r = command_steps::sendAndAwait(
        link, {{"echo.", result::Ok}, {"ERROR: Overlap ", result::ErrorReply}}, link_timing::kCommandReply,
        BlankLines::AtOnce, "partadd \"%s %i:%02i:%02i\" \"%i:%02i:%02i\" %i %i\r\necho",
        kDayNames[static_cast<size_t>(day)], packedHour(start), packedMinute(start), packedSecond(start),
        packedHour(end), packedMinute(end), packedSecond(end), preset, flags);
    command_steps::finishReleasingErrors(link, r);
}

void removeDaypartHandler(Link& link) {
    const int number = static_cast<int>(link.currentRequest()->arg0);
    link.setPhase(ReplyPhase::Working);
    // No reply is awaited: the result tells whether the line was sent, not whether the unit had
    // such a daypart.
    link.finish(link.sendLine(BlankLines::AtOnce, "partremove %i 1", number));
}

void saveDaypartsHandler(Link& link) {
    finishReplied(link, "partsave", {{"Work: Done!", result::Ok}, {"ERROR:", result::ErrorReply}});
}

void loadDaypartsHandler(Link& link) {
    // The answer to echo marks the end here too, whereas partsave is matched by its own done line.
    finishReplied(link, "partload\r\necho", {{"echo.", result::Ok}, {"ERROR:", result::ErrorReply}});
}

// An empty slot goes without script: the line then ends in a blank.
void modifyDaypartHandler(Link& link) {
    LinkRequest* req = link.currentRequest();
    const int day = static_cast<int>(req->arg0 / 65536);
    const int slot = static_cast<int>(req->arg0 % 65536);
    const intptr_t start = req->arg1;
    const intptr_t end = req->arg2;
    const std::string_view* script = requestPointer<const std::string_view>(req->arg3);
    link.setPhase(ReplyPhase::Working);
    if (day < 0 || day > 9) {
        link.finish(result::InvalidArgument);
        return;
    }
    const char* dayName = kDayNames[static_cast<size_t>(day)];
    int32_t r = script ? link.sendLine(BlankLines::AtOnce, "partmod \"%s %i:%02i:%02i\" \"%i:%02i:%02i\" %i %s",
                                       dayName, packedHour(start), packedMinute(start), packedSecond(start),
                                       packedHour(end), packedMinute(end), packedSecond(end), slot, *script)
                       : link.sendLine(BlankLines::AtOnce, "partmod \"%s %i:%02i:%02i\" \"%i:%02i:%02i\" %i ", dayName,
                                       packedHour(start), packedMinute(start), packedSecond(start), packedHour(end),
                                       packedMinute(end), packedSecond(end), slot);
    // This is the send's own code; an error line from the unit does not reach the caller through
    // it.
    link.finish(r);
}

} // namespace tarvo
