/*
 * Runs sodium_init() on the first call and keeps its outcome.
 */
#include "gateway/access/sodium_ready.h"

#include <sodium.h>

namespace tarvo::gateway {

bool sodiumReady() {
    // It returns 1 when already initialised, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace tarvo::gateway
