#pragma once
// Reads what the simulated unit sends the way a client does: text lines end at
// any byte below 32, and a "d" at a line start followed by a header byte of 32
// to 79 starts an info record, decoded and checked here independently of the
// unit's own encoder.
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::sim::testing {

struct Received {
    bool isRecord = false;
    std::string line;    // text of a line
    int type = 0;        // a record's type
    std::string payload; // a record's payload bytes
    bool checksumOk = true;
};

class StreamReader {
public:
    // Appends bytes; returns every line or record completed by them.
    std::vector<Received> feed(const std::string& bytes);

private:
    bool tryRecord(std::size_t start, Received& out, std::size_t& consumed) const;
    std::string buffer_;
    bool atLineStart_ = true;
};

} // namespace tarvo::sim::testing
