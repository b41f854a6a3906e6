/*
 * Plays the unit's side of a connection on a loopback port, with one thread that accepts a client,
 * cuts its bytes into lines and answers them. Each line is recorded and announced to waiting tests
 * first, then offered to the script, and gets a default answer only if the script declines. mutex_
 * guards the lines, the script and the stop flag; sendMutex_ guards sending and every change of
 * the client socket while the thread runs.
 */
#include "link/support/command_unit.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "link/reports/info_record.h"
#include "link/support/payload_builder.h"
#include "platform/tick_clock.h"

namespace tarvo::test {

CommandUnit::CommandUnit() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one, so several
    // units can run side by side.
    addr.sin_port = 0;
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listenFd_, 1);
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because serve() uses the listening socket at once.
    thread_ = std::thread([this] { serve(); });
}

CommandUnit::~CommandUnit() {
    {
        std::lock_guard hold(mutex_);
        stopping_ = true;
    }
    // The join comes before the closes: the thread may still use both sockets, and after it no
    // lock is needed.
    thread_.join();
    if (clientFd_ >= 0) ::close(clientFd_);
    ::close(listenFd_);
}

void CommandUnit::setScript(Script script) {
    std::lock_guard hold(mutex_);
    script_ = std::move(script);
}

void CommandUnit::send(const std::string& bytes) {
    // Held for the whole message, so answers from the script and from the test do not mix, and
    // serve() cannot close the socket halfway.
    std::lock_guard hold(sendMutex_);
    size_t done = 0;
    while (clientFd_ >= 0 && done < bytes.size()) {
        // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished
        // client into an error return instead of a SIGPIPE that would end the test program.
        ssize_t n = ::send(clientFd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void CommandUnit::sendRecord(int type, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> record = info_record::encode(type, payload);
    send("\r\n" + std::string(record.begin(), record.end()) + "\r\n");
}

void CommandUnit::serve() {
    // Accept, then read until the client goes or the unit is destroyed; every
    // wait is short so that destruction never hangs.
    while (true) {
        {
            std::lock_guard hold(mutex_);
            if (stopping_) return;
        }
        // Waits on the client if there is one, otherwise on the listener. A second client is
        // therefore not accepted until the first has gone. The 10 ms limit is how soon stopping_
        // is noticed when idle.
        pollfd p{clientFd_ >= 0 ? clientFd_ : listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 10) <= 0) continue;
        if (clientFd_ < 0) {
            int fd = ::accept(listenFd_, nullptr, nullptr);
            std::lock_guard hold(sendMutex_);
            clientFd_ = fd;
            continue;
        }
        char buf[512];
        ssize_t n = ::recv(clientFd_, buf, sizeof buf, 0);
        // Zero means the client closed, a negative value an error; both go back to accepting.
        if (n <= 0) {
            std::lock_guard hold(sendMutex_);
            ::close(clientFd_);
            clientFd_ = -1;
            continue;
        }
        for (ssize_t i = 0; i < n; ++i) {
            char c = buf[i];
            // Either character ends a line, so "echo\r\n" gives "echo" and an empty line that is
            // dropped. partial_ outlives the recv call, so a line that arrives in two pieces is
            // joined.
            if (c == '\r' || c == '\n') {
                if (!partial_.empty()) handleLine(partial_);
                partial_.clear();
            } else {
                partial_.push_back(c);
            }
        }
    }
}

void CommandUnit::handleLine(const std::string& line) {
    Script script;
    {
        std::lock_guard hold(mutex_);
        lines_.push_back({line, platform::tickMs()});
        // The script is copied and run without the lock, so it may call lines() or setScript() on
        // this unit without a deadlock.
        script = script_;
    }
    // Waiting tests wake before the answer is sent, so seeing a line does not mean that its reply
    // has gone out.
    changed_.notify_all();
    if (script && script(*this, line)) return;
    if (line == "echo")
        reply("echo.");
    else if (line.starts_with("fplogin "))
        reply("Level 3");
    else if (line == "versioninfo")
        sendRecord(4, versionReport(0x01020304, 0x05060708, "FM7.5", 9));
}

std::vector<CommandUnit::Line> CommandUnit::lines() const {
    std::lock_guard hold(mutex_);
    return lines_;
}

std::vector<std::string> CommandUnit::lineTexts() const { return linesSince(0); }

std::vector<std::string> CommandUnit::linesSince(size_t mark) const {
    std::lock_guard hold(mutex_);
    std::vector<std::string> out;
    // A mark at or past the end gives an empty list.
    for (size_t i = mark; i < lines_.size(); ++i) out.push_back(lines_[i].text);
    return out;
}

size_t CommandUnit::lineCount() const {
    std::lock_guard hold(mutex_);
    return lines_.size();
}

bool CommandUnit::waitForLine(const std::string& text, int timeoutMs) {
    std::unique_lock hold(mutex_);
    // Searches everything received so far, so a line that came earlier satisfies the wait at once.
    return changed_.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] {
        for (const auto& l : lines_)
            if (l.text == text) return true;
        return false;
    });
}

bool CommandUnit::waitForLines(size_t mark, size_t n, int timeoutMs) {
    std::unique_lock hold(mutex_);
    // With mark 8 and n 2 this waits until ten lines have been recorded in all.
    return changed_.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] { return lines_.size() >= mark + n; });
}

} // namespace tarvo::test
