#pragma once
#include <string>
#include <string_view>

namespace tarvo {

struct ConnectionEntry;

// Keys of the credential store items that hold the passwords of saved
// connections. A password is tied to the folder of its "connect.dat", to the
// entry's name and to its target (address, or port and phone), and to the
// place of the entry among entries of that same name and target. A file
// that names a known connection with another target therefore finds no
// password, and entries of one name never share one. All parts are escaped,
// so a key is plain ASCII and no two different entries give the same key.
namespace credential_key {

// "connection/<folder>/<name>/<target>/<n>"
std::string forEntry(std::string_view folder, const ConnectionEntry& entry, int occurrence);
// The item listing the keys written for the folder: "index/<folder>".
std::string indexFor(std::string_view folder);
// Percent-escapes '/', '%' and every byte outside printable ASCII.
std::string escape(std::string_view text);

} // namespace credential_key
} // namespace tarvo
