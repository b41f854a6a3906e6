#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "link/transport/transport.h"

namespace tarvo {

// A transport that delivers a fixed byte stream in pieces of at most
// `piece` bytes and closes itself once all of it has been read; what is
// written to it is kept. For feeding recorded or generated streams through
// the reader's splitting (Link::readStream), in tests and fuzzing.
class MemoryTransport final : public Transport {
public:
    explicit MemoryTransport(std::vector<uint8_t> bytes, size_t piece = 7, int32_t kind = Tcp)
        : Transport(kind), bytes_(std::move(bytes)), piece_(std::max<size_t>(piece, 1)) {}

    bool open() override {
        if (isOpen()) return false;
        setOpen(true);
        return true;
    }
    bool close() override {
        if (!isOpen()) return false;
        setOpen(false);
        return true;
    }
    bool write(const uint8_t* bytes, size_t count, size_t& written) override {
        written_.append(reinterpret_cast<const char*>(bytes), count);
        written = count;
        return isOpen();
    }
    bool read(uint8_t* buffer, size_t count, size_t& got, int /*waitMs*/) override {
        got = std::min({count, piece_, bytes_.size() - position_});
        if (got > 0) std::memcpy(buffer, bytes_.data() + position_, got);
        position_ += got;
        if (position_ >= bytes_.size()) setOpen(false); // the stream is over
        return true;
    }

    const std::string& written() const { return written_; }

private:
    std::vector<uint8_t> bytes_;
    size_t piece_;
    size_t position_ = 0;
    std::string written_;
};

} // namespace tarvo
