/*
 * Appends bytes, counted texts and little-endian numbers to one string. Each appending call
 * returns the object, so a record is written as one chain in file order.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo::testing {

// Builds the bytes of preset and system files the way their layout gives them.
class DocumentBytes {
public:
    DocumentBytes& byte(uint8_t b) {
        bytes_.push_back(static_cast<char>(b));
        return *this;
    }
    DocumentBytes& text(std::string_view t) {
        // The count includes the closing zero, so "abc" becomes 4, a, b, c, 0; one byte holds it
        // for up to 254 characters.
        byte(static_cast<uint8_t>(t.size() + 1));
        bytes_.append(t);
        return byte(0);
    }
    DocumentBytes& raw(std::string_view b) {
        bytes_.append(b);
        return *this;
    }
    DocumentBytes& u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    DocumentBytes& pair(uint32_t number, int32_t value) { return u32(number).u32(static_cast<uint32_t>(value)); }
    const std::string& str() const { return bytes_; }
    size_t size() const { return bytes_.size(); }

private:
    std::string bytes_;
};

} // namespace tarvo::testing
