#pragma once
#include <cstddef>
#include <cstdint>

namespace tarvo {

class Link;

// Decodes one good info record into the link's stores and posts its event.
// Runs on the reader thread; the payload is valid only during the call.
void decodeInfoRecord(Link& link, int type, const uint8_t* payload, size_t length);

} // namespace tarvo
