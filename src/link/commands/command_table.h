#pragma once
#include <cstdint>

namespace tarvo {

class Link;

// A command handler runs on the link thread. It reads its arguments from
// link.currentRequest() and gives its result exactly once with link.finish()
// (which also wakes the caller); after that it must not touch the arguments.
// The disconnect handler also runs without a request (currentRequest() is
// null, finish() does nothing).
using CommandHandler = void (*)(Link& link);

inline constexpr int32_t kCommandCount = 24;

namespace command {
inline constexpr int32_t Connect = 0;
inline constexpr int32_t Disconnect = 1;
inline constexpr int32_t Login = 2;
inline constexpr int32_t Logout = 3;
inline constexpr int32_t FetchValue = 4;
inline constexpr int32_t SetValue = 5;
inline constexpr int32_t SetTime = 6;
inline constexpr int32_t SetDate = 7;
inline constexpr int32_t SelectPreset = 8;
inline constexpr int32_t RenamePreset = 9;
inline constexpr int32_t DeletePreset = 10;
inline constexpr int32_t SavePreset = 11;
inline constexpr int32_t SavePresetAs = 12;
inline constexpr int32_t AddDaypart = 13;
inline constexpr int32_t RemoveDaypart = 14;
inline constexpr int32_t SaveDayparts = 15;
inline constexpr int32_t LoadDayparts = 16;
inline constexpr int32_t SaveSystem = 17;
inline constexpr int32_t LoadSystem = 18;
inline constexpr int32_t SystemDefaults = 19;
// 20 has no handler and is never posted.
inline constexpr int32_t ModifyDaypart = 21;
inline constexpr int32_t FetchTriggers = 22;
inline constexpr int32_t SetTrigger = 23;
} // namespace command

// The handler of a command id; null when the id is outside 0 to 23 or has no
// handler. The link thread completes such a request with result::UnknownCommand.
CommandHandler commandHandler(int32_t id);

} // namespace tarvo
