/*
 * Appends bytes to a memory buffer and leaves the disk alone until save.
 */
#include "documents/document_writer.h"

namespace tarvo {

namespace {
// The length byte counts the closing zero too, so 254 bytes of text give 255, the largest value it
// can hold.
constexpr size_t kMaxText = 254;
}

void DocumentWriter::putByte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }

void DocumentWriter::putText(std::string_view text) {
    text = text.substr(0, kMaxText);
    putByte(static_cast<uint8_t>(text.size() + 1));
    bytes_.append(text);
    putByte(0);
}

void DocumentWriter::putPair(uint32_t number, int32_t value) {
    // Unsigned, so that the shifts bring in zeros; -2 goes out as FE FF FF FF.
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) putByte(static_cast<uint8_t>(number >> shift));
    for (int shift = 0; shift < 32; shift += 8) putByte(static_cast<uint8_t>(v >> shift));
}

FileWriteResult DocumentWriter::save(const std::string& path) const {
    return whole_file::replace(path, bytes_, whole_file::Access::Shared);
}

} // namespace tarvo
