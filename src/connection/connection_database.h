#pragma once
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "connection/connection_entry.h"
#include "platform/whole_file.h"

namespace tarvo {

// How a load of "connect.dat" went.
struct ConnectionLoadResult {
    enum class Outcome { Loaded, NotFound, OpenFailed };
    Outcome outcome = Outcome::Loaded;
    int error = 0;        // errno of a failed open
    bool complete = true; // false: the file ended before its end record
    bool opened() const { return outcome == Outcome::Loaded; }
};

// How a save went; error is the errno of the step that failed.
using ConnectionSaveResult = FileWriteResult;

// The saved connections in insertion order, with one iteration cursor.
// Names need not be unique. Entries keep their addresses until removed.
class ConnectionDatabase {
public:
    static constexpr const char* kFileName = "connect.dat";

    ConnectionDatabase() = default;
    ConnectionDatabase(const ConnectionDatabase&) = delete;
    ConnectionDatabase& operator=(const ConnectionDatabase&) = delete;
    ~ConnectionDatabase() = default;

    // Appends a copy of the fields; never checks for a duplicate name.
    ConnectionEntry* add(std::string_view name, std::string_view phone, std::string_view password, int comPort,
                         bool useEthernet, std::string_view ipAddress, std::string_view modemInit);
    ConnectionEntry* add(const ConnectionEntry& entry);
    // Unlinks and frees the entry; one not in the list is ignored. When the
    // cursor stands on it, the cursor moves back so next() goes on after it.
    void remove(const ConnectionEntry* entry);
    // The first entry whose name equals name byte for byte, or null.
    ConnectionEntry* find(std::string_view name);
    const ConnectionEntry* find(std::string_view name) const;
    void rewind();
    // The first entry after a rewind, else the one after the cursor; null at the end.
    ConnectionEntry* next();
    void clear();
    std::unique_ptr<ConnectionDatabase> clone() const;
    bool contains(const ConnectionEntry* entry) const;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // In list order, for reading.
    const std::list<ConnectionEntry>& entries() const { return entries_; }
    std::list<ConnectionEntry>& entries() { return entries_; }

    // Appends the entries of the file (does not clear first). The password
    // fields are taken as the file holds them.
    ConnectionLoadResult load(const std::string& path = kFileName);
    // Replaces the file with the whole list, password fields empty, readable
    // by its owner only. The new file is written beside the old one and
    // renamed over it, so a failed save leaves the old file as it was; a
    // path that is a symbolic link stays one (its target is replaced).
    ConnectionSaveResult save(const std::string& path = kFileName) const;

private:
    std::list<ConnectionEntry> entries_;
    // end(): at no entry.
    std::list<ConnectionEntry>::iterator cursor_ = entries_.end();
};

} // namespace tarvo
