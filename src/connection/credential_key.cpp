/*
 * Builds the credential store keys from escaped parts, so that a '/' in a key is a separator and
 * not part of a name.
 */
#include "connection/credential_key.h"

#include "connection/connection_entry.h"
#include "connection/connection_target.h"

namespace tarvo::credential_key {

std::string escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Where char is signed, a byte above 0x7F would be negative and its shift would index
        // outside kHex.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x21 || b > 0x7E || b == '/' || b == '%') {
            out.push_back('%');
            // High half first: '/' is 0x2F and becomes "%2F".
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 15]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string forEntry(std::string_view folder, const ConnectionEntry& entry, int occurrence) {
    return "connection/" + escape(folder) + "/" + escape(entry.name) + "/" + escape(connectionTarget(entry)) + "/" +
           std::to_string(occurrence);
}

std::string indexFor(std::string_view folder) { return "index/" + escape(folder); }

} // namespace tarvo::credential_key
