#pragma once
#include <cstdint>

namespace tarvo::result {

// The result codes of every link operation (and of the program's operations
// built on them). 0 is success; the same code means the same thing everywhere.
inline constexpr int32_t Ok = 0;
// Refused: the link is not connected (any command but connect); the transport
// could not be opened (connect); a meter read while not connected.
inline constexpr int32_t Refused = -1;
inline constexpr int32_t WrongPassword = -2; // the unit rejected the password
inline constexpr int32_t Timeout = -3;       // no expected reply or report came in time
inline constexpr int32_t NoMemory = -4;
// An event or a thread could not be created, or the request could not be
// handed to the link thread. Also the result a request holds until a handler
// writes one.
inline constexpr int32_t CannotCreate = -5;
inline constexpr int32_t InvalidArgument = -6;
// The unit answered with an error; the preset list is not known yet; a preset
// name is already in use; a wait failed.
inline constexpr int32_t ErrorReply = -7;
inline constexpr int32_t NeedsConfirmation = -8; // the unit asks, the request did not allow "y"
inline constexpr int32_t NoCarrier = -10;        // modem "NO CARRIER"
inline constexpr int32_t NoDialtone = -11;       // modem "NO DIALTONE"
inline constexpr int32_t LineBusy = -12;         // modem "BUSY"
// The login reply stopped before the level, or its level or flags were not
// digits of the allowed range.
inline constexpr int32_t BadLoginReply = -15;
inline constexpr int32_t AlreadyConnected = -17;
// Not connected (disconnect); the link thread already started, or not started.
inline constexpr int32_t NotConnected = -20;
inline constexpr int32_t ThreadState = -20;
inline constexpr int32_t ThreadNotRunning = -22;    // Link::request and the value operations
inline constexpr int32_t TriggersNotReceived = -23; // a fetch has been started
inline constexpr int32_t UnitBusy = -24;            // another user holds the unit over TCP
inline constexpr int32_t UnsupportedStyle = -25;
inline constexpr int32_t AlgorithmRefused = -26; // "ERROR: Algorithm"
// The connection closed (or its reads kept failing) while a reply or a report
// was awaited: the unit cannot answer any more.
inline constexpr int32_t LinkLost = -27;
// The user stopped a connect or login under way (Link::cancelAttempt).
inline constexpr int32_t Cancelled = -28;
inline constexpr int32_t OldPasswordWrong = 101;
inline constexpr int32_t NewPasswordsDiffer = 102;
// The Panel's code for "no session" and "no transport".
inline constexpr int32_t NoSession = -1000;

// A request whose command id has no handler (id 20, or an id outside 0 to 23)
// completes at once with this code, whatever the link's state; no handler runs.
inline constexpr int32_t UnknownCommand = InvalidArgument;

} // namespace tarvo::result
