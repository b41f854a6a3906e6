#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvo::test {

// A unit played by a script on the far end of a real byte stream: a loopback
// TCP listener (one client) or one end of a socket pair. A thread reads the
// client's lines (split at CR and LF, empty lines dropped), records them, and
// answers the lines that have a rule.
class ScriptedUnit {
public:
    // Listens on 127.0.0.1 at a free port.
    ScriptedUnit();
    // Speaks over fd (the other end of a socket pair); takes ownership.
    explicit ScriptedUnit(int fd);
    ~ScriptedUnit();
    ScriptedUnit(const ScriptedUnit&) = delete;
    ScriptedUnit& operator=(const ScriptedUnit&) = delete;

    uint16_t port() const { return port_; }
    std::string target() const { return "tcp://127.0.0.1:" + std::to_string(port_); }

    // Bytes sent to a client as soon as it is accepted.
    void setGreeting(std::string bytes);
    // When the line arrives, the answer is sent. reply() wraps a text the way the
    // unit sends a reply: a line end before it and one after it.
    void on(const std::string& line, std::string answer);
    void on(const std::string& line, std::function<std::string()> answer);
    static std::string reply(const std::string& text) { return "\r\n" + text + "\r\n"; }

    void send(const std::string& bytes);
    // Closes the connection to the client (done by the unit's own thread).
    void closePeer();

    std::vector<std::string> lines() const;
    // Every byte received, as it came.
    std::string received() const;
    size_t count(const std::string& line) const;
    // Waits until line has arrived times times in all, at most timeoutMs.
    bool waitFor(const std::string& line, size_t times = 1, int timeoutMs = 3000) const;
    bool connected() const { return client_.load() >= 0; }

private:
    void serve();
    void closeNow();
    void handle(const std::string& line);

    int listener_ = -1;
    std::atomic<int> client_{-1};
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> closeRequested_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<std::string> lines_;
    std::string received_;
    std::map<std::string, std::function<std::string()>> rules_;
    std::string greeting_;
    std::mutex sendMutex_;
};

} // namespace tarvo::test
