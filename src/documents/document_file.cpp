/*
 * Reads a binary file through stdio. The read methods all go through readBytes, which sets the
 * error text when too few bytes arrive. Numbers are put together byte by byte, so the host's byte
 * order does not matter.
 */
#include "documents/document_file.h"

#include <cerrno>
#include <cstring>

namespace tarvo {

namespace {

std::string systemText(int error) { return std::strerror(error); }

} // namespace

bool DocumentFile::openForReading(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) errorText_ = systemText(errno);
    return file_ != nullptr;
}

void DocumentFile::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool DocumentFile::readBytes(uint8_t* bytes, size_t count) {
    if (!file_) {
        errorText_ = systemText(EBADF);
        return false;
    }
    // Cleared so that an errno left by an earlier call is not taken for the cause of a short read.
    errno = 0;
    if (std::fread(bytes, 1, count, file_) == count) return true;
    if (std::ferror(file_) && errno != 0)
        errorText_ = systemText(errno);
    else
        errorText_ = "Reached the end of the file";
    return false;
}

bool DocumentFile::readByte(uint8_t& value) { return readBytes(&value, 1); }

// The length byte counts the closing zero: 4, 'a', 'b', 'c', 0 gives "abc". On failure text is
// left empty.
bool DocumentFile::readText(std::string& text) {
    text.clear();
    uint8_t length = 0;
    if (!readByte(length)) return false;
    std::string bytes(length, '\0');
    if (length && !readBytes(reinterpret_cast<uint8_t*>(bytes.data()), length)) return false;
    const size_t end = bytes.find('\0');
    text = end == std::string::npos ? bytes : bytes.substr(0, end);
    return true;
}

bool DocumentFile::readPair(uint32_t& number, int32_t& value) {
    uint8_t b[8];
    if (!readBytes(b, sizeof b)) return false;
    // The lowest byte comes first: 2C 01 00 00 gives 44 + 1 * 256 = 300.
    number = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    value = static_cast<int32_t>(uint32_t(b[4]) | uint32_t(b[5]) << 8 | uint32_t(b[6]) << 16 | uint32_t(b[7]) << 24);
    return true;
}

} // namespace tarvo
