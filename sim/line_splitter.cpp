/*
 * Gathers bytes in partial_ across calls, so a line may arrive in pieces and an unfinished tail
 * waits for the next feed.
 */
#include "sim/line_splitter.h"

namespace tarvo::sim {

std::vector<std::string> LineSplitter::feed(std::string_view bytes) {
    std::vector<std::string> lines;
    for (char c : bytes) {
        // The CR already ended this line. The flag outlives the call, so a pair split between two
        // feeds still counts once.
        if (c == '\n' && lastWasCr_) {
            lastWasCr_ = false;
            continue;
        }
        lastWasCr_ = c == '\r';
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(partial_));
            partial_.clear();
            continue;
        }
        if (c == '\0') continue;
        partial_ += c;
        if (partial_.size() >= kMaxLine) {
            lines.push_back(std::move(partial_));
            partial_.clear();
        }
    }
    return lines;
}

void LineSplitter::reset() {
    partial_.clear();
    lastWasCr_ = false;
}

} // namespace tarvo::sim
