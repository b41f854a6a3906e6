#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvo::test {

// A unit played on a loopback TCP port for the command tests: it accepts one
// connection, splits what the client sends into lines (blank lines dropped),
// records each with its arrival time, and hands each to a script that may
// answer. By default it answers the session's lines: "echo" with "echo.",
// "fplogin" with "Level 3", "versioninfo" with an "FM7.5" version report.
class CommandUnit {
public:
    struct Line {
        std::string text;
        int64_t atMs; // platform tick milliseconds
    };
    // Called on the unit's thread for every line; return true when handled
    // (the session's default answers are given otherwise).
    using Script = std::function<bool(CommandUnit& unit, const std::string& line)>;

    CommandUnit();
    ~CommandUnit();
    CommandUnit(const CommandUnit&) = delete;
    CommandUnit& operator=(const CommandUnit&) = delete;

    int port() const { return port_; }
    std::string target() const { return "tcp://127.0.0.1:" + std::to_string(port_); }
    void setScript(Script script);

    // Writes bytes to the client (from the script or the test).
    void send(const std::string& bytes);
    // A reply line: a line end first (the unit's echo of the command ends
    // there), then the text and its line end.
    void reply(const std::string& text) { send("\r\n" + text + "\r\n"); }
    // A whole info record, as its own line.
    void sendRecord(int type, const std::vector<uint8_t>& payload);

    std::vector<Line> lines() const;
    std::vector<std::string> lineTexts() const;
    // The lines received since the mark (a count of lines taken earlier).
    std::vector<std::string> linesSince(size_t mark) const;
    size_t lineCount() const;
    // Waits until a line equal to text has arrived (or the time is up).
    bool waitForLine(const std::string& text, int timeoutMs);
    // Waits until at least n lines have arrived since the mark.
    bool waitForLines(size_t mark, size_t n, int timeoutMs);

private:
    void serve();
    void handleLine(const std::string& line);

    int listenFd_ = -1;
    int clientFd_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Line> lines_;
    Script script_;
    std::mutex sendMutex_;
    bool stopping_ = false;
    std::string partial_; // the line being received (unit thread)
};

} // namespace tarvo::test
