// Connecting: open the transport, start the reader, make sure a unit answers.
#include "link/link.h"
#include "link/reports/link_stores.h"
#include "link/link_timing.h"
#include "link/transport/serial_line_control.h"
#include "link/commands/session_handlers.h"

namespace tarvo {

void connectHandler(Link& link) {
    link.setPhase(ReplyPhase::Working);
    if (link.isConnected()) {
        link.finish(result::AlreadyConnected);
        return;
    }
    LinkRequest* pending = link.currentRequest();
    const auto* target = pending ? requestPointer<const std::string_view>(pending->arg0) : nullptr;
    const auto* init = pending ? requestPointer<const std::string_view>(pending->arg1) : nullptr;
    // A null target becomes an empty string, which openConnection answers with InvalidArgument; an
    // empty init string means that modemDial sends no init line.
    const std::string targetCopy = target ? std::string(*target) : std::string();
    const std::string initCopy = init ? std::string(*init) : std::string();
    link.finish(link.openConnection(targetCopy, initCopy));
}

int32_t Link::openConnection(const std::string& target, std::string_view modemInit) {
    static constexpr std::string_view kTcpPrefix = "tcp://";
    int32_t kind = Transport::Serial;
    std::string address;
    std::string telephone;
    if (target.starts_with(kTcpPrefix)) {
        kind = Transport::Tcp;
        address = target.substr(kTcpPrefix.size());
    } else if (const size_t at = target.find('@'); at != std::string::npos) {
        telephone = target.substr(0, at);
        address = target.substr(at + 1);
    } else {
        address = target;
    }
    if (address.empty()) return result::InvalidArgument;
    loginAccepted_.store(false);

    std::unique_ptr<Transport> made =
        transportFactory_ ? transportFactory_(kind, address) : makeTransport(kind, address);
    if (!made) return result::Refused;
    if (made->target().empty()) made->setTarget(address);
    {
        std::lock_guard hold(attemptMutex_);
        connectFailure_ = {};
        opening_ = made.get();
        if (attemptCancelled()) made->cancelOpen();
    }
    const bool opened = made->open();
    {
        std::lock_guard hold(attemptMutex_);
        opening_ = nullptr;
        if (!opened) connectFailure_ = {made->openFailure(), made->shownTarget()};
    }
    if (!opened) return attemptCancelled() ? result::Cancelled : result::Refused;

    lineDone_.reset();
    lineReady_.reset();
    ring_.reset();
    payload_.clear();
    stores_->reset();
    logoutCount_.store(-1);
    errorCount_.store(0);
    readsFailing_.store(false);
    {
        std::lock_guard hold(sendMutex_);
        transport_ = std::move(made);
        transportKind_.store(kind);
        lastSendEnd_ = 0;
    }
    silence_.disarm();
    lost_.store(false);
    ring_.attach(transport_.get(), [this] { return stillListening(); });
    if (!telephone.empty()) {
        carrier_.reset();
        ring_.setArrivalWatcher([this](std::span<const uint8_t> bytes) {
            if (carrier_.feed(bytes) && silence_.armed()) declareLost();
        });
    }
    address_ = address;
    telephone_ = telephone;

    state_.store(LinkState::Connected);
    if (!startReader()) {
        state_.store(LinkState::Disconnected);
        closeConnection();
        return result::CannotCreate;
    }

    noteStartTime();
    const bool modem = !telephone_.empty();
    int32_t code;
    if (modem) {
        code = modemDial(modemInit);
        if (code == result::Ok) {
            noteStartTime();
            code = echoHandshake(false, true);
        }
    } else if (kind == Transport::Serial) {
        code = serialSpeedSearch();
    } else {
        code = echoHandshake(true, false);
    }
    if (code != result::Ok) {
        ConnectCause cause = ConnectCause::None;
        if (code == result::Cancelled) cause = ConnectCause::Cancelled;
        // The TCP connection opened, but nothing there answered the echo.
        if (code == result::Timeout && kind == Transport::Tcp) cause = ConnectCause::NotATarvo;
        {
            std::lock_guard hold(attemptMutex_);
            connectFailure_ = {cause, transport_->shownTarget()};
        }
        failConnection();
    }
    return code;
}

int32_t Link::echoHandshake(bool tcp, bool modem) {
    int32_t code = result::Timeout;
    while (clock().nowMs() - startTime() < link_timing::kEchoHandshake) {
        setPhase(ReplyPhase::AwaitLine);
        // A unit that serves another user over TCP says so first.
        if (tcp && ring_.firstBytes() == "busy") return result::UnitBusy;
        if (modem) {
            sendLine(BlankLines::AtOnce, "echo\r\n\r\n\r\necho");
            sendLine(BlankLines::AtOnce, "echo");
        }
        sendLine(BlankLines::AtOnce, "echo");
        code = awaitReply({{"echo.", result::Ok}}, link_timing::kEchoWait);
        if (code == result::Ok) {
            letReaderGo();
            return result::Ok;
        }
        if (code == result::Cancelled) return code;
    }
    return code;
}

int32_t Link::serialSpeedSearch() {
    static constexpr int kBaudTable[] = {19200, 9600, 57600};
    SerialLineControl* control = transport_->serialLineControl();
    if (control) control->useLinkReadTimeouts();
    for (int pass = 0; pass < 3; ++pass) {
        for (int baud : kBaudTable) {
            setPhase(ReplyPhase::AwaitLine);
            if (control) control->applyLineSettings(baud);
            sendLine(BlankLines::AtOnce, "\r\necho\r\n\r\n\r\necho");
            const int32_t code = awaitReply({{"echo.", result::Ok}}, link_timing::kSerialEchoWait);
            if (code == result::Ok) {
                letReaderGo();
                return result::Ok;
            }
            if (code == result::Cancelled) return code;
        }
    }
    return result::Timeout;
}

// Resets the modem with "at&f", sends the caller's init string if there is one, then dials and
// turns the modem's answer into a result. Ok means only that the modems are connected;
// openConnection still has to run echoHandshake to find the unit.
int32_t Link::modemDial(std::string_view modemInit) {
    SerialLineControl* control = transport_->serialLineControl();
    if (control) {
        control->useLinkReadTimeouts();
        control->applyLineSettings(19200);
    }
    setPhase(ReplyPhase::AwaitLine);
    sendLine(BlankLines::AtOnce, "at&f");
    int32_t code = awaitReply({{"OK", result::Ok}}, link_timing::kModemReply);
    if (code != result::Ok) return code;
    // The reader is still stopped at the matched "OK", so this early return has to let it go. Only
    // an unsafe init string ends the dialling here.
    if (!modemInit.empty() && sendLine(BlankLines::AtOnce, "%s", modemInit) == result::InvalidArgument) {
        letReaderGo();
        return result::InvalidArgument;
    }
    // The phase is set before the reader goes on, so that it is already looking for a line when
    // the modem's answers come in.
    setPhase(ReplyPhase::AwaitLine);
    letReaderGo();
    if (sendLine(BlankLines::AtOnce, "atdt%s", telephone_) == result::InvalidArgument) return result::InvalidArgument;
    code = awaitReply({{"CONNECT", result::Ok},
                       {"NO CARRIER", result::NoCarrier},
                       {"NO DIALTONE", result::NoDialtone},
                       {"ERROR", result::ErrorReply},
                       {"BUSY", result::LineBusy}},
                      link_timing::kModemDial);
    if (code != result::Ok) return code; // a stopped reader is let go by the failure path
    releaseReader();
    return result::Ok;
}

// The order matters: "ath" needs the transport still open to hang up, and the reader must have
// ended before closeConnection takes away the ring's source and the buffers it uses.
void Link::failConnection() {
    if (!telephone_.empty()) sendLine(BlankLines::AtOnce, "ath");
    state_.store(LinkState::Disconnected);
    lineDone_.set();
    stopReader();
    closeConnection();
}

void Link::closeConnection() {
    {
        std::lock_guard hold(sendMutex_);
        if (transport_) transport_->close();
        // The ring was attached to the bare transport pointer, so it is detached before the
        // transport is destroyed.
        ring_.detach();
        transport_.reset();
        transportKind_.store(0);
    }
    ring_.reset();
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(payload_);
    stores_->reset();
    lineDone_.reset();
    lineReady_.reset();
    address_.clear();
    telephone_.clear();
    password_.wipe();
    logoutCount_.store(-1);
    silence_.disarm();
    lost_.store(false);
}

} // namespace tarvo
