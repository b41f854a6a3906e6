/*
 * Plays the modem as a small state machine. A dial command moves it from Command to Dialling and
 * sets a deadline; once that has passed, tick() goes Online on "CONNECT" and back to Command on
 * any other result. A hang-up, a lost carrier or a dropped line also ends in Command. Replies go
 * through the output queue.
 */
#include "sim/modem_front.h"

#include <cctype>

namespace tarvo::sim {

// Drops inner spaces too: "AT DT 555" gives "atdt555".
std::string normaliseAt(const std::string& line) {
    std::string s;
    for (char c : line)
        if (c != ' ') s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

ModemFront::ModemFront(std::string dialResult, int dialDelayMs, OutputQueue& out, Transcript* transcript)
    : dialResult_(std::move(dialResult)), dialDelayMs_(dialDelayMs), out_(out), transcript_(transcript) {}

void ModemFront::say(const std::string& text, std::int64_t now) {
    OutputPiece p;
    p.kind = OutputPiece::Kind::Line;
    p.bytes = text + "\r\n";
    p.text = text;
    p.due = now;
    out_.push(std::move(p));
}

void ModemFront::handleCommandLine(const std::string& line, std::int64_t now) {
    if (transcript_) transcript_->lineIn(line);
    if (mode_ != Mode::Command) return; // typing while dialling is ignored
    const std::string at = normaliseAt(line);
    if (at.empty()) return;
    // Echo comes before the command takes effect, so "ate0" is itself still echoed; so is text
    // that is not an AT command.
    if (echo_) say(line, now);
    if (at.rfind("at", 0) != 0) return; // not for the modem
    if (at.rfind("atd", 0) == 0) {
        mode_ = Mode::Dialling;
        dialDone_ = now + dialDelayMs_;
        // Taken from the line as typed: "ATDT555" is logged as "dialling T555".
        if (transcript_) transcript_->event("modem", "dialling " + line.substr(line.find_first_of("dD") + 1));
        return;
    }
    if (at == "at&f" || at == "atz") echo_ = true;
    if (at == "ate0") echo_ = false;
    if (at == "ate1") echo_ = true;
    say("OK", now);
}

bool ModemFront::isHangUp(const std::string& line) const {
    const std::string at = normaliseAt(line);
    return mode_ == Mode::Online && (at == "ath" || at == "ath0" || at == "+++ath");
}

void ModemFront::hangUp(const std::string& line, std::int64_t now) {
    if (transcript_) {
        transcript_->lineIn(line);
        transcript_->event("modem", "hang up");
    }
    mode_ = Mode::Command;
    // Output still waiting is discarded, so "OK" is the next thing queued.
    out_.clear();
    say("OK", now);
}

bool ModemFront::tick(std::int64_t now) {
    if (mode_ != Mode::Dialling || now < dialDone_) return false;
    say(dialResult_, now);
    if (transcript_) transcript_->event("modem", dialResult_);
    if (dialResult_ == "CONNECT") {
        mode_ = Mode::Online;
        return true;
    }
    mode_ = Mode::Command;
    return false;
}

void ModemFront::carrierLost(std::int64_t now) {
    if (mode_ != Mode::Online) return;
    mode_ = Mode::Command;
    if (transcript_) transcript_->event("modem", "carrier lost");
    say("NO CARRIER", now);
}

// Turns echo back on as well, so the next client starts with the default setting.
void ModemFront::lineDropped() {
    mode_ = Mode::Command;
    echo_ = true;
}

} // namespace tarvo::sim
