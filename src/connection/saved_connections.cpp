/*
 * Keeps a connection file and the passwords of its entries together, the passwords in the
 * credential store. Entries and store items are matched only by the keys that keysOf derives from
 * the folder, the entry and a repeat number. An index item for each folder lists the keys written,
 * which lets save find items whose entries are gone. The helpers that use store_ do not check it
 * for null, so passwordsKept must have returned true before they run.
 */
#include "connection/saved_connections.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "connection/connection_target.h"
#include "connection/credential_key.h"
#include "platform/whole_file.h"
#include "platform/credential_store.h"

namespace tarvo {

using Status = platform::CredentialStore::Status;

SavedConnections::SavedConnections(platform::CredentialStore* store, std::string path)
    : store_(store), path_(std::move(path)) {}

bool SavedConnections::passwordsKept() { return store_ && store_->available(); }

std::string SavedConnections::folder() const {
    // Errors go into ec instead of being thrown. The path is made absolute and resolved so that
    // different spellings of one folder give one scope, and with it the same keys.
    std::error_code ec;
    std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(path_, ec), ec);
    return full.parent_path().string();
}

std::vector<std::string> SavedConnections::keysOf(const ConnectionDatabase& database) const {
    const std::string scope = folder();
    std::map<std::pair<std::string, std::string>, int> seen;
    std::vector<std::string> keys;
    for (const ConnectionEntry& e : database.entries()) {
        // Counts the earlier entries with the same name and target, so that twins get different
        // numbers: the first gets 0, the second 1. The numbers depend on the order of the entries.
        const int n = seen[{e.name, connectionTarget(e)}]++;
        keys.push_back(credential_key::forEntry(scope, e, n));
    }
    return keys;
}

std::vector<std::string> SavedConnections::readIndex() {
    std::string text;
    std::vector<std::string> keys;
    if (store_->get(credential_key::indexFor(folder()), text) != Status::Ok) return keys;
    size_t start = 0;
    while (start < text.size()) {
        // Without a further newline find gives npos, which min turns into the text's length, so an
        // unterminated last line still counts. "a\nb" gives "a" from 0 to 1, then "b" from 2 to 3.
        // Empty lines are skipped.
        const size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) keys.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return keys;
}

bool SavedConnections::writeIndex(const std::vector<std::string>& keys) {
    const std::string key = credential_key::indexFor(folder());
    // An empty list removes the item instead of storing an empty text; an index that was never
    // there counts as success.
    if (keys.empty()) {
        const Status s = store_->remove(key);
        return s == Status::Ok || s == Status::NotFound;
    }
    std::string text;
    for (const std::string& k : keys) text += k + "\n";
    return store_->set(key, text) == Status::Ok;
}

bool SavedConnections::storePasswords(const ConnectionDatabase& database, const std::vector<std::string>& keys) {
    bool all = true;
    size_t i = 0;
    for (const ConnectionEntry& e : database.entries()) {
        // Walks in step with the entries, so keys must come from keysOf on this same database,
        // unchanged since.
        const std::string& key = keys[i++];
        if (e.password.empty()) {
            const Status s = store_->remove(key);
            all = all && (s == Status::Ok || s == Status::NotFound);
        } else {
            // The store is asked before "all" is tested: the other way round, one failure would
            // skip every later password.
            all = store_->set(key, e.password) == Status::Ok && all;
        }
    }
    return all;
}

bool SavedConnections::keepBackup() {
    std::string bytes;
    if (!whole_file::read(path_, bytes)) return false;
    // It holds passwords in the clear: for the owner's eyes only.
    return whole_file::replace(path_ + kBackupSuffix, bytes, whole_file::Access::OwnerOnly).ok;
}

void SavedConnections::fillStoredPasswords(ConnectionDatabase& database) {
    if (!passwordsKept()) return;
    const std::vector<std::string> keys = keysOf(database);
    size_t i = 0;
    for (ConnectionEntry& e : database.entries()) {
        std::string secret;
        // An entry the store holds nothing for keeps the password it came with, which is how one
        // still in the file reaches keepPasswords during a load.
        if (store_->get(keys[i++], secret) == Status::Ok) e.password = std::move(secret);
    }
}

bool SavedConnections::keepPasswords(const ConnectionDatabase& database) {
    if (!passwordsKept()) return false;
    const std::vector<std::string> keys = keysOf(database);
    if (!storePasswords(database, keys)) return false;
    std::vector<std::string> index = readIndex();
    for (const std::string& k : keys)
        if (std::find(index.begin(), index.end(), k) == index.end()) index.push_back(k);
    return writeIndex(index);
}

SavedConnectionsLoad SavedConnections::load(ConnectionDatabase& database) {
    SavedConnectionsLoad result;
    // Read into a separate database: entries the caller already has are neither given passwords
    // nor written to the file, and they stay as they are when the file cannot be opened.
    ConnectionDatabase read;
    result.file = read.load(path_);
    if (!result.file.opened()) return result;

    // Must be found out before fillStoredPasswords, after which a password from the store looks
    // the same as one from the file.
    bool inClear = false;
    for (const ConnectionEntry& e : read.entries()) inClear = inClear || !e.password.empty();
    if (passwordsKept()) {
        fillStoredPasswords(read);
        // Move passwords found in the clear into the store, then take them
        // out of the file. A file that was cut short is left alone: a
        // rewrite would make its loss final. So is one whose bytes cannot
        // be kept in the backup first: bytes that only happened to decode
        // must not be lost to the rewrite.
        if (inClear && result.file.complete && keepBackup() && keepPasswords(read) && read.save(path_).ok)
            result.passwordsMoved = true;
    }
    for (const ConnectionEntry& e : read.entries()) database.add(e);
    return result;
}

ConnectionSaveResult SavedConnections::save(ConnectionDatabase& database) {
    // The file is written first, because its result decides below whether old store items may be
    // removed.
    const ConnectionSaveResult written = database.save(path_);
    if (!passwordsKept()) {
        for (ConnectionEntry& e : database.entries()) e.password.clear();
        return written;
    }
    const std::vector<std::string> keys = keysOf(database);
    storePasswords(database, keys);
    const std::vector<std::string> old = readIndex();
    std::vector<std::string> index = keys;
    if (written.ok) {
        // The file now names exactly these entries: items of others are orphans.
        const std::set<std::string> used(keys.begin(), keys.end());
        for (const std::string& k : old)
            if (!used.count(k)) store_->remove(k);
    } else {
        // The old file still stands: its items stay.
        for (const std::string& k : old)
            if (std::find(index.begin(), index.end(), k) == index.end()) index.push_back(k);
    }
    writeIndex(index);
    return written;
}

} // namespace tarvo
