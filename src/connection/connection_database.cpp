/*
 * Keeps the connections in a linked list with one cursor, and moves them to and from the file
 * through connection_file and whole_file. Entries are told apart by address, because names may
 * repeat. The list never relocates its nodes, so pointers from add, find and next hold until that
 * entry is removed or the list is cleared.
 */
#include "connection/connection_database.h"

#include <algorithm>
#include <cerrno>

#include "connection/connection_file.h"

namespace tarvo {

ConnectionEntry* ConnectionDatabase::add(std::string_view name, std::string_view phone, std::string_view password,
                                         int comPort, bool useEthernet, std::string_view ipAddress,
                                         std::string_view modemInit) {
    ConnectionEntry e;
    e.name = name;
    e.phone = phone;
    e.password = password;
    e.comPort = static_cast<uint8_t>(comPort);
    e.useEthernet = useEthernet;
    e.ipAddress = ipAddress;
    e.modemInit = modemInit;
    return add(e);
}

ConnectionEntry* ConnectionDatabase::add(const ConnectionEntry& entry) {
    entries_.push_back(entry);
    return &entries_.back();
}

void ConnectionDatabase::remove(const ConnectionEntry* entry) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        // Compares addresses only, so entry is not dereferenced and a second entry with equal
        // fields stays.
        if (&*it != entry) continue;
        // Must come before erase, which would leave the cursor dangling. With A, B, C and the
        // cursor on B, removing B moves it to A and next() gives C. Removing the first entry
        // resets it to end(), so next() gives the new first.
        if (it == cursor_) cursor_ = it == entries_.begin() ? entries_.end() : std::prev(it);
        entries_.erase(it);
        return;
    }
}

ConnectionEntry* ConnectionDatabase::find(std::string_view name) {
    // With duplicate names the one added earliest wins.
    for (ConnectionEntry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const ConnectionEntry* ConnectionDatabase::find(std::string_view name) const {
    return const_cast<ConnectionDatabase*>(this)->find(name);
}

void ConnectionDatabase::rewind() { cursor_ = entries_.end(); }

ConnectionEntry* ConnectionDatabase::next() {
    // end() means both "before the first" and "after the last", so a call after the null result
    // starts over at the first entry.
    cursor_ = cursor_ == entries_.end() ? entries_.begin() : std::next(cursor_);
    return cursor_ == entries_.end() ? nullptr : &*cursor_;
}

void ConnectionDatabase::clear() {
    entries_.clear();
    cursor_ = entries_.end();
}

// The copies have addresses of their own and the clone's cursor is at no entry, so pointers into
// this list are not found by the clone's contains().
std::unique_ptr<ConnectionDatabase> ConnectionDatabase::clone() const {
    auto copy = std::make_unique<ConnectionDatabase>();
    for (const ConnectionEntry& e : entries_) copy->add(e);
    return copy;
}

bool ConnectionDatabase::contains(const ConnectionEntry* entry) const {
    return std::any_of(entries_.begin(), entries_.end(), [entry](const ConnectionEntry& e) { return &e == entry; });
}

ConnectionLoadResult ConnectionDatabase::load(const std::string& path) {
    ConnectionLoadResult result;
    std::string bytes;
    const bool read = whole_file::read(path, bytes);
    // Bytes that arrived before a read error still go to decode. An empty file that was read
    // without error counts as Loaded but not complete.
    if (!read && bytes.empty()) {
        // Not there, or not readable at all (a folder, say).
        result.error = errno;
        result.outcome = result.error == ENOENT ? ConnectionLoadResult::Outcome::NotFound
                                                : ConnectionLoadResult::Outcome::OpenFailed;
        return result;
    }
    // A read error later on counts as the end of the file: what came before is kept.
    result.complete = connection_file::decode(bytes, *this) && read;
    return result;
}

ConnectionSaveResult ConnectionDatabase::save(const std::string& path) const {
    return whole_file::replace(path, connection_file::encode(*this), whole_file::Access::OwnerOnly);
}

} // namespace tarvo
