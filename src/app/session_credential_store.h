#pragma once
#include <map>
#include <string>

#include "platform/credential_store.h"

namespace tarvo {

// Passwords kept in memory for this run only, for saved connections that
// must leave nothing in the desktop's credential store (the demo's).
class SessionCredentialStore final : public platform::CredentialStore {
public:
    ~SessionCredentialStore() override {
        for (auto& [key, secret] : items_) secret.assign(secret.size(), '\0');
    }
    bool available() override { return true; }
    Status get(std::string_view key, std::string& secret) override {
        const auto it = items_.find(key);
        if (it == items_.end()) return Status::NotFound;
        secret = it->second;
        return Status::Ok;
    }
    Status set(std::string_view key, std::string_view secret) override {
        items_[std::string(key)] = std::string(secret);
        return Status::Ok;
    }
    Status remove(std::string_view key) override {
        const auto it = items_.find(key);
        if (it == items_.end()) return Status::NotFound;
        items_.erase(it);
        return Status::Ok;
    }

private:
    std::map<std::string, std::string, std::less<>> items_;
};

} // namespace tarvo
