#pragma once
#include <string>
#include <string_view>

namespace tarvo::platform {

// The platform's per-user store of secrets (the passwords of saved
// connections). Items are found by a key text; the store is free to keep
// them wherever the desktop keeps secrets, but never in a plain file.
class CredentialStore {
public:
    enum class Status {
        Ok,
        NotFound,    // get, remove: no item with that key
        Unavailable, // no store answers (no Secret Service, locked and refused, time-out)
        Failed,      // the store answered with an error
    };

    virtual ~CredentialStore() = default;
    // Whether a store answers at all; the first call may ask it.
    virtual bool available() = 0;
    virtual Status get(std::string_view key, std::string& secret) = 0;
    virtual Status set(std::string_view key, std::string_view secret) = 0;
    virtual Status remove(std::string_view key) = 0;
};

} // namespace tarvo::platform
