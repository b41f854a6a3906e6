// The session's public operations: argument checks on the calling thread.
#include "link/commands/command_steps.h"
#include "link/link.h"
#include "link/commands/login_lines.h"

namespace tarvo {

namespace {

// Whether the login line of this kind of link carries the password whole: no
// control character, and short enough for the send buffer.
bool loginLineTakes(int32_t kind, std::string_view password) {
    const int32_t checked = kind == Transport::Tcp ? command_steps::checkLine(login_lines::kTcp, password)
                                                   : command_steps::checkLine(login_lines::kSerial, password);
    return checked == result::Ok;
}

} // namespace

int32_t Link::connect(std::string_view target, std::string_view modemInit) {
    if (target.empty()) return result::InvalidArgument;
    // A cancel made before this attempt does not reach it.
    cancelled_.store(false);
    std::string_view targetArg = target;
    std::string_view initArg = modemInit;
    return request(command::Connect, requestArg(&targetArg), modemInit.empty() ? 0 : requestArg(&initArg));
}

int32_t Link::login(std::string_view password) {
    if (password.empty() || !loginLineTakes(transportKind(), password)) return result::InvalidArgument;
    std::string_view passwordArg = password;
    const int32_t code = request(command::Login, requestArg(&passwordArg));
    // A serial unit is told that the failed session is over.
    if (code != result::Ok && isConnected() && transportKind() == Transport::Serial)
        sendLine(BlankLines::AtOnce, "end_session");
    return code;
}

int32_t Link::logout() { return request(command::Logout); }

int32_t Link::disconnect() {
    if (state() == LinkState::Stopped) return result::ThreadNotRunning;
    if (!isConnected()) return result::NotConnected;
    return request(command::Disconnect);
}

} // namespace tarvo
