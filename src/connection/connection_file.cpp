#include "connection/connection_file.h"

#include "connection/connection_database.h"
#include "connection/connection_scrambler.h"

namespace tarvo::connection_file {
namespace {

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    void byte(uint8_t value) { out_.push_back(static_cast<char>(scrambler_.scramble(value))); }
    void text(std::string_view text) {
        if (const size_t zero = text.find('\0'); zero != std::string_view::npos) text = text.substr(0, zero);
        if (text.size() > kMaxTextLength) text = text.substr(0, kMaxTextLength);
        byte(static_cast<uint8_t>(text.size() + 1));
        for (char c : text) byte(static_cast<uint8_t>(c));
        byte(0);
    }

private:
    std::string& out_;
    ConnectionScrambler scrambler_;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool byte(uint8_t& value) {
        if (pos_ >= bytes_.size()) return false;
        value = scrambler_.unscramble(static_cast<uint8_t>(bytes_[pos_++]));
        return true;
    }
    // The text up to the first zero byte of the L bytes, or all of them.
    // False when not even the length byte is left; a text cut short by the
    // end of the bytes keeps what was there.
    bool text(std::string& value) {
        uint8_t length = 0;
        if (!byte(length)) return false;
        value.clear();
        bool ended = false;
        for (int i = 0; i < length; ++i) {
            uint8_t c = 0;
            if (!byte(c)) break;
            if (c == 0) ended = true;
            if (!ended) value.push_back(static_cast<char>(c));
        }
        return true;
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
    ConnectionScrambler scrambler_;
};

std::string encodeAll(const ConnectionDatabase& database, bool withPasswords) {
    std::string out;
    out.push_back(static_cast<char>(kFormatByte));
    Writer w(out);
    for (const ConnectionEntry& e : database.entries()) {
        w.text(e.name);
        w.text(e.phone);
        w.text(withPasswords ? std::string_view(e.password) : std::string_view());
        w.byte(e.comPort);
        w.byte(e.useEthernet ? 1 : 0);
        w.text(e.ipAddress);
        w.text(e.modemInit);
    }
    for (int i = 0; i < 3; ++i) w.text({});
    w.byte(kEndMarker);
    w.byte(kEndMarker);
    w.text({});
    w.text({});
    return out;
}

} // namespace

std::string encode(const ConnectionDatabase& database) { return encodeAll(database, false); }

std::string encodeWithPasswords(const ConnectionDatabase& database) { return encodeAll(database, true); }

bool decode(std::string_view bytes, ConnectionDatabase& database) {
    if (bytes.empty()) return false;
    Reader r(bytes.substr(1)); // the format byte is not looked at
    for (;;) {
        // The record counts once the length byte of its last text was read;
        // a missing byte before that drops it.
        ConnectionEntry e;
        uint8_t port = 0;
        uint8_t ethernet = 0;
        if (!r.text(e.name) || !r.text(e.phone) || !r.text(e.password) || !r.byte(port) || !r.byte(ethernet) ||
            !r.text(e.ipAddress) || !r.text(e.modemInit)) {
            return false;
        }
        if (port == kEndMarker) return true;
        e.comPort = port;
        e.useEthernet = ethernet != 0;
        database.add(e);
    }
}

} // namespace tarvo::connection_file
