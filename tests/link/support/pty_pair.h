#pragma once
#include <string>
#include <string_view>
#include <termios.h>

namespace tarvo::test {

// A pseudo-terminal whose master side the test holds; the code under test
// opens the slave side by its path, as it would a serial port.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ready() const { return master_ >= 0 && !slavePath_.empty(); }
    const std::string& slavePath() const { return slavePath_; }
    int master() const { return master_; }

    // Writes all of bytes to the master side.
    bool send(std::string_view bytes);
    // What the slave side wrote: reads until want bytes came or limitMs passed.
    std::string receive(size_t want, int limitMs);
    // The line settings of the slave as the master side reports them.
    termios lineSettings() const;
    // The other side goes away: the slave sees a hang-up.
    void closeMaster();

private:
    int master_ = -1;
    std::string slavePath_;
};

} // namespace tarvo::test
