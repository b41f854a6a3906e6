/*
 * Plays the unit's side of a session on a thread of its own, while the benchmark's thread connects
 * to target() and asks for lines with next(). The serving thread accepts one client, cuts its
 * bytes into lines, answers the known ones and queues each line with its time of arrival. The
 * queue is shared by both threads under a mutex, and a condition variable wakes the waiting side.
 * A benchmark would call forget() before the step it times, so that older lines do not match.
 */
#pragma once
// A unit on loopback TCP for the benchmarks: it answers what a session needs
// ("echo", "fplogin", "versioninfo") and notes when each line arrives, so that
// a benchmark can time a line from the client's call to its arrival.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "link/reports/info_record.h"
#include "link/reports/record_decoder.h"

namespace tarvo::bench {

class LoopbackUnit {
public:
    using Clock = std::chrono::steady_clock;
    struct Arrival {
        std::string line;
        Clock::time_point at;
    };

    // Port 0 lets the kernel choose a free port, which getsockname then reads back for target().
    // The thread starts last, when the listening socket is ready and all the members exist.
    LoopbackUnit() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 1);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackUnit() {
        // The serving thread looks at the flag at least about every 10 ms, the limit of its poll.
        // The sockets are closed only after the join, so it never uses a closed descriptor.
        stop_ = true;
        thread_.join();
        if (client_ >= 0) ::close(client_);
        ::close(listen_);
    }
    LoopbackUnit(const LoopbackUnit&) = delete;
    LoopbackUnit& operator=(const LoopbackUnit&) = delete;

    std::string target() const { return "tcp://127.0.0.1:" + std::to_string(port_); }

    // Forgets the lines that arrived so far.
    void forget() {
        std::lock_guard hold(mutex_);
        arrivals_.clear();
    }
    // The next line that starts with one of prefixes (earlier others are
    // dropped), waiting up to 2 s; false when none came.
    bool next(std::initializer_list<std::string_view> prefixes, Arrival& out) {
        std::unique_lock hold(mutex_);
        // One deadline covers the whole call, so lines that do not match cannot extend the wait.
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        for (;;) {
            while (!arrivals_.empty()) {
                Arrival a = std::move(arrivals_.front());
                arrivals_.pop_front();
                const bool wanted = std::any_of(prefixes.begin(), prefixes.end(),
                                                [&](std::string_view p) { return a.line.rfind(p, 0) == 0; });
                if (wanted) {
                    out = std::move(a);
                    return true;
                }
            }
            // A timeout counts only if the queue is still empty; a line that came in right at the
            // deadline is looked at first.
            if (arrived_.wait_until(hold, deadline) == std::cv_status::timeout && arrivals_.empty()) return false;
        }
    }

private:
    // Fits text into exactly size bytes, cut if longer and filled with zero bytes if shorter:
    // "FM7.5" in 25 bytes is 5 characters and 20 zeros.
    static std::string field(const std::string& text, size_t size) {
        std::string out(size, '\0');
        out.replace(0, std::min(text.size(), size), text.substr(0, size));
        return out;
    }

    // MSG_NOSIGNAL turns a send to a closed connection into an error, which is ignored here,
    // instead of a SIGPIPE that would end the benchmark.
    void reply(const std::string& bytes) { ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    void serve() {
        while (!stop_) {
            // Watches the listening socket until a client is there, and from then on only that
            // client.
            pollfd p{client_ >= 0 ? client_ : listen_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            if (client_ < 0) {
                client_ = ::accept(listen_, nullptr, nullptr);
                continue;
            }
            char buf[512];
            ssize_t n = ::recv(client_, buf, sizeof buf, 0);
            // The thread ends when the client disconnects, so one object serves one connection.
            if (n <= 0) return;
            // Taken right after the receive, before any parsing or reply, and shared by all the
            // lines that this chunk completes.
            const auto now = Clock::now();
            for (ssize_t i = 0; i < n; ++i) {
                if (buf[i] != '\r' && buf[i] != '\n') {
                    partial_.push_back(buf[i]);
                    continue;
                }
                // Either end character closes a line and empty lines are dropped, so "echo\r\n"
                // gives one line. An unfinished line stays in partial_ for the next receive.
                if (!partial_.empty()) line(partial_, now);
                partial_.clear();
            }
        }
    }

    void line(const std::string& text, Clock::time_point at) {
        if (text == "echo") {
            reply("\r\necho.\r\n");
        } else if (text.rfind("fplogin ", 0) == 0) {
            reply("\r\nLevel 3\r\n");
        } else if (text == "versioninfo") {
            std::string v{'\1', '\0', '\0', '\0', '\2', '\0', '\0', '\0'};
            v += field("FM7.5", 25);
            v.push_back('\3');
            std::vector<uint8_t> record = info_record::encode(record_type::VersionReport, {v.begin(), v.end()});
            reply("\r\n" + std::string(record.begin(), record.end()) + "\r\n");
        }
        {
            // The line is queued after its reply was sent, so once next() returns it, the answer
            // is already on its way. The time queued is still that of the receive.
            std::lock_guard hold(mutex_);
            arrivals_.push_back({text, at});
        }
        arrived_.notify_all();
    }

    int listen_ = -1;
    // Set by the serving thread; the destructor reads it only after the join, so it needs no lock.
    int client_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::string partial_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Arrival> arrivals_;
};

} // namespace tarvo::bench
