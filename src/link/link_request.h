#pragma once
#include <cstdint>

#include "link/result_codes.h"
#include "platform/manual_reset_event.h"

namespace tarvo {

// One request from a caller to the link thread. The arguments are integers or
// pointers into the caller's frame (texts, structures); they stay valid until
// the handler has finished the request (Link::finish), and not a moment longer.
struct LinkRequest {
    platform::ManualResetEvent done;       // set once the result is written
    int32_t command = 0;                   // index into the command table
    int32_t result = result::CannotCreate; // written by the handler
    intptr_t arg0 = 0;
    intptr_t arg1 = 0;
    intptr_t arg2 = 0;
    intptr_t arg3 = 0;
    bool finished = false; // link thread only: the result has been given
};

// Passing a pointer of the caller as a request argument, and getting it back.
template <class T>
intptr_t requestArg(T* pointer) {
    return reinterpret_cast<intptr_t>(pointer);
}
template <class T>
T* requestPointer(intptr_t arg) {
    return reinterpret_cast<T*>(arg);
}

} // namespace tarvo
