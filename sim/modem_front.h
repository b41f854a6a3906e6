#pragma once
// A Hayes-style modem in front of the unit's serial port: it answers AT
// commands until a dial connects, then passes lines to the unit until the
// client hangs up ("ath") or the line drops.
#include <cstdint>
#include <string>

#include "sim/output_queue.h"
#include "sim/transcript.h"

namespace tarvo::sim {

class ModemFront {
public:
    enum class Mode { Command, Dialling, Online };

    // dialResult: "CONNECT" or the failure text the dial ends with.
    ModemFront(std::string dialResult, int dialDelayMs, OutputQueue& out, Transcript* transcript);

    // A line while not Online: an AT command, or text the modem ignores.
    void handleCommandLine(const std::string& line, std::int64_t now);
    // Whether an Online line is the client's hang-up ("ath").
    bool isHangUp(const std::string& line) const;
    // Drops the carrier on the client's request and answers "OK".
    void hangUp(const std::string& line, std::int64_t now);
    // Time passes; returns true at the moment the carrier comes up.
    bool tick(std::int64_t now);
    // The remote end went away: "NO CARRIER" and back to Command mode.
    void carrierLost(std::int64_t now);
    // The line to the client dropped (DTR low): back to Command mode, quietly.
    void lineDropped();

    Mode mode() const { return mode_; }
    std::int64_t nextWake() const { return mode_ == Mode::Dialling ? dialDone_ : -1; }

private:
    void say(const std::string& text, std::int64_t now);
    std::string dialResult_;
    int dialDelayMs_;
    OutputQueue& out_;
    Transcript* transcript_;
    Mode mode_ = Mode::Command;
    bool echo_ = true;
    std::int64_t dialDone_ = 0;
};

// "ATDT555" -> "atdt555", blanks around removed.
std::string normaliseAt(const std::string& line);

} // namespace tarvo::sim
