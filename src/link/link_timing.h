#pragma once

namespace tarvo::link_timing {

// Time limits of the link, in milliseconds.
inline constexpr int kSendPacing = 10;       // between the end of one send and the next
inline constexpr int kBlankLinePause = 10;   // before each blank line of the slow form
inline constexpr int kEchoHandshake = 21000; // connect: the unit must answer "echo" within this
inline constexpr int kEchoWait = 400;        // one round of the echo handshake
inline constexpr int kLoginLimit = 7000;     // login rounds, and the version report
inline constexpr int kLoginWait = 400;       // one login round
inline constexpr int kLogoutEcho = 7000;
inline constexpr int kCommandReply = 7000;    // a command's answer (presets, dayparts, system settings)
inline constexpr int kReaderJoin = 21000;     // the reader thread ends within this at disconnect
inline constexpr int kLinkThreadJoin = 21000; // the link thread ends within this at stop
inline constexpr int kThreadStart = 7000;     // the link thread reports its start within this
inline constexpr int kReleaseReader = 1000;   // Link::releaseReader waits at most this for the reader
inline constexpr int kStopCheck = 20;         // blocking waits wake this often to see a stop
inline constexpr int kReadWait = 100;         // a transport read waits this long for bytes at most
inline constexpr int kSendLimit = 10000;      // a line that the transport does not take within this is dropped
inline constexpr int kSerialEchoWait = 150;   // one round of the serial speed search
inline constexpr int kModemReply = 7000;      // "OK" to "at&f"
inline constexpr int kModemDial = 30000;      // "CONNECT" after "atdt"
inline constexpr int kSilentLink = 5000;      // a session's unit silent this long: the link is lost

} // namespace tarvo::link_timing
