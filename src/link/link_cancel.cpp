// Stopping a connect or login under way, and what the last connect ran into.
#include "link/link.h"

namespace tarvo {

void Link::cancelAttempt() {
    cancelled_.store(true);
    std::lock_guard hold(attemptMutex_);
    if (opening_) opening_->cancelOpen();
}

ConnectFailure Link::lastConnectFailure() const {
    std::lock_guard hold(attemptMutex_);
    return connectFailure_;
}

} // namespace tarvo
