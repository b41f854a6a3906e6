#pragma once

namespace tarvo::gateway {

// Initialises libsodium once (thread-safe); false when it cannot be used, in
// which case no hash, check or token may be made.
bool sodiumReady();

} // namespace tarvo::gateway
