/*
 * Plays the unit on a thread of its own, which accepts a client or uses the given descriptor, cuts
 * the incoming bytes into lines and answers those that have a rule. Tests add rules, send bytes
 * and wait for lines from other threads. mutex_ guards the rules, the greeting and the records,
 * while sendMutex_ covers sending on and closing the client socket. The thread polls for at most
 * 10 ms at a time, so stop and close requests are noticed soon.
 */
#include "link/support/scripted_unit.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvo::test {

ScriptedUnit::ScriptedUnit() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("socket");
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 4) != 0)
        throw std::runtime_error("bind/listen");
    socklen_t size = sizeof address;
    // Port 0 let the kernel choose, so the real port is read back here, before port() can be
    // called.
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread(&ScriptedUnit::serve, this);
}

ScriptedUnit::ScriptedUnit(int fd) {
    // listener_ stays at -1, which tells serve() that no other client can follow this one.
    client_.store(fd);
    thread_ = std::thread(&ScriptedUnit::serve, this);
}

ScriptedUnit::~ScriptedUnit() {
    stop_.store(true);
    // Joined before the descriptors are closed, so serve() cannot be polling one that is already
    // gone.
    thread_.join();
    closeNow();
    if (listener_ >= 0) ::close(listener_);
}

void ScriptedUnit::setGreeting(std::string bytes) {
    std::lock_guard lock(mutex_);
    greeting_ = std::move(bytes);
}

void ScriptedUnit::on(const std::string& line, std::string answer) {
    on(line, std::function<std::string()>([answer] { return answer; }));
}

void ScriptedUnit::on(const std::string& line, std::function<std::string()> answer) {
    std::lock_guard lock(mutex_);
    rules_[line] = std::move(answer);
}

void ScriptedUnit::send(const std::string& bytes) {
    // Keeps the bytes of two senders from mixing, and keeps closeNow() from closing the descriptor
    // between two partial sends.
    std::lock_guard lock(sendMutex_);
    const int fd = client_.load();
    size_t done = 0;
    while (fd >= 0 && done < bytes.size()) {
        const ssize_t sent = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0) return;
        done += static_cast<size_t>(sent);
    }
}

void ScriptedUnit::closePeer() {
    // A rule runs on the unit's own thread; waiting there for serve() to act would only use up the
    // two seconds.
    if (std::this_thread::get_id() == thread_.get_id() || !thread_.joinable()) {
        closeNow();
        return;
    }
    // The unit's thread may be reading the socket: it closes it itself.
    closeRequested_.store(true);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (closeRequested_.load() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ScriptedUnit::closeNow() {
    std::lock_guard lock(sendMutex_);
    // The exchange hands the descriptor to one caller only; a later call gets -1 and does nothing.
    const int fd = client_.exchange(-1);
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
}

std::vector<std::string> ScriptedUnit::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::string ScriptedUnit::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

size_t ScriptedUnit::count(const std::string& line) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& l : lines_) n += l == line;
    return n;
}

bool ScriptedUnit::waitFor(const std::string& line, size_t times, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        size_t n = 0;
        for (const auto& l : lines_) n += l == line;
        return n >= times;
    });
}

void ScriptedUnit::handle(const std::string& line) {
    // The rule is copied out and run without mutex_, so it may itself call on(), lines() or
    // count() without a deadlock.
    std::function<std::string()> rule;
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
        auto found = rules_.find(line);
        if (found != rules_.end()) rule = found->second;
    }
    // Waiters are woken before the answer goes out, so waitFor() can return while the reply is
    // still unsent.
    arrived_.notify_all();
    if (rule) send(rule());
}

void ScriptedUnit::serve() {
    // Holds an unfinished line between reads: "ec" and then "ho\r" still give "echo".
    std::string pending;
    while (!stop_.load()) {
        if (closeRequested_.load()) {
            closeNow();
            closeRequested_.store(false);
        }
        int fd = client_.load();
        if (fd < 0 && listener_ >= 0) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 10) > 0) {
                const int accepted = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (accepted >= 0) {
                    client_.store(accepted);
                    std::string greeting;
                    {
                        std::lock_guard lock(mutex_);
                        greeting = greeting_;
                    }
                    if (!greeting.empty()) send(greeting);
                }
            }
            continue;
        }
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        pollfd data{fd, POLLIN, 0};
        if (poll(&data, 1, 10) <= 0) continue;
        char buffer[512];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got == 0 && listener_ >= 0) {
            // The client has gone: wait for the next one.
            closeNow();
            pending.clear();
            continue;
        }
        // At the end of a socket pair, poll() keeps reporting the descriptor as readable; the
        // pause stops the loop from spinning.
        if (got <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            received_.append(buffer, static_cast<size_t>(got));
        }
        for (ssize_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c == '\r' || c == '\n') {
                // For "echo\r\n" the CR hands over "echo", and the LF finds nothing pending.
                if (!pending.empty()) handle(pending);
                pending.clear();
            } else {
                pending.push_back(c);
            }
        }
    }
}

} // namespace tarvo::test
