#pragma once
#include <QString>
#include <optional>

#include "platform/credential_store.h"

namespace tarvo {

// The credential store of the desktop session through QtKeychain (the
// Secret Service: gnome-keyring, KWallet). Each job runs in a local event
// loop with a time-out. A store that is not there yet at the first use (its
// daemon starts with the session, just after the program) is asked again
// for a few seconds. When no store answers (no Secret Service on the bus,
// no bus at all, a refused unlock, a time-out) the store reports itself
// unavailable from then on; it never falls back to a plain file. Secrets
// are kept as their exact bytes.
class KeychainCredentialStore final : public platform::CredentialStore {
public:
    static constexpr const char* kServiceName = "Tarvo Remote";
    // Long enough for the user to answer an unlock prompt.
    static constexpr int kDefaultTimeoutMs = 30000;

    // How long the first use waits for a store that is not there yet, and
    // the pause between two questions meanwhile.
    static constexpr int kDefaultReadyWaitMs = 5000;
    static constexpr int kReadyRetryMs = 200;

    explicit KeychainCredentialStore(QString service = QString::fromLatin1(kServiceName),
                                     int timeoutMs = kDefaultTimeoutMs, int readyWaitMs = kDefaultReadyWaitMs);

    bool available() override;
    Status get(std::string_view key, std::string& secret) override;
    Status set(std::string_view key, std::string_view secret) override;
    Status remove(std::string_view key) override;

    // Why the store is unavailable (the backend's words), for diagnostics.
    QString lastError() const { return lastError_; }

private:
    enum class Kind { Read, Write, Delete };
    Status run(Kind kind, std::string_view key, std::string_view input, std::string* output);
    bool answersWithin(int waitMs);

    QString service_;
    int timeoutMs_;
    int readyWaitMs_;
    // The last job's answer said that no store is there (yet).
    bool noStoreYet_ = false;
    std::optional<bool> available_;
    QString lastError_;
};

} // namespace tarvo
