#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/transport/connect_failure.h"

namespace tarvo {

// What a connect attempt needs of the panel and its link.
class SessionPort {
public:
    virtual ~SessionPort() = default;
    // Connect, then log in. Runs on the main thread; while it waits for the
    // link the event loop runs, so the connecting window's ticks go on.
    virtual int32_t openSession(std::string_view target, std::string_view password, std::string_view modemInit) = 0;
    // 0 while the transport is open (after a connect that worked).
    virtual int32_t connectResult() const = 0;
    virtual int32_t sessionResult() const = 0;
    virtual void setSessionResult(int32_t result) = 0;
    virtual void logout() = 0;
    virtual void disconnect() = 0;
    // Any thread, while openSession runs: stops its connect or login as soon
    // as it can; openSession then returns -28 (or whatever had already come).
    virtual void cancelAttempt() = 0;
    // Why the last connect failed and where it was going.
    virtual ConnectFailure connectFailure() const = 0;
    // Whether the unit accepted the password of the last login.
    virtual bool loginAccepted() const = 0;
    // The style the unit reported at the last login, and the styles this
    // client supports.
    virtual std::string unitStyle() const = 0;
    virtual std::vector<std::string> supportedStyles() const = 0;
};

} // namespace tarvo
