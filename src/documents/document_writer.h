#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/whole_file.h"

namespace tarvo {

// Builds a preset or system file in memory in the byte form DocumentFile
// reads (single bytes, texts as length + 1, the bytes and a zero byte, pairs
// of an unsigned and a signed 32-bit number, all little-endian), then puts
// it on disk in one piece: the old file stays until the new one is complete.
class DocumentWriter {
public:
    void putByte(uint8_t value);
    // At most 254 bytes of text are written.
    void putText(std::string_view text);
    void putPair(uint32_t number, int32_t value);

    // Replaces the file at path (UTF-8) with the bytes put so far.
    FileWriteResult save(const std::string& path) const;

private:
    std::string bytes_;
};

} // namespace tarvo
