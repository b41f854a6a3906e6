#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "link/link.h"

namespace tarvo::command_steps {

// Steps shared by the unit command handlers and wrappers.

// Overwrites a text's bytes with zeros before it is freed.
void wipe(std::string& text);

// Whether the line would be sent: 0, or -6 when a text is not safe (a byte
// below 32 or 127, a double quote inside a quoted field) or the line would not
// fit the send buffer. Wrappers check with this before making a request, so
// that nothing reaches the link thread that could not be sent whole.
template <class... Args>
int32_t checkLine(LineFormat<std::type_identity_t<Args>...> format, const Args&... args) {
    std::array<LineArg, sizeof...(Args)> list = {toLineArg(args)...};
    std::string scratch;
    int32_t checked = formatLine(scratch, format.text(), std::span<const LineArg>(list.data(), list.size()));
    wipe(scratch); // the line may hold a password
    return checked;
}

// After a failed send while waiting for a line: leaves the reader free (it may
// already have stopped at a line start) and the phase Working.
void freeReader(Link& link);

// Sets the phase AwaitLine and sends the line. On a failed send the reader is
// freed and the send's code returned; 0 otherwise.
template <class... Args>
int32_t sendAwaiting(Link& link, BlankLines blank, LineFormat<std::type_identity_t<Args>...> format,
                     const Args&... args) {
    link.setPhase(ReplyPhase::AwaitLine);
    int32_t sent = link.sendLine<Args...>(blank, format, args...);
    if (sent != result::Ok) freeReader(link);
    return sent;
}

// Sets the phase AwaitLine, sends the line and waits for one of the replies.
template <class... Args>
int32_t sendAndAwait(Link& link, std::initializer_list<ExpectedReply> replies, int timeoutMs, BlankLines blank,
                     LineFormat<std::type_identity_t<Args>...> format, const Args&... args) {
    int32_t sent = sendAwaiting<Args...>(link, blank, format, args...);
    if (sent != result::Ok) return sent;
    return link.awaitReply(replies, timeoutMs);
}

// Whether a wait's result came from a matched reply (the reader is then
// stopped at that line) rather than from a time-out or a failed send.
bool replyMatched(int32_t reply);

// Ends a handler after its wait: a matched reply lets the reader go, then the
// result is given.
void letGoAndFinish(Link& link, int32_t reply);

// Ends a handler whose unit errors are released: a matched 0 lets the reader
// go; an error reply gives the caller its result first and then releases the
// reader, so that the link thread is not free for the next request before the
// reader has passed that line; a time-out or failed send just finishes.
void finishReleasingErrors(Link& link, int32_t reply);

// Sends "y" with blank lines: the answer to the unit's question.
int32_t answerYes(Link& link);

// Packing of daypart items into one request argument.
inline intptr_t packTime(int hour, int minute, int second) {
    return static_cast<intptr_t>(hour) * 65536 + minute * 256 + second;
}
inline int packedHour(intptr_t t) { return static_cast<int>(t / 65536); }
inline int packedMinute(intptr_t t) { return static_cast<int>(t / 256 % 256); }
inline int packedSecond(intptr_t t) { return static_cast<int>(t % 256); }

} // namespace tarvo::command_steps
