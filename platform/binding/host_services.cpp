// The host publishes its service table per thread, as each Visual Basic task once had its
// own service entry in its own data segment.
#include "vbhost.h"

namespace {
thread_local const VbHostServices* published = nullptr;
}

extern "C" const VbHostServices* VbSetHostServices(const VbHostServices* services) {
    const VbHostServices* previous = published;
    published = services;
    return previous;
}

extern "C" const VbHostServices* VbGetHostServices(void) {
    return published;
}
