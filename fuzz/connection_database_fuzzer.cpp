// "connect.dat" from arbitrary bytes: the loader never crashes or hangs, and
// whatever it keeps survives a save and a load unchanged in number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "connection/connection_database.h"
#include "connection/connection_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarvo::ConnectionDatabase db;
    tarvo::connection_file::decode(std::string_view(reinterpret_cast<const char*>(data), size), db);
    for (const tarvo::ConnectionEntry& e : db.entries()) {
        if (e.name.find('\0') != std::string::npos || e.name.size() > 255) std::abort();
    }
    tarvo::ConnectionDatabase again;
    if (!tarvo::connection_file::decode(tarvo::connection_file::encode(db), again)) std::abort();
    if (again.size() != db.size()) std::abort();
    auto it = again.entries().begin();
    for (const tarvo::ConnectionEntry& e : db.entries()) {
        if (it->comPort != e.comPort || it->useEthernet != e.useEthernet || !it->password.empty()) std::abort();
        if (e.name.size() <= tarvo::connection_file::kMaxTextLength && it->name != e.name) std::abort();
        ++it;
    }
    return 0;
}
