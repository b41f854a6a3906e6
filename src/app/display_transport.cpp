/*
 * Sets one environment variable for Qt's X11 platform plugin, unless it already exists.
 */
#include "app/display_transport.h"

#include <QByteArray>
#include <QtGlobal>

namespace tarvo {

void preferSocketXTransport() {
    if (!qEnvironmentVariableIsSet(kNoXSharedMemoryVariable))
        qputenv(kNoXSharedMemoryVariable, QByteArray(kNoXSharedMemoryValue));
}

} // namespace tarvo
