#pragma once

namespace tarvo::testing {

// A test's exchange with the server gives up after this long, so that a
// server that never answers fails the test instead of hanging it.
inline constexpr int kGiveUpMs = 20000;

} // namespace tarvo::testing
