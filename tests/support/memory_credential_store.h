/*
 * Keeps secrets in a map that tests can fill and inspect directly. While reachable is false, get,
 * set and remove answer Unavailable and leave the map alone, so the items are there again once it
 * is set back.
 */
#pragma once
#include <map>
#include <string>

#include "platform/credential_store.h"

namespace tarvo::testing {

// A credential store in memory, for the logic above the real one.
class MemoryCredentialStore final : public platform::CredentialStore {
public:
    bool reachable = true;
    std::map<std::string, std::string> items;

    bool available() override { return reachable; }
    Status get(std::string_view key, std::string& secret) override {
        if (!reachable) return Status::Unavailable;
        auto it = items.find(std::string(key));
        if (it == items.end()) return Status::NotFound;
        // Written only on success; otherwise the caller's string keeps its content.
        secret = it->second;
        return Status::Ok;
    }
    Status set(std::string_view key, std::string_view secret) override {
        if (!reachable) return Status::Unavailable;
        items[std::string(key)] = std::string(secret);
        return Status::Ok;
    }
    Status remove(std::string_view key) override {
        if (!reachable) return Status::Unavailable;
        return items.erase(std::string(key)) ? Status::Ok : Status::NotFound;
    }
    // Items that hold passwords (not the index).
    int passwordItems() const {
        int n = 0;
        // A search from position 0 backwards can match only at the start, so this is a prefix
        // test.
        for (const auto& [key, value] : items) n += key.rfind("connection/", 0) == 0;
        return n;
    }
};

} // namespace tarvo::testing
