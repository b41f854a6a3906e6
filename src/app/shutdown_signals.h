#pragma once
// The program's entry point names the signal watch here; it lives with the
// other Qt services in platform/qt, where tarvo-ctl shares it.
#include "platform/qt/shutdown_signals.h"
