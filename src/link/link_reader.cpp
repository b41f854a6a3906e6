// The reader thread: splits what the unit sends into text lines and info
// records, and stops where a handler waits for a reply or a report.
#include <algorithm>
#include <mutex>
#include <string_view>

#include "link/reports/info_decoder.h"
#include "link/reports/info_record.h"
#include "link/reports/record_decoder.h"
#include "link/link.h"
#include "link/link_events.h"
#include "link/link_timing.h"
#include "platform/tick_clock.h"

namespace tarvo {

namespace {
constexpr std::string_view kEndSession = "end_session_ok";
constexpr int kTrailerLength = 3; // "e", C1, C2
} // namespace

bool Link::startReader() {
    readerEnded_.reset();
    try {
        readerThread_ = std::thread(&Link::readerMain, this);
    } catch (...) {
        return false;
    }
    return true;
}

void Link::stopReader() {
    // The state has left Connected: a read that waits for the unit ends at
    // once, and the reader sees the state before its next read.
    {
        std::lock_guard sending(sendMutex_);
        if (transport_) transport_->interruptRead();
    }
    readerEnded_.waitFor(link_timing::kReaderJoin);
    if (readerThread_.joinable()) readerThread_.join();
}

bool Link::waitLineDone() {
    // Wakes now and then to see whether the link is still connected.
    while (isConnected()) {
        if (lineDone_.waitFor(link_timing::kStopCheck)) {
            // The time stopped here is not the unit's silence.
            silence_.restart(clock().nowMs());
            return true;
        }
    }
    return false;
}

bool Link::readTextLine() {
    size_t taken = 0;
    bool endSession = true;
    for (;;) {
        if (!ring_.fill(1, 3)) return false;
        const uint8_t byte = ring_.peek();
        if (byte < 32) break;
        ring_.take();
        if (taken < kEndSession.size() && byte != static_cast<uint8_t>(kEndSession[taken])) endSession = false;
        ++taken;
    }
    if (endSession && taken >= kEndSession.size()) postEvent(link_event::LinkLost, 0, -1);
    return readLineEnd();
}

bool Link::readLineEnd() {
    // Every byte below 32 belongs to the line end, up to the next line's first byte.
    for (;;) {
        if (!ring_.fill(1, 3)) return false;
        if (ring_.peek() >= 32) return true;
        ring_.take();
    }
}

// At a line start: returns true to go on with a record check, false to read
// the next line at once.
bool Link::stopAtHandOver() {
    handshakeLock_.lockExclusive();
    const ReplyPhase now = phase();
    if (now == ReplyPhase::AwaitLine) {
        lineReady_.set();
        handshakeLock_.unlock();
        if (!waitLineDone()) return false;
        SharedLock::Exclusive hold(handshakeLock_);
        if (phase() == ReplyPhase::Release) {
            setPhase(ReplyPhase::Working);
            lineReady_.set();
            return false;
        }
        return true;
    }
    if (now == ReplyPhase::Release) {
        setPhase(ReplyPhase::Working);
        lineReady_.set();
        handshakeLock_.unlock();
        return false;
    }
    handshakeLock_.unlock();
    return true;
}

void Link::readerMain() {
    while (isConnected()) {
        bool delivered = ring_.fill(1, 3) && readTextLine();
        if (delivered && stopAtHandOver() && ring_.peek() == info_record::kMark) delivered = readInfoRecord();
        readsFailing_.store(!delivered);
        if (!delivered && isConnected()) {
            if (linkLost()) {
                // Reported once already: nothing more is read until the disconnect.
                platform::sleepMs(link_timing::kStopCheck);
                continue;
            }
            // The transport stops delivering (or the unit closed): report it and go on trying.
            postEvent(link_event::LinkLost, 0, -1);
            platform::sleepMs(0);
        }
    }
    // Whoever waits on the link thread's side stops waiting.
    lineReady_.set();
    readerEnded_.set();
}

bool Link::readStream(Transport& source) {
    SharedLock::Exclusive hold(threadLock_);
    if (state() != LinkState::Stopped) return false;
    ring_.reset();
    ring_.attach(&source, [this, &source] { return isConnected() && source.isOpen(); });
    {
        std::lock_guard sending(sendMutex_);
        streamSource_ = &source;
        lastSendEnd_ = 0;
    }
    setPhase(ReplyPhase::Idle);
    state_.store(LinkState::Connected);
    for (;;) {
        bool delivered = ring_.fill(1, 3) && readTextLine();
        if (delivered && stopAtHandOver() && ring_.peek() == info_record::kMark) delivered = readInfoRecord();
        if (!delivered) break;
    }
    state_.store(LinkState::Stopped);
    {
        std::lock_guard sending(sendMutex_);
        streamSource_ = nullptr;
    }
    ring_.detach();
    ring_.reset();
    std::vector<uint8_t>().swap(payload_);
    return true;
}

bool Link::readInfoRecord() {
    if (!ring_.fill(2, 2)) return false;
    const auto header = info_record::parseHeader(ring_.peek(1));
    if (!header) return true; // not a record: the "d" is read as ordinary text
    ring_.skip(2);

    bool bad = false;
    size_t length = 0;
    for (int i = 0; i < header->lengthBytes && !bad; ++i) {
        if (!ring_.fill(1, header->lengthBytes - i)) return false;
        const uint8_t c = ring_.take();
        if (!info_record::isPayloadChar(c))
            bad = true;
        else
            length |= static_cast<size_t>(c - 32) << (6 * i);
    }

    info_record::PayloadDecoder decoder;
    if (!bad) {
        if (payload_.capacity() < length) payload_.reserve(length);
        decoder.start(&payload_, length);
    }
    // The record still holds at least the payload characters not yet taken
    // (line ends among them only add to it) and its trailer: reading that far
    // ahead in one go never takes a byte of what follows the record.
    const size_t trailerLength = header->type != record_type::MeterReport ? kTrailerLength : 0;
    size_t charsLeft = info_record::charCount(length);
    while (!bad && !decoder.complete()) {
        if (!ring_.fill(1, static_cast<int>(std::min<size_t>(charsLeft + trailerLength, ReceiveRing::kSize))))
            return false;
        const uint8_t c = ring_.take();
        if (c == '\r' || c == '\n') continue;
        if (!info_record::isPayloadChar(c)) {
            bad = true; // the bytes after it are read as text
        } else {
            decoder.feed(c);
            --charsLeft;
        }
    }

    if (!bad && header->type != 1) {
        if (!ring_.fill(kTrailerLength, kTrailerLength)) return false;
        const uint8_t mark = ring_.take();
        const uint8_t c1 = ring_.take();
        const uint8_t c2 = ring_.take();
        if (mark != info_record::kTrailerMark ||
            info_record::receivedChecksum(c1, c2) != info_record::checksum(payload_.data(), length))
            bad = true;
    }

    if (bad) {
        errorCount_.fetch_add(1);
        const std::string_view again = info_record::reRequestLine(header->type);
        if (!again.empty()) sendLine(BlankLines::AtOnce, "%s", again);
        return true;
    }

    decodeInfoRecord(*this, header->type, payload_.data(), length);
    payload_.clear();
    handshakeLock_.lockExclusive();
    if (phase() == ReplyPhase::AwaitRecord) {
        lineReady_.set();
        handshakeLock_.unlock();
        waitLineDone();
    } else {
        handshakeLock_.unlock();
    }
    return true;
}

} // namespace tarvo
