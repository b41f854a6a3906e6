// Logging in: password, level and access flags, version and style, reports on.
#include <array>

#include "link/link.h"
#include "link/link_events.h"
#include "link/reports/link_stores.h"
#include "link/link_timing.h"
#include "link/commands/login_lines.h"
#include "link/security_listener.h"
#include "link/commands/session_handlers.h"

namespace tarvo {

namespace {

// '/' is the character just before '0', so subtracting '0' from it yields level -1, while '0' to
// '4' yield 0 to 4.
bool isLevelByte(uint8_t byte) { return (byte >= '0' && byte <= '4') || byte == '/'; }

// The unit's style: the first 9 characters of the version report's text.
constexpr size_t kStyleLength = 9;

// The unit's reports as a session has them, switched in this order.
constexpr std::array<LineFormat<>, 6> kReportSwitches = {
    LineFormat<>{"timeinfo on"},     LineFormat<>{"parainfo off"}, LineFormat<>{"partinfo on"},
    LineFormat<>{"triggerinfo off"}, LineFormat<>{"meterinfo on"}, LineFormat<>{"presetinfo on"},
};

} // namespace

void loginHandler(Link& link) {
    link.setPhase(ReplyPhase::Working);
    LinkRequest* pending = link.currentRequest();
    const auto* given = pending ? requestPointer<const std::string_view>(pending->arg0) : nullptr;
    if (!given || !link.password_.equals(*given)) {
        if (!given || given->empty() || !isSafeLineText(*given)) {
            link.finish(result::InvalidArgument);
            return;
        }
        link.password_.assign(*given);
    }

    const bool tcp = link.transportKind() == Transport::Tcp;
    link.noteStartTime();
    int32_t code = result::Timeout;
    while (link.clock().nowMs() - link.startTime() < link_timing::kLoginLimit) {
        link.setPhase(ReplyPhase::AwaitLine);
        if (tcp) {
            link.logoutCount_.store(3);
            link.sendLine(BlankLines::AtOnce, login_lines::kTcp, link.password_.view());
            code = link.awaitReply(
                {{"Level ", result::Ok}, {"LLevel ", result::Ok}, {"Invalid password", result::WrongPassword}},
                link_timing::kLoginWait, OnLinkLost::GiveUp);
        } else {
            link.sendLine(BlankLines::AtOnce, "echo off");
            link.sendLine(BlankLines::AtOnce, login_lines::kSerial, link.password_.view());
            code = link.awaitReply({{"Logged on to level ", result::Ok}, {"Invalid password", result::WrongPassword}},
                                   link_timing::kLoginWait, OnLinkLost::GiveUp);
        }
        if (code != result::Timeout) break;
    }
    if (code == result::Ok) link.loginAccepted_.store(true);
    if (code != result::Ok) {
        if (code == result::WrongPassword) link.letReaderGo();
        link.password_.wipe();
        link.finish(code);
        return;
    }

    // The reader is stopped after the matched text: the level follows.
    ReceiveRing& ring = link.ring();
    const int64_t deadline = link.clock().nowMs() + link_timing::kLoginWait;
    SecurityListener* listener = link.securityListener_.load();
    auto refuse = [&link] {
        link.letReaderGo();
        link.password_.wipe();
        link.finish(result::BadLoginReply);
    };
    if (!tcp) {
        if (!ring.fill(2, 2, deadline) || !isLevelByte(ring.peek())) {
            refuse();
            return;
        }
        link.logoutCount_.store(ring.take() - '0');
        ring.skip(1);
        // A serial session always works at level 3, whatever was reported.
        if (listener) listener->setSecurity(3, {true, true, true, true, true, true});
    } else if (ring.fill(1, 1, deadline)) {
        const uint8_t levelByte = ring.take();
        if (!isLevelByte(levelByte)) {
            refuse();
            return;
        }
        const int level = levelByte - '0';
        std::array<bool, 6> flags{};
        if ((level == 1 || level == 2) && ring.fill(7, 7, deadline)) {
            ring.skip(1);
            for (bool& flag : flags) {
                const uint8_t digit = ring.take();
                if (digit != '0' && digit != '1') {
                    refuse();
                    return;
                }
                flag = digit == '1';
            }
        } else if (level == 3) {
            flags.fill(true);
        }
        if (level != -1 && listener) listener->setSecurity(level, flags);
    }

    // The version report, for the unit's style.
    link.letReaderGo();
    link.setPhase(ReplyPhase::AwaitRecord);
    link.sendLine(BlankLines::AtOnce, "versioninfo");
    bool readerStopped = false;
    std::string style;
    int32_t versionWait = result::Ok;
    const int64_t versionStart = link.clock().nowMs();
    for (int64_t left = link_timing::kLoginLimit; left > 0;
         left = link_timing::kLoginLimit - (link.clock().nowMs() - versionStart)) {
        versionWait = link.awaitRecord(static_cast<int>(left), OnLinkLost::GiveUp);
        if (versionWait != result::Ok) break;
        readerStopped = true;
        bool arrived = false;
        {
            SharedLock::Exclusive hold(link.stores().versionLock);
            arrived = link.stores().version.known();
            style = link.stores().version.text(kStyleLength);
        }
        if (arrived || !link.isConnected()) break;
        link.letReaderGo();
        readerStopped = false;
    }
    {
        std::lock_guard hold(link.styleMutex_);
        link.unitStyle_ = style;
    }
    if (versionWait == result::LinkLost || versionWait == result::Cancelled) {
        // The unit closed the connection instead of naming its style, or the
        // user stopped the login.
        link.finish(versionWait);
        return;
    }
    bool supported = false;
    for (std::string_view known : Link::kSupportedStyles) supported = supported || style == known;
    if (!supported) {
        link.setPhase(ReplyPhase::Working);
        if (readerStopped) link.letReaderGo();
        link.finish(result::UnsupportedStyle);
        return;
    }

    // A line that cannot be sent means the unit closed the connection while
    // its reports were being switched: the session is not up.
    bool switched = true;
    for (const LineFormat<>& line : kReportSwitches) {
        switched = link.sendLine(BlankLines::AtOnce, line) == result::Ok;
        if (!switched) break;
    }
    if (switched) link.cells().setAllUnknown();
    link.setPhase(ReplyPhase::Working);
    if (readerStopped) link.letReaderGo();
    if (!switched) {
        link.finish(result::LinkLost);
        return;
    }
    link.startSilenceWatch();
    link.finish(result::Ok);
    link.postEvent(link_event::Connected, 2, 0);
}

} // namespace tarvo
