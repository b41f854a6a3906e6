#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

class ConnectionDatabase;

// The byte form of "connect.dat": a format byte (1), then the records of the
// entries and an end record, all scrambled as one stream. A record holds
// name, phone, password (text fields), COM port and use-Ethernet (one byte
// each), IP address and modem init (text fields). A text field is a length
// byte L (characters + 1) and L bytes: the characters and a zero byte.
namespace connection_file {

inline constexpr uint8_t kFormatByte = 1;
inline constexpr uint8_t kEndMarker = 255;
// Characters of one text field: its length byte counts the terminating zero.
inline constexpr size_t kMaxTextLength = 254;

// The whole file for the database's entries. Password fields are written
// empty (passwords live in the credential store). Texts longer than
// kMaxTextLength are cut to it; a text stops at an embedded zero byte.
std::string encode(const ConnectionDatabase& database);
// The same, keeping the password fields: the form of files written before
// passwords moved to the credential store (for tools and tests).
std::string encodeWithPasswords(const ConnectionDatabase& database);

// Appends the entries of bytes to database; false when the bytes end before
// the end record (the entries read until then are kept, a record cut short
// is dropped). Bytes after the end record are not looked at.
bool decode(std::string_view bytes, ConnectionDatabase& database);

} // namespace connection_file
} // namespace tarvo
