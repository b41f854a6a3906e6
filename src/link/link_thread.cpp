// The link thread, its request queue, starting and stopping.
#include <cassert>

#include "link/link.h"
#include "link/link_timing.h"
#include "link/commands/session_handlers.h"

namespace tarvo {

int32_t Link::startThread() {
    SharedLock::Exclusive hold(threadLock_);
    if (state() != LinkState::Stopped) return result::ThreadState;
    lineReady_.reset();
    linkThreadEnded_.reset();
    queue_.reopen();
    state_.store(LinkState::Disconnected);
    try {
        linkThread_ = std::thread(&Link::linkThreadMain, this);
    } catch (...) {
        state_.store(LinkState::Stopped);
        return result::CannotCreate;
    }
    // The thread signals once it takes messages.
    if (!lineReady_.waitFor(link_timing::kThreadStart)) {
        queue_.post(LinkMessage{kStopMessage, nullptr});
        state_.store(LinkState::Stopped);
        linkThread_.join();
        return result::CannotCreate;
    }
    return result::Ok;
}

int32_t Link::stopThread() {
    SharedLock::Exclusive hold(threadLock_);
    if (state() == LinkState::Stopped) return result::ThreadState;
    queue_.post(LinkMessage{kStopMessage, nullptr});
    if (!linkThreadEnded_.waitFor(link_timing::kLinkThreadJoin)) {
        // Threads are never killed: with the state Stopped the reader thread ends
        // at once, and every wait of a handler is bounded, so the join returns.
        state_.store(LinkState::Stopped);
    }
    linkThread_.join();
    if (readerThread_.joinable()) {
        readerThread_.join();
        closeConnection();
    }
    return result::Ok;
}

int32_t Link::request(int32_t command, intptr_t arg0, intptr_t arg1, intptr_t arg2, intptr_t arg3) {
#ifndef NDEBUG
    // A request must never start from inside a wait of the main thread.
    if (requestGuard_) assert(requestGuard_() && "a link request was started inside a wait for the link");
#endif
    threadLock_.lockShared();
    if (state() == LinkState::Stopped) {
        threadLock_.unlock();
        return result::ThreadNotRunning;
    }
    auto pending = std::make_shared<LinkRequest>();
    pending->command = command;
    pending->arg0 = arg0;
    pending->arg1 = arg1;
    pending->arg2 = arg2;
    pending->arg3 = arg3;
    if (!queue_.post(LinkMessage{kRequestMessage, pending})) {
        threadLock_.unlock();
        return result::CannotCreate;
    }
    threadLock_.unlock();
    // Not bounded here: every handler writes its result within its own limits.
    if (waiter_ && std::this_thread::get_id() == waiterThread_)
        waiter_([&pending] { return pending->done.isSet(); });
    else
        pending->done.wait();
    return pending->result;
}

void Link::dispatch(const std::shared_ptr<LinkRequest>& pending) {
    current_ = pending.get();
    const CommandHandler handler = commandHandler(pending->command);
    if (!handler) {
        finish(result::UnknownCommand);
    } else if (pending->command == command::Connect ||
               (isConnected() && (!linkLost() || pending->command == command::Disconnect))) {
        setPhase(ReplyPhase::Dispatching);
        handler(*this);
        // The caller may already be waiting for a reply itself (the password
        // change sets AwaitLine as soon as its request has returned): only a
        // phase the handler left behind becomes Idle.
        for (ReplyPhase left : {ReplyPhase::Working, ReplyPhase::Dispatching}) {
            ReplyPhase expected = left;
            if (phase_.compare_exchange_strong(expected, ReplyPhase::Idle)) break;
        }
        // A handler never leaves its caller waiting.
        finish(result::CannotCreate);
    } else {
        finish(result::Refused);
    }
    current_ = nullptr;
}

void Link::linkThreadMain() {
    lineReady_.set();
    // The thread sleeps until a message comes: every way of stopping it posts
    // one (a stop that gave up waiting has also set the state, which is seen
    // as soon as the handler under way returns), so it never needs to wake
    // just to look, and an idle program does not wake it at all.
    while (state() != LinkState::Stopped) {
        const LinkMessage message = queue_.take();
        if (message.id == kRequestMessage && message.request) {
            dispatch(message.request);
        } else if (message.id == kStopMessage) {
            if (isConnected()) {
                current_ = nullptr;
                disconnectHandler(*this);
            }
            state_.store(LinkState::Stopped);
        }
    }
    // Requests that can no longer run are answered, never left waiting.
    queue_.close();
    while (auto left = queue_.takeFor(0)) {
        if (left->request) {
            left->request->result = result::ThreadNotRunning;
            left->request->done.set();
        }
    }
    linkThreadEnded_.set();
}

} // namespace tarvo
