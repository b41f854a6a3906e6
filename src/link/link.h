#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "link/carrier_loss_spotter.h"
#include "link/commands/command_table.h"
#include "link/commands/line_format.h"
#include "link/link_clock.h"
#include "link/link_request.h"
#include "link/link_state.h"
#include "link/link_timing.h"
#include "link/receive_ring.h"
#include "link/reply_phase.h"
#include "link/result_codes.h"
#include "link/secret_text.h"
#include "link/shared_lock.h"
#include "link/silence_watch.h"
#include "link/transport/connect_failure.h"
#include "link/transport/transport.h"
#include "link/transport/transport_factory.h"
#include "link/reports/value_cells.h"
#include "platform/auto_reset_event.h"
#include "platform/manual_reset_event.h"
#include "platform/thread_message_queue.h"

namespace tarvo {

namespace platform {
class EventSink;
}
class SecurityListener;
struct LinkStores;
struct DaypartInfo;

// How the blank lines "\r\n\r\n\r\n" follow a command line: not at all, in one
// write, or as three writes of "\r\n" each after a pause of 10 ms.
enum class BlankLines { None, AtOnce, Slow };

// What a wait for the unit does when the reader finds the connection closed:
// wait out its time all the same, or give up at once with -27. A link
// declared lost (silent, or the modem's carrier gone) ends every wait with -1.
enum class OnLinkLost { KeepWaiting, GiveUp };

// One expected reply text and the result it gives.
struct ExpectedReply {
    std::string_view text;
    int32_t result;
};

// The program's one connection to one unit: the link thread that runs the
// requests one at a time, the reader thread that reads what the unit sends
// while connected, and the hand-over between the two.
class Link {
public:
    Link();
    ~Link(); // stops the link thread if it runs
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // ---- set up by the owner (before startThread) ----------------------------
    // Where link events go (the main thread's queue).
    void setEventSink(platform::EventSink* sink) { eventSink_.store(sink); }
    // Receives the level and flags of a login.
    void setSecurityListener(SecurityListener* listener) { securityListener_.store(listener); }
    // Debug builds assert that a request may be started now (it returns false
    // while the main thread is inside a wait for the link).
    void setRequestGuard(std::function<bool()> mayStartRequest) { requestGuard_ = std::move(mayStartRequest); }
    // How the thread that calls this waits for its requests from now on:
    // the waiter runs until done() is true (the main thread keeps painting
    // and its timers going meanwhile). Other threads wait plainly. An empty
    // waiter restores the plain wait.
    using RequestWaiter = std::function<void(const std::function<bool()>& done)>;
    void setMainThreadWaiter(RequestWaiter waiter) {
        waiter_ = std::move(waiter);
        waiterThread_ = std::this_thread::get_id();
    }
    // The clock of the link's time limits (default: the tick clock); it must
    // outlive its use. Null restores the tick clock. Any thread, while no
    // request runs.
    void setClock(LinkClock* clock) {
        clock_.store(clock ? clock : &tickLinkClock());
        ring_.setClock(clock);
    }
    LinkClock& clock() const { return *clock_.load(); }
    // Replaces the transports a connect makes (default: makeTransport).
    void setTransportFactory(TransportFactory factory) { transportFactory_ = std::move(factory); }

    // ---- the link thread and requests ------------------------------------------
    // 0, or -20 when already started, -5 when the thread could not be created.
    int32_t startThread();
    // 0, or -20 when not started. Disconnects first if connected; waits up to
    // 21 s for the link thread, which ends by itself since every wait is bounded.
    int32_t stopThread();
    // Hands a request to the link thread and waits for its result; -22 when
    // the link thread does not run.
    int32_t request(int32_t command, intptr_t arg0 = 0, intptr_t arg1 = 0, intptr_t arg2 = 0, intptr_t arg3 = 0);

    // ---- the session -----------------------------------------------------------
    // target: "tcp://a.b.c.d[:port]", "com<n>:" or "<number>@com<n>:".
    int32_t connect(std::string_view target, std::string_view modemInit = {});
    int32_t login(std::string_view password);
    // 0 when the unit answered, -3 when it did not in time, -27 as soon as
    // the connection is found closed.
    int32_t logout();
    int32_t disconnect();
    // Any thread: stops the connect or login under way as soon as it can. A
    // name lookup or a connection request being made gives up, and every
    // wait for the unit ends with -28 (the lines before it are still sent,
    // so a logout that follows is carried out without waiting for its
    // answer) until the next connect. The link stays usable: a failed
    // connect leaves it Disconnected; after a connect that worked, the
    // caller disconnects.
    void cancelAttempt();
    bool attemptCancelled() const { return cancelled_.load(); }
    // Why the last connect failed and where it was going; cause None after
    // one that worked, and for the failures the link cannot tell apart.
    ConnectFailure lastConnectFailure() const;
    // Whether the unit accepted the password of the last login on this
    // connection (it may still have failed afterwards, or been cancelled).
    bool loginAccepted() const { return loginAccepted_.load(); }

    // ---- state -----------------------------------------------------------------
    LinkState state() const { return state_.load(); }
    bool isConnected() const { return state() == LinkState::Connected; }
    ReplyPhase phase() const { return phase_.load(); }
    void setPhase(ReplyPhase phase) { phase_.store(phase); }
    // The transport's kind while connected (Transport::Tcp or Transport::Serial), else 0.
    int32_t transportKind() const { return transportKind_.load(); }
    // Whether the reader's last reads failed (the unit closed the connection
    // or the line broke); cleared by its next delivery and at connect.
    bool readsFailing() const { return readsFailing_.load(); }

    // ---- liveness ----------------------------------------------------------------
    // How long the unit may stay silent once a session is up before the link
    // counts as lost (default 5 s, the same on every transport); 0 turns the
    // watch off. A modem's "NO CARRIER" during a session is a lost link at once.
    void setSilenceLimit(int ms) { silence_.setLimitMs(ms); }
    // Whether the link was declared lost since the connect (silence or no
    // carrier): link event 1036 (0, -1) was posted once, the waits of the
    // handlers have ended with -1, and every request but disconnect and every
    // line is refused with -1 until the disconnect.
    bool linkLost() const { return lost_.load(); }
    // Milliseconds since the unit's last byte while connected, else -1.
    int64_t silentForMs() const;

    // ---- for command handlers (link thread) ------------------------------------
    // The request whose handler runs; null when none (or once it is finished).
    LinkRequest* currentRequest() { return current_ && !current_->finished ? current_ : nullptr; }
    // Writes the result and wakes the caller; only the first call counts.
    void finish(int32_t result);
    // The start time of the running operation (milliseconds of the link's clock).
    int64_t startTime() const { return startTime_.load(); }
    void noteStartTime();

    // Sends one command line (constant format, checked arguments) with CR LF
    // and the blank lines asked for; whole lines are kept together across
    // threads and at least sendPacing() (10 ms) lies between two sends.
    // Returns 0 once the bytes are handed to the transport; -6 when an
    // argument is not safe or the line does not fit 1024 bytes (nothing is
    // sent); -1 when not connected or the transport failed. Any thread,
    // while connected.
    template <class... Args>
    int32_t sendLine(BlankLines blank, LineFormat<std::type_identity_t<Args>...> format, const Args&... args) {
        std::array<LineArg, sizeof...(Args)> list = {toLineArg(args)...};
        return sendFormatted(blank, format.text(), std::span<const LineArg>(list.data(), list.size()));
    }

    // Waits for a line that starts with one of the expected texts (tried in
    // order) and returns its result, leaving the reader stopped at that line
    // with the text consumed: the handler then reads the ring and lets go
    // (letReaderGo) or releases (releaseReader). -3 when none came within
    // timeoutMs (the reader is then free), -6 without expected texts; with
    // GiveUp, -27 (the reader free) as soon as the connection is found closed.
    int32_t awaitReply(std::span<const ExpectedReply> replies, int timeoutMs,
                       OnLinkLost onLost = OnLinkLost::KeepWaiting);
    int32_t awaitReply(std::initializer_list<ExpectedReply> replies, int timeoutMs,
                       OnLinkLost onLost = OnLinkLost::KeepWaiting) {
        return awaitReply(std::span<const ExpectedReply>(replies.begin(), replies.size()), timeoutMs, onLost);
    }
    // How long to wait for the reply to a line of bytesOut bytes: baseMs,
    // and on a serial line also the time the line takes to carry the line
    // out and, back, what is queued ahead of the reply (the unit's reports
    // fill a slow line); limitMs at most.
    int replyWaitMs(int baseMs, size_t bytesOut, int limitMs);
    // Waits for a good record decoded while the phase is AwaitRecord: 0 (the
    // reader stopped after it), -3 on time-out; with GiveUp, -27 as soon as
    // the connection is found closed.
    int32_t awaitRecord(int timeoutMs, OnLinkLost onLost = OnLinkLost::KeepWaiting);
    // Lets a stopped reader go on: it reads the rest of the line as text.
    void letReaderGo() { lineDone_.set(); }
    // Lets a stopped reader go on and waits until it has passed (the rest of
    // its line is read as text). Bounded: false when the reader did not pass
    // within 1 s (it was not stopped); nothing is left set then.
    bool releaseReader();
    // Whether the bytes at the read position are text; consumes them if so.
    // Waits for missing bytes until deadlineMs (the link's clock) at most.
    bool matchAhead(std::string_view text, int64_t deadlineMs);
    // The receive ring; handlers read it only while the reader is stopped.
    ReceiveRing& ring() { return ring_; }

    // ---- cells, stores, events (any thread) ------------------------------------
    ValueCells& cells() { return cells_; }
    const ValueCells& cells() const { return cells_; }
    LinkStores& stores() { return *stores_; }
    void postEvent(int32_t id, int64_t first, int64_t second);

    // ---- without threads (tests, fuzzing) ----------------------------------------
    // The least pause from the end of one send to the start of the next
    // (default 10 ms, what the unit needs). Less only where no unit listens:
    // the fuzzer's streams, whose re-requests nobody reads. Any thread.
    void setSendPacing(int ms) { sendPacingMs_.store(ms); }
    int sendPacing() const { return sendPacingMs_.load(); }
    // Runs the reader's splitting of lines and records, and the decoding, on
    // the calling thread over source until it stops delivering (it is no longer
    // open, or its reads fail). Only while the link thread is not started
    // (false otherwise). Lines the reader would send (re-requests) go to
    // source. The stores keep what was decoded.
    bool readStream(Transport& source);

    // ---- session data ----------------------------------------------------------
    int logoutCount() const { return logoutCount_.load(); }
    // Damaged info records dropped (and asked for again) since the connect.
    int errorCount() const { return errorCount_.load(); }
    // The unit's style text from the last login's version report ("FM7.5"...).
    std::string unitStyle() const;
    static constexpr std::array<std::string_view, 2> kSupportedStyles = {"FM7.5", "AM7.5"};

    // ---- Unit commands (commands_*.cpp) ------------------------------------------
    // Each checks its arguments here, on the calling thread, and then runs its
    // request on the link thread. Texts are never formats; a text with a byte
    // below 32 or 127, a double quote in a quoted name, or a line too long for
    // the send buffer is refused with -6 before anything is sent.
    // The value of cell index of table 0 ("para", 2040 cells), 1 ("syspara", 60)
    // or 2 ("dpara", 16); fetched from the unit when connected and not known.
    // -22 without the link thread, -6 for a cell outside the tables.
    int32_t getValue(int table, int index);
    // Stores value (0 to 32767) in the cell and, when connected, sends it.
    int32_t setValue(int table, int index, int value);
    int32_t setTime(int hour, int minute, int second);
    int32_t setDate(int year, int month, int day);
    int32_t selectPreset(int number, bool confirmed);
    int32_t renamePreset(int number, std::string_view name, bool confirmed);
    int32_t deletePreset(int number);
    int32_t savePreset();
    int32_t savePresetAs(std::string_view name);
    int32_t addDaypart(int day, int startHour, int startMinute, int startSecond, int endHour, int endMinute,
                       int endSecond, int preset, int flags);
    int32_t removeDaypart(int number); // from 1
    int32_t saveDayparts();
    int32_t loadDayparts();
    int32_t saveSystem();
    int32_t loadSystem();
    int32_t systemDefaults();
    // Sets or (script none) empties start or end script slot of a daypart.
    int32_t setDaypartScript(int day, int startHour, int startMinute, int startSecond, int endHour, int endMinute,
                             int endSecond, int slot, std::optional<std::string_view> script);
    int32_t fetchTriggers();
    int32_t setTrigger(int trigger, int line, std::optional<std::string_view> high,
                       std::optional<std::string_view> low);
    // Calling thread, link thread idle: 0, 101 (old does not match), 102 (new
    // ones differ), -3, or -6 for an empty text or one holding a blank.
    int32_t changePassword(std::string_view oldPassword, std::string_view newPassword, std::string_view newAgain);
    // Lines written from the calling thread, outside the request queue.
    int32_t sendWarmboot();
    int32_t sendTriggerLoad();
    int32_t sendTriggerSave();
    int32_t sendScriptLine(std::string_view line); // a script line under test, as it stands

    // ---- What the unit reported (any thread; link_accessors.cpp) --------------------
    // -1 when not connected, -6 for i outside 0 to 29, else the reading.
    int32_t meter(int i) const;
    // The unit's clock: 0, or -7 (and midnight of 1 January 1970) before its first report.
    int32_t unitTime(int& hour, int& minute, int& second) const;
    int32_t unitDate(int& year, int& month, int& day) const;
    // Entry k (0: the preset on air): the current preset number for k = 0, else k;
    // 0 with nothing copied when the list is not known or k is outside 0 to count.
    int32_t presetEntry(int k, std::string* name, std::string* algorithm) const;
    bool isUserPreset(int k) const;
    // The number of the first preset named name exactly, 0 for none (takes the preset lock).
    int32_t findPreset(std::string_view name) const;
    // 0 without a version report of 9 bytes or more; else 9, with the nine
    // version bytes and the version text (at most 23 characters).
    int32_t versionData(std::array<uint8_t, 9>& bytes, std::string& text) const;
    // -7 when the schedule is not known, -6 for i not below the count, else 0.
    int32_t daypart(int i, DaypartInfo& out, bool withScripts = false) const;
    // -6 out of range; -23 before the table came (a fetch is then started); else 0.
    int32_t trigger(int trigger, int line, std::string& first, std::string& second);

private:
    struct LinkMessage {
        int32_t id = 0;
        std::shared_ptr<LinkRequest> request;
    };
    static constexpr int32_t kRequestMessage = 1026;
    static constexpr int32_t kStopMessage = 1033;

    friend void connectHandler(Link&);
    friend void disconnectHandler(Link&);
    friend void loginHandler(Link&);
    friend void logoutHandler(Link&);

    // Whether a wait for the unit ends now because the link is gone.
    bool waitEndsForLostLink(OnLinkLost onLost) const;
    // A wait that timed out or gave up: frees a reader that stopped just now.
    int32_t endWait(OnLinkLost onLost);
    int32_t sendFormatted(BlankLines blank, std::string_view format, std::span<const LineArg> args);
    bool writeAll(const uint8_t* bytes, size_t count);
    void linkThreadMain();
    void dispatch(const std::shared_ptr<LinkRequest>& request);

    // reader thread (link_reader.cpp)
    void readerMain();
    bool readTextLine();
    bool readLineEnd();
    bool readInfoRecord();
    bool stopAtHandOver();
    bool waitLineDone();
    // The ring's test before each read: connected and not lost; declares
    // the link lost when the unit has been silent too long.
    bool stillListening();
    // Marks the link lost and posts link event 1036 (0, -1), once per connection.
    void declareLost();
    // Armed by a successful login (the reports are on), disarmed by logout.
    void startSilenceWatch();
    void stopSilenceWatch() { silence_.disarm(); }

    // session helpers (session_*.cpp)
    int32_t openConnection(const std::string& target, std::string_view modemInit);
    int32_t echoHandshake(bool tcp, bool modem);
    int32_t serialSpeedSearch();
    int32_t modemDial(std::string_view modemInit);
    void failConnection();
    void closeConnection();
    bool startReader();
    void stopReader();

    std::atomic<platform::EventSink*> eventSink_{nullptr};
    std::atomic<SecurityListener*> securityListener_{nullptr};
    std::function<bool()> requestGuard_;
    RequestWaiter waiter_;
    std::thread::id waiterThread_;
    TransportFactory transportFactory_;
    std::atomic<LinkClock*> clock_{&tickLinkClock()};

    std::atomic<LinkState> state_{LinkState::Stopped};
    std::atomic<ReplyPhase> phase_{ReplyPhase::Idle};
    std::atomic<bool> readsFailing_{false};
    platform::AutoResetEvent lineReady_;
    platform::AutoResetEvent lineDone_;

    std::thread linkThread_;
    platform::ManualResetEvent linkThreadEnded_;
    std::thread readerThread_;
    platform::ManualResetEvent readerEnded_;
    SharedLock threadLock_;
    SharedLock handshakeLock_;
    platform::ThreadMessageQueue<LinkMessage> queue_;

    LinkRequest* current_ = nullptr; // link thread only
    std::atomic<int64_t> startTime_{0};

    std::string address_;
    std::string telephone_;
    SecretText password_;
    std::atomic<int> logoutCount_{-1};
    std::atomic<int> errorCount_{0};
    std::unique_ptr<Transport> transport_;
    Transport* streamSource_ = nullptr; // readStream's source, instead of transport_
    std::atomic<int32_t> transportKind_{0};
    CarrierLossSpotter carrier_; // modem lines: whoever reads the ring
    SilenceWatch silence_;
    std::atomic<bool> lost_{false};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> loginAccepted_{false};
    mutable std::mutex attemptMutex_;
    Transport* opening_ = nullptr;  // the transport being opened, under attemptMutex_
    ConnectFailure connectFailure_; // under attemptMutex_

    std::mutex sendMutex_;
    int64_t lastSendEnd_ = 0; // tick microseconds at the end of the last write of the last send
    std::atomic<int> sendPacingMs_{link_timing::kSendPacing};
    std::string sendBuffer_;

    ReceiveRing ring_;
    std::vector<uint8_t> payload_; // reader thread: the record being decoded

    ValueCells cells_;
    std::unique_ptr<LinkStores> stores_;
    mutable std::mutex styleMutex_;
    std::string unitStyle_;
};

} // namespace tarvo
