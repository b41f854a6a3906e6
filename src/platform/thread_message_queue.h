#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace tarvo::platform {

// The message queue of one thread: any thread posts, the owning thread takes
// the messages in exactly the order they were posted. A closed queue refuses
// further posts (post returns false) but still hands out what it holds.
template <class Message>
class ThreadMessageQueue {
public:
    bool post(Message message) {
        {
            std::lock_guard lock(mutex_);
            if (closed_) return false;
            messages_.push_back(std::move(message));
        }
        arrived_.notify_one();
        return true;
    }

    // The next message, waiting for one as long as it takes.
    Message take() {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [this] { return !messages_.empty(); });
        Message message = std::move(messages_.front());
        messages_.pop_front();
        return message;
    }

    // The next message, waiting at most timeoutMs for one; empty on time-out.
    std::optional<Message> takeFor(int timeoutMs) {
        std::unique_lock lock(mutex_);
        if (timeoutMs > 0)
            arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !messages_.empty(); });
        if (messages_.empty()) return std::nullopt;
        Message message = std::move(messages_.front());
        messages_.pop_front();
        return message;
    }

    void close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }

    // Opens the queue again, emptied.
    void reopen() {
        std::lock_guard lock(mutex_);
        messages_.clear();
        closed_ = false;
    }

    size_t size() const {
        std::lock_guard lock(mutex_);
        return messages_.size();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Message> messages_;
    bool closed_ = false;
};

} // namespace tarvo::platform
