#pragma once

namespace tarvo {

// How the program's windows reach an X server; call before the
// QApplication is made. While metering, the panes repaint small areas up
// to 33 times a second. Through X shared memory every such frame first
// waits for the server to have read the one before (a round trip, and a
// wake-up of Qt's X event thread), which costs more than sending the few
// kilobytes of the frame over the X connection itself. So the shared
// memory path is left unused, unless the user's environment says
// otherwise (any value of the variable, even empty, is kept). Other
// platforms ignore the setting; the pixels shown are the same either way.
void preferSocketXTransport();

// The environment variable, and the value this program gives it.
inline constexpr const char* kNoXSharedMemoryVariable = "QT_XCB_NO_MITSHM";
inline constexpr const char* kNoXSharedMemoryValue = "1";

} // namespace tarvo
