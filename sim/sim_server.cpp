/*
 * Holds what both transports share: run takes the pseudo-terminal when a pty path is configured
 * and TCP otherwise, and both loops save through maybeSave.
 */
#include "sim/sim_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace tarvo::sim {

bool isLoopbackAddress(const std::string& address) {
    in_addr a{};
    if (inet_pton(AF_INET, address.c_str(), &a) != 1) return false;
    return (ntohl(a.s_addr) >> 24) == 127;
}

SimServer::SimServer(const SimConfig& config, UnitState& state, Transcript& transcript, std::function<void()> saveState)
    : config_(config), state_(state), transcript_(transcript), saveState_(std::move(saveState)) {}

int SimServer::run(const std::atomic<bool>& stop) { return config_.ptyPath.empty() ? runTcp(stop) : runPty(stop); }

void SimServer::maybeSave(std::int64_t now, bool force) {
    if (!dirty_ || !saveState_) return;
    // Saved at 1000, an unforced save waits until 1500; the state stays dirty meanwhile.
    if (!force && now - lastSave_ < 500) return;
    saveState_();
    dirty_ = false;
    lastSave_ = now;
}

} // namespace tarvo::sim
