// Logging out and disconnecting.
#include "link/link.h"
#include "link/link_timing.h"
#include "link/commands/session_handlers.h"

namespace tarvo {

void logoutHandler(Link& link) {
    link.setPhase(ReplyPhase::Working);
    link.stopSilenceWatch(); // the reports go off
    link.sendLine(BlankLines::AtOnce, "echo");
    link.sendLine(BlankLines::AtOnce, "meterinfo off");
    link.sendLine(BlankLines::AtOnce, "presetinfo off");
    link.sendLine(BlankLines::AtOnce, "timeinfo off");
    link.sendLine(BlankLines::AtOnce, "parainfo off");
    link.sendLine(BlankLines::AtOnce, "partinfo off");
    // A count of 2 sends logout twice; the -1 stored afterwards sends none on a repeated call.
    for (int i = link.logoutCount_.load(); i > 0; --i) link.sendLine(BlankLines::AtOnce, "logout");
    link.logoutCount_.store(-1);

    // Set before the echo goes out, so the reader stops at a line start instead of reading past
    // the reply.
    link.setPhase(ReplyPhase::AwaitLine);
    link.sendLine(BlankLines::AtOnce, "echo");
    link.sendLine(BlankLines::AtOnce, "echo");
    // A unit that has closed the connection (it reboots, say) answers no more.
    const int32_t code = link.awaitReply({{"echo.", result::Ok}}, link_timing::kLogoutEcho, OnLinkLost::GiveUp);
    link.sendLine(BlankLines::AtOnce, "echo on");
    // Only a matched reply leaves the reader stopped; in other cases lineDone_ would stay set and
    // end its next stop at once.
    if (code == result::Ok) link.letReaderGo();
    link.password_.wipe();
    link.finish(code);
}

void disconnectHandler(Link& link) {
    link.setPhase(ReplyPhase::Working);
    if (!link.isConnected()) {
        link.finish(result::NotConnected);
        return;
    }
    // The reader loops while Connected, so the state changes first; otherwise the join in
    // stopReader would not return.
    link.state_.store(LinkState::Disconnected);
    link.stopReader();
    link.closeConnection();
    link.finish(result::Ok);
}

} // namespace tarvo
