#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace tarvo {

// Reads the byte form shared by preset and system files: single bytes,
// texts preceded by their length + 1 and followed by a zero byte, and pairs
// of an unsigned and a signed 32-bit number, all little-endian, no
// alignment. (DocumentWriter writes it.) The file is closed when the object
// goes.
class DocumentFile {
public:
    DocumentFile() = default;
    ~DocumentFile() { close(); }
    DocumentFile(const DocumentFile&) = delete;
    DocumentFile& operator=(const DocumentFile&) = delete;

    // path: a file system path (UTF-8).
    bool openForReading(const std::string& path);
    void close();

    bool readByte(uint8_t& value);
    // A length of 0 gives the empty text; the text ends at its first zero
    // byte, or holds all its bytes when it has none.
    bool readText(std::string& text);
    bool readPair(uint32_t& number, int32_t& value);

    // The system's text for why the last open or read failed.
    const std::string& errorText() const { return errorText_; }

private:
    bool readBytes(uint8_t* bytes, size_t count);

    std::FILE* file_ = nullptr;
    std::string errorText_;
};

} // namespace tarvo
