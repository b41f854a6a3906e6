#pragma once
// Cuts the received byte stream into lines. CR, LF and CR LF each end one line,
// so "echo\r\n\r\n\r\n" is the line "echo" and two blank lines.
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::sim {

class LineSplitter {
public:
    // The lines completed by these bytes, in order.
    std::vector<std::string> feed(std::string_view bytes);
    void reset();
    std::size_t partialSize() const { return partial_.size(); }

    static constexpr std::size_t kMaxLine = 4096; // a longer run is cut into pieces

private:
    std::string partial_;
    bool lastWasCr_ = false;
};

} // namespace tarvo::sim
